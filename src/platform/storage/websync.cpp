#include "platform/storage/websync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The copy itself is the page's (web/prerun.js): it settles every copy, done, failed or
// timed out, so a full quota or a missing storage never stops the saves that follow.
EM_JS(void, tira_web_sync, (), {
    if (Module.tiraSync) Module.tiraSync.save();
});
#endif

namespace tira::web {

void SyncFilesystem() {
#ifdef __EMSCRIPTEN__
    tira_web_sync();
#endif
}

}  // namespace tira::web

#include "storage/websync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// One copy at a time: IDBFS would otherwise run overlapping copies of the whole folder.
// "tira: data synced" is part of the page's trace (the browser test waits for it).
EM_JS(void, tira_web_sync, (), {
    var s = Module.tiraSync || (Module.tiraSync = {busy : false, again : false, count : 0});
    if (s.busy) {
        s.again = true;
        return;
    }
    s.busy = true;
    var run = function() {
        FS.syncfs(
            false, function(err) {
                if (err) console.error('tira: could not save to browser storage: ' + err);
                if (s.again) {
                    s.again = false;
                    run();
                    return;
                }
                s.busy = false;
                s.count++;
                if (!err) console.log('tira: data synced');
            });
    };
    run();
});
#endif

namespace tira::web {

void SyncFilesystem() {
#ifdef __EMSCRIPTEN__
    tira_web_sync();
#endif
}

}  // namespace tira::web

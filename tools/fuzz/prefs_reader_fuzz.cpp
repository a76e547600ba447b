// Any text into the preferences file reader: no crash; every line is either taken or listed
// as dropped; and whatever it takes is written and read back to the same values, whole.
#include <cstdint>
#include <cstdlib>

#include "platform/storage/prefs_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    tira::prefs_text::Values values;
    std::vector<tira::prefs_text::Dropped> dropped;
    bool all = tira::prefs_text::Parse(in, values, &dropped);
    if (all != dropped.empty()) std::abort();
    tira::prefs_text::Values back;
    if (!tira::prefs_text::Parse(tira::prefs_text::Format(values), back) || back != values)
        std::abort();
    return 0;
}

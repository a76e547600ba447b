// Any text into the preferences file reader: no crash, and whatever it accepts is written
// and read back to the same values.
#include <cstdint>
#include <cstdlib>

#include "platform/storage/prefs_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    tira::prefs_text::Values values;
    if (tira::prefs_text::Parse(in, values)) {
        tira::prefs_text::Values back;
        if (!tira::prefs_text::Parse(tira::prefs_text::Format(values), back) || back != values)
            std::abort();
    } else if (!values.empty()) {
        std::abort();
    }
    return 0;
}

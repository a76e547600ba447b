// Any bytes into the save-file reader: no crash, no read past the end, and whatever it
// accepts comes back the same through the writer.
#include <cstdint>
#include <cstdlib>

#include "platform/storage/nrbf.h"
#include "profile/datos_a_guardar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    std::string library;
    if (auto d = tira::profile::ReadDatos(in, nullptr, &library)) {
        auto again = tira::profile::ReadDatos(tira::profile::WriteDatos(*d, library));
        if (!again || !(*again == *d)) std::abort();
    }
    if (auto r = tira::nrbf::Read(in)) {
        std::string written = tira::nrbf::Write(*r);
        auto back = tira::nrbf::Read(written);
        if (!back || tira::nrbf::Write(*back) != written) std::abort();
    }
    return 0;
}

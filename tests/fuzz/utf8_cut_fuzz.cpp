// Port names and paths cut into the engine's fixed fields: any bytes taken as UTF-8 text (the
// toolkit's reading of them, bad sequences included) and any field size give a NUL-terminated field
// within its capacity that ends on a whole character; and any bytes of a field read back as text
// read nothing beyond its capacity.
#include "app/texts/TQGuiTexts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t capacity = 1 + data[0] % 80;
    const wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<char> field(capacity + 8, '\x7f');
    TQCopyUtf8Cut(field.data(), capacity, text);
    const size_t length = std::strlen(field.data());
    if (length >= capacity || field[capacity] != '\x7f')
        std::abort();
    // What was stored reads back as the text's beginning.
    const wxString stored = wxString::FromUTF8(field.data());
    if (length > 0 && (stored.empty() || !text.StartsWith(stored)))
        std::abort();
    // The same bytes as a field the engine filled: read within its capacity (ASan tells otherwise).
    // A field holds at least its terminating byte, so without bytes there is none to read.
    const std::vector<char> filled(data + 1, data + size);
    if (!filled.empty())
        TQFieldText(filled.data(), std::min(capacity, filled.size()));
    return 0;
}

// Arbitrary bytes as a 16-bit dialog template: the conversion must neither
// read outside them nor produce a template that disagrees with its header.
#include "win16/dlgtemplate32.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<unsigned char> converted = win16::ConvertDialogTemplate(data, size);
    if (converted.empty())
        return 0;
    // Style, extended style and the count taken over from the 16-bit header.
    const bool sameHeader = converted.size() >= 18 && converted[0] == data[0]
                            && converted[3] == data[3] && converted[4] == 0
                            && converted[8] == data[4] && converted[9] == 0;
    if (!sameHeader)
        std::abort();
    return 0;
}

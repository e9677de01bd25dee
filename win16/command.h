// WM_COMMAND in its two packings.
//
// Win16: wParam = control id, lParam = MAKELONG(control window, code).
// Win32: wParam = MAKEWPARAM(id, code), lParam = control window (a full
// pointer-sized handle that no longer fits beside the code).
#pragma once

#include <cstdint>

namespace win16 {

struct COMMAND16 {
    std::uint16_t id;
    std::uint16_t code;
    std::uintptr_t control;  // the control's window handle, as a number
};

inline COMMAND16 UnpackCommand(std::uintptr_t wParam32, std::intptr_t lParam32)
{
    return {static_cast<std::uint16_t>(wParam32 & 0xFFFF),
            static_cast<std::uint16_t>((wParam32 >> 16) & 0xFFFF),
            static_cast<std::uintptr_t>(lParam32)};
}

// The Win16 parameters of a command: wParam the id, lParam the low 16 bits
// of the control's handle with the code in the high word.  Handlers that
// read the code as the high word of lParam see what they saw on Win16.
struct PARAMS16 {
    std::uintptr_t wParam;
    std::intptr_t lParam;
};

inline PARAMS16 Command16Params(const COMMAND16& command)
{
    const std::uint32_t packed =
        (std::uint32_t{command.code} << 16) | static_cast<std::uint32_t>(command.control & 0xFFFF);
    return {command.id, static_cast<std::intptr_t>(packed)};
}

}  // namespace win16

#include <gtest/gtest.h>

#include "win16/command.h"

namespace {

TEST(Command, UnpacksWin32AndRepacksAsWin16)
{
    struct CASE {
        std::uintptr_t wParam32;
        std::intptr_t lParam32;
        std::uint16_t id, code;
        std::uintptr_t wParam16;
        std::uint32_t lParam16;
    };
    const CASE cases[] = {
        // EN_CHANGE (0x0300) from control 6, window 0x1234.
        {0x03000006, 0x1234, 6, 0x0300, 6, 0x03001234},
        // A menu command: code 0, no control.
        {150, 0, 150, 0, 150, 0x00000000},
        // LBN_DBLCLK (2) from 451; a 64-bit handle keeps only its low word.
        {0x000201C3, static_cast<std::intptr_t>(0x7FFF00ABCDEFll), 451, 2, 451, 0x0002CDEF},
    };
    for (const CASE& c : cases) {
        const win16::COMMAND16 command = win16::UnpackCommand(c.wParam32, c.lParam32);
        EXPECT_EQ(command.id, c.id);
        EXPECT_EQ(command.code, c.code);
        EXPECT_EQ(command.control, static_cast<std::uintptr_t>(c.lParam32));
        const win16::PARAMS16 params = win16::Command16Params(command);
        EXPECT_EQ(params.wParam, c.wParam16);
        EXPECT_EQ(static_cast<std::uint32_t>(params.lParam), c.lParam16);
        EXPECT_EQ((static_cast<std::uint32_t>(params.lParam) >> 16) & 0xFFFF, c.code);
    }
}

}  // namespace

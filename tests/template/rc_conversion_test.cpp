// The conversion of the compiler's 16-bit dialog resources against its
// Win32 dialog resources of the same dialogs (dialogs.rc).  The compiler
// cannot give a 16-bit control creation data, so that part of the
// conversion is checked against hand-written bytes (dlgtemplate32_test.cpp).
#include "tests/template/resfile.h"
#include "tests/template/samebytes.h"
#include "win16/dlgtemplate32.h"

#include <gtest/gtest.h>

namespace {

TEST(ResourceCompiler32, ConvertedTemplatesEqualTheCompiledWin32Dialogs)
{
    const DIALOGRESOURCES dialogs16 = ReadDialogs16("dialogs16.res");
    const DIALOGRESOURCES dialogs32 = ReadDialogs32("dialogs32.res");
    const std::vector<uint16_t> names = {101, 102, 201, 202};
    ASSERT_EQ(dialogs16.size(), names.size());
    ASSERT_EQ(dialogs32.size(), names.size());
    for (uint16_t name : names) {
        SCOPED_TRACE(name);
        ASSERT_EQ(dialogs16.count(name), 1u);
        ASSERT_EQ(dialogs32.count(name), 1u);
        const RESBYTES& template16 = dialogs16.at(name);
        EXPECT_TRUE(SameBytes(win16::ConvertDialogTemplate(template16.data(), template16.size()),
                              dialogs32.at(name)));
    }
}

}  // namespace

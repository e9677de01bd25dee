// The program built against the installed package: the library's prompt
// opens from the program's own resources and hands back what is typed.
#include "tests/support/ui.h"

#include <gtest/gtest.h>

namespace {

const int EDIT_ID = 200, PROMPT_ID = 201;

TEST(PackageConsumer, PromptOpensAndHandsBackTheEntry)
{
    const std::string directory = ui::ScratchDirectory("consumer_run");
    ui::PROGRAM program = ui::StartProgram(ui::WindowsPath(CONSUMER_EXE), directory);
    ASSERT_TRUE(program.Started());
    HWND prompt = ui::WaitForWindow(program.Id(), "#32770", "Package Consumer");
    ASSERT_NE(nullptr, prompt) << "the prompt did not open";

    HWND edit = ui::Control(prompt, EDIT_ID);
    EXPECT_EQ("Enter new greeting:", ui::Text(ui::Control(prompt, PROMPT_ID)));
    EXPECT_EQ("hello", ui::Text(edit));
    EXPECT_EQ(edit, ui::FocusOf(prompt));

    ui::PressKey(prompt, VK_END);
    ui::TypeKeys(" there");
    ui::PressKey(prompt, VK_RETURN);
    DWORD code = 0;
    ASSERT_TRUE(program.WaitForExit(10000, &code)) << "the program did not end";
    EXPECT_EQ(1u, code);
    EXPECT_EQ("hello there", ui::ReadTextFile(directory + "\\entered.txt"));
}

}  // namespace

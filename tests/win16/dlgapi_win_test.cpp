// The control wrappers against real controls: the typed helpers' Win16
// message numbers must reach a Win32 control as the message of its own
// class.
#include <windows.h>

#include <gtest/gtest.h>

#include "win16/dlgapi.h"

namespace {

using win16::CTLCLASS;

// Builds a popup that is never shown, with a list box (10), a check box (11), an edit control (12)
// and a combo box (13), afresh for each test, so that no text, selection or limit passes from one
// test to another.
class ControlsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        parent = ::CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                                   ::GetModuleHandleA(nullptr), nullptr);
        // A failure ends SetUp here, and gtest then skips the test's body.
        ASSERT_NE(parent, nullptr);
        Child("LISTBOX", 10, LBS_NOTIFY);
        Child("BUTTON", 11, BS_AUTOCHECKBOX);
        Child("EDIT", 12, ES_AUTOHSCROLL);
        Child("COMBOBOX", 13, CBS_DROPDOWNLIST);
    }
    // Destroying the parent destroys its child windows with it.
    void TearDown() override { ::DestroyWindow(parent); }

    void Child(const char* cls, int id, DWORD style)
    {
        // For a child window the menu argument carries the control's id, by which GetDlgItem finds
        // it later.
        HWND child = ::CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 100, 80,
                                       parent, reinterpret_cast<HMENU>(intptr_t{id}),
                                       ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(child, nullptr) << cls;
    }

    HWND Control(int id) const { return ::GetDlgItem(parent, id); }

    std::intptr_t Send(int id, CTLCLASS cls, unsigned message16, std::uintptr_t w, std::intptr_t l)
    {
        return win16::SendItemMessage(parent, id, cls, message16, w, l);
    }

    HWND parent = nullptr;
};

TEST_F(ControlsFixture, ListBoxAddSelectRead)
{
    win16::AddListLine(parent, 10, "one");
    win16::AddListLine(parent, 10, "two");
    win16::SelectListLine(parent, 10, 1);
    EXPECT_EQ(win16::SelectedListLine(parent, 10), 1);
    // Counted with the Win32 message itself, so the check does not lean on the wrappers under
    // test.
    EXPECT_EQ(::SendDlgItemMessageA(parent, 10, LB_GETCOUNT, 0, 0), 2);
    // -1 takes the selection away; a list box without one reports LB_ERR, which is -1 too.
    win16::SelectListLine(parent, 10, -1);
    EXPECT_EQ(win16::SelectedListLine(parent, 10), -1);
    win16::ClearList(parent, 10);
    EXPECT_EQ(::SendDlgItemMessageA(parent, 10, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(ControlsFixture, CheckBoxAndComboBox)
{
    win16::SetCheck(Control(11), 1);
    EXPECT_EQ(win16::GetCheck(Control(11)), 1);
    // Both go in at index 0, so "a" pushes "b" to index 1, where the text is read back below.
    win16::InsertChoice(Control(13), 0, "b");
    win16::InsertChoice(Control(13), 0, "a");
    win16::SelectChoice(Control(13), 1);
    EXPECT_EQ(win16::SelectedChoice(Control(13)), 1);
    char text[8] = {};
    ::SendDlgItemMessageA(parent, 13, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "b");
}

TEST_F(ControlsFixture, EditTextAndLimit)
{
    EXPECT_NE(win16::SetControlText(Control(12), "hello"), 0);
    char text[16] = {};
    // The length returned leaves out the terminating null.
    EXPECT_EQ(win16::GetControlText(Control(12), text, sizeof text), 5);
    EXPECT_STREQ(text, "hello");
    win16::LimitText(Control(12), 3);
    EXPECT_EQ(::SendDlgItemMessageA(parent, 12, EM_GETLIMITTEXT, 0, 0), 3);
    // A number no class knows is dropped rather than sent as something else.
    EXPECT_EQ(Send(12, CTLCLASS::Edit, 0x0500, 0, 0), 0);
}

}  // namespace

// RunDialog over a real profile: its result codes, the dialog it holds
// after a failed load and releases when it goes, and a dialog run twice
// over one profile.
#include "tabform/profile/iniprofile.h"
#include "tests/support/importpatch.h"
#include "tests/support/ui.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <thread>

// The blocks from operator new that are not deleted yet, counted over
// the whole test program.
std::atomic<long> liveBlocks{0};

namespace {

void* Allocate(std::size_t size) noexcept
{
    void* block = std::malloc(size ? size : 1);
    if (block)
        ++liveBlocks;
    return block;
}

void* AllocateOrThrow(std::size_t size)
{
    void* block = Allocate(size);
    if (!block)
        throw std::bad_alloc();
    return block;
}

void Release(void* block) noexcept
{
    if (block)
        --liveBlocks;
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size)
{
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size)
{
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void operator delete(void* block) noexcept
{
    Release(block);
}
void operator delete[](void* block) noexcept
{
    Release(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    Release(block);
}
void operator delete[](void* block, std::size_t) noexcept
{
    Release(block);
}

namespace {

class RunDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        directory =
            ui::ScratchDirectory(::testing::UnitTest::GetInstance()->current_test_info()->name());
        profilePath = directory + "\\TABFORM.INI";
        scriptPath = directory + "\\TABFORM.DLG";
    }

    int16_t Run(INIPROFILE& profile)
    {
        return profile.RunDialog(nullptr, ::GetModuleHandleA(nullptr), scriptPath.c_str(),
                                 "TABFORM", nullptr);
    }

    std::string directory, profilePath, scriptPath;
};

TEST_F(RunDialogTest, AMissingScriptGivesFourAndTheHeldDialogThenGivesThree)
{
    INIPROFILE profile(profilePath.c_str(), nullptr);
    EXPECT_EQ(Run(profile), 4);
    // The dialog whose loading failed stays with the profile until the
    // profile goes, and blocks every further run.
    ui::WriteTextFile(scriptPath, "DIALOG|VAR=TABFORM\nENDDIALOG\n");
    EXPECT_EQ(Run(profile), 3);
    EXPECT_EQ(Run(profile), 3);
}

TEST_F(RunDialogTest, TheProfileReleasesTheDialogItStillHoldsWhenItGoes)
{
    {
        // A first run makes what the loading keeps for good.
        INIPROFILE warm(profilePath.c_str(), nullptr);
        Run(warm);
    }
    const long before = liveBlocks;
    {
        INIPROFILE profile(profilePath.c_str(), nullptr);
        EXPECT_EQ(Run(profile), 4);
        EXPECT_GT(liveBlocks, before) << "no dialog is held";
    }
    EXPECT_EQ(liveBlocks, before);
}

TEST_F(RunDialogTest, AScriptWithOnlyAnotherDialogGivesFour)
{
    ui::WriteTextFile(scriptPath, "DIALOG|VAR=OTHER|LABEL=Other\nEDIT|VAR=X\nENDDIALOG\n");
    INIPROFILE profile(profilePath.c_str(), nullptr);
    EXPECT_EQ(Run(profile), 4);
    EXPECT_FALSE(ui::FileExists(profilePath));
}

// Ends the next dialog of this process that opens with the key `key`.
std::thread AnswerDialog(WORD key)
{
    return std::thread([key] {
        HWND dialog = ui::WaitForWindow(::GetCurrentProcessId(), "#32770", "Run");
        if (dialog)
            ui::PressKey(dialog, key);
    });
}

TEST_F(RunDialogTest, ADialogEndedWithCancelOrOkRunsAgain)
{
    ui::WriteTextFile(
        scriptPath,
        "DIALOG|VAR=TABFORM|LABEL=Run|OK=OK|CANCEL=Cancel\nCHECK|VAR=C|LABEL=C\nENDDIALOG\n");
    INIPROFILE profile(profilePath.c_str(), nullptr);

    std::thread cancel = AnswerDialog(VK_ESCAPE);
    EXPECT_EQ(Run(profile), 1);
    cancel.join();
    EXPECT_FALSE(ui::FileExists(profilePath));

    std::thread ok = AnswerDialog(VK_RETURN);
    EXPECT_EQ(Run(profile), 0);
    ok.join();
    EXPECT_EQ(ui::IniValue(profilePath, "DEFAULT", "C"), "0");
    EXPECT_EQ(ui::IniValue(profilePath, "DEFAULT", "TABFORM"), "-1");
}

HGLOBAL WINAPI NoGlobalMemory(UINT, SIZE_T)
{
    return nullptr;
}

INT_PTR WINAPI NoDialogWindow(HINSTANCE, LPCDLGTEMPLATEW, HWND, DLGPROC, LPARAM)
{
    return -1;
}

BOOL WINAPI NoProperty(HWND, LPCSTR, HANDLE)
{
    return FALSE;
}

// What RunDialog gives when the platform refuses what running the loaded
// dialog needs: the template's global block, or the dialog window (the
// dialog manager's -1), or the properties that link the window to its
// object (without which the dialog could not even be cancelled).
TEST_F(RunDialogTest, RefusedMemoryGivesTwoAndNoDialogWindowOrLinkGivesFive)
{
    struct REFUSAL {
        const char* dll;
        const char* function;
        const void* replacement;
        int16_t result;
    };
    const REFUSAL refusals[] = {
        {"KERNEL32.dll", "GlobalAlloc", reinterpret_cast<const void*>(&NoGlobalMemory), 2},
        {"USER32.dll", "DialogBoxIndirectParamW", reinterpret_cast<const void*>(&NoDialogWindow),
         5},
        {"USER32.dll", "SetPropA", reinterpret_cast<const void*>(&NoProperty), 5},
    };
    ui::WriteTextFile(scriptPath, "DIALOG|VAR=TABFORM|LABEL=Run\nCHECK|VAR=C|LABEL=C\nENDDIALOG\n");
    for (const REFUSAL& refusal : refusals) {
        INIPROFILE profile(profilePath.c_str(), nullptr);
        ui::IMPORTPATCH patch(refusal.dll, refusal.function, refusal.replacement);
        ASSERT_TRUE(patch.Applied()) << refusal.function;
        EXPECT_EQ(Run(profile), refusal.result) << refusal.function;
        // The dialog that could not run is released: the next one runs.
        EXPECT_NE(Run(profile), 3) << refusal.function;
    }
    EXPECT_FALSE(ui::FileExists(profilePath));
}

int FontWeight(HWND control)
{
    LOGFONTA font = {};
    HFONT handle = reinterpret_cast<HFONT>(::SendMessageA(control, WM_GETFONT, 0, 0));
    return ::GetObjectA(handle, sizeof font, &font) ? static_cast<int>(font.lfWeight) : -1;
}

// What the running dialog carries, seen from inside its own process: the
// link to its object in the properties "a" and "b", the normal-weight
// control font on labels and buttons only, the caption and button texts.
TEST_F(RunDialogTest, TheRunningDialogCarriesItsLinkAndItsControlFont)
{
    ui::WriteTextFile(scriptPath, "DIALOG|VAR=TABFORM|LABEL=Run|CANCEL=Stop|G0=Only\n"
                                  "EDIT|VAR=E|LABEL=Label\nENDDIALOG\n");
    INIPROFILE profile(profilePath.c_str(), nullptr);
    bool linked = false;
    HFONT dialogFont = nullptr, labelFont = nullptr, editFont = nullptr, tabFont = nullptr;
    int labelWeight = 0;
    std::string okText = "?", cancelText;
    std::thread look([&] {
        HWND dialog = ui::WaitForWindow(::GetCurrentProcessId(), "#32770", "Run");
        if (!dialog)
            return;
        const uintptr_t high = reinterpret_cast<uintptr_t>(::GetPropA(dialog, "a"));
        const uintptr_t low = reinterpret_cast<uintptr_t>(::GetPropA(dialog, "b"));
        linked = ((static_cast<uint64_t>(high) << 32) | low) != 0 && high <= 0xFFFFFFFFu
                 && low <= 0xFFFFFFFFu;
        dialogFont = reinterpret_cast<HFONT>(::SendMessageA(dialog, WM_GETFONT, 0, 0));
        // One tab: the label is id 4, the field 5.
        labelFont =
            reinterpret_cast<HFONT>(::SendMessageA(ui::Control(dialog, 4), WM_GETFONT, 0, 0));
        editFont =
            reinterpret_cast<HFONT>(::SendMessageA(ui::Control(dialog, 5), WM_GETFONT, 0, 0));
        tabFont = reinterpret_cast<HFONT>(::SendMessageA(ui::Control(dialog, 3), WM_GETFONT, 0, 0));
        labelWeight = FontWeight(ui::Control(dialog, 4));
        okText = ui::Text(ui::Control(dialog, IDOK));
        cancelText = ui::Text(ui::Control(dialog, IDCANCEL));
        ui::PressKey(dialog, VK_ESCAPE);
    });
    EXPECT_EQ(Run(profile), 1);
    look.join();
    EXPECT_TRUE(linked);
    EXPECT_EQ(labelWeight, FW_NORMAL);
    EXPECT_NE(labelFont, dialogFont);
    EXPECT_EQ(tabFont, labelFont);
    EXPECT_EQ(editFont, dialogFont) << "edit fields keep the dialog's own font";
    EXPECT_EQ(okText, "") << "an absent OK key gives the empty text";
    EXPECT_EQ(cancelText, "Stop");
}

}  // namespace

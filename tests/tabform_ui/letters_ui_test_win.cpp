// Letters of any language in the values, whatever the system's code page
// (the test is also run under code page 1251): a UTF-16 INI keeps every
// letter typed or stored, an ANSI INI refuses what it cannot hold and
// keeps the bytes of values nobody changed, a UTF-8 INI is told, not read.
#include "tests/hostile/tabformrun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using hostile::TABFORMDIR;

// Two tabs (3, 4): NAME label 5, field 6 on page 0; EMAIL label 7, field 8
// on page 1.
const char SCRIPT[] = "DIALOG|VAR=TABFORM|LABEL=Letters|OK=OK|CANCEL=Cancel|G0=Person|G1=Mail\n"
                      "EDIT|VAR=NAME|LABEL=&Name:|WIDTH=30|GROUP=0\n"
                      "EDIT|VAR=EMAIL|LABEL=E-mail:|WIDTH=30|GROUP=1\n"
                      "ENDDIALOG\n";
const int MAIL_TAB = 4, NAME_FIELD = 6, EMAIL_FIELD = 8;

const std::string TYPED =
    "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xC5\xBD\x69\xC5\xBE\x65\x6B";  // Иван Žižek

// The file Notepad saves as "Unicode": the mark FF FE, then UTF-16 LE.
std::string Utf16File(const std::string& utf8)
{
    const std::wstring wide = ui::FromUtf8(utf8);
    return "\xFF\xFE"
           + std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
}

// A text in the system's ANSI code page, as the ANSI functions store it.
std::string Ansi(const std::string& utf8)
{
    const std::wstring wide = ui::FromUtf8(utf8);
    std::string ansi(wide.size() * 2, '\0');
    ansi.resize(static_cast<size_t>(
        ::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), &ansi[0],
                              static_cast<int>(ansi.size()), nullptr, nullptr)));
    return ansi;
}

class Letters : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The run's code page is the one its locale was meant to give.
        if (const char* expected = std::getenv("TABFORM_EXPECT_ACP"))
            ASSERT_EQ(::GetACP(), static_cast<UINT>(std::atoi(expected)));
        ASSERT_TRUE(dir.Copied());
        ASSERT_TRUE(ui::WriteTextFile(dir.Script(), SCRIPT));
    }

    void Open()
    {
        program = dir.Start();
        dialog = hostile::WaitForDialog(program);
        ASSERT_TRUE(dialog) << "no dialog";
    }

    // Replaces the e-mail on its page, then OK; the program ends.
    void ChangeEmailAndSave(const std::string& email)
    {
        ui::Click(ui::Control(dialog, MAIL_TAB));
        ui::ClearEdit(ui::Control(dialog, EMAIL_FIELD));
        ui::TypeKeys(email);
        ui::PressKey(dialog, VK_RETURN);
        DWORD code = 99;
        ASSERT_TRUE(program.WaitForExit(20000, &code)) << "the program did not end";
        EXPECT_EQ(code, 0u);
    }

    TABFORMDIR dir;
    ui::PROGRAM program;
    HWND dialog = nullptr;
};

// Only the e-mail changed: the stored name, quoted as no writer of the
// program would quote it, stays as it was, byte for byte.
TEST_F(Letters, Utf16IniKeepsAnUntouchedNameByteForByte)
{
    const std::string name =
        "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xD0\x9F\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE"
        "\xD0\xB2";  // Иван Петров
    const std::string before = "[DEFAULT]\r\nNAME=\"" + name + "\"\r\nEMAIL=old@example.org\r\n";
    ASSERT_TRUE(ui::WriteTextFile(dir.Ini(), Utf16File(before)));
    Open();
    EXPECT_EQ(ui::TextUtf8(ui::Control(dialog, NAME_FIELD)), name);
    ChangeEmailAndSave("new@example.org");
    EXPECT_EQ(ui::ReadTextFile(dir.Ini()), Utf16File("[DEFAULT]\r\nNAME=\"" + name
                                                     + "\"\r\nEMAIL=new@example.org\r\n"
                                                       "TABFORM=1\r\n"));
}

// Typed where the dialog puts the focus, letters of two alphabets are
// stored whole: in a UTF-16 INI with values, and in an empty one (its mark
// alone), as the docs tell a user to make one.
TEST_F(Letters, Utf16IniStoresTypedLettersWhole)
{
    for (const std::string& stored : {std::string("[DEFAULT]\r\nEMAIL=a@b\r\n"), std::string()}) {
        SCOPED_TRACE(stored.empty() ? "empty" : "with values");
        ASSERT_TRUE(ui::WriteTextFile(dir.Ini(), Utf16File(stored)));
        Open();
        ui::TypeLetters(TYPED);
        EXPECT_EQ(ui::TextUtf8(ui::Control(dialog, NAME_FIELD)), TYPED);
        ui::PressKey(dialog, VK_RETURN);
        ASSERT_TRUE(program.WaitForExit(20000));
        const std::string file = ui::ReadTextFile(dir.Ini());
        EXPECT_NE(file.find(Utf16File("NAME=" + TYPED + "\r\n").substr(2)), std::string::npos);
        EXPECT_EQ(file.compare(0, 2, "\xFF\xFE"), 0) << "still UTF-16";
    }
}

// An ANSI INI cannot hold the letters its code page lacks: OK is refused
// with a message that names the field, its key and those letters and says
// how to keep them; the field's page is shown with the focus in it, and
// nothing is saved.  The letters the code page holds are stored as typed.
TEST_F(Letters, AnsiIniRefusesLettersItsCodePageLacks)
{
    const std::string stored = "[DEFAULT]\r\nEMAIL=a@b\r\n";
    ASSERT_TRUE(ui::WriteTextFile(dir.Ini(), stored));
    Open();
    ui::TypeLetters(TYPED);
    ui::Click(ui::Control(dialog, MAIL_TAB));
    HWND name = ui::Control(dialog, NAME_FIELD);
    ASSERT_FALSE(ui::IsShown(name));
    ui::PressKey(dialog, VK_RETURN);
    HWND box = hostile::WaitForMessageBox(program, dialog);
    ASSERT_TRUE(box) << "no message";
    const std::string message = hostile::MessageText(box);
    const std::string lacking = ::GetACP() == 1251 ? "\xC5\xBD\xC5\xBE"                   // Žž
                                                   : "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD";  // Иван
    EXPECT_NE(message.find("\"Name:\" (key NAME)"), std::string::npos) << message;
    EXPECT_NE(message.find(": " + lacking + "."), std::string::npos) << message;
    EXPECT_NE(message.find("UTF-16"), std::string::npos) << message;
    EXPECT_NE(message.find("scripts.md"), std::string::npos) << message;
    EXPECT_TRUE(ui::IsShown(name)) << "the field's page is shown";
    ui::PressKey(box, VK_RETURN);
    ASSERT_TRUE(ui::WaitForWindowGone(box));
    ui::Settle(dialog);
    EXPECT_EQ(ui::FocusOf(dialog), name) << "the focus is in the field";
    EXPECT_EQ(ui::ReadTextFile(dir.Ini()), stored);

    // Typed over the selected text: letters the code page holds.
    const std::string held = ::GetACP() == 1251 ? "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD Zizek"
                                                : "Ivan \xC5\xBD\x69\xC5\xBE\x65\x6B";
    ui::TypeLetters(held);
    ui::PressKey(dialog, VK_RETURN);
    ASSERT_TRUE(program.WaitForExit(20000));
    EXPECT_EQ(ui::IniValue(dir.Ini(), "DEFAULT", "NAME"), Ansi(held));
}

// A password's letters are hidden on the screen, so its refusal names the
// field and says why without quoting any of them.
TEST_F(Letters, AnsiIniRefusesAPasswordWithoutShowingItsLetters)
{
    ASSERT_TRUE(ui::WriteTextFile(dir.Script(),
                                  "DIALOG|VAR=TABFORM|LABEL=Letters|OK=OK|CANCEL=Cancel\n"
                                  "EDIT|VAR=PIN|LABEL=&PIN:|PASSWORD=1\n"
                                  "ENDDIALOG\n"));
    Open();
    ui::TypeLetters(TYPED);
    ui::PressKey(dialog, VK_RETURN);
    HWND box = hostile::WaitForMessageBox(program, dialog);
    ASSERT_TRUE(box) << "no message";
    const std::string message = hostile::MessageText(box);
    EXPECT_NE(message.find("\"PIN:\" (key PIN)"), std::string::npos) << message;
    EXPECT_NE(message.find("UTF-16"), std::string::npos) << message;
    for (const char* letter : {"\xD0\x98", "\xD0\xB2", "\xC5\xBD", "\xC5\xBE"})  // И в Ž ž
        EXPECT_EQ(message.find(letter), std::string::npos) << message;
    ui::PressKey(box, VK_RETURN);
    ASSERT_TRUE(ui::WaitForWindowGone(box));
    ui::PressKey(dialog, VK_ESCAPE);
    ASSERT_TRUE(program.WaitForExit(20000));
    EXPECT_FALSE(ui::FileExists(dir.Ini()));
}

// Values of another code page's bytes (1251 under 1252, and the other way
// round), the five bytes 1252 leaves undefined among them, stay as they
// were after an OK that did not touch them.
TEST_F(Letters, AnsiIniKeepsUntouchedBytesOfAnotherCodePage)
{
    const std::string cyrillic = "\xC8\xE2\xE0\xED \x81\x8D\x8F\x90\x9D \x98";
    const std::string western = "Z\xF6\xEB M\xFC\x6C\x6C\x65r \x80";
    const std::string values = "NAME=" + cyrillic + "\r\nOTHER=" + western + "\r\n";
    ASSERT_TRUE(ui::WriteTextFile(dir.Ini(), "[DEFAULT]\r\n" + values + "EMAIL=old\r\n"));
    Open();
    ChangeEmailAndSave("new");
    EXPECT_EQ(ui::ReadTextFile(dir.Ini()), "[DEFAULT]\r\n" + values + "EMAIL=new\r\nTABFORM=1\r\n");
}

// A UTF-8 INI, with its mark or without, would show garbled letters (and
// on Windows a marked one hides its section): TABFORM says so before the
// dialog, and Cancel leaves the file as it was.
TEST_F(Letters, Utf8IniIsToldNotRead)
{
    for (const std::string mark : {"\xEF\xBB\xBF", ""}) {
        SCOPED_TRACE(mark.empty() ? "without a mark" : "with a mark");
        const std::string stored = mark + "[DEFAULT]\r\nNAME=Zo\xC3\xAB\r\n";
        ASSERT_TRUE(ui::WriteTextFile(dir.Ini(), stored));
        program = dir.Start();
        HWND box = hostile::WaitForMessageBox(program, nullptr);
        ASSERT_TRUE(box) << "no message";
        const std::string message = hostile::MessageText(box);
        EXPECT_NE(message.find("UTF-8"), std::string::npos) << message;
        EXPECT_NE(message.find("\"Unicode\""), std::string::npos) << message;
        ui::PressKey(box, VK_ESCAPE);
        ASSERT_TRUE(program.WaitForExit(20000)) << "Cancel ends the program";
        EXPECT_EQ(ui::ReadTextFile(dir.Ini()), stored);
    }
}

// A UTF-8 script in Russian shows every text as written, whatever the code
// page (under 1252 TABFORM keeps the letters marked, under 1251 they are
// the code page's own): caption, tab titles, label, check box, choices,
// OK and Cancel.  A name typed in Russian is stored in the ANSI INI under
// 1251, refused under 1252.
TEST_F(Letters, Utf8ScriptShowsItsLettersAsWritten)
{
    // Анкета; tabs Личное, Почта; label &Имя:, check Подписка, list Язык:
    // with Да, Нет; OK Готово, Cancel Отмена; Город: with the default
    // Москва.  Tabs 3 and 4, NAME label 5, field 6, check 7, list label 8,
    // list 9 on page 0; EMAIL 10, 11, CITY 12, 13 on page 1.
    const std::string caption = "\xD0\x90\xD0\xBD\xD0\xBA\xD0\xB5\xD1\x82\xD0\xB0",
                      personal = "\xD0\x9B\xD0\xB8\xD1\x87\xD0\xBD\xD0\xBE\xD0\xB5",
                      mail = "\xD0\x9F\xD0\xBE\xD1\x87\xD1\x82\xD0\xB0",
                      name = "&\xD0\x98\xD0\xBC\xD1\x8F:",
                      subscribe =
                          "\xD0\x9F\xD0\xBE\xD0\xB4\xD0\xBF\xD0\xB8\xD1\x81\xD0\xBA\xD0\xB0",
                      language = "\xD0\xAF\xD0\xB7\xD1\x8B\xD0\xBA:", yes = "\xD0\x94\xD0\xB0",
                      no = "\xD0\x9D\xD0\xB5\xD1\x82",
                      ok = "\xD0\x93\xD0\xBE\xD1\x82\xD0\xBE\xD0\xB2\xD0\xBE",
                      cancel = "\xD0\x9E\xD1\x82\xD0\xBC\xD0\xB5\xD0\xBD\xD0\xB0",
                      city = "\xD0\x93\xD0\xBE\xD1\x80\xD0\xBE\xD0\xB4",
                      moscow = "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0";
    ASSERT_TRUE(ui::WriteTextFile(
        dir.Script(),
        "DIALOG|VAR=TABFORM|LABEL=" + caption + "|OK=" + ok + "|CANCEL=" + cancel
            + "|G0=" + personal + "|G1=" + mail + "\nEDIT|VAR=NAME|LABEL=" + name
            + "|WIDTH=20|GROUP=0\nCHECK|VAR=NEWS|LABEL=" + subscribe
            + "|GROUP=0\nRADIO|VAR=LANG|LABEL=" + language + "|R0=" + yes + "|R1=" + no
            + "|GROUP=0\nEDIT|VAR=EMAIL|LABEL=E-mail:|GROUP=1\nEDIT|VAR=CITY|LABEL=" + city
            + ":|DEFAULT=" + moscow + "|GROUP=1\nENDDIALOG\n"));
    ASSERT_TRUE(ui::WriteTextFile(dir.Ini(), "[DEFAULT]\r\nEMAIL=a@b\r\n"));
    Open();
    EXPECT_EQ(ui::WindowTextUtf8(dialog), caption);
    EXPECT_EQ(ui::WindowTextUtf8(ui::Control(dialog, 3)), personal);
    EXPECT_EQ(ui::WindowTextUtf8(ui::Control(dialog, 4)), mail);
    EXPECT_EQ(ui::WindowTextUtf8(ui::Control(dialog, 5)), name);
    EXPECT_EQ(ui::WindowTextUtf8(ui::Control(dialog, 7)), subscribe);
    EXPECT_EQ(ui::WindowTextUtf8(ui::Control(dialog, 8)), language);
    EXPECT_EQ(ui::ListEntryUtf8(ui::Control(dialog, 9), 0), yes);
    EXPECT_EQ(ui::ListEntryUtf8(ui::Control(dialog, 9), 1), no);
    EXPECT_EQ(ui::WindowTextUtf8(ui::Control(dialog, IDOK)), ok);
    EXPECT_EQ(ui::WindowTextUtf8(ui::Control(dialog, IDCANCEL)), cancel);
    EXPECT_EQ(ui::WindowTextUtf8(ui::Control(dialog, 12)), city + ":");
    EXPECT_EQ(ui::TextUtf8(ui::Control(dialog, 13)), moscow) << "the default as written";

    const std::string typed = "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD";  // Иван
    ui::TypeLetters(typed);
    ui::PressKey(dialog, VK_RETURN);
    if (::GetACP() == 1251) {
        ASSERT_TRUE(program.WaitForExit(20000));
        EXPECT_EQ(ui::IniValue(dir.Ini(), "DEFAULT", "NAME"), Ansi(typed));
        return;
    }
    HWND box = hostile::WaitForMessageBox(program, dialog);
    ASSERT_TRUE(box) << "no message";
    const std::string message = hostile::MessageText(box);
    EXPECT_NE(message.find("\"\xD0\x98\xD0\xBC\xD1\x8F:\" (key NAME)"), std::string::npos)
        << message;
    ui::PressKey(box, VK_RETURN);
    ASSERT_TRUE(ui::WaitForWindowGone(box));
    ui::PressKey(dialog, VK_ESCAPE);
    ASSERT_TRUE(program.WaitForExit(20000));
}

}  // namespace

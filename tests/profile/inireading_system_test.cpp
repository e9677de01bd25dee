// The INI file read at once against the system's own functions on the same
// files: for every key of every file (and keys it lacks, in other letter
// cases), each answer the reading gives itself must be what the wide
// function gives at every buffer size a read may use, and what INIPROFILE
// hands out through the ANSI conversion.  The files: those in ini/ beside
// this test, one written by INIPROFILE's own save, a large file of many
// sections, UTF-16 files with the FF FE mark, and generated files full of
// the constructs the reading leaves to the system.
#include "tabform/profile/inireading.h"

#include <windows.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tabform/profile/iniprofile.h"
#include "tabform/profile/privateprofile.h"
#include "tabform/text/dynstr.h"
#include "tests/hostile/bigini.h"
#include "tests/support/ui.h"

#ifndef INI_FIXTURES
#error INI_FIXTURES: the folder of the INI files of the tree
#endif

namespace {

std::wstring Wide(const std::u16string& text)
{
    return std::wstring(text.begin(), text.end());
}

std::string Narrow(const std::wstring& text, UINT codePage)
{
    const int length = static_cast<int>(text.size());
    std::string bytes(static_cast<std::size_t>(length) * 4, '\0');
    bytes.resize(static_cast<std::size_t>(
        ::WideCharToMultiByte(codePage, 0, text.data(), length, &bytes[0],
                              static_cast<int>(bytes.size()), nullptr, nullptr)));
    return bytes;
}

std::string Utf8(const std::wstring& text)
{
    return Narrow(text, CP_UTF8);
}

std::string Ansi(const std::wstring& text)
{
    return Narrow(text, CP_ACP);
}

std::u16string FromAnsi(const std::string& bytes)
{
    const int length = static_cast<int>(bytes.size());
    std::wstring text(bytes.size(), L'\0');
    text.resize(static_cast<std::size_t>(
        ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, &text[0], length)));
    return std::u16string(text.begin(), text.end());
}

// The keys to ask a file for: the text before each line's '=', blanks
// dropped, as written and in other letter cases, and keys it lacks.
std::set<std::u16string> KeysToAsk(const std::u16string& text)
{
    std::set<std::u16string> keys = {u"MISSING", u"A", u"NAME"};
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find_first_of(u"\r\n", at);
        if (end == std::u16string::npos)
            end = text.size();
        const std::u16string line = text.substr(at, end - at);
        const std::size_t equals = line.find(u'=');
        std::u16string key = line.substr(0, equals);
        key.erase(0, key.find_first_not_of(u" \t"));
        key.erase(key.find_last_not_of(u" \t") + 1);
        if (!key.empty()) {
            keys.insert(key);
            std::u16string lower = key, upper = key;
            for (char16_t& ch : lower)
                ch = ch >= u'A' && ch <= u'Z' ? static_cast<char16_t>(ch + 32) : ch;
            for (char16_t& ch : upper)
                ch = ch >= u'a' && ch <= u'z' ? static_cast<char16_t>(ch - 32) : ch;
            keys.insert(lower);
            keys.insert(upper);
        }
        at = end + 1;
    }
    return keys;
}

struct TALLY {
    int answered = 0, asked = 0;
};

class IniReadingSystemTest : public testing::Test {
protected:
    // A file of its own for each comparison: the system keeps what it read
    // of a file by its name.
    std::string NewPath()
    {
        char directory[MAX_PATH];
        ::GetCurrentDirectoryA(MAX_PATH, directory);
        const std::string path = std::string(directory) + "\\inireading-"
                                 + std::to_string(::GetCurrentProcessId()) + "-"
                                 + std::to_string(++files) + ".ini";
        paths.push_back(path);
        return path;
    }

    ~IniReadingSystemTest() override
    {
        for (const std::string& path : paths)
            ::DeleteFileA(path.c_str());
    }

    // Compares every answer of the reading of `bytes` with the system's.
    TALLY Compare(const std::string& bytes, const std::string& what)
    {
        const std::string path = NewPath();
        EXPECT_TRUE(ui::WriteTextFile(path, bytes));
        const std::wstring widePath(path.begin(), path.end());
        const INIREADING reading = ProfileReadingOf(bytes);
        const std::u16string text =
            IniEncodingOf(bytes) == INIENCODING::UTF16LE ? IniUtf16Text(bytes) : FromAnsi(bytes);
        TALLY tally;
        for (const char16_t* section : {u"DEFAULT", u"default", u"OTHER", u"X"})
            for (const std::u16string& key : KeysToAsk(text))
                CompareKey(reading, widePath, section, key, what, tally);
        return tally;
    }

    void CompareKey(const INIREADING& reading, const std::wstring& path,
                    const std::u16string& section, const std::u16string& key,
                    const std::string& what, TALLY& tally)
    {
        const std::string where =
            what + " [" + std::string(section.begin(), section.end()) + "] " + Utf8(Wide(key));
        std::u16string value;
        const INIREADING::ANSWER answer = reading.GetString(section, key, u"", value);
        if (answer == INIREADING::ASK_SYSTEM) {
            // Comments, headers and letters beyond ASCII are never asked
            // of the reading: only a key that is a key counts.
            const bool keyLike = key[0] != u';' && key[0] != u'['
                                 && std::all_of(key.begin(), key.end(),
                                                [](char16_t ch) { return ch > 0x20 && ch < 0x7F; });
            tally.asked += keyLike ? 1 : 0;
            return;
        }
        ++tally.answered;
        // The wide function with one character to spare, as PRIVATEPROFILE
        // calls it, at the sizes a growing read and a small buffer use.
        const int n = static_cast<int>(value.size());
        for (int size : {1, 2, 3, n - 1, n, n + 1, n + 2, 80, 160, 32767}) {
            if (size < 1)
                continue;
            std::wstring buffer(static_cast<std::size_t>(size) + 1, L'#');
            const DWORD count = ::GetPrivateProfileStringW(Wide(section).c_str(), Wide(key).c_str(),
                                                           L"", &buffer[0], size + 1, path.c_str());
            buffer.resize(std::min<std::size_t>(count, static_cast<std::size_t>(size - 1)));
            EXPECT_EQ(Utf8(buffer), Utf8(Wide(value.substr(0, size - 1))))
                << where << ", size " << size;
        }
        // Through PRIVATEPROFILE, as INIPROFILE reads: the value in UTF-8.
        const std::string narrowSection = Ansi(Wide(section)), narrowKey = Ansi(Wide(key));
        for (int16_t size : {int16_t(80), int16_t(INT16_MAX)}) {
            std::string system(static_cast<std::size_t>(size), '\0'), here = system;
            const int16_t systemCount = PrivateProfile().GetString(
                narrowSection.c_str(), narrowKey.c_str(), "", &system[0], size, Utf8(path).c_str());
            const int16_t hereCount = CopyProfileText(value.data(), value.size(), &here[0], size);
            EXPECT_EQ(system.substr(0, static_cast<std::size_t>(std::max<int16_t>(systemCount, 0))),
                      here.substr(0, static_cast<std::size_t>(std::max<int16_t>(hereCount, 0))))
                << where << ", ANSI size " << size;
        }
        int16_t number = 0;
        if (reading.GetInt(section, key, -7, number) != INIREADING::ASK_SYSTEM) {
            const UINT system =
                ::GetPrivateProfileIntW(Wide(section).c_str(), Wide(key).c_str(), -7, path.c_str());
            EXPECT_EQ(static_cast<int16_t>(static_cast<uint16_t>(system & 0xFFFFu)), number)
                << where << ", number";
        }
    }

    std::vector<std::string> paths;
    int files = 0;
};

std::string Utf16File(const std::u16string& text)
{
    std::string bytes = "\xFF\xFE";
    for (char16_t ch : text) {
        bytes.push_back(static_cast<char>(ch & 0xFF));
        bytes.push_back(static_cast<char>(ch >> 8));
    }
    return bytes;
}

// Every value of these is the reading's own: no question goes to the system.
TEST_F(IniReadingSystemTest, TheTreesFilesAndTheProgramsOwnAreReadWholeAlike)
{
    for (const char* name : {"handmade.ini", "unixlines.ini"}) {
        const std::string bytes = ui::ReadTextFile(std::string(INI_FIXTURES) + "/" + name);
        ASSERT_FALSE(bytes.empty()) << name;
        const TALLY tally = Compare(bytes, name);
        EXPECT_EQ(tally.asked, 0) << name;
        EXPECT_GT(tally.answered, 20) << name;
    }

    // Written by INIPROFILE's save pass: the file every later start reads.
    const std::string written = NewPath();
    {
        INIPROFILE profile(written.c_str(), nullptr);
        profile.BeginSave();
        const char* values[] = {"plain",
                                " padded ",
                                "\"quoted\"",
                                "'single'",
                                "",
                                "x=y",
                                "caf\xc3\xa9",
                                "in \"the\" middle",
                                "\x1A"
                                "edge",
                                "0",
                                "12"};
        for (std::size_t k = 0; k < sizeof values / sizeof values[0]; ++k)
            profile.WriteString(("KEY" + std::to_string(k)).c_str(), values[k]);
        profile.WriteInt("TABFORM", 2);
        DYNSTR problem;
        ASSERT_NE(profile.EndSave(problem), 0) << problem.Chars();
    }
    const TALLY own = Compare(ui::ReadTextFile(written), "written by INIPROFILE");
    EXPECT_GT(own.answered, 20);
    EXPECT_EQ(own.asked, 0);

    const TALLY big = Compare(hostile::BigIni(40, 60000), "BigIni");
    EXPECT_EQ(big.asked, 0);
    EXPECT_GT(big.answered, 100);

    // Saved by Notepad as "Unicode": the wide functions read every letter.
    const std::u16string notepad =
        u"[DEFAULT]\r\nUSERNAME=\u0418\u0432\u0430\u043d \u041f\u0435\u0442\u0440\u043e\u0432\r\n"
        u"EMAIL = ivan@example.org \r\nCITY=\"\u041c\u043e\u0441\u043a\u0432\u0430 \"\r\n"
        u"EMOJI=\U0001F600\r\nOPT=1\r\n[\u0414\u0420\u0423\u0413\u041e\u0415]\r\nA=2\r\n";
    const TALLY wide = Compare(Utf16File(notepad), "UTF-16");
    EXPECT_EQ(wide.asked, 0);
    EXPECT_GT(wide.answered, 10);
}

// Random files of lines built from the pieces where readings part: every
// answer the reading gives itself must still be the system's.
TEST_F(IniReadingSystemTest, GeneratedFilesOfTrickyLinesAreReadAlikeWhereAnswered)
{
    const std::vector<std::u16string> keys = {u"A",       u"a",  u"Key1", u"KEY1", u";A",
                                              u"#A",      u"[A", u"A B",  u"",     u"\u00e9t\u00e9",
                                              u"\u212AEY"};
    const std::vector<std::u16string> joins = {u"=", u" = ", u"\t=\t", u"==", u"", u"\x0b="};
    const std::vector<std::u16string> values = {u"v",
                                                u"two words",
                                                u"\"quoted\"",
                                                u"'single'",
                                                u"\"",
                                                u"\"\"",
                                                u"'x\"",
                                                u" pad ",
                                                u"\x1Az",
                                                u"\u00a0nb",
                                                u"\u0418\u0432",
                                                u"0",
                                                u"12",
                                                u"-3",
                                                u"0x10",
                                                u"7abc",
                                                u"\"" + std::u16string(79, u'q') + u"\"",
                                                std::u16string(300, u'w')};
    const std::vector<std::u16string> headers = {u"[DEFAULT]", u"[default]",  u"[ DEFAULT ]",
                                                 u"[X]",       u"[DEFAULT]x", u"[OTHER",
                                                 u"[OTHER]",   u"[]"};
    const std::vector<std::u16string> ends = {u"\r\n", u"\r\n", u"\n", u"\r", u"\n\r"};
    std::mt19937 random(35);
    auto pick = [&](const std::vector<std::u16string>& from) {
        return from[random() % from.size()];
    };
    // Each piece alone in a plain file, as the first line of [DEFAULT] and
    // after a plain one of the same key, then files of random lines.
    std::vector<std::u16string> files;
    auto alone = [&](const std::u16string& line) {
        files.push_back(u"[DEFAULT]\r\n" + line + u"\r\nA=after\r\n[OTHER]\r\nA=other\r\n");
        files.push_back(u"[DEFAULT]\r\nA=before\r\n" + line + u"\r\n");
    };
    for (const std::u16string& key : keys)
        alone(key + u"=v");
    for (const std::u16string& join : joins)
        alone(u"A" + join + u"v");
    for (const std::u16string& value : values)
        alone(u"T=" + value);
    for (const std::u16string& header : headers)
        alone(header + u"\r\nA=in header");
    for (const std::u16string& end : ends)
        alone(u"A=1" + end + u"B=2" + end + u"C=3");
    alone(std::u16string(u"T=x\0y", 5));
    alone(std::u16string(u"\0", 1));
    for (int file = 0; file < 60; ++file) {
        std::u16string text;
        for (int line = 0, lines = 2 + static_cast<int>(random() % 12); line < lines; ++line)
            text += random() % 4 == 0 ? pick(headers) + pick(ends)
                                      : pick(keys) + pick(joins) + pick(values) + pick(ends);
        if (random() % 8 == 0)
            text.insert(random() % text.size(), 1, u'\0');
        files.push_back(text);
    }
    TALLY total;
    for (std::size_t file = 0; file < files.size(); ++file) {
        for (bool utf16 : {false, true}) {
            const std::string bytes =
                utf16 ? Utf16File(files[file])
                      : Ansi(std::wstring(files[file].begin(), files[file].end()));
            const TALLY tally =
                Compare(bytes, (utf16 ? "UTF-16 file " : "ANSI file ") + std::to_string(file));
            total.answered += tally.answered;
            total.asked += tally.asked;
        }
    }
    EXPECT_GT(total.answered, 2000);
    EXPECT_GT(total.asked, 1000);
}

// Wine drops the last character of a quoted value whose text and closing
// quote just fill the buffer; INIPROFILE's reads of 80, 160, ... then took
// a value of 79 characters in quotes for a whole one of 78.
TEST_F(IniReadingSystemTest, AQuotedValueThatJustFillsAReadComesBackWhole)
{
    const std::string path = NewPath();
    const std::string value79(79, 'x'), value159 = std::string(158, 'y') + ' ';
    ui::WriteTextFile(path, "[DEFAULT]\r\nA=\"" + value79 + "\"\r\nB=\"" + value159 + "\"\r\n");
    INIPROFILE profile(path.c_str(), nullptr);
    DYNSTR a, b;
    EXPECT_EQ(profile.GetString("A", a), value79);
    EXPECT_EQ(profile.GetString("B", b), value159);
    char buffer[6];
    EXPECT_EQ(PrivateProfile().GetString("DEFAULT", "A", "", buffer, 6, path.c_str()), 5);
    EXPECT_STREQ(buffer, "xxxxx");
}

}  // namespace

namespace {

// Counts the calls that reach the system's functions.
class CALLCOUNT : public PRIVATEPROFILE {
public:
    int16_t GetString(const char* section, const char* key, const char* defaultText, char* buffer,
                      int16_t size, const char* path) override
    {
        ++calls;
        return PRIVATEPROFILE::GetString(section, key, defaultText, buffer, size, path);
    }
    int16_t GetInt(const char* section, const char* key, int16_t defaultValue,
                   const char* path) override
    {
        ++calls;
        return PRIVATEPROFILE::GetInt(section, key, defaultValue, path);
    }
    int calls = 0;
};

// The values of `keys` read in one load pass, and the system calls made.
struct PASSREAD {
    std::vector<std::string> texts;
    std::vector<int16_t> numbers;
    int calls = 0;
};

// Texts are read under their keys, numbers under theirs: a pass reads a
// key once.
const std::vector<std::string> TEXT_KEYS = {"NAME", "PAD", "QUOTED", "EMPTY", "MISSING"};
const std::vector<std::string> NUMBER_KEYS = {"OPT", "MODE", "LEVEL", "NONE"};

PASSREAD ReadInOnePass(const std::string& path, const std::string& changedTo)
{
    CALLCOUNT count;
    PRIVATEPROFILE* previous = InstallPrivateProfile(&count);
    INIPROFILE profile(path.c_str(), nullptr);
    DYNSTR problem;
    PASSREAD read;
    EXPECT_NE(profile.BeginLoad(problem), 0) << problem.Chars();
    if (!changedTo.empty())
        ui::WriteTextFile(path, changedTo);
    for (const std::string& key : TEXT_KEYS) {
        DYNSTR text;
        read.texts.push_back(profile.GetString(key.c_str(), text));
    }
    for (const std::string& key : NUMBER_KEYS)
        read.numbers.push_back(profile.GetInt(key.c_str(), -1));
    profile.EndLoad();
    read.calls = count.calls;
    InstallPrivateProfile(previous);
    return read;
}

// The same keys read outside a pass: each by the system at once.
PASSREAD ReadBySystem(const std::string& path)
{
    PASSREAD read;
    INIPROFILE profile(path.c_str(), nullptr);
    for (const std::string& key : TEXT_KEYS) {
        DYNSTR text;
        read.texts.push_back(profile.GetString(key.c_str(), text));
    }
    for (const std::string& key : NUMBER_KEYS)
        read.numbers.push_back(profile.GetInt(key.c_str(), -1));
    return read;
}

}  // namespace

// A load pass over the file TABFORM writes asks the system nothing and
// hands out what the system's own reads give; a file the reading leaves
// to the system is read by it, to the same values.  Either way the pass
// reads the file as it was when it began.
TEST_F(IniReadingSystemTest, ALoadPassReadsTheFileOnceAndHandsOutTheSystemsValues)
{
    const std::string plain = "[DEFAULT]\r\nNAME=Ann\r\nPAD=\" a \"\r\nQUOTED=\"\"x\"\"\r\n"
                              "EMPTY=\r\nOPT=1\r\nMODE=0x2\r\nLEVEL=\r\n";
    const std::string changed = "[DEFAULT]\r\nNAME=changed\r\nOPT=0\r\n";
    for (const std::string& file : {plain, "[DEFAULT]\r" + plain.substr(11)}) {
        const bool asks = file != plain;  // a carriage return alone ends its first line
        const std::string path = NewPath();
        ui::WriteTextFile(path, file);
        const PASSREAD bySystem = ReadBySystem(path);
        const PASSREAD inPass = ReadInOnePass(path, changed);
        EXPECT_EQ(inPass.texts, bySystem.texts) << (asks ? "left to the system" : "plain");
        EXPECT_EQ(inPass.numbers, bySystem.numbers) << (asks ? "left to the system" : "plain");
        if (asks)
            EXPECT_GT(inPass.calls, 0);
        else
            EXPECT_EQ(inPass.calls, 1) << "only MODE, a number that is not plain digits";
        EXPECT_EQ(bySystem.texts[0], "Ann");
    }
}

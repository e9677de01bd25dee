// INIPROFILE on real INI files through the system's private-profile
// functions.  Every read of a text passes through a watching table that
// records the buffer size of each system call.

#include "tabform/profile/iniprofile.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tabform/profile/inivalue.h"
#include "tabform/profile/privateprofile.h"
#include "tabform/text/dynstr.h"
#include "tabform/text/textheap.h"
#include "tests/support/ui.h"

namespace {

// Passes every call on to the system; keeps the buffer sizes of the reads
// of texts and counts those of numbers.
class READWATCH : public PRIVATEPROFILE {
public:
    int16_t GetString(const char* section, const char* key, const char* defaultText, char* buffer,
                      int16_t size, const char* path) override
    {
        sizes.push_back(size);
        return PRIVATEPROFILE::GetString(section, key, defaultText, buffer, size, path);
    }

    int16_t GetInt(const char* section, const char* key, int16_t defaultValue,
                   const char* path) override
    {
        ++numberReads;
        return PRIVATEPROFILE::GetInt(section, key, defaultValue, path);
    }

    std::vector<int16_t> sizes;
    int numberReads = 0;
};

std::string WorkingDirectory()
{
    char directory[MAX_PATH];
    DWORD length = ::GetCurrentDirectoryA(MAX_PATH, directory);
    return std::string(directory, length);
}

// The non-empty lines of an INI file, without line ends.
std::vector<std::string> IniLines(const std::string& path)
{
    std::istringstream file(ui::ReadTextFile(path));
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

// Each test has an INI file of its own (the system function needs a full
// path, or it looks in the Windows directory), absent when the test starts.
class IniProfileTest : public testing::Test {
protected:
    IniProfileTest()
        : path(WorkingDirectory() + "\\"
               + testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini")
    {
        ::DeleteFileA(path.c_str());
        previousCalls = InstallPrivateProfile(&watch);
    }

    ~IniProfileTest() override
    {
        InstallPrivateProfile(previousCalls);
        ::DeleteFileA(path.c_str());
    }

    std::unique_ptr<PROFILE> Profile(const char* section = "DEFAULT")
    {
        return std::make_unique<INIPROFILE>(path.c_str(), section);
    }

    const std::string path;
    READWATCH watch;
    PRIVATEPROFILE* previousCalls;
};

TEST_F(IniProfileTest, MissingFileGivesDefaultsAndFirstWriteCreatesIt)
{
    auto profile = Profile();
    DYNSTR value("abc");
    EXPECT_STREQ("abc", profile->GetString("NAME", value));
    EXPECT_STREQ("abc", value.Chars());
    EXPECT_EQ(0, profile->GetInt("OPT", 0));
    EXPECT_EQ(7, profile->GetInt("OPT", 7));
    EXPECT_FALSE(ui::FileExists(path));

    EXPECT_NE(0, profile->WriteInt("OPT", 1));
    EXPECT_EQ((std::vector<std::string>{"[DEFAULT]", "OPT=1"}), IniLines(path));
}

// A load pass reads the file as it was when the pass began: with no file
// then, every value is its default, also after a file has appeared, and
// only a default text goes to the system, which strips its blanks.
TEST_F(IniProfileTest, LoadPassOverNoFileGivesDefaultsWhateverAppears)
{
    auto profile = Profile();
    DYNSTR problem;
    ASSERT_NE(profile->BeginLoad(problem), 0) << problem.Chars();
    ui::WriteTextFile(path, "[DEFAULT]\r\nNAME=stored\r\nOPT=5\r\nTEXT=stored\r\n");
    DYNSTR empty, preset("abc  ");
    EXPECT_STREQ("", profile->GetString("NAME", empty));
    EXPECT_EQ(7, profile->GetInt("OPT", 7));
    EXPECT_STREQ("abc", profile->GetString("TEXT", preset));
    profile->EndLoad();
    EXPECT_EQ((std::vector<int16_t>{80}), watch.sizes);
    EXPECT_EQ(0, watch.numberReads);

    ASSERT_NE(profile->BeginLoad(problem), 0) << problem.Chars();
    DYNSTR again;
    EXPECT_STREQ("stored", profile->GetString("NAME", again));
    EXPECT_EQ(5, profile->GetInt("OPT", 7));
    profile->EndLoad();
}

TEST_F(IniProfileTest, MissingSectionOrKeyGivesDefaults)
{
    ui::WriteTextFile(path, "[OTHER]\r\nNAME=other\r\nOPT=5\r\n[DEFAULT]\r\nMODE=2\r\n");
    auto profile = Profile();
    DYNSTR value("abc");
    EXPECT_STREQ("abc", profile->GetString("NAME", value));
    EXPECT_EQ(3, profile->GetInt("OPT", 3));
    EXPECT_EQ(2, profile->GetInt("MODE", 3));

    auto missing = Profile("NONE");
    EXPECT_STREQ("abc", missing->GetString("NAME", value));
    EXPECT_EQ(-4, missing->GetInt("MODE", -4));
}

TEST_F(IniProfileTest, NoSectionNameMeansDefault)
{
    EXPECT_NE(0, Profile(nullptr)->WriteString("NAME", "unnamed"));
    EXPECT_NE(0, Profile("MAIN")->WriteString("NAME", "main"));
    EXPECT_EQ((std::vector<std::string>{"[DEFAULT]", "NAME=unnamed", "[MAIN]", "NAME=main"}),
              IniLines(path));

    DYNSTR value;
    EXPECT_STREQ("unnamed", Profile("DEFAULT")->GetString("NAME", value));
    EXPECT_STREQ("main", Profile("MAIN")->GetString("NAME", value));
}

TEST_F(IniProfileTest, ValuesOfOneDialogRoundTrip)
{
    auto profile = Profile(nullptr);
    EXPECT_NE(0, profile->WriteInt("TABFORM", 1));
    EXPECT_NE(0, profile->WriteString("NAME", "Branch office"));
    EXPECT_NE(0, profile->WriteInt("OPT", 1));
    EXPECT_NE(0, profile->WriteInt("MODE", 2));
    EXPECT_NE(0, profile->WriteString("NAME", "Main office"));
    EXPECT_EQ(
        (std::vector<std::string>{"[DEFAULT]", "TABFORM=1", "NAME=Main office", "OPT=1", "MODE=2"}),
        IniLines(path));

    DYNSTR value;
    EXPECT_STREQ("Main office", profile->GetString("NAME", value));
    EXPECT_EQ(1, profile->GetInt("TABFORM", 0));
    EXPECT_EQ(2, profile->GetInt("MODE", 0));
}

// The system reads a value as the reading half of the value rule says,
// and gives back what the writing half stored, Ctrl-Z at an edge included.
TEST_F(IniProfileTest, SystemReadsValuesAsTheValueRuleSays)
{
    const std::vector<std::string> lines = {"  plain \t", "\x1Az\x1A",     "\"quoted\"",
                                            " 'single' ", "\"\"twice\"\"", "\"mixed'",
                                            "'",          "\" kept \""};
    std::string file = "[DEFAULT]\r\n";
    for (std::size_t k = 0; k < lines.size(); ++k)
        file += "K" + std::to_string(k) + "=" + lines[k] + "\r\n";
    ui::WriteTextFile(path, file);
    auto profile = Profile();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        DYNSTR value;
        EXPECT_EQ(IniValueRead(lines[k]),
                  profile->GetString(("K" + std::to_string(k)).c_str(), value))
            << "[" << lines[k] << "]";
    }
    for (const char* text : {"\x1Alead", "trail\x1A", " both\x1A ", "\"q\""}) {
        EXPECT_NE(0, profile->WriteString("W", text));
        DYNSTR value;
        EXPECT_STREQ(text, profile->GetString("W", value));
    }
}

// What the file cannot hold is refused before any write, with the reason
// and the file named; the writes of a save pass refuse the same texts.
TEST_F(IniProfileTest, ValuesWithALineBreakAreRefusedWithTheReason)
{
    auto profile = Profile();
    DYNSTR reason;
    for (const char* text : {"", "one line\twith a tab", "a;b=c [d]"})
        EXPECT_EQ(nullptr, profile->ValueRefusal(text, PROFILE::SHOWN, reason)) << text;
    for (const char* text : {"one\ntwo", "one\r", "\r\n"}) {
        const char* refusal = profile->ValueRefusal(text, PROFILE::SHOWN, reason);
        ASSERT_NE(nullptr, refusal) << text;
        EXPECT_EQ(LineBreakRefusal(path), refusal);
        EXPECT_EQ(0, profile->WriteString("NAME", text));
    }
    EXPECT_FALSE(ui::FileExists(path));
}

// Letters that the code page lacks (Cyrillic under 1252; Greek under 1251)
// are kept by a file in UTF-16 and refused, naming them, by one in the
// code page or by no file, which would be made in it: with a load pass
// before or without one.
TEST_F(IniProfileTest, LettersTheCodePageLacksAreKeptInUtf16AndRefusedElse)
{
    const std::string name = ::GetACP() == 1251 ? "\xCE\xA9\xCE\xB4\xCE\xAE"           // Ωδή
                                                : "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD";  // Иван
    const std::wstring utf16 = L"\xFEFF[DEFAULT]\r\nOTHER=x\r\n";
    const struct {
        const char* what;
        std::string file;  // empty: none
        bool kept;
    } cases[] = {
        {"UTF-16", std::string(reinterpret_cast<const char*>(utf16.data()), utf16.size() * 2),
         true},
        {"ANSI", "[DEFAULT]\r\nOTHER=x\r\n", false},
        {"no file", "", false},
    };
    for (const auto& c : cases)
        for (bool loaded : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (loaded ? ", loaded" : ", not loaded"));
            ::DeleteFileA(path.c_str());
            if (!c.file.empty())
                ui::WriteTextFile(path, c.file);
            auto profile = Profile();
            DYNSTR problem, reason;
            if (loaded) {
                ASSERT_NE(0, profile->BeginLoad(problem));
                profile->EndLoad();
            }
            const char* refusal = profile->ValueRefusal(name.c_str(), PROFILE::SHOWN, reason);
            EXPECT_EQ(c.kept, refusal == nullptr) << (refusal ? refusal : "");
            if (refusal)
                EXPECT_NE(nullptr, std::strstr(refusal, (": " + name + ".").c_str())) << refusal;
            // A hidden text (a password) is refused alike, its letters unnamed.
            refusal = profile->ValueRefusal(name.c_str(), PROFILE::HIDDEN, reason);
            EXPECT_EQ(c.kept, refusal == nullptr) << (refusal ? refusal : "");
            if (refusal)
                EXPECT_EQ(nullptr, std::strstr(refusal, name.c_str())) << refusal;
            EXPECT_EQ(c.kept ? 1 : 0, profile->WriteString("NAME", name.c_str()));
            DYNSTR value;
            EXPECT_STREQ(c.kept ? name.c_str() : "", profile->GetString("NAME", value));
            EXPECT_EQ(ui::ReadTextFile(path).find("?"), std::string::npos) << "no '?' stored";
        }
}

TEST_F(IniProfileTest, WriteIntStoresDecimalText)
{
    const struct {
        int16_t value;
        const char* line;
    } cases[] = {
        {-5, "N=-5"}, {0, "N=0"}, {-1, "N=-1"}, {32767, "N=32767"}, {-32768, "N=-32768"},
    };
    auto profile = Profile();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_NE(0, profile->WriteInt("N", c.value));
        EXPECT_EQ((std::vector<std::string>{"[DEFAULT]", c.line}), IniLines(path));
        EXPECT_EQ(c.value, profile->GetInt("N", 99));
    }
}

TEST_F(IniProfileTest, GetIntKeepsTheLow16BitsOfTheSystemsNumber)
{
    const struct {
        const char* text;
        int16_t value;
    } cases[] = {
        {"12", 12},
        {"65535", -1},
        {"70000", 4464},
        {"12abc", 12},
    };
    auto profile = Profile();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        profile->WriteString("N", c.text);
        EXPECT_EQ(c.value, profile->GetInt("N", 99));
    }
}

TEST_F(IniProfileTest, FailedWriteIsReportedAsZero)
{
    INIPROFILE profile((WorkingDirectory() + "\\no such directory\\x.ini").c_str(), nullptr);
    EXPECT_EQ(0, profile.WriteString("NAME", "x"));
    EXPECT_EQ(0, profile.WriteInt("OPT", 1));
    DYNSTR value("abc");
    EXPECT_STREQ("abc", profile.GetString("NAME", value));
}

std::string Letters(int length)
{
    std::string text;
    for (int i = 0; i < length; ++i)
        text.push_back(static_cast<char>('a' + i % 26));
    return text;
}

// The read buffer starts at 80 characters and doubles while the text may
// have been cut (the system filled all but the terminator).  The 16-bit
// doubling ends at 20,480; one last read uses 32,767, beyond which a value
// is cut.  The file is written directly: Wine's WritePrivateProfileString
// garbles values of 32,767 characters and more.
TEST_F(IniProfileTest, ReadBufferDoublesUntilTheTextFits)
{
    const std::vector<int16_t> upTo20480 = {80, 160, 320, 640, 1280, 2560, 5120, 10240, 20480};
    std::vector<int16_t> upTo32767 = upTo20480;
    upTo32767.push_back(32767);
    const struct {
        int stored;
        std::vector<int16_t> sizes;
        int read;
    } cases[] = {
        {0, {80}, 0},
        {78, {80}, 78},
        {79, {80, 160}, 79},
        {158, {80, 160}, 158},
        {159, {80, 160, 320}, 159},
        {200, {80, 160, 320}, 200},
        {20478, upTo20480, 20478},
        {20479, upTo32767, 20479},
        {32766, upTo32767, 32766},
        {32767, upTo32767, 32766},
        {70000, upTo32767, 32766},
    };
    std::string file = "[DEFAULT]\r\n";
    for (const auto& c : cases)
        file += "L" + std::to_string(c.stored) + "=" + Letters(c.stored) + "\r\n";
    ui::WriteTextFile(path, file);

    auto profile = Profile();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        watch.sizes.clear();
        DYNSTR value("default");
        const char* text = profile->GetString(("L" + std::to_string(c.stored)).c_str(), value);
        EXPECT_EQ(c.sizes, watch.sizes);
        EXPECT_EQ(value.Chars(), text);
        ASSERT_EQ(c.read, value.Length());
        EXPECT_TRUE(Letters(c.read) == value.Chars());
        // The value takes over the last buffer, spare room and all.
        EXPECT_EQ(c.sizes.back(), value.Capacity());
    }
}

// A UTF-16 file's letters come as UTF-8, "a" and then letters of two
// bytes each here: the buffer grows by bytes, and the longest read cuts
// between letters, never inside one.  A save that gives back what was handed out, cut or not,
// leaves the stored value as it was, byte for byte.
TEST_F(IniProfileTest, Utf16ValuesAreReadWholeOrCutBetweenLetters)
{
    const std::wstring ya = L"\x044F";  // я: two bytes in UTF-8
    std::wstring file = L"\xFEFF[DEFAULT]\r\n";
    const int lengths[] = {38, 39, 78, 20000};
    for (int length : lengths) {
        std::wstring letters = L"a";
        for (int i = 0; i < length; ++i)
            letters += ya;
        file += L"K" + std::to_wstring(length) + L"=" + letters + L"\r\n";
    }
    ui::WriteTextFile(path, std::string(reinterpret_cast<const char*>(file.data()),
                                        file.size() * sizeof(wchar_t)));
    const std::string before = ui::ReadTextFile(path);
    auto profile = Profile();
    std::vector<DYNSTR> values(std::size(lengths));
    for (std::size_t k = 0; k < values.size(); ++k) {
        SCOPED_TRACE(lengths[k]);
        profile->GetString(("K" + std::to_string(lengths[k])).c_str(), values[k]);
        const int read = lengths[k] < 16382 ? lengths[k] : 16382;  // 32,766 bytes at most
        std::string expected = "a";
        for (int i = 0; i < read; ++i)
            expected += "\xD1\x8F";
        EXPECT_TRUE(expected == values[k].Chars()) << values[k].Length();
    }
    profile->BeginSave();
    for (std::size_t k = 0; k < values.size(); ++k)
        EXPECT_NE(
            profile->WriteString(("K" + std::to_string(lengths[k])).c_str(), values[k].Chars()), 0);
    DYNSTR problem;
    EXPECT_NE(profile->EndSave(problem), 0) << problem.Chars();
    EXPECT_TRUE(ui::ReadTextFile(path) == before);
}

TEST_F(IniProfileTest, LongDefaultOfAnAbsentKeyIsReadWhole)
{
    const std::string preset(100, 'd');
    DYNSTR value(preset.c_str());
    EXPECT_EQ(preset, std::string(Profile()->GetString("NAME", value)));
    // Then a read without the default, which tells that the key is absent.
    EXPECT_EQ((std::vector<int16_t>{80, 160, 2}), watch.sizes);
}

// Refuses the block of the first read buffer (80 characters and a
// terminator), gives every other.
void* NoReadBuffer(std::size_t size)
{
    return size == 81 ? nullptr : std::malloc(size);
}

TEST_F(IniProfileTest, ReadBufferNotAllocatedLeavesTheValueEmpty)
{
    auto profile = Profile();
    profile->WriteString("NAME", "stored");
    watch.sizes.clear();  // the save's own reading back
    DYNSTR value("abc");
    TEXTALLOCATOR previous = SetTextAllocator(NoReadBuffer);
    const char* text = profile->GetString("NAME", value);
    SetTextAllocator(previous);
    EXPECT_STREQ("", text);
    EXPECT_EQ(0, value.Length());
    EXPECT_TRUE(watch.sizes.empty());
}

}  // namespace

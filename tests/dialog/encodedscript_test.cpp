// Scripts read in every encoding give the template of their ANSI form:
// every script of the source tree is still read as ANSI, with the lines it
// gave before, and gives one template in ANSI, UTF-8 and UTF-16; the
// sample with letters beyond ASCII gives in UTF-8 and UTF-16 the template
// of its ANSI form, with '?' for what the code page cannot hold.  Also the
// line named when no definition is found.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tabform/dialog/modaldlg.h"
#include "tabform/dialog/nearmiss.h"
#include "tabform/text/normalise.h"
#include "tests/hostile/scriptgen.h"
#include "tests/support/casename.h"
#include "tests/support/cp1252.h"
#include "tests/support/fixedmetrics.h"
#include "tests/support/memprofile.h"

namespace {

std::string WriteFile(const std::string& name, const std::string& bytes)
{
    std::ofstream(name, std::ios::binary) << bytes;
    return name;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The template of the definition `name` in a script file holding `bytes`;
// empty when the definition is not loaded.
std::vector<uint8_t> TemplateOf(const std::string& bytes, const char* name = "TABFORM")
{
    FIXEDMETRICS metrics;
    MEMPROFILE profile;
    const std::string path = WriteFile(RunningTestName() + ".dlg", bytes);
    MODALDLG dialog(&profile, nullptr, nullptr, path.c_str(), name, nullptr, &metrics);
    if (dialog.Status() != MODALDLG::LOADED)
        return {};
    const uint8_t* data = static_cast<const uint8_t*>(dialog.Template().Data());
    return std::vector<uint8_t>(data, data + dialog.Template().Length());
}

// The lines of an ANSI script as they were read before any other encoding
// was: carriage returns dropped, Ctrl-Z ending the text, normalised, and
// comment lines passed over.
std::vector<std::string> AnsiLines(const std::string& bytes)
{
    std::string kept;
    for (char ch : bytes) {
        if (ch == '\x1A')
            break;
        if (ch != '\r')
            kept += ch;
    }
    std::unique_ptr<DYNSTR> text(NormaliseBytes(kept.data(), kept.size()));
    std::vector<std::string> lines;
    std::string rest = text ? text->Chars() : "";
    for (std::size_t from = 0; from < rest.size();) {
        std::size_t end = rest.find('\n', from);
        if (end == std::string::npos)
            end = rest.size();
        if (rest[from] != ';')
            lines.push_back(rest.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

std::vector<std::string> LinesRead(const std::string& bytes, SCRIPTENCODING& encoding)
{
    SCRIPTTEXT script(nullptr, WriteFile(RunningTestName() + ".lines", bytes).c_str(), nullptr);
    encoding = script.ReadResult().encoding;
    std::vector<std::string> lines;
    DYNSTR line;
    while (const char* text = script.NextLine(line))
        lines.push_back(text);
    return lines;
}

struct TREESCRIPT {
    std::string what;
    std::string bytes;
};

// The scripts of the source tree (but the fuzzer's seeds in UTF-8 and
// UTF-16, named utf*), the generated scripts of the tests and the
// benchmark, and one with every byte of the code page beyond ASCII.
std::vector<TREESCRIPT> AnsiScripts()
{
    std::vector<TREESCRIPT> scripts;
    for (auto entry = std::filesystem::recursive_directory_iterator(SOURCE_DIR);
         entry != std::filesystem::recursive_directory_iterator(); ++entry) {
        const std::string name = entry->path().filename().string();
        // The builds (their Wine prefixes above all) hold no script of the tree.
        if (entry.depth() == 0 && (name == "build" || name == ".git")) {
            entry.disable_recursion_pending();
            continue;
        }
        const std::string extension = entry->path().extension().string();
        if (entry->is_regular_file() && name.rfind("utf", 0) != 0
            && (extension == ".dlg" || extension == ".DLG" || extension == ".dat"))
            scripts.push_back(
                {std::filesystem::relative(entry->path(), SOURCE_DIR).generic_string(),
                 ReadFile(entry->path())});
    }
    scripts.push_back({"generated, 1 tab", scriptgen::Script(1, 10)});
    scripts.push_back({"generated, size limit", scriptgen::Script(3, 300, 32766)});
    std::string high;
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        high += static_cast<char>(byte);
    scripts.push_back({"every byte beyond ASCII", "DIALOG|VAR=TABFORM|LABEL=" + high
                                                      + "|G0=\xE7\n"
                                                        "RADIO|VAR=R|LABEL=\xC3\xA7 \xE2\x82|R0="
                                                      + high.substr(64) + "\nENDDIALOG\n"});
    return scripts;
}

TEST(EncodedScript, EveryAnsiScriptReadsAsBeforeAndAsItsUtfForms)
{
    if (!CodePageIs1252())
        GTEST_SKIP() << "the ANSI code page is not 1252";
    const std::vector<TREESCRIPT> scripts = AnsiScripts();
    ASSERT_GT(scripts.size(), 20u) << "the tree's scripts were not found in " << SOURCE_DIR;
    for (const TREESCRIPT& script : scripts) {
        SCRIPTENCODING encoding;
        EXPECT_EQ(LinesRead(script.bytes, encoding), AnsiLines(script.bytes)) << script.what;
        EXPECT_EQ(encoding, ENCODING_ANSI) << script.what;
        const std::vector<uint8_t> ansi = TemplateOf(script.bytes);
        const std::u16string text = FromCp1252(script.bytes);
        // The size limit is on the file: a form of 32,767 bytes or more is
        // not read.
        for (const std::string& form :
             {"\xEF\xBB\xBF" + Utf8Of(text), Utf16File(text, false), Utf16File(text, true)})
            EXPECT_EQ(TemplateOf(form), form.size() < 32767 ? ansi : std::vector<uint8_t>{})
                << script.what << ", " << form.size() << " bytes";
    }
}

// The bundled sample with a language of the code page beyond ASCII and
// one outside it.
std::u16string Sample()
{
    const std::string ascii = ReadFile(SOURCE_DIR "/tabform/main/sample/TABFORM.DLG");
    std::u16string text(ascii.begin(), ascii.end());
    const std::u16string choice = u"R2=Francais";
    const std::size_t at = text.find(choice);
    if (at != std::u16string::npos)
        text.replace(at, choice.size(),
                     u"R2=Fran\u00E7ais|R3=\u0420\u0443\u0441\u0441\u043A\u0438\u0439");
    return text;
}

TEST(EncodedScript, SampleGivesTheTemplateOfItsAnsiForm)
{
    if (!CodePageIs1252())
        GTEST_SKIP() << "the ANSI code page is not 1252";
    const std::u16string text = Sample();
    std::string ansi;
    for (char16_t c : text)
        ansi += c < 0x100 ? static_cast<char>(c) : '?';
    ASSERT_NE(ansi.find("R2=Fran\xE7"
                        "ais|R3=???????"),
              std::string::npos);
    const std::vector<uint8_t> expected = TemplateOf(ansi);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(TemplateOf(Utf8Of(text)), expected) << "UTF-8";
    EXPECT_EQ(TemplateOf("\xEF\xBB\xBF" + Utf8Of(text)), expected) << "UTF-8 with its mark";
    EXPECT_EQ(TemplateOf(Utf16File(text, false)), expected) << "UTF-16 LE";
    EXPECT_EQ(TemplateOf(Utf16File(text, true)), expected) << "UTF-16 BE";
}

TEST(NearMiss, NamesTheFirstLineThatDiffersInCaseOrBlanksOnly)
{
    struct CASE {
        const char* script;
        const char* line;  // null: none
    };
    const CASE cases[] = {
        {"DIALOG|VAR=Tabform\n", "DIALOG|VAR=Tabform"},
        {"dialog|var=tabform|LABEL=x\n", "dialog|var=tabform|LABEL=x"},
        {"DIALOG |VAR=TABFORM\n", "DIALOG |VAR=TABFORM"},
        {"DIALOG\t|VAR= TABFORM |G0=A\n", "DIALOG\t|VAR= TABFORM |G0=A"},
        {"DIALOG|LABEL=a|VAR =TABFORM\n", "DIALOG|LABEL=a|VAR =TABFORM"},
        {"DIALOG|VAR=OTHER\nEDIT|VAR=TABFORM\nDialog|VAR=TabForm\n", "Dialog|VAR=TabForm"},
        {"DIALOG|VAR=TABFORMS\n", nullptr},
        {"DIALOGS|VAR=TABFORM\n", nullptr},
        {"DIALOG|NAME=TABFORM\n", nullptr},
        {";DIALOG|VAR=tabform\n", nullptr},
        {"", nullptr},
    };
    for (const CASE& c : cases) {
        SCRIPTTEXT script(nullptr, WriteFile("nearmiss.dlg", c.script).c_str(), nullptr);
        LINESTR line;
        const bool found = FindNearMiss(script, "TABFORM", line);
        EXPECT_EQ(found, c.line != nullptr) << c.script;
        if (found && c.line) {
            EXPECT_STREQ(line.Chars(), c.line) << c.script;
        }
    }
}

}  // namespace

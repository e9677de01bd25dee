// Writes what the loading makes of every script given and of a range of
// generated ones: the status, the ids and pages of the items and the
// template's length and hash, one line each, with fixed metrics and, on
// Win32, with the screen's; then each template's bytes in hexadecimal.
// The fixed-metrics lines must equal EXPECTED's (its lines that start with
// '#' say where it came from), so a change that alters any of these
// templates by one byte fails here.  Whether a template is right is for
// the tests of the template and the items to say; this only keeps it as
// it was.  The screen's lines depend on the installed fonts, and the bytes
// show where two checkouts' templates differ.  After a change meant to
// alter templates, EXPECTED is renewed from OUT's lines that start with
// "fixed ".
//
//     template_dump OUT EXPECTED ROOT SCRIPT...   (each SCRIPT relative to ROOT)
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tabform/dialog/modaldlg.h"
#include "tests/hostile/scriptgen.h"
#include "tests/support/fixedmetrics.h"
#include "tests/support/memprofile.h"
#ifdef _WIN32
#include "tabform/dialog/screenmetrics_win.h"
#include "tests/support/ui.h"
#endif

namespace {

std::string Hex(const BLOCKBUF& bytes)
{
    static const char DIGITS[] = "0123456789abcdef";
    std::string hex;
    for (uint32_t i = 0; i < bytes.Length(); ++i) {
        hex += DIGITS[bytes.Data()[i] >> 4];
        hex += DIGITS[bytes.Data()[i] & 15];
    }
    return hex;
}

// The 64-bit FNV-1a hash of the bytes.
uint64_t Hash(const BLOCKBUF& bytes)
{
    uint64_t hash = 0xcbf29ce484222325u;
    for (uint32_t i = 0; i < bytes.Length(); ++i)
        hash = (hash ^ bytes.Data()[i]) * 0x100000001b3u;
    return hash;
}

// One line of `name`'s loading to `out`; its template's bytes, when it
// loaded, in `bytes`.
void Dump(std::FILE* out, const std::string& name, const std::string& path, DLGMETRICS& metrics,
          std::string& bytes)
{
    MEMPROFILE profile;
    MODALDLG dialog(&profile, nullptr, nullptr, path.c_str(), "TABFORM", nullptr, &metrics);
    std::fprintf(out, "%s: status %d", name.c_str(), dialog.Status());
    if (dialog.Status() == MODALDLG::LOADED) {
        std::fprintf(out, ", %d tabs, items", dialog.TabCount());
        for (const ITEMENTRY& entry : dialog.Items())
            std::fprintf(out, " %d+%d@%d", entry.firstId, entry.idCount,
                         dialog.Slot(entry.firstId).page);
        std::fprintf(out, ", template %lu bytes, hash %016llx",
                     static_cast<unsigned long>(dialog.Template().Length()),
                     static_cast<unsigned long long>(Hash(dialog.Template())));
        bytes += "bytes " + name + ": " + Hex(dialog.Template()) + "\n";
    }
    std::fprintf(out, "\n");
}

std::string PathOf(const std::string& path)
{
#ifdef _WIN32
    return ui::WindowsPath(path);
#else
    return path;
#endif
}

// The lines of `written` that start with "fixed " against `expected`;
// names the first script whose line differs.
bool SameFixedLines(const std::string& written, const std::string& expected)
{
    std::ifstream got(written, std::ios::binary), want(expected, std::ios::binary);
    if (!want) {
        std::fprintf(stderr, "cannot read %s\n", expected.c_str());
        return false;
    }
    std::string line, wanted;
    // The next line of `expected` that is not a comment.
    auto nextWanted = [&] {
        while (std::getline(want, wanted))
            if (wanted.empty() || wanted[0] != '#')
                return true;
        return false;
    };
    while (std::getline(got, line)) {
        if (line.compare(0, 6, "fixed ") != 0)
            continue;
        if (!nextWanted() || wanted != line) {
            std::fprintf(stderr, "differs from %s: %s\n", expected.c_str(),
                         line.substr(0, line.find(':')).c_str());
            return false;
        }
    }
    if (nextWanted()) {
        std::fprintf(stderr, "not written: %s\n", wanted.substr(0, wanted.find(':')).c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: template_dump OUT EXPECTED ROOT SCRIPT...\n");
        return 2;
    }
    std::vector<std::pair<std::string, std::string>> scripts;  // name, path
    for (int i = 4; i < argc; ++i)
        scripts.push_back({argv[i], PathOf(std::string(argv[3]) + "/" + argv[i])});
    // Generated dialogs around the limits of tabs and ids.
    for (int tabs : {0, 1, 2, 5, 80, 260})
        for (int items : {0, 1, 3, 7, 40, 130, 200}) {
            const std::string name =
                "generated-" + std::to_string(tabs) + "-" + std::to_string(items) + ".dlg";
            std::ofstream(name, std::ios::binary) << scriptgen::Script(tabs, items);
            scripts.push_back({name, name});
        }
    std::FILE* out = std::fopen(PathOf(argv[1]).c_str(), "wb");
    if (!out)
        return 2;
    std::string bytes;
    for (const auto& script : scripts) {
        FIXEDMETRICS fixed;
        Dump(out, "fixed " + script.first, script.second, fixed, bytes);
#ifdef _WIN32
        SCREENMETRICS screen;
        Dump(out, "screen " + script.first, script.second, screen, bytes);
#endif
    }
    std::fputs(bytes.c_str(), out);
    if (std::fclose(out) != 0)
        return 2;
    return SameFixedLines(PathOf(argv[1]), PathOf(argv[2])) ? 0 : 1;
}

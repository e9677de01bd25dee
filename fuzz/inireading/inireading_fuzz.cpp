// Any bytes as an INI file, read at once (ANSI bytes taken as Latin-1) and
// asked for the keys of its own lines and a few others: every value found
// is text of the file with nothing added, a number agrees with its text,
// and a file the reading does not vouch for answers nothing itself.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tabform/profile/inireading.h"

namespace {

std::u16string TextOf(const std::string& bytes)
{
    if (IniEncodingOf(bytes) == INIENCODING::UTF16LE)
        return IniUtf16Text(bytes);
    std::u16string text;
    for (char byte : bytes)
        text.push_back(static_cast<unsigned char>(byte));
    return text;
}

// The text before each line's '=' and after its '[', as keys to ask.
std::vector<std::u16string> NamesOf(const std::u16string& text)
{
    std::vector<std::u16string> names = {u"DEFAULT", u"A", u"a"};
    std::size_t at = 0;
    while (at < text.size() && names.size() < 64) {
        std::size_t end = text.find_first_of(u"\r\n", at);
        if (end == std::u16string::npos)
            end = text.size();
        const std::u16string line = text.substr(at, end - at);
        names.push_back(line.substr(0, line.find(u'=')));
        if (!line.empty() && line[0] == u'[')
            names.push_back(line.substr(1, line.find(u']') - 1));
        const std::size_t first = names.back().find_first_not_of(u" \t");
        names.back().erase(0, first == std::u16string::npos ? names.back().size() : first);
        at = end + 1;
    }
    return names;
}

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::u16string text = TextOf(bytes);
    const INIREADING reading =
        IniEncodingOf(bytes) == INIENCODING::OTHER ? INIREADING() : INIREADING(text);
    const std::vector<std::u16string> names = NamesOf(text);
    for (std::size_t s = 0; s < names.size() && s < 8; ++s)
        for (const std::u16string& key : names) {
            std::u16string value;
            const INIREADING::ANSWER answer = reading.GetString(names[s], key, u"", value);
            Check(!reading.AsksSystem() || answer == INIREADING::ASK_SYSTEM);
            if (answer == INIREADING::FOUND)
                Check(text.find(value) != std::u16string::npos);
            if (answer == INIREADING::ABSENT)
                Check(value.empty());
            Check(reading.GetString(names[s], key, u"x", value) != INIREADING::ABSENT);
            int16_t number = 0;
            const INIREADING::ANSWER counted = reading.GetInt(names[s], key, -5, number);
            if (counted != INIREADING::ASK_SYSTEM)
                Check(answer != INIREADING::ASK_SYSTEM
                      && (number == -5 || (answer == INIREADING::FOUND && !value.empty())));
        }
    return 0;
}

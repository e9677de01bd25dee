/*
 * Splits the text of an INI file once into sections and entries, then answers string and integer
 * lookups from memory. The constructor hands the lines to ReadLine, which passes headers on to
 * ReadHeader; a single doubtful line sets asksSystem, which stops the parse and turns each later
 * lookup into ASK_SYSTEM. GetInt asks GetString and GetString asks Find, so the flag and the name
 * checks in Find cover both.
 */
#include "tabform/profile/inireading.h"

#include <algorithm>

#include "tabform/profile/inivalue.h"

namespace {

// The longest line read here: what a 16-bit read can hand out.
const std::size_t LONGEST_LINE = INT16_MAX - 1;

// A number longer than this is not plain: nine digits never overflow.
const std::size_t LONGEST_PLAIN_NUMBER = 9;

// GetPrivateProfileInt reads the text into a buffer of 30 characters.
const std::size_t INT_READ_CHARS = 29;

// What both systems drop at the edges of a line, key or value.
bool IsPlainBlank(char16_t ch)
{
    return ch == u' ' || ch == u'\t';
}

// What one of them may drop at an edge and the other keep.
bool IsDoubtfulBlank(char16_t ch)
{
    return ch == 0x0B || ch == 0x0C || ch == 0x1A || ch == 0x85 || ch == 0xA0 || ch == 0x1680
           || (ch >= 0x2000 && ch <= 0x200A) || ch == 0x2028 || ch == 0x2029 || ch == 0x202F
           || ch == 0x205F || ch == 0x3000 || ch == 0xFEFF;
}

// Letters that some case rule folds to an ASCII letter.
bool FoldsToAscii(char16_t ch)
{
    return ch == 0x0130 || ch == 0x0131 || ch == 0x017F || ch == 0x212A;
}

bool IsAsciiText(const std::u16string& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char16_t ch) { return ch >= 0x20 && ch <= 0x7E; });
}

// A section or key asked for that both systems look up alike.
bool IsPlainName(const std::u16string& name)
{
    // The emptiness test must stay first, since front() and back() need a character.
    return !name.empty() && IsAsciiText(name) && !IsPlainBlank(name.front())
           && !IsPlainBlank(name.back()) && name.front() != u'[' && name.front() != u';';
}

char16_t UpperAscii(char16_t ch)
{
    return ch >= u'a' && ch <= u'z' ? static_cast<char16_t>(ch - u'a' + u'A') : ch;
}

// Folding ASCII alone is enough: Find admits only ASCII names, and the parse refuses stored names
// holding letters that FoldsToAscii lists.
bool SameName(const std::u16string& first, const std::u16string& second)
{
    return first.size() == second.size()
           && std::equal(first.begin(), first.end(), second.begin(),
                         [](char16_t a, char16_t b) { return UpperAscii(a) == UpperAscii(b); });
}

}  // namespace

INIENCODING IniEncodingOf(const std::string& bytes)
{
    auto startsWith = [&](const char* mark, std::size_t size) {
        return bytes.size() >= size && bytes.compare(0, size, mark, size) == 0;
    };
    if (startsWith("\xEF\xBB\xBF", 3) || startsWith("\xFE\xFF", 2))
        return INIENCODING::OTHER;
    // An odd size leaves half a character at the end, so FF FE 41 counts as OTHER.
    if (startsWith("\xFF\xFE", 2))
        return bytes.size() % 2 == 0 ? INIENCODING::UTF16LE : INIENCODING::OTHER;
    return INIENCODING::ANSI;
}

// Gives an empty text for ANSI bytes too, so the caller must check the encoding to tell that from
// a file holding only its mark.
std::u16string IniUtf16Text(const std::string& bytes)
{
    std::u16string text;
    if (IniEncodingOf(bytes) != INIENCODING::UTF16LE)
        return text;
    text.reserve(bytes.size() / 2);
    // Starts behind the two-byte mark, low byte first: 41 00 gives 0x0041. Without the unsigned
    // casts, a byte from 0x80 up could be sign-extended and spoil the other half.
    for (std::size_t at = 2; at + 1 < bytes.size(); at += 2)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[at])
                                             | static_cast<unsigned char>(bytes[at + 1]) << 8));
    return text;
}

INIREADING::INIREADING(const std::u16string& text)
{
    if (text.find(u'\0') != std::u16string::npos)
        asksSystem = true;
    const char16_t* at = text.data();
    const char16_t* const end = at + text.size();
    while (at < end && !asksSystem) {
        const char16_t* lineEnd = std::find(at, end, u'\n');
        // Taken before lineEnd steps back over the CR, or the next line would start at the line
        // feed.
        const char16_t* next = lineEnd == end ? end : lineEnd + 1;
        if (lineEnd > at && lineEnd[-1] == u'\r')
            --lineEnd;
        // A CR still inside the line, as in "a\r\r\n", is left to the system.
        if (std::find(at, lineEnd, u'\r') != lineEnd
            || static_cast<std::size_t>(lineEnd - at) > LONGEST_LINE)
            asksSystem = true;
        else
            ReadLine(at, lineEnd);
        at = next;
    }
}

namespace {

// [begin, end) without the blanks at its edges; false when what was
// dropped or what stays at an edge may be read otherwise by one system.
bool TrimPlainly(const char16_t*& begin, const char16_t*& end)
{
    // Moves the caller's pointers even when the result is false; a line of plain blanks ends up
    // empty and passes.
    while (begin < end && IsPlainBlank(*begin))
        ++begin;
    while (end > begin && IsPlainBlank(end[-1]))
        --end;
    return begin == end || (!IsDoubtfulBlank(*begin) && !IsDoubtfulBlank(end[-1]));
}

bool FoldsPlainly(const std::u16string& name)
{
    return std::none_of(name.begin(), name.end(), FoldsToAscii);
}

}  // namespace

void INIREADING::ReadLine(const char16_t* begin, const char16_t* end)
{
    if (!TrimPlainly(begin, end)) {
        asksSystem = true;
        return;
    }
    if (begin == end)
        return;
    if (*begin == u'[') {
        // Plain assignment loses nothing: the constructor stops at the first doubt, so the flag is
        // still false here.
        asksSystem = !ReadHeader(begin, end);
        return;
    }
    // The first '=' divides: "a=b=c" gives key "a" and value "b=c". Without one, the whole line is
    // the key and hasValue is false.
    const char16_t* equals = std::find(begin, end, u'=');
    const char16_t* keyEnd = equals;
    const char16_t* valueBegin = equals == end ? end : equals + 1;
    if (!TrimPlainly(begin, keyEnd) || !TrimPlainly(valueBegin, end)) {
        asksSystem = true;
        return;
    }
    ENTRY entry{std::u16string(begin, keyEnd), std::u16string(valueBegin, end), equals != end};
    if (!FoldsPlainly(entry.key)) {
        asksSystem = true;
        return;
    }
    // Entries before the first header belong to no section and are dropped, but only after the
    // checks above. A ';' line is stored like any other; Find never looks up a name starting so.
    if (!sections.empty())
        sections.back().entries.push_back(std::move(entry));
}

// "[name]": the only ']' last, the name not empty, unpadded, folding plainly.
bool INIREADING::ReadHeader(const char16_t* begin, const char16_t* end)
{
    const char16_t* close = std::find(begin, end, u']');
    // The first test also catches a missing ']', which keeps close[-1] and begin[1] within the
    // line; "[]" fails the length test.
    if (close != end - 1 || end - begin < 3 || IsPlainBlank(begin[1]) || IsPlainBlank(close[-1])
        || IsDoubtfulBlank(begin[1]) || IsDoubtfulBlank(close[-1]))
        return false;
    SECTION section{std::u16string(begin + 1, close), {}};
    if (!FoldsPlainly(section.name))
        return false;
    sections.push_back(std::move(section));
    return true;
}

// The first matching section and its first matching key win. `entry` points into `sections`, so it
// lasts only as long as they stay unchanged.
INIREADING::ANSWER INIREADING::Find(const std::u16string& section, const std::u16string& key,
                                    const ENTRY*& entry) const
{
    entry = nullptr;
    if (asksSystem || !IsPlainName(section) || !IsPlainName(key))
        return ASK_SYSTEM;
    auto named = [&](const SECTION& candidate) { return SameName(candidate.name, section); };
    auto first = std::find_if(sections.begin(), sections.end(), named);
    if (first == sections.end())
        return ABSENT;
    for (const ENTRY& candidate : first->entries)
        if (SameName(candidate.key, key)) {
            entry = &candidate;
            return candidate.hasValue ? FOUND : ASK_SYSTEM;
        }
    // Whether a later section of the same name is read too differs.
    return std::find_if(first + 1, sections.end(), named) == sections.end() ? ABSENT : ASK_SYSTEM;
}

INIREADING::ANSWER INIREADING::GetString(const std::u16string& section, const std::u16string& key,
                                         const std::u16string& defaultText,
                                         std::u16string& value) const
{
    const ENTRY* entry = nullptr;
    const ANSWER answer = Find(section, key, entry);
    // An absent key with a default text goes to the system; `value` is then left untouched.
    if (answer == FOUND)
        value = IniValueRead(entry->value);
    else if (answer == ABSENT && defaultText.empty())
        value.clear();
    else
        return ASK_SYSTEM;
    return answer;
}

INIREADING::ANSWER INIREADING::GetInt(const std::u16string& section, const std::u16string& key,
                                      int16_t defaultValue, int16_t& value) const
{
    std::u16string text;
    const ANSWER answer = GetString(section, key, std::u16string(), text);
    if (answer == ASK_SYSTEM)
        return answer;
    text.resize(std::min(text.size(), INT_READ_CHARS));
    value = defaultValue;
    // A key stored with an empty value gives the default too, though the answer is FOUND.
    if (text.empty())
        return answer;
    // Signs, blanks and trailing letters, as in "-5" or "12x", go to the system.
    if (text.size() > LONGEST_PLAIN_NUMBER
        || !std::all_of(text.begin(), text.end(),
                        [](char16_t ch) { return ch >= u'0' && ch <= u'9'; }))
        return ASK_SYSTEM;
    uint32_t number = 0;
    for (char16_t digit : text)
        number = number * 10 + static_cast<uint32_t>(digit - u'0');
    // Keeps the low 16 bits: 70000 becomes 4464, and 40000 becomes -25536.
    value = static_cast<int16_t>(static_cast<uint16_t>(number & 0xFFFFu));
    return answer;
}

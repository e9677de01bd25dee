/*
 * Reads and writes the fields of a script line. Reading finds the separators in the still escaped
 * text, copies the span between them and only then unescapes it; unescaping first would make a
 * literal '|' in a value look like the start of a field. Writing builds a whole field aside and
 * appends it to the line in one step.
 */
#include "tabform/text/fields.h"

#include <cstring>

#include "tabform/text/decimal.h"
#include "tabform/text/span.h"

namespace {

const char SEPARATOR = '|';
const char EQUALS = '=';
const char ESCAPE = '\\';

bool IsSeparator(const char* text, std::size_t i, char ch)
{
    return text[i] == ch && (i == 0 || text[i - 1] != ESCAPE);
}

// Index just past the value that starts at `from`: the terminator or the
// first separator '|'.
std::size_t ValueEnd(const char* text, std::size_t from)
{
    std::size_t end = from;
    while (text[end] && !IsSeparator(text, end, SEPARATOR))
        ++end;
    return end;
}

// Index of the separator '=' of the field whose key starts at `from`, or
// 0 when the key ends otherwise (index 0 is never a field's '=').
std::size_t FieldEquals(const char* text, std::size_t from)
{
    std::size_t q = from;
    while (text[q] && !IsSeparator(text, q, SEPARATOR) && !IsSeparator(text, q, EQUALS))
        ++q;
    // The scan may also have stopped at a '|' or the terminator, which means a field without a
    // value.
    return IsSeparator(text, q, EQUALS) ? q : 0;
}

}  // namespace

int16_t IsSeparatorAt(const DYNSTR& line, char ch, int16_t i)
{
    if (i < 0 || i >= line.Length())
        return 0;
    return IsSeparator(line.Chars(), static_cast<std::size_t>(i), ch) ? 1 : 0;
}

bool EscapeNeeded(char ch)
{
    return ch == SEPARATOR || ch == EQUALS || ch == ESCAPE;
}

const char* Unescape(DYNSTR& out)
{
    char* text = out.Chars();
    // Works in place, since write never gets ahead of read.
    std::size_t read = 0, write = 0;
    while (text[read]) {
        // In a\|b the backslash is stepped over and the '|' copied as it is, giving a|b; a lone
        // backslash at the end is dropped.
        if (text[read] == ESCAPE && !text[++read])
            break;
        text[write++] = text[read++];
    }
    text[write] = '\0';
    return out.Chars();
}

const char* GetKeyword(const DYNSTR& line, DYNSTR& out)
{
    if (&line == &out) {
        DYNSTR copy(line);
        return GetKeyword(copy, out);
    }
    const char* text = line.Chars();
    const char* bar = std::strchr(text, SEPARATOR);
    AssignSpan(out, text, bar ? static_cast<std::size_t>(bar - text) : std::strlen(text));
    return Unescape(out);
}

const char* GetField(const DYNSTR& line, const char* key, DYNSTR& out)
{
    // Clearing out below would wipe the line if both were the same string, so that case works on a
    // copy.
    if (&line == &out) {
        DYNSTR copy(line);
        return GetField(copy, key, out);
    }
    out.Assign("");
    if (!key)
        key = "";
    const char* text = line.Chars();
    std::size_t keyLength = std::strlen(key);
    // A '|' at index 0 ends an empty keyword and starts no field.
    for (const char* bar = std::strchr(text + (*text ? 1 : 0), SEPARATOR); bar;
         bar = std::strchr(bar + 1, SEPARATOR)) {
        std::size_t p = static_cast<std::size_t>(bar - text);
        // Only the start of the field is compared, so the key A also matches |AB=5.
        if (!IsSeparator(text, p, SEPARATOR) || std::strncmp(bar + 1, key, keyLength) != 0)
            continue;
        std::size_t equals = FieldEquals(text, p + 1);
        if (!equals)
            continue;
        // For X|A=12|B=3 and the key A, equals is 3 and the value ends at 6, so 6 - 3 - 1 = 2
        // characters are copied.
        AssignSpan(out, text + equals + 1, ValueEnd(text, equals + 1) - equals - 1);
        return Unescape(out);
    }
    return nullptr;
}

int16_t GetIntField(const DYNSTR& line, const char* key, int16_t defaultValue)
{
    DYNSTR value;
    // A field that is there but holds no digits gives 0, not the default.
    return GetField(line, key, value) ? ReadInt16(value.Chars()) : defaultValue;
}

void AppendField(DYNSTR& line, const char* key, const char* value)
{
    if (!key)
        key = "";
    if (!value)
        value = "";
    // Room for the worst case, every character of the value escaped, plus '|' and '='; capped
    // because the constructor takes a signed 16-bit count.
    std::size_t room = 2 + std::strlen(key) + 2 * std::strlen(value);
    DYNSTR field(static_cast<int16_t>(room < INT16_MAX ? room : INT16_MAX));
    field.AppendChar(SEPARATOR).Append(key).AppendChar(EQUALS);
    for (const char* ch = value; *ch; ++ch) {
        if (EscapeNeeded(*ch))
            field.AppendChar(ESCAPE);
        field.AppendChar(*ch);
    }
    line.Append(field);
}

void AppendIntField(DYNSTR& line, const char* key, int16_t value)
{
    // Digits and '-' are never separators or backslashes, so the value needs no escaping.
    DYNSTR field;
    field.AppendChar(SEPARATOR).Append(key).AppendChar(EQUALS);
    line.Append(AppendDecimal(field, value));
}

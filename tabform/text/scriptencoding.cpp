#include "tabform/text/scriptencoding.h"

#include <cstring>

#include "tabform/text/ansicodepage.h"

namespace {

const uint32_t NO_CHARACTER = 0xFFFD;
const char UNREPRESENTABLE = '?';

unsigned char Byte(const char* bytes, std::size_t i)
{
    return static_cast<unsigned char>(bytes[i]);
}

const char UTF8_MARK[] = "\xEF\xBB\xBF";
const char UTF16LE_MARK[] = "\xFF\xFE";
const char UTF16BE_MARK[] = "\xFE\xFF";

template <std::size_t N>
bool StartsWith(const char* bytes, std::size_t size, const char (&mark)[N])
{
    return size >= N - 1 && std::memcmp(bytes, mark, N - 1) == 0;
}

std::size_t MarkLength(SCRIPTENCODING encoding)
{
    switch (encoding) {
    case ENCODING_UTF8_MARK:
        return sizeof UTF8_MARK - 1;
    case ENCODING_UTF16LE:
    case ENCODING_UTF16BE:
        return sizeof UTF16LE_MARK - 1;
    default:
        return 0;
    }
}

// Valid UTF-8 throughout, with at least one character beyond ASCII.
bool IsUtf8BeyondAscii(const char* bytes, std::size_t size)
{
    bool beyondAscii = false;
    for (std::size_t i = 0; i < size;) {
        uint32_t codePoint;
        const std::size_t length = Utf8CharAt(bytes, size, i, codePoint);
        if (length == 0)
            return false;
        beyondAscii = beyondAscii || length > 1;
        i += length;
    }
    return beyondAscii;
}

// The UTF-16 character at `i` (a whole unit, or two for a surrogate pair):
// its length in bytes; an unpaired surrogate and an odd last byte give
// NO_CHARACTER.
std::size_t Utf16CharAt(const char* bytes, std::size_t size, std::size_t i, bool bigEndian,
                        uint32_t& codePoint)
{
    const auto unit = [&](std::size_t at) {
        const uint32_t first = Byte(bytes, at), second = Byte(bytes, at + 1);
        return bigEndian ? (first << 8) | second : (second << 8) | first;
    };
    if (size - i < 2) {
        codePoint = NO_CHARACTER;
        return size - i;
    }
    codePoint = unit(i);
    if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) {
        codePoint = NO_CHARACTER;
    } else if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
        const uint32_t low = size - i >= 4 ? unit(i + 2) : 0;
        if (low < 0xDC00 || low > 0xDFFF) {
            codePoint = NO_CHARACTER;
            return 2;
        }
        codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
        return 4;
    }
    return 2;
}

// A marked letter: the mark, then its UTF-8 bytes.
std::size_t PutMarked(uint32_t codePoint, char* out, std::size_t n)
{
    out[n] = LETTER_MARK;
    std::size_t length;
    if (codePoint < 0x800) {
        out[n + 1] = static_cast<char>(0xC0 | (codePoint >> 6));
        length = 2;
    } else if (codePoint < 0x10000) {
        out[n + 1] = static_cast<char>(0xE0 | (codePoint >> 12));
        length = 3;
    } else {
        out[n + 1] = static_cast<char>(0xF0 | (codePoint >> 18));
        length = 4;
    }
    for (std::size_t k = 1; k < length; ++k)
        out[n + 1 + k] = static_cast<char>(0x80 | ((codePoint >> (6 * (length - 1 - k))) & 0x3F));
    return length + 1;
}

// Writes one character in the ANSI code page: ASCII as it is, the rest as
// the code page has it in at most `limit` bytes, or as `unheld` says.
std::size_t PutAnsi(uint32_t codePoint, std::size_t limit, char* out, std::size_t n,
                    DECODEWATCH* watch, UNHELD unheld)
{
    if (codePoint < 0x80) {
        out[n] = static_cast<char>(codePoint);
        return 1;
    }
    char bytes[ANSI_CHAR_MAX];
    const int count = codePoint == NO_CHARACTER ? 0 : AnsiBytesOf(codePoint, bytes);
    if (count <= 0 || static_cast<std::size_t>(count) > limit) {
        std::size_t put = 1;
        if (unheld == UNHELD::MARKED && codePoint != NO_CHARACTER)
            put = PutMarked(codePoint, out, n);
        else
            out[n] = UNREPRESENTABLE;
        if (watch)
            watch->Unrepresentable(n, codePoint);
        return put;
    }
    for (int k = 0; k < count; ++k)
        out[n + static_cast<std::size_t>(k)] = bytes[k];
    return static_cast<std::size_t>(count);
}

bool IsUtf16(SCRIPTENCODING encoding)
{
    return encoding == ENCODING_UTF16LE || encoding == ENCODING_UTF16BE;
}

// The most bytes that `length` bytes of text in `encoding` may give.
std::size_t RoomFor(SCRIPTENCODING encoding, std::size_t length)
{
    return IsUtf16(encoding) ? length + length / 2 : length;
}

}  // namespace

std::size_t Utf8CharAt(const char* bytes, std::size_t size, std::size_t i, uint32_t& codePoint)
{
    const unsigned char lead = Byte(bytes, i);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length;
    uint32_t least;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, least = 0x80, codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, least = 0x800, codePoint = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, least = 0x10000, codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    if (size - i < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = Byte(bytes, i + k);
        if ((next & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint < least || codePoint > 0x10FFFF || surrogate ? 0 : length;
}

SCRIPTENCODING DetectEncoding(const char* bytes, std::size_t size)
{
    if (StartsWith(bytes, size, UTF8_MARK))
        return ENCODING_UTF8_MARK;
    if (StartsWith(bytes, size, UTF16LE_MARK))
        return ENCODING_UTF16LE;
    if (StartsWith(bytes, size, UTF16BE_MARK))
        return ENCODING_UTF16BE;
    return IsUtf8BeyondAscii(bytes, size) ? ENCODING_UTF8 : ENCODING_ANSI;
}

// A UTF-8 character of n bytes gives at most n bytes in any ANSI code
// page, a byte that forms none one '?'; a UTF-16 unit of two bytes gives
// at most three (a UTF-8 code page's), a pair of units four.  Each
// character is held to that, so the text never outgrows its room.
// A marked letter takes one byte more than its UTF-8 bytes: at most twice
// what it was read from, two UTF-8 bytes or a UTF-16 unit at the least.
std::size_t DecodedRoom(SCRIPTENCODING encoding, std::size_t size, UNHELD unheld)
{
    return unheld == UNHELD::MARKED && encoding != ENCODING_ANSI ? 2 * size
                                                                 : RoomFor(encoding, size);
}

std::size_t MarkedLetterAt(const char* text, std::size_t size)
{
    if (size < 3 || text[0] != LETTER_MARK)
        return 0;
    uint32_t codePoint = 0;
    const std::size_t length = Utf8CharAt(text + 1, size - 1, 0, codePoint);
    return length > 1 ? length + 1 : 0;
}

std::string Unmarked(const char* text)
{
    std::string held;
    const std::size_t size = text ? std::strlen(text) : 0;
    for (std::size_t i = 0; i < size;) {
        const std::size_t marked = MarkedLetterAt(text + i, size - i);
        held += marked ? UNREPRESENTABLE : text[i];
        i += marked ? marked : 1;
    }
    return held;
}

std::size_t DecodeScript(const char* bytes, std::size_t size, SCRIPTENCODING encoding, char* out,
                         DECODEWATCH* watch, UNHELD unheld)
{
    std::size_t n = 0;
    std::size_t i = MarkLength(encoding);
    if (encoding == ENCODING_ANSI) {
        for (; i < size; ++i)
            out[n++] = bytes[i];
        return n;
    }
    while (i < size) {
        uint32_t codePoint;
        std::size_t length;
        if (IsUtf16(encoding)) {
            length = Utf16CharAt(bytes, size, i, encoding == ENCODING_UTF16BE, codePoint);
        } else if ((length = Utf8CharAt(bytes, size, i, codePoint)) == 0) {
            length = 1;
            codePoint = NO_CHARACTER;
        }
        n += PutAnsi(codePoint, RoomFor(encoding, length), out, n, watch, unheld);
        i += length;
    }
    return n;
}

std::string LettersNotHeld(const char* text)
{
    const std::size_t size = text ? std::strlen(text) : 0;
    std::string letters;
    for (std::size_t i = 0; i < size;) {
        uint32_t codePoint = 0;
        std::size_t length = Utf8CharAt(text, size, i, codePoint);
        char bytes[ANSI_CHAR_MAX];
        if (length == 0) {  // no character: the replacement character stands for it
            length = 1;
            codePoint = 0xFFFD;
        }
        if (codePoint >= 0x80 && AnsiBytesOf(codePoint, bytes) == 0) {
            const std::string letter =
                length == 1 && codePoint == 0xFFFD ? "\xEF\xBF\xBD" : std::string(text + i, length);
            if (letters.find(letter) == std::string::npos)
                letters += letter;
        }
        i += length;
    }
    return letters;
}

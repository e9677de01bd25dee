#include "win16/dlgtemplate32.h"

#include <cstdint>

namespace win16 {

namespace {

const uint32_t DS_SETFONT = 0x40;
// A 16-bit name field that starts with this byte holds an ordinal WORD.
const unsigned char ORDINAL_MARK = 0xFF;
// A control's class byte with this bit set is a predefined class code.
const unsigned char CLASS_CODE_BIT = 0x80;

// Windows-1252, the ANSI character set of the templates, for the bytes
// 0x80 to 0x9F where it differs from the first 256 Unicode characters.
// clang-format off
const uint16_t ANSI_80_9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
// clang-format on

uint16_t WideChar(unsigned char c)
{
    return c >= 0x80 && c <= 0x9F ? ANSI_80_9F[c - 0x80] : c;
}

// Reads the 16-bit template; any read past the end clears ok and yields 0.
class READER {
public:
    READER(const unsigned char* bytes, size_t size) : bytes(bytes), size(size) {}

    bool ok = true;

    unsigned char Peek() const { return Has(1) ? bytes[pos] : 0; }

    unsigned char Byte()
    {
        if (!Take(1))
            return 0;
        return bytes[pos - 1];
    }

    uint16_t Word()
    {
        if (!Take(2))
            return 0;
        return static_cast<uint16_t>(bytes[pos - 2] | bytes[pos - 1] << 8);
    }

    uint32_t Long()
    {
        const uint32_t low = Word();
        return low | static_cast<uint32_t>(Word()) << 16;
    }

    // A NUL-terminated string: its first byte and its length without the NUL.
    const unsigned char* String(size_t& length)
    {
        const unsigned char* start = bytes + pos;
        length = 0;
        while (ok && Byte() != 0)
            ++length;
        return start;
    }

    const unsigned char* Run(size_t count)
    {
        const unsigned char* start = bytes + pos;
        return Take(count) ? start : nullptr;
    }

private:
    bool Has(size_t count) const { return ok && size - pos >= count; }

    bool Take(size_t count)
    {
        if (!Has(count)) {
            ok = false;
            return false;
        }
        pos += count;
        return true;
    }

    const unsigned char* bytes;
    size_t size;
    size_t pos = 0;
};

// Writes the Win32 template.
class WRITER {
public:
    std::vector<unsigned char> out;

    void Word(uint16_t value)
    {
        out.push_back(static_cast<unsigned char>(value & 0xFF));
        out.push_back(static_cast<unsigned char>(value >> 8));
    }

    void Long(uint32_t value)
    {
        Word(static_cast<uint16_t>(value & 0xFFFF));
        Word(static_cast<uint16_t>(value >> 16));
    }

    void WideString(const unsigned char* text, size_t length)
    {
        for (size_t i = 0; i < length; ++i)
            Word(WideChar(text[i]));
        Word(0);
    }

    void Ordinal(uint16_t value)
    {
        Word(0xFFFF);
        Word(value);
    }

    void Bytes(const unsigned char* run, size_t count) { out.insert(out.end(), run, run + count); }

    // Zero bytes up to the next multiple of boundary.
    void Align(size_t boundary)
    {
        while (out.size() % boundary != 0)
            out.push_back(0);
    }
};

void CopyString(READER& in, WRITER& out)
{
    size_t length;
    const unsigned char* text = in.String(length);
    if (in.ok)
        out.WideString(text, length);
}

// A menu, class or control text: an ordinal after 0xFF, else a string.
void CopyNameOrOrdinal(READER& in, WRITER& out)
{
    if (in.Peek() == ORDINAL_MARK) {
        in.Byte();
        out.Ordinal(in.Word());
    } else {
        CopyString(in, out);
    }
}

void CopyControlClass(READER& in, WRITER& out)
{
    if (in.Peek() & CLASS_CODE_BIT)
        out.Ordinal(in.Byte());
    else
        CopyString(in, out);
}

// The creation data, counted in bytes without the count.  An odd run is
// padded to a whole WORD and counted so, because readers of the Win32 form
// step over it in WORDs.
void CopyCreationData(READER& in, WRITER& out)
{
    const unsigned char count = in.Byte();
    const unsigned char* data = in.Run(count);
    if (!in.ok)
        return;
    out.Word(static_cast<uint16_t>(count + count % 2));
    out.Bytes(data, count);
    out.Align(2);
}

// x, y, cx, cy: four WORDs in both forms.
struct BOX {
    uint16_t words[4];
};

BOX ReadBox(READER& in)
{
    BOX box;
    for (uint16_t& word : box.words)
        word = in.Word();
    return box;
}

void WriteBox(WRITER& out, const BOX& box)
{
    for (uint16_t word : box.words)
        out.Word(word);
}

void CopyControl(READER& in, WRITER& out)
{
    const BOX box = ReadBox(in);
    const uint16_t id = in.Word();
    const uint32_t style = in.Long();
    out.Align(4);
    out.Long(style);
    out.Long(0);  // extended style
    WriteBox(out, box);
    out.Word(id);
    CopyControlClass(in, out);
    CopyNameOrOrdinal(in, out);  // text
    CopyCreationData(in, out);
}

// Returns the control count.
unsigned CopyHeader(READER& in, WRITER& out)
{
    const uint32_t style = in.Long();
    const unsigned char count = in.Byte();
    out.Long(style);
    out.Long(0);  // extended style
    out.Word(count);
    WriteBox(out, ReadBox(in));
    CopyNameOrOrdinal(in, out);  // menu
    CopyNameOrOrdinal(in, out);  // class
    CopyString(in, out);         // caption
    if (style & DS_SETFONT) {
        out.Word(in.Word());  // point size
        CopyString(in, out);  // face name
    }
    return count;
}

}  // namespace

std::vector<unsigned char> ConvertDialogTemplate(const unsigned char* template16, size_t size)
{
    if (!template16)
        return {};
    READER in(template16, size);
    WRITER out;
    const unsigned count = CopyHeader(in, out);
    for (unsigned i = 0; i < count && in.ok; ++i)
        CopyControl(in, out);
    if (!in.ok)
        return {};
    return out.out;
}

}  // namespace win16

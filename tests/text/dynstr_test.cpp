/*
 * Checks DYNSTR, a text in a heap block of its own, with attention to the block's exact size after
 * each operation. Most tests go through ExpectString, which ties text, length, size and capacity
 * together. The later tests let allocation fail through FAILINGHEAP, which acts on the strings
 * used while it exists, so it matters whether a string is made before or after it. A failed
 * allocation leaves Size 0 and an empty readable text, unlike an ordinary empty string, whose
 * block has 1 byte for the terminator.
 */
#include "tabform/text/dynstr.h"

#include <gtest/gtest.h>

#include <string>

#include "tabform/text/linestr.h"
#include "tests/text/failingheap.h"

namespace {

// A string reserved for `reserve` characters that holds `text`.
DYNSTR Reserved(int16_t reserve, const char* text)
{
    // The block gets reserve + 1 bytes. A text that fits is appended in place, so the size stays
    // that: 301 for a reserve of 300.
    DYNSTR s(reserve);
    s.Append(text);
    return s;
}

// The size counts the terminator and the capacity does not. A string without a block has both at
// 0, which breaks that rule, so tests of failed allocations check Size and Chars by themselves.
void ExpectString(const DYNSTR& s, const std::string& text, unsigned size)
{
    EXPECT_EQ(std::string(s.Chars()), text);
    EXPECT_EQ(s.Length(), text.size());
    EXPECT_EQ(s.Size(), size);
    EXPECT_EQ(s.Capacity(), size - 1);
}

TEST(DynstrTest, ConstructionSizesTheBlock)
{
    DYNSTR deflt;
    ExpectString(deflt, "", 1);
    DYNSTR reserved(300);
    ExpectString(reserved, "", 301);
    EXPECT_EQ(reserved.Capacity(), 300);
    DYNSTR fromText("abc");
    ExpectString(fromText, "abc", 4);
    // The cast picks the constructor from text; a null text gives an empty string with a 1-byte
    // block.
    DYNSTR fromNull(static_cast<const char*>(nullptr));
    ExpectString(fromNull, "", 1);
    // A negative reserve counts as 0.
    DYNSTR negative(static_cast<int16_t>(-5));
    ExpectString(negative, "", 1);
    DYNSTR largest(INT16_MAX);
    ExpectString(largest, "", 32768);
}

TEST(DynstrTest, CopiesCarrySpareRoomAndAssigningATextDropsIt)
{
    DYNSTR original = Reserved(300, "0123456789");
    // A copy takes over the size of the source's block, 301 bytes here, but in a block of its own.
    // Assigning a plain text below gives a block of just that text: 5 + 1 = 6.
    DYNSTR copy(original);
    ExpectString(copy, "0123456789", 301);
    EXPECT_NE(copy.Chars(), original.Chars());

    copy.Assign("hello");
    ExpectString(copy, "hello", 6);

    DYNSTR assigned("x");
    assigned.Assign(original);
    ExpectString(assigned, "0123456789", 301);
    assigned = DYNSTR("ab");
    ExpectString(assigned, "ab", 3);

    LINESTR line("EDIT|VAR=A");
    LINESTR lineCopy(line);
    ExpectString(lineCopy, "EDIT|VAR=A", 11);
    ExpectString(LINESTR(), "", 1);
}

TEST(DynstrTest, AssigningItselfKeepsTheBlock)
{
    DYNSTR s = Reserved(20, "abcdef");
    const char* block = s.Chars();
    // Both forms of self-assignment must leave the block alone. Had the second been treated like
    // another text, the size would have dropped from 21 to 7.
    s.Assign(s);
    s.Assign(s.Chars());
    EXPECT_EQ(s.Chars(), block);
    ExpectString(s, "abcdef", 21);

    // A text inside the string's own block is copied before the block goes.
    s.Assign(s.Chars() + 2);
    ExpectString(s, "cdef", 5);
}

TEST(DynstrTest, SetCharMakesATwoByteBlock)
{
    DYNSTR s = Reserved(40, "long text");
    // The 41-byte block is not kept: one character and the terminator remain.
    ExpectString(s.SetChar('Q'), "Q", 2);
}

TEST(DynstrTest, AppendCharGrowsByExactlyOneByte)
{
    DYNSTR fromText("abc");
    // The block is full at 4 bytes, so it grows to 5. The roomy one below has 11 bytes for 3
    // characters and takes the new one in place.
    ExpectString(fromText.AppendChar('d'), "abcd", 5);

    DYNSTR roomy = Reserved(10, "abc");
    const char* block = roomy.Chars();
    ExpectString(roomy.AppendChar('d'), "abcd", 11);
    EXPECT_EQ(roomy.Chars(), block);

    DYNSTR built;
    std::string expected;
    for (char ch = 'a'; ch <= 'z'; ++ch) {
        built.AppendChar(ch);
        expected += ch;
        ExpectString(built, expected, static_cast<unsigned>(expected.size() + 1));
    }
}

TEST(DynstrTest, AppendGrowsByTheAppendedLength)
{
    struct CASE {
        int16_t reserve;
        const char* appended;
        const char* text;
        unsigned size;
    };
    // A block that is too small grows by the appended length, not to the needed length. In the
    // third case 10 bytes hold "abc" and 12 would be needed, but the new size is 10 + 8 = 18, so
    // the unused room survives.
    const CASE cases[] = {
        {0, "xyz", "abcxyz", 7},             // full block: old size + 3
        {9, "xyz", "abcxyz", 10},            // fits: in place
        {9, "12345678", "abc12345678", 18},  // spare room carried over
        {9, "", "abc", 10},
        {9, "xyzxyz", "abcxyzxyz", 10},  // exactly fills the block
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.appended);
        // Reserve 0 stands for a string made from the text, whose block has no spare room.
        DYNSTR plain = c.reserve ? Reserved(c.reserve, "abc") : DYNSTR("abc");
        ExpectString(plain.Append(c.appended), c.text, c.size);
        DYNSTR other = c.reserve ? Reserved(c.reserve, "abc") : DYNSTR("abc");
        ExpectString(other.Append(DYNSTR(c.appended)), c.text, c.size);
    }
    DYNSTR none("abc");
    ExpectString(none.Append(static_cast<const char*>(nullptr)), "abc", 4);
}

TEST(DynstrTest, AppendOfItsOwnTextIsSafe)
{
    // The source lies in the block that is replaced, so it must be copied before that block is
    // released.
    DYNSTR grown("abc");
    ExpectString(grown.Append(grown), "abcabc", 7);
    // The first appended character overwrites the terminator that ends the source as well, so the
    // length has to be taken before copying: "bc" behind "abc" gives "abcbc".
    DYNSTR inPlace = Reserved(10, "abc");
    ExpectString(inPlace.Append(inPlace.Chars() + 1), "abcbc", 11);
}

TEST(DynstrTest, FindChar)
{
    struct CASE {
        char ch;
        int16_t start;
        int16_t fold;
        int16_t index;
    };
    // The terminator can be found too, at the index equal to the length, here 3. A start below 0
    // or beyond the length finds nothing, not even the terminator.
    const CASE cases[] = {
        {'\0', 0, 0, 3}, {'\0', 3, 0, 3},  {'x', 0, 0, -1},  {'b', 0, 0, 1},
        {'B', 0, 1, 1},  {'B', 0, 0, -1},  {'a', 1, 0, -1},  {'c', 2, 0, 2},
        {'c', 4, 0, -1}, {'a', -1, 0, -1}, {'\0', 4, 0, -1},
    };
    DYNSTR s("abc");
    for (const CASE& c : cases) {
        EXPECT_EQ(s.FindChar(c.ch, c.start, c.fold), c.index)
            << "ch " << int(c.ch) << " start " << c.start << " fold " << c.fold;
    }
    // Only ASCII letters fold: 0xE4 and 0xC4 stay distinct, '[' is not '{'.
    DYNSTR high("x\xE4[");
    // Each pair differs by 0x20, just as 'a' and 'A' do, so folding by that bit alone would match
    // them wrongly.
    EXPECT_EQ(high.FindChar('\xC4', 0, 1), -1);
    EXPECT_EQ(high.FindChar('{', 0, 1), -1);
    EXPECT_EQ(high.FindChar('X', 0, 1), 0);
}

TEST(DynstrTest, FindText)
{
    struct CASE {
        const char* s;
        int16_t start;
        int16_t fold;
        int16_t index;
    };
    // An empty text is found at the start index itself, up to and including the length: 3 gives 3,
    // but 4 gives -1.
    const CASE cases[] = {
        {"", 2, 0, 2},      {"", 3, 0, 3},   {"", 4, 0, -1},    {"bc", 0, 0, 1},
        {"abcd", 0, 0, -1}, {"BC", 0, 1, 1}, {"BC", 0, 0, -1},  {"abc", 0, 0, 0},
        {"abc", 1, 0, -1},  {"c", 2, 0, 2},  {"bc", -1, 0, -1},
    };
    DYNSTR s("abc");
    for (const CASE& c : cases) {
        EXPECT_EQ(s.FindText(c.s, c.start, c.fold), c.index)
            << '"' << c.s << "\" start " << c.start << " fold " << c.fold;
    }
    DYNSTR repeated("aXaXb");
    // The try at 0 matches "aX" and fails at the third character. The search must go on from 1,
    // not from behind the matched part, to find the text at 2.
    EXPECT_EQ(repeated.FindText("axb", 0, 1), 2);
    EXPECT_EQ(repeated.FindText("\xE4", 0, 1), -1);
}

TEST(DynstrTest, EqualsNoCase)
{
    struct CASE {
        const char* text;
        const char* s;
        int16_t equal;
    };
    // A null text compares like an empty one: equal to "" and different from "abc". The longer and
    // shorter texts make sure that a common beginning is not enough.
    const CASE cases[] = {
        {"abc", "ABC", 1}, {"abcd", "ABC", 0},  {"abc", "ABCD", 0},
        {"", "", 1},       {"a1_", "A1_", 1},   {"\xE4", "\xC4", 0},
        {"[", "{", 0},     {"abc", nullptr, 0}, {"", nullptr, 1},
    };
    for (const CASE& c : cases) {
        // The null case is printed as a word because a null char pointer must not be streamed.
        EXPECT_EQ(DYNSTR(c.text).EqualsNoCase(c.s), c.equal)
            << '"' << c.text << "\" vs \"" << (c.s ? c.s : "(null)") << '"';
    }
}

TEST(DynstrTest, TrimAndUpperCase)
{
    struct CASE {
        const char* text;
        const char* left;
        const char* right;
        const char* upper;
    };
    // White space is the blank and 0x09 to 0x0D; 0x08 and 0x0E are the neighbours of that range.
    // Each operation gets a fresh string, so no result depends on another.
    const CASE cases[] = {
        {"  \tab ", "ab ", "  \tab", "  \tAB "},
        {"ab \t", "ab \t", "ab", "AB \t"},
        {" \t\n\v\f\r", "", "", " \t\n\v\f\r"},
        {"ok 1", "ok 1", "ok 1", "OK 1"},
        {"\xA0x\x85", "\xA0x\x85", "\xA0x\x85", "\xA0X\x85"},  // no white space above 0x7F
        {"\x08z\x0E", "\x08z\x0E", "\x08z\x0E", "\x08Z\x0E"},  // nor just below/after it
        {"", "", "", ""},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        DYNSTR left(c.text);
        left.TrimLeft();
        EXPECT_STREQ(left.Chars(), c.left);
        DYNSTR right(c.text);
        right.TrimRight();
        EXPECT_STREQ(right.Chars(), c.right);
        DYNSTR upper(c.text);
        EXPECT_STREQ(upper.ToUpper().Chars(), c.upper);
    }
}

TEST(DynstrTest, CharAtReadsAndWritesWithinTheBlock)
{
    DYNSTR s = Reserved(10, "abcdef");
    EXPECT_EQ(s.CharAt(1), 'b');
    s.CharAt(1) = 'B';
    // The length follows the first terminator, so writing one shortens the text to "aBc" while the
    // block keeps its 11 bytes.
    s.CharAt(3) = '\0';
    ExpectString(s, "aBc", 11);
    s.CharAt(0) = '\0';
    ExpectString(s, "", 11);

    // Outside the characters the block can hold nothing is reached; the
    // block's last byte stays a terminator.
    DYNSTR full("abc");
    full.CharAt(3) = 'x';
    full.CharAt(-1) = 'x';
    full.CharAt(1000) = 'x';
    ExpectString(full, "abc", 4);
    // Reads outside the text's characters give a terminator even after the writes above, so an
    // earlier 'x' must not come back. The cast on the next line selects the const CharAt.
    EXPECT_EQ(full.CharAt(3), '\0');
    EXPECT_EQ(static_cast<const DYNSTR&>(full).CharAt(200), '\0');
}

// Every operation on a string whose allocation failed; none may crash and
// each leaves a readable empty or valid string.
void ExerciseEveryOperation(DYNSTR& s)
{
    // Holds for a string without a block as well: its length is 0 and the terminator is found at
    // 0.
    EXPECT_EQ(s.FindChar('\0', 0, 0), static_cast<int16_t>(s.Length()));
    EXPECT_EQ(s.FindText("", 0, 1), 0);
    EXPECT_EQ(s.FindText("a", 0, 1), s.FindChar('a', 0, 1));
    s.EqualsNoCase("x");
    s.CharAt(0) = '\0';
    s.TrimLeft();
    s.TrimRight();
    s.ToUpper();
    // Meant to run while the heap refuses blocks. Each step may then find the string emptied by
    // the step before, and the arguments include the string itself and another string whose
    // allocation failed.
    s.Append("abc").Append(s).AppendChar('d');
    s.Assign(DYNSTR("xy")).Assign(s).SetChar('z').Assign("w");
    DYNSTR copy(s);
    copy.Assign(copy.Chars());
}

TEST(DynstrTest, FailedAllocationLeavesAnEmptyStringWithoutBlock)
{
    // Made before the strings, so that their constructors already fail.
    FAILINGHEAP heap;
    DYNSTR deflt;
    DYNSTR reserved(300);
    DYNSTR text("abc");
    for (DYNSTR* s : {&deflt, &reserved, &text}) {
        EXPECT_EQ(s->Size(), 0);
        EXPECT_EQ(s->Length(), 0);
        EXPECT_EQ(s->Capacity(), 0);
        // Chars must not return null even without a block, since callers read it as a C string.
        ASSERT_NE(s->Chars(), nullptr);
        EXPECT_STREQ(s->Chars(), "");
        ExerciseEveryOperation(*s);
        EXPECT_EQ(s->Size(), 0);
        EXPECT_STREQ(s->Chars(), "");
    }
}

TEST(DynstrTest, FailedGrowthLosesTheOldTextAndTheStringRecovers)
{
    DYNSTR grown("abc");
    DYNSTR appended("abc");
    DYNSTR roomy = Reserved(10, "abc");
    {
        // The strings above got their blocks before this heap, so just their growth fails. The end
        // of the scope brings allocation back for the checks below.
        FAILINGHEAP heap;
        grown.AppendChar('d');
        appended.Append("xyz");
        roomy.Append("xyz");  // in place: needs no block
        EXPECT_EQ(grown.Size(), 0);
        EXPECT_STREQ(grown.Chars(), "");
        EXPECT_EQ(appended.Size(), 0);
        ExpectString(roomy, "abcxyz", 11);
        ExerciseEveryOperation(grown);
    }
    // Nothing of the old text returns: growth starts from an empty string, so "q" needs 2 bytes.
    ExpectString(grown.AppendChar('q'), "q", 2);
    ExpectString(appended.Append("xyz"), "xyz", 4);
}

TEST(DynstrTest, FailureMidwayThroughACopy)
{
    DYNSTR original = Reserved(50, "text");
    // Lets one allocation through: the first copy gets its block and the second does not.
    FAILINGHEAP heap(1);
    DYNSTR first(original);
    DYNSTR second(original);
    ExpectString(first, "text", 51);
    EXPECT_EQ(second.Size(), 0);
    EXPECT_STREQ(second.Chars(), "");
}

TEST(DynstrTest, BlocksAbove65535BytesAreRefusedLikeAFailedAllocation)
{
    // The sizes grow as in the smaller cases: 32,768 + 32,767 = 65,535. One byte more no longer
    // fits in 16 bits.
    DYNSTR s(INT16_MAX);  // 32,768 bytes
    std::string half(32767, 'a');
    s.Append(half.c_str());  // fills it exactly
    ExpectString(s, half, 32768);
    s.Append(half.c_str());  // 65,535 bytes: the largest block
    EXPECT_EQ(s.Size(), 65535);
    EXPECT_EQ(s.Length(), 65534);
    EXPECT_EQ(s.FindChar('\0', 0, 0), -1);  // 65,534 is no 16-bit index
    s.AppendChar('b');                      // would need 65,536 bytes
    EXPECT_EQ(s.Size(), 0);
    EXPECT_STREQ(s.Chars(), "");

    // 70,001 bytes would be needed. Cut to 16 bits that is 4,465, a block far too small for the
    // text, so the size must be checked before it is narrowed.
    std::string huge(70000, 'h');
    DYNSTR fromHuge(huge.c_str());
    EXPECT_EQ(fromHuge.Size(), 0);
    ExpectString(fromHuge.Append("ok"), "ok", 3);
}

}  // namespace

// Display lines of the typed data objects and the value texts behind them.
#include "dlglab/dxdatobj.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string value_text(tdata_type type, const void* value, int16_t length)
{
    char destination[80];
    // The fill makes a missing terminator visible as '#' in the result, where a zeroed buffer
    // would hide it. An expected "" therefore also proves that value_str wrote the terminator. The
    // length passed in must not exceed the 80 bytes here.
    std::memset(destination, '#', sizeof destination);
    value_str(type, value, length, destination);
    return destination;
}

TEST(ValueStr, Colours)
{
    // For 0x00010203 the lowest byte 3 is red, then 2 is green and 1 is blue, hence RGB(3,2,1).
    struct Case {
        uint32_t color;
        const char* expected;
    };
    // Red in the lowest byte; the top byte never shows.
    const Case cases[] = {
        {255, "RGB(255,0,0)"},
        {0x00FFFFFF, "RGB(255,255,255)"},
        {0x00010203, "RGB(3,2,1)"},
        {0xFF000000, "RGB(0,0,0)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, value_text(tdata_rgb_color, &c.color, 17)) << std::hex << c.color;
}

TEST(ValueStr, TextsAreCutToLengthMinusOne)
{
    const std::string text45(45, 'a');
    struct Case {
        tdata_type type;
        const char* value;
        int16_t length;
        std::string expected;
    };
    // The length counts the terminator: 5 leaves four characters, "Rect". Length 1 has room for
    // the terminator alone, and 0 gives the same empty text rather than a negative count.
    const Case cases[] = {
        {tdata_string, "Rectangle", 40, "Rectangle"},
        {tdata_file_name, "filename.dat", 80, "filename.dat"},
        {tdata_string, text45.c_str(), 40, std::string(39, 'a')},
        {tdata_string, "Rectangle", 5, "Rect"},
        {tdata_string, "Rectangle", 1, ""},
        {tdata_string, "Rectangle", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, value_text(c.type, c.value, c.length))
            << c.value << " length " << c.length;
}

TEST(ValueStr, UnknownTypeIsEmpty)
{
    EXPECT_EQ("", value_text(static_cast<tdata_type>(3), "Rectangle", 40));
    EXPECT_EQ("", value_text(static_cast<tdata_type>(-1), "Rectangle", 40));
}

// Takes two limits: value_length bounds the value's text, length the whole line. The '#' fill
// again exposes a missing terminator.
std::string display_line(tdata_type type, const char* name, const void* value, int16_t value_length,
                         int16_t length)
{
    char destination[81];
    std::memset(destination, '#', sizeof destination);
    build_display_str(type, name, value, value_length, length, destination);
    return destination;
}

TEST(BuildDisplayStr, NameColonBlankValueCutToLengthMinusTwo)
{
    const uint32_t red = 255;
    const std::string long_value(79, 'v');
    EXPECT_EQ("String Data: Rectangle",
              display_line(tdata_string, "String Data", "Rectangle", 40, 80));
    EXPECT_EQ("Rect Color: RGB(255,0,0)",
              display_line(tdata_rgb_color, "Rect Color", &red, 17, 80));
    // An unknown type keeps the name and separator and adds an empty value.
    EXPECT_EQ("Odd: ", display_line(static_cast<tdata_type>(7), "Odd", "Rectangle", 40, 80));
    // "Name: " and 79 characters: 85, cut to 78.
    EXPECT_EQ("Name: " + std::string(72, 'v'),
              display_line(tdata_string, "Name", long_value.c_str(), 80, 80));
    // 8 - 2 leaves six characters, so the cut falls inside the name; below, 2 - 2 leaves none.
    EXPECT_EQ("String", display_line(tdata_string, "String Data", "Rectangle", 40, 8));
    EXPECT_EQ("", display_line(tdata_string, "String Data", "Rectangle", 40, 2));
}

TEST(BuildDisplayStr, OverlongNameAndValueLengthStayInBounds)
{
    const std::string name(300, 'n');
    const std::string value(200, 'v');
    // The name alone fills the 78 characters, so neither separator nor value shows. In the next
    // case "N: " takes 3 and leaves 75 for the value.
    EXPECT_EQ(std::string(78, 'n'),
              display_line(tdata_string, name.c_str(), value.c_str(), 200, 80));
    EXPECT_EQ("N: " + std::string(75, 'v'),
              display_line(tdata_string, "N", value.c_str(), 200, 80));
}

TEST(TypedDataObject, DisplayLineFollowsTheValue)
{
    char text[41] = "Rectangle";
    // The object keeps a pointer to text, so text must outlive it. The constructor already builds
    // display_str, and get_display_str builds it again from the current value.
    ttyped_data_obj item("String Data", text, tdata_string, 40, "", 2);
    EXPECT_STREQ("String Data: Rectangle", item.display_str);
    std::strcpy(text, "Circle");
    EXPECT_STREQ("String Data: Circle", item.get_display_str(80));
    // The result is the object's own buffer, not a copy: a later call overwrites a line obtained
    // earlier.
    EXPECT_EQ(static_cast<const char*>(item.display_str), item.get_display_str(80));
}

TEST(TypedDataObject, LengthAboveEightyIsStoredAsEighty)
{
    char path[200];
    std::memset(path, 'p', sizeof path - 1);
    path[sizeof path - 1] = '\0';
    ttyped_data_obj item("F", path, tdata_file_name, 150, "*.DAT", 1);
    EXPECT_EQ(80, item.len);
    // "F: " and at most 79 characters, shown as at most 78.
    EXPECT_EQ("F: " + std::string(75, 'p'), item.get_display_str(80));
    // 81 - 2 allows 79 characters: 3 for "F: " and 76 of the path. Asking for 200 gives no more,
    // as the next check shows.
    EXPECT_EQ(std::string("F: ") + std::string(76, 'p'), item.get_display_str(81));
    EXPECT_EQ(79u, std::strlen(item.get_display_str(200)));
}

TEST(TypedDataObject, ColourLine)
{
    uint32_t color = 255;
    ttyped_data_obj item("Rect Color", &color, tdata_rgb_color, 17, "", 3);
    EXPECT_STREQ("Rect Color: RGB(255,0,0)", item.get_display_str(80));
    // Green is the second byte; the object reads the changed variable through its pointer.
    color = 0x0000FF00;
    EXPECT_STREQ("Rect Color: RGB(0,255,0)", item.get_display_str(80));
}

}  // namespace

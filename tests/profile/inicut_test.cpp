// Which contents of a file are a cut of a save written in place, and the
// checksum the repair copy keeps of its parts.
#include "tabform/profile/inicut.h"
#include "tabform/profile/sha256.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

const std::string OLD_BYTES = "[DEFAULT]\r\nNAME=old\r\nKEEP=1\r\n";
const std::string LONGER = "[DEFAULT]\r\nNAME=new and longer\r\nKEEP=1\r\n";
const std::string SHORTER = "[DEFAULT]\r\nNAME=n\r\nKEEP=1\r\n";

// The file after `written` bytes of `after` went over `before`.
std::string WrittenOver(const std::string& before, const std::string& after, std::size_t written)
{
    std::string file = before;
    file.resize(std::max(before.size(), written));
    file.replace(0, written, after, 0, written);
    return file;
}

// Every point a write can stop at, for a longer and a shorter new file:
// each is a cut, as are the new bytes alone.
TEST(IniCut, EveryPointOfTheWriteIsACut)
{
    for (const std::string* after : {&LONGER, &SHORTER}) {
        for (std::size_t written = 0; written <= after->size(); ++written) {
            SCOPED_TRACE(*after + " after " + std::to_string(written));
            EXPECT_TRUE(IsCutOfSave(WrittenOver(OLD_BYTES, *after, written), OLD_BYTES, *after));
        }
        EXPECT_TRUE(IsCutOfSave(*after, OLD_BYTES, *after));
    }
}

// What another program, a hand or a later save leaves is none.
TEST(IniCut, AnyOtherChangeIsNone)
{
    struct CASE {
        const char* name;
        std::string file;
    } cases[] = {
        {"appended to the old file", OLD_BYTES + "MORE=1\r\n"},
        {"appended to the new file", LONGER + "MORE=1\r\n"},
        {"appended to a cut", WrittenOver(OLD_BYTES, LONGER, 12) + "x"},
        {"one byte of the old file edited", "[DEFAULT]\r\nNAME=olD\r\nKEEP=1\r\n"},
        {"one byte of the new part edited", "[DEFAULT]\r\nNAME=nex and longer\r\nKEEP=1\r\n"},
        {"another save's value", "[DEFAULT]\r\nNAME=other\r\nKEEP=1\r\n"},
        {"the old file cut", OLD_BYTES.substr(0, 20)},
        {"the new file cut", LONGER.substr(0, 20)},
        {"emptied", ""},
        {"new bytes, a gap, old bytes", LONGER.substr(0, 12) + "?" + OLD_BYTES.substr(13)},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(IsCutOfSave(c.file, OLD_BYTES, LONGER));
    }
    EXPECT_FALSE(IsCutOfSave(SHORTER + "x", OLD_BYTES, SHORTER));
}

// The digests of FIPS 180-4's examples, and of lengths around a block's
// padding, which a one-off slip in it would change.
TEST(Sha256, GivesTheKnownDigests)
{
    const auto hex = [](const SHA256DIGEST& digest) {
        std::string text;
        for (uint8_t byte : digest) {
            const char digits[] = "0123456789abcdef";
            text += digits[byte >> 4];
            text += digits[byte & 15];
        }
        return text;
    };
    EXPECT_EQ(hex(Sha256("", 0)),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(hex(Sha256("abc", 3)),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    const std::string two = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    EXPECT_EQ(hex(Sha256(two.data(), two.size())),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    const std::string million(1000000, 'a');
    EXPECT_EQ(hex(Sha256(million.data(), million.size())),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    const std::string block(64, 'a');
    EXPECT_EQ(hex(Sha256(block.data(), 55)),
              "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318");
    EXPECT_EQ(hex(Sha256(block.data(), 56)),
              "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a");
}

}  // namespace

// reskeys_test.cpp: keyboard resources: key names both ways, the source form, the compact form
// and its checked reading.
#include "platform/maker/wres/reskeys.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Follows keyboard resources from key names to their compact bytes and back. Names are first
// turned into a virtual key with shift bits and back again. A source with KEYBOARD blocks is then
// parsed, encoded and decoded, and the same bytes are cut short or altered to show that the
// decoder refuses them. Parsing and decoding answer false on failure and describe the reason in a
// string.
TEST(ResKeys, KeyNamesReadBackToTheSameKey)
{
    struct ROW { const char* name; uint8_t bKey; uint8_t bShift; } rows[] = {
        {"Ctrl+S", 'S', kResKeyCtrl},
        {"Alt+F4", VK_F4, kResKeyAlt},
        {"Shift+F3", VK_F3, kResKeyShift},
        {"Ctrl+Shift+Left", VK_LEFT, kResKeyCtrl | kResKeyShift},
        {"Ctrl+Shift+Alt+Del", VK_DELETE, kResKeyCtrl | kResKeyShift | kResKeyAlt},
        {"PgDn", VK_NEXT, 0},
        {"F24", VK_F24, 0},
        {"7", '7', 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ResKeyName(r.bKey, r.bShift), r.name);
        uint8_t bKey = 0;
        // Starts with all bits set, so the rows without a shift word prove that the parser stores
        // 0 and does not merely leave the variable alone.
        uint8_t bShift = 0xFF;
        ASSERT_TRUE(ResParseKeyName(r.name, bKey, bShift));
        EXPECT_EQ(bKey, r.bKey);
        EXPECT_EQ(bShift, r.bShift);
    }
    uint8_t bKey = 0;
    uint8_t bShift = 0;
    // Reading accepts the shift words in either order, but ResKeyName writes Ctrl before Shift
    // before Alt, so an accepted name need not come back in the same spelling.
    EXPECT_TRUE(ResParseKeyName("Shift+Ctrl+S", bKey, bShift)) << "shift words in any order";
    EXPECT_EQ(bShift, kResKeyCtrl | kResKeyShift);
    // Refused are an empty name, a shift word with no key, a repeated shift word, wrong case, a
    // function key past F24, an unknown shift word and two characters where one key is expected.
    for (const char* psz : {"", "Ctrl+", "Ctrl+Ctrl+S", "ctrl+S", "F25", "Hyper+S", "SS"}) {
        SCOPED_TRACE(psz);
        EXPECT_FALSE(ResParseKeyName(psz, bKey, bShift));
    }
    // The empty name is the only sign of failure, and ResParseKeyName refuses it in turn.
    EXPECT_EQ(ResKeyName(0xE5, kResKeyCtrl), "") << "a key without a name";
}

TEST(ResKeys, SourceBecomesKeyboardsThatSurviveTheirCompactForm)
{
    // 33030 is 0x8106 in decimal, so Shift+Del and Ctrl+X name the same command and their order
    // matters.
    constexpr char kSource[] = "# two keyboards\n"
                               "KEYBOARD 300\n"
                               "    \"Ctrl+S\" 0x814E   # save\n"
                               "    \"Shift+Del\" 33030\n"
                               "    \"Ctrl+X\" 0x8106\n"
                               "END\n"
                               "KEYBOARD 262\n"
                               "END\n";
    std::vector<RESKEYBOARD> keyboards;
    std::string strErrors;
    ASSERT_TRUE(ResParseKeyboardSource(kSource, "keyboards.txt", keyboards, strErrors)) << strErrors;
    ASSERT_EQ(keyboards.size(), 2u);
    // Keyboards are sorted by number, so 262 comes before 300 although it stands second in the
    // source. A keyboard without keys is valid.
    EXPECT_EQ(keyboards[0].nNumber, 262u);
    EXPECT_TRUE(keyboards[0].keys.empty());
    const std::vector<RESKEY>& keys = keyboards[1].keys;
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[1].bVirtualKey, VK_DELETE);
    EXPECT_EQ(keys[1].bShift, kResKeyShift);
    EXPECT_EQ(keys[1].wCommand, 0x8106) << "the source's order is kept: a command's first key first";

    const std::vector<uint8_t> bytes = ResEncodeKeyboard(keyboards[1]);
    // Four bytes of header, version and count, are followed by four bytes for each key: 4 + 3 * 4
    // = 16.
    ASSERT_EQ(bytes.size(), 4u + 3 * 4);
    std::vector<RESKEY> back;
    std::string strError;
    ASSERT_TRUE(ResDecodeKeyboard(bytes.data(), bytes.size(), back, strError)) << strError;
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0].bVirtualKey, 'S');
    EXPECT_EQ(back[0].wCommand, 0x814E);
    const std::vector<RESTEXT> texts = ResKeyboardsAsTexts(keyboards);
    ASSERT_EQ(texts.size(), 2u);
    // The text is the record in hexadecimal, two digits a byte with the low byte first: 0100 is
    // version 1 and 0300 the count 3.
    EXPECT_EQ(texts[1].strText.substr(0, 8), "01000300");   // version 1, three keys

    // Every shorter prefix, extra bytes, an unknown version and unknown shift bits are refused.
    for (size_t cb = 0; cb < bytes.size(); ++cb) {
        SCOPED_TRACE(cb);
        EXPECT_FALSE(ResDecodeKeyboard(bytes.data(), cb, back, strError));
        // back still holds the three keys decoded above when the loop starts, so a refusal must
        // clear the list and not just leave it.
        EXPECT_TRUE(back.empty());
    }
    // Each damaged copy starts again from the good bytes, so one fault at a time is tested.
    std::vector<uint8_t> bad = bytes;
    bad.push_back(0);
    EXPECT_FALSE(ResDecodeKeyboard(bad.data(), bad.size(), back, strError));
    bad = bytes;
    // Byte 0 is the low byte of the version.
    bad[0] = 2;
    EXPECT_FALSE(ResDecodeKeyboard(bad.data(), bad.size(), back, strError));
    bad = bytes;
    // The first key starts at byte 4 with its virtual key, and byte 5 holds its shift bits.
    bad[5] = 0x08;
    EXPECT_FALSE(ResDecodeKeyboard(bad.data(), bad.size(), back, strError));
    EXPECT_NE(strError.find("shift bits"), std::string::npos) << strError;
}

// Errors about one line carry the file and line, while the rows for duplicates look only for the
// key or keyboard number. An unclosed keyboard is reported at the line that opened it, not at the
// end of the source.
TEST(ResKeys, BadSourceLinesAreNamed)
{
    struct ROW { const char* name; const char* source; const char* error; };
    const ROW rows[] = {
        {"a key outside a keyboard", "\"Ctrl+S\" 1\n", "keyboards.txt:1: \"\"Ctrl+S\" 1\" outside a KEYBOARD"},
        {"never closed", "KEYBOARD 3\n", "keyboards.txt:1: KEYBOARD 3 is not closed by END"},
        {"an unknown key", "KEYBOARD 3\n\"Ctrl+Q+\" 1\nEND\n", "keyboards.txt:2: \"Ctrl+Q+\" is not a key name"},
        {"no command", "KEYBOARD 3\n\"Ctrl+S\"\nEND\n", "keyboards.txt:2: a key needs a command number"},
        {"a key twice", "KEYBOARD 3\n\"Ctrl+S\" 1\n\"Ctrl+S\" 2\nEND\n", "key \"Ctrl+S\" is given twice"},
        {"a keyboard twice", "KEYBOARD 3\nEND\nKEYBOARD 3\nEND\n", "keyboard 3 is given twice"},
        {"an END too many", "END\n", "keyboards.txt:1: END without a KEYBOARD"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<RESKEYBOARD> keyboards;
        std::string strErrors;
        EXPECT_FALSE(ResParseKeyboardSource(r.source, "keyboards.txt", keyboards, strErrors));
        // Looks for a fragment, so further messages in strErrors do not fail the row.
        EXPECT_NE(strErrors.find(r.error), std::string::npos) << strErrors;
    }
}

}  // namespace

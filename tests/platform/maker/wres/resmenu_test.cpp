// resmenu_test.cpp: menu resources: the source form read into menus, their compact form and
// its checked reading, which refuses every damaged or cut-short record.
#include "platform/maker/wres/resmenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes menus from source text through ResParseMenuSource, ResEncodeMenu and ResDecodeMenu, and
// checks that the item tree comes back the same. This source feeds both the round trip and the
// damage test, which encodes its menu 12 and then cuts or alters the bytes. In the raw string the
// backslashes stay as written, so the menu parser itself resolves the escapes. The numbers mix
// decimal and hexadecimal, and the nested pop-up makes the encoding recursive.
constexpr char kSource[] = R"(# two menus, the second first
MENU 0x20
    MENUITEM "Only" 7
END
MENU 12
    POPUP "&File" 0xA601   # a comment after a statement
        MENUITEM "&Open...\tCtrl+O" 57601
        MENUITEM SEPARATOR
        POPUP "Recent" GRAYED
            MENUITEM "\"a\" \\ \u00e9" 0x7100 CHECKED GRAYED
        END
    END
    MENUITEM "&Help" 100
END
)";

// The parsed tree is checked first, so that it can serve as the reference for the decoded one.
TEST(ResMenu, SourceBecomesMenusThatSurviveTheirCompactForm)
{
    std::vector<RESMENU> menus;
    std::string strErrors;
    ASSERT_TRUE(ResParseMenuSource(kSource, "menus.txt", menus, strErrors)) << strErrors;
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0].nNumber, 12u);               // sorted by number
    EXPECT_EQ(menus[1].nNumber, 0x20u);
    // Menu 12 has two items on its bar; everything else hangs below the first of them.
    const std::vector<RESMENUITEM>& bar = menus[0].items;
    ASSERT_EQ(bar.size(), 2u);
    EXPECT_EQ(bar[0].fFlags, kResMenuPopup);
    EXPECT_EQ(bar[0].strText, "&File");
    EXPECT_EQ(bar[0].wId, 0xA601) << "the identifier after a pop-up's text";
    EXPECT_EQ(bar[0].items[2].wId, 0) << "a pop-up without one keeps 0";
    ASSERT_EQ(bar[0].items.size(), 3u);
    EXPECT_EQ(bar[0].items[0].strText, "&Open...\tCtrl+O");
    EXPECT_EQ(bar[0].items[0].wId, 57601);
    // A separator carries its own flag and needs neither text nor identifier in the source.
    EXPECT_EQ(bar[0].items[1].fFlags, kResMenuSeparator);
    EXPECT_EQ(bar[0].items[2].fFlags, kResMenuPopup | kResMenuGrayed);
    ASSERT_EQ(bar[0].items[2].items.size(), 1u);
    EXPECT_EQ(bar[0].items[2].items[0].strText, "\"a\" \\ \xC3\xA9");
    EXPECT_EQ(bar[0].items[2].items[0].fFlags, kResMenuChecked | kResMenuGrayed);
    EXPECT_EQ(bar[0].items[2].items[0].wId, 0x7100);
    EXPECT_EQ(bar[1].strText, "&Help");

    const std::vector<uint8_t> bytes = ResEncodeMenu(menus[0]);
    std::vector<RESMENUITEM> back;
    std::string strError;
    ASSERT_TRUE(ResDecodeMenu(bytes.data(), bytes.size(), back, strError)) << strError;
    ASSERT_EQ(back.size(), 2u);
    // Compares the deepest item, which comes back right only if each level before it was read with
    // the correct length.
    EXPECT_EQ(back[0].items[2].items[0].strText, bar[0].items[2].items[0].strText);
    EXPECT_EQ(back[0].items[2].fFlags, bar[0].items[2].fFlags);
    EXPECT_EQ(back[0].wId, 0xA601);
    EXPECT_EQ(back[1].wId, 100);

    // Kept as byte pairs under each menu's number.
    const std::vector<RESTEXT> texts = ResMenusAsTexts(menus);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].nNumber, 12u);
    // Each byte becomes two hexadecimal digits, so the text is twice as long as the record.
    EXPECT_EQ(texts[0].strText.size(), bytes.size() * 2);
    EXPECT_EQ(texts[0].strText.substr(0, 8), "01000200");   // version 1, two items
}

TEST(ResMenu, BadSourceLinesAreNamed)
{
    struct ROW { const char* name; const char* source; const char* error; };
    const ROW rows[] = {
        {"an item outside a menu", "MENUITEM \"x\" 1\n", "menus.txt:1: \"MENUITEM\" outside a MENU"},
        {"a menu never closed", "MENU 3\nPOPUP \"p\"\nEND\n", "menus.txt:1: MENU 3 is not closed by END"},
        {"an END too many", "MENU 3\nEND\nEND\n", "menus.txt:3: END without a MENU or POPUP"},
        {"an id past 16 bits", "MENU 3\nMENUITEM \"x\" 65536\nEND\n", "menus.txt:2: MENUITEM needs a quoted text"},
        {"an unknown flag", "MENU 3\nMENUITEM \"x\" 1 BOLD\nEND\n", "menus.txt:2: unknown item flag \"BOLD\""},
        {"an open quote", "MENU 3\nPOPUP \"x\nEND\nEND\n", "menus.txt:2: a quoted text is not closed"},
        {"a menu given twice", "MENU 3\nEND\nMENU 3\nEND\n", "menus.txt: menu 3 is given twice"},
        {"a pop-up identifier past 16 bits", "MENU 3\nPOPUP \"p\" 70000\nEND\nEND\n",
         "menus.txt:2: a POPUP's identifier must be a number from 0 to 65535"},
        {"an unknown statement", "MENU 3\nITEM \"x\" 1\nEND\n", "menus.txt:2: a line must be MENU, POPUP, MENUITEM or END"},
    };
    // Each row gets a new list and message string, so no message from an earlier row can satisfy
    // the search.
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<RESMENU> menus;
        std::string strErrors;
        EXPECT_FALSE(ResParseMenuSource(r.source, "menus.txt", menus, strErrors));
        EXPECT_NE(strErrors.find(r.error), std::string::npos) << strErrors;
    }
}

// Layout used by the hand-made records, all 16-bit values with the low byte first: version, item
// count, then for each item its flags, identifier, text length and text. A pop-up is followed by
// the count of its own items.
TEST(ResMenu, DamagedCompactMenusAreRefused)
{
    std::vector<RESMENU> menus;
    std::string strErrors;
    ASSERT_TRUE(ResParseMenuSource(kSource, "menus.txt", menus, strErrors));
    const std::vector<uint8_t> good = ResEncodeMenu(menus[0]);
    std::vector<RESMENUITEM> items;
    std::string strError;
    // Every shorter prefix is refused, and nothing is read past it.
    for (size_t cb = 0; cb < good.size(); ++cb) {
        SCOPED_TRACE("cut to " + std::to_string(cb) + " bytes");
        // The copy is exactly cb bytes long, so a read past the cut leaves the vector and a memory
        // checker can see it; passing a shorter length with the full buffer would hide that.
        const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(cb));
        EXPECT_FALSE(ResDecodeMenu(cut.data(), cut.size(), items, strError));
        // A refused record yields no items at all, even when the cut falls after several complete
        // ones.
        EXPECT_TRUE(items.empty());
    }
    struct ROW { const char* name; std::vector<uint8_t> bytes; const char* error; };
    std::vector<uint8_t> trailing = good;
    // The menu itself is still complete here, so only the check for leftover bytes can refuse it.
    trailing.push_back(0);
    std::vector<uint8_t> badFlags = good;
    // Byte 4 comes right after the two-byte version and the two-byte count.
    badFlags[4] |= 0x40;                               // the first item's flags
    // Pop-ups one inside another, deeper than allowed: each one item, a pop-up with no text.
    std::vector<uint8_t> deep = {1, 0};
    // Each round adds eight bytes: a count of 1, the pop-up flag, identifier 0 and text length 0.
    // The count of the next round belongs to the pop-up just written, so kResMenuMaxDepth + 2
    // pop-ups end up inside one another.
    for (int i = 0; i <= kResMenuMaxDepth + 1; ++i)
        deep.insert(deep.end(), {1, 0, kResMenuPopup, 0, 0, 0, 0, 0});
    // A count of 0 ends the innermost pop-up, so the record is complete and depth is its only
    // fault.
    deep.insert(deep.end(), {0, 0});
    // The count row claims 65535 items with six bytes left, room for one item without text. The
    // text row claims nine bytes where one follows.
    const ROW rows[] = {
        {"an unknown version", {2, 0, 0, 0}, "menu version 2"},
        {"a count beyond the bytes", {1, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0}, "exceeds"},
        {"a text beyond the bytes", {1, 0, 1, 0, 0, 0, 1, 0, 9, 0, 'a'}, "runs past the end"},
        {"a zero byte in a text", {1, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0}, "zero byte"},
        {"bytes after the end", trailing, "follow the menu's end"},
        {"unknown flags", badFlags, "unknown flags"},
        {"nesting too deep", deep, "nest deeper"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_FALSE(ResDecodeMenu(r.bytes.data(), r.bytes.size(), items, strError));
        // Matching the reason shows that the intended check refused the record and not an earlier
        // one.
        EXPECT_NE(strError.find(r.error), std::string::npos) << strError;
    }
}

}  // namespace

// codepage_test.cpp: document characters in the code pages of font kinds.
#include "platform/maker/tpi/codepage.h"

#include "platform/maker/qstr/charset.h"

#include <gtest/gtest.h>

namespace {

TEST(TpiGetAnsiTest, CharactersInTheCodePageOfTheFontsKind)
{
    // The wanted code is one number: a double-byte character has its lead byte in the high half,
    // so 0x82 and 0xA0 give 0x82A0. -1 means the page has no such character.
    struct ROW {
        const char* name;
        char32_t unicode;
        UINT kind;
        BYTE charSet;
        int want;
    } rows[] = {
        {"a letter in the Western page", U'A', 0, 0, 'A'},
        {"the euro sign in 1252", U'\u20AC', 0, 0, 0x80},
        {"a Cyrillic letter by the font's character set", U'\u0416', 0, 204, 0xC6},
        {"hiragana in Shift-JIS, lead byte first", U'\u3042', 1, 0, 0x82A0},
        {"hangul in the Korean page", U'\uAC00', 2, 0, 0xB0A1},
        {"a character the page lacks", U'\u3042', 0, 0, -1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const WCHAR16 ch = CsFromUnicode(row.unicode);
        // Keeps a character missing from the engine's sets apart from one that only the font's
        // code page lacks.
        ASSERT_NE(ch, 0) << "the character sets hold it";
        EXPECT_EQ(TpiGetAnsi(ch, row.kind, row.charSet), row.want);
    }
    EXPECT_EQ(TpiGetAnsi(0, 1, 0), -1) << "no character";
}

}  // namespace

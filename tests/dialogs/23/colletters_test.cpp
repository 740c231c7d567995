// colletters_test.cpp: the letters of table columns.
#include "dialogs/23/colletters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ColumnLetters, LettersCountLikeSpreadsheetColumns)
{
    struct ROW { const char* name; int column; UINT flags; int offset; std::u16string text; };
    // Columns count from 0. There are 26 + 26 * 26 = 702 names of one or two letters, so 701 is ZZ
    // and 702 is AAA. The offset is added first: 1 + 25 = 26 gives AA, and 3 - 10 falls below 0
    // and gives A.
    const ROW rows[] = {
        {"first", 0, 0, 0, u"A"},
        {"Z", 25, 0, 0, u"Z"},
        {"AA", 26, 0, 0, u"AA"},
        {"AB", 27, 0, 0, u"AB"},
        {"BA", 52, 0, 0, u"BA"},
        {"ZZ", 701, 0, 0, u"ZZ"},
        {"AAA", 702, 0, 0, u"AAA"},
        {"offset added", 1, 0, 25, u"AA"},
        {"absolute ignores the offset and closes the bracket", 1, kDlgColAbsolute, 25, u"[B]"},
        {"absolute row leaves the bracket open", 1, kDlgColAbsolute | kDlgRowAbsolute, 0, u"[B"},
        {"absolute row alone writes no bracket", 1, kDlgRowAbsolute, 0, u"B"},
        {"negative columns stop at A", 3, 0, -10, u"A"},
        {"at most four letters", 2000000, 0, 0, u"ZZZZ"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        WCHAR16 out[8];
        LPWSTR16 p = out;
        DlgColumnLetters(r.column, &p, r.flags, r.offset);
        // The function moves the caller's pointer on to the terminator, so more text can be
        // appended there.
        EXPECT_EQ(p, out + r.text.size());
        EXPECT_EQ(*p, 0);
        EXPECT_EQ(std::u16string(out, p), r.text);
    }
}

}  // namespace

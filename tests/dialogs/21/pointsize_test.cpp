// pointsize_test.cpp: font sizes as points.
#include "dialogs/21/pointsize.h"

#include "support/userlocale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The sizes are in 1/50 point; the test runs in the built-in English locale, whose decimal
// point is ".".
TEST(DlgPointSizeText, ASizeIsTakenToATenthAtARemainderOfTwoAndWrittenWithoutAZeroTenth)
{
    CScopedUserLocale locale("C");
    ASSERT_EQ(DlgDecimalSeparator(), ".");
    struct ROW { const char* pszName; WORD wSize; const char* pszText; };
    const ROW rows[] = {
        {"whole points", 600, "12"},
        {"a remainder of 1 stays", 601, "12"},
        {"a remainder of 2 goes up", 602, "12.1"},
        {"a remainder of 4 goes up", 604, "12.1"},
        {"a tenth and a remainder of 2", 607, "12.2"},
        {"a half point", 625, "12.5"},
        {"the last tenth carries into the next point", 648, "13"},
        {"zero", 0, "0"},
        {"below a tenth", 2, "0.1"},
        {"the largest size", 0xFFFF, "1310.7"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        EXPECT_EQ(DlgFormatPointSize(r.wSize), r.pszText);
    }
}

}  // namespace

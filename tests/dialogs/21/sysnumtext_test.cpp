// sysnumtext_test.cpp: unsigned numbers as 16-bit decimal text.
#include "dialogs/21/sysnumtext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SysNumText, WritesDecimalDigitsAndATerminator)
{
    struct ROW { UINT value; std::u16string text; };
    const ROW rows[] = {{0, u"0"}, {7, u"7"}, {10, u"10"}, {65536, u"65536"}, {4294967295u, u"4294967295"}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.value);
        // Room for the longest number and one more: 4294967295 fills places 0 to 9, its terminator
        // is at 10, and place 11 must still hold the fill value, which shows that nothing is
        // written behind the terminator.
        WCHAR16 out[12];
        std::fill(std::begin(out), std::end(out), WCHAR16(0xEEEE));
        EXPECT_EQ(SysUIntToWideText(r.value, out), r.text.size());
        EXPECT_EQ(std::u16string(out, out + r.text.size()), r.text);
        EXPECT_EQ(out[r.text.size()], 0);
        EXPECT_EQ(out[r.text.size() + 1], 0xEEEE);
    }
}

}  // namespace

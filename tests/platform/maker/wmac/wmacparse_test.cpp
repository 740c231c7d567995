// wmacparse_test.cpp: reading command statements into parsed records, and number formatting.
#include "platform/maker/wmac/wmacparse.h"

#include "platform/maker/qstr/qstrtypes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Three commands the tests know by name.
BOOL TestResolve(LPCSTR pszName, WORD* pwNumber)
{
    // The numbers reappear in decimal in the expected records: 0x821F is 33311, 0x00BE is 190 and
    // 0x405A is 16474.
    const struct {
        const char* psz;
        WORD w;
    } names[] = {{"BoldKey", 0x821F}, {"TextColor", 0x00BE}, {"envFont", 0x405A}};
    for (const auto& n : names)
        if (std::strcmp(n.psz, pszName) == 0) {
            *pwNumber = n.w;
            return TRUE;
        }
    // An unknown name leaves *pwNumber untouched, so the result must be checked before the number
    // is used.
    return FALSE;
}

// A record as "number:cells" with the cells as I<value>, Q<text> or - for not given; "null"
// when nothing parsed.
std::string Describe(const BYTE* pRecord)
{
    if (pRecord == nullptr)
        return "null";
    std::string str = std::to_string(WmacRecordNumber(pRecord)) + ":";
    for (DWORD i = 0; i < WmacRecordCount(pRecord); ++i) {
        const BYTE* pCell = WmacRecordCell(pRecord, i);
        // The not-given flag is tested before the cell's type, so the value of an omitted
        // parameter is never read.
        if ((pCell[5] & kWmacCellNotGiven) != 0) {
            str += "-";
        } else if (pCell[0] == kWmacCellText) {
            // A text cell holds a pointer to zero-terminated 16-bit characters at offset 8, not
            // the characters themselves. It is copied out with memcpy, which needs no alignment of
            // the cell.
            const WCHAR16* pwz = nullptr;
            std::memcpy(&pwz, pCell + 8, sizeof pwz);
            str += "Q";
            for (; *pwz != 0; ++pwz)
                str += char(*pwz);
        } else {
            // A number occupies the four bytes at offset 8, the same place where a text cell keeps
            // its pointer.
            LONG l = 0;
            std::memcpy(&l, pCell + 8, 4);
            str += "I" + std::to_string(l);
        }
        // The blank follows every cell, the last one too, which is why the expected strings with
        // parameters end in a blank.
        str += " ";
    }
    return str;
}

// Installs TestResolve before each test and removes it afterwards, because the resolver is shared
// state that outlives a single parse call.
class WmacParse : public ::testing::Test {
protected:
    void SetUp() override { WmacSetCommandResolver(&TestResolve); }
    void TearDown() override { WmacSetCommandResolver(nullptr); }
};

// Success moves p just past one statement, while failure leaves it at the start, even before
// blanks that were looked over. Leading blanks are consumed with a statement but trailing line
// ends are not, so "\r\nTextColor(1)" remains after BoldKey.
TEST_F(WmacParse, StatementsParseOneAtATime)
{
    const struct {
        const char* name;
        const char* pszText;
        std::string first;
        std::string rest;   // what is left after the first statement
    } rows[] = {
        {"a bare command", "BoldKey", "33311:", ""},
        {"parameters", "TextColor(;1;-2;\"a \"\"b\"\"\")", "190:- I1 I-2 Qa \"b\" ", ""},
        {"blanks and line ends between", "  \n BoldKey\r\nTextColor(1)", "33311:", "\r\nTextColor(1)"},
        {"empty parentheses", "BoldKey()", "33311:", ""},
        {"a system variable", "?envFont", "16474:", ""},
        {"an unknown name", "Bogus(1)", "null", "Bogus(1)"},
        {"an unclosed text", "TextColor(\"abc)", "null", "TextColor(\"abc)"},
        {"a parameter that is no number", "TextColor(x)", "null", "TextColor(x)"},
        {"nothing", "   ", "null", "   "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LPCSTR p = row.pszText;
        BYTE* pRecord = WmacTokenFromAnsi(nullptr, 0, nullptr, &p);
        EXPECT_EQ(Describe(pRecord), row.first);
        EXPECT_EQ(std::string(p), row.rest);
        // Failing rows pass null here, so WmacTokenFree has to accept it.
        WmacTokenFree(pRecord);
    }
}

TEST_F(WmacParse, WithoutAResolverNothingParses)
{
    // Undoes what SetUp installed; even a name TestResolve knows must then yield no record.
    WmacSetCommandResolver(nullptr);
    LPCSTR p = "BoldKey";
    EXPECT_EQ(WmacTokenFromAnsi(nullptr, 0, nullptr, &p), nullptr);
}

// The result is the text's length without its terminator. Formats 130, 131 and 136 pad to three
// decimals, so 10.5 becomes "10.500", while 140 gives plain "2.5".
TEST(WmacFloat, MeasuresKeepThreeDecimalsWithAPoint)
{
    const struct {
        double d;
        int nFormat;
        const char* psz;
    } rows[] = {
        {12.0, 131, "12.000"}, {10.5, 136, "10.500"}, {-0.25, 130, "-0.250"}, {2.5, 140, "2.5"},
    };
    for (const auto& row : rows) {
        char sz[32] = {};
        EXPECT_EQ(WmacFloattoStringAZ(row.d, row.nFormat, sz, sizeof sz), int(std::strlen(row.psz)));
        EXPECT_STREQ(sz, row.psz);
    }
    // "12.000" needs seven bytes with its terminator. With only four, the answer is 0 and the
    // buffer holds an empty string rather than a cut-off number.
    char szSmall[4] = {};
    EXPECT_EQ(WmacFloattoStringAZ(12.0, 131, szSmall, sizeof szSmall), 0) << "does not fit";
    EXPECT_STREQ(szSmall, "");
}

}  // namespace

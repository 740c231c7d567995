// docsum_test.cpp: the standard document-summary strings: 51 fields with their names and types,
// nothing outside them, names cut to the caller's buffer.
#include "platform/maker/wds/docsum.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Asks for summary fields by number and checks the name, the type and the answered length. The
// helper here narrows the 16-bit name to plain characters, so tests can compare it with ordinary
// literals, and gives an empty string when the call answers zero or less. Its buffer has 64 cells,
// so cch must not exceed 64.
std::string Name(int nField, WORD* pwType, int cch = 64)
{
    WCHAR16 wz[64];
    wz[0] = 0xFFFF;
    const int n = dmsDocSumString(nField, wz, cch, pwType);
    std::string s;
    for (int i = 0; n > 0 && wz[i] != 0; ++i)
        s += char(wz[i]);
    return s;
}

TEST(DocSumStrings, FieldsHaveTheirNamesAndTypes)
{
    EXPECT_EQ(dmsDocSumStringCount(), 51);
    struct ROW {
        int nField;
        const char* pszName;
        WORD wType;
    };
    const ROW rows[] = {
        {1, "Abstract", 0},         {5, "Author", 0},         {14, "CreationDate", 4},
        {15, "DateCompleted", 4},   {17, "DescriptiveName", 0}, {26, "Keywords", 0},
        {37, "RecordedDate", 4},    {39, "RevisionDate", 4},  {46, "Subject", 0},
        {48, "Typist", 0},          {49, "VersionDate", 4},   {51, "VersionNumber", 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.nField);
        // Starting from 0xEEEE, a value no row expects, shows that the call really stored a type,
        // even where the expected type is 0.
        WORD wType = 0xEEEE;
        EXPECT_EQ(Name(r.nField, &wType), r.pszName);
        EXPECT_EQ(wType, r.wType);
    }
    int cDates = 0;
    for (int n = 1; n <= dmsDocSumStringCount(); ++n) {
        WORD wType = 0xEEEE;
        EXPECT_FALSE(Name(n, &wType).empty()) << n;
        cDates += wType == 4 ? 1 : 0;
    }
    EXPECT_EQ(cDates, 5) << "dates are 14, 15, 37, 39 and 49 only";
}

TEST(DocSumStrings, OutsideTheRangeNothingIsWritten)
{
    // 0 and 52 sit just outside the valid numbers 1 to 51.
    for (const int n : {0, -1, 52, 99}) {
        WORD wType = 0xEEEE;
        WCHAR16 wz[4] = {0x41, 0, 0, 0};
        EXPECT_EQ(dmsDocSumString(n, wz, 4, &wType), 0) << n;
        EXPECT_EQ(wType, 0xEEEE);
        EXPECT_EQ(wz[0], 0x41);
    }
    // A short buffer takes what fits; the full length is answered.
    WORD wType = 0;
    WCHAR16 wz[5] = {};
    // Five cells hold "Desc" and its terminator, yet the answer is 15, the length of
    // "DescriptiveName".
    EXPECT_EQ(dmsDocSumString(17, wz, 5, &wType), 15);
    EXPECT_EQ(Name(17, &wType, 5), "Desc");
}

} // namespace

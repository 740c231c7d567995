// papercode_test.cpp: the paper descriptor's checksum, the table of checksums and the resolution
// of a paper-size code against the built-in printer's forms.
#include "format/interp/papercode.h"

#include "platform/maker/wds/wds.h"
#include "print/printsettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using BYTES = std::vector<BYTE>;

// Checks how a paper-size code is resolved into a descriptor and how the descriptor's checksum is
// remembered. Resolving reads the request from the code's data, writes the descriptor to the saved
// area, and puts a checksum and a table index back into the data. A code is current while the
// table entry at its index holds its checksum. The table and the printer settings are globals, so
// both are reset before and after each test and indexes start at 0.
class PaperCode : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_fmtPaperTable = FMTPAPERTABLE{};
        PrnReleaseProgramSettings();   // the built-in printer's forms
    }
    void TearDown() override
    {
        g_fmtPaperTable = FMTPAPERTABLE{};
        PrnReleaseProgramSettings();
    }
    // A code's data and its saved area.
    struct CODE {
        BYTES data = BYTES(kFmtPaperDataBytes, 0);
        // Filled with 0xEE so that a write outside the descriptor's range shows up as a changed
        // byte.
        BYTES saved = BYTES(248, 0xEE);
        const BYTE* Desc() const { return saved.data() + kFmtPaperDescSaved; }
    };
    // Builds a request with the name as 16-bit characters: only the low bytes are written, and the
    // high bytes stay 0 from the zeroed data. The name length counts characters, not bytes.
    static CODE Paper(const char* pszName, WORD wLength, WORD wWidth, BYTE bType, BYTE bLandscape)
    {
        CODE c;
        WdsPutU16(c.data.data() + kFmtPaperLength, wLength);
        WdsPutU16(c.data.data() + kFmtPaperWidth, wWidth);
        c.data[kFmtPaperType] = bType;
        c.data[kFmtPaperLandscape] = bLandscape;
        c.data[kFmtPaperNameLength] = BYTE(std::strlen(pszName));
        for (UINT i = 0; pszName[i] != 0; ++i)
            c.data[kFmtPaperName + 2 * i] = BYTE(pszName[i]);
        return c;
    }
    static void Resolve(CODE& c) { EXPECT_EQ(FmtResolvePaperCode(c.data.data(), c.saved.data()), 0); }
};

// Each of the six bytes is added and the 16-bit sum is then rotated right by one, also for a zero
// byte. A 1 in the first byte is rotated six times and ends as 0x0400; in the last byte it is
// rotated once and ends as 0x8000, so the order of the bytes matters.
TEST_F(PaperCode, TheChecksumAddsEachByteAndRotatesRight)
{
    const struct {
        BYTE ab[6];
        WORD wSum;
    } rows[] = {
        {{0, 0, 0, 0, 0, 0}, 0x0000},
        {{1, 0, 0, 0, 0, 0}, 0x0400},
        {{0x61, 0x62, 0x63, 0, 0, 0}, 0xC40A},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0x04FB},
        {{0, 0, 0, 0, 0, 1}, 0x8000},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::PrintToString(r.wSum));
        EXPECT_EQ(FmtPaperChecksum(r.ab), r.wSum);
    }
}

// The descriptor holds the upright sizes and a separate landscape byte. A request of 10200 by
// 13200 named "Letter Landscape" becomes Letter, 13200 by 10200, with landscape 1. A matching name
// outweighs the sizes, so A4 asked for as 1000 by 1000 gets 14031 by 9921. Without a form the
// request is kept, turned upright if it was landscape.
TEST_F(PaperCode, APaperIsDescribedAsTheFormItMatchesOrAsItWasAskedFor)
{
    const struct {
        const char* name;
        CODE code;
        BYTE bFlags;
        WORD wLength, wWidth;
        BYTE bLandscape;
        const char* pszDescName;
    } rows[] = {
        {"Letter upright", Paper("Letter", 13200, 10200, 1, 0), 1, 13200, 10200, 0, "Letter"},
        {"Letter named landscape, lying turned", Paper("Letter Landscape", 10200, 13200, 1, 1), 0, 13200, 10200, 1,
         "Letter"},
        {"A4 found by name alone takes its sizes", Paper("A4", 1000, 1000, 1, 0), 1, 14031, 9921, 0, "A4"},
        {"no form: the request itself", Paper("", 1234, 567, 9, 0), 1, 1234, 567, 0, ""},
        {"no form, landscape: turned upright", Paper("", 567, 1234, 9, 1), 1, 1234, 567, 1, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        CODE c = r.code;
        Resolve(c);
        const BYTE* d = c.Desc();
        EXPECT_EQ(d[kFmtPaperDescFlags], r.bFlags);
        EXPECT_EQ(WdsGetU16(d + kFmtPaperDescLength), r.wLength);
        EXPECT_EQ(WdsGetU16(d + kFmtPaperDescWidth), r.wWidth);
        EXPECT_EQ(d[kFmtPaperDescLandscape], r.bLandscape);
        const UINT cch = UINT(std::strlen(r.pszDescName));
        EXPECT_EQ(d[kFmtPaperDescNameLength], cch);
        for (UINT i = 0; i < cch; ++i)
            EXPECT_EQ(WdsGetU16(d + kFmtPaperDescName + 2 * i), WORD(BYTE(r.pszDescName[i])));
        EXPECT_EQ(WdsGetU16(d + kFmtPaperDescName + 2 * cch), 0) << "zero-padded";
        EXPECT_EQ(c.saved[kFmtPaperDescSaved - 1], 0xEE) << "nothing before the descriptor";
        EXPECT_EQ(c.saved[kFmtPaperSavedNeeded], 0xEE) << "nothing after it";
        EXPECT_EQ(WdsGetU16(c.data.data() + kFmtPaperChecksum), FmtPaperChecksum(d));
        EXPECT_EQ(FmtPaperCodeCurrent(c.data.data()), 1);
    }
}

TEST_F(PaperCode, TheTableKeepsFortyChecksumsAndTheFortyFirstGetsIndexZero)
{
    std::vector<WORD> sums;
    for (WORD i = 0; i < 41; ++i) {
        CODE c = Paper("", WORD(2000 + 16 * i), 700, 9, 0);   // sizes no form has
        // A value beyond the 40 table indexes, so the checks below prove that resolving writes the
        // index, even when it is 0.
        c.data[kFmtPaperIndex] = 0x33;
        Resolve(c);
        const WORD w = WdsGetU16(c.data.data() + kFmtPaperChecksum);
        // Two papers with equal checksums would share one entry, and the expected index i would no
        // longer hold for those after them.
        for (WORD s : sums)
            ASSERT_NE(s, w) << "the sizes give distinct checksums";
        sums.push_back(w);
        EXPECT_EQ(c.data[kFmtPaperIndex], i < 40 ? i : 0);
        EXPECT_EQ(g_fmtPaperTable.cEntries, i < 40 ? i + 1 : 40);
        // The 41st is not current: it is resolved again each time it is met.
        EXPECT_EQ(FmtPaperCodeCurrent(c.data.data()), i < 40 ? 1 : 0);
    }
    // A paper met again finds its entry.
    CODE again = Paper("", 2000 + 16 * 7, 700, 9, 0);
    Resolve(again);
    EXPECT_EQ(again.data[kFmtPaperIndex], 7);
    EXPECT_EQ(g_fmtPaperTable.cEntries, 40);
}

// The index must be below the count and the entry must match. Index 2 with checksum 0 would equal
// the cleared slot there, so only the count rejects it; index 200 must be refused before the table
// is read.
TEST_F(PaperCode, ACodeIsCurrentOnlyWhenItsEntryHoldsItsChecksum)
{
    g_fmtPaperTable.awSum[0] = 0x1234;
    g_fmtPaperTable.awSum[1] = 0x5678;
    g_fmtPaperTable.cEntries = 2;
    const struct {
        const char* name;
        BYTE bIndex;
        WORD wSum;
        int nCurrent;
    } rows[] = {
        {"first entry", 0, 0x1234, 1},
        {"second entry", 1, 0x5678, 1},
        {"another entry's checksum", 0, 0x5678, 0},
        {"an index past the count", 2, 0, 0},
        {"an index past the table", 200, 0x1234, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        BYTES data(kFmtPaperDataBytes, 0);
        data[kFmtPaperIndex] = r.bIndex;
        WdsPutU16(data.data() + kFmtPaperChecksum, r.wSum);
        EXPECT_EQ(FmtPaperCodeCurrent(data.data()), r.nCurrent);
    }
}

}  // namespace

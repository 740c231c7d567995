// predicates_test.cpp: break predicates and tables, the character of every code, word
// membership, neutral codes, skip codes and the code tests of scans.
#include "engine/breaks.h"
#include "engine/predicates.h"
#include "engine/steptest.h"

#include "core/charmap.h"

#include <gtest/gtest.h>

namespace {

using PredicatesTest = StepTest;

// Data of a 0xD0 code: an empty counted block, then the sub-code 0x8D.
const BYTES kWith8D = {0x00, 0x00, 0x8D};

// Walks the 35 break indices, 0 to 34, and asks for every entry in both spellings that reach it:
// the 0xD0 group with the index as subgroup, and from index 1 on the single byte 208 minus the
// index. It runs as a plain TEST because the lookup needs no text and no engine state.
TEST(BreakTables, KindsAndFlagsByIndex)
{
    struct ROW { UINT iFirst, iLast; BYTE bKind; };
    // The ranges must join without a gap and end at 34; an index left out here would go untested
    // for its kind without any failure to show it.
    const ROW rows[] = {{0, 0, 5}, {1, 3, 0}, {4, 19, 1}, {20, 22, 2}, {23, 28, 3}, {29, 31, 10}, {32, 34, 11}};
    for (const ROW& r : rows)
        for (UINT i = r.iFirst; i <= r.iLast; ++i) {
            SCOPED_TRACE(i);
            // 0xEE is neither a kind nor a flag value in these tables, so an output the call
            // leaves unwritten fails the comparison instead of passing by luck.
            BYTE bKind = 0xEE, bFlags = 0xEE;
            // The single-byte code and the 0xD0 twin share the entry (index 0 has no single byte).
            EXPECT_EQ(EngBreakKindInfo(kGroupBreak, BYTE(i), &bKind, &bFlags), bFlags);
            EXPECT_EQ(bKind, r.bKind);
            if (i > 0) {
                BYTE bKind1 = 0, bFlags1 = 0;
                // Index 1 gives 207, which is 0xCF, and index 34 gives 174, which is 0xAE. The
                // 0x77 stands where a subgroup would go; it lies far outside the table, so the two
                // answers agree only if a single-byte code takes its index from the byte itself.
                EngBreakKindInfo(BYTE(208 - i), 0x77, &bKind1, &bFlags1);
                EXPECT_EQ(bKind1, bKind);
                EXPECT_EQ(bFlags1, bFlags);
            }
        }
    // Position in the array is the break index, so the order matters: entry 3 is 0x05 for 0xCD,
    // entry 9 is 0x08 for 0xC7 and entry 34 is 0x0A for 0xAE. The predicate rows in the next test
    // rest on these same values.
    const BYTE kFlags[35] = {0x00, 0x00, 0x01, 0x05, 0x00, 0x01, 0x05, 0x02, 0x06, 0x08, 0x10, 0x30,
                             0x31, 0x35, 0x32, 0x36, 0x38, 0x70, 0x71, 0x75, 0x00, 0x01, 0x05, 0x00,
                             0x01, 0x05, 0x02, 0x06, 0x08, 0x00, 0x01, 0x05, 0x00, 0x02, 0x0A};
    for (UINT i = 0; i < 35; ++i) {
        BYTE bKind = 0, bFlags = 0;
        EngBreakKindInfo(kGroupBreak, BYTE(i), &bKind, &bFlags);
        EXPECT_EQ(bFlags, kFlags[i]) << "index " << i;
    }
}

// Runs eight predicates over one set of code words. Their sense is inverted: 0 means the code is
// that kind of break, 1 means it is not, and EngIsSkipBreak answers the same way in spite of its
// name.
TEST(BreakTables, Predicates)
{
    struct ROW { const char* name; WORD w; int hard, col, page, hardPage, table, tableOrCell, skip, keep; };
    // A word holds the group in its low byte and the subgroup in its high byte, so 0x11D0 is group
    // 0xD0, subgroup 17, and has to answer exactly like its twin 0xBF (208 - 17). Subgroup 35 is
    // the first one past the table and counts as no break in any column.
    const ROW rows[] = {
        // name                     word    hard col page hp  tbl t|c skip keep
        {"0xCF index 1, kind 0",    0x00CF, 1,   1,  1,   1,  1,  1,  1,   1},
        {"0xCC hard return",        0x00CC, 0,   1,  1,   1,  1,  1,  1,   1},
        {"0xC7 hard page",          0x00C7, 0,   1,  0,   0,  1,  1,  1,   1},
        {"0xBF index 17",           0x00BF, 0,   1,  1,   1,  0,  0,  1,   1},
        {"0x11D0 index 17",         0x11D0, 0,   1,  1,   1,  0,  0,  1,   1},
        {"0xCD index 3",            0x00CD, 1,   0,  0,   1,  1,  1,  1,   1},
        {"0xBB index 21, kind 2",   0x00BB, 1,   0,  1,   1,  1,  1,  1,   0},
        {"0xAE index 34, kind 11",  0x00AE, 0,   0,  0,   0,  1,  1,  0,   0},
        {"0x1DD0 index 29",         0x1DD0, 1,   1,  1,   1,  1,  1,  0,   0},
        {"0x00D0 index 0, kind 5",  0x00D0, 0,   1,  1,   1,  1,  1,  1,   1},
        {"0xD0 subgroup 35",        0x23D0, 1,   1,  1,   1,  1,  1,  1,   1},
        {"0xAD below the breaks",   0x00AD, 1,   1,  1,   1,  1,  1,  1,   1},
        {"a character",             0x0041, 1,   1,  1,   1,  1,  1,  1,   1},
        {"0x2AD4 ends a cell",      0x2AD4, 1,   1,  1,   1,  1,  0,  1,   1},
        {"0x2BD4 ends a cell",      0x2BD4, 1,   1,  1,   1,  1,  0,  1,   1},
        {"0x2CD4 ends a cell",      0x2CD4, 1,   1,  1,   1,  1,  0,  1,   1},
        {"0x2DD4 does not",         0x2DD4, 1,   1,  1,   1,  1,  1,  1,   1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Two of the predicates take group and subgroup apart, the others take the whole word;
        // 0x11D0 splits into b = 0xD0 and s = 0x11.
        const BYTE b = BYTE(r.w & 0xFF), s = BYTE(r.w >> 8);
        EXPECT_EQ(EngIsNotHardBreak(r.w), r.hard);
        EXPECT_EQ(EngIsNotColumnBreak(r.w), r.col);
        EXPECT_EQ(EngIsNotPageBreak(r.w), r.page);
        EXPECT_EQ(EngIsNotHardPage(r.w), r.hardPage);
        EXPECT_EQ(EngIsNotTableBreak(r.w), r.table);
        EXPECT_EQ(EngIsNotTableOrCellEnd(r.w), r.tableOrCell);
        EXPECT_EQ(EngIsSkipBreak(b, s), r.skip);
        EXPECT_EQ(EngIsNotKeepBreak(b, s), r.keep);
    }
    // One past the last entry the lookup must still write both outputs. Starting them at 0xEE
    // proves that the zeros come from the call.
    BYTE bKind = 0xEE, bFlags = 0xEE;
    EXPECT_EQ(EngBreakKindInfo(kGroupBreak, 35, &bKind, &bFlags), 0);
    EXPECT_EQ(bKind, 0);
    EXPECT_EQ(bFlags, 0);
}

// The flags of the table are adjusted to the column state before they are handed out. 0xCD holds
// 0x05 in the table: without columns, or with mode 0x02, bit 0x01 goes and 0x04 remains, while in
// columns with mode 0x01 it stays 0x05. 0xC7 holds 0x08 and gains 0x02 in columns, giving 0x0A.
TEST_F(PredicatesTest, BreakInfoAtCursorFitsTheFlagsToTheColumns)
{
    struct ROW { const char* name; BYTES code; WORD iColumn; BYTE bMode; BYTE bFlags; };
    const ROW rows[] = {
        {"no columns: 0x0A loses 0x02", B(0xAE), 0, 0, 0x08},
        {"no columns: 0x05 loses 0x01", B(0xCD), 0, 0, 0x04},
        {"column mode 0x02 clears 0x01", B(0xCD), 2, 0x02, 0x04},
        {"columns: a hard page end gains 0x02", B(0xC7), 1, 0x00, 0x0A},
        {"columns, mode 0x02: 0x0A stays", V(kGroupBreak, 34), 1, 0x02, 0x0A},
        {"columns: flags without 0x08 stay", B(0xCD), 1, 0x01, 0x05},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The character behind the code shows that the reported size ends with the code: cb must
        // equal the length of the code alone, for one byte as well as for the longer 0xD0 form.
        Make({r.code, Ch("x")}, 0);
        g_fmt.iColumn = r.iColumn;
        g_fmt.bColumnMode = r.bMode;
        BYTE bKind = 0, bFlags = 0, bGroup = 0, bSub = 0;
        DWORD cb = 0;
        BYTE* pFlags = nullptr;
        BYTE* pData = nullptr;
        const int iClass = EngBreakInfoAtCursor(&bKind, &bFlags, &bGroup, &bSub, &cb, &pFlags, &pData);
        EXPECT_EQ(bFlags, r.bFlags);
        EXPECT_EQ(iClass, EngCodeClass(r.code[0]));
        EXPECT_EQ(bGroup, r.code[0]);
        EXPECT_EQ(cb, r.code.size());
        EXPECT_EQ(Cursor(), 0u) << "the cursor does not move";
    }
}

TEST_F(PredicatesTest, CodeToCharForEverySingleByteCode)
{
    // The breaks run downwards here, since the index is 208 minus the byte: 0xCF to 0xCD are
    // indices 1 to 3 and give 0xF90D, 0xCC is index 4 and gives 0xF90A. Bytes that no branch
    // names, such as 0xBF, 0xBA to 0xBC and the skip breaks 0xAE to 0xB3, must give 0.
    for (int b = 0x80; b <= 0xCF; ++b) {
        WCHAR16 ch = 0;
        if (b == 0x80)
            ch = 0x20;
        else if (b == 0x81)
            ch = 0xF920;
        else if (b == 0x84)
            ch = '-';
        else if ((b >= 0xB4 && b <= 0xB9) || b == 0xBD || b == 0xBE || (b >= 0xC0 && b <= 0xCC))
            ch = 0xF90A;
        else if (b >= 0xCD)
            ch = 0xF90D;
        EXPECT_EQ(EngCodeToChar(kEngAfterCursor, WORD(b)), ch) << std::hex << b;
    }
}

// No text is made here: the answers follow from the code word and four engine settings. Codes
// whose character has to be read at the cursor are left to the next tests.
TEST_F(PredicatesTest, CodeToCharForCodesThatNeedNoText)
{
    // The settings are filled by position, so a row that changes a late one must spell out those
    // before it; "merge code, switch 0" needs three zeros to reach dwMerge, whose default is 1.
    struct ROW { const char* name; WORD w; WCHAR16 ch; BYTE bModeM = 0; BYTE bTable = 0; BYTE bSpaces = 0; DWORD dwMerge = 1; };
    const ROW rows[] = {
        {"empty code", 0x0000, 0},
        {"character without a map", 0x0041, 0x41},
        {"attribute code", 0x05F2, 0},
        {"bracket", 0x01F1, 0},
        {"tab group", 0x11E0, 0xF909},
        {"object group", 0x03D5, 0xF961},
        {"merge code, switch 1", 0x01DE, 0xF961},
        {"merge code, switch 0", 0x01DE, 0xF909, 0, 0, 0, 0},
        {"0x01D0", 0x01D0, 0xF90D},
        {"0x03D0", 0x03D0, 0xF90D},
        {"0x04D0", 0x04D0, 0xF90A},
        {"0x13D0", 0x13D0, 0xF90A},
        {"0x17D0", 0x17D0, 0xF90A},
        {"0x1CD0", 0x1CD0, 0xF90A},
        {"0x00D0", 0x00D0, 0},
        {"0x1DD0 skip break", 0x1DD0, 0},
        {"0x22D0", 0x22D0, 0},
        {"0x29D4", 0x29D4, 0xF961},
        {"0x24E1", 0x24E1, 0xF961},
        {"0x2AD4", 0x2AD4, 0xF90A},
        {"0x34D4", 0x34D4, 0xF909},
        {"0x37D4", 0x37D4, 0xF909},
        {"0x26E1", 0x26E1, 0xF909},
        {"0x20E1 without mode bits", 0x20E1, 0},
        {"0x20E1 mode bit 0x01", 0x20E1, 0xF909, 0x01},
        {"0x2DE1 mode bit 0x02", 0x2DE1, 0xF909, 0x02},
        {"0x28E1 mode bits in a table", 0x28E1, 0, 0x03, 0x01},
        {"0x21E1 is not listed", 0x21E1, 0, 0x01},
        {"0x0ADA spaces off", 0x0ADA, 0},
        {"0x0ADA spaces on", 0x0ADA, 0x20, 0, 0, 1},
        {"0x40D4 spaces on", 0x40D4, 0x20, 0, 0, 1},
        {"0x01DA odd is not listed", 0x01DA, 0, 0, 0, 1},
        {"other 0xD4", 0x5FD4, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Every row writes all four settings, even those it leaves at their defaults, so that a
        // mode or table state from one row cannot leak into the next.
        g_eng.bModeM = r.bModeM;
        g_eng.doc.bTableState = r.bTable;
        g_eng.bSpacesForCodes = r.bSpaces;
        g_eng.dwMergeCodes = r.dwMerge;
        EXPECT_EQ(EngCodeToChar(kEngAfterCursor, r.w), r.ch);
    }
}

TEST_F(PredicatesTest, CodeToCharReadsTheText)
{
    CHARMAP map{};
    SysCharMapSetDefault(&map);
    // One entry differs from the default map, so the answer 0x0141 can come only from a lookup;
    // without a map a character stands for itself, as the row for 0x0041 above shows.
    map.awForward['A'] = 0x0141;
    g_eng.pfx.context.pCharMap = &map;
    EXPECT_EQ(EngCodeToChar(kEngAfterCursor, 'A'), 0x0141) << "a character goes through the map";
    // The map lives on this function's stack, so the engine must let go of it before the function
    // returns and the fixture is torn down.
    g_eng.pfx.context.pCharMap = nullptr;

    // The cursor argument counts pieces, not bytes: 1 puts it behind the extended character, with
    // the 0x14 break next. That break carries sub-code 0x8D in its data and the 0x15 break does
    // not, which is what separates 0xF90D from 0 below.
    Make({Ext(0x2400), V(kGroupBreak, 0x14, 0, kWith8D), V(kGroupBreak, 0x15), Ch("z")}, 1);
    EXPECT_EQ(EngCodeToChar(kEngBeforeCursor, 0x24F0), 0x2400);
    // An extended character takes four bytes in the text, so this step puts the same character
    // after the cursor instead of before it.
    EngTextMoveBack(4);
    EXPECT_EQ(EngCodeToChar(kEngAfterCursor, 0x24F0), 0x2400);
    EngTextMoveForward(4);
    EXPECT_EQ(EngCodeToChar(kEngAfterCursor, 0x14D0), 0xF90D) << "sub-code 0x8D after the cursor";
    // At gives the byte offset behind the first two pieces, so the list must match the start of
    // the one given to Make. The cursor then stands between the two breaks: 0x14 is read
    // backwards, 0x15 forwards.
    const DWORD dwAt = At({Ext(0x2400), V(kGroupBreak, 0x14, 0, kWith8D)}, 2);
    EngTextMoveForward(dwAt - Cursor());
    EXPECT_EQ(EngCodeToChar(kEngBeforeCursor, 0x14D0), 0xF90D) << "sub-code 0x8D before the cursor";
    EXPECT_EQ(Cursor(), dwAt) << "the cursor comes back";
    EXPECT_EQ(EngCodeToChar(kEngAfterCursor, 0x15D0), 0) << "no sub-code 0x8D";
}

TEST_F(PredicatesTest, CodeToCharLoadsTheBytesOfAnExtendedCharacterBeforeTheCursor)
{
    // 0xF0 straddles a block edge: two of its bytes lie in the front list, not in the window.
    BYTES text = Pattern(1022);
    const BYTES ext = Ext(0x5300);
    text.insert(text.end(), ext.begin(), ext.end());
    text.resize(text.size() + 3000, 'q');
    // The character fills bytes 1022 to 1025 and the block edge lies at 2 * 512 = 1024, so it is
    // cut in the middle, and the cursor at 1026 stands right behind it. The 3000 bytes after it
    // make the text, 4026 bytes in all, larger than the 2048-byte buffer.
    MakeTextWith(text, 1026, /*cbBlock=*/512, /*cbBuffer=*/2048);
    // Pushes blocks out of the window until a flush reports that it cannot go on; the limit of 8
    // keeps the loop finite if it never does.
    for (int i = 0; i < 8 && EngTextFlushFront() == 0; ++i) {
    }
    // If three or more bytes were still in the window, the read below might succeed without
    // fetching a block, and the test would prove nothing.
    ASSERT_LT(m_pText->pGapStart - m_pText->pBufStart, 3) << "fixture: fewer than 3 bytes before the gap";
    EXPECT_EQ(EngCodeToChar(kEngBeforeCursor, 0x00F0), 0x5300);
    EXPECT_EQ(Cursor(), 1026u);
}

// 1 means the code belongs to a word, 0 that it ends one. The position argument tells where the
// code stands, and kEngWordCodeOnly judges the code without looking up its character: 'J', mapped
// to 0x2400, gives 0 after the cursor but 1 as code only.
TEST_F(PredicatesTest, WordMembership)
{
    CHARMAP map{};
    SysCharMapSetDefault(&map);
    // Two letters map to characters that count as spaces, and 'L' to the direct neighbour of one,
    // so a test that accepted a range instead of the exact value would fail.
    map.awForward['J'] = 0x2400;
    map.awForward['K'] = 0xA500;
    map.awForward['L'] = 0x2401;
    g_eng.pfx.context.pCharMap = &map;
    struct ROW { const char* name; WORD w; int iPos; int iWord; };
    const ROW rows[] = {
        {"space character after the cursor", 0x20, kEngWordAfter, 1},
        {"stored space 0x80", 0x80, kEngWordCodeOnly, 0},
        {"hard space 0x81", 0x81, kEngWordAfter, 0},
        {"tab group", 0x02E0, kEngWordCodeOnly, 0},
        {"0xAE break", 0xAE, kEngWordCodeOnly, 0},
        {"0xCF break", 0xCF, kEngWordCodeOnly, 0},
        {"0x00D0", 0x00D0, kEngWordCodeOnly, 0},
        {"0xD0 subgroup 40", 0x28D0, kEngWordCodeOnly, 0},
        {"soft hyphen 0x82", 0x82, kEngWordAfter, 1},
        {"0xAD", 0xAD, kEngWordCodeOnly, 1},
        {"format code", 0x5FD4, kEngWordAfter, 1},
        {"attribute code", 0x01F2, kEngWordBefore, 1},
        {"empty code", 0x00, kEngWordAfter, 1},
        {"ideographic space 0x2400, judged", 'J', kEngWordAfter, 0},
        {"ideographic space 0xA500, judged", 'K', kEngWordBefore, 0},
        {"0x2401 is no space", 'L', kEngWordAfter, 1},
        {"ideographic space, code only", 'J', kEngWordCodeOnly, 1},
        {"0xF0, code only", 0x00F0, kEngWordCodeOnly, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(EngCodeIsWordChar(r.w, r.iPos), r.iWord);
    }
    g_eng.pfx.context.pCharMap = nullptr;
}

TEST_F(PredicatesTest, WordMembershipReadsExtendedCharacters)
{
    // The cursor stands between two extended characters, so the same group 0xF0 gives different
    // answers depending on the side that is read: 0x8200 ends a word, 0x5301 does not.
    Make({Ext(0x8200), Ext(0x5301), Ch("a")}, 1);
    EXPECT_EQ(EngCodeIsWordChar(0x00F0, kEngWordBefore), 0) << "0x8200 before the cursor";
    EXPECT_EQ(EngCodeIsWordChar(0x01F0, kEngWordAfter), 1) << "0x5301 after the cursor";
    EngTextMoveBack(4);
    EXPECT_EQ(EngCodeIsWordChar(0x00F0, kEngWordAfter), 0) << "0x8200 after the cursor";
    // At the top no block can be restored: the answer is 1.
    Make({Ch("a")}, 0);
    EXPECT_EQ(EngCodeIsWordChar(0x00F0, kEngWordBefore), 1);
}

// Checks which codes count as neutral (1) in the current state. The same code can change sides:
// 0x04D4 is neutral at kind 0 and not at kind 2, while 0x31D4 is the other way round.
TEST_F(PredicatesTest, NeutralCodes)
{
    struct ROW {
        const char* name; WORD w; int iAllowed;
        // The defaults describe a plain state, with 0x54 as the engine's own starting value for
        // option A. The row with 0x44 differs from it in bit 0x10 alone, and that is enough to
        // turn 0x1DD4 from 0 to 1.
        WORD wKind = 0; BYTE bOptionA = 0x54; BYTE bOptionB = 0; BYTE bModeM = 0; BYTE bTable = 0; BYTE bMerge = 0;
    };
    const ROW rows[] = {
        {"empty code", 0x00, 1},
        {"character", 0x41, 0},
        {"0x80", 0x80, 0}, {"0x81", 0x81, 0}, {"0x82", 0x82, 1}, {"0x83", 0x83, 0}, {"0x85", 0x85, 0},
        {"0x86", 0x86, 1}, {"0x8C skip", 0x8C, 1}, {"0x90", 0x90, 1}, {"0x91", 0x91, 0}, {"0x97", 0x97, 0},
        {"0x98", 0x98, 1}, {"0xAD", 0xAD, 1},
        {"0xAE skip break goes first", 0xAE, 1}, {"0xB3 skip break", 0xB3, 1}, {"0xB4 break", 0xB4, 0},
        {"0xCF break", 0xCF, 0},
        {"0xF0", 0x41F0, 0}, {"0xF1 skip", 0x00F1, 1}, {"0xF2", 0x03F2, 1}, {"0xFF", 0xFF, 1},
        {"0xDE, merge state clear", 0x01DE, 1}, {"0xDE, merge state 0x02", 0x01DE, 0, 0, 0x54, 0, 0, 0, 0x02},
        {"0x00D0", 0x00D0, 1}, {"0x01D0", 0x01D0, 0}, {"0x1DD0 skip break", 0x1DD0, 1}, {"0x22D0 skip break", 0x22D0, 1},
        {"0x23D0", 0x23D0, 0},
        {"0xD5", 0x00D5, 0}, {"0xD7", 0x04D7, 0}, {"0xDA", 0x02DA, 0}, {"0xE0", 0x00E0, 0},
        {"0xE2 skip", 0x07E2, 1}, {"0x5FD4 skip", 0x5FD4, 1},
        {"0x20D4", 0x20D4, 0}, {"0x41D4", 0x41D4, 0}, {"0x65D4", 0x65D4, 0}, {"0x31D4 kind 2", 0x31D4, 1, 2},
        {"0x04D4 kind 0", 0x04D4, 1}, {"0x04D4 kind 2", 0x04D4, 0, 2}, {"0x05D4 kind 3", 0x05D4, 0, 3},
        {"0x00DF", 0x00DF, 0}, {"0x01DF", 0x01DF, 1},
        {"0x20E1 no mode", 0x20E1, 1}, {"0x20E1 mode", 0x20E1, 0, 0, 0x54, 0, 0x01},
        {"0x2DE1 mode in table", 0x2DE1, 1, 0, 0x54, 0, 0x02, 0x01}, {"0x26E1 mode in table", 0x26E1, 0, 0, 0x54, 0, 0x02, 0x01},
        {"0x09D4", 0x09D4, 0}, {"0x0ED4", 0x0ED4, 0}, {"0x14D3", 0x14D3, 0}, {"0x31D4", 0x31D4, 0},
        {"0x09D4 kind 2", 0x09D4, 1, 2},
        {"0x1DD4 option A 0x54", 0x1DD4, 0}, {"0x1DD4 option A 0x44", 0x1DD4, 1, 0, 0x44},
        {"0x3AD4 option B clear", 0x3AD4, 0}, {"0x3BD4 option B 0x80", 0x3BD4, 1, 0, 0x54, 0x80},
        {"0x02D4", 0x02D4, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The kind is the key of the context stack's top entry; an empty stack answers 0.
        g_eng.pfxStack.cEntries = r.wKind == 0 ? 0 : 2;
        // With two entries on the stack, index 1 is the top one. For kind 0 the stack is empty and
        // the key written here is not in use.
        g_eng.pfxStack.aEntries[1].bKey = BYTE(r.wKind);
        g_eng.bOptionA = r.bOptionA;
        g_eng.bOptionB = r.bOptionB;
        g_eng.bModeM = r.bModeM;
        g_eng.doc.bTableState = r.bTable;
        g_eng.bMergeState = r.bMerge;
        EXPECT_EQ(EngCodeAllowedHere(BYTE(r.w & 0xFF), BYTE(r.w >> 8)), r.iAllowed);
    }
}

// Relies on the state the fixture sets up and changes nothing, so it also guards the 0x54 default
// used in the table above.
TEST_F(PredicatesTest, NeutralCodesStartFromTheEngineDefaults)
{
    EXPECT_EQ(g_eng.bOptionA, 0x54);
    EXPECT_EQ(EngCodeAllowedHere(0xD4, 0x1D), 0);
    // The any-kind variant does not follow the current stack: 0x1DD4 is refused just above and
    // allowed here, and 0x04D4, neutral at kind 0, is refused as it is at kind 2.
    EXPECT_EQ(EngCodeAllowedAnyKind(0xD4, 0x1D), 1) << "kind word 2";
    EXPECT_EQ(EngCodeAllowedAnyKind(0xDF, 0x01), 0) << "group 0xDF";
    EXPECT_EQ(EngCodeAllowedAnyKind(0xD4, 0x04), 0);
}

// Transparent is wider than neutral: 0x80 and 0xCF are not neutral in the test above, yet both are
// transparent here. A hard return changes from 0 to 1 once bRevealCodes is set.
TEST_F(PredicatesTest, Transparency)
{
    struct ROW { const char* name; WORD w; BYTE bReveal; int iTransparent; };
    const ROW rows[] = {
        {"neutral code", 0x02D4, 0, 1},
        {"character", 0x41, 0, 0},
        {"0x83 belongs to a word", 0x83, 0, 0},
        {"hard return", 0xCC, 0, 0},
        {"soft return 0xCF", 0xCF, 0, 1},
        {"hard return, reveal codes shown", 0xCC, 0x01, 1},
        {"stored space", 0x80, 0, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.bRevealCodes = r.bReveal;
        EXPECT_EQ(EngCodeIsTransparent(r.w), r.iTransparent);
    }
}

// The two functions differ for 0x8C alone, which the base form does not skip. The rows sit at the
// edges of the ranges: index 29 (0xB3, 0x1DD0) is skipped and index 28 (0xB4, 0x1CD0) is not.
TEST_F(PredicatesTest, SkipCodes)
{
    struct ROW { const char* name; WORD w; int iSkip; int iBase; };
    const ROW rows[] = {
        {"0x8C", 0x008C, 1, 0}, {"empty code", 0x0000, 1, 1}, {"0x88", 0x0088, 1, 1},
        {"0xE2 any subgroup", 0x33E2, 1, 1}, {"0xF1 any kind", 0x02F1, 1, 1},
        {"0x5FD4", 0x5FD4, 1, 1}, {"0x54D4", 0x54D4, 1, 1}, {"0x55D4", 0x55D4, 1, 1}, {"0x56D4", 0x56D4, 0, 0},
        {"index 29 0xB3", 0x00B3, 1, 1}, {"index 34 0xAE", 0x00AE, 1, 1}, {"index 28 0xB4", 0x00B4, 0, 0},
        {"0x1DD0", 0x1DD0, 1, 1}, {"0x22D0", 0x22D0, 1, 1}, {"0x1CD0", 0x1CD0, 0, 0},
        {"character", 0x0041, 0, 0}, {"0x89", 0x0089, 0, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(EngIsSkipCode(r.w), r.iSkip);
        EXPECT_EQ(EngIsSkipCodeBase(r.w), r.iBase);
    }
}

TEST_F(PredicatesTest, MarkCodesAndClosingCodes)
{
    struct ROW { const char* name; BYTES code; int iNotMark; };
    // The word does not decide by itself: 0x00DD is a mark with data 33 and none with 32, 45 or no
    // data. 33 and 44 are the outermost values accepted here, and subgroup 0x02 is refused even
    // with 33.
    const ROW rows[] = {
        {"0x00DD, 33", W(0x00DD, 2, {33}), 0},
        {"0x0ADD, 44", W(0x0ADD, 2, {44}), 0},
        {"0x00DD, 45", W(0x00DD, 2, {45}), 1},
        {"0x00DD, 32", W(0x00DD, 2, {32}), 1},
        {"0x00DD without data", W(0x00DD, 2), 1},
        {"0x02DD, 33", W(0x02DD, 2, {33}), 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The code has to stand at the cursor, because its data byte is read from the text.
        Make({r.code}, 0);
        // Rebuilds the code word from the first two bytes, group low and subgroup high: 0xDD and
        // 0x0A give 0x0ADD.
        EXPECT_EQ(EngIsNotDDMark(WORD(r.code[0] | (r.code[1] << 8))), r.iNotMark);
    }
    EXPECT_EQ(EngIsNotDDMark(0x41), 1);
    EXPECT_EQ(EngIsNotClosingDD(0x01DD), 0);
    EXPECT_EQ(EngIsNotClosingDD(0x00DD), 1);
    EXPECT_EQ(EngIsNotClosingDD(0x01D4), 1);
}

// The rule has three answers, 0, 1 and 2, and depends on its arguments alone, so no fixture is
// needed. For 0xF3 the mask is tested against the subgroup: 0x13 & 0x10 is set and gives 1, 0x03 &
// 0x10 is 0 and gives 0. For 0xE0 the second flag alone gives 2, but both flags together give 0.
TEST(Predicates, BracketKeepRule)
{
    struct ROW { const char* name; WORD w; BYTE bMask; int fFlag, fFlag2; int iRule; };
    const ROW rows[] = {
        {"0x18D4 without flag", 0x18D4, 0, 0, 0, 0}, {"0x63D4 with flag", 0x63D4, 0, 1, 0, 1},
        {"0xF2 with flag", 0x05F2, 0, 1, 0, 1}, {"0xF3 mask and subgroup 0x10", 0x13F3, 0x10, 0, 0, 1},
        {"0xF3 subgroup without 0x10", 0x03F3, 0x10, 0, 0, 0},
        {"character", 0x41, 0, 0, 0, 0}, {"0x80", 0x80, 0, 1, 1, 0},
        {"0xE0 with flag2", 0x00E0, 0, 0, 1, 2}, {"0xF0 with flag2", 0x41F0, 0, 0, 1, 2},
        {"0xE0 with both flags", 0x00E0, 0, 1, 1, 0},
        {"0x8D", 0x8D, 0, 0, 0, 0}, {"0xCC", 0xCC, 0, 0, 0, 0}, {"0x05D0", 0x05D0, 0, 0, 0, 0},
        {"0xDD", 0x00DD, 0, 0, 0, 0}, {"0x42D4", 0x42D4, 0, 0, 0, 0},
        {"0x02D4 goes on", 0x02D4, 0, 0, 0, 2}, {"0x89 goes on", 0x89, 0, 0, 0, 2}, {"empty code", 0x00, 0, 0, 0, 2},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(EngBracketKeepRule(r.w, r.bMask, r.fFlag, r.fFlag2), r.iRule);
    }
}

}  // namespace

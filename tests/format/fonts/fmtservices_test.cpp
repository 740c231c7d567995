// Tests of the small shared routines: parameter measures, bit sets, the line-fit test, the
// identity matrix, file time freshness and box sizing.
#include "format/fonts/fmtservices.h"

#include "engine/tokenparam.h"
#include "engine/engstate.h"
#include "engine/numbering.h"
#include "format/fmtstate.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/dialog.h"
#include "platform/win/winuser.h"
#include "platform/maker/wio/wio.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

// The measure letters keep their number as the raw bytes of a double, so the value is copied into
// abValue byte for byte; the setters used for the other cells take whole numbers.
TOKENPARAM MeasureCell(DWORD dwLetter, double d)
{
    TOKENPARAM c;
    std::memcpy(c.abValue, &d, sizeof d);
    c.dwType = dwLetter;
    c.wFlags = 0;
    return c;
}

TEST(FmtServices, ParamCellsBecomeDocumentUnits)
{
    TOKENPARAM e, w, x, q;
    e.SetTypeE(0x12345, 0);
    w.SetTypeW(-300, 0);
    x.SetTypeX(0xFFF0, 0);
    q.SetInteger(77, 0);
    const struct {
        const char* name;
        TOKENPARAM cell;
        LONG lUnits;
    } rows[] = {
        {"2.54 centimetres", MeasureCell(kTpCentimetres, 2.54), 1200},
        {"1.5 inches", MeasureCell(kTpInches, 1.5), 1800},
        {"25.4 millimetres", MeasureCell(kTpMillimetres, 25.4), 1200},
        {"72 points", MeasureCell(kTpPoints, 72.0), 1200},
        {"'E' gives its 16-bit value", e, 0x2345},
        {"'W' is signed", w, -300},
        {"'X' is unsigned", x, 0xFFF0},
        {"an integer is no measure", q, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(FmtParamToDocUnits(r.cell), r.lUnits);
    }
}

TEST(FmtServices, BitSetsTestAndCopyWithinTheirCounts)
{
    WORD awSrc[2] = {0x8005, 0x0001};   // bits 0, 2, 15, 16
    // Bit n lies in word n / 16 at position n % 16, so the set's 17 bits are the whole first word
    // and the lowest bit of the second. An index outside 0 to 16 answers 0, and 40 would even lie
    // beyond the array's two words.
    const FMTBITSET src{awSrc, 17};
    const struct {
        int n;
        int nBit;
    } tests[] = {{0, 1}, {1, 0}, {2, 1}, {15, 1}, {16, 1}, {17, 0}, {-1, 0}, {40, 0}};
    for (const auto& t : tests) {
        SCOPED_TRACE(t.n);
        EXPECT_EQ(FmtBitSetTest(src, t.n), t.nBit);
    }
    // 20 bits from bit 10: only min(17, 20 - 10) = 10 bits are copied; the rest keeps its value.
    WORD awDst[2] = {0x0000, 0xFFFF};
    // The target starts with zeros in word 0 and ones in word 1, so a wrong write shows in either
    // direction. Source bits 0 and 2 land on bits 10 and 12, giving 0x1400 in word 0, and source
    // bits 6 to 9, all zero, clear bits 16 to 19, giving 0xFFF0 in word 1.
    FMTBITSET dst{awDst, 20};
    FmtBitSetCopy(dst, src, 10);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(FmtBitSetTest(dst, 10 + i), FmtBitSetTest(src, i));
    }
    EXPECT_EQ(awDst[1] & 0xFFF0, 0xFFF0) << "bits from 20 on are untouched";
    EXPECT_EQ(awDst[0] & 0x03FF, 0) << "bits before 10 are untouched";
    // A start equal to the target's count leaves no bits to copy, and a negative start is outside
    // the set. Both calls must leave the two words exactly as the first copy made them.
    const WORD awBefore[2] = {awDst[0], awDst[1]};
    FmtBitSetCopy(dst, src, 20);
    FmtBitSetCopy(dst, src, -1);
    EXPECT_EQ(awDst[0], awBefore[0]);
    EXPECT_EQ(awDst[1], awBefore[1]);
}

// The answer 1 means that a break was already taken or that the width has passed the limit, and 0
// means that the line can go on. Callers must not read the 1 as "there is room".
TEST(FmtServices, LineFitsMarksTheLimitOnlyWhenThereIsRoom)
{
    // The formatter state is one global shared with other tests, so the whole of it is kept here
    // and put back at the end.
    const FMTSTATE saved = g_fmt;
    // With these two values the comparison is strict: 4901 + 100 = 5001 passes 5000 and answers 1,
    // while 4900 + 100 = 5000 only reaches it, answers 0 and adds kFmtModeAtRight to the mode.
    g_fmt.spaceWidth = 100;
    g_fmt.lineLimit = 5000;
    const struct {
        const char* name;
        WORD wModeIn;
        LONG lWidth;
        int nFits;
        WORD wModeOut;
    } rows[] = {
        {"a break taken answers 1 and leaves the mode", kFmtModeBreakTaken, 0, 1, kFmtModeBreakTaken},
        {"width and space pass the limit", 0, 4901, 1, 0},
        {"width and space reach the limit", 0, 4900, 0, kFmtModeAtRight},
        {"room left", kFmtModeRaw, 100, 0, kFmtModeRaw | kFmtModeAtRight},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The mode is set afresh for each row because the call adds a bit to it; a bit left from
        // one row would spoil the next.
        g_fmt.fmtMode = r.wModeIn;
        EXPECT_EQ(FmtLineFits(r.lWidth), r.nFits);
        EXPECT_EQ(g_fmt.fmtMode, r.wModeOut);
    }
    g_fmt = saved;
}

TEST(FmtServices, IdentityMatrix)
{
    // The nines make sure that every matrix field is really written, the zeros of the identity
    // included, and the flags start at 0 so that their new value shows too.
    CTFMMATRIX m{0, 9, 9, 9, 9, 9, 9};
    FmtInitIdentityMatrix(&m);
    EXPECT_EQ(m.dwFlags, 7u);
    EXPECT_EQ(m.eM11, 1.0);
    EXPECT_EQ(m.eM22, 1.0);
    EXPECT_EQ(m.eM12, 0.0);
    EXPECT_EQ(m.eM21, 0.0);
    EXPECT_EQ(m.eDx, 0.0);
    EXPECT_EQ(m.eDy, 0.0);
}

// The time passed in is the reference and the file's own stamp is compared with it. Without a file
// or a descriptor there is no stamp to compare, and the answer is "fresh".
TEST(FmtServices, AFileIsFreshUpTo96UnitsAfterTheTime)
{
    EXPECT_EQ(FmtFileTimeFresh(nullptr, 0), 1) << "no file";
    WFILE unopened;
    EXPECT_EQ(FmtFileTimeFresh(&unopened, 0), 1) << "no descriptor";
    WFILE* pFile = wtopen(0);
    ASSERT_NE(pFile, nullptr);
    // The stamp is set to a known time through the descriptor.
    const time_t tStamp = 1000000;
    // futimens takes the access time first and the modification time second; both get the same
    // value, so it does not matter which of them is read back.
    const struct timespec times[2] = {{tStamp, 0}, {tStamp, 0}};
    ASSERT_EQ(futimens(pFile->fd, times), 0);
    // The stamp is read back first, to show that it arrives in whole seconds and unchanged. The
    // rows below depend on that number.
    DWORD dwStamp = 0;
    ASSERT_EQ(wfiletime(pFile, &dwStamp), 0);
    EXPECT_EQ(dwStamp, static_cast<DWORD>(tStamp));
    // The age is the stamp less the given time: 1000000 - 999904 = 96 is still fresh and 97 is
    // not. In the first row the stamp is 10 before the time, which must count as fresh although an
    // unsigned subtraction would wrap to a huge age.
    const struct {
        const char* name;
        DWORD dwTime;
        int nFresh;
    } rows[] = {
        {"older than the time", tStamp + 10, 1},
        {"the same", tStamp, 1},
        {"96 units later", tStamp - 96, 1},
        {"97 units later", tStamp - 97, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(FmtFileTimeFresh(pFile, r.dwTime), r.nFresh);
    }
    wclose(pFile);
}

TEST(FmtServices, BoxSizingScalesClampsAndFixesTheLesserOverflow)
{
    // Each box has 2100 - 100 = 2000 units of width and 1500 of height at its disposal. Border and
    // margin add 20 + 30 = 50 across and 10 + 40 = 50 down, and these 50 are taken off before
    // scaling and added again after it.
    const auto Box = [](BYTE bMode, LONG cx, LONG cy) {
        FMTBOXSIZING b{};
        b.bMode = bMode;
        b.fMayScale = TRUE;
        b.lLeft = 100;
        b.lRightLimit = 2100;   // width up to 2000
        b.lHeightLimit = 1500;
        b.lWidth = cx;
        b.lHeight = cy;
        b.lBorderH = 20;
        b.lMarginH = 30;
        b.lBorderV = 10;
        b.lMarginV = 40;
        return b;
    };
    // Mode 1 derives the width from the height, mode 2 the height from the width, and mode 3 takes
    // both from the content. Height 650 gives (650 - 50) x 800 / 400 + 50 = 1250; width 450 gives
    // (450 - 50) x 400 / 800 + 50 = 250; height 1050 gives 2050, cut to 2000. A content height of
    // 0 cannot be a divisor, so that box keeps its 333.
    const struct {
        const char* name;
        FMTBOXSIZING box;
        FMTBOXCONTENT content;
        BYTE bMode;
        BOOL fClamped;
        LONG cx, cy;
    } rows[] = {
        {"both from the content, borders and margins added", Box(3, 0, 0), {800, 400}, 3, FALSE, 850, 450},
        {"width from a fixed height", Box(1, 0, 650), {800, 400}, 1, FALSE, 1250, 650},
        {"height from a fixed width", Box(2, 450, 0), {800, 400}, 2, FALSE, 450, 250},
        {"no scaling without a content height", Box(1, 333, 650), {800, 0}, 1, FALSE, 333, 650},
        {"a width too wide is clamped", Box(1, 0, 1050), {800, 400}, 1, TRUE, 2000, 1050},
        // 3000 + 50 passes 2000 by 1050; 1000 + 50 passes nothing: the height is fixed (mode 1),
        // the width follows it and is clamped again.
        {"mode 3 keeps the axis that overflowed less", Box(3, 0, 0), {3000, 1000}, 1, TRUE, 2000, 1050},
        // 1900 + 50 fits; 2000 + 50 passes 1500 by 550 while the width passes nothing: the width
        // is fixed and the height follows: 2000 x (1950 - 50) / 1900 + 50.
        {"mode 3 with a height too high", Box(3, 0, 0), {1900, 2000}, 2, TRUE, 1950, 1500},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The call writes the new sizes into the box it is given, so it works on a copy and the
        // row keeps its input.
        FMTBOXSIZING b = r.box;
        // The 2 is neither TRUE nor FALSE, so a call that forgets to report the clamping fails the
        // comparison in every row.
        BOOL fClamped = 2;
        EXPECT_EQ(FmtBoxSize(b, r.content, &fClamped), r.bMode);
        EXPECT_EQ(fClamped, r.fClamped);
        EXPECT_EQ(b.lWidth, r.cx);
        EXPECT_EQ(b.lHeight, r.cy);
    }
}

}  // namespace

namespace {

TEST(FmtServices, SmallLookups)
{
    // The index is added to a base of 1024, so 3 becomes 1027, and the owner is kept as the
    // address passed in, not as a copy.
    FMTKEYREQUEST req{};
    int owner = 0;
    FmtKeyIndexInit(&req, 3, &owner);
    EXPECT_EQ(req.wKey, 1027);
    EXPECT_EQ(req.wKind, 21);
    EXPECT_EQ(req.wLength, 1);
    EXPECT_EQ(req.pOwner, &owner);

    // 0xFFFF ends the list, while 0 is an ordinary value that can be found. The 9 stands at 1 and
    // 3, and the first place is answered.
    const WORD list[] = {5, 9, 0, 9, 0xFFFF, 7};
    EXPECT_EQ(FmtTableFind(list, 9), 1);
    EXPECT_EQ(FmtTableFind(list, 0), 2);
    EXPECT_EQ(FmtTableFind(list, 7), -1) << "past the end mark";

    // The answer is 0 for the style looked for and 1 for anything else. Bit 0x200 makes no
    // difference, but bit 0x100 or another low byte does.
    EXPECT_EQ(FmtIsNotUnpairedStyle(0x00DD), 0);
    EXPECT_EQ(FmtIsNotUnpairedStyle(0x02DD), 0);
    EXPECT_EQ(FmtIsNotUnpairedStyle(0x01DD), 1) << "bit 0x100: paired";
    EXPECT_EQ(FmtIsNotUnpairedStyle(0x00D4), 1);
}

TEST(FmtServices, CharPairsNestUpToFourAndComeBackInOrder)
{
    // This copies the whole table, which is global. It serves as the expected value for 'c' below
    // and is written back at the end, whatever the pairs left behind.
    const auto saved = g_eng.abPlain;
    g_eng.abPlain['a'] = 'a';
    g_eng.abPlain['b'] = 'b';
    EXPECT_EQ(FmtDisableCharPair('a', 'b'), 1);
    EXPECT_EQ(g_eng.abPlain['a'], 0);
    EXPECT_EQ(g_eng.abPlain['b'], 0);
    // Each pair remembers the two values it found, so this one remembers 0 for 'a', not the
    // letter. That is why the pairs have to be undone in the reverse order.
    EXPECT_EQ(FmtDisableCharPair('a', 'c'), 1);   // 'a' is already 0 here
    EXPECT_EQ(FmtDisableCharPair('d', 'e'), 1);
    EXPECT_EQ(FmtDisableCharPair('f', 'g'), 1);
    EXPECT_EQ(FmtDisableCharPair('h', 'i'), 0) << "a fifth pair is not taken";
    EXPECT_NE(g_eng.abPlain['h'], 0);
    // These three calls undo the pairs f-g, d-e and a-c, the last taken first. Only the fourth
    // call, for a-b, holds the original 'a' and 'b'.
    FmtRestoreCharPair();
    FmtRestoreCharPair();
    FmtRestoreCharPair();
    EXPECT_EQ(g_eng.abPlain['a'], 0) << "the second pair put back the 0 it found";
    EXPECT_EQ(g_eng.abPlain['c'], saved['c']);
    FmtRestoreCharPair();
    EXPECT_EQ(g_eng.abPlain['a'], 'a');
    EXPECT_EQ(g_eng.abPlain['b'], 'b');
    FmtRestoreCharPair();   // none left
    g_eng.abPlain = saved;
}

}  // namespace

namespace {

// The length is in bytes of 16-bit text and includes the bracket and the separator: "iv) " is 4
// characters, so 8 bytes, and "XII)" with its tab is 5, so 10. Kind 3 is a lower-case numeral and
// kind 4 an upper-case one.
TEST(FmtServices, ListPrefixesAreRomanNumeralsBeforeABracketAndSpace)
{
    const struct {
        const char* name;
        std::u16string text;
        int nKind;
        WORD nValue;
        UINT cbLength;
    } rows[] = {
        {"lower case", u"iv) text", 3, 4, 8},
        {"upper case with a tab", u"XII)\tTitle", 4, 12, 10},
        {"no bracket", u"iv text", -1, 0, 0},
        {"no separator", u"iv)text", -1, 0, 0},
        {"mixed case is no numeral", u"iV) text", -1, 0, 0},
        {"not a numeral", u"ab) text", -1, 0, 0},
        {"empty", u"", -1, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The nines show that a text without a prefix still gets all three results written: kind
        // -1, value 0 and length 0.
        WORD nValue = 9;
        UINT cb = 9;
        int nKind = 9;
        FmtListPrefixLength(reinterpret_cast<LPCWSTR16>(r.text.c_str()), &nValue, &cb, &nKind);
        EXPECT_EQ(nKind, r.nKind);
        EXPECT_EQ(nValue, r.nValue);
        EXPECT_EQ(cb, r.cbLength);
    }
}

}  // namespace

namespace {

TEST(FmtServices, NodesAndItemLists)
{
    // A node made without neighbours points to itself in both directions, not to null, so code
    // that walks the links must stop at a self-link.
    FMTNODE* pA = FmtNodeNew(nullptr, nullptr);
    ASSERT_NE(pA, nullptr);
    EXPECT_EQ(pA->pNext, pA);
    EXPECT_EQ(pA->pPrev, pA);
    FMTNODE* pB = FmtNodeNew(pA, nullptr);
    ASSERT_NE(pB, nullptr);
    EXPECT_EQ(pB->pNext, pA);
    EXPECT_EQ(pB->pPrev, pB);
    // Making pB with pA as its next node does not join their memory: each is a block of its own on
    // the engine's heap and is freed separately.
    EngHeapFree(pA);
    EngHeapFree(pB);

    // The list stores the addresses it is given. The vector is sized once and never grows, so
    // those addresses stay valid, and 20 entries are enough to check the order from end to end.
    FMTITEMLIST list{};
    std::vector<int> items(20);
    for (int& i : items)
        ASSERT_EQ(FmtPushBackItem(&list, &i), 1);
    ASSERT_EQ(list.cItems, 20u);
    EXPECT_GE(list.cRoom, 20u);
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(list.ppItems[i], &items[i]) << i;
    // Only the list's own pointer array is given back; the items belong to the vector, and freeing
    // them here would corrupt it.
    FmtFreeItemList(&list);
    EXPECT_EQ(list.ppItems, nullptr);
    EXPECT_EQ(list.cItems, 0u);
}

TEST(FmtServices, TableRowsStartByTheirAlignment)
{
    // The text runs from 1000 to 9000. A right-aligned table of 3000 starts at 9000 - 3000 = 6000
    // and a centred one at 1000 + (8000 - 3000) / 2 = 3500. A table of 9000 would start at 0 or
    // 500, left of the text, and is held at 1000. Only kind 4 uses the last argument.
    const struct {
        const char* name;
        BYTE bAlign;
        LONG lColumns;
        LONG lStart;
    } rows[] = {
        {"left", 0, 3000, 1000},
        {"right", 1, 3000, 6000},
        {"right, too wide", 1, 9000, 1000},
        {"centred", 2, 3000, 3500},
        {"centred, too wide", 2, 9000, 1000},
        {"absolute", 4, 3000, 2222},
        {"an unknown kind", 3, 3000, 1000},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(FmtTableAlignStart(r.bAlign, 1000, 9000, r.lColumns, 2222), r.lStart);
    }
}

TEST(FmtServices, DialogNumbersAreWrittenInTheirMethod)
{
    HWND hDlg = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hDlg, nullptr);
    // For a child window the menu argument carries the control's identifier, so this edit box is
    // item 7 of the window above.
    ASSERT_NE(CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 80, 20, hDlg, reinterpret_cast<HMENU>(7), nullptr,
                              nullptr),
              nullptr);
    EXPECT_TRUE(FmtSetDlgNumber(hDlg, 7, 14, kEngNumRomanUpper));
    char sz[32] = {};
    GetDlgItemTextA(hDlg, 7, sz, sizeof sz);
    EXPECT_STREQ(sz, "XIV");
    EXPECT_TRUE(FmtSetDlgNumber(hDlg, 7, 305, 0));
    GetDlgItemTextA(hDlg, 7, sz, sizeof sz);
    EXPECT_STREQ(sz, "305");
    EXPECT_FALSE(FmtSetDlgNumber(hDlg, 8, 1, 0)) << "no such item";
    DestroyWindow(hDlg);
}

// The answer is 0 for a font packet and 1 for everything else: a packet of another type, one that
// is too short, or an id that names no packet.
TEST(FmtServices, FontPacketsAreType0WithTheirWholeRecord)
{
    PFXAREA* pArea = newPrefixArea();
    ASSERT_NE(pArea, nullptr);
    PFXAREA* pOld = g_eng.pfx.pArea;
    // The function under test gets only an id and looks it up in the engine's current prefix area,
    // so the test's own area has to be put there for the calls.
    g_eng.pfx.pArea = pArea;
    const DWORD dwFont = newPrefix(pArea, '0', 0, 184);
    const DWORD dwShort = newPrefix(pArea, '0', 0, 100);
    const DWORD dwOther = newPrefix(pArea, 85, 0, 184);
    EXPECT_EQ(FmtIsFontPacket(dwFont), 0);
    EXPECT_EQ(FmtIsFontPacket(dwShort), 1);
    EXPECT_EQ(FmtIsFontPacket(dwOther), 1);
    EXPECT_EQ(FmtIsFontPacket(9999), 1);
    // The old area goes back before the test's area is freed, so the engine does not keep a
    // pointer to released memory.
    g_eng.pfx.pArea = pOld;
    freePrefixArea(pArea);
}

}  // namespace

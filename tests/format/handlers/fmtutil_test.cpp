// fmtutil_test.cpp: numbering letters, attribute-carrying codes, the decimal alignment position
// and the code stack's saved windows.
#include "../breaks/linetest.h"

#include "format/breaks/tblstate.h"
#include "format/handlers/fmtutil.h"
#include "format/state/widewidth.h"

namespace {

// The styles have a gap at 5, which is refused below just like 9 beyond the last one.
TEST(FmtUtil, NumberingLettersGoBothWays)
{
    const struct {
        BYTE letter;
        BYTE style;
    } pairs[] = {{'1', 0}, {'a', 1}, {'A', 2}, {'i', 3}, {'I', 4}, {'0', 6}, {'O', 7}, {'F', 8}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(char(p.letter));
        // Both outputs start at values that the pairs do not expect, so a call that reports
        // success without writing is caught.
        BYTE style = 0xEE, letter = 0;
        EXPECT_EQ(FmtNumberStyleFromLetter(p.letter, &style), 0);
        EXPECT_EQ(style, p.style);
        EXPECT_EQ(FmtNumberLetterFromStyle(p.style, &letter), 0);
        EXPECT_EQ(letter, p.letter);
    }
    // One variable serves all four refused calls and must still hold 0xEE at the end: a refusal
    // leaves the caller's value alone.
    BYTE b = 0xEE;
    EXPECT_EQ(FmtNumberStyleFromLetter('x', &b), 1);
    EXPECT_EQ(FmtNumberStyleFromLetter(0, &b), 1);
    EXPECT_EQ(FmtNumberLetterFromStyle(5, &b), 1);
    EXPECT_EQ(FmtNumberLetterFromStyle(9, &b), 1);
    EXPECT_EQ(b, 0xEE);
}

TEST(FmtUtil, CodesThatEndACellOrAColumnTakeNoAttribute)
{
    // The attribute range test further down relies on the same division: there a 0x8C or a cell
    // end closes the run and stays outside it.
    const struct {
        const char* name;
        WORD code;
        int takes;
    } rows[] = {
        {"a character", 'a', 1},
        {"a table code", 0x02D4, 1},
        {"a skip code", 0x8C, 0},
        {"a cell end", 0xC6, 0},
        {"a column break", 0xC9, 0},
        {"a soft return ends neither", 0xCF, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(FmtCodeTakesAttr(r.code), r.takes);
    }
}

class DecimalAlign : public LineTest {};

TEST_F(DecimalAlign, TheOffsetComesFromTheColumnOrItsDigits)
{
    const WORD w0 = FmtWideWidth(WCHAR16('0'));
    // The digit width is measured, so these bounds keep the table meaningful: three digits must
    // fit in the room of 5000 - 1000 = 4000, or the two-digit row would be cut to the room
    // instead.
    ASSERT_GT(w0, 0);
    ASSERT_LT(3 * w0, 4000);
    struct ROW {
        const char* name;
        BYTE flags;
        WORD offset;
        WORD paraRight;
        WORD pos;
    };
    // limitLeft 1000: W is paraRight - 1000.
    const ROW rows[] = {
        {"an offset given", 0x08, 300, 5000, 4700},
        {"two digits", 0x20, 300, 5000, WORD(5000 - 3 * w0)},
        {"an offset as wide as the room", 0x08, 4000, 5000, WORD(5000 - (4000 - w0))},
        {"less room than a digit", 0x08, 300, WORD(1000 + w0 / 2), WORD(1000 + w0 / 2)},
    };
    FmtTableStateReset();
    // The handler looks up the column definition by this index, so the rows have to write entry 1.
    g_fmt.iCellColumn = 1;
    g_fmt.wLimitLeft = 1000;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmtTbl.columnDefs[1].alignFlags = r.flags;
        g_fmtTbl.columnDefs[1].alignOffset = r.offset;
        g_fmt.wParaRight = r.paraRight;
        EXPECT_EQ(FmtDecimalAlignPos(), r.pos);
    }
}

TEST(FmtUtil, SavedCodeStacksComeBackUnchangedLastFirst)
{
    FMTCODESTACK& st = g_fmt.codeStack;
    for (UINT i = 0; i < kFmtCodeStackMax; ++i)
        st.aEntries[i] = FMTCODEENTRY{WORD(0x100 + i), 1000 + i};
    st.cEntries = kFmtCodeStackMax;
    const FMTCODESTACK first = st;
    ASSERT_EQ(FmtCodeStackSave(), 0);
    // Only the count and the first code change, so the slots from the third on still hold the
    // first window's entries. The comparisons cover the whole structure and therefore ask for
    // those unused slots back as well.
    st.cEntries = 3;
    st.aEntries[0].wCode = 0xFB;
    const FMTCODESTACK second = st;
    ASSERT_EQ(FmtCodeStackSave(), 0);     // the array grows past its first 20 entries
    // The live window is wiped so that the match after the restore can only come from the saved
    // copy.
    st = FMTCODESTACK{};
    ASSERT_EQ(FmtCodeStackRestore(), 0);
    EXPECT_EQ(std::memcmp(&st, &second, sizeof(st)), 0);
    ASSERT_EQ(FmtCodeStackRestore(), 0);
    EXPECT_EQ(std::memcmp(&st, &first, sizeof(st)), 0);
    EXPECT_EQ(FmtCodeStackRestore(), 1);
    EXPECT_EQ(std::memcmp(&st, &first, sizeof(st)), 0) << "nothing saved: the window stays";
    // The stack belongs to the global state, and later tests should not find a full one.
    g_fmt.codeStack = FMTCODESTACK{};
}

}  // namespace

#include "format/handlers/tabledef.h"

namespace {

TEST(TableDef, TheSavedAreaGrowsByColumnUpToTheTableLimit)
{
    // The size is 45 fixed bytes and 19 for each column, so three columns need 57 + 45 = 102.
    EXPECT_EQ(FmtTableDefSavedSize(0), 45);
    EXPECT_EQ(FmtTableDefSavedSize(3), 3 * 19 + 45);
    EXPECT_EQ(FmtTableDefSavedSize(64), 64 * 19 + 45);
    EXPECT_EQ(FmtTableDefSavedSize(65), 0);
    // 3447 * 19 + 45 = 65538, which in 16 bits would come out as 2. The column count is refused
    // before such a small length could be used.
    EXPECT_EQ(FmtTableDefSavedSize(3447), 0) << "would wrap the 16-bit length";
}

TEST(TableDef, LineGeometryIsWrittenInItsOrder)
{
    g_fmt.wParaLeft = 0x0102;
    g_fmt.wParaRight = 0x0304;
    g_fmt.wLimitLeft = 0x0506;
    g_fmt.wLimitRight = 0x0708;
    // The eight bytes go in from index 1, leaving a zero on either side that would show a write
    // outside them. The returned pointer is the place right after the last word.
    BYTE buf[10] = {};
    EXPECT_EQ(FmtSaveLineGeometry(buf + 1), buf + 9);
    EXPECT_EQ(std::vector<BYTE>(buf, buf + 10), (std::vector<BYTE>{0, 2, 1, 4, 3, 6, 5, 8, 7, 0}));
}

}  // namespace

#include "boxes/seams.h"
#include "engine/codes.h"

namespace {

using FmtUtilText = LineTest;

// A paragraph-number pair is replaced from a whole begin code, the old number text going with it;
// a line without a pair, or a code that is not whole, changes nothing.
TEST_F(FmtUtilText, AParagraphNumberPairIsReplacedFromAWholeCode)
{
    const BYTES oldBegin = W(0x32D4, 0x82, {1, 1});
    const BYTES end = W(0x33D4, 0x83);
    Make({oldBegin, Ch("1."), end, Ch("ab")}, 0);
    // The new data is a byte longer than the old, so the replacement has to move the text behind
    // it and not just overwrite in place.
    const BYTES newBegin = W(0x32D4, 0x82, {7, 8, 9});
    EXPECT_EQ(FmtParaNumberCodeReplace(newBegin.data(), UINT(newBegin.size())), 0);
    EXPECT_EQ(Text(), Txt({newBegin, end, Ch("ab")}));
    EXPECT_EQ(Cursor(), 0u) << "before the new begin code";

    Make({Ch("ab")}, 1);
    EXPECT_EQ(FmtParaNumberCodeReplace(newBegin.data(), UINT(newBegin.size())), 1);
    EXPECT_EQ(Text(), Txt({Ch("ab")}));
    Make({oldBegin, end}, 0);
    EXPECT_EQ(FmtParaNumberCodeReplace(newBegin.data(), UINT(newBegin.size()) - 1), 1) << "not whole";
    EXPECT_EQ(Text(), Txt({oldBegin, end}));
}

TEST_F(FmtUtilText, TheNumberStyleCodeIsWrittenBeforeTheCursor)
{
    Make({Ch("ab")}, 1);
    FmtInsertNumberStyleCode(3, 0x41);
    EXPECT_EQ(Text(), Txt({Ch("a"), W(0x06D9, 0, {3, 0x41}), Ch("b")}));
    // The cursor stays at 1, which is in front of the new code, so that code is the next thing
    // read.
    EXPECT_EQ(Cursor(), 1u);
}

TEST(FmtUtil, ShiftingDownMovesOverlappingBytes)
{
    BYTES b{1, 2, 3, 4, 5, 6};
    // Bytes 3 to 5 move to 1 to 3, and index 3 is in both ranges. Its 4 has to be read before the
    // 6 is written there, so the copy must run upward from the low end.
    FmtCodeShiftDown(b.data() + 1, 3, b.data() + 3);
    EXPECT_EQ(b, (BYTES{1, 4, 5, 6, 5, 6}));
    FmtCodeShiftDown(b.data(), 0, b.data() + 5);
    EXPECT_EQ(b[0], 1);
}

// Alignment kinds across the range 1000 to 1999 for a box 200 wide at 1300 (right edge 1499).
TEST(FmtUtil, ABoxTakesItsPlaceByItsAlignmentKind)
{
    // Both edges belong to the box and to the range. Right alignment gives 1999 - 199 = 1800, and
    // centring halves the free 1000 - 200 = 800 and adds 400 to 1000.
    const struct {
        const char* name;
        BYTE bKind;
        LONG lLeft, lRight;
    } rows[] = {
        {"right", kFmtBoxAlignRight, 1800, 1999},
        {"centre", kFmtBoxAlignCentre, 1400, 1599},
        {"full width", kFmtBoxAlignFull, 1000, 1999},
        {"none: kept", 0, 1300, 1499},
        {"another kind: kept", 16, 1300, 1499},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        BOXRECORD box{};
        box.lLeft = 1300;
        box.lRight = 1499;
        box.lTop = 10;
        box.lBottom = 20;
        FmtBoxAlignPos(&box, r.bKind, 1000, 1999);
        EXPECT_EQ(box.lLeft, r.lLeft);
        EXPECT_EQ(box.lRight, r.lRight);
        EXPECT_EQ(box.lTop, 10);
        EXPECT_EQ(box.lBottom, 20);
    }
    // The range 0 to 100 holds 101 units, so a box of 50 leaves 51 free; 25 go to the left and 26
    // to the right.
    EXPECT_EQ(FmtBoxAlignKindOffset(kFmtBoxAlignCentre, 0, 100, 50, 7), 25) << "the odd unit goes right";
}

}  // namespace

#include "commands/counterdef.h"
#include "engine/counters.h"
#include "engine/pfxbuild.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "format/handlers/structstate.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"

namespace {

// The text fixture with a prefix area of its own, bound for the packet reads and the cache.
class FmtUtilPackets : public LineTest {
protected:
    void SetUp() override
    {
        LineTest::SetUp();
        m_pSaved = g_eng.pfx.pArea;
        m_pArea = newPrefixArea();
        ASSERT_NE(m_pArea, nullptr);
        g_eng.pfx.pArea = m_pArea;
        PfxBindCacheReaders(m_pArea);
    }
    void TearDown() override
    {
        // Counter entries are kept by packet number in global state, and these numbers mean
        // nothing once this test's area is gone.
        EngCounterValuesFree(&g_eng.counters);
        // The cache readers are unbound and the old area is put back before the free, so nothing
        // global still points at freed memory.
        PfxBindCacheReaders(nullptr);
        g_eng.pfx.pArea = m_pSaved;
        freePrefixArea(m_pArea);
        LineTest::TearDown();
    }
    WORD Packet(BYTE bType, const BYTES& data, BYTE bFlags = 0)
    {
        const DWORD id = newPrefix(m_pArea, bType, bFlags, LONG(data.size()));
        EXPECT_NE(id, 0u);
        // Empty data is not written at all, which gives a packet that exists with size 0, as one
        // of the refused rows below needs.
        if (!data.empty()) {
            EXPECT_EQ(writePrefixData(m_pArea, id, 0, data.data(), LONG(data.size())), LONG(data.size()));
        }
        return WORD(id);
    }
    // A counter definition of three levels whose methods are 1, 2, 3, 4, 0.
    WORD Counter()
    {
        BYTES def(kEdtCounterDefBytes, 0);
        def[0] = 'c';
        // Byte 32 is the level count and the methods start at byte 33. All five are filled
        // although three levels are declared, and the refresh is expected to copy all five.
        def[32] = 3;
        const BYTE methods[] = {1, 2, 3, 4, 0};
        std::copy(std::begin(methods), std::end(methods), def.begin() + 33);
        return Packet(kEdtCounterPacketType, def, kEdtCounterPacketFlags);
    }
    PFXAREA* m_pArea = nullptr;
    PFXAREA* m_pSaved = nullptr;
};

// The counter's entry words: count, five values, five methods, five widths.
std::vector<WORD> EntryWords(WORD wPacket)
{
    const CTRRECORD* p = EngFindCounterValues(&g_eng.counters, wPacket);
    // A missing entry gives an empty vector, so a comparison fails cleanly and the refused cases
    // can test for it.
    return p == nullptr ? std::vector<WORD>{} : std::vector<WORD>(p->awLevels, p->awLevels + 16);
}

TEST_F(FmtUtilPackets, ANumberingRefreshTakesTheMethodsAndKeepsOrRestartsTheValues)
{
    const WORD wCounter = Counter();
    const auto seed = [&] {
        CTRRECORD* p = EngCounterValuesGet(&g_eng.counters, wCounter);
        ASSERT_NE(p, nullptr);
        // The words become 5, then 11 to 15, five zeros and five nines. Values, methods and widths
        // thus all differ from what a restart writes, and each group can be judged separately.
        for (WORD i = 0; i < 16; ++i)
            p->awLevels[i] = WORD(i == 0 ? 5 : (i <= 5 ? 10 + i : (i <= 10 ? 0 : 9)));
    };
    seed();
    EXPECT_EQ(FmtNumberDefRefresh0(wCounter), 0);
    EXPECT_EQ(EntryWords(wCounter), (std::vector<WORD>{5, 11, 12, 13, 14, 15, 1, 2, 3, 4, 0, 9, 9, 9, 9, 9}))
        << "flag 0: the values and widths stay, the methods are the definition's";

    // The first refresh has already put the methods in, so the entry is seeded again to show that
    // this call writes them too.
    seed();
    EXPECT_EQ(FmtNumberDefRefresh1(wCounter), 0);
    EXPECT_EQ(EntryWords(wCounter), (std::vector<WORD>{5, 1, 1, 1, 1, 1, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0}))
        << "flag 1: the values start again";

    // This second packet has no entry yet, so even the refresh that keeps values has none to keep
    // and starts them at 1. The count is 5, not the definition's three levels.
    const WORD wNew = Counter();
    EXPECT_EQ(FmtNumberDefRefresh0(wNew), 0);
    EXPECT_EQ(EntryWords(wNew), (std::vector<WORD>{5, 1, 1, 1, 1, 1, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0}))
        << "a packet without an entry gets one";

    BYTES shortDef(kEdtCounterDefBytes - 1, 0);
    const WORD wShort = Packet(kEdtCounterPacketType, shortDef, kEdtCounterPacketFlags);
    const WORD wOther = Packet(1, BYTES(kEdtCounterDefBytes, 0));
    // The refused packets are a definition one byte short, one of another type, number 0 and a
    // number never made. For 0 only the return value is judged.
    for (WORD w : {wShort, wOther, WORD(0), WORD(999)}) {
        SCOPED_TRACE(w);
        EXPECT_EQ(FmtNumberDefRefresh1(w), 1);
        EXPECT_TRUE(EntryWords(w).empty() || w == 0);
    }
}

TEST(FmtUtil, ForgettingAStyleClearsOnlyItsReferences)
{
    constexpr WORD kGone = 7;
    constexpr WORD kKept = 8;
    WORD* const fields[] = {&g_eng.wOpenStyle,  &g_eng.wCurrentStyle, &g_fmt.wOpenStyle,     &g_eng.wSysStyle18,
                            &g_eng.wSysStyle34, &g_eng.wSysStyle35,   &g_eng.wCurOutlineId9};
    for (WORD* p : fields)
        *p = kGone;
    // Levels alternate between the two styles, so clearing the whole array or only the first match
    // would both fail.
    for (UINT i = 0; i < 8; ++i)
        g_eng.awCurOutlineIds[i] = (i % 2) == 0 ? kGone : kKept;
    g_eng.wCurOutline = kGone;

    FmtForgetStylePacket(kGone);
    for (WORD* p : fields)
        EXPECT_EQ(*p, 0);
    for (UINT i = 0; i < 8; ++i)
        EXPECT_EQ(g_eng.awCurOutlineIds[i], (i % 2) == 0 ? 0 : kKept) << "level " << i;
    EXPECT_EQ(g_eng.wCurOutline, kGone) << "the outline definition itself is another packet's business";

    *fields[0] = kKept;
    // Neither 0 nor 7 matches the 8 now in the first field, so both calls must leave it.
    FmtForgetStylePacket(0);
    FmtForgetStylePacket(kGone);
    EXPECT_EQ(*fields[0], kKept);

    // These are globals that outlive the test, so no made-up style number may remain in them.
    for (WORD* p : fields)
        *p = 0;
    std::fill(std::begin(g_eng.awCurOutlineIds), std::end(g_eng.awCurOutlineIds), WORD(0));
    g_eng.wCurOutline = 0;
}

// A position list as the engine keeps it: a count, then {id, position} records.
BYTES PositionList(std::initializer_list<std::pair<WORD, LONG>> records)
{
    // The count takes two bytes and each record six, all low byte first: position 500 is stored as
    // F4 01 00 00, and -1 as four FF bytes.
    BYTES v{BYTE(records.size()), 0};
    for (const auto& [w, l] : records) {
        v.push_back(BYTE(w));
        v.push_back(BYTE(w >> 8));
        for (int i = 0; i < 4; ++i)
            v.push_back(BYTE(DWORD(l) >> (8 * i)));
    }
    return v;
}

TEST_F(FmtUtilPackets, AStyleMarkerIsValidOnceAPositionIsWrittenBack)
{
    const WORD wStyle = Packet(kPfxTypeStyle, pfxbuild::Style(1, 0, 1, u"Body"));
    const WORD wOutline = Packet(kPfxTypeOutline, pfxbuild::Outline(0, 1, u"Out"));
    EXPECT_EQ(FmtStyleMarkerValid(wStyle), 0) << "a fresh entry has no position";

    const BYTES list = PositionList({{wStyle, 500}, {wOutline, 7}, {999, 3}});
    EXPECT_EQ(FmtApplyFontPackets(list.data(), list.size()), 1) << "only the style is written";
    EXPECT_EQ(FmtStyleMarkerValid(wStyle), 1);
    EXPECT_EQ(PfxCacheGet(wStyle)->lPosition, 500);
    EXPECT_EQ(FmtStyleMarkerValid(wOutline), 0) << "not a style";
    EXPECT_EQ(FmtStyleMarkerValid(999), 0);
    EXPECT_EQ(FmtStyleMarkerValid(0), 0);
    // The length is 7 bytes, one less than the count and the first record take. The length given
    // limits the reading, even though the count still says three.
    EXPECT_EQ(FmtApplyFontPackets(list.data(), 2 + 6 - 1), 0) << "a record cut short is not read";

    // The document's own list: written back, then freed.
    const BYTES reset = PositionList({{wStyle, -1}});
    // The list has to come from the engine's heap because the call below frees it and clears the
    // pointer.
    void* p = HeapAlloc(EngHeap(), 0, reset.size());
    ASSERT_NE(p, nullptr);
    std::memcpy(p, reset.data(), reset.size());
    g_eng.doc.pStylePositions = p;
    FmtApplyDocFontPackets();
    EXPECT_EQ(g_eng.doc.pStylePositions, nullptr);
    EXPECT_EQ(FmtStyleMarkerValid(wStyle), 0);
    FmtApplyDocFontPackets();   // nothing without a list
}

TEST_F(FmtUtilPackets, AStoredCodeGoesInWholeWithItsPacketsCountedOrNotAtAll)
{
    const WORD wFont = Packet(85, BYTES(24, 0));
    // The count is read before the insertion, so the checks rest on the change alone and not on
    // what a new packet starts with.
    const LONG cUses = getPrefixCount(m_pArea, wFont);
    const WORD ids[] = {wFont};
    VARCODEDEF def{0xD4, 0x1A, 0x81};
    def.pIds = ids;
    def.nIds = 1;
    const BYTES data{0x80, 1, 0, 0, 0xFF, 0xFF};
    def.pData = data.data();
    def.cbData = UINT(data.size());
    const BYTES code = EngVarCodeMake(def);
    ASSERT_FALSE(code.empty());

    Make({Ch("ab")}, 1);
    EXPECT_EQ(FmtInsertFontCodeFromPacket(Packet(30, code)), 0);
    EXPECT_EQ(Text(), Txt({Ch("a"), code, Ch("b")}));
    EXPECT_EQ(Cursor(), 1u) << "before the code";
    EXPECT_EQ(getPrefixCount(m_pArea, wFont), cUses + 1) << "the code in the text holds a use";

    // Each of these differs from the good code in one respect only: its length by one byte either
    // way, or its last byte.
    BYTES shortCode(code.begin(), code.end() - 1);
    BYTES longCode = code;
    longCode.push_back(0);
    BYTES badTrailer = code;
    badTrailer.back() = 0xD3;
    const struct {
        const char* name;
        WORD wPacket;
    } rows[] = {
        {"one byte short", Packet(30, shortCode)},
        {"a byte past the code", Packet(30, longCode)},
        {"a trailer of another group", Packet(30, badTrailer)},
        {"a fixed code", Packet(30, F(0xF2, {12}))},
        {"an empty packet", Packet(30, {})},
        {"no packet", 999},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("ab")}, 1);
        EXPECT_EQ(FmtInsertFontCodeFromPacket(r.wPacket), 1);
        EXPECT_EQ(Text(), Txt({Ch("ab")}));
    }
    // Read after all the refusals, the count still shows just the one use from the successful
    // insertion, so a refused code has counted nothing.
    EXPECT_EQ(getPrefixCount(m_pArea, wFont), cUses + 1);
}

TEST_F(FmtUtilText, AnAttributeRunOpensAtCodesThatTakeItAndClosesBeforeOthers)
{
    const BYTES cell = B(TableBreakByte(0x10));
    ASSERT_NE(cell[0], 0);
    const BYTES on = F(0xF2, {12});
    const BYTES off = F(0xF3, {12});
    struct ROW {
        const char* name;
        std::vector<BYTES> text;
        DWORD dwStart, dwEnd, dwCursor;
        std::vector<BYTES> result;
        DWORD dwCursorAfter;
    };
    // The on and off codes are three bytes each. In the first row the cursor stands between c and
    // d at 4, and three such codes go in before it, giving 4 + 9 = 13. A cursor at 0 stays there,
    // in front of an on code inserted at the same place. A run opens only at a code that takes the
    // attribute, so a range starting at the cell end has its first on code behind it.
    const ROW rows[] = {
        {"across a cell end", {Ch("ab"), cell, Ch("cd")}, 0, 5, 4,
         {on, Ch("ab"), off, cell, on, Ch("cd"), off}, 13},
        {"the text after the cell end only", {Ch("ab"), cell, Ch("cd")}, 3, 5, 0,
         {Ch("ab"), cell, on, Ch("cd"), off}, 0},
        {"a range that starts at the cell end", {Ch("ab"), cell, Ch("cd")}, 2, 4, 5,
         {Ch("ab"), cell, on, Ch("c"), off, Ch("d")}, 11},
        {"a skip code splits the run", {Ch("a"), B(0x8C), Ch("b")}, 0, 3, 0,
         {on, Ch("a"), off, B(0x8C), on, Ch("b"), off}, 0},
        {"only codes that take none", {cell, B(0x8C)}, 0, 2, 0, {cell, B(0x8C)}, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        BYTES text;
        for (const BYTES& b : r.text)
            text.insert(text.end(), b.begin(), b.end());
        MakeTextWith(text, r.dwCursor);
        EXPECT_EQ(FmtApplyAttrRange(r.dwStart, r.dwEnd, 12), 0);
        BYTES want;
        for (const BYTES& b : r.result)
            want.insert(want.end(), b.begin(), b.end());
        EXPECT_EQ(Text(), want);
        EXPECT_EQ(Cursor(), r.dwCursorAfter);
    }

    const BYTES plain = Txt({Ch("ab"), cell, Ch("cd")});
    // The text is five bytes long, so an end of 6 is one too far, while the end of 5 was accepted
    // above. The arguments have to be checked before anything is inserted, as text and cursor must
    // come out unchanged.
    const struct {
        const char* name;
        DWORD dwStart, dwEnd;
        BYTE bAttr;
    } refused[] = {
        {"an empty range", 2, 2, 12},
        {"a reversed range", 4, 1, 12},
        {"past the end", 0, 6, 12},
        {"no such attribute", 0, 5, 64},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        MakeTextWith(plain, 1);
        EXPECT_EQ(FmtApplyAttrRange(r.dwStart, r.dwEnd, r.bAttr), 1);
        EXPECT_EQ(Text(), plain);
        EXPECT_EQ(Cursor(), 1u);
    }
}

}  // namespace

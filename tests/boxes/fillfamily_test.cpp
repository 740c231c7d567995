// fillfamily_test.cpp: the fill family of a box: its defaults per box type, the fill commands as
// stored record and query answers, their checks, the use counts of the fill style, both stored
// forms with the id each carries, damaged sections, and laying a box's own fill over its style's.
#include "boxes/boxfixture.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "core/valtest.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/tokenparam.h"
#include "platform/maker/wds/wds.h"
#include "reference/namedsearch.h"

#include <vector>

namespace {

const WCHAR16 kNameSea[] = {'S', 'e', 'a', 0};
const WCHAR16 kNameMissing[] = {'N', 'o', 'p', 'e', 0};

class BoxFillFamily : public BoxTest {
protected:
    // BindArea runs after the base set-up and before the test body, because the styles, packets
    // and use counts below are made and looked up through m_pArea.
    void SetUp() override
    {
        BoxTest::SetUp();
        BindArea();
    }
    // Each record is emptied while the base fixture is still up. The members themselves are
    // destroyed only with the fixture object, after TearDown, which would be too late for whatever
    // a record still holds.
    void TearDown() override
    {
        for (BOXFILLATTR* p : m_recs)
            *p = BOXFILLATTR{};
        BoxTest::TearDown();
    }
    // Appends a record, notes its address for TearDown and fills it with the defaults of the box
    // type. The reference stays valid for the whole test, so a test may hold several records at
    // once.
    BOXFILLATTR& Reset(BYTE bBoxType)
    {
        m_store.emplace_back();
        BOXFILLATTR& rec = m_store.back();
        m_recs.push_back(&rec);
        ResetFromType(&rec, bBoxType, BoxFillReset);
        return rec;
    }
    // A user fill style "Sea": blue foreground at shading 60, a pattern of set 2 and index 7.
    WORD UserStyle()
    {
        FILLSTYLE* p = BoxNewFillStyle();
        BoxFillStyleDefaults(p, ENGCOUNTEDTEXT{});
        p->abFore[2] = 255;
        p->abFore[3] = 60;
        p->bSetOrType = 2;
        p->wIndexOrSteps = 7;
        const DWORD dw = newPrefix(m_pArea, kPfxTypeFillStyle, kFillStylePacketFlags, kFillStyleNewPacketBytes);
        // The googletest ASSERT macros return without a value and so cannot stand in a function
        // that returns WORD. A failure here is recorded but does not stop the helper.
        EXPECT_NE(dw, 0u);
        // The length is in bytes and leaves out the terminator: 3 characters of 2 bytes make 6.
        // The buffer is 8 bytes and zeroed, so the last 2 bytes end the string.
        p->name.nLength = 6;
        p->name.pwzText = static_cast<LPWSTR16>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, 8));
        for (int i = 0; i < 3; ++i)
            p->name.pwzText[i] = kNameSea[i];
        FILLEDIT e{0, 0, 0, WORD(dw), p};
        EXPECT_EQ(BoxWriteFillStyle(&e), 0);
        BoxFreeFillStyle(p);
        return WORD(dw);
    }
    // Runs one command against the record. The checks of BoxFillValid are not called here, so a
    // test that wants them asks through Valid. fFromCode matters for the use count of the style
    // being replaced.
    static int Apply(BOXFILLATTR* pRec, WORD wNumber, const std::vector<TESTCELL>& cells, BOOL fFromCode = FALSE)
    {
        CQMToken tok(wNumber);
        FillCells(tok, cells);
        return BoxFillApply(pRec, tok, fFromCode);
    }
    // Returns 0 when the command would be accepted and 1 when it is refused. The record is passed
    // as const, so rows that share one do not influence each other.
    static int Valid(const BOXFILLATTR& rec, WORD wNumber, const std::vector<TESTCELL>& cells)
    {
        CQMToken tok(wNumber);
        FillCells(tok, cells);
        return BoxFillValid(rec, tok);
    }
    // Gives the first cell of an answer as a number, or -1 when there is none. As -1 also marks no
    // cell, it suits only queries whose real answers are not -1.
    static LONG Ask(const BOXFILLATTR& rec, WORD wQuery)
    {
        int n = -1;
        TOKENPARAM* p = BoxFillFamilyQuery(rec, wQuery, &n);
        // n starts at -1, so a query that returns null without setting the count to 0 fails here
        // instead of passing as an empty answer.
        EXPECT_EQ(p == nullptr, n == 0);
        const LONG l = p != nullptr ? p[0].GetValue() : -1;
        EngParamArrayFree(p);
        return l;
    }
    // Ten cells in two halves of five: an empty colour name, red, green, blue and a 100. The first
    // half is the foreground with the given values, the second a white background.
    static std::vector<TESTCELL> Colours(LONG r, LONG g, LONG b)
    {
        return {CNone(), CI(r), CI(g), CI(b), CI(100), CNone(), CI(255), CI(255), CI(255), CI(100)};
    }
    // The fill style packet of predefined fill n in the document, 0 when it has none.
    WORD Predefined(SHORT n) const { return RefFindNamedPacket(m_pArea, n, nullptr, kPfxTypeFillStyle); }

    // A deque, because adding at its end leaves references to earlier elements valid. A vector
    // could move them, breaking both the references the tests hold and the pointers in m_recs.
    std::deque<BOXFILLATTR> m_store;
    std::vector<BOXFILLATTR*> m_recs;
};

TEST_F(BoxFillFamily, OnlyAButtonBoxStartsWithAFillStyle)
{
    for (BYTE bType : {kBoxTypeFigure, kBoxTypeTable, kBoxTypeText, kBoxTypeEquation, kBoxTypeWatermark}) {
        SCOPED_TRACE(int(bType));
        const BOXFILLATTR& rec = Reset(bType);
        EXPECT_EQ(rec.wStyleId, 0);
        EXPECT_EQ(rec.bPresence, 0);
        EXPECT_EQ(rec.edit.pStyle, nullptr);
    }
    // This must come before the first button box: the lookup shows that predefined fill 10 is made
    // on demand, and that the five types above did not cause it.
    EXPECT_EQ(Predefined(-10), 0) << "no box made the button's fill yet";
    const BOXFILLATTR& button = Reset(kBoxTypeButton);
    const WORD wId = Predefined(-10);
    ASSERT_NE(wId, 0) << "the button's predefined fill 10 is made in the document";
    EXPECT_EQ(button.wStyleId, wId);
    EXPECT_EQ(button.bPresence, kBoxFillHasStyle);
    // The fill is a default of the type, so id and presence are set while no group is marked as
    // the box's own. Compare kBoxFillGroupStyle after a fill command in the next test.
    EXPECT_EQ(button.wSubMask, 0);
    ASSERT_NE(button.edit.pStyle, nullptr);
    EXPECT_EQ(button.edit.pStyle->abFore[0], 192) << "light grey";
    EXPECT_EQ(button.edit.pStyle->abFore[3], 100);
    // Taken after the first button has its use, so the second box must raise it by exactly one.
    const LONG lUses = Uses(wId);
    const BOXFILLATTR& second = Reset(kBoxTypeButton);
    EXPECT_EQ(second.wStyleId, wId) << "found again, not made again";
    EXPECT_EQ(Uses(wId), lUses + 1) << "each box takes a use";
}

// The commands, one after the other on one figure box: record and answers after each.
TEST_F(BoxFillFamily, CommandsChangeTheRecordAndTheQueriesReadIt)
{
    const WORD wSea = UserStyle();
    BOXFILLATTR& rec = Reset(kBoxTypeFigure);
    struct ROW {
        const char* name;
        WORD wCommand;
        std::vector<TESTCELL> cells;
        // The style group is 0x8000 and setting values adds 0x4000, which gives 0xC000. Choosing a
        // style afterwards brings it back to the style group alone.
        WORD wSubMask;
        BYTE bPresence;
        bool fSea;             // the id is "Sea" (else predefined fill -3 when fPredefined, else 0)
        bool fPredefined;
        BYTE bEditChange;
        LONG lForeBlue;        // envFill's foreground blue answer (0x4071), -1 no cell
        LONG lFillType;        // envFillType, -1 no cell
    };
    // The rows build on each other. Foreground blue goes from 0 in predefined 3 to 30 by the
    // colours, stays 30 under the gradient, becomes 255 with "Sea", 3 by new colours, 255 again
    // when "Sea" is reapplied, and has no cell once the fill is gone.
    const ROW rows[] = {
        {"predefined fill 3 by number", kCmdBoxFill, {CI(3)}, kBoxFillGroupStyle, 0x01, false, true, 0, 0, 0},
        {"its colours set", kCmdFillColors, Colours(10, 20, 30), 0xC000, 0x01, false, true, kFillChangeColours, 30, 0},
        {"a gradient set", kCmdFillSetGradient, {CI(1), CI(45)}, 0xC000, 0x01, false, true,
         kFillChangeColours | kFillChangeKind, 30, 1},
        {"another style drops the box's own values", kCmdBoxFill, {CQ(kNameSea)}, kBoxFillGroupStyle, 0x01, true,
         false, 0, 255, 0},
        {"its colours again", kCmdFillColors, Colours(1, 2, 3), 0xC000, 0x01, true, false, kFillChangeColours, 3, 0},
        {"the same style drops them too", kCmdBoxFill, {CQ(kNameSea)}, kBoxFillGroupStyle, 0x01, true, false, 0, 255,
         0},
        {"no fill style", kCmdBoxFill, {CI(127)}, kBoxFillGroupStyle, 0x00, false, false, 0, -1, -1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // A failed command ends the test, since every later row starts from the record this one
        // leaves.
        ASSERT_EQ(Apply(&rec, row.wCommand, row.cells), 0);
        EXPECT_EQ(rec.wSubMask, row.wSubMask);
        // The change byte says that the box decides about the style bit, and the presence byte
        // says what it decided. After 127 the change bit is therefore still set while presence is
        // 0.
        EXPECT_EQ(rec.bChange, kBoxFillHasStyle);
        EXPECT_EQ(rec.bPresence, row.bPresence);
        // Looked up only after the command has run, because the command itself makes predefined
        // fill 3. Asked before the first row, the lookup would give 0.
        const WORD wExpected = row.fSea ? wSea : row.fPredefined ? Predefined(-3) : 0;
        EXPECT_EQ(rec.wStyleId, wExpected);
        if (row.fPredefined) {
            EXPECT_NE(wExpected, 0) << "the predefined fill was made";
        }
        EXPECT_EQ(rec.edit.bChange, row.bEditChange);
        EXPECT_EQ(Ask(rec, 0x4071), row.lForeBlue);
        EXPECT_EQ(Ask(rec, kCmdEnvFillType), row.lFillType);
    }
}

TEST_F(BoxFillFamily, TheQueriesAnswerTheStyleAndItsValues)
{
    const WORD wSea = UserStyle();
    BOXFILLATTR& rec = Reset(kBoxTypeFigure);
    EXPECT_EQ(Ask(rec, kCmdEnvFill), -1) << "no fill style, no cell";
    ASSERT_EQ(Apply(&rec, kCmdBoxFill, {CQ(kNameSea)}), 0);
    ASSERT_EQ(rec.wStyleId, wSea);
    int n = 0;
    TOKENPARAM* p = BoxFillFamilyQuery(rec, kCmdEnvFill, &n);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(n, 1);
    const auto* pwz = static_cast<const WCHAR16*>(p[0].GetPointer());
    ASSERT_NE(pwz, nullptr);
    // The text is copied into a string for the comparison before the array is freed, since the
    // pointer came out of the array's cell.
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(pwz)), u"Sea");
    EngParamArrayFree(p);
    EXPECT_EQ(Ask(rec, kCmdEnvFillQMG2Pattern), 7);
    EXPECT_EQ(Ask(rec, kCmdEnvFillGradientType), -1) << "a pattern fill has no gradient";
    ASSERT_EQ(Apply(&rec, kCmdBoxFill, {CI(4)}), 0);
    EXPECT_EQ(Ask(rec, kCmdEnvFill), 4) << "a predefined style answers its number";
    EXPECT_EQ(Ask(rec, 0x4072), 50) << "predefined 4's foreground shading";
}

TEST_F(BoxFillFamily, ChecksNeedAFillStyleAndWellFormedParameters)
{
    const WORD wSea = UserStyle();
    ASSERT_NE(wSea, 0);
    // Two records, because the commands that set values are refused without a fill style, while
    // choosing a fill must work without one. "some" gets predefined fill 2 for the former.
    BOXFILLATTR& none = Reset(kBoxTypeFigure);
    BOXFILLATTR& some = Reset(kBoxTypeFigure);
    ASSERT_EQ(Apply(&some, kCmdBoxFill, {CI(2)}), 0);
    const WCHAR16 kRed[] = {'r', 'e', 'd', 0};
    struct ROW {
        const char* name;
        bool fWithStyle;
        WORD wCommand;
        std::vector<TESTCELL> cells;
        int nExpected;
    };
    // The fill numbers are tested at their upper edge: 11 is accepted, 12 is not, and 127 is
    // accepted as no fill. In the row with a text for red, the seventh cell is the background's
    // red, after five foreground cells and the background's name.
    const ROW rows[] = {
        {"BoxFill by number", false, kCmdBoxFill, {CI(11)}, 0},
        {"BoxFill none", false, kCmdBoxFill, {CI(127)}, 0},
        {"BoxFill past the predefined fills", false, kCmdBoxFill, {CI(12)}, 1},
        {"BoxFill by a name the document has", false, kCmdBoxFill, {CQ(kNameSea)}, 0},
        {"BoxFill by a name nobody has", false, kCmdBoxFill, {CQ(kNameMissing)}, 1},
        {"colours without a fill style", false, kCmdFillColors, Colours(1, 2, 3), 1},
        {"colours with one", true, kCmdFillColors, Colours(1, 2, 3), 0},
        {"a fore colour name that is a number", true, kCmdFillColors, {CI(1), CI(2)}, 1},
        {"a back colour red that is text", true, kCmdFillColors,
         {CQ(kRed), CNone(), CNone(), CNone(), CNone(), CNone(), CQ(kRed)}, 1},
        {"a pattern without a fill style", false, kCmdFillSetQMG2, {CI(1), CI(2)}, 1},
        {"a pattern with one", true, kCmdFillSetQMG2, {CI(1), CI(2)}, 0},
        {"a pattern with one parameter", true, kCmdFillSetQMG2, {CI(1)}, 1},
        {"a gradient with one", true, kCmdFillSetGradient, {CI(1), CI(90)}, 0},
        {"a gradient type that is text", true, kCmdFillSetGradient, {CQ(kRed)}, 1},
        {"a command of another family", true, kCmdBoxCaptionRotation, {CI(1)}, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Valid(row.fWithStyle ? some : none, row.wCommand, row.cells), row.nExpected);
    }
}

TEST_F(BoxFillFamily, ANewStyleMovesTheUseCount)
{
    const WORD wSea = UserStyle();
    BOXFILLATTR& rec = Reset(kBoxTypeFigure);
    ASSERT_EQ(Apply(&rec, kCmdBoxFill, {CI(5)}), 0);
    const WORD wFive = rec.wStyleId;
    ASSERT_NE(wFive, 0);
    // Both counts are read while the box holds predefined 5, so the switch to "Sea" must show as
    // one use less on the one and one more on the other.
    const LONG lFive = Uses(wFive);
    const LONG lSea = Uses(wSea);
    ASSERT_EQ(Apply(&rec, kCmdBoxFill, {CQ(kNameSea)}), 0);
    EXPECT_EQ(Uses(wFive), lFive - 1);
    EXPECT_EQ(Uses(wSea), lSea + 1);
    // A box taken up from the text that names its style's fill does not hold it: the style does.
    BOXFILLATTR& fromCode = Reset(kBoxTypeFigure);
    // The id and presence are set by hand and the sub-mask stays 0, which is how a fill taken from
    // the box's style differs from one the box chose itself.
    fromCode.wStyleId = wSea;
    fromCode.bPresence = kBoxFillHasStyle;
    (void)BoxCountPacketUse(wSea, TRUE);
    // Read after the use added by hand, which plays the part of the style's own hold. The command
    // that follows must leave this number as it is.
    const LONG lSeaNow = Uses(wSea);
    ASSERT_EQ(Apply(&fromCode, kCmdBoxFill, {CI(5)}, /*fFromCode=*/TRUE), 0);
    EXPECT_EQ(Uses(wSea), lSeaNow) << "the style's use stays";
    // Now the box holds predefined 5 itself (sub-mask 0x8000, both bytes 0x01): it is released.
    const LONG lFiveNow = Uses(wFive);
    ASSERT_EQ(Apply(&fromCode, kCmdBoxFill, {CQ(kNameSea)}, /*fFromCode=*/TRUE), 0);
    EXPECT_EQ(Uses(wFive), lFiveNow - 1);
    // The result is the number of uses adjusted: 1 for the "Sea" fill this box now holds itself, 0
    // below for a box without a fill.
    EXPECT_EQ(BoxFillAdjustCounts(fromCode, FALSE, TRUE), 1) << "held: released";
    EXPECT_EQ(BoxFillAdjustCounts(Reset(kBoxTypeFigure), FALSE, FALSE), 0) << "nothing to count";
}

// Writes a block's override form and reads it back over a block of the style's values.
BOXATTRS& RoundTrip(const BOXATTRS& src, BOXATTRS& back, std::vector<WORD>* pIds)
{
    BOXWRITER w;
    BoxAttrsWriteOverrides(src, w);
    *pIds = w.ids;
    // The reader and the id list only point into w.bytes and the caller's vector. Both must be
    // complete before their addresses are taken and must outlive the read.
    BOXREADER r{w.bytes.data(), w.bytes.data() + w.bytes.size()};
    BOXIDLIST ids{pIds->data(), pIds->size(), 0};
    BoxAttrsReadOverrides(&back, r, ids);
    // Nothing may be left over: the reader has to consume exactly what the writer produced, or a
    // following block would be read from the wrong place.
    EXPECT_EQ(r.Left(), 0u);
    return back;
}

TEST_F(BoxFillFamily, OverrideFormCarriesTheBoxsOwnStyleAndValues)
{
    ASSERT_NE(UserStyle(), 0);
    struct ROW {
        const char* name;
        std::vector<std::pair<WORD, std::vector<TESTCELL>>> commands;
        // Packet ids travel in a list beside the bytes. A chosen style puts one there, with or
        // without values of its own, and a box set to no fill puts none.
        size_t cIds;
    };
    const ROW rows[] = {
        {"a style of its own", {{kCmdBoxFill, {CQ(kNameSea)}}}, 1},
        {"a style and colours", {{kCmdBoxFill, {CQ(kNameSea)}}, {kCmdFillColors, Colours(9, 8, 7)}}, 1},
        {"a gradient over the style", {{kCmdBoxFill, {CI(1)}}, {kCmdFillSetGradient, {CI(2), CI(-90), CI(0)}}}, 1},
        {"no fill style", {{kCmdBoxFill, {CI(127)}}}, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BOXATTRS& box = Block(kBoxTypeFigure);
        for (const auto& [wCommand, cells] : row.commands)
            ASSERT_EQ(Apply(&box.fill, wCommand, cells), 0);
        // The commands were given only box.fill and cannot reach the block's override mask, so the
        // family's bit is set here by hand.
        box.wOverride = kBoxOvFill;
        std::vector<WORD> ids;
        BOXATTRS& back = RoundTrip(box, Block(kBoxTypeFigure), &ids);
        EXPECT_EQ(ids.size(), row.cIds);
        EXPECT_EQ(back.wOverride, kBoxOvFill);
        EXPECT_EQ(back.fill.wSubMask, box.fill.wSubMask);
        EXPECT_EQ(BoxStoredText(back), BoxStoredText(box));
    }
}

TEST_F(BoxFillFamily, FullFormCarriesTheStyleThroughItsPacket)
{
    const WORD wSea = UserStyle();
    BOXATTRS& style = Block(kBoxTypeButton);
    ASSERT_EQ(Apply(&style.fill, kCmdFillColors, Colours(4, 5, 6)), 0);
    const WORD wPacket = BoxAttrsWritePacket(m_pArea, style);
    ASSERT_NE(wPacket, 0);
    // The target is not made as a button, so the predefined fill 10 and the blue of 6 checked
    // below have to come from the packet and not from a type default.
    BOXATTRS& back = Empty();
    ASSERT_EQ(BoxAttrsReadPacket(m_pArea, wPacket, &back), 0);
    EXPECT_EQ(back.fill.wStyleId, Predefined(-10));
    EXPECT_EQ(BoxStoredText(back), BoxStoredText(style));
    ASSERT_NE(back.fill.edit.pStyle, nullptr);
    EXPECT_EQ(back.fill.edit.pStyle->abFore[2], 6) << "the style's own colours";

    // A style of the "Sea" fill and one without a fill style.
    BOXATTRS& sea = Block(kBoxTypeFigure);
    ASSERT_EQ(Apply(&sea.fill, kCmdBoxFill, {CQ(kNameSea)}), 0);
    BOXATTRS& seaBack = Empty();
    ASSERT_EQ(BoxAttrsReadPacket(m_pArea, BoxAttrsWritePacket(m_pArea, sea), &seaBack), 0);
    EXPECT_EQ(seaBack.fill.wStyleId, wSea);
    EXPECT_EQ(BoxStoredText(seaBack), BoxStoredText(sea));
    BOXATTRS& plain = Block(kBoxTypeFigure);
    BOXATTRS& plainBack = Empty();
    ASSERT_EQ(BoxAttrsReadPacket(m_pArea, BoxAttrsWritePacket(m_pArea, plain), &plainBack), 0);
    EXPECT_EQ(plainBack.fill.wStyleId, 0);
    // Reading a style without a fill must not create a fill record.
    EXPECT_EQ(plainBack.fill.edit.pStyle, nullptr);
}

// Override sections of the fill family alone, as a box code's block would hold them.
std::vector<BYTE> FillOverride(std::vector<BYTE> section)
{
    // Four bytes of head: a size word, then the mask naming the fill family as the only one
    // present.
    std::vector<BYTE> b(4);
    WdsPutU16(b.data() + 2, kBoxOvFill);
    b.insert(b.end(), section.begin(), section.end());
    // Written last, when the length is known. The size word does not count itself: a 6-byte
    // section gives 10 bytes in all and a size of 8.
    WdsPutU16(b.data(), WORD(b.size() - 2));
    return b;
}

TEST_F(BoxFillFamily, DamagedOrShortOverrideSections)
{
    const WORD wSea = UserStyle();
    struct ROW {
        const char* name;
        std::vector<BYTE> section;       // the family's section, from its size word
        std::vector<WORD> ids;
        int nThrows;                     // 0, or the code thrown
        bool fKept;                      // the override bit stays
        WORD wStyleId;                   // after reading (over a style without fill)
    };
    const BYTE lo = BYTE(wSea), hi = BYTE(wSea >> 8);
    // The section's size word does not count itself either. In the fourth row the section holds 8
    // bytes, but the fill form inside claims 10 with only 4 left, so reading throws 3. In the
    // fifth the form's 6 bytes fit the section, yet 6 is no size the reader accepts, and the form
    // is passed over without an exception.
    const ROW rows[] = {
        {"the style group with its id", {4, 0, 0x00, 0x80, 1, 1}, {wSea}, 0, true, wSea},
        {"the style group without the id it needs", {4, 0, 0x00, 0x80, 1, 1}, {}, 0, false, 0},
        {"the style group running past the section", {3, 0, 0x00, 0x80, 1}, {wSea}, 3, false, 0},
        {"a fill form running past the section", {8, 0, 0x00, 0x40, 10, 0, lo, hi, 1, 2}, {}, 3, false, 0},
        {"a fill form of a size that fits nothing", {10, 0, 0x00, 0x40, 6, 0, lo, hi, 1, 2, 3, 4}, {}, 0, true, 0},
        {"an empty section keeps the style's fill", {0, 0}, {}, 0, true, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<BYTE> bytes = FillOverride(row.section);
        BOXATTRS& back = Block(kBoxTypeFigure);
        BOXREADER r{bytes.data(), bytes.data() + bytes.size()};
        BOXIDLIST ids{row.ids.data(), row.ids.size(), 0};
        if (row.nThrows != 0) {
            try {
                BoxAttrsReadOverrides(&back, r, ids);
                ADD_FAILURE() << "no exception";
            } catch (const CQuillmarkException& e) {
                EXPECT_EQ(e.GetCode(), row.nThrows);
            }
            // After an exception only the code is compared. The half-read block is not looked at,
            // so fKept and wStyleId count only for rows that do not throw.
            continue;
        }
        BoxAttrsReadOverrides(&back, r, ids);
        // A missing id does not throw: the override bit is cleared instead, and the box falls back
        // to the fill of its style.
        EXPECT_EQ((back.wOverride & kBoxOvFill) != 0, row.fKept);
        EXPECT_EQ(back.fill.wStyleId, row.wStyleId);
    }
}

TEST_F(BoxFillFamily, OverlayLaysTheBoxsOwnValuesOverTheStyles)
{
    const WORD wSea = UserStyle();
    BOXFILLATTR& style = Reset(kBoxTypeFigure);
    ASSERT_EQ(Apply(&style, kCmdBoxFill, {CQ(kNameSea)}), 0);
    // Only values: the style keeps its id, takes the colours and the gradient.
    BOXFILLATTR& values = Reset(kBoxTypeFigure);
    ASSERT_EQ(Apply(&values, kCmdBoxFill, {CI(1)}), 0);
    ASSERT_EQ(Apply(&values, kCmdFillColors, Colours(11, 12, 13)), 0);
    ASSERT_EQ(Apply(&values, kCmdFillSetGradient, {CI(3), CI(90), CNone(), CNone(), CI(12)}), 0);
    // Predefined fill 1 was applied only because values need a style to sit on. With the style
    // group masked out, the overlay has to ignore that id and leave "Sea" in place.
    values.wSubMask = kBoxFillGroupValues;
    BOXFILLATTR& dst = Reset(kBoxTypeFigure);
    dst = style;
    BoxFillOverlay(&dst, values);
    EXPECT_EQ(dst.wStyleId, wSea);
    ASSERT_NE(dst.edit.pStyle, nullptr);
    EXPECT_EQ(dst.edit.pStyle->abFore[0], 11);
    EXPECT_EQ(dst.edit.pStyle->bKind, kFillKindGradient) << "the box's gradient is not lost";
    // The angle is kept with 16 fraction bits, so 90 degrees is stored as 5898240.
    EXPECT_EQ(dst.edit.pStyle->lAngle, 90 << 16);
    // The field holds a pattern's index or a gradient's steps, depending on the kind. The 7 from
    // the "Sea" pattern must therefore give way together with the kind.
    EXPECT_EQ(dst.edit.pStyle->wIndexOrSteps, 12);
    EXPECT_EQ(dst.edit.bChange, kFillChangeColours | kFillChangeKind);
    // A style group takes the source's id and a copy of its values, the old ones freed.
    BOXFILLATTR& own = Reset(kBoxTypeFigure);
    ASSERT_EQ(Apply(&own, kCmdBoxFill, {CI(6)}), 0);
    BoxFillOverlay(&dst, own);
    EXPECT_EQ(dst.wStyleId, own.wStyleId);
    EXPECT_EQ(dst.wSubMask, kBoxFillGroupStyle);
    ASSERT_NE(dst.edit.pStyle, nullptr);
    // Both records are emptied separately in TearDown, so each needs a fill record of its own.
    EXPECT_NE(dst.edit.pStyle, own.edit.pStyle) << "a copy, not the same record";
    // Predefined 6 has a shading of 70. The 100 from the colours laid over before must not survive
    // the change of style.
    EXPECT_EQ(dst.edit.pStyle->abFore[3], 70);
    EXPECT_EQ(dst.edit.pStyle->bKind, kFillKindPattern);
}

}  // namespace

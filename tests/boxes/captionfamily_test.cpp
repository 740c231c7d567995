// captionfamily_test.cpp: the caption family of a box: its defaults per box type with the
// caption styles of the document, the caption commands as stored bytes and query answers, their
// checks, and its two stored forms with the ids each carries.
#include "boxes/boxfixture.h"
#include "boxes/queries/boxqueries.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "core/valtest.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/tokenparam.h"

#include <map>
#include <vector>

namespace {

// 16.16 percentages.
constexpr LONG kPct50 = 50L << 16;
constexpr LONG kPct100 = 100L << 16;

// The tests drive the caption functions on a bare BOXCAPTIONATTR, mostly without a box: Reset
// gives the type's defaults, Apply runs one command on the record, Valid checks a command without
// a record, and Ask reads a value back through the query. Style ids differ from style numbers, so
// the tests translate through m_styles.
class BoxCaptionFamily : public BoxTest {
protected:
    // The styles have to exist before a test calls Reset, since the defaults refer to them by
    // packet id and take a use of them.
    void SetUp() override
    {
        BoxTest::SetUp();
        // Named packets are looked up in the bound area.
        BindArea();
        // The document's predefined caption styles: a style packet names its predefined number
        // as minus its name length (no child ids, the length at byte 8).
        for (LONG n : {35, 18, 19, 20, 21, 22}) {
            const DWORD dw = newPrefix(m_pArea, kPfxTypeStyle, 0, 10);
            ASSERT_NE(dw, 0u);
            BYTE ab[10] = {};
            // Bytes 8 and 9 together are a little-endian 16-bit negative number: for style 35 they
            // are 0xDD 0xFF, which is 0xFFDD or -35. The 0xFF of the next line is the sign
            // extension.
            ab[8] = BYTE(-n);
            ab[9] = 0xFF;
            ASSERT_EQ(writePrefixData(m_pArea, dw, 0, ab, 10), 10);
            m_styles[n] = WORD(dw);
        }
    }
    // Starts from a zeroed record, so what a test finds in it afterwards comes from the type's
    // defaults. The record holds a use of its styles, which is why the tests compare use counts
    // before and after instead of expecting fixed numbers.
    BOXCAPTIONATTR Reset(BYTE bBoxType)
    {
        BOXCAPTIONATTR rec{};
        ResetFromType(&rec, bBoxType, BoxCaptionReset);
        return rec;
    }
    // Returns 0 when the command was taken. The origin matters to the formatting command, where a
    // measure of 0 is a fixed width from a program but automatic when replayed.
    static int Apply(BOXCAPTIONATTR* pRec, WORD wNumber, const std::vector<TESTCELL>& cells,
                     DWORD dwOrigin = kTokOriginProgram)
    {
        CQMToken tok(wNumber);
        FillCells(tok, cells);
        tok.SetInternal(dwOrigin);
        return BoxCaptionApply(pRec, tok, /*fOpenedFromCode=*/FALSE);
    }
    // Returns 0 for an accepted command, otherwise the number of the failing parameter, counted
    // from 1. With fFromCode TRUE the two style commands are refused at their first parameter.
    static int Valid(WORD wNumber, const std::vector<TESTCELL>& cells, BOOL fFromCode = FALSE)
    {
        CQMToken tok(wNumber);
        FillCells(tok, cells);
        return BoxCaptionValid(tok, fFromCode);
    }
    // The one cell a query answers, or -1 for no answer.
    static LONG Ask(const BOXCAPTIONATTR& rec, WORD wQuery)
    {
        // Begins at -1 so that a query which leaves the count untouched fails the check below,
        // where a null array must go with a count of exactly 0.
        int n = -1;
        TOKENPARAM* p = BoxCaptionQuery(rec, wQuery, &n);
        EXPECT_EQ(p == nullptr, n == 0);
        const LONG l = p != nullptr ? p[0].GetValue() : -1;
        // The caller owns the answer array, so the value is copied out before the array is freed.
        EngParamArrayFree(p);
        return l;
    }
    // Predefined style number to the id of its packet, filled by SetUp. Looking up a number that
    // was not made there would quietly insert id 0, which the records use for no style.
    std::map<LONG, WORD> m_styles;
};

TEST_F(BoxCaptionFamily, DefaultsFollowTheBoxTypeWithTheirStyles)
{
    struct ROW {
        const char* name;
        BYTE bBoxType;
        // Bits 0-1 hold the side (0 left, 1 right, 2 top, 3 bottom), bits 2-3 the border (0
        // outside, 1 inside, 2 on it), bits 4-5 the alignment, and 0x40 marks a percentage offset.
        // So 0x43 is bottom, outside, and 0x65 is right, inside, centred.
        BYTE bPosition;
        // 21845 is a third of 0xFFFF. The equation types store it even though their width kind is
        // automatic like the others'.
        WORD wWidth;
        LONG lNumberStyle;   // 0: none
    } rows[] = {
        {"figure", kBoxTypeFigure, 0x43, 0xFFFF, 18},
        {"table", kBoxTypeTable, 0x42, 0xFFFF, 19},
        {"text", kBoxTypeText, 0x43, 0xFFFF, 20},
        {"user", kBoxTypeUser, 0x43, 0xFFFF, 21},
        {"equation", kBoxTypeEquation, 0x65, 21845, 22},
        {"inline equation", kBoxTypeInlineEquation, 0x65, 21845, 22},
        {"button", kBoxTypeButton, 0x43, 0xFFFF, 0},
        {"watermark", kBoxTypeWatermark, 0x43, 0xFFFF, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Read anew for each row, because the blocks of earlier rows have already added their uses
        // to the same style.
        const LONG lInitialUses = Uses(m_styles[35]);
        const BOXCAPTIONATTR rec = Reset(row.bBoxType);
        EXPECT_EQ(rec.bPosition, row.bPosition);
        EXPECT_EQ(rec.wWidth, row.wWidth);
        EXPECT_EQ(rec.bFormat, 2) << "automatic width, no rotation";
        EXPECT_EQ(rec.bPositionSet, 0x80);
        // Defaults are not changes: the mask stays 0 until a command marks its group.
        EXPECT_EQ(rec.wSubMask, 0);
        EXPECT_EQ(rec.wInitialStyle, m_styles[35]);
        EXPECT_EQ(Uses(m_styles[35]), lInitialUses + 1) << "the block holds a use of its style";
        EXPECT_EQ(rec.wNumberStyle, row.lNumberStyle != 0 ? m_styles[row.lNumberStyle] : 0);
        // 0x02 stands for the initial style and 0x04 for the number style. The text bit, 0x01, is
        // absent because a default caption has no text.
        EXPECT_EQ(rec.bPresence, row.lNumberStyle != 0 ? 0x06 : 0x02);
        // The query translates the stored packet id back to the predefined number.
        EXPECT_EQ(Ask(rec, kCmdEnvBoxCaptionDefaultInitialStyle), 35);
        EXPECT_EQ(Ask(rec, kCmdEnvBoxCaptionDefaultNumberStyle), row.lNumberStyle != 0 ? row.lNumberStyle : -1);
    }
}

TEST_F(BoxCaptionFamily, PositionCommandBuildsTheByteAndTheQueriesReadItBack)
{
    struct ROW {
        const char* name;
        std::vector<TESTCELL> cells;
        // The command numbers sides 0, 1, 3, 4 for left, top, right, bottom, but the byte stores
        // them as 0, 2, 1, 3. Right, on the border, bottom is therefore 1 + (2 << 2) + (1 << 4) =
        // 0x19, with 0x40 clear for a measure.
        BYTE bPosition;      // from the default 0x43 with offset 0
        // A percentage is stored as a fraction of 0x8000, so 50 % is 0x4000. 100 % would be
        // 0x8000, which a SHORT cannot hold, and is stored as 0x7FFF; -100 % fits exactly.
        SHORT nOffset;
        // The alignment answer depends on the side: stored 0 reads as 0 on top or bottom but as 1
        // on left or right, and stored 1 reads as 3 or 4. A percentage offset is answered in 16.16
        // as the stored value times 200: 0x4000 * 200 = 50 << 16.
        LONG lSide, lBorder, lAlign, lOffset;   // the four answers
    } rows[] = {
        {"left, outside: alignment, offset and its percentage kept", {CI(0), CI(0)}, 0x40, 0, 0, 0, 1, 0},
        {"top, inside, centre", {CI(1), CI(1), CI(2)}, 0x66, 0, 1, 1, 2, 0},
        {"right, on the border, bottom, a measure", {CI(3), CI(2), CI(4), CH(600)}, 0x19, 600, 3, 2, 4, 600},
        {"bottom, left, 50 %", {CI(4), CI(0), CI(0), CJ(50.0)}, 0x43, 0x4000, 4, 0, 0, kPct50},
        {"bottom, right, 100 %", {CI(4), CI(0), CI(3), CJ(100.0)}, 0x53, 0x7FFF, 4, 0, 3, 0x7FFF * 200},
        {"top, -100 %", {CI(1), CI(0), CI(0), CJ(-100.0)}, 0x42, SHORT(-0x8000), 1, 0, 0, -0x8000 * 200},
        {"an integer offset is a measure", {CI(1), CI(0), CI(0), CI(300)}, 0x02, 300, 1, 0, 0, 300},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BOXCAPTIONATTR rec = Reset(kBoxTypeFigure);
        // Reset has already set this to 0x80; clearing it lets the check below show that the
        // command sets it.
        rec.bPositionSet = 0;
        ASSERT_EQ(Apply(&rec, kCmdBoxCaptionPosition, row.cells), 0);
        EXPECT_EQ(rec.bPosition, row.bPosition);
        EXPECT_EQ(rec.nOffset, row.nOffset);
        EXPECT_EQ(rec.bPositionSet, 0x80);
        EXPECT_EQ(rec.wSubMask, kBoxCaptionGroupPosition);
        EXPECT_EQ(Ask(rec, kCmdEnvBoxCaptionPositionSide), row.lSide);
        EXPECT_EQ(Ask(rec, kCmdEnvBoxCaptionPositionBorder), row.lBorder);
        EXPECT_EQ(Ask(rec, kCmdEnvBoxCaptionPositionAlignment), row.lAlign);
        EXPECT_EQ(Ask(rec, kCmdEnvBoxCaptionPositionOffset), row.lOffset);
    }
}

// A stored percentage offset stays a percentage when a later command leaves the offset out: read
// as a measure it would put the caption 16,384 units along its side.
TEST_F(BoxCaptionFamily, AKeptOffsetKeepsBeingAPercentage)
{
    BOXCAPTIONATTR rec = Reset(kBoxTypeFigure);
    ASSERT_EQ(Apply(&rec, kCmdBoxCaptionPosition, {CI(4), CI(0), CI(2), CJ(50.0)}), 0);
    ASSERT_EQ(rec.nOffset, 0x4000);
    for (const std::vector<TESTCELL>& cells : {std::vector<TESTCELL>{CI(0), CI(1)},
                                               std::vector<TESTCELL>{CI(3), CI(1), CI(2)}}) {
        // The record is not reset between the two commands, so the second one meets an offset that
        // has already been kept once.
        ASSERT_EQ(Apply(&rec, kCmdBoxCaptionPosition, cells), 0);
        EXPECT_EQ(rec.nOffset, 0x4000);
        EXPECT_EQ(rec.bPosition & kBoxCapOffsetPercent, kBoxCapOffsetPercent);
        EXPECT_EQ(rec.bPosition & kBoxCapAlignBits, 0x20) << "the alignment is kept or given again";
        EXPECT_EQ(Ask(rec, kCmdEnvBoxCaptionPositionOffset), kPct50);
    }
    // A measure given later turns the percentage off.
    ASSERT_EQ(Apply(&rec, kCmdBoxCaptionPosition, {CI(0), CI(1), CI(0), CH(120)}), 0);
    // With the bit clear, the stored 120 is answered as it is, without the factor of 200.
    EXPECT_EQ(rec.bPosition & kBoxCapOffsetPercent, 0);
    EXPECT_EQ(Ask(rec, kCmdEnvBoxCaptionPositionOffset), 120);
}

TEST_F(BoxCaptionFamily, FormattingAndRotationAsStoredAndAnswered)
{
    struct ROW {
        const char* name;
        TESTCELL cell;
        DWORD dwOrigin;
        // The low two bits of bFormat: 0 a fixed width, 1 a percentage, 2 automatic.
        BYTE bKind;
        WORD wWidth;        // from 0xFFFF
        // A percentage width is a fraction of 0x10000, answered times 100: 50 % is 32768, giving
        // 3276800 or 50 << 16. 100 % is held at 0xFFFF, giving 6553500 instead of 6553600. An
        // automatic width answers 0, as a fixed width of 0 does, so only bKind tells them apart.
        LONG lAnswer;
    } rows[] = {
        {"100 % is the whole extent, answered just under 100 %", CJ(100.0), kTokOriginProgram, 1, 0xFFFF,
         0xFFFF * 100},
        {"50 %", CJ(50.0), kTokOriginProgram, 1, 32768, 3276800},
        {"0 %", CJ(0.0), kTokOriginProgram, 1, 0, 0},
        {"a measure", CH(2400), kTokOriginProgram, 0, 2400, 2400},
        {"a measure of 0 is a fixed width", CH(0), kTokOriginProgram, 0, 0, 0},
        {"a measure of 0 from a macro is automatic", CH(0), kTokOriginReplayed, 2, 0xFFFF, 0},
        {"the integer 0 is automatic", CI(0), kTokOriginProgram, 2, 0xFFFF, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BOXCAPTIONATTR rec = Reset(kBoxTypeFigure);
        // A rotation is put in first because width kind and rotation share this byte, and the
        // formatting command must replace only its own two bits.
        rec.bFormat = 0x08 | 0x02;   // turned 180 degrees, automatic
        ASSERT_EQ(Apply(&rec, kCmdBoxCaptionFormatting, {row.cell}, row.dwOrigin), 0);
        EXPECT_EQ(rec.bFormat & kBoxCapWidthBits, row.bKind);
        EXPECT_EQ(rec.bFormat & kBoxCapRotationBits, 0x08) << "the rotation stays";
        EXPECT_EQ(rec.wWidth, row.wWidth);
        EXPECT_EQ(rec.wSubMask, kBoxCaptionGroupFormat);
        EXPECT_EQ(Ask(rec, kCmdEnvBoxCaptionFormatting), row.lAnswer);
    }
    for (LONG l = 0; l <= 3; ++l) {
        SCOPED_TRACE(l);
        BOXCAPTIONATTR rec = Reset(kBoxTypeFigure);
        ASSERT_EQ(Apply(&rec, kCmdBoxCaptionRotation, {CI(l)}), 0);
        // The rotation sits in bits 2-3 above the default automatic kind: rotation 3 gives 2 | 12
        // = 14.
        EXPECT_EQ(rec.bFormat, BYTE(2 | (l << 2)));
        EXPECT_EQ(Ask(rec, kCmdEnvBoxCaptionRotation), l);
    }
}

TEST_F(BoxCaptionFamily, ChecksNameTheFailingParameter)
{
    const WCHAR16 kName[] = {'x', 0};
    struct ROW {
        const char* name;
        WORD wNumber;
        std::vector<TESTCELL> cells;
        BOOL fFromCode;
        // The sides skip 2, and an integer is a valid formatting only when it is 0, meaning
        // automatic; widths have to come as a measure or a percentage. An offset cell that is
        // present but empty passes like one left out.
        int nValid;
    } rows[] = {
        {"side 2", kCmdBoxCaptionPosition, {CI(2), CI(0)}, FALSE, 1},
        {"border 3", kCmdBoxCaptionPosition, {CI(0), CI(3)}, FALSE, 2},
        {"alignment 5", kCmdBoxCaptionPosition, {CI(0), CI(0), CI(5)}, FALSE, 3},
        {"offset as text", kCmdBoxCaptionPosition, {CI(0), CI(0), CI(0), CQ(kName)}, FALSE, 4},
        {"offset absent", kCmdBoxCaptionPosition, {CI(4), CI(2), CI(4), CNone()}, FALSE, 0},
        {"formatting integer 0", kCmdBoxCaptionFormatting, {CI(0)}, FALSE, 0},
        {"formatting integer 5", kCmdBoxCaptionFormatting, {CI(5)}, FALSE, 1},
        {"formatting text", kCmdBoxCaptionFormatting, {CQ(kName)}, FALSE, 1},
        {"formatting percentage", kCmdBoxCaptionFormatting, {CJ(20.0)}, FALSE, 0},
        {"rotation 4", kCmdBoxCaptionRotation, {CI(4)}, FALSE, 1},
        {"initial style of a style being edited", kCmdBoxCaptionInitialStyle, {CI(35)}, FALSE, 0},
        {"initial style of a box in the text", kCmdBoxCaptionInitialStyle, {CI(35)}, TRUE, 1},
        {"number style of a box in the text", kCmdBoxCaptionNumberStyle, {CI(18)}, TRUE, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Valid(row.wNumber, row.cells, row.fFromCode), row.nValid);
    }
}

TEST_F(BoxCaptionFamily, StyleCommandsMoveTheUseToTheNewStyle)
{
    BOXCAPTIONATTR rec = Reset(kBoxTypeFigure);
    const WORD w18 = m_styles[18];
    const WORD w20 = m_styles[20];
    // Counted after Reset, so this includes the record's own use of style 18, the one the command
    // has to give back.
    const LONG l18 = Uses(w18);
    const LONG l20 = Uses(w20);
    ASSERT_EQ(Apply(&rec, kCmdBoxCaptionNumberStyle, {CI(20)}), 0);
    EXPECT_EQ(rec.wNumberStyle, w20);
    EXPECT_EQ(Uses(w18), l18 - 1);
    EXPECT_EQ(Uses(w20), l20 + 1);
    // The styles share the text group with the caption's text id; bChange and bPresence tell which
    // of the three is meant.
    EXPECT_EQ(rec.wSubMask, kBoxCaptionGroupText);
    EXPECT_EQ(rec.bChange & kBoxCaptionHasNumber, kBoxCaptionHasNumber);
    EXPECT_EQ(Ask(rec, kCmdEnvBoxCaptionDefaultNumberStyle), 20);
    // A style that is nowhere leaves the record as it was.
    EXPECT_NE(Apply(&rec, kCmdBoxCaptionNumberStyle, {CI(99)}), 0);
    // The failed command must not drop the old style before the new one has been found.
    EXPECT_EQ(rec.wNumberStyle, w20);
    // The integer 0 means none.
    ASSERT_EQ(Apply(&rec, kCmdBoxCaptionInitialStyle, {CI(0)}), 0);
    EXPECT_EQ(rec.wInitialStyle, 0);
    EXPECT_EQ(rec.bPresence & kBoxCaptionHasInitial, 0);
    EXPECT_EQ(Ask(rec, kCmdEnvBoxCaptionDefaultInitialStyle), -1);
}

TEST_F(BoxCaptionFamily, OverrideCarriesTheTextIdAndFullFormTheStylesInOrder)
{
    BOXCAPTIONATTR rec = Reset(kBoxTypeTable);
    const WORD wText = Target();
    rec.wTextId = wText;
    // The style bits are set as well, so both bytes are 0x07. That makes the test strict: the
    // override form has to leave the styles out even though they are marked as changed.
    rec.bChange = rec.bPresence = BYTE(rec.bPresence | kBoxCaptionHasText);
    rec.wSubMask = kBoxCaptionGroupText | kBoxCaptionGroupPosition | kBoxCaptionGroupFormat;
    rec.nOffset = -40;

    BOXWRITER over;
    BoxCaptionWriteOverride(rec, over);
    EXPECT_EQ(over.ids, std::vector<WORD>{wText}) << "the styles never travel in the override form";
    // The length 10 does not count its own two bytes. The mask 0xE000 names the three groups,
    // followed by the change and presence bytes cut down to the text bit, position 0x42, offset
    // -40 as 0xFFD8, format 2 and width 0xFFFF.
    EXPECT_EQ(over.bytes, (std::vector<BYTE>{10, 0, 0x00, 0xE0, 0x01, 0x01, 0x42, 0xD8, 0xFF, 0x02, 0xFF, 0xFF}));

    BOXWRITER full;
    BoxCaptionWriteFull(rec, full);
    EXPECT_EQ(full.ids, (std::vector<WORD>{m_styles[35], m_styles[19]})) << "initial style, then number style";
    // The length is 7, and the presence byte is 0x06 without the text bit. The offset comes last
    // here, after format and width, whereas the override form puts it right after the position.
    EXPECT_EQ(full.bytes, (std::vector<BYTE>{7, 0, 0x06, 0x42, 0x02, 0xFF, 0xFF, 0xD8, 0xFF}));

    // Read back: the full form over an empty block, then the override over it.
    BOXCAPTIONATTR back{};
    // The readers and id lists point into the writers' vectors, so full and over must stay alive
    // and unchanged while they are read.
    BOXREADER rf{full.bytes.data(), full.bytes.data() + full.bytes.size()};
    BOXIDLIST lf{full.ids.data(), full.ids.size(), 0};
    BoxCaptionReadFull(&back, rf, lf);
    EXPECT_EQ(back.wInitialStyle, m_styles[35]);
    EXPECT_EQ(back.wNumberStyle, m_styles[19]);
    EXPECT_EQ(back.wTextId, 0);
    // Cleared so that the later check proves the override itself sets it.
    back.bPositionSet = 0;
    BOXREADER ro{over.bytes.data(), over.bytes.data() + over.bytes.size()};
    BOXIDLIST lo{over.ids.data(), over.ids.size(), 0};
    ASSERT_TRUE(BoxCaptionReadOverride(&back, ro, lo));
    EXPECT_EQ(back.wTextId, wText);
    // The override's presence byte is only 0x01, so the two style bits from the full form must
    // survive the merge: 0x06 | 0x01.
    EXPECT_EQ(back.bPresence, 0x07);
    EXPECT_EQ(back.nOffset, -40);
    EXPECT_EQ(back.bPositionSet, 0x80) << "a stored position counts as set";

    // An override naming a text without its id drops the family.
    BOXCAPTIONATTR lost = Reset(kBoxTypeFigure);
    // The same bytes as before, now with an empty id list: the text bit promises an id that cannot
    // be supplied.
    BOXREADER rl{over.bytes.data(), over.bytes.data() + over.bytes.size()};
    BOXIDLIST none{nullptr, 0, 0};
    EXPECT_FALSE(BoxCaptionReadOverride(&lost, rl, none));
    EXPECT_EQ(lost.wTextId, 0);
}

// The caption and border commands are available for a box with a caption text or a border
// style its border family draws from.
TEST_F(BoxCaptionFamily, ABoxHasAFrameWithACaptionTextOrABorderStyle)
{
    const WORD wStyle = Target();
    struct ROW {
        const char* name;
        BYTE bCaption;                 // caption presence
        std::vector<BYTE> borderFull;  // the style's border section
        std::vector<WORD> fullIds;     // its child ids
        // A mask word 0x8000, then a changed byte and a present byte. Changed 1 with present 1
        // gives the box a border style of its own, while changed 1 with present 0 removes the one
        // from its style.
        std::vector<BYTE> borderOver;  // the box's own border section
        std::vector<WORD> overIds;     // its child ids
        BOOL fFrame;
    } rows[] = {
        {"nothing", 0x06, {0x00}, {}, {}, {}, FALSE},
        {"a caption text", 0x07, {0x00}, {}, {}, {}, TRUE},
        {"the style's border", 0x06, {0x01}, {wStyle}, {}, {}, TRUE},
        {"the box's own border", 0x06, {0x00}, {}, {0x00, 0x80, 0x01, 0x01}, {wStyle}, TRUE},
        {"the box took its style's border away", 0x06, {0x01}, {wStyle}, {0x00, 0x80, 0x01, 0x00}, {}, FALSE},
        // A style whose border packet was lost when it was read names no border to draw.
        {"the style's border id was missing", 0x06, {0x01}, {0}, {}, {}, FALSE},
    };
    BOXINST box{};
    BoxLists().pCurrent = &box;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        box.working.caption.bPresence = row.bCaption;
        // The id is kept in step with the presence bit, so a row never describes a text that is
        // flagged but has no packet.
        box.working.caption.wTextId = (row.bCaption & kBoxCaptionHasText) != 0 ? Target() : 0;
        box.working.border.full = row.borderFull;
        box.working.border.fullIds = row.fullIds;
        box.working.border.over = row.borderOver;
        box.working.border.overIds = row.overIds;
        // Every field is assigned for each row because all rows share one box; a flag left over
        // from an earlier row would bring its override back.
        box.working.border.fHasOverride = row.borderOver.empty() ? 0 : 1;
        EXPECT_EQ(BoxHasFrame(), row.fFrame);
    }
    // The current box is a local of this test, so the list must let go of it before the function
    // returns; the same step sets up the last case.
    BoxLists().pCurrent = nullptr;
    EXPECT_EQ(BoxHasFrame(), FALSE) << "no box";
}

}  // namespace

// borderfamily_test.cpp: the border family of a box: its defaults per box type, the border
// commands stored as the box's overrides with the ids they carry, the uses of line and border
// styles a command takes and drops, the checks, the queries, and the style form a box's look is
// saved in.
#include "boxes/boxfixture.h"

#include "boxes/attrs/borderdata.h"
#include "boxes/lines/linestyle.h"
#include "boxes/styles/borderstyle.h"
#include "boxes/support/support.h"
#include "cmdnumbers.h"
#include "core/token.h"
#include "core/valtest.h"
#include "engine/linestyles.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/tokenparam.h"

#include <string>
#include <vector>

namespace {

// Fixture that applies border commands to families built from a box type and compares three things
// afterwards: the merged border record, the id lists and the use counts of the styles involved.
class BoxBorderFamily : public BoxTest {
protected:
    void SetUp() override
    {
        BoxTest::SetUp();
        BindArea();
        // The line style packet is made and turned into built-in style 0 before a test builds its
        // first family.
        const DWORD dwLine = newPrefix(PfxBoundArea(), kPfxTypeLineStyle, kLineStyleFlags, 0);
        ASSERT_EQ(EngLineStyleMakeBuiltIn(dwLine, 0), 0);
    }
    void TearDown() override
    {
        // The families are emptied while the base fixture is still up, not later when the members
        // are destroyed.
        for (BOXOPAQUEFAMILY* p : m_recs)
            *p = BOXOPAQUEFAMILY{};
        BoxTest::TearDown();
    }
    // Makes a new family on each call and does not touch the earlier ones, so a test can hold
    // several at once. The reference stays good until the fixture is destroyed.
    BOXOPAQUEFAMILY& Reset(BYTE bBoxType)
    {
        m_famStore.emplace_back();
        BOXOPAQUEFAMILY& rec = m_famStore.back();
        m_recs.push_back(&rec);
        ResetFromType(&rec, bBoxType, BoxBorderReset);
        return rec;
    }
    // Applies the command without asking Valid first, so the cells passed in have to be acceptable
    // already. The tests take 0 as success.
    static int Apply(BOXOPAQUEFAMILY* pRec, WORD wNumber, const std::vector<TESTCELL>& cells, BOOL fFromCode = FALSE)
    {
        CQMToken tok(wNumber);
        FillCells(tok, cells);
        return BoxBorderApply(pRec, tok, fFromCode);
    }
    static int Valid(WORD wNumber, const std::vector<TESTCELL>& cells)
    {
        CQMToken tok(wNumber);
        FillCells(tok, cells);
        return BoxBorderValid(tok);
    }
    // The predefined number a border style packet carries; -1 for none or a named style.
    static int StyleNumber(WORD wId)
    {
        BORDERDATA* p = BoxReadBorderStyle(wId);
        if (p == nullptr)
            return -1;
        // A length of 0 or less is the predefined number negated, so -3 gives 3 and 0 gives style
        // 0. A positive length belongs to a named style and gives -1. The record is freed in both
        // cases.
        const int n = p->name.nLength <= 0 ? -p->name.nLength : -1;
        BoxFreeBorderData(p);
        return n;
    }
    // The family's merged record, freed by the caller through Free.
    static BORDERDATA* Data(const BOXOPAQUEFAMILY& f)
    {
        // All of the block but the border is zero, so the result depends on the family alone. It
        // is null for a family without a border and for a damaged one; otherwise the caller frees
        // it with BoxFreeBorderData.
        BOXATTRS a{};
        a.border = f;
        BORDERDATA* p = BoxBorderDataOf(a);
        a.border = BOXOPAQUEFAMILY{};
        return p;
    }
    static LONG Uses(WORD wId) { return LONG(getPrefixCount(PfxBoundArea(), wId)); }
    static LONG QueryInt(const BOXOPAQUEFAMILY& f, WORD wNumber, int* pnCount)
    {
        TOKENPARAM* p = BoxBorderFamilyQuery(f, wNumber, pnCount);
        // Holds for each query made through this helper: a null array and a count of 0 go
        // together. The -1 returned then means no answer.
        EXPECT_EQ(p == nullptr, *pnCount == 0);
        const LONG l = p != nullptr ? p[0].GetValue() : -1;
        EngParamArrayFree(p);
        return l;
    }
    // A deque keeps references to its elements valid when it grows at the end. In a vector a
    // second Reset could move the first family and leave both the test's reference and m_recs
    // dangling.
    std::deque<BOXOPAQUEFAMILY> m_famStore;
    std::vector<BOXOPAQUEFAMILY*> m_recs;
};

TEST_F(BoxBorderFamily, EachBoxTypeStartsWithItsBorderStyleAndTextBoxesWithSpacing)
{
    // A style of -1 means that the type starts with no border, as for tables and watermarks. 0 is
    // predefined style 0, as for user and equation boxes, which do have a border record.
    struct ROW { BYTE bType; int nStyle; WORD wSpacing; };
    const ROW rows[] = {
        {kBoxTypeFigure, 1, 0},         {kBoxTypeTable, -1, 0},     {kBoxTypeText, 1, 100},
        {kBoxTypeUser, 0, 0},           {kBoxTypeEquation, 0, 100}, {kBoxTypeButton, 10, 0},
        {kBoxTypeWatermark, -1, 0},     {kBoxTypeInlineEquation, -1, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE("box type " + std::to_string(r.bType));
        const BOXOPAQUEFAMILY& f = Reset(r.bType);
        const WORD wStyle = BoxBorderFamilyStyle(f);
        EXPECT_EQ(wStyle != 0 ? StyleNumber(wStyle) : -1, r.nStyle);
        if (wStyle != 0) {
            // The number of ids that the block calls for must agree with the length of the list
            // beside it.
            EXPECT_EQ(BoxBorderIdCount(f.full, true), f.fullIds.size()) << "the style id alone";
        }
        BORDERDATA* p = Data(f);
        if (r.nStyle < 0) {
            EXPECT_EQ(p, nullptr);
            continue;
        }
        ASSERT_NE(p, nullptr);
        for (UINT i = 0; i < 4; ++i) {
            EXPECT_EQ(p->awInside[i], r.wSpacing) << "inside " << i;
            // Outside spacing is checked only for the types that start with spacing, here text and
            // equation boxes. The other rows make no statement about it.
            if (r.wSpacing != 0) {
                EXPECT_EQ(p->awOutside[i], r.wSpacing) << "outside " << i;
            }
        }
        BoxFreeBorderData(p);
    }
}

TEST_F(BoxBorderFamily, ALineCommandIsTheBoxsOverrideWithItsLineUse)
{
    BOXOPAQUEFAMILY& f = Reset(kBoxTypeFigure);
    const WORD wStyle = BoxBorderFamilyStyle(f);
    ASSERT_NE(wStyle, 0);
    BORDERDATA* pStyle = Data(f);
    ASSERT_NE(pStyle, nullptr);
    // The style's own left line and its use count are noted before the box overrides that side.
    // The count must stay the same through all the commands below, because the box takes no use of
    // a line that belongs to the style.
    const WORD wStyleLine = pStyle->awLines[kBdLeft];
    BoxFreeBorderData(pStyle);
    ASSERT_NE(wStyleLine, 0);
    const LONG lStyleLineUses = Uses(wStyleLine);
    ASSERT_EQ(Apply(&f, kCmdBorderLeftLine, {CI(2)}), 0);
    EXPECT_EQ(Uses(wStyleLine), lStyleLineUses) << "the border style's own line keeps the style's use";
    BORDERDATA* p = Data(f);
    ASSERT_NE(p, nullptr);
    const WORD wLine = p->awLines[kBdLeft];
    EXPECT_EQ(EngLineStyleQueryNumber(wLine), 2) << "the left side takes the box's line";
    EXPECT_EQ(EngLineStyleQueryNumber(p->awLines[kBdRight]), 0) << "the other sides keep the style's";
    EXPECT_NE(p->bLineMask & kBdLineLeft, 0);
    BoxFreeBorderData(p);
    EXPECT_EQ(BoxBorderFamilyStyle(f), wStyle) << "the style stays the style's";
    // The style id is not in this list, since the box has not named a style itself and still takes
    // it from its type's defaults.
    ASSERT_EQ(f.overIds, std::vector<WORD>{wLine}) << "the id list carries the line";
    EXPECT_EQ(BoxBorderIdCount(f.over, false), 1u);
    EXPECT_EQ(Uses(wLine), 2) << "its document use and the box's";

    // The override form written and read back gives the same border.
    BOXWRITER w;
    // The override is written as two streams, the block's bytes and the ids it refers to, and
    // reading needs both. The new family has the same box type, so its defaults supply the style
    // and the override adds the left line.
    BoxOpaqueWriteOverride(f, w);
    BOXOPAQUEFAMILY& g = Reset(kBoxTypeFigure);
    BOXREADER r{w.bytes.data(), w.bytes.data() + w.bytes.size()};
    BOXIDLIST ids{w.ids.data(), w.ids.size(), 0};
    ASSERT_TRUE(BoxOpaqueReadOverride(kBoxOpaqueBorder, &g, r, ids));
    BORDERDATA* q = Data(g);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->awLines[kBdLeft], wLine);
    BoxFreeBorderData(q);

    // Another line in its place: the box's old line loses the box's use.
    ASSERT_EQ(Apply(&f, kCmdBorderLeftLine, {CI(3)}), 0);
    EXPECT_EQ(Uses(wLine), 1);
    ASSERT_EQ(f.overIds.size(), 1u);
    const WORD wThird = f.overIds[0];
    EXPECT_EQ(EngLineStyleQueryNumber(wThird), 3);
    EXPECT_EQ(Uses(wThird), 2);
    // 127 removes the line: both masks lose the side, the use goes, the query answers 127.
    ASSERT_EQ(Apply(&f, kCmdBorderLeftLine, {CI(127)}), 0);
    EXPECT_EQ(Uses(wThird), 1);
    // Removing the side from the box's border must not release the style's line, which the box
    // never held a use of.
    EXPECT_EQ(Uses(wStyleLine), lStyleLineUses);
    EXPECT_TRUE(f.overIds.empty());
    p = Data(f);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->awLines[kBdLeft], 0);
    EXPECT_EQ(p->bLineMask & kBdLineLeft, 0);
    BoxFreeBorderData(p);
    int n = 0;
    EXPECT_EQ(QueryInt(f, kCmdEnvBorderLeftLine, &n), 127);
    EXPECT_EQ(n, 1);
}

TEST_F(BoxBorderFamily, NamingAStyleDropsTheOverridesAndMovesTheUses)
{
    BOXOPAQUEFAMILY& f = Reset(kBoxTypeFigure);
    const WORD wOld = BoxBorderFamilyStyle(f);
    ASSERT_EQ(Apply(&f, kCmdBorderTopLine, {CI(3)}), 0);
    ASSERT_EQ(f.overIds.size(), 1u);
    const WORD wLine = f.overIds[0];
    // Both counts are read after the line command, so they include the uses the family holds at
    // this point and must each fall by one.
    const LONG lOldUses = Uses(wOld);
    const LONG lLineUses = Uses(wLine);

    // Naming a style replaces the whole override. The line override disappears, its use and the
    // old style's use are released, and the id list holds the new style alone.
    ASSERT_EQ(Apply(&f, kCmdBoxBorder, {CI(2)}), 0);
    const WORD wNew = BoxBorderFamilyStyle(f);
    EXPECT_EQ(StyleNumber(wNew), 2);
    EXPECT_EQ(Uses(wOld), lOldUses - 1) << "a box new in this edit held the old style";
    EXPECT_EQ(Uses(wLine), lLineUses - 1) << "the box's line went with its overrides";
    EXPECT_EQ(f.overIds, std::vector<WORD>{wNew});
    EXPECT_TRUE(BoxOpaqueHasStyleId(f));
    BORDERDATA* p = Data(f);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(EngLineStyleQueryNumber(p->awLines[kBdTop]), 1) << "style 2's own lines";
    BoxFreeBorderData(p);

    // 127 names no border at all.
    ASSERT_EQ(Apply(&f, kCmdBoxBorder, {CI(127)}), 0);
    // A figure box starts with a style, so having no border is something the override has to
    // state; it does not follow from the override being empty.
    EXPECT_EQ(BoxBorderFamilyStyle(f), 0);
    EXPECT_FALSE(BoxOpaqueHasStyleId(f));
    EXPECT_EQ(Data(f), nullptr);
}

TEST_F(BoxBorderFamily, ShadowSpacingAndColourAreStoredAndQueried)
{
    BOXOPAQUEFAMILY& f = Reset(kBoxTypeFigure);
    ASSERT_EQ(Apply(&f, kCmdBorderDropShadow, {CI(4), CH(120), CI(0), CI(10), CI(20), CI(30), CI(50)}), 0);
    ASSERT_EQ(Apply(&f, kCmdBorderInsideSpacing, {CH(40), CH(41), CH(42), CH(43)}), 0);
    ASSERT_EQ(Apply(&f, kCmdBorderUseBorderColor, {CI(1)}), 0);
    BORDERDATA* p = Data(f);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->bShadowLocation, kBdShadowUpperRight);
    EXPECT_EQ(p->wShadowSize, 120);
    EXPECT_EQ(p->wShadowHeight, 120) << "seven parameters: the size both ways";
    // Cells 3 to 5 are the colour and cell 6 the shading, so the 10 goes to byte 0 and the 50 to
    // byte 3.
    EXPECT_EQ(p->abShadowColour[0], 10);
    EXPECT_EQ(p->abShadowColour[3], 50);
    // The cells run left, right, top, bottom. The top is the third one, 42, and the bottom read
    // back further down is 43.
    EXPECT_EQ(p->awInside[kBdTop], 42);
    EXPECT_NE(p->bFlags & kBdUseColour, 0);
    BoxFreeBorderData(p);
    int n = 0;
    EXPECT_EQ(QueryInt(f, kCmdEnvBorderUseBorderColor, &n), 1);
    EXPECT_EQ(QueryInt(f, 0x423C, &n), 120);

    // The box's look saved as a style: the style form carries the merged overrides.
    BOXWRITER w;
    BoxBorderWriteFull(f, w);
    BOXREADER r{w.bytes.data(), w.bytes.data() + w.bytes.size()};
    BOXIDLIST ids{w.ids.data(), w.ids.size(), 0};
    // A table box starts with no border, so whatever this family shows after the read must have
    // come from the written form.
    BOXOPAQUEFAMILY& g = Reset(kBoxTypeTable);
    BoxOpaqueReadFull(kBoxOpaqueBorder, &g, r, ids);
    EXPECT_EQ(BoxBorderFamilyStyle(g), BoxBorderFamilyStyle(f));
    BORDERDATA* q = Data(g);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->bShadowLocation, kBdShadowUpperRight);
    EXPECT_EQ(q->awInside[kBdBottom], 43);
    EXPECT_NE(q->bFlags & kBdUseColour, 0);
    BoxFreeBorderData(q);
}

TEST_F(BoxBorderFamily, AutomaticSpacingFollowsTheContentAndCornersKeepTextOffTheArc)
{
    BOXOPAQUEFAMILY& f = Reset(kBoxTypeFigure);
    ASSERT_EQ(Apply(&f, kCmdBorderInsideSpacing, {CH(30), CH(30), CH(30), CH(30)}), 0);
    // This family has no spacing of its own. With the switch at 1 the content type decides the
    // spacing when the record is merged.
    BOXOPAQUEFAMILY& fAuto = Reset(kBoxTypeFigure);
    ASSERT_EQ(Apply(&fAuto, kCmdBorderSetSpacing, {CI(1)}), 0);
    // The default line style's width decides the inset of a 2000-unit corner.
    BORDERDATA* pPlain = Data(fAuto);
    ASSERT_NE(pPlain, nullptr);
    // The width comes from the line the family really uses, so the expected inset below follows
    // the style and not a fixed number.
    const LONG w = BoxLineStylePacketWidth(pPlain->awLines[kBdLeft]);
    BoxFreeBorderData(pPlain);
    ASSERT_GT(w, 0);
    const LONG lInset = (2000 * 19195 + 32768) / 65536 + (w * 46341 + 32768) / 65536 - w;
    // An inset above 100 cannot be mistaken for the automatic 100 or the box's own 30, so the rows
    // with round corners really test the raised spacing.
    ASSERT_GT(lInset, 100);

    struct ROW { const char* pszName; bool fAuto; BYTE bContent; WORD wRadius; LONG lInside; LONG lOutside; };
    // In the automatic rows the outside is 200 and the inside depends on the content: 100 for
    // text, 0 for a picture or an empty box. A round corner raises the inside for text and
    // equations, even over a spacing of the box's own, but leaves a picture's at 0. It does not
    // change the outside.
    const ROW rows[] = {
        {"auto, text", true, kBoxCtText, 0, 100, 200},
        {"auto, linked text", true, kBoxCtLinkedText, 0, 100, 200},
        {"auto, picture", true, kBoxCtImage, 0, 0, 200},
        {"auto, empty", true, kBoxCtEmpty, 0, 0, 200},
        {"auto, picture, round corners: no inset", true, kBoxCtImage, 2000, 0, 200},
        {"auto, equation, round corners", true, kBoxCtEquation, 2000, lInset, 200},
        {"own spacing, text", false, kBoxCtText, 0, 30, 0},
        {"own spacing, text, round corners", false, kBoxCtText, 2000, lInset, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        BOXATTRS a{};
        a.border = r.fAuto ? fAuto : f;
        // The content type is not part of the border family. It comes in here, when the whole
        // attribute block is merged.
        a.content.bType = r.bContent;
        if (r.wRadius != 0) {
            // The radius goes to this row's copy, so f and fAuto are unchanged for the rows that
            // follow.
            ASSERT_EQ(Apply(&a.border, kCmdBorderCornerRadius, {CH(r.wRadius)}), 0);
        }
        BORDERDATA* p = BoxBorderDataOf(a);
        a.border = BOXOPAQUEFAMILY{};
        ASSERT_NE(p, nullptr);
        for (UINT i = 0; i < 4; ++i) {
            EXPECT_EQ(p->awInside[i], r.lInside) << "inside " << i;
            EXPECT_EQ(p->awOutside[i], r.lOutside) << "outside " << i;
        }
        BoxFreeBorderData(p);
    }
    // What the commands stored is not the drawn spacing: the query answers the record's 0.
    int n = 0;
    EXPECT_EQ(QueryInt(fAuto, kCmdEnvBorderInsideSpacingTop, &n), 0);
    EXPECT_EQ(QueryInt(fAuto, kCmdEnvBorderSetSpacing, &n), 1);
}

// A style edit raises the uses of what the style names when it begins and, when it is cancelled,
// releases those of what the edited block names: a border command in between leaves no use
// behind.
TEST_F(BoxBorderFamily, ACancelledStyleEditLeavesTheUsesAsTheyWere)
{
    BOXATTRS& a = Block(kBoxTypeFigure);
    const WORD wStyle = BoxBorderFamilyStyle(a.border);
    ASSERT_NE(wStyle, 0);
    // The count before the edit begins is the one the cancelled edit has to return to.
    const LONG lStyleUses = Uses(wStyle);
    (void)BoxAdjustPacketCounts(a, TRUE, kBoxCountAll);
    EXPECT_EQ(Uses(wStyle), lStyleUses + 1);
    ASSERT_EQ(Apply(&a.border, kCmdBorderTopLine, {CI(4)}), 0);
    ASSERT_EQ(a.border.overIds.size(), 1u);
    const WORD wLine = a.border.overIds[0];
    // Read after the command, so it includes the use the block took. The release goes by what the
    // block names at that time, which is the style and this line, and lowers each by one.
    const LONG lLineUses = Uses(wLine);
    (void)BoxAdjustPacketCounts(a, FALSE, kBoxCountAll);
    EXPECT_EQ(Uses(wStyle), lStyleUses) << "the style's use taken at the begin";
    EXPECT_EQ(Uses(wLine), lLineUses - 1) << "the line's use the command took";
}

TEST_F(BoxBorderFamily, TheChecksAcceptWhatTheBoxCanTake)
{
    const WCHAR16 kRed[] = {'R', 'e', 'd', 0};
    struct ROW { const char* pszName; WORD wNumber; std::vector<TESTCELL> cells; int nExpect; };
    const std::vector<ROW> rows = {
        {"corner radius always", kCmdBorderCornerRadius, {}, 0},
        {"inside spacing always", kCmdBorderInsideSpacing, {}, 0},
        {"outside spacing always", kCmdBorderOutsideSpacing, {}, 0},
        {"set spacing 1", kCmdBorderSetSpacing, {CI(1)}, 0},
        {"set spacing 2", kCmdBorderSetSpacing, {CI(2)}, 1},
        {"use colour 0", kCmdBorderUseBorderColor, {CI(0)}, 0},
        {"use colour missing", kCmdBorderUseBorderColor, {}, 1},
        {"colour by name", kCmdBorderColor, {{'Q', 0, 0, kRed}}, 0},
        {"colour name not a string", kCmdBorderColor, {CI(5)}, 1},
        {"shadow location 5", kCmdBorderDropShadow, {CI(5)}, 1},
        {"left line 3", kCmdBorderLeftLine, {CI(3)}, 0},
        {"separator line", kCmdBorderSeparatorLine, {CI(3)}, 1},
        {"border fill colours", kCmdBorderFillColors, {}, 1},
        {"box border 2", kCmdBoxBorder, {CI(2)}, 0},
        {"box border 99", kCmdBoxBorder, {CI(99)}, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        // The check sees the token alone and needs no family.
        EXPECT_EQ(Valid(r.wNumber, r.cells), r.nExpect);
    }
}

TEST_F(BoxBorderFamily, ADamagedOverrideBlockGivesNoBorder)
{
    BOXOPAQUEFAMILY& f = Reset(kBoxTypeFigure);
    ASSERT_EQ(Apply(&f, kCmdBorderLeftLine, {CI(2)}), 0);
    // The override block still has the left side in its mask, so it calls for one id while the
    // list holds none.
    f.overIds.clear();   // the line its block names is missing
    // A damaged override takes away the whole border. The result does not fall back to the style
    // that the box type supplies.
    EXPECT_EQ(Data(f), nullptr);
    // Preset to 5, so the 0 below shows that the query writes the count even when it returns null.
    int n = 5;
    EXPECT_EQ(BoxBorderFamilyQuery(f, kCmdEnvBorder, &n), nullptr);
    EXPECT_EQ(n, 0);
}

}  // namespace

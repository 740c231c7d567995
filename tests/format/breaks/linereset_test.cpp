// linereset_test.cpp: the reset at the top of a text and re-opening a line after a change.
#include "linetest.h"

#include "format/breaks/linemeasure.h"
#include "format/breaks/linereset.h"
#include "format/handlers/borders.h"
#include "support/packedvalue.h"

using LineReset = LineTest;

TEST_F(LineReset, TheResetSetsTheSeparatorAndOpensAClearLine)
{
    FMTSTATE& f = g_fmt;
    *static_cast<NOTESEPLINE*>(EngListSeek(List(kDspListNoteSeps), 0)) = NOTESEPLINE{1, 2, 3, 4, 5, 6, 7};
    f.lineRec.lineNumber = 99;
    f.lineRec.slack = 5;
    g_eng.curFont.wFontId = 0x0321;
    f.vPos = 1200;
    f.vPos2 = 0;
    f.settings.wMarginLeft = 1000;
    f.settings.wMarginRight = 1000;
    Page()->absTopNormal = 777;
    FmtResetPageDefaults(1, 0x08);

    const NOTESEPLINE& sep = Rec<NOTESEPLINE>(kDspListNoteSeps, 0);
    EXPECT_EQ(sep.spaceAbove, 192);
    EXPECT_EQ(sep.spaceBelow, 192);
    EXPECT_EQ(sep.placement, 0);
    EXPECT_EQ(ValueOf(sep.length), 2400);
    EXPECT_EQ(ValueOf(sep.position), 0);
    EXPECT_EQ(ValueOf(sep.lineStyle), 0);
    EXPECT_EQ(ValueOf(sep.styleSlot), 0xFFFF);
    EXPECT_EQ(Rec<LINEATTRREC>(kDspListLineAttrs, 0).font, 0x0321);
    EXPECT_EQ(Page()->absTopNormal, 0u);
    EXPECT_EQ(f.lineRec.lineNumber, 0);
    EXPECT_EQ(f.lineRec.slack, 0);
    EXPECT_EQ(f.lineRec.topPage, 1200);
    EXPECT_EQ(f.lineRec.kindFlags, 0x08 | 0x40);
    // A page end recomputed the limits from the margins.
    EXPECT_EQ(f.wColLeft, 1000);
    EXPECT_EQ(f.lineRec.areaLeft, 1000);

    // Without a page end the limits stay.
    f.settings.wMarginLeft = 2000;
    FmtResetPageDefaults(1, 0);
    EXPECT_EQ(f.wColLeft, 1000);
    EXPECT_EQ(f.lineRec.kindFlags, 0);
}

TEST_F(LineReset, ReopeningAppendsChangedAttributesOnly)
{
    FMTSTATE& f = g_fmt;
    g_eng.curFont.wFontId = 0x0100;
    FmtResetPageDefaults(1, 0);
    ASSERT_EQ(List(kDspListLineAttrs)->iCurrent, 0u);
    EXPECT_EQ(FmtReopenLine(kFmtKindHard, 0, 1), 1);   // the same attributes: no record
    EXPECT_EQ(List(kDspListLineAttrs)->iCurrent, 0u);
    EXPECT_EQ(f.lineRec.extraFlags2 & kDx2Changed, 0);

    g_eng.curFont.wFontId = 0x0200;
    EXPECT_EQ(FmtReopenLine(kFmtKindInserted, 0, 1), 0);
    EXPECT_EQ(List(kDspListLineAttrs)->iCurrent, 1u);
    EXPECT_NE(f.lineRec.extraFlags2 & kDx2Changed, 0);
    EXPECT_EQ(Rec<LINEATTRREC>(kDspListLineAttrs, 1).font, 0x0200) << "the actual font in effect";
    // The opened line went into the line list.
    EXPECT_NE(Rec<DSPLINE>(kDspListLines, 0).extraFlags2 & kDx2Changed, 0);

    // A hard end clears the paragraph record.
    static_cast<FMTPARAREC*>(EngListSeek(List(kDspListParagraphs), 0))->flags = kFmtParaEnded;
    FmtReopenLine(kFmtKindHard, 0, 0);
    EXPECT_EQ(Rec<FMTPARAREC>(kDspListParagraphs, 0).flags, 0u);
}

// A hard end inside a paragraph border opens the next paragraph's border record afresh: its
// reference is the border's (the drawer finds the style through it), its edges the paragraph's
// (the text area's right without columns, never an unset 0), and no spacing; without a border, or
// after a soft end, the record is left alone.
TEST_F(LineReset, ReopeningAfterAHardEndStartsTheBorderRecordWithItsReference)
{
    FMTSTATE& f = g_fmt;
    FmtResetPageDefaults(1, 0);
    const DSPLINEOBJ kOld{77, 1, 2, 3, 4, 5};
    const struct {
        const char* name;
        BYTE bState;
        BYTE bKind;
        bool fReset;
    } kCases[] = {
        {"hard end in a border", kFmtBorderPara, kFmtKindHard, true},
        {"soft end in a border", kFmtBorderPara, kFmtKindInserted, false},
        {"hard end without a border", 0, kFmtKindHard, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        *static_cast<DSPLINEOBJ*>(EngListSeek(List(kDspListLineObjs), 0)) = kOld;
        (void)EngListSeek(List(kDspListParagraphs), 3);
        f.paraBorderState = c.bState;
        f.paragraphBorderId = 9;
        f.wLimitLeft = 1500;
        f.limitLeft2 = 0;   // no indent has set it yet
        f.wColRight = 9000;
        f.colLimitRight = 0;   // kept only in columns
        FmtReopenLine(c.bKind, 0, 0);
        const DSPLINEOBJ& b = Rec<DSPLINEOBJ>(kDspListLineObjs, 0);
        EXPECT_EQ(b.borderRef, c.fReset ? 9u : kOld.borderRef) << "the border's reference, not the paragraph's index 3";
        EXPECT_EQ(b.left, c.fReset ? 1500 : kOld.left);
        EXPECT_EQ(b.right, c.fReset ? 9000 : kOld.right);
        EXPECT_EQ(b.spaceBelow, c.fReset ? 0 : kOld.spaceBelow);
    }
    f.paraBorderState = 0;
}

// The record a line starts with carries the text colour as a group in force only when the text
// is not in the default full black, so drawing starts each line in the colour the text has.
TEST_F(LineReset, TheColourGroupIsInForceOnlyForAColouredText)
{
    FMTSTATE& f = g_fmt;
    LINEATTRREC a{};
    FmtBuildLineAttr(&a);
    EXPECT_EQ(a.attributes & kLaColourGroup, 0) << "a text that sets no colour";
    f.settings.abTextColor[0] = 200;
    FmtBuildLineAttr(&a);
    EXPECT_NE(a.attributes & kLaColourGroup, 0);
    EXPECT_EQ(a.colourGroup[0], 200);
    EXPECT_EQ(a.colourGroup[3], 100);
    f.settings.abTextColor[0] = 0;
    f.settings.bTextShade = 50;
    FmtBuildLineAttr(&a);
    EXPECT_NE(a.attributes & kLaColourGroup, 0) << "a grey by its shade";
}

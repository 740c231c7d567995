// borders_test.cpp: the page, paragraph and column border codes forward and back, their border
// records, the insets the line steps read, the column separators and the release of list 17.
#include "format/handlers/handlertest.h"

#include "boxes/seams.h"
#include "boxes/styles/borderstyle.h"
#include "boxes/styles/fillstyle.h"
#include "boxes/styles/textborder.h"
#include "engine/codes.h"
#include "engine/linestyles.h"
#include "engine/pfxcontext.h"
#include "format/breaks/columns.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/pagestate.h"
#include "format/handlers/borders.h"
#include "format/handlers/columndef.h"
#include "format/interp/interp.h"
#include "format/listrelease.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"
#include "support/linestylepackets.h"
#include "support/packedvalue.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using BORDEREXTENTS = std::array<WORD, 5>;

// A border code with the style and fill ids (no id list when both are 0) and data.
BYTES BorderCode(WORD wCode, WORD wStyle, WORD wFill, BYTES data = {})
{
    const WORD aIds[2] = {wStyle, wFill};
    VARCODEDEF def{BYTE(wCode), BYTE(wCode >> 8), BYTE(wStyle != 0 || wFill != 0 ? kVarFlagHasIds : 0)};
    if (def.bFlags != 0) {
        def.pIds = aIds;
        def.nIds = 2;
    }
    def.pData = data.empty() ? nullptr : data.data();
    def.cbData = UINT(data.size());
    return EngVarCodeMake(def);
}

// One kind's handlers and state.
struct BORDERKIND {
    const char* name;
    WORD wCode;
    BYTE bKind;
    int (*pfnCode)(int, BYTE*, BYTE*);
    void (*pfnBack)(BYTE*, BYTE*);
    std::array<WORD, 5> FMTSTATE::*pExtents;
    DWORD FMTSTATE::*pId;
};
const BORDERKIND kBorderKinds[] = {
    {"page", kFmtCodePageBorder, kFmtBorderPage, FmtPageBorderCode, FmtPageBorderBack,
     &FMTSTATE::pageBorderExtents, &FMTSTATE::pageBorderId},
    {"paragraph", kFmtCodeParagraphBorder, kFmtBorderPara, FmtParagraphBorderCode, FmtParagraphBorderBack,
     &FMTSTATE::paragraphBorderExtents, &FMTSTATE::paragraphBorderId},
    {"column", kFmtCodeColumnBorder, kFmtBorderSpacing, FmtColumnBorderCode, FmtColumnBorderBack,
     &FMTSTATE::columnBorderExtents, &FMTSTATE::columnBorderId},
};

class Borders : public HandlerTest {
protected:
    void SetUp() override
    {
        HandlerTest::SetUp();
        m_pArea = newPrefixArea();
        PfxBindCacheReaders(m_pArea);
        m_cStylesBefore = BoxBorderStyleRecords();
        m_cFillsBefore = BoxFillRecords();
        g_fmtPg.borderOffsetFlags = 0;
        g_fmt.bSuppressBreak = 0x01;   // no break goes in before a setting
        // Lines 10, 20, 30, 40 wide and a separator of 5; outside spacing 5 above and below and
        // none inside: extents 10, 20, 35, 45 and a separator of 5 for every kind (a page border
        // loses its inside spacing, the others their outside left and right).
        m_wStyle = Style({10, 20, 30, 40, 5}, {0, 0, 5, 5});
        m_wFill = Fill(-3);
    }
    void TearDown() override
    {
        FmtReleaseListRecords(List(kDspListBorderRefs), kDspListBorderRefs);
        PfxBindCacheReaders(nullptr);
        freePrefixArea(m_pArea);
        HandlerTest::TearDown();
    }
    WORD Packet(const BYTES& bytes, BYTE bType = 'B', BYTE bFlags = 0)
    {
        const DWORD id = newPrefix(m_pArea, bType, bFlags, LONG(bytes.size()));
        EXPECT_EQ(writePrefixData(m_pArea, id, 0, bytes.data(), LONG(bytes.size())), LONG(bytes.size()));
        return WORD(id);
    }
    // A line style of one line wWidth wide.
    WORD Line(WORD wWidth)
    {
        const LINESTYLEREC r = LineStylePackets::OneLine(wWidth);
        return Packet(EngLineStyleBuildPacket(&r, 0));
    }
    // A border style packet with a line of each non-zero width (left, right, top, bottom,
    // separator) and the outside spacings.
    WORD Style(std::array<WORD, 5> widths, std::array<WORD, 4> outside)
    {
        BORDERDATA d{};
        for (UINT i = 0; i < 5; ++i) {
            if (widths[i] != 0) {
                d.awLines[i] = Line(widths[i]);
                d.bLineMask |= BYTE(1u << i);
            }
        }
        std::copy(outside.begin(), outside.end(), d.awOutside);
        return Packet(BoxBuildBorderStylePacket(d), kPfxTypeBorderStyle, kBorderStylePacketFlags);
    }
    // A fill style packet of predefined fill n.
    WORD Fill(SHORT n)
    {
        FILLSTYLE f{};
        BoxFillStyleDefaults(&f, ENGCOUNTEDTEXT{n, nullptr});
        BoxApplyPredefinedFill(&f, n);
        return Packet(BoxBuildFillStylePacket(f), kPfxTypeFillStyle, kFillStylePacketFlags);
    }
    int Styles() const { return BoxBorderStyleRecords() - m_cStylesBefore; }
    int Fills() const { return BoxFillRecords() - m_cFillsBefore; }
    // The border record n of list 17.
    static const DSPBORDERREF& Ref(DWORD n) { return *static_cast<const DSPBORDERREF*>(DAMlock(List(kDspListBorderRefs), n)); }

    PFXAREA* m_pArea = nullptr;
    WORD m_wStyle = 0;
    WORD m_wFill = 0;
    int m_cStylesBefore = 0;
    int m_cFillsBefore = 0;
};

TEST_F(Borders, ForwardAndBackRestoresTheStateExactly)
{
    struct ROW { const char* name; bool fStyle, fFill; BORDEREXTENTS paraExtents; bool fOn; };
    const ROW rows[] = {
        {"a style and a fill", true, true, {10, 20, 35, 45, 5}, true},
        {"a style", true, false, {10, 20, 35, 45, 5}, true},
        {"a fill only: in force with nothing taken", false, true, {0, 0, 0, 0, 0}, true},
        {"neither: the kind goes off", false, false, {0, 0, 0, 0, 0}, false},
    };
    for (const BORDERKIND& k : kBorderKinds) {
        for (const ROW& r : rows) {
            SCOPED_TRACE(std::string(k.name) + ": " + r.name);
            FMTSTATE& f = g_fmt;
            const BYTE bKindsBefore = BYTE(kFmtBorderPage | kFmtBorderPara | kFmtBorderSpacing);
            f.paraBorderState = bKindsBefore;
            f.vPos = 2000;
            f.vPos2 = 800;
            f.*k.pExtents = BORDEREXTENTS{1, 2, 3, 4, 5};
            f.*k.pId = 77;
            f.borderSerial = 0;
            g_fmtPg.borderOffsetFlags = 0x01;
            MakeAt({BorderCode(k.wCode, r.fStyle ? m_wStyle : 0, r.fFill ? m_wFill : 0), Ch("a")});
            ASSERT_EQ(k.pfnCode(0, nullptr, nullptr), 0);
            EXPECT_EQ(Saved().size() >= kFmtBorderSavedBytes, true);
            const bool fNames = r.fStyle || r.fFill;
            EXPECT_EQ((f.paraBorderState & k.bKind) != 0, r.fOn);
            EXPECT_EQ(f.borderSerial, fNames ? 1u : 0u);
            EXPECT_EQ(f.*k.pId, fNames ? 0u : 77u) << "the record taken is the serial before";
            EXPECT_EQ(List(kDspListBorderRefs)->iCurrent, f.borderSerial) << "the cursor is on the next record";
            if (fNames) {
                EXPECT_EQ(Ref(0).style != nullptr, r.fStyle);
                EXPECT_EQ(Ref(0).fill != nullptr, r.fFill);
            }
            EXPECT_EQ(f.*k.pExtents, r.paraExtents);
            // Without columns the column border moves nothing; the paragraph border moves both
            // positions by its top.
            const WORD wMoved = k.wCode == kFmtCodeParagraphBorder && r.fOn ? r.paraExtents[2] : 0;
            EXPECT_EQ(f.vPos, 2000 + wMoved);
            EXPECT_EQ(f.vPos2, 800 + wMoved);

            f.borderSerial = fNames ? 1 : 0;
            k.pfnBack(nullptr, nullptr);
            EXPECT_EQ(f.paraBorderState, bKindsBefore);
            EXPECT_EQ(f.vPos, 2000);
            EXPECT_EQ(f.vPos2, 800);
            EXPECT_EQ(f.*k.pExtents, (BORDEREXTENTS{1, 2, 3, 4, 5}));
            EXPECT_EQ(f.*k.pId, 77u);
            EXPECT_EQ(f.borderSerial, 0u);
            EXPECT_EQ(List(kDspListBorderRefs)->iCurrent, 0u);
            EXPECT_EQ(g_fmtPg.borderOffsetFlags, 0x01) << "only the offset bits come back";
        }
    }
}

TEST_F(Borders, EachCodeTakesTheNextRecordAndAReusedSlotFreesWhatItHeld)
{
    FMTSTATE& f = g_fmt;
    MakeAt({BorderCode(kFmtCodePageBorder, m_wStyle, m_wFill), Ch("a")});
    ASSERT_EQ(FmtPageBorderCode(0, nullptr, nullptr), 0);
    EXPECT_EQ(f.fmtMode & kFmtModePageA, kFmtModePageA) << "the page is laid out again";
    EXPECT_EQ(Ref(0).flags, kDspBorderStyleOk);
    MakeAt({BorderCode(kFmtCodePageBorder, m_wStyle, 0), Ch("a")});
    ASSERT_EQ(FmtPageBorderCode(0, nullptr, nullptr), 0);
    EXPECT_EQ(f.pageBorderId, 1u);
    EXPECT_EQ(f.borderSerial, 2u);
    EXPECT_EQ(Styles(), 2);
    EXPECT_EQ(Fills(), 1);

    // Back over the second, then another code takes its slot: the style it held goes first.
    FmtPageBorderBack(nullptr, nullptr);
    EXPECT_EQ(f.borderSerial, 1u);
    EXPECT_EQ(Styles(), 2) << "a record keeps its objects until its slot is reused";
    MakeAt({BorderCode(kFmtCodePageBorder, 0, m_wFill), Ch("a")});
    ASSERT_EQ(FmtPageBorderCode(0, nullptr, nullptr), 0);
    EXPECT_EQ(f.pageBorderId, 1u);
    EXPECT_EQ(Styles(), 1);
    EXPECT_EQ(Fills(), 2);
    EXPECT_EQ(ValueOf(Ref(1).style), nullptr);

    // Across a block's edge (five records a block): the record after the fifth is the next
    // block's first, and stepping back from it returns to the fifth.
    f.borderSerial = 4;
    MakeAt({BorderCode(kFmtCodePageBorder, m_wStyle, 0), Ch("a")});
    ASSERT_EQ(FmtPageBorderCode(0, nullptr, nullptr), 0);
    EXPECT_EQ(f.pageBorderId, 4u);
    EXPECT_EQ(List(kDspListBorderRefs)->iCurrent, 5u);
    EXPECT_EQ(List(kDspListBorderRefs)->iFirst, 5u) << "the cursor is in the next block";
    FmtPageBorderBack(nullptr, nullptr);
    EXPECT_EQ(List(kDspListBorderRefs)->iCurrent, 4u);
    EXPECT_EQ(ValueOf(reinterpret_cast<DSPBORDERREF*>(List(kDspListBorderRefs)->pCurrent)->style), ValueOf(Ref(4).style));
    EXPECT_NE(ValueOf(Ref(4).style), nullptr);

    // The list's release frees every record's style and fill.
    FmtReleaseListRecords(List(kDspListBorderRefs), kDspListBorderRefs);
    EXPECT_EQ(Styles(), 0) << "the fifth record's style too";
    EXPECT_EQ(Fills(), 0);
    EXPECT_EQ(Ref(0).style, nullptr);
}

TEST_F(Borders, WhatCannotBeBuiltLeavesNothingBehind)
{
    FMTSTATE& f = g_fmt;
    struct ROW { const char* name; WORD wStyle, wFill; BOOL fNewFails; };
    const ROW rows[] = {
        {"a fill packet that is not there", 1, 999, FALSE},
        {"a style packet that is not there", 999, 2, FALSE},
        {"a style id that names a line style", 3, 0, FALSE},
        {"no record to be had", 1, 0, TRUE},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        f.paraBorderState = 0;
        f.borderSerial = 0;
        const WORD wStyle = r.wStyle == 1 ? m_wStyle : r.wStyle == 3 ? Line(10) : r.wStyle;
        MakeAt({BorderCode(kFmtCodePageBorder, wStyle, r.wFill == 2 ? m_wFill : r.wFill), Ch("a")});
        if (r.fNewFails)
            PlatHeapFailAt(EngHeap(), 1);
        EXPECT_EQ(FmtPageBorderCode(0, nullptr, nullptr), 1);
        PlatHeapFailReset();
        EXPECT_EQ(Styles(), 0);
        EXPECT_EQ(Fills(), 0);
        EXPECT_EQ(f.borderSerial, 0u);
        EXPECT_EQ(f.paraBorderState, 0);
    }

    // With no record used yet and no block to be had for the list, the code cannot act.
    DAMreset(List(kDspListBorderRefs));
    PlatHeapFailAt(DamHeap(), 1);
    MakeAt({BorderCode(kFmtCodePageBorder, m_wStyle, 0), Ch("a")});
    EXPECT_EQ(FmtPageBorderCode(0, nullptr, nullptr), 3);
    PlatHeapFailReset();
    EXPECT_EQ(Styles(), 0);
}

TEST_F(Borders, TheCodesOverridesChangeTheStyleAndTheFillItNames)
{
    // The code the text border commands write: a top line of its own 60 wide and square corners
    // of 90, and a fill whose colours differ from its style's.
    BORDEREDIT border{};
    border.wStyleId = m_wStyle;
    border.pData = BoxReadBorderStyle(m_wStyle);
    ASSERT_NE(border.pData, nullptr);
    border.pData->awLines[kBdTop] = Line(60);
    border.pData->wCornerRadius = 90;
    border.wChange = kBdChangeLines | kBdChangeCorner;
    border.wTouchedLines = border.wPresentLines = kBdLineTop;
    FILLEDIT fill{};
    ASSERT_EQ(BoxLoadFillStyle(&fill, m_wFill), 0);
    fill.pStyle->abFore[0] = 200;
    fill.pStyle->abFore[3] = 55;
    fill.bChange = kFillChangeColours;
    const std::vector<BYTE> body = BoxBuildTextBorderCode(&border, &fill);
    ASSERT_EQ(body[1], 3) << "the style, the fill and the top line";
    std::vector<WORD> ids;
    for (UINT i = 0; i < body[1]; ++i)
        ids.push_back(WdsGetU16(body.data() + 2 + 2 * i));
    const UINT at = 2 + 2 * UINT(ids.size());
    VARCODEDEF def{BYTE(kFmtCodeParagraphBorder), BYTE(kFmtCodeParagraphBorder >> 8), kVarFlagHasIds};
    def.pIds = ids.data();
    def.nIds = UINT(ids.size());
    def.pData = body.data() + at;
    def.cbData = UINT(body.size() - at);
    BoxFreeBorderData(border.pData);
    BoxFreeFillStyle(fill.pStyle);

    MakeAt({EngVarCodeMake(def), Ch("a")});
    ASSERT_EQ(FmtParagraphBorderCode(0, nullptr, nullptr), 0);
    const DSPBORDERREF& r = Ref(0);
    ASSERT_NE(r.style, nullptr);
    EXPECT_EQ(r.style->awLineWidth[kBoxSideTop], 60);
    EXPECT_EQ(r.style->awExtents[kBoxSideTop], 60 + 5) << "the new line and the style's outside spacing";
    EXPECT_EQ(r.style->awLineWidth[kBoxSideLeft], 10) << "an untouched side keeps the style's line";
    EXPECT_EQ(r.style->edit.pData->wCornerRadius, 90);
    ASSERT_NE(r.fill, nullptr);
    EXPECT_EQ(r.fill->abColor[0], 200);
    EXPECT_EQ(r.fill->abColor[3], 55);

    // Without the override flags the same ids take the style and the fill as they stand.
    BYTES plain(body.begin() + at, body.begin() + at + kTextBorderZeroBytes + 4);
    WdsPutU16(plain.data() + kTextBorderZeroBytes, 2);
    WdsPutU16(plain.data() + kTextBorderZeroBytes + 2, 0);
    def.pData = plain.data();
    def.cbData = UINT(plain.size());
    g_fmt.borderSerial = 0;
    MakeAt({EngVarCodeMake(def), Ch("a")});
    ASSERT_EQ(FmtParagraphBorderCode(0, nullptr, nullptr), 0);
    EXPECT_EQ(Ref(0).style->awLineWidth[kBoxSideTop], 30);
    EXPECT_EQ(Ref(0).fill->abColor[3], 40) << "predefined fill -3";
}

TEST_F(Borders, ReplayBuildsAndSavesNothingButTakesTheRecordsExtents)
{
    FMTSTATE& f = g_fmt;
    MakeAt({BorderCode(kFmtCodePageBorder, m_wStyle, 0), Ch("a")});
    ASSERT_EQ(FmtPageBorderCode(0, nullptr, nullptr), 0);
    f.borderSerial = 0;
    f.pageBorderExtents = BORDEREXTENTS{};
    f.paraBorderState = 0;
    MakeAt({BorderCode(kFmtCodePageBorder, m_wStyle, 0), Ch("a")});
    const BYTES before = Text();
    ASSERT_EQ(FmtPageBorderCode(1, nullptr, nullptr), 0);
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(Styles(), 1);
    EXPECT_EQ(f.pageBorderExtents, (BORDEREXTENTS{10, 20, 35, 45, 5}));
    EXPECT_EQ(f.paraBorderState, kFmtBorderPage);
    EXPECT_EQ(f.borderSerial, 1u);
}

TEST_F(Borders, AParagraphBorderTwiceInARowMovesByTheDifferenceAndFillsItsRecord)
{
    FMTSTATE& f = g_fmt;
    const WORD wTall = Style({0, 0, 100, 0, 0}, {0, 0, 0, 0});
    f.vPos = 2000;
    f.vPos2 = 500;
    f.wLimitLeft = 1500;
    f.limitLeft2 = 1400;
    f.wColRight = 8800;   // without columns the border reaches the text area's right
    Page()->topOffset = 300;
    EngListSeek(List(kDspListLineObjs), 0);
    MakeAt({BorderCode(kFmtCodeParagraphBorder, m_wStyle, 0), Ch("a")});
    ASSERT_EQ(FmtParagraphBorderCode(0, nullptr, nullptr), 0);
    EXPECT_EQ(f.vPos, 2035);
    EXPECT_EQ(g_fmtPg.borderOffsetFlags & kFmtBorderOffsetPara, kFmtBorderOffsetPara);
    MakeAt({BorderCode(kFmtCodeParagraphBorder, wTall, 0), Ch("a")});
    ASSERT_EQ(FmtParagraphBorderCode(0, nullptr, nullptr), 0);
    EXPECT_EQ(f.vPos, 2100) << "the first top is taken out before the second goes in";
    EXPECT_EQ(f.vPos2, 600);
    const auto& rec = Rec<DSPLINEOBJ>(kDspListLineObjs, 0);
    EXPECT_EQ(rec.left, 1400);
    EXPECT_EQ(rec.right, 8800);
    EXPECT_EQ(rec.top, 2100 - 300);

    // Switched off: the top comes out again and the offset bit goes.
    MakeAt({BorderCode(kFmtCodeParagraphBorder, 0, 0), Ch("a")});
    ASSERT_EQ(FmtParagraphBorderCode(0, nullptr, nullptr), 0);
    EXPECT_EQ(f.vPos, 2000);
    EXPECT_EQ(g_fmtPg.borderOffsetFlags & kFmtBorderOffsetPara, 0);
    FMTBORDERINSETS ins{};
    FmtBorderInsetValues(&ins);
    EXPECT_EQ(ins.first, 0);
}

TEST_F(Borders, TheWebViewShowsBordersInTheMainTextOnly)
{
    FMTSTATE& f = g_fmt;
    f.bViewFlags = 0x01;
    struct ROW { const char* name; WORD wKind; bool fOn; };
    const ROW rows[] = {
        {"main text", 0, true}, {"footnote", 2, true}, {"header", 3, false}, {"footer", 6, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.doc.wContextKind = r.wKind;
        f.paraBorderState = kFmtBorderPage;
        f.borderSerial = 0;
        MakeAt({BorderCode(kFmtCodePageBorder, m_wStyle, 0), Ch("a")});
        ASSERT_EQ(FmtPageBorderCode(0, nullptr, nullptr), 0);
        EXPECT_EQ((f.paraBorderState & kFmtBorderPage) != 0, r.fOn);
        if (r.fOn) {
            EXPECT_EQ(f.pageBorderExtents, (BORDEREXTENTS{10, 20, 220, 45, 220}));
        }
        EXPECT_EQ(f.borderSerial, 1u) << "the record is used either way";
    }
    g_eng.doc.wContextKind = 0;
}

class ColumnBorders : public Borders {
protected:
    // Two columns of 3000 with a gutter of 600 over the body from 1200: text 1200-4200 and
    // 4800-7800; the set's records made by the definition.
    void SetUp() override
    {
        Borders::SetUp();
        g_fmt.pageBodyLeft = 1200;
        g_fmt.pageBodyRight = 9000;
        const BYTES def{0, 0, 0, 1, 0, 2, 1, 0xB8, 0x0B, 1, 0x58, 0x02, 1, 0xB8, 0x0B};
        FmtColumnDefApply(0, def.data(), UINT(def.size()));
        g_fmt.iColumn = 1;
    }
    static DSPCOLSET& Set() { return *FmtCurrentColumnSet(); }
    static WORD ColumnLeft(UINT i) { return static_cast<DSPCOLUMN*>(DAMlock(List(kDspListColumns), Set().firstColumn + i))->left; }
};

TEST_F(ColumnBorders, TheSeparatorsAreCentredInTheGutters)
{
    ASSERT_NE(FmtCurrentColumnSet(), nullptr);
    const WORD wLeft0 = ColumnLeft(0);
    const WORD wLeft1 = ColumnLeft(1);
    // Side lines 10 wide and a separator 40 wide.
    MakeAt({BorderCode(kFmtCodeColumnBorder, Style({10, 10, 0, 0, 40}, {0, 0, 0, 0}), 0), Ch("a")});
    ASSERT_EQ(FmtColumnBorderCode(0, nullptr, nullptr), 0);
    EXPECT_EQ(Set().borderRef, g_fmt.columnBorderId);
    EXPECT_EQ(Set().leftExtension, (600 - 40) / 2);
    EXPECT_EQ(Set().rightExtension, (600 - 40) / 2);
    EXPECT_EQ(Set().separatorWidth, 40);
    EXPECT_EQ(ColumnLeft(0), wLeft0 + 20) << "every column moves by half the new width";
    EXPECT_EQ(ColumnLeft(1), wLeft1 + 20);

    // A style without both side lines leaves the insets at 0.
    MakeAt({BorderCode(kFmtCodeColumnBorder, Style({10, 0, 0, 0, 40}, {0, 0, 0, 0}), 0), Ch("a")});
    ASSERT_EQ(FmtColumnBorderCode(0, nullptr, nullptr), 0);
    EXPECT_EQ(Set().leftExtension, 0);
    EXPECT_EQ(Set().rightExtension, 0);

    // Off: no record, nothing placed.
    MakeAt({BorderCode(kFmtCodeColumnBorder, 0, 0), Ch("a")});
    ASSERT_EQ(FmtColumnBorderCode(0, nullptr, nullptr), 0);
    EXPECT_EQ(Set().borderRef, kDspNoBorderRef);
    EXPECT_EQ(g_fmtPg.borderOffsetFlags & kFmtBorderOffsetColumn, 0);
}

}  // namespace

// The depth a paragraph border takes below a line follows the line's flags: the bottom extent
// under its last line, the inside extent where it breaks off, both when both hold.
TEST_F(Borders, TheParagraphBorderDepthFollowsTheLinesFlags)
{
    const struct {
        const char* name;
        BYTE bKinds;
        WORD wFlags;
        LONG lWant;
    } rows[] = {
        {"a middle line", kFmtBorderPara, 0, 7},
        {"the last line", kFmtBorderPara, kDxBorderLast, 7 + 40},
        {"broken off", kFmtBorderPara, kDxBorderBroken, 7 + 50},
        {"both", kFmtBorderPara, kDxBorderLast | kDxBorderBroken, 7 + 90},
        {"no paragraph border in force", kFmtBorderPage, kDxBorderLast | kDxBorderBroken, 7},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmt.paraBorderState = r.bKinds;
        g_fmt.paragraphBorderExtents[kBoxSideBottom] = 40;
        g_fmt.paragraphBorderExtents[kBoxSideInside] = 50;
        g_fmt.paragraphBorderExtents[kBoxSideTop] = 1000;
        g_fmt.lineRec.extraFlags = r.wFlags;
        LONG lValue = 7;
        FmtParagraphBorderDepth(&lValue);
        EXPECT_EQ(lValue, r.lWant);
    }
}

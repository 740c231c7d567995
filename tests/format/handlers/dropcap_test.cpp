// dropcap_test.cpp: the drop-cap placement's measures (the cap font's size, the frame insets, the
// available height, the gap and the page test), the end of the cap's characters, and the markers.
#include "format/handlers/handlertest.h"

#include "core/appservices.h"
#include "core/optlibs.h"
#include "display/driver/wrapareas.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsptables.h"
#include "display/lines/dsptextstate.h"
#include "engine/codes.h"
#include "engine/wordscan.h"
#include "engine/dropcaprec.h"
#include "format/fonts/fontcache.h"
#include "format/handlers/dropcap.h"
#include "format/handlers/dropcapcode.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/oft/oft.h"
#include "platform/win/heap.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The kinds of the wrap-area list's entries.
std::vector<LONG> WrapKinds()
{
    std::vector<LONG> kinds;
    for (DWORD i = 0; i < g_dspWrap.list.cRecords; ++i)
        kinds.push_back(static_cast<const DSPWRAPENTRY*>(DAMlock(&g_dspWrap.list, i))->kind);
    return kinds;
}

class DropCapPlace : public HandlerTest {
protected:
    void SetUp() override
    {
        HandlerTest::SetUp();
        m_saved = g_appProofwell;
    }
    void TearDown() override
    {
        g_appProofwell = m_saved;
        EngSetCharClassHook(nullptr, nullptr);
        HandlerTest::TearDown();
    }
    // The writing tools count as loaded for the document's language.
    static void ToolsThere()
    {
        static int s_module = 0;
        const std::string str = SysDocLanguage();
        const WORD wPacked = str.size() < 2 ? 0 : WORD(BYTE(str[0]) | (BYTE(str[1]) << 8));
        g_appProofwell.hModule = reinterpret_cast<HMODULE>(&s_module);
        g_appProofwell.nLanguage = int(AppProofwellLanguage(wPacked));
    }
    static void ToolsMissing()
    {
        g_appProofwell.hModule = nullptr;
        for (WORD& w : g_appProofwell.awFailed)
            w = 0;
        g_appProofwell.awFailed[0] = AppProofwellLanguage(0);
    }
    static void SpaceEndsWords(ENGCHARCLASSREQ* pReq)
    {
        pReq->dwOut = pReq->ch == ' ' ? kFmtClassWordEnd : 0x01;
        pReq->dwKind = 0;
    }

private:
    APPPROOFWELL m_saved{};
};

TEST(DropCapFont, TheSizeComesFromTheFontsReferenceHeightIn16Dot16)
{
    AFONTREC font{};
    font.ascent = 800;
    font.vert3 = 100;      // accent room
    font.vert5 = 700;      // cap height
    font.rawMetric = 1000;
    struct ROW { const char* name; const AFONTREC* pFont; WORD wTarget; bool fAccent, fCap; LONG lSize, lOut; };
    // Without metrics: 48 / 0x15555 = 36.000137 in 16.16, taken up to 37; three times it.
    // With them: 1200 x 1000 / (3 x 700) = 571.43 taken up to 572; the ascent x 1.05 is 840.0024
    // (477); with the accent room 940.0024 (426, of which 100 / 940 is the accent's: 46).
    const ROW rows[] = {
        {"no font record", nullptr, 48, false, false, 111, 37 - 48},
        {"no font record, a larger cap", nullptr, 1200, false, false, 3 * 901, 901 - 1200},
        {"the cap height", &font, 1200, false, true, 572, 0},
        {"the ascent x 1.05", &font, 1200, false, false, 477, 0},
        {"the ascent and the accent room", &font, 1200, true, false, 426, 46},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        LONG lOut = -1;
        EXPECT_EQ(FmtDropCapFontHeight(r.pFont, r.wTarget, &lOut, r.fAccent, r.fCap), r.lSize);
        EXPECT_EQ(lOut, r.lOut);
    }
    // A font that reports no cap height and no ascent has no reference: it is measured as without
    // a record, never divided by zero.
    AFONTREC flat{};
    flat.rawMetric = 1000;
    LONG lOut = 0;
    EXPECT_EQ(FmtDropCapFontHeight(&flat, 48, &lOut, false, true), 111);
    EXPECT_EQ(lOut, -11);
    EXPECT_EQ(FmtDropCapFontHeight(&flat, 48, &lOut, false, false), 111);
}

TEST(DropCapFont, TheFramesInsetsAreATenthOfTheHeight)
{
    EXPECT_EQ(FmtDropCapFrameInset(1000), 100);    // 6554000 / 65536 = 100.006
    EXPECT_EQ(FmtDropCapFrameInset(9), 0);
    EXPECT_EQ(FmtDropCapFrameInset(0xFFFF), 6553);
}

TEST_F(DropCapPlace, TheCapsCharactersEndAtTheCountOrTheFirstWordsEnd)
{
    FMTSTATE& f = g_fmt;
    MakeAt({Ch("ab cd")}, 0);
    EngTextMoveForward(2);   // after "ab", before the space
    struct ROW { const char* name; BYTE bCount; WORD wChars; bool fTools; int iDone; };
    const ROW rows[] = {
        {"three characters, two so far", 3, 2, true, 0},
        {"three characters reached", 3, 3, true, 1},
        {"the first word: nothing on the line yet", 0, 0, true, 0},
        {"the first word: a space follows", 0, 2, true, 1},
        {"the first word without the writing tools", 0, 2, false, 1},
    };
    EngSetCharClassHook(SpaceEndsWords, nullptr);
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        if (r.fTools)
            ToolsThere();
        else
            ToolsMissing();
        f.lineCodeChars = r.wChars;
        EXPECT_EQ(FmtDropCapDone(r.bCount), r.iDone);
    }
    // Inside the word: a letter follows. Without the writing tools every code ends a word.
    MakeAt({Ch("ab cd")}, 0);
    EngTextMoveForward(1);
    f.lineCodeChars = 1;
    ToolsThere();
    EXPECT_EQ(FmtDropCapDone(0), 0);
    ToolsMissing();
    EXPECT_EQ(FmtDropCapDone(0), 1);
    // The end of the text ends a word.
    ToolsThere();
    EngTextMoveForward(4);
    EXPECT_EQ(FmtDropCapDone(0), 1);
}

TEST_F(DropCapPlace, TheMarkersCarryTheRecordIndexAndAreMarkedDirty)
{
    FMTSTATE& f = g_fmt;
    f.dropCapIndex = 0x01020304;
    Make({Ch("ab"), Ch("cd")}, 2);
    g_eng.doc.dwDirtyStart = g_eng.doc.dwDirtyExtent = 0;
    FmtDropCapMarker(kFmtDropCapStartCode);
    const BYTES want = W(kFmtDropCapStartCode, 0, {4, 3, 2, 1});
    EXPECT_EQ(want.size(), 14u);
    EXPECT_EQ(Text(), Txt({Ch("ab"), want, Ch("cd")}));
    EXPECT_EQ(Cursor(), 2u) << "the cursor stays before the marker";
    // Dirty distances count to the end of the text: the mark reaches the marker's last byte.
    EXPECT_EQ(g_eng.doc.dwDirtyStart, EngTextLength() - (2u + 14u - 1u)) << "the whole code is dirty";
}

TEST_F(DropCapPlace, TheClosingMarkerIsWrittenOnlyInsideTheReformatRange)
{
    FMTSTATE& f = g_fmt;
    for (BYTE bState : {BYTE(0x00), BYTE(0x40)}) {
        SCOPED_TRACE(int(bState));
        f.bDropCapState = bState;
        f.fmtMode = kFmtModeDropCapEnd;
        MakeAt({Ch("ab"), Ch("cd")}, 1);
        EXPECT_EQ(FmtDropCapEndMarker(), 1);
        const BYTES want = W(kFmtDropCapCloseCode, 0, {BYTE(bState != 0 ? 1 : 0)});
        EXPECT_EQ(want.size(), 11u);
        EXPECT_EQ(Text(), Txt({Ch("ab"), want, Ch("cd")}));
        EXPECT_EQ(Cursor(), 2u + 11u) << "stepped over the marker";
        EXPECT_EQ(f.fmtMode & kFmtModeDropCapEnd, 0);
    }
    // Outside the range the markers already in the text replay the cap.
    f.fmtMode = kFmtModeDropCapEnd;
    Make({Ch("ab"), Ch("cd")}, 2);
    g_eng.doc.dwDirtyStart = EngTextLength();   // the range ends at the top
    g_eng.doc.dwDirtyExtent = 0;
    LaidOutBefore();
    const BYTES before = Text();
    EXPECT_EQ(FmtDropCapEndMarker(), 0);
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(f.fmtMode, kFmtModeDropCapEnd);
}

TEST_F(DropCapPlace, TheAvailableHeightGapAndPageTestFollowThePage)
{
    FMTSTATE& f = g_fmt;
    DSPPAGE* pPage = Page();
    pPage->bodyOffset = 1200;
    pPage->bodyBottom = 13200;
    f.noteReserve = 600;
    EXPECT_EQ(FmtDropCapArea(), 13200 - 1 - 600 - 1200 + 1);
    g_eng.doc.wContextKind = 3;
    EXPECT_EQ(FmtDropCapArea(), 13200 - 1 - 1200 + 1) << "only the main text leaves room for notes";
    g_eng.doc.wContextKind = 0;
    pPage->bodyBottom = 1000;
    EXPECT_EQ(FmtDropCapArea(), 0) << "a bottom above the top leaves nothing";
    pPage->bodyBottom = 13200;

    // In a table the cell's top replaces the body's; an open cell can grow to the page's bottom,
    // an ended one keeps to its own.
    {
        auto* pCell = static_cast<DSPCELL*>(EngListSeek(List(kDspListCells), 0));
        ASSERT_NE(pCell, nullptr);
        pCell->topPage = 5000;
        pCell->bottomPage = 7000;
        pCell->height = 0xFFFF;
        f.lTablePos = 0;
        f.iCellColumn = 0;
        EXPECT_EQ(FmtDropCapArea(), 13200 - 1 - 600 - 5000 + 1) << "an open cell";
        pCell->height = 2000;
        EXPECT_EQ(FmtDropCapArea(), 7000 - 1 - 5000 + 1) << "an ended cell";
        pCell->topPage = 8000;
        EXPECT_EQ(FmtDropCapArea(), 0) << "a cell ending above its top leaves nothing";
        f.lTablePos = kFmtTablePosUnset;
        f.iCellColumn = -1;
    }

    FMTDROPCAPREC rec{};
    rec.gapLines = 0x18000;   // 1.5 lines
    EXPECT_EQ(FmtDropCapGap(rec, 201), 302);   // 301.5 taken up

    rec.capHeight = 1000;
    f.vPos = 11599;
    EXPECT_EQ(FmtDropCapTooTall(rec, 200), 0);   // 12599 is the last line of room
    f.vPos = 11600;
    EXPECT_EQ(FmtDropCapTooTall(rec, 200), 1);
    f.vPos = 11400;
    rec.options = kFmtDropCapOptLowered;
    EXPECT_EQ(FmtDropCapTooTall(rec, 200), 1) << "lowered by a line";
    f.lTablePos = 0;
    EXPECT_EQ(FmtDropCapTooTall(rec, 200), 0) << "inside a table the cell decides";
    f.lTablePos = kFmtTablePosUnset;
}

TEST_F(DropCapPlace, TheCapIsSizedFromItsLinesAndHeldToTheRoomThereIs)
{
    FMTSTATE& f = g_fmt;
    DSPPAGE* pPage = Page();
    struct ROW {
        const char* name;
        WORD wBottom;          // the page body from 1200 to this
        WORD wLeading;
        WORD wFill;
        WORD wHeight, wFontSize, wFrame;
    };
    // Three lines of 200; without font metrics the size is the target over 4/3, taken up, x 3.
    const ROW rows[] = {
        {"three lines", 13200, 0, 0, 600, 1353, 0},
        {"less a quarter of the fixed leading", 13200, 40, 0, 590, 1329, 0},
        {"held to the room on the page", 1700, 0, 0, 500, 1128, 0},
        {"a filled cap leaves room for its frame", 13200, 0, 7, 600, 1083, 2 * 60},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        pPage->bodyOffset = 1200;
        pPage->bodyBottom = r.wBottom;
        f.noteReserve = 0;
        f.settings.wLeading = r.wLeading;
        f.settings.wLineSpacingWord = 0;
        f.justifyKind = 2;
        f.bDisplayChange = 0;
        FMTDROPCAPREC rec{};
        rec.sizeLines = 0x30000;
        rec.marginShare = 0xFFFF;
        rec.fillPacket = r.wFill;
        rec.gapLines = 0x8000;
        FmtDropCapSize(rec, nullptr, 200);
        EXPECT_EQ(rec.capHeight, r.wHeight);
        EXPECT_EQ(rec.capFontSize, r.wFontSize);
        EXPECT_EQ(rec.frameInsets, r.wFrame);
        EXPECT_EQ(rec.marginShare, 0) << "a centred paragraph puts nothing in the margin";
        EXPECT_EQ(rec.capGap, 100);
        EXPECT_EQ(f.bDisplayChange & 0x01, r.wFill != 0 ? 0x01 : 0);
    }
}

// The cap's characters take the text's state with the cap's own attributes over it: only the
// bits from 0x80 up change, and its colour only with the colour option.
TEST_F(DropCapPlace, TheCapsStateCombinesItsAttributesOverTheTexts)
{
    DSPPAGE* pPage = Page();
    pPage->bodyOffset = 1200;
    pPage->bodyBottom = 13200;
    struct ROW {
        const char* name;
        WORD wText, wSet, wClear;
        BYTE bOptions;
        WORD wCap;
        BYTE bRed;
    };
    const ROW rows[] = {
        {"set and cleared from 0x80 up", 0x0381, 0x0400, 0x0100, 0, 0x0681, 10},
        {"low bits stay as the text has them", 0x0003, 0x007C, 0x0003, 0, 0x0003, 10},
        {"the cap's colour", 0x0000, 0x0080, 0, kFmtDropCapOptColour, 0x0080, 200},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        FMTDROPCAPREC rec{};
        rec.sizeLines = 0x30000;
        rec.textState.wAttrMask = r.wText;
        rec.textState.abTextColor[0] = 10;
        rec.attrSet = r.wSet;
        rec.attrClear = r.wClear;
        rec.options = r.bOptions;
        rec.abCapColour[0] = 200;
        FmtDropCapSize(rec, nullptr, 200);
        EXPECT_EQ(rec.capState.wAttrMask, r.wCap);
        EXPECT_EQ(rec.capState.abTextColor[0], r.bRed);
        EXPECT_EQ(rec.textState.wAttrMask, r.wText) << "the text's own state stays";
    }
}

TEST_F(DropCapPlace, ALoweredCapComesDownInStepsOfTenAndNeverBelowZero)
{
    FMTSTATE& f = g_fmt;
    DSPPAGE* pPage = Page();
    AFONTREC font{};
    font.ascent = 800;
    font.descent = 200;
    font.vert3 = 100;
    font.vert5 = 700;
    font.rawMetric = 1000;
    f.settings.wLeading = 0;
    f.settings.wLineSpacingWord = 0;
    struct ROW { const char* name; WORD wBottom; WORD wHeight; };
    // 500 of room: at 500 the accents (100 of the 800 reference) add 27, at 470 only 25.
    const ROW rows[] = {
        {"lowered until it fits", 1700, 470},
        {"a cap that can never fit stops at the height reached", 1205, 5},
        {"no room at all", 1200, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        pPage->bodyOffset = 1200;
        pPage->bodyBottom = r.wBottom;
        FMTDROPCAPREC rec{};
        rec.sizeLines = 0x30000;
        rec.options = kFmtDropCapOptLowered | kFmtDropCapOptAccent;
        FmtDropCapSize(rec, &font, 200);
        EXPECT_EQ(rec.capHeight, r.wHeight);
    }
    // Not lowered, the cap keeps the height the room allows.
    pPage->bodyBottom = 1700;
    FMTDROPCAPREC rec{};
    rec.sizeLines = 0x30000;
    rec.options = kFmtDropCapOptAccent;
    FmtDropCapSize(rec, &font, 200);
    EXPECT_EQ(rec.capHeight, 500);
}

TEST_F(DropCapPlace, TheCapStaysInsideThePrintableAreaAndItsWrapAreaIsReservedByKind)
{
    DSPPAGE* pPage = Page();
    pPage->pageMarginLeft = 1200;
    pPage->pageMarginRight = 1200;
    pPage->pageHeightPage = 13200;
    g_fmt.settings.wMarginTop = 1000;
    g_fmt.settings.wMarginBottom = 1000;
    FMTDROPCAPRECTS r{};
    FmtDropCapRects(1500, 2000, 600, 700, 2900, &r);
    EXPECT_EQ(r.cap.left, 1500);
    EXPECT_EQ(r.cap.top, 2000);
    EXPECT_EQ(r.cap.right, 2099);
    EXPECT_EQ(r.cap.bottom, 2699);
    EXPECT_EQ(r.wrap.left, 1500);
    EXPECT_EQ(r.wrap.right, 2099);
    EXPECT_EQ(r.wrap.top, 2000);
    EXPECT_EQ(r.wrap.bottom, 2900);
    // Past every edge: held inside the margins (width 10200 - 1200 - 1, height 13200 - 1000 - 1).
    FmtDropCapRects(800, 500, 10000, 20000, 30000, &r);
    EXPECT_EQ(r.cap.left, 1200);
    EXPECT_EQ(r.cap.top, 1000);
    EXPECT_EQ(r.cap.right, 8999);
    EXPECT_EQ(r.cap.bottom, 12199);
    EXPECT_EQ(r.wrap.bottom, 12199);

    struct ROW { const char* name; WORD wHeight; SHORT nBottom; bool fNow; WORD wChars; BYTE bOptions; BYTE bKind; };
    // The next line's top is at 2400.
    const ROW rows[] = {
        {"no height", 0, 2699, false, 0, 0, 6},
        {"ending above the next line", 700, 2300, false, 0, 0, 6},
        {"placed at once with characters on the line", 700, 2699, true, 2, 0, 3},
        {"placed at once on an empty line", 700, 2699, true, 0, 0, 6},
        {"collected: text goes after it", 700, 2699, false, 2, 0, 2},
        {"collected with the reserve option", 700, 2699, false, 2, kFmtDropCapOptReserve, 6},
    };
    for (const ROW& w : rows) {
        SCOPED_TRACE(w.name);
        FMTDROPCAPREC rec{};
        rec.capHeight = w.wHeight;
        rec.options = w.bOptions;
        g_fmt.lineCodeChars = w.wChars;
        FMTDROPCAPRECTS rc{};
        rc.cap = RECT16{1500, 2000, 2099, w.nBottom};
        rc.wrap = rc.cap;
        DspWrapListReset();
        EXPECT_EQ(FmtDropCapReserve(rec, rc, 2400, w.fNow), 1);
        EXPECT_EQ(WrapKinds(), std::vector<LONG>{w.bKind});
    }
    DspWrapListReset();
    PlatHeapFailAt(DamHeap(), 1);
    EXPECT_EQ(FmtDropCapReserve(FMTDROPCAPREC{}, r, 2400, false), 0) << "the list could not take it";
    PlatHeapFailReset();
    EXPECT_TRUE(WrapKinds().empty());
}

TEST(DropCapItalic, AnItalicCapOrTheOptionWidensTheAdjustmentByAQuarterOfItsFirstCharacter)
{
    COFTDocument doc{nullptr, nullptr};
    auto open = [&doc](bool fItalic) {
        OFTFontDescriptor d{};
        Q6azTowzN(d.szFace, "Times New Roman", kOftFaceChars);
        d.fSize = 200;   // 12 points
        d.nSizeUnits = kOftSizeUnitsQMU;
        d.desc[kOftDescAttributes] = fItalic ? kOftDescAttrItalic : 0;
        return doc.GetActualFont(d, 0);
    };
    CActualFont* pRoman = open(false);
    CActualFont* pItalic = open(true);
    ASSERT_NE(pRoman, nullptr);
    ASSERT_NE(pItalic, nullptr);
    FMTDROPCAPREC rec{};
    rec.hAdjust = 30;
    rec.firstCharWidth = 402;
    EXPECT_EQ(FmtDropCapItalicAdjust(rec, &doc, pRoman), 30);
    EXPECT_EQ(FmtDropCapItalicAdjust(rec, &doc, pItalic), 30 + 100);
    EXPECT_EQ(FmtDropCapItalicAdjust(rec, nullptr, nullptr), 30);
    rec.options = kFmtDropCapOptItalic;
    EXPECT_EQ(FmtDropCapItalicAdjust(rec, &doc, pRoman), 30 + 100) << "asked for by the option";
}

}  // namespace

namespace {

// A page with room for the cap, a 200-unit text line and a cap of three lines for one character.
class DropCapStep : public DropCapPlace {
protected:
    void SetUp() override
    {
        DropCapPlace::SetUp();
        DSPPAGE* pPage = Page();
        pPage->bodyOffset = 1200;
        pPage->bodyBottom = 13200;
        pPage->pageMarginLeft = 1200;
        pPage->pageMarginRight = 1200;
        pPage->pageHeightPage = 13200;
        FMTSTATE& f = g_fmt;
        f.settings.wMarginTop = 1200;
        f.fontAscent = 160;
        f.fontDescent = 40;
        f.vPos = 2400;
        f.wLimitLeft = 1200;
        f.fmtMode = kFmtModeDropCap;
        f.bDropCapState = kFmtDropCapCollecting;
        FMTDROPCAPREC& rec = FmtDropCapRecord();
        rec = FMTDROPCAPREC{};
        rec.charCount = 1;
        rec.sizeLines = 3 << 16;
    }
    // The cap's first character was measured: the line's widths grew by wWidth.
    static void Measure(WORD wWidth)
    {
        EngTextMoveForward(1);
        g_fmt.lineWidth = WORD(g_fmt.lineWidth + wWidth);
        ++g_fmt.lineCodeChars;
        ++g_fmt.lineTextChars;
    }
    // The cap under way was begun by a DropCap code met on this line, at the text's top.
    static void CodeMetOnThisLine()
    {
        g_fmt.dropCapCodeLine = g_eng.doc.aLists[kDspListLines].iCurrent + 1;
        g_fmt.dropCapCodeEnd = 0;
    }
    // The paragraph being reformatted is the whole text, the markers written so far with it.
    static void WholeRange() { g_eng.doc.dwDirtyStart = g_eng.doc.dwDirtyExtent = EngTextLength(); }
};

TEST_F(DropCapStep, TheCapIsBegunAtItsFirstCharacterAndPlacedWhenItsCharactersAreComplete)
{
    FMTSTATE& f = g_fmt;
    f.lineWidth = 1300;   // 100 into the line from its left limit
    MakeAt({Ch("Ab cd")}, 0);
    const BYTES start = W(kFmtDropCapStartCode, 0, {0, 0, 0, 0});
    const BYTES end = W(kFmtDropCapEndCode, 0, {0, 0, 0, 0});
    EXPECT_EQ(FmtDropCapStep(false), 1) << "begun: the first character is read again";
    EXPECT_EQ(Text(), Txt({start, Ch("Ab cd")}));
    EXPECT_EQ(Cursor(), start.size());
    EXPECT_EQ(f.bDropCapState & kFmtDropCapCollecting, 0);
    EXPECT_EQ(f.fmtMode, kFmtModeDropCap);
    const FMTDROPCAPREC& rec = FmtDropCapRecord();
    EXPECT_EQ(rec.textState.vPos, 2400);
    EXPECT_EQ(rec.textState.lineWidth, 1300);
    EXPECT_GT(rec.capHeight, 2 * 200) << "three lines less the leading";
    // The first character is collected; with it the cap is complete.
    WholeRange();
    EXPECT_EQ(FmtDropCapStep(false), 0) << "nothing collected yet";
    EXPECT_EQ(rec.startWidth, 1300);
    Measure(360);
    EngSeamCallsClear();
    DspWrapListReset();
    EXPECT_EQ(FmtDropCapStep(false), 1);
    EXPECT_EQ(rec.firstCharWidth, 360);
    EXPECT_EQ(Text(), Txt({start, Ch("A"), end, Ch("b cd")}));
    EXPECT_EQ(Cursor(), start.size() + 1 + end.size());
    EXPECT_EQ(f.fmtMode, kFmtModeDropCapEnd) << "the closing marker is due";
    EXPECT_EQ(f.lineWidth, 1300 + 360) << "the text after the cap starts right of it, where the lines beside it do";
    EXPECT_EQ(f.dropCapIndex, 1u);
    EXPECT_EQ(f.bDropCapState & kFmtDropCapOnLine, kFmtDropCapOnLine);
    EXPECT_EQ(rec.capRight, 1300 + 360 - 1) << "from where its character started, as wide as it";
    EXPECT_EQ(WrapKinds(), std::vector<LONG>{kDbWrapAfter}) << "text goes beside it";
}

// The placed cap gives the drawing its record in the text-state list, at the index its markers
// carry: the cap's characters set on the baseline of the third line (two text lines down) and the
// pen brought back to the cap's line, on at the cap's right edge. The lines below the cap's own
// line, down to its bottom, start right of it on its page; its line closes holding it down over
// them, the lines beside it marked so; a line laid out at the cap's own line without it lets it go.
TEST_F(DropCapStep, ThePlacedCapGivesTheDrawingItsStatesAndTheLinesBesideItTheirStart)
{
    FMTSTATE& f = g_fmt;
    f.lineWidth = 1300;
    f.dropCapIndex = 0;
    MakeAt({Ch("Ab cd")}, 0);
    ASSERT_EQ(FmtDropCapStep(false), 1);
    WholeRange();
    ASSERT_EQ(FmtDropCapStep(false), 0);
    Measure(360);
    DspWrapListReset();
    f.lineAscent = 900;   // what the cap's font raised the line to
    ASSERT_EQ(FmtDropCapStep(false), 1);
    EXPECT_LT(f.lineAscent, 900) << "the cap's line as tall as its text";
    const FMTDROPCAPREC& rec = f.dropCaps[0];
    ASSERT_GT(rec.linePitch, 0);
    DAMLIST* pStates = List(kDspListTextStates);
    ASSERT_EQ(pStates->cRecords, 1u) << "the record the markers' index 0 names";
    const DSPTEXTSTATE t = *static_cast<const DSPTEXTSTATE*>(DAMlock(pStates, 0));
    EXPECT_EQ(t.secondState.yOffset, 2 * rec.linePitch) << "three lines high: two lines down";
    EXPECT_EQ(t.firstState.yOffset, -2 * rec.linePitch) << "back to its own line";
    EXPECT_EQ(t.secondState.xOffset, 0) << "nothing in the margin";
    EXPECT_EQ(t.firstState.xOffset, 0) << "the text goes on where the cap's letter ended";
    EXPECT_EQ(t.rectRight, rec.capRight);
    EXPECT_EQ(t.secondState.fontId, rec.capState.wFontId);
    EXPECT_EQ(t.firstState.fontId, rec.textState.wFontId);

    // The lines below start right of the cap, from the line below its own down to its bottom.
    const FMTDROPCAPWRAP w = f.dropCapWrap;
    ASSERT_EQ(w.fActive, 1);
    EXPECT_EQ(w.right, 1300 + 360);
    EXPECT_EQ(w.capLineTop, 2400);
    struct ROW { const char* name; WORD vPos; WORD pageId; bool fBeside; };
    const WORD wPage = Page()->pageId;
    const ROW rows[] = {
        {"the line below the cap's", WORD(2400 + rec.linePitch), wPage, true},
        {"the cap's last line", WORD(w.bottom), wPage, true},
        {"below the cap", WORD(w.bottom + 1), wPage, false},
        {"another page", WORD(2400 + rec.linePitch), WORD(wPage + 1), false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        f.vPos = r.vPos;
        Page()->pageId = r.pageId;
        LONG lLeft = -1;
        EXPECT_EQ(FmtDropCapRoomOfLine(&lLeft), r.fBeside);
        if (r.fBeside) {
            EXPECT_EQ(lLeft, 1300 + 360);
        }
    }
    Page()->pageId = wPage;

    // The cap's line closes holding the cap down to its bottom; a line below it is beside it.
    f.vPos = 2400;
    f.bDropCapState |= kFmtDropCapOnLine;
    DSPLINE capLine{};
    capLine.topPage = 2400;
    capLine.heightPage = SHORT(rec.linePitch);
    FmtDropCapMarkLine(capLine, FmtDropCapLineClosed());
    EXPECT_EQ(capLine.topPage + capLine.heightPage + capLine.underhang, w.bottom + 1);
    EXPECT_NE(capLine.markerState & kDmDropCap, 0);
    EXPECT_NE(capLine.extraFlags2 & kDx2OverlapPass, 0);
    EXPECT_EQ(f.bDropCapState & kFmtDropCapOnLine, 0) << "the next line has no cap placed";
    DSPLINE beside{};
    beside.topPage = SHORT(2400 + rec.linePitch);
    FmtDropCapMarkLine(beside, false);
    EXPECT_NE(beside.extraFlags2 & kDx2BesideDropCap, 0);
    DSPLINE below{};
    below.topPage = SHORT(w.bottom + 1);
    FmtDropCapMarkLine(below, false);
    EXPECT_EQ(below.extraFlags2 & kDx2BesideDropCap, 0);
    // Its line laid out again without the cap (taken away): no line stands beside it.
    f.vPos = 2400;
    EXPECT_FALSE(FmtDropCapLineClosed());
    f.vPos = WORD(2400 + rec.linePitch);
    LONG lLeft = -1;
    EXPECT_FALSE(FmtDropCapRoomOfLine(&lLeft));
}

// The cap's size from the text font's record at its own size: its capitals (or its ascent less
// five per cent) as tall as the cap.
TEST(DropCapFont, TheCapsSizeScalesTheTextFontsCapitalsToTheCapsHeight)
{
    struct ROW { const char* name; WORD wSize; WORD wCap; WORD wAscent; WORD wTarget; WORD wWant; };
    const ROW rows[] = {
        {"by the capital height", 600, 140, 180, 700, 3000},   // 600 x 700 / 140
        {"taken up", 600, 140, 180, 701, 3005},                // 420600 / 140 = 3004.3
        {"by the ascent without one", 600, 0, 210, 600, 1800}, // reference 200
        {"no reference", 600, 0, 0, 700, 0},
        {"no size", 0, 140, 180, 700, 0},
        {"no height", 600, 140, 180, 0, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        AFONTREC font{};
        font.size = r.wSize;
        font.vert5 = r.wCap;
        font.ascent = r.wAscent;
        EXPECT_EQ(FmtDropCapScaledSize(font, r.wTarget), r.wWant);
    }
}

TEST_F(DropCapStep, ABreakPlacesTheCapAtOnceBeforeItsCharactersAreComplete)
{
    FMTSTATE& f = g_fmt;
    FmtDropCapRecord().charCount = 3;
    MakeAt({Ch("Ab")}, 0);
    LaidOutBefore();   // past the marked range the line replays what an earlier layout wrote
    ASSERT_EQ(FmtDropCapStep(false), 1);
    WholeRange();
    Measure(300);
    EXPECT_EQ(FmtDropCapStep(false), 0) << "one of three characters";
    EngSeamCallsClear();
    DspWrapListReset();
    EXPECT_EQ(FmtDropCapStep(true), 1);
    const BYTES start = W(kFmtDropCapStartCode, 0, {0, 0, 0, 0});
    const BYTES end = W(kFmtDropCapEndCode, 0, {0, 0, 0, 0});
    EXPECT_EQ(Text(), Txt({start, Ch("A"), end, Ch("b")}));
    // The marked range ends at the end marker: the closing marker stays due for the forward step.
    EXPECT_EQ(f.fmtMode, kFmtModeDropCapEnd);
    EXPECT_EQ(WrapKinds(), std::vector<LONG>{kDbWrapLine}) << "characters on the line";
}

TEST_F(DropCapStep, NothingHappensOutsideTheReformatRangeOrBeforeAFunctionCode)
{
    FMTSTATE& f = g_fmt;
    f.lineWidth = 80;
    Make({Ch("Ab")}, 0);
    g_eng.doc.dwDirtyStart = EngTextLength();   // the range ends at the top
    g_eng.doc.dwDirtyExtent = 0;
    LaidOutBefore();
    const BYTES before = Text();
    EXPECT_EQ(FmtDropCapStep(false), 0);
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(f.bDropCapState, kFmtDropCapCollecting);
    // Before a function code nothing is begun.
    MakeAt({W(0x05E2, 0, {0, 0, 0, 0}), Ch("Ab")}, 0);
    const BYTES text = Text();
    EXPECT_EQ(FmtDropCapStep(false), 0);
    EXPECT_EQ(Text(), text);
    EXPECT_EQ(f.bDropCapState, kFmtDropCapCollecting);
}

TEST_F(DropCapStep, AStaleStartMarkerIsUndoneAtTheLineStart)
{
    FMTSTATE& f = g_fmt;
    const BYTES start = W(kFmtDropCapStartCode, 0, {0, 0, 0, 0});
    // Begun with no text before its marker, but the line now holds a character before it.
    MakeAt({Ch("x"), start, Ch("A")}, 2);
    LaidOutBefore();
    const BYTES text = Text();
    f.bDropCapState = 0;
    f.lineTextChars = 1;
    CodeMetOnThisLine();
    EngSeamCallsClear();
    EXPECT_EQ(FmtDropCapStep(false), 0) << "the marker's own backward step decides whether it is begun";
    EXPECT_EQ(SeamValues("EngRedoCode"), std::vector<LONG>{kFmtDropCapStartCode}) << "the stale marker is undone";
    EXPECT_EQ(Cursor(), 1u + start.size()) << "the cursor comes back";
    EXPECT_EQ(Text(), text) << "nothing begun twice";
    // A cap begun where its marker still holds keeps collecting.
    f.lineTextChars = 0;
    g_eng.doc.bFmtFlags = 0;
    EngSeamCallsClear();
    EXPECT_EQ(FmtDropCapStep(false), 0);
    EXPECT_TRUE(SeamValues("EngRedoCode").empty());
    EXPECT_EQ(Text(), text);
}

TEST_F(DropCapStep, ASnapshotPutsBackEveryFieldItTookAndAnswersTheLineHeightsDifference)
{
    FMTSTATE& f = g_fmt;
    FMTSETTINGS& st = f.settings;
    auto fill = [&](WORD w) {
        f.wAttrMask = w;
        f.bAttr = BYTE(w + 1);
        st.abTextColor[0] = BYTE(w + 2);
        st.abTextColor[2] = BYTE(w + 3);
        f.wFontCode = WORD(w + 4);
        f.vCount = WORD(w + 5);
        f.vPos2 = WORD(w + 6);
        f.vPos = WORD(w + 7);
        f.lineChars = WORD(w + 8);
        f.lineWidth2 = WORD(w + 9);
        f.lineWidth = WORD(w + 10);
        st.wLineHeight = WORD(w + 300);
        st.wLineHeight2 = WORD(w + 12);
        st.dwLineSpacing = DWORD(w + 13) << 16;
        st.wLineSpacingWord = WORD(w + 14);
    };
    auto same = [&](WORD w) {
        FMTDROPCAPSNAP now{};
        FmtDropCapSnapshot(&now);
        FMTDROPCAPSNAP want{};
        fill(w);
        FmtDropCapSnapshot(&want);
        return std::memcmp(&now, &want, sizeof now) == 0;
    };
    FMTDROPCAPREC rec{};
    fill(10);
    FmtDropCapSnapshot(&rec.textState);
    fill(20);
    FmtDropCapSnapshot(&rec.capState);
    fill(99);
    EXPECT_EQ(FmtDropCapApplySnapshot(rec, kFmtDropCapTextState), 310 - 200) << "line height less the font's";
    EXPECT_TRUE(same(10));
    (void)FmtDropCapApplySnapshot(rec, kFmtDropCapCapState);
    EXPECT_TRUE(same(20));
}

}  // namespace

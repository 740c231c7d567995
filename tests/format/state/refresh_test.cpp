// refresh_test.cpp: marking the document changed and in need of reformatting after an insertion.
#include "display/lines/dspline.h"
#include "engine/enginetest.h"
#include "format/state/steptest.h"

#include "engine/reformat.h"
#include "support/seamcalls.h"

#include "format/breaks/lineend.h"
#include "format/fmtstate.h"
#include "format/state/refresh.h"
#include "commands/selhighlight.h"
#include "engine/redrawflags.h"
#include "display/viewstate.h"
#include "display/lines/dsplists.h"
#include "engine/listtable.h"
#include "engine/liststep.h"
#include "support/recordingviewops.h"
#include "display/dspstate.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class Invalidate : public StepTest {
protected:
    void TearDown() override
    {
        for (DAMLIST& l : g_eng.doc.aLists)
            DAMreset(&l);
        StepTest::TearDown();
    }
    // The cursor's line is the second of two (its top 2400, 240 high, in both measures) on the
    // document's first page, in a page body from 1200 to 9000, starting at its left edge with
    // wLineWidth already measured.
    static DSPPAGE* OnSecondLine(WORD wLineWidth)
    {
        for (DAMLIST& l : g_eng.doc.aLists)
            DAMreset(&l);
        EXPECT_EQ(EngInitDocLists(g_eng.doc.aLists, g_eng.doc.adwLockParams), 1);
        auto* pPage = static_cast<DSPPAGE*>(EngListSeek(&g_eng.doc.aLists[kDspListPages], 0));
        EXPECT_NE(pPage, nullptr);
        DSPLINE& r = g_fmt.lineRec;
        r.topNormal = r.topPage = 2400;
        r.heightNormal = r.heightPage = 240;
        g_fmt.wColLeft = 1200;
        g_fmt.wColRight = 9000;
        g_fmt.xLineLeft = 1200;
        g_fmt.lineWidth = WORD(g_fmt.xLineLeft + wLineWidth);   // the running width is a position on the page
        (void)EngListSeek(&g_eng.doc.aLists[kDspListLines], 1);
        return pPage;
    }
};

std::vector<std::string> Names()
{
    std::vector<std::string> v;
    for (const SEAMCALL& c : EngSeamCalls())
        v.emplace_back(c.pszName);
    return v;
}

bool Has(const std::vector<std::string>& v, const char* psz)
{
    return std::find(v.begin(), v.end(), psz) != v.end();
}

// Both mark the document changed and step over the code after the cursor; the full form asks for
// a full reformat, the step form stretches the range past the cursor unless edits are held.
TEST_F(Invalidate, MarksTheDocumentAndAsksForReformatting)
{
    struct ROW {
        const char* name;
        bool bStep;
        BYTE bEditOptions;
        BYTE bTable;
        BYTE bFmtWant;
        DWORD dwExtentWant;
    } rows[] = {
        {"all", false, 0, 0, kEngFmtReformat, 0},
        {"all, in a table", false, 0, kEngTableIn, kEngFmtReformat, 0},
        {"step: the range reaches past the cursor", true, 0, 0, 0, 4},
        {"step with edits held", true, 0x04, 0, kEngFmtReformat, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("abcde")}, 2);   // three bytes after the cursor
        g_eng.doc.bModified = 0;
        g_eng.doc.dwDirtyStart = 0;
        g_eng.doc.dwDirtyExtent = 0;
        g_eng.doc.bTableState = r.bTable;
        g_eng.bEditOptions = r.bEditOptions;
        EngSeamCallsClear();
        EXPECT_EQ(r.bStep ? FmtInvalidateStep() : FmtInvalidateAll(), 'c');
        EXPECT_EQ(Cursor(), 3u);
        EXPECT_EQ(g_eng.doc.bModified, kEngModifiedChanged);
        EXPECT_EQ(g_eng.doc.bFmtFlags & kEngFmtReformat, r.bFmtWant);
        if (r.bFmtWant == 0) {
            EXPECT_EQ(g_eng.doc.dwDirtyExtent, r.dwExtentWant);
        }
        const std::vector<std::string> calls = Names();
        EXPECT_TRUE(Has(calls, "PrfNoteTextChanged"));
        EXPECT_TRUE(Has(calls, "VwNotifyViewsChanged"));
    }
    g_eng.doc.bTableState = 0;
    g_eng.bEditOptions = 0;
}

// An edited sub-document marks its own record 0x03 and the document at the top of its family.
TEST_F(Invalidate, ASubDocumentMarksItselfAndItsFamilysDocument)
{
    DOCSTATE top{};
    DOCSTATE mid{};
    mid.hParent = &top;
    Make({Ch("ab")}, 0);
    g_eng.doc.hParent = &mid;
    g_eng.doc.bModified = 0;
    FmtInvalidateAll();
    EXPECT_EQ(g_eng.doc.bModified, kEngModifiedSubDoc);
    EXPECT_EQ(top.bModified, kEngModifiedChanged);
    EXPECT_EQ(mid.bModified, 0);
    g_eng.doc.hParent = nullptr;
}

// With the line flag 0x01 the walk back to a table row start runs before the step.
TEST_F(Invalidate, TheRowFlagWalksBackToTheRowStart)
{
    const std::initializer_list<BYTES> parts = {W(1250), Ch("ab")};
    Make(parts, At(parts, 2));
    g_fmt.bLineFlags = 0x01;
    EngSeamCallsClear();
    FmtInvalidateAll();
    bool bRedo = false;
    for (const SEAMCALL& c : EngSeamCalls())
        bRedo |= std::string(c.pszName) == "EngRedoCode" && c.lValue == 1250;
    EXPECT_TRUE(bRedo);
    g_fmt.bLineFlags = 0;
}

// The caret goes to the end of the line's width inside the page body, at the line's top with its
// height; nothing is placed while the display is held or without a view.
TEST_F(Invalidate, RefreshCaretPlacesTheCaretWhileTheDisplayIsOn)
{
    struct ROW {
        const char* name;
        WORD wLineWidth;
        BYTE fNewDocHold;
        bool bView;
        std::vector<std::string> log;
    } rows[] = {
        {"inside the band", 500, 0, true, {"PlaceCaret(view, 1700, 2400, 0x000000F0)", "UpdateScrollBars(view)"}},
        {"kept inside the band", 9000, 0, true, {"PlaceCaret(view, 9000, 2400, 0x000000F0)", "UpdateScrollBars(view)"}},
        {"a new document holds the display", 500, 1, true, {}},
        {"no view", 500, 0, false, {}},
    };
    VIEWSTATE view{};
    view.ops = RecVopTable();
    DOCSTATE doc{};
    g_eng.hDocCurrent = &doc;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("ab")}, 1);
        OnSecondLine(r.wLineWidth);
        g_eng.fNewDocHold = r.fNewDocHold;
        g_dsp.pView = r.bView ? &view : nullptr;
        g_eng.fScrollRangeForce = 1;
        RecVopReset();
        EngSeamCallsClear();
        FmtRefreshCaret();
        EXPECT_EQ(RecVopLog(), r.log) << "the scroll range is brought up to date after the caret";
    }
    g_eng.fScrollRangeForce = 0;
    g_eng.hDocCurrent = nullptr;
    g_dsp.pView = nullptr;
    g_eng.fNewDocHold = 0;
    RecVopReset();
}

// In a document laid out in its display lists the caret stands at the line record's top below
// its page's absolute top, as high as the line, in the view's measure.
TEST_F(Invalidate, TheCaretFollowsTheLineRecordOfALaidOutDocument)
{
    DSPPAGE* pPage = OnSecondLine(500);
    ASSERT_NE(pPage, nullptr);
    pPage->absTopNormal = 10000;
    pPage->absTopPage = 30000;
    DSPLINE& r = g_fmt.lineRec;
    r.topNormal = 300;
    r.topPage = 1500;
    r.heightNormal = 200;
    r.heightPage = 250;
    VIEWSTATE view{};
    g_dsp.pView = &view;
    for (WORD mode : {WORD(1), WORD(2), WORD(6)}) {
        SCOPED_TRACE(mode);
        view.wViewMode = mode;
        LONG x = 0;
        LONG y = 0;
        DWORD dwPlacement = 0;
        FmtCaretPosition(&x, &y, &dwPlacement);
        EXPECT_EQ(x, 1700);
        // Only the mode's low two bits count: printing (6) measures as the page view does.
        const bool bPage = (mode & 3) == 2;
        EXPECT_EQ(y, bPage ? 31500 : 10300);
        EXPECT_EQ(dwPlacement, bPage ? 250u : 200u);
    }
    g_dsp.pView = nullptr;
}

// On a line drawn moved by its alignment (its first segment record, at the records of the lines
// before it, names a centred, right or decimal kind) the caret moves with the text; a Left or
// Full record, or a line without segment records, leaves it at the running width, and it never
// leaves the column.
TEST_F(Invalidate, TheCaretMovesWithAnAlignedLine)
{
    struct ROW {
        const char* name;
        bool bSegments;
        BYTE justification;
        SHORT offset;
        LONG x;
    };
    const ROW rows[] = {
        {"centred", true, 2, 3000, 1700 + 3000},
        {"right", true, 3, 6000, 1700 + 6000},
        {"right past the column", true, 3, 9000, 9000},
        {"full", true, 1, 3000, 1700},
        {"no segment records", false, 2, 3000, 1700},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(OnSecondLine(500), nullptr);
        g_fmt.segmentTotal = 4;
        auto* pSeg = static_cast<DSPSEGMENT*>(EngListSeek(&g_eng.doc.aLists[kDspListSegments], 4));
        ASSERT_NE(pSeg, nullptr);
        pSeg->justification = r.justification;
        pSeg->endExtra = WORD(r.offset);
        g_fmt.lineRec.kindFlags = r.bSegments ? kDlHasSegments : 0;
        g_fmt.lineRec.segmentCount = r.bSegments ? 1 : 0;
        LONG x = 0;
        LONG y = 0;
        DWORD dwPlacement = 0;
        FmtCaretPosition(&x, &y, &dwPlacement);
        EXPECT_EQ(x, r.x);
    }
    g_fmt.segmentTotal = 0;
    g_fmt.lineRec.kindFlags = 0;
    g_fmt.lineRec.segmentCount = 0;
}

// The way a selection's change is redrawn follows its kind.
TEST_F(Invalidate, TheSelectionRedrawFollowsItsKind)
{
    struct ROW {
        const char* name;
        WORD wKind;
        int nWay;
    } rows[] = {
        {"a block", 0x0002, kEdtSelRedrawBetween},
        {"a word or line kind", 0x0010, kEdtSelRedrawBetween},
        {"0x20", 0x0020, kEdtSelRedrawRange},
        {"0x40", 0x0040, kEdtSelRedrawRange},
        {"a table selection", 0x0100, kEdtSelRedrawTabular},
        {"anything else", 0x0001, kEdtSelRedrawPlain},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(FmtSelectionRedrawWay(r.wKind), r.nWay);
    }
}

// Finishing a command: the caret is placed and shown, or the selection's change redrawn, while
// the display is on; a held display only notes the changed range; the reduced view shows nothing.
// The cursor always ends where it was.
TEST_F(Invalidate, RefreshAtCursorPlacesTheCaretOrNotesTheRange)
{
    struct ROW {
        const char* name;
        WORD wSelection;
        BYTE fNewDocHold;
        bool bReduced;
        BYTE bTable;
        std::vector<std::string> log;
        std::vector<std::string> seams;   // besides the two after-edit hooks
        WORD wRedrawWant;
    } rows[] = {
        {"caret shown", 0, 0, false, 0,
         {"UpdateScrollBars(view)", "PlaceCaret(view, 1200, 2400, 0x000000F0)", "ShowCaret(view)"},
         {"MrgAdjustCaret"}, 0},
        {"a selection's change is inverted instead of showing the caret", 0x0002, 0, false, 0,
         {"UpdateScrollBars(view)", "PlaceCaret(view, 1200, 2400, 0x000000F0)", "BeginDraw(view)", "EndDraw()"},
         {"MrgAdjustCaret"}, 0},
        {"inside a table", 0, 0, false, kEngTableIn,
         {"UpdateScrollBars(view)", "PlaceCaret(view, 1200, 2400, 0x000000F0)", "ShowCaret(view)"},
         {"MrgAdjustCaret"}, 0},
        {"the display held", 0, 1, false, 0, {}, {}, kRedrawRangeOpen},
        {"the reduced view", 0, 0, true, 0, {}, {}, 0},
    };
    VIEWSTATE view{};
    view.ops = RecVopTable();
    DOCSTATE doc{};
    g_eng.hDocCurrent = &doc;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("abc")}, 1);
        OnSecondLine(0);
        g_eng.doc.wSelection = r.wSelection;
        g_eng.doc.bTableState = r.bTable;
        g_eng.fNewDocHold = r.fNewDocHold;
        g_eng.redraw.flags = 0;
        view.hWnd = r.bReduced ? kVwReducedWindow : nullptr;
        g_dsp.pView = &view;
        g_eng.fScrollRangeForce = 1;
        const BYTE cMarks = g_eng.pfx.marks.cInUse;
        RecVopReset();
        EngSeamCallsClear();
        EXPECT_EQ(FmtRefreshAtCursor(0), 0);
        EXPECT_EQ(Cursor(), 1u);
        EXPECT_EQ(g_eng.pfx.marks.cInUse, cMarks) << "the marker is given back";
        EXPECT_EQ(RecVopLog(), r.log);
        std::vector<std::string> seams;
        for (const std::string& n : Names())
            if (n != "DspAfterEditHook" && n != "FmtAfterEditHook" && n != "EdtCurrentLineRecord")
                seams.push_back(n);
        EXPECT_EQ(seams, r.seams);
        EXPECT_EQ(g_eng.redraw.flags & kRedrawRangeMask, r.wRedrawWant);
    }
    g_eng.fScrollRangeForce = 0;
    g_eng.hDocCurrent = nullptr;
    g_dsp.pView = nullptr;
    g_eng.fNewDocHold = 0;
    g_eng.doc.wSelection = 0;
    g_eng.doc.bTableState = 0;
    g_eng.redraw.flags = 0;
    RecVopReset();
}

// While a page is open the refresh clears the view's flag 0x01.
TEST_F(Invalidate, AnOpenPageClearsTheViewFlag)
{
    VIEWSTATE view{};
    view.ops = RecVopTable();
    view.bFlags = 0x81;
    g_dsp.pView = &view;
    Make({Ch("a")}, 0);
    // A begun line that is not the page's first leaves the view flag alone.
    g_fmt.bLineState = kFmtLineActive;
    FmtRefreshAtCursor(0);
    EXPECT_EQ(view.bFlags, 0x81);
    g_fmt.bLineState = 0;
    g_fmt.pageState = kFmtPsFirstLine;
    FmtRefreshAtCursor(0);
    EXPECT_EQ(view.bFlags, 0x80);
    g_fmt.pageState = 0;
    g_dsp.pView = nullptr;
    RecVopReset();
}

}  // namespace

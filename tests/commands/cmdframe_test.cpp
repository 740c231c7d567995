// cmdframe_test.cpp: the redraw requests of an edit, the end of a selection, the record of go-to
// targets, the refresh hold pair and the ordering of the selection's ends.
#include "engine/codetext.h"
#include "engine/texttest.h"

#include "commands/cmdframe.h"
#include "format/editnotes.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "dialogs/21/modelessseams.h"
#include "engine/redrawflags.h"
#include "display/lines/dsplists.h"
#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "engine/linestaterec.h"
#include "engine/liststep.h"
#include "engine/reclists.h"
#include "engine/markers.h"
#include "format/codefind.h"
#include "format/fmtstate.h"
#include "sgml/seams.h"
#include "support/cursorline.h"

#include <string>
#include <vector>

namespace {

int g_cDispatched = 0;

int CountDispatched(CQMToken* /*pToken*/)
{
    ++g_cDispatched;
    return 0;
}

class CmdFrame : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        FmtStateReset();
        g_dlgModelessSeams = DLGMODELESSSEAMS{};
        g_cDispatched = 0;
        g_eng.hDocCurrent = &m_home;   // a current document whose block is g_eng.doc
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        if (m_fPages)
            DAMreset(&g_eng.doc.aLists[kDspListPages]);
        EdtChangeRecordFree(&g_eng.doc);
        g_dlgModelessSeams = DLGMODELESSSEAMS{};
        g_eng.hDocCurrent = nullptr;
        TextTest::TearDown();
    }
    // Notes the insertion point on line iLine, whose running width is lWidth.
    void NoteOn(DWORD iLine, LONG lWidth)
    {
        m_cursor.Set(iLine);
        g_fmt.lineWidth = lWidth;
        (void)EdtNoteChangedRange();
    }
    // Page iPage of the page list, its lines from dwFirstLine on; the list is made on first use.
    DSPPAGE* PageAt(DWORD iPage, DWORD dwFirstLine)
    {
        DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
        if (!m_fPages)
            m_fPages = DAMinit(pPages, sizeof(DSPPAGE), 4 * sizeof(DSPPAGE)) != FALSE;
        auto* pPage = m_fPages ? static_cast<DSPPAGE*>(EngListSeek(pPages, iPage)) : nullptr;
        if (pPage != nullptr)
            pPage->firstLine = dwFirstLine;
        return pPage;
    }
    DOCSTATE m_home{};
    CTestCursorLine m_cursor;
    bool m_fPages = false;
};

TEST_F(CmdFrame, LineRedrawOpensATrackedRangeAndLeavesAWholeRedrawAlone)
{
    struct ROW {
        const char* name;
        WORD wBefore;
        WORD wAfter;
    } rows[] = {
        {"an empty word opens a tracked range", 0x0000, 0x0012},
        {"an open range gains no tracking", 0x0002, 0x0002},
        {"an open tracked range keeps its continuation bits", 0x0072, 0x0072},
        {"a deferred range is reopened without tracking", 0x0001, 0x0003},
        {"a whole redraw stays", 0x0004, 0x0004},
        {"a whole redraw in view stays", 0x0084, 0x0084},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_eng.redraw.flags = row.wBefore;
        g_eng.redraw.redrawFirstLine = 7;
        g_eng.redraw.redrawLastLine = 7;
        m_cursor.Set(3);
        EdtRequestLineRedraw();
        EXPECT_EQ(g_eng.redraw.flags, row.wAfter);
        const bool bWhole = (row.wBefore & kRedrawWhole) != 0;
        EXPECT_EQ(g_eng.redraw.redrawFirstLine, bWhole ? 7u : 3u);
    }
}

TEST_F(CmdFrame, ChangedRangeWidensOverLinesAndKeepsOnlyTheContinuationBits)
{
    g_eng.redraw.flags = 0;
    NoteOn(50, 500);
    NoteOn(20, 200);
    EXPECT_EQ(g_eng.redraw.redrawFirstLine, 20u);
    EXPECT_EQ(g_eng.redraw.redrawLastLine, 50u);
    NoteOn(30, 300);

    // A deferred range: a later line moves only its end, an earlier one both ends.
    g_eng.redraw.flags = kRedrawRangeRestart;
    g_eng.redraw.redrawFirstLine = g_eng.redraw.redrawLastLine = 30;
    NoteOn(40, 0);
    EXPECT_EQ(g_eng.redraw.redrawFirstLine, 30u);
    EXPECT_EQ(g_eng.redraw.redrawLastLine, 40u);
    g_eng.redraw.flags = kRedrawRangeRestart;
    g_eng.redraw.redrawFirstLine = g_eng.redraw.redrawLastLine = 30;
    NoteOn(10, 0);
    EXPECT_EQ(g_eng.redraw.redrawFirstLine, 10u);
    EXPECT_EQ(g_eng.redraw.redrawLastLine, 10u);

    g_eng.redraw.flags = 0x01F9;
    NoteOn(10, 0);
    EXPECT_EQ(g_eng.redraw.flags, 0x0063) << "0x08, 0x10, 0x80 and 0x100 cleared; 0x01, 0x20, 0x40 kept";
}

TEST_F(CmdFrame, NotedTargetsNeedARecordAndEveryChangeInvalidatesIt)
{
    CmdNoteChange(6);
    EXPECT_EQ(g_eng.doc.pChangeRec, nullptr) << "no record is made by a note";
    g_dlgModelessSeams.hDlg = reinterpret_cast<HWND>(0x81);
    g_dlgModelessSeams.uTemplate = kDlgGotoId;
    CmdNoteChange(6);
    EXPECT_TRUE(SeamCallNames().empty()) << "without a record nothing at all happens";

    CHANGEREC* pRec = EdtChangeRecord();
    ASSERT_NE(pRec, nullptr);
    struct ROW {
        const char* name;
        int nKind;
        std::vector<int> set;   // words set to 1
    } rows[] = {
        {"a TOC definition is a TOC mark too", 6, {7, 8}},
        {"a bookmark", 12, {13}},
        {"the last kind", 18, {19}},
        {"a kind past the table only refreshes", 19, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        *pRec = CHANGEREC{};
        pRec->adw[0] = 1;
        CmdNoteChange(row.nKind);
        for (int i = 1; i < 20; ++i)
            EXPECT_EQ(pRec->adw[i], std::count(row.set.begin(), row.set.end(), i) != 0 ? 1u : 0u) << "word " << i;
        EXPECT_EQ(pRec->adw[0], 0u) << "rescanned at the next query";
        EXPECT_EQ(SeamCallNames(), std::vector<std::string>{"DlgGotoRefresh"});
    }
    g_dlgModelessSeams.uTemplate = 80;
    CmdRefreshAfterChange();
    EXPECT_TRUE(SeamCallNames().empty()) << "another modeless dialog is not refreshed";
}

TEST_F(CmdFrame, EndCommandRemovesTheHighlightOrRedrawsAWhollyDamagedOne)
{
    MakeTextWith(Ch("abcdef"), 2);
    CTokTestHandler dispatched(kCmdHighlightControl, CountDispatched);
    g_dlgModelessSeams.hDlg = reinterpret_cast<HWND>(0x81);
    g_dlgModelessSeams.uTemplate = kDlgGotoId;
    struct ROW {
        const char* name;
        BYTE bSelFlags;
        BYTE fHighlightOff;
        BOOL fSgml;
        WORD wRedrawAfter;
        std::vector<std::string> calls;
    } rows[] = {
        {"the highlight is inverted away", 0, 0, FALSE, 0x0080, {"DlgGotoRefresh"}},
        {"a highlight already off is left", 0, 1, FALSE, 0x0080, {"DlgGotoRefresh"}},
        {"a damaged highlight asks for a whole redraw", kEngSelFlagDamaged | 0x01, 0, FALSE, 0x0084,
         {"DlgGotoRefresh"}},
        {"an SGML document drops its pending marker", 0, 0, TRUE, 0x0080,
         {"SgmDropPendingMarker", "DlgGotoRefresh"}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_sgcSeams.fSgmlDocument = row.fSgml;
        g_eng.redraw.flags = 0x0092;
        g_eng.doc.wSelection = 1;
        g_eng.doc.bSelAuxMode = 3;
        g_eng.doc.bSelFlags = row.bSelFlags;
        g_eng.doc.fHighlightOff = row.fHighlightOff;
        g_eng.doc.hWordAnchor = EngMarkHere();
        const BYTE hWord = g_eng.doc.hWordAnchor;
        EngSeamCallsClear();
        CmdEndCommand(nullptr);
        if (row.bSelFlags == 0)
            g_eng.redraw.flags &= kRedrawReposition;   // what no request touched
        EXPECT_EQ(g_eng.redraw.flags, row.wRedrawAfter);
        EXPECT_EQ(SeamValues("DlgGotoRefresh"), std::vector<LONG>{1}) << "the refresher sees the selection change";
        EXPECT_EQ(SeamCallNames(), row.calls);
        EXPECT_EQ(g_cDispatched, 0) << "the highlight control is called, not dispatched";
        EXPECT_EQ(g_eng.doc.wSelection, 0);
        EXPECT_EQ(g_eng.doc.bSelAuxMode, 0);
        EXPECT_EQ(g_eng.doc.fHighlightOff, 0);
        EXPECT_EQ(g_eng.doc.bSelFlags & kEngSelFlagDamaged, 0);
        EXPECT_EQ(g_eng.doc.hWordAnchor, kEngMarkNone);
        EXPECT_EQ(g_eng.pfx.marks.aMarks[hWord].bFlags & kEngMarkInUse, 0) << "the word-anchor marker is freed";
        EXPECT_EQ(g_eng.fSelChange, 0);
    }
    g_sgcSeams.fSgmlDocument = FALSE;
}

TEST_F(CmdFrame, RefreshReleaseRefreshesOnlyWhenItBringsTheCountToZero)
{
    MakeTextWith(Ch("abcdef"), 2);
    g_fmt.fmtMode = kFmtModeRaw;   // the text is moved without measures
    g_eng.doc.hSavedInsertMark = EngMarkSave();
    struct ROW {
        const char* name;
        WORD cHolds;
        int fRefresh;
        WORD cAfter;
        bool bRefreshed;
    } rows[] = {
        {"the last release refreshes", 1, 1, 0, true},
        {"a release without refresh", 1, 0, 0, false},
        {"an inner release", 2, 1, 1, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_eng.cRefreshHold = 0;
        for (WORD i = 0; i < row.cHolds; ++i)
            EdtRefreshHold();
        EXPECT_EQ(g_eng.cRefreshHold, row.cHolds);
        EngSeamCallsClear();
        EdtRefreshRelease(row.fRefresh);
        EXPECT_EQ(g_eng.cRefreshHold, row.cAfter);
        // The refresh at the cursor finishes the edit, which runs the after-edit hooks.
        EXPECT_EQ(SeamValues("FmtAfterEditHook").size(), row.bRefreshed ? 1u : 0u);
    }
}

TEST_F(CmdFrame, SelectionMarksComeInTextOrder)
{
    MakeTextWith(Ch("abcdefgh"), 0);
    BYTE hFirst = 0xAA;
    BYTE hLast = 0xAA;
    g_eng.doc.wSelection = 0;
    EXPECT_EQ(EdtOrderSelectionMarks(&hFirst, &hLast), 0);
    EXPECT_EQ(hFirst, 0xAA) << "without a selection nothing is stored";

    EngTextMoveForward(2);
    const BYTE hAt2 = EngMarkHere();
    EngTextMoveForward(4);
    const BYTE hAt6 = EngMarkHere();
    g_eng.doc.wSelection = 1;
    // The anchor after the insertion point: the insertion marker comes first and the cursor goes there.
    g_eng.doc.hSelAnchor = hAt6;
    g_eng.doc.hSavedInsertMark = hAt2;
    EXPECT_EQ(EdtOrderSelectionMarks(&hFirst, &hLast), 0);
    EXPECT_EQ(hFirst, hAt2);
    EXPECT_EQ(hLast, hAt6);
    EXPECT_EQ(EngTextCursorOffset(), 2u);
    // The anchor first.
    g_eng.doc.hSelAnchor = hAt2;
    g_eng.doc.hSavedInsertMark = hAt6;
    hFirst = hLast = 0xAA;
    EXPECT_EQ(EdtOrderSelectionMarks(&hFirst, &hLast), 0);
    EXPECT_EQ(hFirst, hAt2);
    EXPECT_EQ(hLast, hAt6);
    // Both at one place.
    g_eng.doc.hSavedInsertMark = hAt2;
    hFirst = hLast = 0xAA;
    EXPECT_EQ(EdtOrderSelectionMarks(&hFirst, &hLast), 1);
    EXPECT_EQ(hFirst, 0xAA);
    EXPECT_EQ(hLast, 0xAA);
    g_eng.doc.wSelection = 0;
}

}  // namespace

namespace {

class CodeBack : public CmdFrame {};

TEST_F(CodeBack, AMatchReestablishesARawLineAndTheSearchEndsAtTheTop)
{
    // 0x05D3 stands in the middle; the raw steps leave the running state stale.
    MakeTextWith(Txt({Ch("ab"), W(0x05D3, 0, {1}), Ch("cd")}), 14);
    g_fmt.fmtMode = kFmtModeRaw;
    EXPECT_EQ(EngFindCodeBack(0x05D3), 0);
    EXPECT_EQ(EngTextCursorOffset(), 2u) << "before the code";
    EXPECT_EQ(g_eng.doc.bFmtFlags & kEngFmtMovedRaw, 0) << "the line was re-established at the match";
    const WORD awCodes[] = {0x07D3, 0xFFD4, 0x0082, 0x00CC, 0x05D1};
    EXPECT_EQ(EngFindCodesBack(awCodes, 5), 1) << "five codes: searched to the top";
    EXPECT_EQ(EngTextCursorOffset(), 0u);
    EXPECT_EQ(EngFindCodesBack(awCodes, 0), 1);
}

// The state a range redraw starts drawing from is the line state before the range's first line:
// the page's start state advanced over the page's lines before it (their segment records and
// structure ends), not the running widths of the line.
TEST_F(CmdFrame, ARangesFirstLineTakesTheLineStateBeforeIt)
{
    DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
    m_cursor.Set(20);
    DSPPAGE* pPage = PageAt(0, 2);
    ASSERT_NE(pPage, nullptr);
    pPage->startState.word[kLsSegment] = 3;
    pPage->startState.word[kLsCell] = 1;
    struct { DWORD iLine; WORD kind; WORD segments; } const lines[] = {
        {1, kDlHasSegments, 9},   // before the page: not counted again
        {5, kDlHasSegments, 2},
        {12, kDlCellLast, 0},
        {20, kDlHasSegments, 4},  // the line itself: not counted
    };
    for (const auto& l : lines) {
        auto* pLine = static_cast<DSPLINE*>(EngListRecord(pLines, l.iLine));
        ASSERT_NE(pLine, nullptr);
        pLine->kindFlags = l.kind;
        pLine->segmentCount = l.segments;
    }
    g_eng.redraw.flags = 0;
    NoteOn(20, 200);
    EXPECT_EQ(g_eng.redraw.redrawFirstLine, 20u);
    EXPECT_EQ(g_eng.redraw.redrawFirstState.word[kLsSegment], 5u) << "3 at the page's start, 2 on line 5";
    EXPECT_EQ(g_eng.redraw.redrawFirstState.word[kLsCell], 2u) << "a cell ended on line 12";
    EXPECT_EQ(g_eng.redraw.redrawFirstState.word[0], 0u) << "no text area ended; the width is no state";
}

// The lines noted as laid out again (a table row's lines given their row's height) start the
// redraw range with the line state before the first of them, as a noted line does: from the
// line's own page, also while the formatter stands on a later page. The state left from an
// earlier range made the row drawn there frame the cells of another row.
TEST_F(CmdFrame, NotedLinesTakeTheLineStateBeforeTheFirstOfThem)
{
    DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
    m_cursor.Set(20);
    // Page 0 from line 2 (a cell and a row ended before it), page 1 from line 10.
    DSPPAGE* pPage = PageAt(0, 2);
    ASSERT_NE(pPage, nullptr);
    pPage->startState.word[kLsCell] = 1;
    pPage->startState.word[kLsRow] = 1;
    pPage = PageAt(1, 10);
    ASSERT_NE(pPage, nullptr);
    pPage->startState.word[kLsCell] = 7;
    pPage->startState.word[kLsRow] = 3;
    for (DWORD i = 2; i < 14; ++i) {
        auto* pLine = static_cast<DSPLINE*>(EngListRecord(pLines, i));
        ASSERT_NE(pLine, nullptr);
        pLine->page = i < 10 ? 0 : 1;
        // Lines 3 and 5 end cells, line 5 its row too; line 11 ends a cell.
        pLine->kindFlags = i == 3 || i == 11 ? kDlCellLast : i == 5 ? WORD(kDlCellLast | kDlRowLast) : 0;
    }
    (void)PageAt(1, 10);   // the formatter lays out page 1
    const struct {
        const char* name;
        WORD wBefore;        // the range before: none, or open from line 13
        DWORD iFirst, iLast;
        DWORD iCell, iRow;   // the state before iFirst
    } rows[] = {
        {"a range of its own, on the formatter's page", 0, 12, 13, 8, 3},
        {"a range on the page before the formatter's", 0, 4, 6, 2, 1},
        {"a range after the row's end", 0, 6, 8, 3, 2},
        {"widening an open range down to its first line", kRedrawRangeOpen, 6, 13, 3, 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.redraw.flags = r.wBefore;
        g_eng.redraw.redrawFirstLine = g_eng.redraw.redrawLastLine = 13;
        g_eng.redraw.redrawFirstState = LINESTATE{};
        g_eng.redraw.redrawFirstState.word[kLsCell] = 99;   // left from an earlier range
        EdtNoteChangedLines(r.iFirst, r.iLast);
        EXPECT_EQ(g_eng.redraw.redrawFirstLine, r.iFirst);
        EXPECT_EQ(g_eng.redraw.redrawFirstState.word[kLsCell], r.iCell);
        EXPECT_EQ(g_eng.redraw.redrawFirstState.word[kLsRow], r.iRow);
    }
    // A range that already starts before the lines keeps its first line and its state.
    g_eng.redraw.flags = kRedrawRangeOpen;
    g_eng.redraw.redrawFirstLine = 4;
    g_eng.redraw.redrawFirstState.word[kLsCell] = 2;
    EdtNoteChangedLines(12, 13);
    EXPECT_EQ(g_eng.redraw.redrawFirstLine, 4u);
    EXPECT_EQ(g_eng.redraw.redrawFirstState.word[kLsCell], 2u);
}

}  // namespace

// viewcmds_test.cpp: a document made current for display and the reformat after a resize, on
// two real engine documents.
#include "display/screen/viewcmds.h"
#include "support/recordedboxdraw.h"

#include "engine/redrawflags.h"
#include "engine/doctest.h"
#include "core/settingreaders.h"
#include "engine/pfxcontext.h"
#include "engine/textstore.h"
#include "core/token.h"
#include "support/seamcalls.h"
#include "files/holder.h"
#include "files/loadfixture.h"
#include "platform/path.h"
#include "files/webseams.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/heap.h"
#include "platform/win/winuser.h"
#include "tables/editedcell.h"

#include <gtest/gtest.h>

namespace {

// The tests share two real documents, and much of what they check rests on which of the two is
// current. g_eng.doc, g_eng.pText and g_eng.hDocCurrent describe the current document, so a test
// that wants to see the other one's state has to switch to it first and switch back afterwards.
class DspViewCmdsTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        m_hA = Create();
        m_hB = Create();
        ASSERT_NE(m_hA, nullptr);
        ASSERT_NE(m_hB, nullptr);
        // Create() leaves the newest document current, so B is the starting point. The tests below
        // use "m_hB is current" as the sign that a call stayed in, or came back to, the document
        // it started from.
        ASSERT_EQ(g_eng.hDocCurrent, m_hB);
    }
    DOCSTATE* m_hA = nullptr;
    DOCSTATE* m_hB = nullptr;
};

TEST_F(DspViewCmdsTest, ANewDocumentIsBlankUntilItHoldsTextOrIsInUse)
{
    EXPECT_TRUE(DspIsDocumentBlank()) << "a new document";
    struct ROW { const char* name; WORD wEditState, wSelection; BYTE bModified; };
    const ROW rows[] = {
        {"in a special editing state", 3, 0, 0},
        {"with text selected", 0, 1, 0},
        {"changed", 0, 0, 1},
    };
    // Each row sets one condition and leaves the other two at zero, so a FALSE answer can be put
    // down to that condition alone. The fields are then cleared and the document must count as
    // blank again, which also gives the next row a clean start.
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.doc.wEditState = r.wEditState;
        g_eng.doc.wSelection = r.wSelection;
        g_eng.doc.bModified = r.bModified;
        EXPECT_FALSE(DspIsDocumentBlank());
        g_eng.doc.wEditState = g_eng.doc.wSelection = 0;
        g_eng.doc.bModified = 0;
        EXPECT_TRUE(DspIsDocumentBlank());
    }
    TEXTBUF* pText = g_eng.pText;
    g_eng.pText = nullptr;
    EXPECT_FALSE(DspIsDocumentBlank()) << "no current text";
    g_eng.pText = pText;
    // This check has to come last: the character stays in the document, so a later expectation of
    // a blank document would fail.
    EngTextPutByte('a');
    EXPECT_FALSE(DspIsDocumentBlank()) << "a character";
}

TEST_F(DspViewCmdsTest, TheDocumentBecomesCurrentAndItsContextEntryIsSwitchedTo)
{
    EXPECT_EQ(DspMakeDocumentCurrent(m_hA), m_hA);
    EXPECT_EQ(g_eng.hDocCurrent, m_hA);
    EXPECT_EQ(DspMakeDocumentCurrent(m_hB), m_hB);
    EXPECT_EQ(g_eng.hDocCurrent, m_hB);
    // A null handle gives null back, although a document is still current. The return value
    // therefore tells whether the requested document was made current, not which one is.
    EXPECT_EQ(DspMakeDocumentCurrent(nullptr), nullptr);
    EXPECT_EQ(g_eng.hDocCurrent, m_hB) << "no document leaves the current one current";
}

TEST_F(DspViewCmdsTest, AResizeReformatsTheViewsDocumentAndComesBack)
{
    const char kClass[] = "DspResizeTestWnd";
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = kClass;
    RegisterClassA(&wc);
    // A WS_POPUP window without border or caption has a client area as large as the window, which
    // is why the update rectangle can be compared with the full width of 200. It is visible
    // because a hidden window collects no update region.
    HWND hWnd = CreateWindowExA(0, kClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    (void)ValidateRect(hWnd, nullptr);

    VIEWSTATE view{};
    view.hDoc = m_hA;
    view.hWnd = hWnd;
    // Of the old flags only the reposition bit may survive. In the first row reposition,
    // changed-only and range-open go in, and reposition with whole comes out; in the second,
    // changed-only is replaced by whole.
    const struct {
        const char* pszName;
        DSPREDRAWFLAGS wBefore;
        DSPREDRAWFLAGS wAfter;
    } rows[] = {
        {"the reposition bit is kept", DSPREDRAWFLAGS(kRedrawReposition | kRedrawChangedOnly | kRedrawRangeOpen),
         DSPREDRAWFLAGS(kRedrawReposition | kRedrawWhole)},
        {"other bits give way to the whole window", kRedrawChangedOnly, kRedrawWhole},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.pszName);
        g_eng.redraw.flags = r.wBefore;
        g_eng.doc.bFmtFlags = 0;
        // The count is compared with its value before the call rather than with zero, so the check
        // is about balance: every hold taken during the reformat has to be released by its end.
        const WORD cHold = g_eng.cRefreshHold;
        DspReformatAfterResize(&view);
        EXPECT_EQ(g_eng.redraw.flags, r.wAfter);
        EXPECT_EQ(g_eng.cRefreshHold, cHold) << "the hold is released again";
        EXPECT_EQ(g_eng.hDocCurrent, m_hB) << "the previous document is current again";
        RECT rc{};
        EXPECT_TRUE(GetUpdateRect(hWnd, &rc, FALSE)) << "the window is invalidated";
        EXPECT_EQ(rc.right - rc.left, 200);
        (void)ValidateRect(hWnd, nullptr);
        // The reformat flag belongs to A, but g_eng.doc shows B again after the call. A is made
        // current to read its flag, and B is put back because the next row expects to return to
        // it.
        ASSERT_TRUE(DspMakeDocumentCurrent(m_hA) != nullptr);
        EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtReformat, 0) << "the view's document is flagged for a full reformat";
        ASSERT_TRUE(DspMakeDocumentCurrent(m_hB) != nullptr);
    }

    // A view without a document changes nothing.
    view.hDoc = nullptr;
    g_eng.redraw.flags = kRedrawChangedOnly;
    DspReformatAfterResize(&view);
    EXPECT_EQ(g_eng.redraw.flags, kRedrawChangedOnly);
    // The loop validated the window at the end of its last row, so an empty update region here
    // means this call invalidated nothing.
    EXPECT_FALSE(GetUpdateRect(hWnd, nullptr, FALSE));
    DestroyWindow(hWnd);
}

// The stand-ins called since the last look; clears the record.
std::vector<std::string> WebCalls()
{
    std::vector<std::string> v;
    for (const SEAMCALL& c : EngSeamCalls())
        v.push_back(std::string(c.pszName) + " " + std::to_string(c.lValue));
    EngSeamCallsClear();
    return v;
}

// The rows depend on their order, since they share one settings object. The first row stores the
// window's mode 2 there and sets the window to 0; the second starts from 0 and can get its 2 back
// only from that object. The third has no settings and takes its 2 from wDefaultView.
TEST_F(DspViewCmdsTest, TheWebViewKeepsTheWindowsModeAndGivesItBack)
{
    CWebDocSettings settings;
    DOCWNDINFO info{};
    info.rulerShown = 1;
    FrmSetCurDocWndInfo(&info);
    const WORD wDefaultView = g_appDisplaySettings.wDefaultView;
    g_appDisplaySettings.wDefaultView = 2;
    // The ruler flag is set to what it is: nothing more happens.
    const std::vector<std::string> kTail = {"EdtRefreshPrefixList 0"};
    // A box of the document with a cached rendering: the new view kind drops it.
    BOXWORKREC work{};
    // Declared after work, so it is destroyed first and the box registration ends before the
    // record it refers to.
    const ScopedDocumentBox docBox(&work);
    const auto With = [&kTail](std::vector<std::string> head) {
        head.insert(head.end(), kTail.begin(), kTail.end());
        return head;
    };

    struct ROW {
        const char* pszName;
        BOOL fOn;
        bool fSettings;
        WORD wModeBefore;
        WORD wFormatAfter;
        WORD wModeAfter;
        std::vector<std::string> calls;
    };
    const ROW rows[] = {
        {"on: the mode is kept and the window shows the web format in mode 0", TRUE, true, 2, kFileFormatWebView, 0,
         With({})},
        {"off: the kept mode and page word come back, the background is dropped", FALSE, true, 0, 30, 2, With({})},
        {"off without settings: the plain format and the default view", FALSE, false, 0, 6, 2, With({})},
    };
    // The second row expects this 30 as the file format. The window's own format is set to 6
    // before each row, so 30 can only have come from the settings.
    settings.m_wPageWord = 30;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        info.internetSettings = r.fSettings ? &settings : nullptr;
        info.viewMode = r.wModeBefore;
        info.fileFormat = 6;
        g_eng.doc.bFmtFlags = 0;
        work.cache.flags = kDbcValid;
        settings.m_strImageName = "page.gif";
        settings.m_cxImage = settings.m_cyImage = 1;
        EngSeamCallsClear();
        DspSetWebView(r.fOn);
        // The name is emptied only when the view is switched off with settings at hand. In the
        // third row the window has no settings object to reach, so "page.gif" must still be there.
        EXPECT_EQ(settings.m_strImageName.empty(), !r.fOn && r.fSettings);
        EXPECT_EQ(info.fileFormat, r.wFormatAfter);
        EXPECT_EQ(info.viewMode, r.wModeAfter);
        EXPECT_EQ((g_eng.doc.bDocMode & kEngDocModeWeb) != 0, r.fOn != FALSE);
        EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtReformat, 0);
        EXPECT_EQ(WebCalls(), r.calls);
        EXPECT_EQ(work.cache.flags & kDbcValid, 0) << "the box's cached rendering is released";
    }

    EXPECT_EQ(settings.m_bDisplayMode, 2) << "the mode the window had before the web view";

    // The last row left the web bit clear and WebCalls() emptied the record, so a clear bit and an
    // empty record after this call show that it did nothing. It also detaches the local info
    // before it goes out of scope.
    FrmSetCurDocWndInfo(nullptr);
    DspSetWebView(TRUE);
    EXPECT_EQ(g_eng.doc.bDocMode & kEngDocModeWeb, 0) << "no window: nothing changes";
    EXPECT_TRUE(WebCalls().empty());
    g_appDisplaySettings.wDefaultView = wDefaultView;
}

TEST_F(DspViewCmdsTest, AFileIsOpenedForDisplayAsTheDocumentsOwnText)
{
    const std::string strDir = TestFolder();
    const std::string strDoc = PathJoin(strDir, "letter.qmd");
    const std::string strPlain = PathJoin(strDir, "plain.txt");
    LfWriteDocFile(strDoc, "Dear reader");
    TestWriteFile(strPlain, "no header at all");
    struct ROW {
        const char* name;
        std::string strPath;
        int nResult;
    } rows[] = {
        {"a document file is loaded", strDoc, 0},
        {"a file without the document header fails", strPlain, 1},
        {"no file fails", "", 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        WFILE* pFile = r.strPath.empty() ? nullptr : LfOpen(r.strPath);
        g_eng.redraw.flags = kRedrawChangedOnly;
        g_eng.doc.dwOpenFlags = 0;
        EXPECT_EQ(DspOpenForDisplay(pFile), r.nResult);
        // Checked for the failing rows too: the redraw flags are replaced whether or not the file
        // loads.
        EXPECT_EQ(g_eng.redraw.flags, DSPREDRAWFLAGS(kRedrawReposition | kRedrawWhole));
        EXPECT_EQ(g_eng.hDocCurrent, m_hB) << "into the current document";
        if (r.nResult == 0) {
            EXPECT_EQ(g_eng.doc.dwOpenFlags & kDspLoadOwnText, kDspLoadOwnText);
            const TEXTBUF* t = g_eng.pText;
            // The text buffer has a gap at the editing position, so the text is the part before
            // the gap joined to the part after it. Searching one part alone could miss a phrase
            // that the gap splits.
            const std::string strText = std::string(t->pBufStart, t->pGapStart) + std::string(t->pGapEnd, t->pBufEnd);
            EXPECT_NE(strText.find("Dear reader"), std::string::npos) << strText;
        }
        if (pFile != nullptr)
            wclose(pFile);
    }
}

TEST_F(DspViewCmdsTest, ANewDocumentTakesTheFileAndItsName)
{
    const std::string strDoc = PathJoin(TestFolder(), "letter.qmd");
    LfWriteDocFile(strDoc, "Dear reader");
    WFILE* pFile = LfOpen(strDoc);
    ASSERT_NE(pFile, nullptr);
    QMFNAME* pFirst = WioQMFNameAlloc(kQmfnAnsi, "/tmp/letter.qmd");
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(DspOpenNewForDisplay(pFile, pFirst), 0);
    DOCSTATE* hNew = g_eng.hDocCurrent;
    ASSERT_NE(hNew, nullptr);
    // This document was not made through Create(), so it is entered in the fixture's list by hand.
    m_docs.push_back(hNew);
    EXPECT_NE(hNew, m_hA);
    EXPECT_NE(hNew, m_hB);
    ASSERT_NE(g_eng.doc.pHolder, nullptr);
    // The pointers themselves are compared: the holder takes over the name object and does not
    // copy it. pFirst must not be used once the name has been replaced below.
    EXPECT_EQ(g_eng.doc.pHolder->pName, pFirst) << "the new document keeps the name";
    EXPECT_EQ(g_eng.doc.dwOpenFlags & kDspLoadOwnText, kDspLoadOwnText) << "the file loaded as its own text";
    const DWORD cbLoaded = EngTextLength();
    EXPECT_GE(cbLoaded, 11u);

    // The holder's name is replaced, the old one freed with it.
    QMFNAME* pSecond = WioQMFNameAlloc(kQmfnAnsi, "/tmp/memo.qmd");
    FilHolderReplaceName(g_eng.doc.pHolder, pSecond);
    EXPECT_EQ(g_eng.doc.pHolder->pName, pSecond);

    // A document that cannot be made: nothing changes, and the name is not kept anywhere.
    QMFNAME* pThird = WioQMFNameAlloc(kQmfnAnsi, "/tmp/note.qmd");
    // Armed after pThird is allocated, so that the failure strikes inside the open call and not
    // the making of the name. It is reset right after the call so that later allocations succeed.
    PlatHeapFailAt(nullptr, 1);
    EXPECT_EQ(DspOpenNewForDisplay(pFile, pThird), 1);
    PlatHeapFailReset();
    EXPECT_EQ(g_eng.hDocCurrent, hNew);
    EXPECT_EQ(g_eng.doc.pHolder->pName, pSecond);
    EXPECT_EQ(EngTextLength(), cbLoaded) << "nothing is loaded";
    wclose(pFile);
}

TEST_F(DspViewCmdsTest, LeavingTheSubstructureForwardsTheCellsOrReleasesTheDocument)
{
    // While a sub-structure is edited the token's cells go to SubstructureExit, whose validator
    // takes no cell, 1 or 15: a 7 is refused before its handler runs. Without a cell the handler
    // leaves the sub-structure and, inside a table, first has the table layer commit the cell
    // being edited (here a record the commit drops, as one with its row unset). This document has
    // no parent to go back to (1 and 15 step to the neighbouring sub-structure instead).
    g_eng.bSubstructEdit = 1;
    g_eng.doc.bTableState |= kEngTableIn;
    struct ROW { const char* name; LONG lParam; bool fRuns; };
    for (const ROW& r : {ROW{"a cell the exit refuses", 7, false}, ROW{"no cell: the exit leaves", -1, true}}) {
        SCOPED_TRACE(r.name);
        EngSeamCallsClear();
        // The record is filled anew for each row with a nonzero kind. A kind of 0 afterwards shows
        // that the commit ran: after the 7 it must still be set, after the token without a cell it
        // must be 0.
        g_tblEditedCell = EDITEDCELL{};
        g_tblEditedCell.bKind = kTblEditedTableCell;
        CQMToken t(0x00F1);
        // The -1 stands for "no cell": the token is then sent without a parameter.
        if (r.lParam >= 0) {
            ASSERT_EQ(t.SetParamCount(1), 1);
            (void)t.SetParamInteger(0, r.lParam);
        }
        (void)t.Send();
        EXPECT_EQ(g_tblEditedCell.bKind == 0, r.fRuns) << "the exit's handler ran";
        EXPECT_EQ(g_eng.hDocCurrent, m_hB) << "the document stays";
        EXPECT_EQ(EngSeamLastValue("PrfClearAdapterMade"), -1);
    }
    // With the sub-structure and table flags cleared, the same token takes its other path and
    // releases the current document.
    g_tblEditedCell = EDITEDCELL{};
    g_eng.doc.bTableState &= BYTE(~kEngTableIn);
    g_eng.bSubstructEdit = 0;

    EngSeamCallsClear();
    CQMToken t(0x00F1);
    EXPECT_EQ(t.Send(), 0);
    EXPECT_EQ(g_eng.hDocCurrent, nullptr) << "the current document is released";
    // The token has already released B, so the fixture must drop its handle and not release it a
    // second time.
    Forget(m_hB);
    EXPECT_EQ(EngSeamLastValue("PrfClearAdapterMade"), 0);
    EXPECT_EQ(EngSeamLastValue("PrfClearWordSkipped"), 0);
}

}  // namespace

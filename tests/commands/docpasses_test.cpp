// docpasses_test.cpp: the reformat to the end of the document with a cancel at a page break,
// command 0x002B, the save wrapper around the save routine, the leave-substructure dispatcher
// and the page orientation.
#include "cmdnumbers.h"
#include "engine/instest.h"
#include "engine/doctest.h"

#include "commands/docpasses.h"

#include "commands/dates.h"
#include "core/app.h"
#include "core/mainloop.h"
#include "core/token.h"
#include "engine/redrawflags.h"
#include "docwnd/statusbox.h"
#include "docwnd/wndstate.h"
#include "engine/breaks.h"
#include "engine/engstate.h"
#include "engine/pfxtext.h"
#include "support/seamcalls.h"
#include "engine/subdocopen.h"
#include "engine/subdoctexts.h"
#include "files/filesave.h"
#include "files/textexport.h"
#include "engine/textstore.h"
#include "platform/filetest.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/path.h"
#include "print/paper.h"
#include "engine/selkinds.h"
#include "tables/editedcell.h"
#include "platform/maker/oft/oft.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The user cancels at the n-th poll of the pass: the test window's exit command comes back
// once each message round (a round ends after an exit command), and sets the cancel once the
// pass has polled n times.
int g_nCancelAtPoll = 0;
// Counts only the exit commands that arrive while the pass is running. CancelAtPoll sets it back
// to 0, so each cancelled row counts from its own start.
int g_cPollsSeen = 0;
HWND g_hCanceller = nullptr;

// The command is posted, not sent, so it waits in the queue until messages are next fetched.
// Sending it would run CancellerProc again from inside itself.
void PostRound()
{
    PostMessageA(g_hCanceller, WM_COMMAND, kCmdExitQuillmark, 0);
}

// Messages other than the exit command go to DefWindowProcA, which window creation relies on. An
// exit command that does not cancel posts its successor, so one is always waiting for the next
// round.
LRESULT CALLBACK CancellerProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg != WM_COMMAND || LOWORD(wParam) != kCmdExitQuillmark)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    // The order of the two tests matters: the counter moves only while bFmtPassRunning is set.
    // With a cancel at poll 2, the first counted command is posted again, while the second sets
    // fStatusCancel and returns without posting, which ends the chain.
    if (g_eng.bFmtPassRunning != 0 && ++g_cPollsSeen == g_nCancelAtPoll) {
        g_vwWnd.fStatusCancel = TRUE;
        return 0;
    }
    PostRound();
    return 0;
}

std::vector<std::string> SeamNames()
{
    std::vector<std::string> v;
    for (const SEAMCALL& c : EngSeamCalls())
        v.emplace_back(c.pszName);
    return v;
}

// Compares the text of the names, not the pointers, and looks at whatever has been recorded since
// the last EngSeamCallsClear. A test that must not see calls from its own preparation has to clear
// the record first.
bool Called(const char* pszName)
{
    for (const SEAMCALL& c : EngSeamCalls())
        if (std::string(c.pszName) == pszName)
            return true;
    return false;
}

class DocPasses : public InsTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first and the seam record is cleared last, so calls made during
        // the setup do not count as calls of the routine under test.
        InsTest::SetUp();
        g_eng.pDocCur = &g_eng.doc;
        g_vwStatusBox = VWSTATUSBOX{};
        g_filSaveState = FILSAVESTATE{};
        EngSeamCallsClear();
    }
    // Undoes what the passes and the rows leave in global state, then hands over to the base
    // fixture. Several tests also call this between rows, so it has to work whether or not a
    // canceller window or a timer exists.
    void TearDown() override
    {
        if (g_hCanceller != nullptr) {
            MSG msg{};
            // The messages are removed but not dispatched. Dispatching an exit command would let
            // CancellerProc post the next one, and the loop would keep finding work.
            while (PeekMessageA(&msg, g_hCanceller, 0, 0, PM_REMOVE)) {
            }
            DestroyWindow(g_hCanceller);
            g_hCanceller = nullptr;
        }
        if (g_eng.dwHistoryTimer != 0)
            (void)KillTimer(g_hWndMain, g_eng.dwHistoryTimer);
        // The timer id is zeroed after the kill, so that a second TearDown does not try to kill
        // the same timer again.
        g_eng.dwHistoryTimer = 0;
        g_vwStatusBox = VWSTATUSBOX{};
        g_vwWnd.fCancel = g_vwWnd.fStatusCancel = FALSE;
        g_vwWnd.cLockPendingEnd = 0;
        g_vwWnd.cWindowLock = 0;
        g_fmt.settings.abPageDef[kEdtPageDefPaperType] = 0;
        g_fmt.settings.abPageDef[kEdtPageDefLandscape] = 0;
        g_eng.doc.wSelection = 0;
        g_eng.bEditState = 0;
        g_eng.pDocCur = nullptr;
        InsTest::TearDown();
    }
    // Both counters are set before the first command is posted. The ASSERT inside returns from
    // this helper only, so the calling test goes on after a failed window creation.
    static void CancelAtPoll(int n)
    {
        g_nCancelAtPoll = n;
        g_cPollsSeen = 0;
        WNDCLASSA wc{};
        wc.lpfnWndProc = CancellerProc;
        wc.lpszClassName = "DocPassesCanceller";
        (void)RegisterClassA(&wc);
        g_hCanceller = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(g_hCanceller, nullptr);
        PostRound();
    }
};

TEST_F(DocPasses, ReformatRunsToTheEndOrStopsAtThePageBreakWhereTheUserCancelled)
{
    const BYTES page = B(0xC7);
    // The cancel rows depend on code 0xC7 being classed as a page break. If the break table ever
    // changes, this stops the test here with a clear cause instead of odd cursor values later.
    ASSERT_NE(EngBreakFlags(EngBreakIndex(0xC7)) & (kEngBreakPageEnd | kEngBreakHardPage), 0);
    // At gives the offset behind the first n parts. Each letter and each 0xC7 takes one byte, so n
    // = 2 is offset 3, n = 4 is offset 6 and n = 5 is the end at offset 8. A cancelled pass
    // therefore stops just behind the page break.
    const std::initializer_list<BYTES> parts = {Ch("ab"), page, Ch("cd"), page, Ch("ef")};
    struct ROW {
        const char* name;
        int nCancelAt;      // 0: no cancel
        int nResult;
        DWORD dwCursor;
    } rows[] = {
        {"no cancel: to the end", 0, 0, At(parts, 5)},
        {"cancelled at the first page break", 1, 1, At(parts, 2)},
        {"cancelled at the second page break", 2, 1, At(parts, 4)},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make(parts, 0);
        if (row.nCancelAt != 0)
            CancelAtPoll(row.nCancelAt);
        // Clears the record after Make, so FndResetWrapStart has to come from the reformat itself.
        EngSeamCallsClear();
        const BYTE bHistory = g_eng.bHistoryIndex;
        EXPECT_EQ(EdtReformatDocument(), row.nResult);
        EXPECT_EQ(Cursor(), row.dwCursor);
        EXPECT_EQ(Text(), Txt(parts));
        // The flag must be down after a cancelled pass as well as after a complete one, because
        // CancellerProc goes by it when it counts polls.
        EXPECT_EQ(g_eng.bFmtPassRunning, 0);
        EXPECT_NE(g_eng.bHistoryIndex, bHistory) << "the starting place went into the history";
        EXPECT_TRUE(Called("FndResetWrapStart"));
        // Each row gets a fresh fixture, and the canceller window of this row goes with the old
        // one. The SetUp after the last row is matched by the TearDown that the test framework
        // runs.
        TearDown();
        SetUp();
    }
}

// The same text is reformatted with two paper types. Only the envelope steps back over the closing
// code; labels end behind it, at the true end of the text.
TEST_F(DocPasses, AnEnvelopeEndsInFrontOfItsClosingCode)
{
    const BYTES closing = W(0x25D4);
    struct ROW {
        const char* name;
        BYTE bPaper;
        bool fBack;
    } rows[] = {
        {"envelope", kPaperTypeEnvelope, true},
        {"labels", kPaperTypeLabels, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("ab"), closing}, 0);
        g_fmt.settings.abPageDef[kEdtPageDefPaperType] = row.bPaper;
        EXPECT_EQ(EdtReformatDocument(), 0);
        // "ab" takes two bytes, so offset 2 is the place in front of the closing code.
        EXPECT_EQ(Cursor(), row.fBack ? 2u : DWORD(2 + closing.size()));
    }
}

TEST_F(DocPasses, Command2BReproofsReformatsAndFinishesTheEdit)
{
    // The second argument counts parts, not bytes: 1 puts the insertion point behind "ab", at
    // offset 2. The pass still has to reach the end, at 2 + 1 + 2 = 5.
    Make({Ch("ab"), B(0xC7), Ch("cd")}, 1);
    CQMToken tok(0x002B);
    EXPECT_EQ(EdtReformatCommand(&tok), 0);
    EXPECT_EQ(Cursor(), 5u);
    const std::vector<std::string> names = SeamNames();
    // front() on an empty vector is undefined, so the test has to stop here if nothing was
    // recorded.
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "PrfInvalidateAllProofing") << "the re-proofing mark comes first";
    EXPECT_TRUE(Called("FndResetWrapStart"));
}

// Drives the wrapper through a save that fails, which shows that its work before and after the
// save routine does not depend on success. Each row changes the selection, the dates or the redraw
// flags and checks what is left of them.
TEST_F(DocPasses, SaveWrapperRestoresTheCellSelectionAndRelaysOutDates)
{
    struct ROW {
        const char* name;
        WORD wSelection;
        bool fDates;
        WORD wRedrawBefore;
        bool fRestore;
        WORD wRedrawAfter;
    } rows[] = {
        {"plain", 0, false, 0x0010, false, 0x0010},
        {"a cell selection is restored", kSelCell, false, 0, true, 0},
        {"dates: a whole redraw", 0, true, 0x0010, false, kRedrawWhole},
        {"dates: the reposition bit stays", 0, true, WORD(kRedrawReposition | 0x0010), false,
         WORD(kRedrawReposition | kRedrawWhole)},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("ab"), Ch("c")}, 1);
        if (row.fDates) {
            // The packet has to exist in the prefix area before the command runs, since its
            // presence is what sets the dates rows apart from the plain one.
            ASSERT_NE(newPrefix(m_pArea, kEdtDatePacketType, 0, 1), 0u);
        }
        g_eng.doc.wSelection = row.wSelection;
        g_eng.redraw.flags = row.wRedrawBefore;
        g_tblEditedCell = EDITEDCELL{};
        // Serves as a probe: bKind is non-zero here, so finding 0 after the command proves that
        // the edited cell was committed.
        g_tblEditedCell.bKind = kTblEditedTableCell;   // an edited cell recorded, its row unset
        EngSeamCallsClear();
        // The text made here belongs to no engine document, so the writer refuses it: the
        // wrapper answers the pipeline's write error and the target is never made.
        const std::string strPath = PathJoin(TestFolder(), "saved.qmd");
        {
            // The token's cells live on the engine heap, which the round's TearDown releases.
            CQMToken tok(0x00EF);
            // The parameter count has to be set before parameter 0 can take the file name. The
            // name points into strPath, which outlives the token.
            ASSERT_EQ(tok.SetParamCount(1), 1);
            const QMFNAME name{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
            ASSERT_EQ(tok.SetParamFileName(0, &name), 1);
            EXPECT_EQ(EdtSaveCommand(&tok), kFilSaveErrWrite) << "the save routine's answer";
        }
        EXPECT_EQ(g_filSaveState.wSaveError, kFilSaveErrWrite);
        EXPECT_FALSE(std::filesystem::exists(strPath)) << "a failed save leaves no file";
        // With a cell selection the edited cell is committed before the save (a record with an
        // unset row is dropped); without one the record stays.
        EXPECT_EQ(g_tblEditedCell.bKind == 0, row.fRestore);
        // The rows without a cell selection leave the record standing, so it is emptied here
        // before the next fixture starts.
        g_tblEditedCell = EDITEDCELL{};
        if (!row.fDates) {
            EXPECT_EQ(g_eng.redraw.flags, row.wRedrawAfter);
        } else {
            // With dates only these two bits are compared. The third row must show the whole
            // redraw without the reposition bit, and the fourth, which began with that bit, must
            // show both.
            EXPECT_EQ(g_eng.redraw.flags & (kRedrawReposition | kRedrawWhole), row.wRedrawAfter);
        }
        EXPECT_EQ(Cursor(), 2u) << "the insertion point stays";
        TearDown();
        SetUp();
    }
}

// Three outcomes are told apart: a kind that was left answers 0, a kind not handled here comes
// back as its own number, and the main text answers 0 with nothing left.
TEST_F(DocPasses, LeaveSubstructureDispatchesByKind)
{
    struct ROW {
        const char* name;
        WORD wKind;
        const char* pszLeave;   // the leave routine's record; null: none
        WORD wAnswer;
    } rows[] = {
        {"footnote", 1, "FnoteLeaveNote", 0},
        {"endnote", 2, "FnoteLeaveNote", 0},
        {"listed endnote", 14, "FnoteLeaveNote", 0},
        {"header A", 3, nullptr, 0},
        {"footer B", 6, nullptr, 0},
        // The box texts are left by the box-text state (answer 0 and the edit bit cleared).
        {"box text", 10, nullptr, 0},
        {"table text", 11, nullptr, 0},
        {"watermark", 7, nullptr, 7},
        {"comment", 13, nullptr, 13},
        {"main text", 0, nullptr, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EngSeamCallsClear();
        // Bit 0x04 is a witness. Leaving may clear the reformat bit only, so 0x04 has to survive
        // in every row.
        g_eng.bEditState = BYTE(kEngEditStateReformat | 0x04);
        EXPECT_EQ(EdtLeaveSubstructure(row.wKind, 0), row.wAnswer);
        if (row.pszLeave != nullptr) {
            EXPECT_EQ(EngSeamLastValue(row.pszLeave), row.wKind);
        } else {
            EXPECT_FALSE(Called("FnoteLeaveNote"));
        }
        // An answer of 0 alone is ambiguous, because the main text has kind 0 and gets 0 back too.
        // The second test keeps that row out, and its edit state must stay unchanged.
        const bool fLeft = row.wAnswer == 0 && row.wKind != 0;
        EXPECT_EQ(g_eng.bEditState, fLeft ? 0x04 : BYTE(kEngEditStateReformat | 0x04));
    }
}

TEST_F(DocPasses, PageOrientationGoesToTheFontDocumentOnlyWhenItDiffers)
{
    // The global font selection points at this local object, so the pointer is cleared at the end
    // of the test, before the object goes.
    COFTDocument doc{nullptr, nullptr};
    g_eng.fontSel.curFontDoc = &doc;
    struct ROW {
        const char* name;
        BYTE bDefLandscape, bAsked;
        // In the "left alone" rows the starting value is the opposite of what was asked, so a
        // needless write would show. The third row asks with 2 against a page value of 1 and still
        // counts as no difference: any non-zero value means landscape.
        int nBefore, nAfter;   // the font document's orientation (1 landscape)
    } rows[] = {
        {"portrait page, landscape asked", 0, 1, 0, 1},
        {"landscape page, portrait asked", 1, 0, 1, 0},
        {"landscape page, landscape asked: left alone", 1, 2, 0, 0},
        {"portrait page, portrait asked: left alone", 0, 0, 1, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("ab")}, 0);
        g_fmt.settings.abPageDef[kEdtPageDefLandscape] = row.bDefLandscape;
        doc.SetOrientation(row.nBefore);
        // A non-zero width makes the reset visible, and it is expected even in the rows where the
        // orientation is left alone.
        g_eng.doc.lLaidOutWidth = 9600;
        EdtApplyPageOrientation(row.bAsked);
        EXPECT_EQ(doc.Orientation(), row.nAfter);
        EXPECT_EQ(g_eng.doc.lLaidOutWidth, 0) << "the page is measured again";
    }
    g_eng.fontSel.curFontDoc = nullptr;
}

// Works on a real engine document from Create, unlike the text of the fixture above, so here the
// writer accepts the save and the file can be read back.
class SaveInSubDocument : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        g_fmt = FMTSTATE{};
        g_filSaveState = FILSAVESTATE{};
        m_hMain = Create();
        ASSERT_NE(m_hMain, nullptr);
        const std::string strMain = "mainwords";
        EngInsertBytes(reinterpret_cast<const BYTE*>(strMain.data()), DWORD(strMain.size()), 0);
    }
    // The text of a saved document file.
    static std::string SavedText(const std::string& strPath)
    {
        QMFNAME name{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
        WFILE* pFile = wopen(&name, kWioRead);
        EXPECT_NE(pFile, nullptr);
        std::string str;
        if (pFile != nullptr) {
            EXPECT_EQ(FilReadNativeText(pFile, &str), 0);
            (void)wclose(pFile);
        }
        return str;
    }
    void TearDown() override
    {
        // Climbs from whatever sub-document is current to the main text, one parent at a time. A
        // test may end, or stop at a failed ASSERT, with sub-documents still open, and the base
        // TearDown should find the main text current.
        while (EngCurrentParent() != nullptr)
            EngSelectDocument(EngCurrentParent());
        g_eng.redraw.flags = 0;
        g_fmt = FMTSTATE{};
        g_filSaveState = FILSAVESTATE{};
        DocTest::TearDown();
    }
    // A text packet holding "t".
    static WORD TextPacket()
    {
        BYTES data(kPfxTextHeader);
        PfxTextHeaderMake(data.data(), 1);
        data.push_back('t');
        const DWORD dwId = newPrefix(g_eng.pfx.pArea, 8, 0x02, LONG(data.size()));
        EXPECT_NE(dwId, 0u);
        EXPECT_EQ(writePrefixData(g_eng.pfx.pArea, dwId, 0, data.data(), LONG(data.size())), LONG(data.size()));
        return WORD(dwId);
    }
    DOCSTATE* m_hMain = nullptr;
};

// Opens a note inside a box text, so the save has to climb two levels to reach the main text and
// then come back down both. The sub-documents hold "t", which makes a save of the wrong text easy
// to tell from "mainwords".
TEST_F(SaveInSubDocument, TheMainTextIsSavedAndTheInnermostSubDocumentComesBack)
{
    const WORD wOuter = TextPacket();
    const WORD wInner = TextPacket();
    DOCSTATE* hOuter = EngSubDocOpenWithText(wOuter, kEngKindBoxText);
    ASSERT_NE(hOuter, nullptr);
    DOCSTATE* hInner = EngSubDocOpenWithText(wInner, kEngKindNote);
    ASSERT_NE(hInner, nullptr);
    ASSERT_EQ(g_eng.hDocCurrent, hInner);
    // The copy written holds the main text, not the sub-document's.
    const std::string strPath = PathJoin(TestFolder(), "copy.qmd");
    CQMToken tok(0x03D3);
    ASSERT_EQ(tok.SetParamCount(1), 1);
    const QMFNAME name{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
    ASSERT_EQ(tok.SetParamFileName(0, &name), 1);
    EXPECT_EQ(EdtSaveCommand(&tok), 0);
    EXPECT_EQ(SavedText(strPath), "mainwords") << "the save took the document's own text";
    EXPECT_EQ(g_eng.hDocCurrent, hInner) << "the innermost sub-document is current again";

    // In the main text nothing is left or entered.
    ASSERT_NE(EngSelectDocument(m_hMain), nullptr);
    // The first copy is removed so that the second check cannot pass by reading the old file.
    std::filesystem::remove(strPath);
    EXPECT_EQ(EdtSaveCommand(&tok), 0);
    EXPECT_EQ(SavedText(strPath), "mainwords");
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
}

}  // namespace

// appinit_test.cpp: the small initialisers and accessors: the grammar error, the Casper box, the
// bullets default list, the hold counts, the document list's rebuild and the
// main frame's docking-pane list.
#include "core/appinit.h"

#include "core/errreport.h"
#include "frame/dftlist.h"
#include "frame/mainframe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The message buffer is looked at in its first and last byte, while the 260 detail bytes are
// compared whole.
TEST(AppInit, TheGrammarErrorHasItsBuffersAndKind)
{
    CGrammarError err;
    EXPECT_EQ(err.m_cbMessage, kGrammarMessageSize);
    ASSERT_NE(err.m_pszMessage, nullptr);
    EXPECT_EQ(err.m_pszMessage[0], '\0');
    EXPECT_EQ(err.m_pszMessage[kGrammarMessageSize - 1], '\0');
    EXPECT_EQ(err.m_nKind, 67);
    EXPECT_EQ(err.m_wFirst, 0);
    EXPECT_EQ(err.m_wSecond, 0);
    EXPECT_EQ(std::vector<BYTE>(std::begin(err.m_abDetail), std::end(err.m_abDetail)), std::vector<BYTE>(260, 0));
}

// Only the value 1 gives state 4. The rows with 2 and -1 show that it is not a test for nonzero:
// both give 1, just as 0 does.
TEST(AppInit, TheCasperBoxShowsStateFourForOne)
{
    struct ROW {
        LONG lValue;
        int nState;
    } rows[] = {{1, 4}, {0, 1}, {2, 1}, {-1, 1}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.lValue);
        CCasperBox box;
        box.m_lState = row.lValue;
        box.m_bNeedsFormat = TRUE;
        // Formatting is asked for through the base pointer, so the box's own formatting has to be
        // reached that way too.
        CStatusBox* pBase = &box;
        EXPECT_EQ(pBase->Format(), 1);
        EXPECT_EQ(box.m_wFrameStyle, row.nState);
        EXPECT_FALSE(box.m_bNeedsFormat);
    }
}

TEST(AppInit, TheRecordsStartAsTheirOwnersExpect)
{
    CODBULLETLIST list;
    // The records are filled with 0xCC first, so a field the initialiser skips would show that
    // pattern instead of a zero that happened to be there.
    std::memset(&list, 0xCC, sizeof list);
    AppInitBulletsDefault(&list);
    for (WORD w : list.awHead)
        EXPECT_EQ(w, 0);
    for (DWORD i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.aPages[i].dwKind, i);
        EXPECT_EQ(list.aPages[i].dwPickerId, 1005u);
        EXPECT_EQ(list.aPages[i].dwNamesId, 1010u);
        EXPECT_EQ(list.aPages[i].pPicker, nullptr);
    }
    PRFSESSION session;
    std::memset(&session, 0xCC, sizeof session);
    AppInitProofSession(&session);
    EXPECT_EQ(session.szText1[31], 0);
    EXPECT_EQ(session.adwWords[5], 0u);
    EQNEDITREC eqn;
    std::memset(&eqn, 0xCC, sizeof eqn);
    AppInitEquationRecord(&eqn);
    EXPECT_EQ(std::vector<BYTE>(std::begin(eqn.ab), std::end(eqn.ab)), std::vector<BYTE>(28, 0));
    OBJPEERLOCK lock{};
    AppInitPeerLock(&lock);
    // Entering and leaving needs a section that has been initialised. It is deleted here because
    // the lock is a local and its memory goes when the test returns.
    EnterCriticalSection(&lock.cs);
    LeaveCriticalSection(&lock.cs);
    DeleteCriticalSection(&lock.cs);
}

// The box count runs 2, 1, 0 and then stays 0 on the third release; the file format count starts
// at 0 and stays there on its first.
TEST(AppInit, HoldCountsNeverGoBelowZero)
{
    g_lBoxCaptionHold = 2;
    g_lFilFormatHold = 0;
    AppReleaseBoxCaptionHold();
    AppReleaseFileFormatHold();
    EXPECT_EQ(g_lBoxCaptionHold, 1);
    EXPECT_EQ(g_lFilFormatHold, 0);
    AppReleaseBoxCaptionHold();
    AppReleaseBoxCaptionHold();
    EXPECT_EQ(g_lBoxCaptionHold, 0);
}

TEST(AppInit, ADocumentListIsRebuiltOrReportedAndNoneKept)
{
    ERRORREPORT report{};
    // The global points at a local report, so it is set back to null before the test returns;
    // otherwise it would point at a dead object.
    g_pAppErrorReport = &report;
    const std::vector<int> source = {3, 1, 4};
    FILDOCLISTREC rec{};
    EXPECT_TRUE(AppRebuildDocList(&rec, &source));
    ASSERT_NE(rec.pList, nullptr);
    // The record holds its list behind an untyped pointer, so it is cast back before the contents
    // are compared with the source.
    EXPECT_EQ(*static_cast<std::vector<int>*>(rec.pList), source);
    // A null source makes the rebuild fail. The earlier list is not kept as a substitute: the
    // pointer becomes null and the failure goes into the report.
    EXPECT_FALSE(AppRebuildDocList(&rec, nullptr));
    EXPECT_EQ(rec.pList, nullptr) << "the old list is gone and no new one is kept";
    EXPECT_EQ(report.dwClass, DWORD(kErrClassStartup));
    EXPECT_EQ(report.dwCode, DWORD(kIdsErrDocList));
    g_pAppErrorReport = nullptr;
}

} // namespace

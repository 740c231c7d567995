// errreport_test.cpp: the error report: building it, recording, showing, the built-in box,
// placeholders and style prefixes, result classes and command results.
#include "disptest.h"

#include "core/fptrap.h"
#include "engine/engstate.h"
#include "engine/notices.h"
#include "frame/errshow.h"
#include "docwnd/wndstate.h"
#include "platform/win/winuser.h"

#include <cstring>

namespace {

using ErrReport = DispTest;

// Builds a report on a set of texts with some left out or changed.
ERRORREPORT* ReportOn(const std::vector<RESTEXT>& changes, const std::vector<uint32_t>& missing)
{
    // A local set, edited here and then installed. The built-in messages and the caption are among
    // the texts of module 0.
    std::vector<RESMODULE> modules = DispTestModules();
    std::vector<RESTEXT>& texts = modules[0].texts;
    for (uint32_t n : missing)
        std::erase_if(texts, [n](const RESTEXT& t) { return t.nNumber == n; });
    // A change only rewrites a text that is still there; a number that is absent, or was just
    // removed as missing, is not added.
    for (const RESTEXT& c : changes) {
        for (RESTEXT& t : texts) {
            if (t.nNumber == c.nNumber)
                t.strText = c.strText;
        }
    }
    // The texts must be installed before the report is created, because creation is what loads
    // them. The caller frees the report with AppErrorReportFree.
    DispTestUseTexts(modules);
    return AppErrorReportCreate();
}

TEST_F(ErrReport, CreationLoadsEveryBuiltInMessageAndTheCaption)
{
    const ERRORREPORT& r = *g_pAppErrorReport;
    const char* kTexts[] = {"m0", "m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9"};
    // The string number for each slot. They don't run in slot order: slot 1 is 5482, slot 6 is
    // 5483 and slot 8 is 5484. Number 5487 is absent because it is the caption.
    const DWORD kIds[] = {5485, 5482, 5486, 5488, 5489, 5490, 5483, 5491, 5484, 5492};
    for (int i = 0; i < kErrMessagesBuiltIn; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.msgs[i].idString, kIds[i]);
        ASSERT_NE(r.msgs[i].pszText, nullptr);
        EXPECT_STREQ(r.msgs[i].pszText, kTexts[i]);
    }
    EXPECT_STREQ(g_szAppErrorCaption, "Built-in");
    EXPECT_EQ(r.fBusy, 0u);
    EXPECT_FALSE(AppErrorIsPending(&r));
}

TEST_F(ErrReport, CreationFailuresLeaveTheReportUninitialised)
{
    struct ROW {
        const char* name;
        std::vector<RESTEXT> changes;
        std::vector<uint32_t> missing;
        int nFatal;
        bool bAllFreed;   // the failure came last, so no copy was made after it
    };
    // 5485 belongs to slot 0, 5492 to slot 9 and 5488 to slot 3, so the failures fall at the
    // start, at the end and in the middle. A missing caption has a fatal code of its own.
    const ROW rows[] = {
        // The first message failing must not be hidden by the later ones succeeding.
        {"first message missing", {}, {5485}, kFatalNotInitialised, false},
        {"last message missing", {}, {5492}, kFatalNotInitialised, true},
        {"an empty message", {{5488, ""}}, {}, kFatalNotInitialised, false},
        {"caption missing", {}, {5487}, kFatalNoText, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the code left by the row before, so AppErrorLastFatal speaks for this creation
        // alone.
        AppErrorClearFatal();
        ERRORREPORT* p = ReportOn(row.changes, row.missing);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->fInitialised, 0u);
        EXPECT_EQ(AppErrorLastFatal(), row.nFatal);
        if (row.bAllFreed) {
            EXPECT_STREQ(p->msgs[6].pszText, "Cannot initialize") << "slot 6 gets its literal default back";
            // Slot 6 is left out because it falls back to a literal and not to null, so that there
            // is still a text to show when loading fails.
            for (int i = 0; i < kErrMessagesBuiltIn; ++i) {
                if (i != 6) {
                    EXPECT_EQ(p->msgs[i].pszText, nullptr) << "copy " << i << " was not freed";
                }
            }
        }
        // An uninitialised report shows built-in message 6 whatever index it is given.
        AppErrorShowFatal(p, 3);
        // An ASSERT, since back() on an empty list is undefined.
        ASSERT_FALSE(Boxes().empty());
        EXPECT_EQ(Boxes().back().strText, p->msgs[6].pszText);
        AppErrorReportFree(p);
    }
}

TEST_F(ErrReport, ReportFreeReturnsEveryCopy)
{
    // A baseline and not zero, since the heap may already hold other blocks.
    const size_t cBefore = PlatHeapBlockCount(EngHeap());
    ERRORREPORT* p = AppErrorReportCreate();
    ASSERT_TRUE(p->fInitialised);
    EXPECT_EQ(PlatHeapBlockCount(EngHeap()), cBefore + 10) << "ten copies; slot 6's too, once loaded";
    // Frees the texts but not the report, so the fallback in slot 6 can still be read before the
    // report itself goes.
    AppErrorFreeMessages(p);
    EXPECT_EQ(PlatHeapBlockCount(EngHeap()), cBefore);
    EXPECT_STREQ(p->msgs[6].pszText, "Cannot initialize");
    AppErrorReportFree(p);
}

// At the exit the private heap goes before the report's texts: the copies went with it, so
// freeing them afterwards only forgets them and makes no new heap.
TEST_F(ErrReport, CopiesFreedAfterThePrivateHeapAreOnlyForgotten)
{
    ERRORREPORT* p = AppErrorReportCreate();
    ASSERT_TRUE(p->fInitialised);
    // Without a heap at this point the later null check would pass without proving anything.
    ASSERT_NE(g_eng.hHeap, nullptr);
    (void)AppReleasePrivateHeap();
    AppErrorFreeMessages(p);
    EXPECT_EQ(g_eng.hHeap, nullptr) << "no heap was made again";
    for (int i = 0; i < kErrMessagesBuiltIn; ++i) {
        if (i != 6) {
            EXPECT_EQ(p->msgs[i].pszText, nullptr) << "copy " << i;
        }
    }
    AppErrorReportFree(p);
}

TEST_F(ErrReport, RecordingKeepsTheHigherClass)
{
    struct ROW {
        const char* name;
        int nPendingClass;
        int nNewClass;
        DWORD dwExpectClass;
        DWORD dwExpectCode;
    };
    // The first recording has code 100 and the second 200, so the code left at the end tells which
    // one was kept. An equal class replaces; class 0 leaves the pending 3 with code 100.
    const ROW rows[] = {
        {"3 over 5 changes nothing", 5, 3, 5, 100},
        {"5 over 3 replaces", 3, 5, 5, 200},
        {"5 over 5 replaces", 5, 5, 5, 200},
        {"class 0 records nothing", 3, 0, 3, 100},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Without this, a class left by the row before could outrank this row's first recording.
        AppErrorClear(g_pAppErrorReport);
        AppErrorSet(g_pAppErrorReport, row.nPendingClass, 100, 0);
        AppErrorSet(g_pAppErrorReport, row.nNewClass, 200, 0);
        EXPECT_EQ(g_pAppErrorReport->dwClass, row.dwExpectClass);
        EXPECT_EQ(g_pAppErrorReport->dwCode, row.dwExpectCode);
    }
}

TEST_F(ErrReport, SuppressDropsEveryRecordingAndAnswersThePreviousValue)
{
    // Both ways of recording, AppErrorSet and AppErrorSetFatal, are tried while suppressed. Each
    // call to AppErrorSuppress answers the value it replaces, 0 and then 1.
    EXPECT_EQ(AppErrorSuppress(g_pAppErrorReport, 1), 0);
    AppErrorSet(g_pAppErrorReport, 5, 9000, 0);
    AppErrorSetFatal(g_pAppErrorReport, 3);
    EXPECT_FALSE(AppErrorIsPending(g_pAppErrorReport));
    EXPECT_EQ(AppErrorSuppress(g_pAppErrorReport, 0), 1);
    // Recording works again once the suppression is off. For class 7 the code is an index into the
    // built-in messages, here 4, and not a string number.
    AppErrorSet(g_pAppErrorReport, 7, 4, 0);
    EXPECT_EQ(g_pAppErrorReport->dwClass, 7u) << "class 7 goes to the built-in messages";
    EXPECT_EQ(g_pAppErrorReport->dwCode, 4u);
}

TEST_F(ErrReport, ArgumentsAreTypedAndBounded)
{
    const std::string strLong(600, 'x');
    const WCHAR16 awz[] = {'w', 'i', 'd', 'e', 0};
    std::vector<APPERRARG> args = {AppErrArgNumber(0xFFFF), AppErrArgNumber(0x10000), AppErrArgText(strLong.c_str()),
                                   AppErrArgWide(awz)};
    // Eight more after the first four make twelve, two over the ten that a report holds.
    for (int i = 0; i < 8; ++i)
        args.push_back(AppErrArgNumber(i));
    AppErrorSetWithArgs(g_pAppErrorReport, 2, 9000, 0, args.data(), args.size());
    const ERRORREPORT& r = *g_pAppErrorReport;
    EXPECT_EQ(r.cArgs, 10) << "the eleventh and twelfth are ignored";
    EXPECT_EQ(r.args[0].fText, 0u);
    EXPECT_EQ(r.args[0].lValue, -1) << "0xFFFF is a number, sign-extended";
    EXPECT_EQ(r.args[1].fText, 0u) << "a number stays a number whatever its value";
    EXPECT_EQ(r.args[2].fText, 1u);
    // The 600 characters are cut to the buffer less one byte, which keeps room for the terminating
    // zero.
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(r.args[2].abText)), kErrArgTextSize - 1);
    // In a text argument lValue holds the width and not a number. The two bytes checked next, 'w'
    // and 0, are the first UTF-16 character, low byte first.
    EXPECT_EQ(r.args[3].lValue, 1) << "a wide text";
    EXPECT_EQ(r.args[3].abText[0], 'w');
    EXPECT_EQ(r.args[3].abText[1], 0);
}

TEST_F(ErrReport, ShowNowFollowsTheSituation)
{
    struct ROW {
        const char* name;
        BOOL fOutputJob, fLinkBusy;
        int nModal;
        BOOL fStartup;
        int nClass;
        BOOL fExpect;
    };
    // The output job row sets every other reason as well and still expects FALSE, so that flag
    // outranks them. At start-up the limit lies between class 2, which waits, and class 3, which
    // shows.
    const ROW rows[] = {
        {"nothing special", FALSE, FALSE, 0, FALSE, 5, FALSE},
        {"link window busy", FALSE, TRUE, 0, FALSE, 1, TRUE},
        {"modal dialog", FALSE, FALSE, 1, FALSE, 1, TRUE},
        {"output job wins", TRUE, TRUE, 1, TRUE, 5, FALSE},
        {"start-up, class 3", FALSE, FALSE, 0, TRUE, 3, TRUE},
        {"start-up, class 2", FALSE, FALSE, 0, TRUE, 2, FALSE},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_fPrnOutputJobActive = row.fOutputJob;
        g_fAppLinkWindowBusy = row.fLinkBusy;
        g_nDlgModalDepth = row.nModal;
        g_fAppStartupUnfinished = row.fStartup;
        EXPECT_EQ(AppErrorShowNow(row.nClass), row.fExpect);
    }
    // Never while a view is being drawn.
    g_fPrnOutputJobActive = FALSE;
    // A busy link window alone answers TRUE in the table above, so the FALSE below can only come
    // from the drawing context.
    g_fAppLinkWindowBusy = TRUE;
    const HDC hdcWas = g_vwWnd.hdcCurrent;
    g_vwWnd.hdcCurrent = GetDC(nullptr);
    EXPECT_FALSE(AppErrorShowNow(5)) << "a view is being drawn";
    ReleaseDC(nullptr, g_vwWnd.hdcCurrent);
    g_vwWnd.hdcCurrent = hdcWas;
    g_fAppLinkWindowBusy = FALSE;
    g_fAppStartupUnfinished = FALSE;
    // The other reasons are off by now, so the modal depth alone makes AppErrorSet show the box.
    // It then answers the code shown and leaves nothing pending.
    g_nDlgModalDepth = 1;
    EXPECT_EQ(AppErrorSet(g_pAppErrorReport, 3, 9000, 0), 9000) << "shown at once in a modal dialog";
    EXPECT_FALSE(AppErrorIsPending(g_pAppErrorReport));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].strText, "Plain message");
}

TEST_F(ErrReport, ShowingUsesTheClassCaptionIconAndStyle)
{
    struct ROW {
        int nClass;
        const char* pszCaption;
        UINT uIcon;
    };
    // The icons are the Windows values: 0x40 information, 0x30 warning, 0x10 stop. Classes 3 and 4
    // look the same, while 2 and 6 differ from their neighbours only in the caption.
    const ROW rows[] = {{1, "Info", 0x40}, {2, "Notice", 0x30}, {3, "Warning", 0x30},
                        {4, "Warning", 0x30}, {5, "Stop", 0x10}, {6, "Stop6", 0x10}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.nClass);
        // Empties the list of boxes, so the count of 1 below belongs to this row.
        PlatMsgBoxReset();
        AppErrorSet(g_pAppErrorReport, row.nClass, 9000, MB_OKCANCEL);
        EXPECT_EQ(AppErrorReport(g_pAppErrorReport, TRUE), 9000);
        EXPECT_FALSE(AppErrorIsPending(g_pAppErrorReport));
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].strCaption, row.pszCaption);
        // The style given with the error is joined to the class icon: class 5 with MB_OKCANCEL
        // gives 0x10 | 0x01 = 0x11.
        EXPECT_EQ(Boxes()[0].uType, row.uIcon | MB_OKCANCEL);
    }
    EXPECT_EQ(AppErrorReport(g_pAppErrorReport, TRUE), 0) << "nothing pending";
    AppErrorSet(g_pAppErrorReport, 3, 0x8001, 0);
    AppErrorReport(g_pAppErrorReport, TRUE);
    EXPECT_EQ(Boxes().back().strText, "Shared text") << "bit 0x8000 reads the shared module";
    AppErrorSet(g_pAppErrorReport, 3, 9000, 0);
    EXPECT_EQ(AppErrorReport(g_pAppErrorReport, FALSE), 9000) << "show 0 only clears";
    EXPECT_FALSE(AppErrorIsPending(g_pAppErrorReport));
    // One box from the last table row, whose reset came before it, and one from the shared text.
    // The call with show 0 added none.
    EXPECT_EQ(Boxes().size(), 1u + 1u);
}

TEST_F(ErrReport, MissingTextsBecomeBuiltInMessageZero)
{
    // No text has the number 7777. The first report shows no box and answers 0, but leaves class 7
    // with code 0 pending; the second report then shows that as built-in message 0.
    AppErrorSet(g_pAppErrorReport, 3, 7777, 0);
    EXPECT_EQ(AppErrorReport(g_pAppErrorReport, TRUE), 0);
    EXPECT_EQ(g_pAppErrorReport->dwClass, 7u);
    EXPECT_EQ(g_pAppErrorReport->dwCode, 0u);
    AppErrorReport(g_pAppErrorReport, TRUE);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].strText, "m0");
    EXPECT_EQ(Boxes()[0].strCaption, "Built-in");
    EXPECT_EQ(Boxes()[0].uType, UINT(MB_ICONHAND | MB_SYSTEMMODAL));
}

TEST_F(ErrReport, StartUpShowsOnlyTheFirstRequest)
{
    // Later requests at start-up are still counted in cShown, answered with their code and
    // cleared, but only the first opens a box.
    g_fAppStartupUnfinished = TRUE;
    for (int i = 0; i < 3; ++i) {
        AppErrorSet(g_pAppErrorReport, 1, 9000, 0);   // class 1 is not shown at once
        EXPECT_EQ(AppErrorReport(g_pAppErrorReport, TRUE), 9000);
    }
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(g_pAppErrorReport->cShown, 3);
    EXPECT_FALSE(AppErrorIsPending(g_pAppErrorReport));
}

TEST_F(ErrReport, StylePrefixes)
{
    struct ROW {
        const char* name;
        int nCode;
        const char* pszShown;
        UINT uType;
    };
    // Class 1 brings MB_ICONASTERISK by itself, so it is in every row. The second row expects
    // nothing beyond it and its text whole: a prefix with no text after it is shown as it stands.
    const ROW rows[] = {
        {"task-modal information without focus", 9001, "rest", MB_TASKMODAL | MB_ICONASTERISK | MB_NOFOCUS},
        {"only the prefix keeps it", 9002, ":CDA:", MB_ICONASTERISK},
        {"lower-case letters", 9006, "x", MB_SYSTEMMODAL | MB_ICONQUESTION | MB_ICONASTERISK},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        PlatMsgBoxReset();
        AppErrorSet(g_pAppErrorReport, 1, row.nCode, 0);
        AppErrorReport(g_pAppErrorReport, TRUE);
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].strText, row.pszShown);
        EXPECT_EQ(Boxes()[0].uType, row.uType);
    }
}

TEST_F(ErrReport, BeepsByTheStylesIcon)
{
    // Each class box lets held refreshes run before it shows and puts the hold back after.
    std::vector<int> holdsUnderBox;
    // Runs while a box is up, so it sees the hold as it is during the box and not after it.
    PlatMsgBoxSetHandler([&holdsUnderBox](const MSGBOXRECORD&) {
        holdsUnderBox.push_back(g_eng.cRefreshHold);
        return 0;
    });
    // A depth of 2, so that putting back a plain 1 would be noticed.
    g_eng.cRefreshHold = 2;
    g_fAppBeepOnError = TRUE;
    AppErrorSet(g_pAppErrorReport, 3, 9000, MB_ICONASTERISK);   // 0x70: information wins
    AppErrorReport(g_pAppErrorReport, TRUE);
    AppErrorSet(g_pAppErrorReport, 5, 9000, 0);
    AppErrorReport(g_pAppErrorReport, TRUE);
    AppErrorShowFatal(g_pAppErrorReport, 42);
    // One beep for each box, in order: class 3 with the added information style, class 5, then the
    // built-in box.
    EXPECT_EQ(PlatBeeps(), (std::vector<UINT>{MB_ICONASTERISK, MB_ICONHAND, MB_ICONHAND}));
    EXPECT_EQ(Boxes().back().strText, "m7") << "an index outside 0 to 9 shows message 7";
    // The handler holds a reference to the local vector, so it must be gone before the test
    // returns.
    PlatMsgBoxSetHandler({});
    EXPECT_EQ(holdsUnderBox, (std::vector<int>{0, 0, 2})) << "the class boxes suspend the hold, the built-in box not";
    EXPECT_EQ(g_eng.cRefreshHold, 2) << "and it comes back";
    g_eng.cRefreshHold = 0;
}

TEST_F(ErrReport, PlaceholdersTakeTheirArguments)
{
    const WCHAR16 awz[] = {'W', 'x', 0};
    // Argument 0 fills ^0 and argument 1 fills ^1, whether the text is narrow or wide. A
    // placeholder that comes twice keeps its second copy.
    AppErrorSetWithArgs(g_pAppErrorReport, 1, 9003, 0, {AppErrArgText("one"), AppErrArgWide(awz)});
    AppErrorReport(g_pAppErrorReport, TRUE);
    EXPECT_EQ(Boxes().back().strText, "A one and Wx and ^0") << "only the first ^0 is replaced";
    // A number is not printed as digits but looked up as a string: 9004 gives "Name", and the
    // empty 9005 gives five stars.
    AppErrorSetWithArgs(g_pAppErrorReport, 1, 9003, 0, {AppErrArgNumber(9004), AppErrArgNumber(9005)});
    AppErrorReport(g_pAppErrorReport, TRUE);
    EXPECT_EQ(Boxes().back().strText, "A Name and ***** and ^0") << "a string number; an empty one";
    // As a SHORT 0x8002 is negative, yet its 0x8000 bit still picks the shared module. Only one
    // argument is given, so ^1 stays in the text.
    AppErrorSetWithArgs(g_pAppErrorReport, 1, 9003, 0, {AppErrArgNumber(SHORT(0x8002))});
    AppErrorReport(g_pAppErrorReport, TRUE);
    EXPECT_EQ(Boxes().back().strText, "A shared arg and ^1 and ^0");

    // A long argument and a long rest never run past the buffer: the text is cut.
    char szText[40] = "abc ^0 tail";
    const std::string strArg(100, 'y');
    // Of the 40 bytes one goes to the terminator, which leaves 39 characters. The text before the
    // placeholder is kept and the excess is lost. The answer is 1 for a replacement and 0 when the
    // placeholder isn't found.
    EXPECT_EQ(AppErrorReplacePlaceholder(szText, sizeof szText, "^0", FALSE, TRUE, 0, strArg.c_str(), FALSE, FALSE), 1);
    EXPECT_EQ(std::strlen(szText), sizeof szText - 1);
    EXPECT_EQ(std::string(szText, 4), "abc ");
    char szCase[32] = "[^0]";
    // The flag set to TRUE here puts the inserted argument in upper case, the accented letter
    // included.
    AppErrorReplacePlaceholder(szCase, sizeof szCase, "^0", FALSE, TRUE, 0, "MiXé", TRUE, FALSE);
    EXPECT_STREQ(szCase, "[MIXÉ]");
    char szNone[32] = "no placeholder";
    EXPECT_EQ(AppErrorReplacePlaceholder(szNone, sizeof szNone, "^0", FALSE, TRUE, 0, "x", FALSE, FALSE), 0);
}

// Needs no report and so no fixture: the mapping depends on the code alone.
TEST(ErrClassify, ResultCodesMapToClassesAndMessages)
{
    struct ROW {
        int nCode;
        int nClass;
        int nMessage;
    };
    // Codes 1 and 37 give message 255 + code, so 37 gives 292. Codes 20 and 21 have a class but no
    // message, and 38 has neither. The larger codes that have a class are their own message
    // number; class 2 turns into class 3 between 0x509E and 0x509F.
    const ROW rows[] = {{1, 1, 256},       {37, 1, 292},          {20, 1, 0},      {21, 1, 0},
                        {38, 0, 0},        {0x5000, 2, 0x5000},   {0x509E, 2, 0x509E}, {0x509F, 3, 0x509F},
                        {0x800, 0, 0},     {0x801, 3, 0x801},     {0, 0, 0},       {-96, 0, 0}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.nCode);
        // Starts at a value that no row expects, so a class of 0 has to be written by the call and
        // can't be left over.
        int nClass = -1;
        EXPECT_EQ(AppClassifyResult(row.nCode, &nClass), row.nMessage);
        EXPECT_EQ(nClass, row.nClass);
    }
}

TEST_F(ErrReport, CommandResultsKeepTheMostSevereEntry)
{
    const WCHAR16 awzA[] = {'a', 0};
    const WCHAR16 awzB[] = {'b', 0};
    const WCHAR16 awzC[] = {'c', 0};
    DspPushError(1, nullptr);   // older than the command: never popped
    // Taken after the older entry, so this count marks where the command's own errors begin.
    const WORD wSaved = DspErrorCount();
    DspPushError(20500, awzA);   // severity 3, recorded first
    DspPushError(20501, awzB);   // severity 3
    DspPushError(0x5001, awzC);  // severity 2, newest
    // Entries are popped newest first: 0x5001 with severity 2, then 20501 with 3, then 20500 with
    // 3, which replaces its equal. The earliest of the most severe errors is therefore the one
    // reported.
    EXPECT_EQ(AppReportCommandResult(wSaved, 4, TRUE), 20500) << "the equal severity popped later wins";
    EXPECT_EQ(DspErrorCount(), wSaved);
    EXPECT_EQ(g_pAppErrorReport->dwClass, 3u);
    EXPECT_EQ(g_pAppErrorReport->dwCode, 20500u);
    EXPECT_EQ(g_pAppErrorReport->dwStyle, DWORD(MB_ICONASTERISK));
    AppErrorReport(g_pAppErrorReport, TRUE);
    EXPECT_EQ(Boxes().back().strText, "Engine a");
    // 0x70 is the warning icon 0x30 of class 3 joined with the recorded MB_ICONASTERISK, 0x40.
    EXPECT_EQ(Boxes().back().uType, UINT(0x70));

    EXPECT_EQ(AppReportCommandResult(wSaved, 5, TRUE), 5) << "only kind 4 is handled";
    EXPECT_EQ(AppReportCommandResult(wSaved, 4, TRUE), 0) << "nothing above the saved count";
    EXPECT_EQ(DspErrorCount(), wSaved) << "an older entry is never popped";
}

TEST_F(ErrReport, CommandResultCodesHandledApart)
{
    struct ROW {
        const char* name;
        WORD wCode;
        int nAnswer;
        bool bReported;
    };
    // An answer of -96 stands in place of the code, while 20511 comes back as itself; neither
    // leaves a report. The row for 20623 must stay last, because the check after the loop looks at
    // the mode bit that it clears.
    const ROW rows[] = {
        {"20511 quietly", 20511, 20511, false},
        {"20628 recovers the bars", 20628, -96, false},
        {"36 fails without a box", 36, -96, false},
        {"20623 is reported", 20623, 20623, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        AppErrorClear(g_pAppErrorReport);
        EngSeamCallsClear();
        // Set again for each row, so the bit is on when 20623 is handled.
        g_dwAppMode = kAppModeCommandReplay;
        DspPushError(row.wCode, nullptr);
        // A saved count of 0 takes every entry on the stack, so none is left for the next row.
        EXPECT_EQ(AppReportCommandResult(0, 4, TRUE), row.nAnswer);
        EXPECT_EQ(AppErrorIsPending(g_pAppErrorReport), row.bReported);
    }
    EXPECT_EQ(g_dwAppMode & kAppModeCommandReplay, 0u) << "20623 clears the replay bit";

    // The code is still answered in this mode; only the recording in the report is left out.
    g_dwAppMode = 0x0A;
    AppErrorClear(g_pAppErrorReport);
    DspPushError(20500, nullptr);
    EXPECT_EQ(AppReportCommandResult(0, 4, TRUE), 20500);
    EXPECT_FALSE(AppErrorIsPending(g_pAppErrorReport)) << "mode bits 0x0A drop the report";
}

TEST_F(ErrReport, NoticesReportAsClassTwoWithTheirTextCut)
{
    const WORD wSaved = g_eng.cNotices;
    std::vector<WCHAR16> text(400, 'n');
    // The length is given in bytes: 400 characters of two bytes make 800.
    ASSERT_EQ(EngQueueNotice(0x5001, WORD(text.size() * 2), text.data()), 1);
    // With FALSE as the last argument the result comes from the queued notices and wSaved is a
    // count of notices; the tests above pass TRUE for the error stack.
    EXPECT_EQ(AppReportCommandResult(wSaved, 4, FALSE), 0x5001);
    EXPECT_EQ(g_eng.cNotices, wSaved) << "each pop lowers the count";
    EXPECT_EQ(g_pAppErrorReport->dwClass, 2u);
    const ERRARG& a = g_pAppErrorReport->args[0];
    size_t cch = 0;
    // Counts UTF-16 characters up to the one whose two bytes are both zero. The bound keeps the
    // scan inside abText if there is no terminator.
    while (cch < kErrArgTextSize / 2 && (a.abText[2 * cch] | a.abText[2 * cch + 1]) != 0)
        ++cch;
    // 300 bytes hold 150 characters, and the terminator takes one, which leaves 149.
    EXPECT_EQ(cch, kErrResultTextSize / 2 - 1) << "cut to whole characters within 300 bytes";
}

}  // namespace

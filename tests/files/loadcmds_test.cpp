// loadcmds_test.cpp: the load commands 0x00ED and 0x00EE on real document files: where the text
// goes, the flags of the load, the document's name, who keeps the handle afterwards, the cached
// opens, subdocuments found or missing, and the end of a background read.
#include "engine/doctest.h"

#include "core/charmap.h"
#include "core/cmdtables.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "engine/redrawflags.h"
#include "engine/watchedfiles.h"
#include "files/apphooks.h"
#include "files/docfiles.h"
#include "files/docname.h"
#include "files/filecache.h"
#include "files/loadcmds.h"
#include "files/loadfixture.h"
#include "files/openstate.h"
#include "files/subdocfile.h"
#include "format/fileload.h"
#include "engine/notices.h"
#include "platform/maker/wio/wiodoc.h"
#include "platform/path.h"
#include "platform/win/msgbox.h"
#include "tools/writetargetseams.h"
#include "support/seamcalls.h"

#include <string>
#include <vector>

namespace {

// The current document window as the hooks show it to the file layer.
struct FAKEWINDOW {
    // The window hooks read this: when false, pfnWindowFile answers null and pfnSetWindowFile
    // answers FALSE without storing the file.
    bool bPresent = true;
    WFILE* pOpenFile = nullptr;
    // A second slot, separate from pOpenFile: a file a test puts here is open on its own account
    // and counts as one more descriptor.
    WFILE* pKeptFile = nullptr;
};
FAKEWINDOW s_window;

// One question put through pfnAskMessage. The argument is kept as a std::string, so it can still
// be compared after the caller's buffer is gone.
struct ASKED {
    UINT uText;
    std::string strArg;
    UINT uStyle;
};
std::vector<ASKED> s_asked;
// What the fake question returns. SetUp puts it back to IDNO, so a test that wants "yes" has to
// set IDYES before the call.
int s_nAskAnswer = IDNO;

class LoadCmds : public DocTest {
protected:
    // The order matters: the real hooks are saved before they are replaced, global state and cache
    // are emptied before the first document is made, and the descriptor count comes last so that
    // nothing opened during setup is charged to the test.
    void SetUp() override
    {
        DocTest::SetUp();
        m_strDir = TestFolder();
        m_savedHooks = g_filAppHooks;
        s_window = FAKEWINDOW{};
        s_asked.clear();
        s_nAskAnswer = IDNO;
        // The hook lambdas capture nothing, which is why the window, the recorded questions and
        // the documents folder live in statics and not in fixture members.
        g_filAppHooks.pfnWindowFile = [] { return s_window.bPresent ? s_window.pOpenFile : nullptr; };
        g_filAppHooks.pfnSetWindowFile = [](WFILE* pFile) -> BOOL {
            if (!s_window.bPresent)
                return FALSE;
            s_window.pOpenFile = pFile;
            return TRUE;
        };
        g_filAppHooks.pfnWindowKeptFile = [] { return s_window.pKeptFile; };
        g_filAppHooks.pfnSetWindowKeptFile = [](WFILE* pFile) { s_window.pKeptFile = pFile; };
        g_filAppHooks.pfnAskMessage = [](UINT uText, const char* pszArg, UINT uStyle) {
            s_asked.push_back({uText, pszArg, uStyle});
            return s_nAskAnswer;
        };
        // Joins the name to the test's documents folder and ignores the last two arguments. The
        // terminating NUL counts against cbResult: a path of 10 characters needs 11, and with only
        // 10 the hook answers 0 and leaves the buffer untouched.
        g_filAppHooks.pfnQualifyWithFolder = [](LPCSTR pszName, LPSTR pszResult, UINT cbResult, int, BOOL) {
            const std::string str = PathJoin(s_strDocuments, pszName);
            if (str.size() + 1 > cbResult)
                return 0;
            std::memcpy(pszResult, str.c_str(), str.size() + 1);
            return 1;
        };
        // Set after the hook is installed, which is fine because the lambda reads the static only
        // when it is called.
        s_strDocuments = PathJoin(m_strDir, "documents");
        std::filesystem::create_directories(s_strDocuments);
        g_fndWriteTargetSeams = FNDWRITETARGETSEAMS{};
        g_filOpenState = FILOPENSTATE{};
        FilCacheFree();
        m_hFirst = Create();
        // The zero point for OpenSinceStart(). A handle opened above this line would be invisible
        // to the leak checks.
        m_nBaseFds = LfOpenDescriptors();
    }
    void TearDown() override
    {
        // Both window slots are closed through FilCacheCloseFile and not wclose, because a file in
        // a slot could also be in the cache. This happens before the cache itself is freed, while
        // its entries still exist.
        for (WFILE* pFile : {s_window.pOpenFile, s_window.pKeptFile}) {
            if (pFile != nullptr)
                (void)FilCacheCloseFile(pFile);
        }
        s_window = FAKEWINDOW{};
        FilCacheFree();
        // The name is freed before the whole state is overwritten, since the assignment below
        // would drop the only pointer to it that the fixture can reach.
        wfreeQMFNAME(g_filOpenState.pCurrentName);
        g_filOpenState = FILOPENSTATE{};
        g_fndWriteTargetSeams = FNDWRITETARGETSEAMS{};
        g_filAppHooks = m_savedHooks;
        DocTest::TearDown();
    }

    // Writes a document file into the test's folder and answers its full path. The QMFNAMEs built
    // from it point into that string, so the string has to outlive them.
    std::string Doc(const std::string& strName, const std::string& strText)
    {
        const std::string strPath = PathJoin(m_strDir, strName);
        LfWriteDocFile(strPath, strText);
        return strPath;
    }
    // Calls a handler directly with a token that carries one file name, without going through the
    // command table. The token number is 0x00ED even when the retrieve handler is passed in, so
    // these tests do not exercise dispatch by number.
    static int Run(int (*pfn)(CQMToken*), const std::string& strPath)
    {
        CQMToken tok(0x00ED);
        (void)tok.SetParamCount(1);
        // The name borrows the buffer of strPath, which lives until the handler returns. The
        // const_cast is only there because the field is a plain char pointer.
        QMFNAME name{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
        (void)tok.SetParamFileName(0, &name);
        return pfn(&tok);
    }
    // The current document's text (it fits in its buffer here).
    static std::string DocText()
    {
        const TEXTBUF* t = g_eng.pText;
        if (t == nullptr)
            return "(no text)";
        // The text sits in a gap buffer, so it is the part before the gap plus the part after it.
        // With "Hello " before the gap and "world" after it, the result is "Hello world"; copying
        // straight from start to end would include the gap's stale bytes.
        return std::string(t->pBufStart, t->pGapStart) + std::string(t->pGapEnd, t->pBufEnd);
    }
    static std::string Name(const QMFNAME* pName)
    {
        // The zeroed buffer makes a null name come out as an empty string, so a comparison with a
        // path fails cleanly instead of crashing.
        char sz[4096] = {};
        if (pName != nullptr)
            (void)WioQMFNameToAnsi(pName, sz, sizeof sz);
        return sz;
    }
    // The net change in open descriptors since SetUp. It counts handles whoever owns them: the
    // window, the cache or a leak.
    int OpenSinceStart() const { return LfOpenDescriptors() - m_nBaseFds; }

    // Static because the captureless pfnQualifyWithFolder hook has no fixture object to read it
    // from.
    static inline std::string s_strDocuments;
    std::string m_strDir;
    FILAPPHOOKS m_savedHooks{};
    // The document SetUp made. Tests compare the current document with it to tell a load in place
    // from a newly created document.
    DOCSTATE* m_hFirst = nullptr;
    int m_nBaseFds = 0;
};

TEST_F(LoadCmds, TheCommandRowsNameTheLoadCommands)
{
    EXPECT_EQ(g_cmdEntries[0x00ED].pfnHandler, &FilOpenFileCommand);
    EXPECT_EQ(g_cmdEntries[0x00EE].pfnHandler, &FilRetrieveFileCommand);
    EXPECT_NE(g_cmdEntries[0x00ED].pfnValidator, nullptr) << "the validator column stays";
    EXPECT_NE(g_cmdEntries[0x00EE].pfnValidator, nullptr);
}

// Each row gets a fresh document but shares the window, so the rows also show what happens to the
// handle once the window already has one.
TEST_F(LoadCmds, RetrieveLoadsIntoTheCurrentDocumentWithTheFlagsItsStateAllows)
{
    struct ROW {
        const char* name;
        bool bModified;        // the current document is in use, not blank
        BYTE fSummaryWork;
        BYTE fNewWindow;
        // The rows differ in two places. Bit 0x00200000 is set exactly where the document takes
        // the file's name, and the new window adds 0x440: 0x08200000 | 0x440 = 0x08200440.
        DWORD dwFlags;         // the flags the text load ran with
        // This is separate from the current file name in g_filOpenState. In the summary row the
        // document stays unnamed, yet the current file name does become the path, because that
        // check depends on bModified alone.
        bool bNamed;           // the document takes the file's name
    } rows[] = {
        {"a blank document takes the file as its own text", false, 0, 0, 0x08200000, true},
        {"a document in use: inserted at the cursor", true, 0, 0, 0x08000000, false},
        {"the summary's save-as keeps it an insertion", false, 1, 0, 0x08000000, false},
        {"the open into a new window adds 0x440", false, 0, 1, 0x08200440, true},
    };
    int i = 0;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        DOCSTATE* h = Create();
        ASSERT_EQ(g_eng.hDocCurrent, h);
        const std::string strPath = Doc("retrieve" + std::to_string(i++) + ".qmd", "Hello world");
        // Marks the document as in use without typing into it. It has to follow Create(), which
        // makes the document whose state is being set.
        g_eng.doc.bModified = row.bModified ? 1 : 0;
        g_filOpenState.fSummaryWork = row.fSummaryWork;
        g_filOpenState.fOpenIntoNewWindow = row.fNewWindow;
        g_eng.redraw.flags = kRedrawChangedOnly;
        // Forgets calls recorded by earlier rows, so the value read after the command belongs to
        // this row; -1 is then expected where no hold ended.
        EngSeamCallsClear();
        EXPECT_EQ(Run(FilRetrieveFileCommand, strPath), 0);
        // The open that asked for a new window held the macro state: one hold ends here.
        EXPECT_EQ(EngSeamLastValue("MacSuspendFlags"), row.fNewWindow != 0 ? 0 : -1);
        EXPECT_EQ(g_eng.hDocCurrent, h) << "into the current document";
        EXPECT_NE(DocText().find("Hello world"), std::string::npos) << DocText();
        EXPECT_EQ(g_eng.doc.dwOpenFlags, row.dwFlags);
        // Only the low 16 bits are compared, so bits set higher up in the redraw flags do not
        // affect this check.
        EXPECT_EQ(WORD(g_eng.redraw.flags), kFilRedrawAfterLoad);
        EXPECT_EQ(g_filOpenState.fOpenIntoNewWindow, 0);
        EXPECT_EQ(g_filOpenState.fOpenInProgress, 0);
        std::u16string strName;
        EXPECT_EQ(FilDocumentName(true, &strName), row.bNamed);
        if (row.bNamed) {
            // The holder may be missing. The guard turns that into a null name, which Name() reads
            // as empty, so the row fails without a null dereference.
            EXPECT_EQ(Name(g_eng.doc.pHolder != nullptr ? static_cast<const QMFNAME*>(g_eng.doc.pHolder->pName)
                                                        : nullptr),
                      strPath);
        }
        // An insertion into a document in use keeps the current file name.
        EXPECT_EQ(Name(g_filOpenState.pCurrentName) == strPath, !row.bModified) << "the current file name";
        // The window keeps the handle of the first load; later loads close theirs.
        EXPECT_NE(s_window.pOpenFile, nullptr);
        // Still 1 in the fourth row. If each load left its own handle open, the count would climb
        // 1, 2, 3, 4.
        EXPECT_EQ(OpenSinceStart(), 1);
        g_filOpenState.fSummaryWork = 0;
    }
}

// Runs the same file and the same flag through the insert and the plain entry points, so the
// differences in flag and handle come from the insertion alone.
TEST_F(LoadCmds, AnInsertionNeverTakesTheFileAsItsOwnTextNorKeepsItsHandle)
{
    const std::string strPath = Doc("insert.qmd", "Inserted");
    QMFNAME name{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
    EXPECT_EQ(FilOpenAndLoadInsert(&name, kFilLoadOwnText), 0);
    EXPECT_NE(DocText().find("Inserted"), std::string::npos);
    EXPECT_EQ(g_eng.doc.dwOpenFlags & kFilLoadOwnText, 0u) << "cleared, and not restored, for an insertion";
    // SetUp cleared this flag, so 0 is its value from before the call. Left set, it could make the
    // plain load further down act as an insertion.
    EXPECT_EQ(g_filOpenState.fInsert, 0) << "the flag comes back";
    // The slot was empty and could have taken the handle, so finding it still empty shows that an
    // insertion does not offer its file to the window.
    EXPECT_EQ(s_window.pOpenFile, nullptr);
    EXPECT_EQ(OpenSinceStart(), 0) << "the handle is closed";
    // The same call as a plain load into the blank document keeps the flag and the handle.
    DOCSTATE* h = Create();
    // The first document now holds the inserted text, so the plain load needs a new blank one to
    // be comparable.
    ASSERT_EQ(g_eng.hDocCurrent, h);
    EXPECT_EQ(FilOpenAndLoad(&name, kFilLoadOwnText), 0);
    EXPECT_EQ(g_eng.doc.dwOpenFlags & kFilLoadOwnText, kFilLoadOwnText);
    EXPECT_NE(s_window.pOpenFile, nullptr);
    // No file: -1, nothing left open.
    QMFNAME missing{kQmfnAnsi, const_cast<char*>("/nowhere/missing.qmd"), nullptr};
    EXPECT_EQ(FilOpenAndLoad(&missing, 0), -1);
    // The one descriptor is the window's handle from the successful load just before; the failed
    // open added none.
    EXPECT_EQ(OpenSinceStart(), 1);
}

TEST_F(LoadCmds, OpenFileMakesANamedDocumentAndTheWindowKeepsOneHandle)
{
    const std::string strA = Doc("a.qmd", "First file");
    const std::string strB = Doc("b.qmd", "Second file");
    const std::string strKept = Doc("kept.qmd", "");
    EXPECT_EQ(Run(FilOpenFileCommand, strA), 0);
    DOCSTATE* hA = g_eng.hDocCurrent;
    ASSERT_NE(hA, m_hFirst) << "a new document";
    // The command created this document, not the test's own Create() call, so the test adds it to
    // the fixture's list by hand.
    m_docs.push_back(hA);
    EXPECT_NE(DocText().find("First file"), std::string::npos);
    std::u16string strName;
    // The document name asked for with false is the bare file name, while the current file name
    // checked next is the full path.
    ASSERT_TRUE(FilDocumentName(false, &strName));
    EXPECT_EQ(strName, u"a.qmd");
    EXPECT_EQ(Name(g_filOpenState.pCurrentName), strA);
    ASSERT_NE(s_window.pOpenFile, nullptr) << "the window kept the handle";
    EXPECT_EQ(Name(wfilename(s_window.pOpenFile)), strA);
    EXPECT_EQ(OpenSinceStart(), 1);

    // The window keeps a file already, and a second one: the new handle is closed, and so is
    // the second kept file.
    s_window.pKeptFile = LfOpen(strKept);
    ASSERT_NE(s_window.pKeptFile, nullptr);
    // Remembered so the check below can tell that the slot still holds the very same handle, not
    // merely some open file.
    WFILE* pFirst = s_window.pOpenFile;
    EXPECT_EQ(Run(FilOpenFileCommand, strB), 0);
    m_docs.push_back(g_eng.hDocCurrent);
    EXPECT_NE(DocText().find("Second file"), std::string::npos);
    EXPECT_EQ(s_window.pOpenFile, pFirst);
    // The slot must be emptied as well as the file closed, because TearDown closes whatever
    // pointer is still in it.
    EXPECT_EQ(s_window.pKeptFile, nullptr);
    // Before the second open two descriptors were in use, the window's file and the kept one. The
    // command opened a third, and ending at 1 means both the new and the kept one were closed.
    EXPECT_EQ(OpenSinceStart(), 1) << "only the window's file is open";
    EXPECT_EQ(Name(g_filOpenState.pCurrentName), strB);
    EXPECT_EQ(g_filOpenState.fOpenInProgress, 0);
}

// The flag is a one-shot: the first open uses it up, and the second open in this test runs without
// it being reset by hand.
TEST_F(LoadCmds, OpenFileIntoANewWindowMakesTheDocumentThereAndEndsTheMacroHold)
{
    const std::string strPath = Doc("newwin.qmd", "Window text");
    g_filOpenState.fOpenIntoNewWindow = 1;
    EngSeamCallsClear();
    EXPECT_EQ(Run(FilOpenFileCommand, strPath), 0);
    DOCSTATE* h = g_eng.hDocCurrent;
    ASSERT_NE(h, m_hFirst) << "a new document";
    m_docs.push_back(h);
    EXPECT_NE(DocText().find("Window text"), std::string::npos);
    EXPECT_EQ(g_filOpenState.fOpenIntoNewWindow, 0);
    EXPECT_EQ(WORD(g_eng.redraw.flags), kFilRedrawAfterLoad);
    // Counts the calls with value 0 instead of looking at the last one, since the last value alone
    // would look the same after one end or two.
    int nEnds = 0;
    for (const SEAMCALL& c : EngSeamCalls())
        nEnds += std::string(c.pszName) == "MacSuspendFlags" && c.lValue == 0 ? 1 : 0;
    EXPECT_EQ(nEnds, 1) << "one macro-state hold ends";
    std::u16string strName;
    ASSERT_TRUE(FilDocumentName(false, &strName));
    EXPECT_EQ(strName, u"newwin.qmd");
    // An ordinary open ends no hold.
    EngSeamCallsClear();
    EXPECT_EQ(Run(FilOpenFileCommand, Doc("plain.qmd", "Plain")), 0);
    m_docs.push_back(g_eng.hDocCurrent);
    EXPECT_EQ(EngSeamLastValue("MacSuspendFlags"), -1);
}

TEST_F(LoadCmds, AFailedOpenIsReportedOnceByTheStepThatFailed)
{
    // The conversion open says why the file did not open; the load's report adds nothing.
    EngDropNoticesTo(0);
    QMFNAME missing{kQmfnAnsi, const_cast<char*>("/nowhere/missing.qmd"), nullptr};
    EXPECT_EQ(FilOpenAndLoad(&missing, 0), -1);
    ASSERT_EQ(g_eng.noticeList.cRecords, 1u);
    WORD wCode = 0;
    // Popping also empties the list again, so the count of 1 checked after the direct report
    // belongs to that report alone.
    ASSERT_NE(EngPopNotice(&wCode, nullptr, 0, FALSE), 0);
    EXPECT_NE(wCode, kFilLoadErrorOpen) << "the open's own reason";
    EXPECT_EQ(g_filOpenState.pCurrentName, nullptr) << "a failed open names nothing";
    // A failure nothing has reported yet is reported with its code.
    EXPECT_EQ(EngReportLoadError(kFilLoadErrorOpen, nullptr, 0), kFilLoadErrorOpen);
    ASSERT_EQ(g_eng.noticeList.cRecords, 1u);
    ASSERT_NE(EngPopNotice(&wCode, nullptr, 0, FALSE), 0);
    EXPECT_EQ(wCode, kFilLoadErrorOpen);
}

// Covers two kinds of failure: a name that leads to no file answers kTokFailed, and a token
// without a name answers kTokBadParam.
TEST_F(LoadCmds, OpenFileFailuresLeaveNothingOpen)
{
    DOCSTATE* hBefore = g_eng.hDocCurrent;
    EXPECT_EQ(Run(FilOpenFileCommand, PathJoin(m_strDir, "missing.qmd")), kTokFailed);
    // The open creates a new document when it succeeds, so this checks that a failure does not
    // leave the user in a different one.
    EXPECT_EQ(g_eng.hDocCurrent, hBefore);
    EXPECT_EQ(s_window.pOpenFile, nullptr);
    EXPECT_EQ(g_filOpenState.fOpenInProgress, 0);
    EXPECT_EQ(OpenSinceStart(), 0);
    // Built by hand because Run() always supplies a name; this token has no parameters at all.
    CQMToken tok(0x00ED);
    EXPECT_EQ(FilOpenFileCommand(&tok), kTokBadParam) << "no name";
    EXPECT_EQ(FilRetrieveFileCommand(&tok), kTokBadParam);
}

TEST_F(LoadCmds, OpenFileInCacheModeTakesTheCachedHandleAndLeavesItToTheCache)
{
    const std::string strPath = Doc("cached.qmd", "Cached text");
    WFILE* pCached = LfOpen(strPath);
    ASSERT_NE(pCached, nullptr);
    // Once the cache has the file, the opener gives back its own hold with FilCacheCloseFile. From
    // then on only the cache keeps the descriptor open.
    ASSERT_EQ(FilCacheAdd(pCached, strPath.c_str(), 163), 0);
    (void)FilCacheCloseFile(pCached);
    // Moves the position off the start, so the text found later shows that the load does not
    // depend on where the last reader stopped.
    ASSERT_EQ(wseek(pCached, 9, 0), 9);
    g_filOpenState.bOpenMode = kFilOpenModeCache;
    // Works for one open only. It sends the text into the current document instead of a new one,
    // and is expected to be 0 afterwards.
    g_filOpenState.fLoadIntoCurrent = 1;
    EXPECT_EQ(Run(FilOpenFileCommand, strPath), 0);
    EXPECT_EQ(g_eng.hDocCurrent, m_hFirst) << "loaded into the current document once";
    EXPECT_EQ(g_filOpenState.fLoadIntoCurrent, 0);
    EXPECT_EQ(g_filOpenState.wFormatCode, 163) << "the format code from the entry's kind";
    EXPECT_NE(DocText().find("Cached text"), std::string::npos);
    EXPECT_EQ(s_window.pOpenFile, nullptr) << "open mode 1 never hands the handle to the window";
    EXPECT_TRUE(FilCacheHolds(pCached));
    EXPECT_EQ(OpenSinceStart(), 1) << "the cache keeps it open";
    // Its hold was given back: the entry leaving the ring closes it at once.
    FilCacheRemove(strPath.c_str());
    // Removal closes the file only when nobody else holds it. A hold left behind by the command
    // would keep this count at 1.
    EXPECT_EQ(OpenSinceStart(), 0);
}

TEST_F(LoadCmds, OpenWithCacheLoadsAHitOrOpensAndClosesInOpenMode1)
{
    const std::string strPath = Doc("merge.qmd", "Merge data");
    // A miss: opened, loaded with 0x80001 and closed afterwards.
    EXPECT_EQ(FilOpenWithCache(nullptr), -1) << "no name, no file";
    QMFNAME name{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
    EXPECT_EQ(FilOpenWithCache(&name), 0);
    EXPECT_EQ(g_eng.doc.dwOpenFlags, kFilLoadCachedOpen);
    EXPECT_EQ(OpenSinceStart(), 0);
    // The cache mode lasts only for the call. Left on, it would keep later opens from handing
    // their handle to the window.
    EXPECT_EQ(g_filOpenState.bOpenMode, kFilOpenModeNormal);
    // A hit: loaded with 0x80000, the handle left open in the cache, unheld.
    WFILE* pCached = LfOpen(strPath);
    ASSERT_EQ(FilCacheAdd(pCached, strPath.c_str(), 4), 0);
    (void)FilCacheCloseFile(pCached);
    EXPECT_EQ(FilOpenWithCache(&name), 0);
    // Differs from the miss only in the lowest bit, 0x80000 against 0x80001.
    EXPECT_EQ(g_eng.doc.dwOpenFlags, kFilLoadCached);
    EXPECT_EQ(OpenSinceStart(), 1);
    FilCacheRemove(strPath.c_str());
    EXPECT_EQ(OpenSinceStart(), 0) << "no hold was left behind";
}

TEST_F(LoadCmds, TheOpenServicesAnswerACachedOrAFreshFile)
{
    const std::string strDoc = Doc("data.qmd", "Data");
    // Bytes no converter reads (not text: they hold a NUL).
    const std::string strPlain = PathJoin(m_strDir, "plain.bin");
    // The length is given because the literal has a NUL as its third byte; without it the string
    // would end after two bytes. The 20 bytes are 19 written characters and the literal's own
    // terminating NUL.
    TestWriteFile(strPlain, std::string("\x01\x02\0\x03 not a document", 20));
    QMFNAME doc{kQmfnAnsi, const_cast<char*>(strDoc.c_str()), nullptr};
    QMFNAME plain{kQmfnAnsi, const_cast<char*>(strPlain.c_str()), nullptr};
    QMFNAME missing{kQmfnAnsi, const_cast<char*>("/nowhere/data.qmd"), nullptr};

    // Fresh opens of a document: each answers a file of its own, closed by its user.
    CHARMAP* pMap = nullptr;
    // The braced list is evaluated in full before the loop body runs, so all four files are open
    // at once and the map pointer is already filled in when the first one is closed.
    for (WFILE* pFile : {FilOpenDataFile(&doc, &pMap), FilOpenDataFileAnyFormat(&doc, nullptr),
                         FilOpenCachedOrConvert(&doc), FilOpenForReading(&doc)}) {
        ASSERT_NE(pFile, nullptr);
        EXPECT_EQ(FilCacheCloseFile(pFile), 0) << "not cached: closed";
    }
    // The map belongs to the caller once it is handed out. It can also stay null, hence the test.
    if (pMap != nullptr)
        SysCharMapFree(pMap);
    EXPECT_EQ(OpenSinceStart(), 0);
    // A file that is no document and converts to none is given back.
    pMap = nullptr;
    EXPECT_EQ(FilOpenDataFile(&plain, &pMap), nullptr);
    EXPECT_EQ(OpenSinceStart(), 0);
    // Nothing to open.
    EXPECT_EQ(FilOpenCachedOrConvert(&missing), nullptr);
    EXPECT_EQ(FilOpenDataFileAnyFormat(&missing, nullptr), nullptr);

    // A cached file is answered rewound, with a hold the user gives back.
    WFILE* pCached = LfOpen(strDoc);
    ASSERT_EQ(FilCacheAdd(pCached, strDoc.c_str(), 4), 0);
    (void)FilCacheCloseFile(pCached);
    // Position 7 makes the rewind visible: a hit answered without it would tell 7, not 0.
    ASSERT_EQ(wseek(pCached, 7, 0), 7);
    WFILE* pHit = FilOpenCachedOrConvert(&doc);
    EXPECT_EQ(pHit, pCached);
    EXPECT_EQ(wtell(pCached), 0) << "rewound";
    // The answer 1 means the file stays open in the cache, against 0 for the uncached files closed
    // earlier.
    EXPECT_EQ(FilCacheCloseFile(pHit), 1);
    FilCacheRemove(strDoc.c_str());
    EXPECT_EQ(OpenSinceStart(), 0) << "no hold was left: removed and closed";

    // Read-write, else read-only with the fall-back told.
    BOOL fFellBack = TRUE;
    // fFellBack starts as TRUE, so the FALSE expected below has to be written by the call.
    WFILE* pRw = FilOpenReadWriteOrRead(&doc, &fFellBack);
    ASSERT_NE(pRw, nullptr);
    EXPECT_FALSE(fFellBack);
    EXPECT_NE(WioFileOpenFlags(pRw) & kWioWrite, 0u);
    // Relies on pRw still being open; closing it first would let this open succeed for writing,
    // with no fall-back to see.
    WFILE* pRead = FilOpenReadWriteOrRead(&doc, &fFellBack);
    ASSERT_NE(pRead, nullptr) << "held exclusively: read-only";
    EXPECT_TRUE(fFellBack);
    wclose(pRead);
    wclose(pRw);
    // A named open that fails queues the file layer's error.
    ClearNotices();
    FILNAMEHOLDER holder{};
    FilNameConstruct(&holder);
    ASSERT_TRUE(FilNameSetCopy(&holder, kQmfnAnsi, "/nowhere/data.qmd"));
    EXPECT_EQ(FilOpenNamedFile(&holder), nullptr);
    // The failed opens further up may have queued notices of their own, so the list was cleared
    // first and this one entry comes from the named open.
    EXPECT_EQ(NoticeCodes().size(), 1u);
    FilNameDestroy(&holder);
}

TEST_F(LoadCmds, ASubdocumentIsFoundWithItsExtensionOrAskedAbout)
{
    (void)Doc("chapter.qmd", "Chapter");
    CwdGuard cwd;
    // The names in the rows are relative, so the search depends on the process's current folder.
    // The guard is constructed before the change because the setting is shared by the whole
    // process.
    std::filesystem::current_path(m_strDir);
    // This file exists only in the documents folder, so the row for "intro" passes only if the
    // search looks there and adds the extension.
    LfWriteDocFile(PathJoin(s_strDocuments, "intro.qmd"), "Intro");
    struct ROW {
        const char* name;
        const char* pszName;
        int nAsk;                 // the user's answer when asked
        bool bOpened;
        int nAnswer;
        std::string strFound;     // under which name, relative to the test's folder
        size_t cAsked;
    } rows[] = {
        {"found as given", "chapter.qmd", IDNO, true, 0, "chapter.qmd", 0},
        {"a bare name found with .qmd, unasked", "chapter", IDNO, true, 0, "chapter.qmd", 0},
        {"the documents folder comes first", "intro", IDNO, true, 0, "documents/intro.qmd", 0},
        {"missing: asked, yes", "nothing", IDYES, false, 1, "", 1},
        {"missing: asked, no", "nothing.txt", IDNO, false, 0, "", 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        s_asked.clear();
        s_nAskAnswer = row.nAsk;
        // A value no row expects, so an answer that was never written cannot pass for 0 or 1.
        int nAnswer = -5;
        std::string strFound;
        WFILE* pFile = FilOpenSubdocument(row.pszName, &nAnswer, &strFound);
        EXPECT_EQ(pFile != nullptr, row.bOpened);
        EXPECT_EQ(nAnswer, row.nAnswer);
        // An empty expectation is compared as empty; joining it to the folder would give a path
        // where nothing was found.
        EXPECT_EQ(strFound, row.strFound.empty() ? "" : PathJoin(m_strDir, row.strFound));
        // Has to be an ASSERT: the checks below read s_asked[0], which does not exist if the
        // question was not put.
        ASSERT_EQ(s_asked.size(), row.cAsked);
        if (row.cAsked != 0) {
            EXPECT_EQ(s_asked[0].uText, 3862u);
            EXPECT_EQ(s_asked[0].uStyle, 0x2024u);
            // The question shows the name as the caller gave it, "nothing" and not "nothing.qmd",
            // although the extension was tried.
            EXPECT_EQ(s_asked[0].strArg, row.pszName);
        }
        if (pFile != nullptr)
            wclose(pFile);
    }
}

// A read can end in four ways. When the file turns up only under another name, the holder is
// rewritten and nothing is opened, so the caller has to act on the new name. When it is missing,
// the user's answer decides between failed (yes) and cancelled (no).
TEST_F(LoadCmds, SubdocumentFilesAnswerOpenedNewNameFailedOrCancelled)
{
    const std::string strChapter = Doc("chapter.qmd", "Chapter");
    struct ROW {
        const char* name;
        std::string strGiven;
        int nMode;
        int nAsk;
        int nExpect;
        bool bOpen;
        std::string strAfter;     // the holder's name afterwards
    } rows[] = {
        {"read, found as named", strChapter, kFilSubdocRead, IDNO, kFilSubdocOpened, true, strChapter},
        {"read, found with .qmd: the new name, nothing open", PathJoin(m_strDir, "chapter"), kFilSubdocRead, IDNO,
         kFilSubdocNewName, false, strChapter},
        {"read, missing, go on", PathJoin(m_strDir, "gone"), kFilSubdocRead, IDYES, kFilSubdocFailed, false,
         PathJoin(m_strDir, "gone")},
        {"read, missing, stop", PathJoin(m_strDir, "gone"), kFilSubdocRead, IDNO, kFilSubdocCancelled, false,
         PathJoin(m_strDir, "gone")},
        {"write: a new document file", PathJoin(m_strDir, "out.qmd"), kFilSubdocWrite, IDNO, kFilSubdocOpened, true,
         PathJoin(m_strDir, "out.qmd")},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        s_nAskAnswer = row.nAsk;
        FILNAMEHOLDER name{};
        FilNameConstruct(&name);
        ASSERT_TRUE(FilNameSetCopy(&name, kQmfnAnsi, row.strGiven.c_str()));
        // A non-null marker that is not a real file. In the rows that open nothing, the call must
        // overwrite it with null, and a pointer left untouched fails the check.
        WFILE* pFile = reinterpret_cast<WFILE*>(1);
        EXPECT_EQ(FilOpenSubdocFile(&name, row.nMode, &pFile), row.nExpect);
        EXPECT_EQ(pFile != nullptr, row.bOpen);
        char sz[4096] = {};
        ASSERT_TRUE(FilNameToAnsi(&name, sz, sizeof sz));
        EXPECT_EQ(std::string(sz), row.strAfter);
        if (pFile != nullptr && row.nMode == kFilSubdocWrite) {
            // The write position is past the header, so text written next does not overwrite it.
            EXPECT_EQ(wtell(pFile), LONG(kQmcHeaderSize)) << "positioned after the header";
            // A file opened for writing is closed through FilCloseUpdatedFile, whose result is
            // checked; the read handle below only needs wclose.
            EXPECT_EQ(FilCloseUpdatedFile(pFile), 0);
        } else if (pFile != nullptr) {
            wclose(pFile);
        }
        FilNameDestroy(&name);
    }
}

// Closing needs both conditions at once, the window's own file and read-only access, so two of the
// rows break one condition each.
TEST_F(LoadCmds, TheEndOfABackgroundReadClosesOnlyTheWindowsReadOnlyFile)
{
    const std::string strPath = Doc("long.qmd", "Long text");
    struct ROW {
        const char* name;
        DWORD dwMode;
        bool bWindowKeepsIt;
        bool bClosed;
    } rows[] = {
        {"the window's file, read only: closed", kWioRead, true, true},
        {"open for writing: kept", kWioRead | kWioWrite, true, false},
        {"not the window's file: kept", kWioRead, false, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        QMFNAME name{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
        WFILE* pFile = wopen(&name, row.dwMode);
        ASSERT_NE(pFile, nullptr);
        WFILE* pOther = LfOpen(strPath);
        // The slot is filled in either case, so the last row tests a different file in the window
        // and not an empty window.
        s_window.pOpenFile = row.bWindowKeepsIt ? pFile : pOther;
        FilCloseLoadedFile(pFile);
        EXPECT_EQ(s_window.pOpenFile == nullptr, row.bClosed);
        // Two handles were opened for the row. One is left if pFile was closed, and both if it was
        // kept.
        EXPECT_EQ(OpenSinceStart(), row.bClosed ? 1 : 2);
        // Closed here only when the call left it open; after a close the pointer is dead and must
        // not be closed twice.
        if (!row.bClosed)
            wclose(pFile);
        wclose(pOther);
        // Where the slot still points at a file, that file has just been closed. Clearing it keeps
        // TearDown from closing it a second time.
        s_window.pOpenFile = nullptr;
    }
}

}  // namespace

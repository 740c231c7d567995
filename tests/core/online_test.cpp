// online_test.cpp: the online service program, the online topics and the home page, the
// scrapbook's loading and the insertion of what is picked in it.
#include "core/online.h"
#include "core/optlibs.h"
#include "core/settings.h"
#include "core/startup.h"
#include "engine/doccreate.h"
#include "engine/textstore.h"
#include "files/fileservices.h"
#include "graphics/pickseams.h"
#include "linetest.h"
#include "platform/filetest.h"
#include "platform/maker/tvxutl/tvxutl.h"
#include "platform/win/library.h"
#include "platform/win/process.h"
#include "platform/win/msgbox.h"
#include "platform/win/shellapi.h"
#include "print/printer.h"
#include "progfolder.h"

#include "support/boxcreatehook.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class Online : public LineTest {
protected:
    void SetUp() override
    {
        LineTest::SetUp();
        PlatOpenedUrlsResetForTest();
    }
    void TearDown() override
    {
        PlatOpenedUrlsResetForTest();
        // Undoes the document language that the topics test sets.
        g_eng.wDocLanguage = 0;
        LineTest::TearDown();
    }
    // Packs program and arguments into a two-parameter token and calls the command directly,
    // handing its result back. The arguments travel as one string, so splitting them is left to
    // the command.
    static int Launch(const char* pszProgram, const char* pszArgs)
    {
        CQMToken tok(0x03D4);
        EXPECT_EQ(tok.SetParamCount(2), 1);
        tok.SetParamAnsiString(0, pszProgram);
        tok.SetParamAnsiString(1, pszArgs);
        return LaunchOnlineService(&tok);
    }
};

TEST_F(Online, ServiceProgramsStartWithTheirArgumentsAndNoShell)
{
    struct ROW {
        const char* name;
        std::string strProgram;
        std::string strArgs;
        int nResult;
        std::vector<std::string> argv;   // empty: no start was attempted
    };
    const std::string strLong(515 - 10, 'x');   // with "/bin/true" and a blank: 515 in all
    // Result 0 means the program was started. 87 is a request refused before any start, and 2 a
    // start that was tried and failed, which is why the last row still expects an argument list.
    const ROW rows[] = {
        {"arguments split, quotes group", "/bin/true", "a \"b c\"  d", 0, {"/bin/true", "a", "b c", "d"}},
        {"no arguments", "/bin/true", "", 0, {"/bin/true"}},
        {"shell characters are plain text", "/bin/true", "; rm -rf x | y", 0,
         {"/bin/true", ";", "rm", "-rf", "x", "|", "y"}},
        {"the longest request", "/bin/true", strLong, 0, {"/bin/true", strLong}},
        {"one character more is refused", "/bin/true", strLong + "x", 87, {}},
        {"no program", "", "a", 87, {}},
        {"a program that is not there", "/nonexistent/quillmark-service", "a", 2,
         {"/nonexistent/quillmark-service", "a"}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // A refused request must leave the recorded argument list as it was. The earlier list is
        // kept for comparison because the record is not cleared between rows.
        const std::vector<std::string> before = PlatLastProcessArgvForTest();
        EXPECT_EQ(Launch(row.strProgram.c_str(), row.strArgs.c_str()), row.nResult);
        EXPECT_EQ(PlatLastProcessArgvForTest(), row.argv.empty() ? before : row.argv);
    }
}

TEST_F(Online, TopicsOpenTheProductsPages)
{
    struct ROW {
        WORD wNumber;
        const char* pszTopic;
    };
    const ROW rows[] = {{0x86A1, "bacommunity"}, {0x86A2, "printing"}, {0x86A3, "fonts"}, {0x86A4, "macros"},
                        {0x86A5, "techsupport"}, {0x86A6, "tips"},     {0x86A7, "learning"}, {0x86A8, "sb"}};
    // The two letters are packed with the first in the low byte: 'f' is 0x66 and 'r' is 0x72,
    // giving 0x7266, which has to come out as "fr" in the address.
    g_eng.wDocLanguage = WORD('f' | ('r' << 8));
    for (const ROW& row : rows) {
        // Each topic runs once per origin, because the origin decides whether the address ends in
        // "toolbar" or "menu".
        for (DWORD dwOrigin : {kTokOriginUser, kTokOriginProgram}) {
            SCOPED_TRACE(std::string(row.pszTopic) + (dwOrigin == kTokOriginProgram ? " toolbar" : " menu"));
            // Cleared on each pass, so the expected count of 1 covers this command alone.
            PlatOpenedUrlsResetForTest();
            CQMToken tok(row.wNumber);
            tok.SetInternal(dwOrigin);
            EXPECT_EQ(CmdOnlineTopic(&tok), 0);
            ASSERT_EQ(PlatOpenedUrlsForTest().size(), 1u);
            EXPECT_EQ(PlatOpenedUrlsForTest()[0],
                      WebProductUrl("fr", kTvxBoxName, "QM", row.pszTopic,
                                    dwOrigin == kTokOriginProgram ? "toolbar" : "menu"));
        }
    }
    // The loop above builds its expected addresses with the same function as the command, so it
    // would miss a mistake in the format itself. These two literals pin the format down: a blank
    // becomes %20, "&" becomes %26, "/" becomes %2F, and an empty origin keeps its parameter name.
    EXPECT_EQ(WebProductUrl("fr", kTvxBoxName, "QM", "fonts", "menu"),
              "https://quillmark.org/online/QM/fonts?lang=fr&box=Quillmark%20Standard&from=menu");
    EXPECT_EQ(WebProductUrl("e&", "a/b", "QM", "t", ""),
              "https://quillmark.org/online/QM/t?lang=e%26&box=a%2Fb&from=");

    // The home page goes through the browser's handler, which hands it to the desktop's opener.
    PlatOpenedUrlsResetForTest();
    CQMToken help(0x862A);
    EXPECT_EQ(CmdOnlineTopic(&help), 0);
    EXPECT_EQ(PlatOpenedUrlsForTest(), std::vector<std::string>{kAppHomePageUrl});
}

TEST(OnlineBoxName, CutToTheBuffer)
{
    // Eight bytes hold seven characters and the terminating zero. The result counts the characters
    // written without that zero, so the short buffer answers 7 and the large one the full length
    // of the name.
    char sz[8] = {};
    EXPECT_EQ(BOXIDGetBoxName(sz, sizeof sz), 7);
    EXPECT_STREQ(sz, "Quillma");
    char szAll[64] = {};
    EXPECT_EQ(BOXIDGetBoxName(szAll, sizeof szAll), int(std::string(kTvxBoxName).size()));
}

// ---- The scrapbook ---------------------------------------------------------------------------

struct SCRAPCALLS {
    int cOpen = 0;
    void* pClient = nullptr;
    SCRAPBOOKPICKPROC pfnPick = nullptr;
    std::string strLanguage;
    int nMode = 0;
    std::string strText;
    SCRAPBOOKWNDPROC pfnWindow = nullptr;
    // What the fake feature library answers for the scrapbook. The default lets it load, and a
    // test sets 0 to take the feature away.
    int nFeatureAnswer = 2;
};
// Shared by the fake entries, which have no context of their own, and reset in the fixture's
// SetUp.
SCRAPCALLS g_scrap;

// Notes the arguments of the call and reports success. Language and text are copied into strings,
// so the tests can compare them after the caller's buffers have changed.
int ScrapOpen(void* pClient, SCRAPBOOKPICKPROC pfnPick, LPCSTR pszLanguage, int nMode, LPCSTR pszText)
{
    ++g_scrap.cOpen;
    g_scrap.pClient = pClient;
    g_scrap.pfnPick = pfnPick;
    g_scrap.strLanguage = pszLanguage;
    g_scrap.nMode = nMode;
    g_scrap.strText = pszText;
    return 0;
}
// Returns a made-up handle that belongs to no window. It is good for comparing with what
// AppScrapbookWindow gives back, not for window calls.
HWND ScrapWindow(SCRAPBOOKWNDPROC pfn)
{
    g_scrap.pfnWindow = pfn;
    return reinterpret_cast<HWND>(INT_PTR(0x5C));
}
// Just the query for the scrapbook gets the configured answer; other features are reported as 0.
int ScrapFeature(int, int nFeature, int, int)
{
    return nFeature == kSysFeatureScrapbook ? g_scrap.nFeatureAnswer : 0;
}
template <typename F>
FARPROC Entry(F* pfn)
{
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(pfn));
}

class Scrapbook : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        g_scrap = SCRAPCALLS{};
        EngStateShutdown();
        DispTestUseTexts(DispTestModules());
        g_pAppErrorReport = AppErrorReportCreate();
        ASSERT_NE(g_pAppErrorReport, nullptr);
        AppErrorClearFatal();
        // Errors stay pending for the test to read instead of being shown at once.
        m_fStartupUnfinished = g_fAppStartupUnfinished;
        g_fAppStartupUnfinished = FALSE;
        // The feature library gets a file in the program folder, which becomes the current
        // directory, and a registered component of the same name that supplies its callback entry.
        Touch(m_strProgram + "amfeatEN.dll");
        _chdir(m_strProgram.c_str());
        PlatRegisterComponent("amfeatEN.dll", {{kSysFeatureCallbackEntry, Entry(&ScrapFeature)}});
        // Deliberately differs from the EN in the feature library's name, so the test can tell
        // that the scrapbook receives this code. TearDown puts "EN" back.
        std::snprintf(g_szAppLanguage, sizeof g_szAppLanguage, "DEU");
    }
    void TearDown() override
    {
        // The scrapbook and the feature library are let go first, while their components are still
        // registered.
        AppScrapbookRelease();
        (void)SysLoadFeatureLibrary(kSysFeatureModeUnload, 0, 0, 0);
        PlatUnregisterComponent("amfeatEN.dll");
        PlatUnregisterComponent(kAppScrapbookLibrary);
        // Removes the load failure that a row of the failure test may have left set, so it does
        // not reach later tests.
        PlatSetLoadFailureForTest(kAppScrapbookLibrary, 0);
        std::snprintf(g_szAppLanguage, sizeof g_szAppLanguage, "EN");
        g_fAppStartupUnfinished = m_fStartupUnfinished;
        AppErrorReportFree(g_pAppErrorReport);
        AppErrorClearFatal();
        EngStateShutdown();
        WresReset();
        ProgramFolderTest::TearDown();
    }
    // Leaves out one entry at a time. Without the open entry the last branch is taken, which
    // registers the window entry whatever bWindowEntry says.
    static void RegisterScrapbook(bool bOpenEntry, bool bWindowEntry)
    {
        if (bOpenEntry && bWindowEntry)
            PlatRegisterComponent(kAppScrapbookLibrary, {{kAppScrapbookOpenEntry, Entry(&ScrapOpen)},
                                                         {kAppScrapbookWindowEntry, Entry(&ScrapWindow)}});
        else if (bOpenEntry)
            PlatRegisterComponent(kAppScrapbookLibrary, {{kAppScrapbookOpenEntry, Entry(&ScrapOpen)}});
        else
            PlatRegisterComponent(kAppScrapbookLibrary, {{kAppScrapbookWindowEntry, Entry(&ScrapWindow)}});
    }
    // Makes a new token for each run, so two calls in one test share no token state.
    static int Exec()
    {
        CQMToken tok(0x8629);
        return ExecScrapBook(&tok);
    }
    BOOL m_fStartupUnfinished = FALSE;
};

TEST_F(Scrapbook, OpensOnceLoadedAndKeepsItsWindow)
{
    RegisterScrapbook(true, true);
    ASSERT_EQ(Exec(), 0);
    const HMODULE hModule = AppScrapbookModule();
    ASSERT_NE(hModule, nullptr);
    EXPECT_EQ(g_scrap.cOpen, 1);
    EXPECT_EQ(g_scrap.pfnPick, &AppScrapbookPick);
    EXPECT_EQ(g_scrap.strLanguage, "DEU") << "the resource language's code, three characters at most";
    EXPECT_EQ(g_scrap.nMode, 5);
    EXPECT_EQ(g_scrap.strText, "");
    EXPECT_EQ(g_scrap.pfnWindow, &FilScrapbookWindowCallback);
    EXPECT_EQ(AppScrapbookWindow(), reinterpret_cast<HWND>(INT_PTR(0x5C)));

    // A second run calls the open entry again but reuses the module: the handle is the same and
    // the reference count stays at 1.
    ASSERT_EQ(Exec(), 0);
    EXPECT_EQ(g_scrap.cOpen, 2);
    EXPECT_EQ(AppScrapbookModule(), hModule);
    EXPECT_EQ(PlatLibraryRefCount(hModule), 1u) << "not loaded again";
}

TEST_F(Scrapbook, WithoutTheFeatureNothingLoads)
{
    // The library is registered and could be loaded, so the refusal below can come only from the
    // feature's answer.
    RegisterScrapbook(true, true);
    g_scrap.nFeatureAnswer = 0;
    EXPECT_EQ(Exec(), -96);
    EXPECT_EQ(AppScrapbookModule(), nullptr);
    EXPECT_EQ(g_scrap.cOpen, 0);
    EXPECT_EQ(g_pAppErrorReport->dwClass, 0u) << "no message";
}

TEST_F(Scrapbook, LoadFailuresAreReported)
{
    struct ROW {
        const char* name;
        bool bRegistered;
        DWORD dwFailure;        // 0: the load itself goes on
        bool bOpenEntry;
        int nFatal;             // -1 none
        DWORD dwCode;           // the error recorded: the fatal index or the message, 0 none
    };
    // Lack of memory is recorded as a fatal error, the other cases as messages. A library that
    // loads but has no open entry is reported with the same message as a failed load, and it must
    // not stay loaded.
    const ROW rows[] = {
        {"no memory", true, ERROR_NOT_ENOUGH_MEMORY, true, 9, 9},
        {"not installed", false, 0, true, -1, 3787},
        {"another failure", true, ERROR_ACCESS_DENIED, true, -1, 3830},
        {"no open entry", true, 0, false, -1, 3830},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts without the component, and the "not installed" row leaves it that way.
        // Setting the failure further down also clears the one from the row before, since 0 stands
        // for none.
        PlatUnregisterComponent(kAppScrapbookLibrary);
        if (row.bRegistered)
            RegisterScrapbook(row.bOpenEntry, true);
        PlatSetLoadFailureForTest(kAppScrapbookLibrary, row.dwFailure);
        g_pAppErrorReport->dwClass = 0;
        g_pAppErrorReport->dwCode = 0;
        g_pAppErrorReport->cArgs = 0;
        AppErrorClearFatal();
        EXPECT_EQ(Exec(), -96);
        EXPECT_EQ(AppScrapbookModule(), nullptr) << "nothing stays loaded";
        EXPECT_EQ(AppErrorLastFatal(), row.nFatal);
        EXPECT_EQ(g_pAppErrorReport->dwCode, row.dwCode);
        // Class 7 goes with the fatal error and class 4 with the messages.
        EXPECT_EQ(g_pAppErrorReport->dwClass, row.nFatal >= 0 ? 7u : 4u);
        // Message 3787 is the one that carries an argument; the others must record none.
        EXPECT_EQ(g_pAppErrorReport->cArgs, row.dwCode == 3787 ? 1 : 0);
        EXPECT_EQ(g_scrap.cOpen, 0);
    }
}

// The first bytes of the kinds of file the scrapbook hands over.
const std::string kWaveBytes("RIFF\x24\0\0\0WAVEfmt ", 16);
// The lengths are given because the data contains zero bytes. Built from the literal alone, this
// string would stop after "MThd", 4 bytes instead of 14.
const std::string kMidiBytes("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14);
const std::string kPngBytes("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
const std::string kJpegBytes("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11);
const std::string kGifBytes("GIF89a\x01\0\x01\0\0\0\0", 13);
// Matches none of the recognised kinds, so a pick must neither send a command nor insert the file.
const std::string kOtherBytes("\x01\x02\0\x03 binary", 11);

class ScrapbookPick : public LineTest {
protected:
    CTestBoxCreate m_boxCreate;
    // A file of the folder of this test holding the bytes; its path.
    std::string Clip(const std::string& strName, const std::string& bytes)
    {
        // The folder is made on first use, so all clips of one test share it. Writing the same
        // name again replaces the earlier file.
        if (m_strDir.empty())
            m_strDir = TestFolder();
        const std::string strPath = PathJoin(m_strDir, strName);
        TestWriteFile(strPath, bytes);
        return strPath;
    }
    std::string m_strDir;

    void SetUp() override
    {
        LineTest::SetUp();
        // Starts from empty seams and then supplies the two box styles that the tests expect to
        // see chosen.
        g_gfxPickSeams = GFXPICKSEAMS{};
        g_gfxPickSeams.styles = {{1, "Figure"}, {6, "Watermark Image"}};
        // A document in use that a picked text goes into, and the log that tells an insertion ran.
        *PrnCurrentRecord() = PRNRECORD{600, 600, 0};
        m_hDoc = EngCreateDocument(0);
        ASSERT_NE(m_hDoc, nullptr);
        g_eng.doc.bModified = 1;
        m_strLog = PathJoin(TestFolder(), "activity.log");
        std::snprintf(g_szAppActivityLogFile, sizeof g_szAppActivityLogFile, "%s", m_strLog.c_str());
        g_fAppActivityLog = TRUE;
        // The first list holds the commands that are captured and then compared through
        // SentCommands. The second holds the queries that take their results from QueryAnswers.
        Hook({0x0120, 0x012B, 0x0134, 0x0135, 0x0136, 0x0137, 0x013A, 0x013B, 0x013C, 0x013F, 0x0145, 0x0266,
              0x0267},
             {0x4137, 0x40A3, 0x40B0, 0x40B2, 0x40B7});
    }
    void TearDown() override
    {
        g_fAppActivityLog = FALSE;
        g_gfxPickSeams = GFXPICKSEAMS{};
        g_eng.doc.wContextKind = 0;
        // The document is released before the base class takes down the state it lives in.
        if (m_hDoc != nullptr)
            EngReleaseDocument(m_hDoc);
        LineTest::TearDown();
    }
    // The current document's text, codes and all.
    static std::string DocText()
    {
        // The text is stored around a gap, so its content is the part before the gap joined to the
        // part after it. The bytes inside the gap are not text and must stay out.
        const TEXTBUF* t = g_eng.pText;
        return t == nullptr ? std::string() : std::string(t->pBufStart, t->pGapStart) + std::string(t->pGapEnd, t->pBufEnd);
    }
    // Whether the file insertion ran on the file since the log was last emptied.
    bool Retrieved(const std::string& strPath) const
    {
        // A log file that does not exist reads as empty and gives false. The check for an empty
        // path is needed because otherwise any logged retrieval would match it.
        std::ifstream in(m_strLog);
        std::stringstream ss;
        ss << in.rdbuf();
        return !strPath.empty() && ss.str().find("\tFile retrieve\t" + strPath) != std::string::npos;
    }
    DOCSTATE* m_hDoc = nullptr;
    std::string m_strLog;
};

TEST_F(ScrapbookPick, SoundsTextsAndNothing)
{
    struct ROW {
        const char* name;
        const char* pszFile;       // "": an empty name
        std::string bytes;         // what the file holds
        LONG lExists;
        std::vector<SENTCMD> sent;
        bool bInserted;            // the file went to the file insertion
        const char* pszText;       // a word the document holds afterwards, when the text is plain
    };
    // The kind is decided by the bytes, not by the name: note.wav holds words and is inserted as
    // text. The new wave and midi clips differ just in the fourth parameter, 1 against 0. When the
    // query says that the clip exists, command 0x0267 is sent instead of 0x0266.
    const ROW rows[] = {
        {"an empty name", "", "", 0, {}, false, nullptr},
        {"a new wave clip", "bell.wav", kWaveBytes, 0, {{0x0266, {0, 0, 0, 1, 0, 0}}}, false, nullptr},
        {"a new midi clip", "tune.mid", kMidiBytes, 0, {{0x0266, {0, 0, 0, 0, 0, 0}}}, false, nullptr},
        {"a clip that exists", "bell.wav", kWaveBytes, 1, {{0x0267, {0}}}, false, nullptr},
        {"a text", "note.txt", "A note.\r\n", 0, {}, true, "note."},
        {"rich text", "note.rtf", "{\\rtf1 A note.}", 0, {}, true, nullptr},
        {"an HTML page", "page.htm", "<!DOCTYPE html><html></html>", 0, {}, true, nullptr},
        {"a text whatever its name", "note.wav", "Not a sound at all.", 0, {}, true, "sound"},
        {"an unknown format", "thing.xyz", kOtherBytes, 0, {}, false, nullptr},
        {"a file that is not there", "", "missing", 0, {}, false, nullptr},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ResetLines();
        QueryAnswers()[0x4137] = {row.lExists};
        // Two bits are set so the test can see that only the drop bit goes: 0x03 becomes 0x02. An
        // empty name leaves both bits as they were.
        g_vwLineSeams.abMouseState[2] = 0x03;
        std::string strPath;
        // The word "missing" in the bytes column marks a path that is not written. It is tested
        // first because this row also has an empty file name and would otherwise pass for the
        // empty-name case.
        if (row.bytes == "missing")
            strPath = PathJoin(TestHome(), "no-such-clip.wav");
        else if (*row.pszFile != '\0')
            strPath = Clip(row.pszFile, row.bytes);
        // Emptied for each row, because bell.wav occurs twice and an entry from an earlier row
        // could be mistaken for this one.
        std::remove(m_strLog.c_str());
        PlatMsgBoxReset();
        AppScrapbookPick(strPath.c_str());
        EXPECT_EQ(SentCommands(), row.sent);
        EXPECT_EQ(Retrieved(strPath), row.bInserted);
        if (row.pszText != nullptr) {
            EXPECT_NE(DocText().find(row.pszText), std::string::npos) << DocText();
            EXPECT_EQ(PlatMsgBoxCount(), 0u) << "no question: the format is taken as detected";
        }
        EXPECT_EQ(g_vwLineSeams.abMouseState[2], strPath.empty() ? 0x03 : 0x02) << "the drop bit goes";
    }
}

TEST_F(ScrapbookPick, APictureGoesToABoxAndATextToTheTextWhateverTheirNames)
{
    QueryAnswers()[0x40A3] = {1};
    g_gfxPickSeams.lImageWidth = 400;
    g_gfxPickSeams.lImageHeight = 100;
    g_gfxPickSeams.lBoxWidth = 100;
    g_gfxPickSeams.lBoxHeight = 100;
    // The name says text and the bytes say picture, and the second half of the test turns this
    // round. The picture sends box commands and is not logged as a retrieval; the words do the
    // opposite.
    const std::string strPicture = Clip("a.txt", kGifBytes);
    AppScrapbookPick(strPicture.c_str());
    EXPECT_EQ(SentCommands(), (std::vector<SENTCMD>{{0x013F, {3}}, {0x0145, {1, 0}}, {0x013B, {2}}, {0x0120, {}}}));
    EXPECT_FALSE(Retrieved(strPicture));

    // Clears the captured commands, so the empty list expected below speaks for the second pick
    // alone.
    ResetLines();
    const std::string strWords = Clip("b.png", "Only words here.");
    AppScrapbookPick(strWords.c_str());
    EXPECT_TRUE(SentCommands().empty());
    EXPECT_TRUE(Retrieved(strWords));
    EXPECT_NE(DocText().find("words"), std::string::npos) << DocText();
}

TEST_F(ScrapbookPick, APictureDroppedBecomesABoxAtTheDropPoint)
{
    QueryAnswers()[0x40B0] = {64};
    QueryAnswers()[0x40B2] = {7};
    QueryAnswers()[0x40B7] = {0};
    QueryAnswers()[0x40A3] = {0};
    g_vwLineSeams.abMouseState[2] = 0x01;
    g_vwLineSeams.rcDrop = RECT{10, 10, 12, 60};
    // The second and third values, 300 and 400, must come back as the last two parameters of
    // command 0x013C, which places the box.
    g_vwLineSeams.alDropPoint[0] = 2;
    g_vwLineSeams.alDropPoint[1] = 300;
    g_vwLineSeams.alDropPoint[2] = 400;
    g_gfxPickSeams.lImageWidth = 400;
    g_gfxPickSeams.lImageHeight = 300;
    g_gfxPickSeams.lBoxWidth = 100;
    g_gfxPickSeams.lBoxHeight = 200;
    // With this context kind the box takes the "Watermark Image" style. The variants below show
    // the same for kind 8 and "Figure" for kind 0.
    g_eng.doc.wContextKind = 7;
    // The hold count must be one higher while the box is created and back at this value
    // afterwards, so that refreshing is held for exactly that step.
    const BYTE cQuiet = g_eng.cRefreshHold;
    AppScrapbookPick(Clip("sun.png", kPngBytes).c_str());
    const std::vector<SENTCMD> expected = {
        {0x013F, {3}},    {0x0145, {1, 0}}, {0x0134, {3}},  {0x0135, {2400}}, {0x0136, {1, 0}},        {0x013A, {4}},
        {0x013B, {51}},   {0x012B, {1}},    {0x013C, {0, 300, 400}},            {0x013B, {2}},         {0x0120, {}},
    };
    EXPECT_EQ(SentCommands(), expected);
    EXPECT_EQ(CTestBoxCreate::State().strStyle, "Watermark Image");
    EXPECT_EQ(CTestBoxCreate::State().cQuietAtCreate, cQuiet + 1);
    EXPECT_EQ(g_eng.cRefreshHold, cQuiet);
    EXPECT_EQ(g_vwLineSeams.abMouseState[2], 0);
}

TEST_F(ScrapbookPick, PictureBoxVariants)
{
    struct ROW {
        const char* name;
        WORD wKind;
        bool bDropped;
        bool bFixed;
        bool bCreateFails;
        LONG lImageW;
        std::string strStyle;
        std::vector<SENTCMD> sent;
    };
    // The box is 100 by 100 and the image 100 high. At 400 wide the image is wider in proportion
    // than the box, and 0x013B follows; at 50 wide it is narrower, and 0x013A follows. An unknown
    // image size or a fixed box size sends neither. When no box is made, no command goes out.
    const ROW rows[] = {
        {"picked, not dropped: a wider image keeps the height", 0, false, false, false, 400, "Figure",
         {{0x013F, {3}}, {0x0145, {1, 0}}, {0x013B, {2}}, {0x0120, {}}}},
        {"a narrower image keeps the width", 0, false, false, false, 50, "Figure",
         {{0x013F, {3}}, {0x0145, {1, 0}}, {0x013A, {2}}, {0x0120, {}}}},
        {"image size unknown", 8, false, false, false, 0, "Watermark Image",
         {{0x013F, {3}}, {0x0145, {1, 0}}, {0x0120, {}}}},
        {"dropped, size fixed", 0, true, true, false, 400, "Figure",
         {{0x013F, {3}}, {0x0145, {1, 0}}, {0x013C, {0, 0, 0}}, {0x0120, {}}}},
        {"no box made", 0, true, false, true, 400, "Figure", {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ResetLines();
        QueryAnswers()[0x40A3] = {1};
        g_gfxPickSeams.fSizeFixed = row.bFixed;
        // Set on each row, as are the size and drop settings, so no row inherits a failure or a
        // fixed size from the one before.
        CTestBoxCreate::State().fFails = row.bCreateFails;
        g_gfxPickSeams.lImageWidth = row.lImageW;
        g_gfxPickSeams.lImageHeight = 100;
        g_gfxPickSeams.lBoxWidth = 100;
        g_gfxPickSeams.lBoxHeight = 100;
        g_eng.doc.wContextKind = row.wKind;
        g_vwLineSeams.abMouseState[2] = row.bDropped ? 1 : 0;
        AppScrapbookPick(Clip("sun.jpg", kJpegBytes).c_str());
        EXPECT_EQ(SentCommands(), row.sent);
        // Checked even where creation fails, since the style is chosen and passed on before the
        // outcome is known.
        EXPECT_EQ(CTestBoxCreate::State().strStyle, row.strStyle);
    }
}

}  // namespace

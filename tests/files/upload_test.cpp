// upload_test.cpp: uploads of a publish run's files to a folder and to an FTP server played by
// the test (ftptestserver.h): the questions on the way, the files that arrive, the failures the
// server reports, and the FTP worker's request protocol (completion, cancel, silent codes, one
// connection for the same data, a completion nobody waits for).
#include "files/upload.h"

#include "buildpaths.h"
#include "files/createdfiles.h"
#include "files/ftpserver.h"
#include "files/internetftp.h"
#include "files/ftptestserver.h"
#include "platform/filetest.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/filedirs.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"
#include "platform/win/winerror.h"
#include "platform/win/thread.h"
#include "platform/win/clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Runs uploads from start to finish, into a folder on disk and to an FTP server that the test
// plays on 127.0.0.1. The base fixture makes the source files and the list that names them, and
// the derived one adds the server. A test prepares the answers to the questions, calls
// WebStartUpload, which is expected to be done when it returns, and then compares the files, the
// server's log and the recorded message boxes. Other tests drive CInternetFTP or its status window
// directly, one request or message at a time. The wait limit, dialog hooks, message box records
// and current folder are shared by the whole process, so the fixture sets them up and puts them
// back around each test.
constexpr DWORD kUpWaitMs = 20000;   // the bound of every wait of the uploads in these tests

// One file to upload: its path below the source folder, the name it is published under, which may
// contain folders (pics/a.gif), and its contents as a zero-terminated string.
struct UPFILE {
    const char* pszLocal;
    const char* pszRemote;
    const char* pszBytes;
};

class UploadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_strRoot = TestFolder();
        char szCwd[300] = {};
        GetCurrentDirectoryA(sizeof szCwd, szCwd);
        m_strCwd = szCwd;
        PlatMsgBoxReset();
        FtpSetDialogHooks(nullptr);
        // TearDown sets this back to INFINITE. The bound keeps a request whose completion never
        // comes from hanging the whole run.
        g_dwFtpWaitLimit = kUpWaitMs;
        // The expected questions, captions and status texts are loaded from this resource file, so
        // a failure here stops the test before its body runs.
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    }
    void TearDown() override
    {
        SetCurrentDirectoryA(m_strCwd.c_str());
        g_dwFtpWaitLimit = INFINITE;
        FtpSetDialogHooks(nullptr);
        PlatMsgBoxReset();
        WresReset();
    }
    // A list whose records name the files written under the source folder.
    std::unique_ptr<CreatedFileList> MakeList(const std::vector<UPFILE>& files)
    {
        const std::string strSource = m_strRoot + "/src";
        std::filesystem::create_directories(strSource);
        // The path only names the list; page.htm itself is written only if one of the entries asks
        // for it.
        auto pList = std::make_unique<CreatedFileList>((strSource + "/page.htm").c_str());
        for (const UPFILE& f : files) {
            const std::string strLocal = strSource + "/" + f.pszLocal;
            TestWriteFile(strLocal, f.pszBytes);
            auto* pFile = new CreatedFile(pList.get(), kCreatedBoxGraphic);
            // Despite its name, destination holds the local file to read; publishName is the place
            // below the upload's target. Both are copied without a length check, so the names in a
            // test have to fit the record's fields.
            std::strcpy(pFile->destination, strLocal.c_str());
            std::strcpy(pFile->publishName, f.pszRemote);
            EXPECT_EQ(pList->Add(pFile), 1);
        }
        return pList;
    }
    static std::string ReadFile(const std::string& strPath)
    {
        // Binary mode compares the bytes untranslated. A file that is not there reads as an empty
        // string, so the comparison fails with a readable message.
        std::ifstream in(strPath, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::string Text(UINT nText, const std::string& strPath)
    {
        // Builds the text a box should show: the first ^0 of the resource text is replaced by the
        // path, and a text without ^0 comes back as it is.
        std::string str = WresLoadText(kWresModuleLanguage, nText);
        if (const size_t at = str.find("^0"); at != std::string::npos)
            str.replace(at, 2, strPath);
        return str;
    }
    std::string m_strRoot;
    std::string m_strCwd;
};

// ---- A folder destination ----

TEST_F(UploadTest, WithoutAServerRecordNothingIsUploaded)
{
    // The list holds a file but never had SetServer called. That case and a null list both answer
    // 0 without a message box.
    auto pList = MakeList({{"a.htm", "a.htm", "a"}});
    EXPECT_EQ(WebStartUpload(pList.get()), 0);
    EXPECT_EQ(WebStartUpload(nullptr), 0);
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
}

// While the worker waits for an answer the status line gains one dot every 500 ms, up to ten,
// then starts again at one; the request's completion stops the dots.
TEST_F(UploadTest, TheStatusLineGainsADotEveryHalfSecondWhileAnAnswerIsAwaited)
{
    // With the clock driven by the test the half seconds are exact and cost no real time.
    PlatClockDrive(1000);
    const HWND hStatus = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 300, 20, nullptr, nullptr, nullptr, nullptr);
    auto* pWnd = new CFTPWnd();
    ASSERT_TRUE(pWnd->CreateHidden());
    const HWND hWnd = pWnd->GetSafeHwnd();
    pWnd->statusWindow = hStatus;
    // No request has been started that would supply a text, so the part before the dots is set by
    // hand.
    pWnd->baseText = "Sending a.htm";
    // The dots are added as the window handles its messages, so the queue has to be drained after
    // each step of the clock before the status text is read.
    const auto Pump = [] {
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    };
    const auto StatusText = [hStatus] {
        char sz[200] = {};
        GetWindowTextA(hStatus, sz, sizeof sz);
        return std::string(sz);
    };
    (void)SendMessageA(hWnd, kFtpMsgStatus, 0,
                       reinterpret_cast<LPARAM>(new FTPSTATUS{INTERNET_STATUS_RECEIVING_RESPONSE, {}, nullptr, {0, 0}}));
    Pump();
    EXPECT_EQ(StatusText(), "") << "no dot before the first half second";
    // Twelve steps go past the wrap: (n - 1) % 10 + 1 gives 10 dots at n = 10, 1 at n = 11 and 2
    // at n = 12. Those two dots are what the next check still expects.
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        PlatClockAdvance(500);
        Pump();
        EXPECT_EQ(StatusText(), "Sending a.htm" + std::string(size_t((n - 1) % 10 + 1), '.'));
    }
    PlatClockAdvance(499);
    Pump();
    EXPECT_EQ(StatusText(), "Sending a.htm..") << "less than half a second adds nothing";
    (void)SendMessageA(hWnd, kFtpMsgStatus, 0,
                       reinterpret_cast<LPARAM>(new FTPSTATUS{INTERNET_STATUS_REQUEST_COMPLETE, {}, nullptr, {0, 0}}));
    // The completion may itself change the text, so it is taken as found. The 2000 ms that follow
    // would add four dots if the timing were still running.
    const std::string strDone = StatusText();
    PlatClockAdvance(2000);
    Pump();
    EXPECT_EQ(StatusText(), strDone) << "the completion stopped the dots";
    (void)pWnd->DestroyWindow();
    DestroyWindow(hStatus);
    PlatClockRelease();
}

TEST_F(UploadTest, AMissingFolderIsCreatedOnlyWhenTheUserAgrees)
{
    const std::string strDest = m_strRoot + "/out/site";
    struct Row {
        const char* name;
        int nAnswer;
        bool fUploaded;
    } rows[] = {{"Yes: made and filled", IDYES, true}, {"No: nothing sent", IDNO, false},
                {"Cancel: nothing sent", IDCANCEL, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Both the destination and its parent have to be missing for each row; the folders made by
        // the Yes row would otherwise leave the later rows nothing to ask about.
        std::filesystem::remove_all(m_strRoot + "/out");
        PlatMsgBoxReset();
        auto pList = MakeList({{"page.htm", "page.htm", "<html>"}, {"a.gif", "pics/a.gif", "GIF89a"}});
        ASSERT_EQ(pList->SetServer(strDest.c_str()), 1);
        // The first question gets the row's answer, the helper folder's Yes; a folder whose
        // parent is missing too is reported before the question (OK).
        static int s_nFirst = 0;
        static int s_nQuestions = 0;
        // The handler captures nothing, so the answer and the count reach it through statics,
        // which keep their values between rows and are set anew for each.
        s_nFirst = r.nAnswer;
        s_nQuestions = 0;
        PlatMsgBoxSetHandler([](const MSGBOXRECORD& box) {
            if (box.uType != kFtpAskYesNoStyle)
                return IDOK;
            // The count is compared before it is raised, so only the first yes-no question sees 0
            // and gets the row's answer. The reports answered above do not count.
            return s_nQuestions++ == 0 ? s_nFirst : IDYES;
        });
        // The result is 1 for No and Cancel as well: it does not tell whether any file arrived,
        // which is why the folder is checked too.
        EXPECT_EQ(WebStartUpload(pList.get()), 1);
        EXPECT_FALSE(WebUploadInProgress());
        std::vector<MSGBOXRECORD> boxes = PlatMsgBoxRecords(8);
        for (const MSGBOXRECORD& box : boxes)
            EXPECT_TRUE(box.uType == kFtpAskYesNoStyle || box.uType == UINT(MB_ICONSTOP)) << box.strText;
        // Drops the reports about the missing parent, so that index 0 is the first question
        // however many reports came before it.
        boxes.erase(std::remove_if(boxes.begin(), boxes.end(),
                                   [](const MSGBOXRECORD& box) { return box.uType != kFtpAskYesNoStyle; }),
                    boxes.end());
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes[0].strText, Text(kFtpTextCreateFolder, strDest));
        EXPECT_EQ(boxes[0].uType, kFtpAskYesNoStyle);
        EXPECT_EQ(boxes[0].strCaption, WresLoadText(kWresModuleLanguage, kFtpTextCaption));
        EXPECT_EQ(std::filesystem::exists(strDest), r.fUploaded);
        if (r.fUploaded) {
            EXPECT_EQ(ReadFile(strDest + "/page.htm"), "<html>");
            EXPECT_EQ(ReadFile(strDest + "/pics/a.gif"), "GIF89a");
            ASSERT_EQ(boxes.size(), 2u);
            // The question for a folder inside the destination names it by its relative path,
            // while the first question shows the destination in full.
            EXPECT_EQ(boxes[1].strText, Text(kFtpTextCreateFolder, "pics"));
        } else {
            EXPECT_EQ(boxes.size(), 1u);
        }
    }
    // The program's current folder is the one it had.
    char szCwd[300] = {};
    // Checked here because TearDown sets the current folder back and would hide a change.
    GetCurrentDirectoryA(sizeof szCwd, szCwd);
    EXPECT_EQ(std::string(szCwd), m_strCwd);
}

TEST_F(UploadTest, AFolderOfTheFilesNameIsKeptAndYesToAllReplacesTheRest)
{
    const std::string strDest = m_strRoot + "/dest";
    // A folder sits where the first file should go, so page.htm cannot be written there, while
    // b.htm and c.htm are ordinary files that raise the replace question.
    std::filesystem::create_directories(strDest + "/page.htm");
    TestWriteFile(strDest + "/b.htm", "old b");
    TestWriteFile(strDest + "/c.htm", "old c");
    static int s_nAsked = 0;
    // A static keeps its value when the test is repeated in the same process, so it is cleared
    // before use.
    s_nAsked = 0;
    FTPDIALOGHOOKS hooks{};
    hooks.pfnConfirmReplace = [](LPCSTR, HWND) -> INT_PTR {
        ++s_nAsked;
        return kFtpYesToAll;
    };
    FtpSetDialogHooks(&hooks);
    auto pList = MakeList({{"page.htm", "page.htm", "p"}, {"b.htm", "b.htm", "new b"}, {"c.htm", "c.htm", "new c"},
                           {"d.htm", "../d.htm", "escape"}});
    ASSERT_EQ(pList->SetServer(strDest.c_str()), 1);
    // Answers the one message box, about the folder named page.htm. OK leaves that file out and
    // goes on with the others.
    PlatMsgBoxQueueAnswer(IDOK);
    EXPECT_EQ(WebStartUpload(pList.get()), 1);
    EXPECT_TRUE(std::filesystem::is_directory(strDest + "/page.htm"));
    EXPECT_EQ(ReadFile(strDest + "/b.htm"), "new b");
    EXPECT_EQ(ReadFile(strDest + "/c.htm"), "new c");
    EXPECT_EQ(s_nAsked, 1) << "yes to all is asked once";
    EXPECT_FALSE(std::filesystem::exists(m_strRoot + "/d.htm")) << "a name never climbs out of the destination";
    const std::vector<MSGBOXRECORD> boxes = PlatMsgBoxRecords(8);
    // The replace question goes to the hook and is not recorded, and leaving out ../d.htm brings
    // up no box, so only the folder's message remains.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, Text(kFtpTextFolderIsThere, "page.htm"));
    EXPECT_EQ(boxes[0].uType, kFtpAskOkCancelStyle);
}

TEST_F(UploadTest, TheReplaceQuestionsAnswers)
{
    static INT_PTR s_nAnswer = 0;
    FTPDIALOGHOOKS hooks{};
    hooks.pfnConfirmReplace = [](LPCSTR, HWND) -> INT_PTR { return s_nAnswer; };
    FtpSetDialogHooks(&hooks);
    struct Row {
        INT_PTR nAnswer;
        BOOL fReplace;
        BOOL fCancelled;
        BOOL fYesToAll;
    } rows[] = {
        {IDCANCEL, FALSE, TRUE, FALSE}, {kFtpYesToAll, TRUE, FALSE, TRUE}, {IDNO, FALSE, FALSE, FALSE},
        {IDYES, TRUE, FALSE, FALSE},    {IDOK, TRUE, FALSE, FALSE},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.nAnswer);
        // Each row needs a new target, since a yes to all stays set on the object.
        CLocalFTP target;
        s_nAnswer = r.nAnswer;
        EXPECT_EQ(target.ConfirmReplace("x.htm"), r.fReplace);
        EXPECT_EQ(target.cancelled, r.fCancelled);
        EXPECT_EQ(target.yesToAll, r.fYesToAll);
        // The hook now says No, so a TRUE for the second file can only come from the remembered
        // yes to all.
        s_nAnswer = IDNO;
        EXPECT_EQ(target.ConfirmReplace("y.htm"), r.fYesToAll) << "yes to all answers every later file";
    }
}

// ---- An FTP server ----

class FtpUploadTest : public UploadTest {
protected:
    void SetUp() override
    {
        UploadTest::SetUp();
        // The server accepts this one login. Its port is known only once it runs, which is why
        // Server() asks for it each time, and a port of 0 stops the test here.
        m_pServer = std::make_unique<FtpTestServer>("ann", "pw");
        ASSERT_GT(m_pServer->Port(), 0);
    }
    void TearDown() override
    {
        // The server goes first, while the base fixture's bounded wait is still in force.
        m_pServer.reset();
        UploadTest::TearDown();
    }
    FTPSERVER Server(const char* pszUser = "ann", const char* pszFolder = "/")
    {
        FTPSERVER server{};
        std::strcpy(server.host, "127.0.0.1");
        server.port = static_cast<WORD>(m_pServer->Port());
        std::strcpy(server.user, pszUser);
        std::strcpy(server.password, "pw");
        std::strcpy(server.folder, pszFolder);
        return server;
    }
    // SetServer makes the list's server record from the folder, and the record is then overwritten
    // with the test server's data, which turns the upload into an FTP one. A failed ASSERT leaves
    // only this helper, not the test that called it.
    void SetListServer(CreatedFileList& list, const char* pszFolder)
    {
        ASSERT_EQ(list.SetServer(pszFolder), 1);
        *list.server = Server("ann", pszFolder);
    }
    std::unique_ptr<FtpTestServer> m_pServer;
};

TEST_F(FtpUploadTest, AnUploadMakesTheFoldersAndSendsEveryFile)
{
    auto pList = MakeList({{"page.htm", "page.htm", "<html>page</html>"}, {"a.gif", "pics/a.gif", "GIF89a"}});
    SetListServer(*pList, "/site/pages");
    PlatMsgBoxQueueAnswer(IDYES);   // create /site/pages
    PlatMsgBoxQueueAnswer(IDYES);   // create pics
    EXPECT_EQ(WebStartUpload(pList.get()), 1);
    EXPECT_FALSE(WebUploadInProgress());
    const auto files = m_pServer->Files();
    EXPECT_EQ(files.size(), 2u);
    // at() throws for a missing key, so count() is asked first and a file that did not arrive
    // shows up as an empty string.
    EXPECT_EQ(files.count("/site/pages/page.htm") ? files.at("/site/pages/page.htm") : "", "<html>page</html>");
    EXPECT_EQ(files.count("/site/pages/pics/a.gif") ? files.at("/site/pages/pics/a.gif") : "", "GIF89a");
    // The single Yes for the destination leads to two commands, because /site has to exist before
    // /site/pages can be made in it. The folder pics follows from the second Yes.
    EXPECT_EQ(m_pServer->LogOf("MKD"),
              (std::vector<std::string>{"MKD /site", "MKD /site/pages", "MKD /site/pages/pics"}));
    EXPECT_FALSE(m_pServer->LogOf("AUTH").empty()) << "TLS is asked for first";
    EXPECT_EQ(m_pServer->Logins(), 1);
    const std::vector<MSGBOXRECORD> boxes = PlatMsgBoxRecords(8);
    ASSERT_EQ(boxes.size(), 2u) << "the two questions, no error";
    EXPECT_EQ(boxes[0].strText, Text(kFtpTextCreateFolder, "/site/pages"));
    EXPECT_EQ(boxes[0].uType, kFtpAskYesNoStyle);
}

TEST_F(FtpUploadTest, ARefusedFolderSendsNothingAndShowsNoError)
{
    auto pList = MakeList({{"page.htm", "page.htm", "p"}});
    SetListServer(*pList, "/missing");
    PlatMsgBoxQueueAnswer(IDNO);
    EXPECT_EQ(WebStartUpload(pList.get()), 1);
    EXPECT_TRUE(m_pServer->Files().empty());
    EXPECT_TRUE(m_pServer->LogOf("MKD").empty());
    ASSERT_EQ(PlatMsgBoxCount(), 1u) << "the server's 550 to the folder is no error to show: "
                                     << PlatMsgBoxRecords(4).back().strText;
    EXPECT_EQ(PlatMsgBoxRecords(1)[0].strText, Text(kFtpTextCreateFolder, "/missing"));
}

TEST_F(FtpUploadTest, ARefusedTransferShowsTheServersLastResponse)
{
    // The destination is the root, which exists, so no question comes first and the scripted reply
    // to STOR is the first thing to go wrong.
    m_pServer->Script("STOR", "452 Insufficient storage space.");
    auto pList = MakeList({{"page.htm", "page.htm", "p"}});
    SetListServer(*pList, "/");
    EXPECT_EQ(WebStartUpload(pList.get()), 1);
    EXPECT_TRUE(m_pServer->Files().empty());
    const std::vector<MSGBOXRECORD> boxes = PlatMsgBoxRecords(4);
    ASSERT_EQ(boxes.size(), 1u);
    // The box holds more than the server's reply, so the reply is searched for rather than
    // compared with the whole text.
    EXPECT_NE(boxes[0].strText.find("452 Insufficient storage space."), std::string::npos) << boxes[0].strText;
    EXPECT_EQ(boxes[0].uType, UINT(MB_ICONSTOP));
    EXPECT_EQ(boxes[0].strCaption, WresLoadText(kWresModuleLanguage, kFtpTextCaption));
}

TEST_F(FtpUploadTest, APasswordAskedAndRefusedConnectsToNothing)
{
    auto pList = MakeList({{"page.htm", "page.htm", "p"}});
    SetListServer(*pList, "/");
    // With no password, the request to ask for one and no dialog hook set, the upload gets no
    // password. It still answers 1 but stops before a session is opened.
    pList->server->password[0] = '\0';
    pList->server->askPassword = TRUE;
    EXPECT_EQ(WebStartUpload(pList.get()), 1);
    EXPECT_EQ(m_pServer->Sessions(), 0);
    EXPECT_TRUE(m_pServer->Files().empty());
}

TEST_F(FtpUploadTest, TheWorkersRequestsCompleteCancelAndStaySilentAsTheyShould)
{
    CInternetFTP target;
    ASSERT_TRUE(target.Started());
    const HWND hStatus = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 300, 20, nullptr, nullptr, nullptr, nullptr);
    FTPSERVER server = Server();
    ASSERT_TRUE(target.Connect(&server, hStatus));
    char szStatus[200] = {};
    GetWindowTextA(hStatus, szStatus, sizeof szStatus);
    // Connect comes back only when its request has completed, so the status line can be read at
    // once and shows the last step.
    EXPECT_EQ(std::string(szStatus), WresLoadText(kWresModuleLanguage, kFtpOpConnect) + " 127.0.0.1 (127.0.0.1) " +
                                         WresLoadText(kWresModuleLanguage, kFtpStatusReceived));
    // The same data keep the connection.
    ASSERT_TRUE(target.Connect(&server, hStatus));
    EXPECT_EQ(m_pServer->Sessions(), 1);
    EXPECT_EQ(target.GetFolder(), "/");
    // Find next without a listing completes with 18 and sends nothing.
    const size_t cCommands = m_pServer->Log().size();
    EXPECT_FALSE(target.FindNext());
    EXPECT_EQ(m_pServer->Log().size(), cCommands);

    // The rows run in order on one connection: the folder has to be made before it can be entered.
    // The 0 expected after the failures shows that a success clears the last error.
    struct Row {
        const char* name;
        std::function<BOOL()> fn;
        BOOL fResult;
        DWORD dwError;
    } rows[] = {
        {"find next without a listing", [&] { return target.FindNext(); }, FALSE, ERROR_NO_MORE_FILES},
        {"find first of nothing", [&] { return target.FindFirst("nothing*"); }, FALSE, ERROR_NO_MORE_FILES},
        {"a missing folder is not found", [&] { return target.ChangeFolder("/missing"); }, FALSE, ERROR_FILE_NOT_FOUND},
        {"a folder made", [&] { return target.MakeFolder("made"); }, TRUE, 0},
        {"and entered", [&] { return target.ChangeFolder("made"); }, TRUE, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.fn(), r.fResult);
        EXPECT_EQ(target.lastError, r.dwError);
    }
    EXPECT_EQ(target.GetFolder(), "/made");
    EXPECT_EQ(PlatMsgBoxCount(), 0u) << "codes 18 and a 550 to a change of folder are silent";

    // A listing: the entries in turn.
    m_pServer->AddFile("/made/one.htm", "1");
    m_pServer->AddFolder("/made/sub");
    ASSERT_TRUE(target.FindFirst("*"));
    ASSERT_TRUE(target.FindNext());
    // The entry found by FindFirst is not checked. The folder comes before the file although it
    // was added after it, so the listing is not in the order of adding.
    EXPECT_EQ(target.GetFoundName(), "sub");
    EXPECT_TRUE(target.IsFolder());
    EXPECT_FALSE(target.IsPlainFile());
    (void)target.FindNext();
    EXPECT_EQ(target.GetFoundName(), "one.htm");
    EXPECT_TRUE(target.IsPlainFile());

    // Other data close the connection first; a refused login is shown.
    const int nSessions = m_pServer->Sessions();
    // Only the user name differs, which is enough to count as other data, and the server does not
    // know this user.
    FTPSERVER bob = Server("bob");
    EXPECT_FALSE(target.Connect(&bob, hStatus));
    EXPECT_EQ(target.lastError, DWORD(ERROR_INTERNET_LOGIN_FAILURE));
    EXPECT_EQ(PlatMsgBoxCount(), 1u);
    ASSERT_TRUE(target.Connect(&server, hStatus));
    // One session for the refused login and one more for the first user, whose earlier connection
    // was closed when the data changed.
    EXPECT_EQ(m_pServer->Sessions(), nSessions + 2);
    DestroyWindow(hStatus);
}

TEST_F(FtpUploadTest, TheWorkersQuestionsAnswerOnItsThread)
{
    CInternetFTP target;
    ASSERT_TRUE(target.Started());
    // A question needs no connection.
    PlatMsgBoxQueueAnswer(IDYES);
    EXPECT_TRUE(target.AskYesNo(kFtpTextCreateFolder, "/x"));
    EXPECT_EQ(m_pServer->Sessions(), 0);
    FTPSERVER server = Server();
    ASSERT_TRUE(target.Connect(&server, nullptr));
    // No and Cancel both answer FALSE, but only Cancel sets the flag, so a caller can tell leaving
    // out one item from stopping altogether.
    struct Row {
        int nAnswer;
        bool fYesNo;
        BOOL fResult;
        BOOL fCancelled;
    } rows[] = {{IDYES, true, TRUE, FALSE}, {IDNO, true, FALSE, FALSE},  {IDCANCEL, true, FALSE, TRUE},
                {IDOK, false, TRUE, FALSE}, {IDCANCEL, false, FALSE, TRUE}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.nAnswer);
        // A Cancel row leaves the flag set, and the OK row after it expects it clear.
        target.cancelled = FALSE;
        PlatMsgBoxQueueAnswer(r.nAnswer);
        const BOOL fResult = r.fYesNo ? target.AskYesNo(kFtpTextCreateFolder, "/x")
                                      : target.AskOkCancel(kFtpTextFolderIsThere, "/x");
        EXPECT_EQ(fResult, r.fResult);
        EXPECT_EQ(target.cancelled, r.fCancelled);
        // The boxes of the earlier rows are still recorded, so this relies on a request for one
        // record giving the newest.
        EXPECT_EQ(PlatMsgBoxRecords(1)[0].uType, r.fYesNo ? kFtpAskYesNoStyle : kFtpAskOkCancelStyle);
    }
    target.cancelled = FALSE;
    FTPDIALOGHOOKS hooks{};
    hooks.pfnConfirmReplace = [](LPCSTR, HWND) -> INT_PTR { return kFtpYesToAll; };
    FtpSetDialogHooks(&hooks);
    // This question is answered by the dialog hook and not by the message box queue. Yes to all
    // both accepts this file and sets the flag for later ones.
    EXPECT_TRUE(target.ConfirmReplace("a.htm"));
    EXPECT_TRUE(target.yesToAll);
}

// A worker thread that cannot start: the transfer says so and answers every request at once,
// and the upload answers 0 without waiting, connecting to nothing; the next upload goes as usual.
TEST_F(FtpUploadTest, AWorkerThatCannotStartUploadsNothingAndWaitsForNothing)
{
    // Only the next thread start fails, so the call is repeated before the upload that should fail
    // and left out before the one that should work.
    PlatFailNextThreadForTest();
    {
        CInternetFTP target;
        EXPECT_FALSE(target.Started());
        FTPSERVER server = Server();
        EXPECT_FALSE(target.Connect(&server, nullptr));
        EXPECT_EQ(target.lastError, DWORD(ERROR_OPERATION_ABORTED));
    }
    auto pList = MakeList({{"page.htm", "page.htm", "p"}});
    SetListServer(*pList, "/");
    PlatFailNextThreadForTest();
    // Here the result is 0, unlike a refused question or a failed transfer, which still answer 1.
    EXPECT_EQ(WebStartUpload(pList.get()), 0);
    EXPECT_FALSE(WebUploadInProgress());
    EXPECT_EQ(m_pServer->Sessions(), 0);
    EXPECT_TRUE(m_pServer->Files().empty());
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
    // The same list is used again, so the failed start must leave both the list and the upload
    // state fit for another run.
    EXPECT_EQ(WebStartUpload(pList.get()), 1);
    EXPECT_EQ(m_pServer->Files().count("/page.htm"), 1u);
}

TEST_F(FtpUploadTest, ACancelledRequestsLateCompletionIsNotTakenForTheNext)
{
    CInternetFTP target;
    ASSERT_TRUE(target.Started());
    FTPSERVER server = Server();
    ASSERT_TRUE(target.Connect(&server, nullptr));
    // The answer to the change of folder comes late; the user cancels meanwhile.
    m_pServer->Delay("CWD", 600);
    // ChangeFolder blocks this thread until it has a result, so the cancel has to come from
    // another one. The short sleep lets the request get under way and ends before the delayed
    // answer.
    std::thread canceller([&target] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        target.Cancel();
    });
    EXPECT_FALSE(target.ChangeFolder("/missing"));
    // The thread uses target by reference, so it has to end before target does and before the flag
    // is read.
    canceller.join();
    EXPECT_TRUE(target.cancelled);
    EXPECT_EQ(target.lastError, DWORD(ERROR_OPERATION_ABORTED));
    // Once cancelled nothing more is sent.
    EXPECT_FALSE(target.MakeFolder("never"));
    // Going on anyway: the next request completes with its own result, not the late 550.
    target.cancelled = FALSE;
    // Later changes of folder are answered at once again, but the reply to the cancelled one is
    // still outstanding while the next request runs. That request must wait for its own completion
    // and not take the older one.
    m_pServer->Delay("CWD", 0);
    EXPECT_TRUE(target.MakeFolder("made"));
    EXPECT_EQ(m_pServer->Folders().count("/made"), 1u);
    // The request made while cancelled was dropped, not kept back and sent once the flag was
    // cleared.
    EXPECT_EQ(m_pServer->Folders().count("/never"), 0u);
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
}

} // namespace

// webpublish_test.cpp: the publishing options and the HTML runs against a converter of the test's
// own, registered in the loader's component list: it writes a fixed page and drives the callback
// codes of a script. The log is compared whole for a publish, a view and a cancelled run; every
// entry is run without the converter too.
#include "buildpaths.h"
#include "engine/doctest.h"
#include "buildpaths.h"

#include "cmdnumbers.h"
#include "commands/docwriter.h"
#include "core/appservices.h"
#include "core/dispatch.h"
#include "core/errreport.h"
#include "core/filconnect.h"
#include "core/regkey.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "files/apphooks.h"
#include "files/convopen.h"
#include "files/createdfiles.h"
#include "files/ftpserver.h"
#include "files/holder.h"
#include "support/seamcalls.h"
#include "files/webbrowser.h"
#include "files/webgraphics.h"
#include "files/weblog.h"
#include "files/webprogress.h"
#include "files/webpublish.h"
#include "files/webseams.h"
#include "files/websettings.h"
#include "engine/notices.h"
#include "frame/attachedframe.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "frame/docwndrecord.h"
#include "frame/paneseams.h"
#include "display/viewstate.h"
#include "graphics/htmlpropseams.h"
#include "platform/filetest.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wres/wres.h"
#include "platform/path.h"
#include "platform/win/library.h"
#include "platform/win/registry.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Runs the publish, view, save and import entries against a converter made of two functions of
// this program, registered under the name the loader looks for. A test fills in s_wpConv's script
// and result, starts an entry, usually through Run and a token, and then compares the recorded
// answers, the log, the page on disk and what the hooks noted. The options travel through the
// registry and must be set before the run that reads them. The hooks are plain function pointers,
// so their recorders are globals, which SetUp empties before each test.
constexpr char kWpInternetSubKey[] = "Software\\Tavix\\Quillmark\\10\\Internet";
constexpr char kWpPage[] = "<html><body>published</body></html>";

// One callback request of the test converter's script, and what the callback gave back.
struct WPREQUEST {
    int nCode;
    LPARAM lArgument;
    // For code 0 this points at the WEBBOXREQUEST in which the callback leaves the image path and
    // the alternative text.
    void* pExtra;
    // 0 passes a null buffer instead of an empty one.
    int cbOutput;
    bool fCancelFirst;             // the user presses Cancel just before this request
};
struct WPANSWER {
    DWORD dwResult;
    std::string strOutput;
};

// The test converter's state: its script, its result and what it was given.
struct WPCONVERTER {
    std::vector<WPREQUEST> script;
    // 0 means success. A publish hands it back as it is, while the import turns 0 into 1 and any
    // other value into 0.
    WORD wResult = 0;
    std::vector<WPANSWER> answers;
    int nCalls = 0;
    // This and the other odd starting values (-1 and 99) are ones the tests do not expect, so a
    // check for 0 or 1 cannot pass when the converter was never called.
    int nPublishing = -1;
    DWORD dwComments = 99;
    int nSpecial = -1;
    DWORD dwConvert = 99;          // the import request's flag
    int nFullPass = -1;            // the write's whole-document reformat request while converting
    std::string strImportName;
};
WPCONVERTER s_wpConv;

// Runs the script against the callback: a 0 answer stops it, as the real converter stops.
void WpRunScript(PFNWEBCONVERTERCALLBACK pfnCallback)
{
    for (const WPREQUEST& req : s_wpConv.script) {
        // Cancel comes before the request goes out, so this same request is already the one
        // answered with 0.
        if (req.fCancelFirst)
            WebProgress().Cancel();
        // Filled with a nonzero byte so that an empty answer proves the callback wrote a
        // terminator; an untouched buffer would come back as a run of 0x7F.
        std::string strOut(size_t(req.cbOutput), '\x7F');
        const DWORD dw = pfnCallback(req.nCode, req.lArgument, req.cbOutput != 0 ? strOut.data() : nullptr,
                                     req.cbOutput, req.pExtra);
        // Stored before the test for 0, so the refusing answer is kept too: a script of three with
        // Cancel before the second leaves two answers. Going through c_str() cuts the text at its
        // first zero byte, and the string's own terminator bounds the read.
        s_wpConv.answers.push_back({dw, req.cbOutput != 0 ? std::string(strOut.c_str()) : std::string()});
        if (dw == 0)
            break;
    }
}

WORD WpToHtml(WFILE* /*pSource*/, WFILE* pDest, PFNWEBCONVERTERCALLBACK pfnCallback, int nPublishing,
              const void* /*pRelSizes*/, DWORD dwComments, int nSpecial)
{
    ++s_wpConv.nCalls;
    // Taken during the conversion, because the run puts the flag back before it returns.
    s_wpConv.nFullPass = g_edtWrite.fFullPass;
    s_wpConv.nPublishing = nPublishing;
    s_wpConv.dwComments = dwComments;
    s_wpConv.nSpecial = nSpecial;
    (void)wwrite(pDest, kWpPage, DWORD(std::strlen(kWpPage)));
    WpRunScript(pfnCallback);
    // Not derived from the script: a cancelled script still gives the result the test has set, and
    // the page has been written in either case.
    return s_wpConv.wResult;
}

int WpFromHtml(WEBIMPORTREQUEST* pRequest, PFNWEBCONVERTERCALLBACK pfnCallback)
{
    ++s_wpConv.nCalls;
    s_wpConv.dwConvert = pRequest->dwConvert;
    // Copied into a string because the request belongs to the caller. The name must not be null
    // here.
    s_wpConv.strImportName = pRequest->pszSourceName;
    WpRunScript(pfnCallback);
    return s_wpConv.wResult == 0 ? 1 : 0;
}

template <typename PFN>
FARPROC WpEntry(PFN pfn)
{
    // Goes through void (*)(), the neutral function type, so that the cast raises no mismatch
    // warning. The pointer must be cast back to its exact type before it is called.
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(pfn));
}

std::vector<std::string> s_wpOpened;          // what the browser was asked to open
std::vector<std::string> s_wpNamed;           // the names the window took
std::vector<std::pair<UINT, UINT>> s_wpAsked; // text and caption of each question
// Given to every question until a test changes it; SetUp puts it back to yes.
int s_nWpAnswer = IDYES;
std::vector<int> s_wpReported;                // codes the file layer reported

class WebPublishTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));   // the program's own texts
        ASSERT_NE(Create(), nullptr);
        // Options left by an earlier run would change the defaults that the tests count on.
        SysRegDeleteTree(HKEY_CURRENT_USER, kWpInternetSubKey);
        m_strDir = TestFolder();
        // Copied before the first hook is replaced, since TearDown restores the whole table from
        // it.
        m_savedHooks = g_filAppHooks;
        g_filAppHooks.pfnLoadHtmlConverter = filconnect::LoadHtmlConverter;
        // Only records the name. The window record stays unchanged unless a test puts in the
        // program's own hook, as the HTML document test does.
        g_filAppHooks.pfnTakePublishedName = [](LPCSTR pszName, BOOL) { s_wpNamed.emplace_back(pszName); };
        g_filAppHooks.pfnReportError = [](int, int nCode, DWORD, const char*) { s_wpReported.push_back(nCode); };
        g_filAppHooks.pfnAskSaveMessage = [](UINT uText, UINT uCaption, const char*, UINT) {
            s_wpAsked.emplace_back(uText, uCaption);
            return s_nWpAnswer;
        };
        m_report = ERRORREPORT{};
        g_pAppErrorReport = &m_report;
        // A converter loaded earlier would be used again; emptying the record makes the next entry
        // load it anew.
        ResetConverter();
        s_wpConv = WPCONVERTER{};
        s_wpOpened.clear();
        s_wpNamed.clear();
        s_wpAsked.clear();
        s_wpReported.clear();
        s_nWpAnswer = IDYES;
        m_pfnOpener = g_pfnWebOpener;
        g_pfnWebOpener = [](const char* psz) { s_wpOpened.emplace_back(psz); };
        m_info = DOCWNDINFO{};
        // The runs hang the document's internet settings and the list of created files on the
        // current window record. Without one there is no list, as the XML test shows.
        FrmSetCurDocWndInfo(&m_info);
        g_webPublishSettings = WebDefaultPublishSettings();
    }
    void TearDown() override
    {
        WebLogClose();
        // Frees what the runs hung on m_info while the record is still the current one.
        WebFreeDocInternetSettings(&m_info);
        // m_info is a member and ends with the fixture, so the global must not keep its address.
        // The same holds for the error report below.
        FrmSetCurDocWndInfo(nullptr);
        g_pfnWebOpener = m_pfnOpener;
        // The module is released while its component is still registered; the registration goes
        // after it.
        ResetConverter();
        PlatUnregisterComponent(kAppHtmlLibrary);
        g_pAppErrorReport = nullptr;
        g_filAppHooks = m_savedHooks;
        SysRegDeleteTree(HKEY_CURRENT_USER, kWpInternetSubKey);
        WresReset();
        DocTest::TearDown();
    }
    static void ResetConverter()
    {
        // The handle is freed only if a load succeeded, and the record is then cleared whole so
        // that no entry pointer of the old module remains.
        if (g_appHtmlCvt.hModule != nullptr)
            FreeLibrary(g_appHtmlCvt.hModule);
        g_appHtmlCvt = APPHTMLCVT{};
    }
    static void RegisterConverter()
    {
        // The names are the exports the loader asks for. A test that leaves out this call gets a
        // failing load, which is how the missing library is tested.
        PlatRegisterComponent(kAppHtmlLibrary,
                              {{"CvtQMtoHTML", WpEntry(&WpToHtml)}, {"HTMLConvertToQM", WpEntry(&WpFromHtml)}});
    }
    static void SetDword(const char* pszName, DWORD dw)
    {
        CSysRegKey key(kFilInternetKey);
        // A failed ASSERT leaves only this helper: the test is marked as failed but runs on.
        ASSERT_EQ(key.SetValue(pszName, REG_DWORD, reinterpret_cast<const BYTE*>(&dw), 4, FALSE, FALSE), ERROR_SUCCESS);
    }
    static std::string LogText()
    {
        char szFolder[300] = {};
        (void)WioGetTempFilesPath(szFolder, sizeof szFolder);
        return TestReadFile(PathJoin(szFolder, kWebLogFileName));
    }
    static int Run(int (*pfn)(CQMToken*), const std::string& strName)
    {
        // The same command number serves each entry, since the entry function is called directly.
        // An empty name leaves the token without parameters, which is how the view is started.
        CQMToken tok(kCmdWebPublish);
        if (!strName.empty()) {
            (void)tok.SetParamCount(1);
            (void)tok.SetParamAnsiString(0, strName.c_str());
        }
        return pfn(&tok);
    }
    std::string DocName() const
    {
        // A document without a holder or without a name counts as untitled and gives an empty
        // string.
        if (g_eng.doc.pHolder == nullptr || g_eng.doc.pHolder->pName == nullptr)
            return {};
        const auto* pName = static_cast<const QMFNAME*>(g_eng.doc.pHolder->pName);
        char sz[300] = {};
        WioQMFNameToAnsi(pName, sz, sizeof sz);
        return sz;
    }

    std::string m_strDir;
    FILAPPHOOKS m_savedHooks{};
    ERRORREPORT m_report{};
    PFNWEBOPENER m_pfnOpener = nullptr;
    DOCWNDINFO m_info{};
};

// ---- The options ----

TEST_F(WebPublishTest, TheOptionsReadTheirDefaultsAndKeepTheirTypesWhenWritten)
{
    // Starts from zeros, so the defaults of 1, 0xFFFFFF and 80 can only come from the read.
    WEBPUBLISHSETTINGS s{};
    WebReadInternetSettings(&s);
    EXPECT_EQ(s.launchBrowser, 0u);
    EXPECT_EQ(s.publishComments, 1u);
    EXPECT_EQ(s.gifInterlaced, 0u);
    EXPECT_EQ(s.gifTransparency, 0u);
    EXPECT_EQ(s.gifTransparencyColor, 0xFFFFFFu);
    EXPECT_EQ(s.jpegQuality, 80u);
    {
        CSysRegKey key(kFilInternetKey);
        DWORD cb = 0;
        // With no buffer the call only asks whether the value exists.
        EXPECT_NE(key.QueryValue(kWebValuePublishComments, nullptr, nullptr, nullptr, &cb, FALSE), ERROR_SUCCESS)
            << "a missing value is not written back";
    }

    // Each value differs from its default, so a field that was not written would show. The quality
    // of 250 is out of range on purpose: it is stored as given and limited only when read.
    const WEBPUBLISHSETTINGS written{1, 0, 1, 1, 0x0000FF, 250};
    WebWriteInternetSettings(&written);
    // The stored types are compared as raw numbers, not as REG_DWORD, and the quality takes two
    // bytes where the others take four.
    struct ROW {
        const char* pszName;
        DWORD dwType;
        DWORD cb;
    } rows[] = {
        {kWebValueLaunchBrowser, 0x80000009, 4},        {kWebValuePublishComments, 0x80000009, 4},
        {kWebValueGifInterlaced, 0x80000009, 4},        {kWebValueGifTransparency, 0x80000009, 4},
        {kWebValueGifTransparencyColor, 0x80000002, 4}, {kWebValueJpegQuality, 0x8000000B, 2},
    };
    CSysRegKey key(kFilInternetKey);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        DWORD dwType = 0;
        BYTE ab[8] = {};
        // Set again for each row, because the query writes the size it found back into it: after a
        // two-byte value the next query would be offered too little room.
        DWORD cb = sizeof ab;
        ASSERT_EQ(key.QueryValue(row.pszName, &dwType, nullptr, ab, &cb, FALSE), ERROR_SUCCESS);
        EXPECT_EQ(dwType, row.dwType);
        EXPECT_EQ(cb, row.cb);
    }
    WebReadInternetSettings(&s);
    EXPECT_EQ(s.launchBrowser, 1u);
    EXPECT_EQ(s.publishComments, 0u);
    EXPECT_EQ(s.gifTransparencyColor, 0x0000FFu);
    EXPECT_EQ(s.jpegQuality, 100u) << "a quality above 100 reads as 100";
}

// ---- Runs with the test converter ----

TEST_F(WebPublishTest, APublishWritesThePageLogsTheRunAndShowsThePage)
{
    RegisterConverter();
    SetDword(kWebValueLaunchBrowser, 1);
    SetDword(kWebValuePublishComments, 0);
    const std::string strPage = PathJoin(m_strDir, "My Report.htm");
    EXPECT_EQ(Run(WebPublishToHTML, strPage), 0);
    EXPECT_EQ(TestReadFile(strPage), kWpPage);
    EXPECT_EQ(s_wpConv.nPublishing, 1);
    EXPECT_EQ(s_wpConv.dwComments, 0u) << "the options are read at the start of the run";
    EXPECT_EQ(s_wpConv.nSpecial, 0);
    EXPECT_EQ(LogText(), std::string(kWebLogHeader) + "\r\n---- Beginning Publish To HTML ----\r\n\r\n" +
                             "Destination: " + strPage + "\r\n" + "\r\n---- Finished Publish To HTML ----\r\n\r\n");
    EXPECT_EQ(s_wpOpened, std::vector<std::string>{strPage});
    CWebDocSettings* pSettings = WebGetDocInternetSettings(0);
    ASSERT_NE(pSettings, nullptr);
    ASSERT_NE(pSettings->createdFiles, nullptr);
    ASSERT_NE(pSettings->createdFiles->head, nullptr);
    // The page comes first in the list of the run's files.
    EXPECT_EQ(pSettings->createdFiles->head->kind, kCreatedPage);
    EXPECT_TRUE(pSettings->createdFiles->head->created) << "the page is marked created";

    // Without "Launch Browser" the log has no finishing line and nothing is shown.
    SetDword(kWebValueLaunchBrowser, 0);
    // Otherwise the page shown by the first run would be taken for one shown by this run.
    s_wpOpened.clear();
    EXPECT_EQ(Run(WebPublishToHTML, strPage), 0);
    // Only one header: the second run has started the log again rather than added to it.
    EXPECT_EQ(LogText(), std::string(kWebLogHeader) + "\r\n---- Beginning Publish To HTML ----\r\n\r\n" +
                             "Destination: " + strPage + "\r\n");
    EXPECT_TRUE(s_wpOpened.empty());
}

// What the subdocument expansion saw of the open's question flag.
std::vector<BOOL> s_wpExpandDoNotAsk;
int WpRecordExpand(CQMToken*)
{
    // Read at the moment of the expansion, because the run puts the flag back afterwards.
    s_wpExpandDoNotAsk.push_back(g_filConvOpen.fDoNotAsk);
    return 0;
}

TEST_F(WebPublishTest, ARunExpandsSubdocumentsWithoutQuestionsAndWritesWithoutAFullReformat)
{
    RegisterConverter();
    const CTokTestHandler expand(kCmdMasterDocExpand, WpRecordExpand);
    // SetUp and TearDown above do not save this state, nor the question flag, so the test puts
    // both back itself at its end.
    const EDTWRITESTATE savedWrite = g_edtWrite;
    // Both starting values are needed: FALSE shows that the run sets the flag, and TRUE shows that
    // it restores the former value instead of simply clearing it.
    for (const BOOL fDoNotAsk : {FALSE, TRUE}) {
        SCOPED_TRACE(fDoNotAsk);
        s_wpExpandDoNotAsk.clear();
        g_filConvOpen.fDoNotAsk = fDoNotAsk;
        // Starts at 1 so that the 0 the converter sees can only be the run's doing.
        g_edtWrite.fFullPass = 1;
        EXPECT_EQ(Run(WebPublishToHTML, PathJoin(m_strDir, "page.htm")), 0);
        // Comparing whole vectors checks the number of expansions and the flag at once.
        EXPECT_EQ(s_wpExpandDoNotAsk, std::vector<BOOL>{TRUE}) << "expanded once, asking nothing";
        EXPECT_EQ(g_filConvOpen.fDoNotAsk, fDoNotAsk) << "the flag is put back";
        EXPECT_EQ(s_wpConv.nFullPass, 0) << "the temporary copy is written without the full reformat";
        EXPECT_EQ(g_edtWrite.fFullPass, 1) << "the request is put back";
    }
    g_filConvOpen.fDoNotAsk = FALSE;
    g_edtWrite = savedWrite;
}

TEST_F(WebPublishTest, TheSpecialNameAndTheViewPublishATemporaryPageAndAlwaysShowIt)
{
    RegisterConverter();
    struct ROW {
        const char* name;
        bool fSpecial;
    } rows[] = {{"view in browser", false}, {"the special publish name", true}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        s_wpOpened.clear();
        // The special name goes in through the publish entry and reaches the converter as nSpecial
        // 1; the view has its own entry, takes no name and gives 0. Launch Browser is at its
        // default of 0 for both.
        const int n = row.fSpecial ? Run(WebPublishToHTML, kWebSpecialPublishName) : Run(WebViewInWebBrowser, "");
        EXPECT_EQ(n, 0);
        EXPECT_EQ(s_wpConv.nSpecial, row.fSpecial ? 1 : 0);
        ASSERT_EQ(s_wpOpened.size(), 1u) << "shown whatever Launch Browser says";
        char szFolder[300] = {};
        (void)WioGetTempFilesPath(szFolder, sizeof szFolder);
        // rfind with position 0 looks only at the start of the string, so this is a test for a
        // prefix.
        EXPECT_EQ(s_wpOpened[0].rfind(szFolder, 0), 0u) << "the page is in the temporary-files folder";
        EXPECT_EQ(TestReadFile(s_wpOpened[0]), kWpPage);
        const std::string strBegin =
            row.fSpecial ? "\r\n---- Beginning View In Web Browser ----\r\n\r\n"
                         : "\r\n---- Beginning View In Web Browser ----\r\n\r\n";
        EXPECT_EQ(LogText(), std::string(kWebLogHeader) + strBegin + "Destination: " + s_wpOpened[0] + "\r\n" +
                                 "\r\n---- Finished View In Web Browser ----\r\n\r\n");
        CWebDocSettings* pSettings = WebGetDocInternetSettings(0);
        ASSERT_NE(pSettings, nullptr);
        ASSERT_NE(pSettings->createdFiles, nullptr);
        // The flag is what lets the list delete the page from the disk when the list itself goes,
        // as the end of this test checks.
        EXPECT_TRUE(pSettings->createdFiles->head->temporary) << "a view's page goes with its list";
    }
    // The next run's list replaces the view's, and its temporary page goes.
    const std::string strOld = s_wpOpened[0];
    // A publish to a lasting file is enough to replace the old list, so the view's page disappears
    // even though no new view was started.
    EXPECT_EQ(Run(WebPublishToHTML, PathJoin(m_strDir, "kept.htm")), 0);
    EXPECT_FALSE(std::filesystem::exists(strOld));
}

TEST_F(WebPublishTest, ACancelledRunLogsItsEndAndShowsNothing)
{
    RegisterConverter();
    SetDword(kWebValueLaunchBrowser, 1);
    // Cancel is pressed before the second request. The third is there to show that it is never
    // sent.
    s_wpConv.script = {{8, 1, nullptr, 0, false}, {8, 1, nullptr, 0, true}, {8, 1, nullptr, 0, false}};
    s_wpConv.wResult = 33303;      // the converter reports its stop
    const std::string strPage = PathJoin(m_strDir, "page.htm");
    EXPECT_EQ(Run(WebPublishToHTML, strPage), kTokFailed);
    ASSERT_EQ(s_wpConv.answers.size(), 2u) << "the converter stops at the first 0";
    EXPECT_EQ(s_wpConv.answers[0].dwResult, 1u);
    EXPECT_EQ(s_wpConv.answers[1].dwResult, 0u);
    // The closing line of a finished run is replaced by the TERMINATED line, even with Launch
    // Browser on.
    EXPECT_EQ(LogText(), std::string(kWebLogHeader) + "\r\n---- Beginning Publish To HTML ----\r\n\r\n" +
                             "Destination: " + strPage + "\r\n" + "\r\nTERMINATED: Cancelled by user.\r\n");
    EXPECT_TRUE(s_wpOpened.empty());

    // The view reports the same cancel with its own code, 4, where the publish gives kTokFailed.
    s_wpConv.script = {{8, 1, nullptr, 0, true}};
    EXPECT_EQ(Run(WebViewInWebBrowser, ""), 4);
    EXPECT_TRUE(s_wpOpened.empty());
}

TEST_F(WebPublishTest, AFailedConversionAnswersNoPageAndStartsNoBrowser)
{
    RegisterConverter();
    SetDword(kWebValueLaunchBrowser, 1);
    // The test converter has already written its page when it gives this result, so the entries
    // must judge by the result and not by whether a file exists.
    s_wpConv.wResult = 33311;
    EXPECT_EQ(Run(WebPublishToHTML, PathJoin(m_strDir, "bad.htm")), kTokFailed);
    EXPECT_EQ(g_webPublishState.wLastError, 33311) << "kept as the last error";
    EXPECT_EQ(Run(WebViewInWebBrowser, ""), 4);
    EXPECT_EQ(Run(WebPublish, PathJoin(m_strDir, "bad.htm")), kTokFailed);
    EXPECT_TRUE(s_wpOpened.empty());
    // The name may only be taken after a successful page; otherwise the document would be tied to
    // a page that failed.
    EXPECT_TRUE(s_wpNamed.empty()) << "no page, no new name";
    EXPECT_EQ(DocName(), "");
}

TEST_F(WebPublishTest, EveryEntryWithoutTheConverterRecordsTheMissingLibraryAndFails)
{
    const std::string strPage = PathJoin(m_strDir, "page.htm");
    const std::string strSource = PathJoin(m_strDir, "source.qmd");
    TestWriteFile(strSource, "x");
    struct ROW {
        const char* name;
        // The entries take different arguments, so each is wrapped in a lambda without captures,
        // which converts to this one pointer type.
        int (*pfnRun)(const std::string&);
        // Failure has no common code: the publish entries give kTokFailed, the view 4, and the
        // save and the import 0.
        int nResult;
    } rows[] = {
        {"publish command", [](const std::string& s) { return Run(WebPublishToHTML, s); }, kTokFailed},
        {"WebPublish", [](const std::string& s) { return Run(WebPublish, s); }, kTokFailed},
        {"view in browser", [](const std::string&) { return Run(WebViewInWebBrowser, ""); }, 4},
        {"save as HTML",
         [](const std::string& s) {
             // The source gets its own name beside the page, page.htm.src, so that the two open
             // files do not collide.
             WFILE* pSource = WioFileOpen((s + ".src").c_str(), 0x40B);
             WFILE* pDest = WioFileOpen(s.c_str(), 0x40B);
             // A writable buffer of the full name size, since the entry takes the name as a plain
             // char array and not as a literal.
             char szName[kWebNameBytes] = "page.htm";
             const int n = WebSaveAsHTML(pSource, pDest, 0, szName);
             (void)wclose(pDest);
             (void)wclose(pSource);
             return n;
         },
         0},
        {"import",
         [](const std::string& s) {
             WFILE* pSource = WioFileOpen((s + ".src").c_str(), 0x40B);
             const int n = WebImportHTML(pSource, nullptr, "page.htm");
             (void)wclose(pSource);
             return n;
         },
         0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row must try the load itself and fill in the report itself, so both are cleared
        // before every entry.
        ResetConverter();
        m_report = ERRORREPORT{};
        EXPECT_EQ(row.pfnRun(strPage), row.nResult);
        EXPECT_EQ(m_report.dwCode, DWORD(kIdsErrLibraryLoad));
        // Asserted, because the next line reads the first argument.
        ASSERT_EQ(m_report.cArgs, 1);
        EXPECT_STREQ(reinterpret_cast<const char*>(m_report.args[0].abText), kAppHtmlLibrary);
    }
    EXPECT_TRUE(s_wpOpened.empty());
    EXPECT_TRUE(s_wpNamed.empty());
}

TEST_F(WebPublishTest, WebPublishNamesAnUntitledDocumentAfterItsPageAndLeavesANamedOneAlone)
{
    RegisterConverter();
    SetDword(kWebValueLaunchBrowser, 1);
    const std::string strPage = PathJoin(m_strDir, "site.htm");
    EXPECT_EQ(Run(WebPublish, strPage), 0) << "the page was written: no server, no upload";
    EXPECT_EQ(TestReadFile(strPage), kWpPage);
    EXPECT_TRUE(s_wpOpened.empty()) << "WebPublish does not show the page";
    // The document is named after the page with the ending changed: site.htm gives site.qmd in the
    // same folder.
    const std::string strNamed = PathJoin(m_strDir, "site.qmd");
    EXPECT_EQ(DocName(), strNamed);
    EXPECT_EQ(s_wpNamed, std::vector<std::string>{strNamed});
    CWebDocSettings* pSettings = WebGetDocInternetSettings(0);
    ASSERT_NE(pSettings, nullptr);

    // Cleared so that the second publish, to other.htm, can show that the hook is not called for a
    // document that already has a name.
    s_wpNamed.clear();
    EXPECT_EQ(Run(WebPublish, PathJoin(m_strDir, "other.htm")), 0);
    EXPECT_EQ(DocName(), strNamed) << "a named document keeps its name";
    EXPECT_TRUE(s_wpNamed.empty());
}

TEST_F(WebPublishTest, AnUntitledHtmlDocumentTakesThePageItselfAsItsName)
{
    RegisterConverter();
    CWebDocSettings* pSettings = WebGetDocInternetSettings(1);
    ASSERT_NE(pSettings, nullptr);
    // The page word decides which name the document takes: with the HTML kind it is the page
    // itself, with another value a .qmd name. It has to be set before the publish.
    pSettings->m_wPageWord = kWebHtmlDocumentKind;
    // The window record of the current document, as the program's hook finds it.
    VIEWSTATE view{};
    // Ties the window record to the current document, so that the hook can tell which record to
    // change.
    view.hDoc = g_eng.hDocCurrent;
    m_info.view = &view;
    CAttachedFrameStage frames;
    ASSERT_NE(frames.Add(&m_info), nullptr);
    // Replaces the recorder of SetUp, as this test is about what the program's hook writes into
    // the record.
    g_filAppHooks.pfnTakePublishedName = filconnect::TakePublishedName;
    // Starts as modified, so the 0 below is the publish's own work: the page now holds the
    // document under its own name.
    g_eng.doc.bModified = 1;
    EngSeamCallsClear();
    const std::string strPage = PathJoin(m_strDir, "page.htm");
    EXPECT_EQ(Run(WebPublish, strPage), 0);
    EXPECT_EQ(DocName(), strPage) << "the page's own name, not a .qmd";
    EXPECT_EQ(g_eng.doc.bModified, 0);
    EXPECT_EQ(m_info.documentKind, kWebHtmlDocumentKind);
    EXPECT_STREQ(LPCSTR(m_info.fileName), strPage.c_str());
    EXPECT_STREQ(LPCSTR(m_info.managementName), strPage.c_str());

    // A document that is not HTML takes a .qmd name and is not entered.
    EngSeamCallsClear();
    // Makes the document untitled again. With its name still set, the next publish would leave it
    // alone.
    FilHolderReplaceName(g_eng.doc.pHolder, nullptr);
    pSettings->m_wPageWord = 6;
    // Cleared after the first half so that a hook entering the document again would be seen.
    m_info.documentKind = 0;
    EXPECT_EQ(Run(WebPublish, PathJoin(m_strDir, "other.htm")), 0);
    EXPECT_EQ(DocName(), PathJoin(m_strDir, "other.qmd"));
    EXPECT_EQ(m_info.documentKind, 0);
}

TEST_F(WebPublishTest, SaveAsHtmlReadsTheOptionsAndReportsAFailedConversion)
{
    RegisterConverter();
    SetDword(kWebValuePublishComments, 0);
    const std::string strSource = PathJoin(m_strDir, "doc.qmd");
    const std::string strTarget = PathJoin(m_strDir, "doc.htm");
    TestWriteFile(strSource, "native");
    // Opens both files anew for each save and closes them before returning, so the page is
    // complete on disk when the test reads it. The save itself leaves the closing to its caller.
    const auto save = [&](WORD wResult) {
        s_wpConv.wResult = wResult;
        WFILE* pSource = WioFileOpen(strSource.c_str(), 1);
        WFILE* pDest = WioFileOpen(strTarget.c_str(), 0x40B);
        char szName[kWebNameBytes] = "doc.htm";
        const int n = WebSaveAsHTML(pSource, pDest, 0, szName);
        (void)wclose(pDest);
        (void)wclose(pSource);
        return n;
    };
    // The save answers 1 for success and 0 for failure, the reverse of the publish commands, where
    // 0 is success.
    EXPECT_EQ(save(0), 1);
    EXPECT_EQ(TestReadFile(strTarget), kWpPage);
    // Tells the converter that this is a save; a publish passes 1.
    EXPECT_EQ(s_wpConv.nPublishing, 0);
    EXPECT_EQ(s_wpConv.dwComments, 0u) << "the user's option holds in a save too";
    EXPECT_EQ(s_wpConv.nSpecial, 0);
    // Taken just before the failing save, so that only its own notice is counted.
    const WORD cNotices = g_eng.cNotices;
    EXPECT_EQ(save(33311), 0);
    EXPECT_EQ(g_eng.cNotices, cNotices + 1) << "the conversion error is queued";
}

TEST_F(WebPublishTest, TheImportAsksBeforeConvertingAnInternetItem)
{
    RegisterConverter();
    const std::string strSource = PathJoin(m_strDir, "in.htm");
    TestWriteFile(strSource, kWpPage);
    // The prefix is compared without regard to case and must be followed by a backslash and the
    // item: the last name stops after "Internet" and is treated as an ordinary file.
    struct ROW {
        const char* name;
        const char* pszName;
        // The rows that expect no question hold IDNO, so a question asked by mistake would also
        // show as a convert flag of 0.
        int nAnswer;
        size_t cAsked;
        DWORD dwConvert;
    } rows[] = {
        {"a file", "in.htm", IDNO, 0, 1},
        {"an internet item, refused", "@dadedadar\\:INTERNET\\item", IDNO, 1, 0},
        {"an internet item, accepted", "@DADedadar\\:Internet\\item", IDYES, 1, 1},
        {"a shorter name", "@DADedadar\\:Internet", IDNO, 0, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        s_wpAsked.clear();
        s_nWpAnswer = row.nAnswer;
        WFILE* pSource = WioFileOpen(strSource.c_str(), 1);
        // Answers 1 even after a refusal: the converter is still called, and the refusal reaches
        // it only as dwConvert 0.
        EXPECT_EQ(WebImportHTML(pSource, nullptr, row.pszName), 1);
        (void)wclose(pSource);
        ASSERT_EQ(s_wpAsked.size(), row.cAsked);
        if (row.cAsked != 0) {
            EXPECT_EQ(s_wpAsked[0], std::make_pair(kIdsWebImportInternetItem, kIdsWebImportCaption));
        }
        EXPECT_EQ(s_wpConv.dwConvert, row.dwConvert);
        EXPECT_EQ(s_wpConv.strImportName, row.pszName);
    }
}

// ---- The callback ----

TEST_F(WebPublishTest, TheCallbackServesEachCodeAndAnswersZeroOnceCancelled)
{
    RegisterConverter();
    // The helper folder comes from this name: in lower case, without the space and the ending, "My
    // Report.htm" gives "myreport".
    const std::string strPage = PathJoin(m_strDir, "My Report.htm");
    struct ROW {
        const char* name;
        WPREQUEST req;
        DWORD dwResult;
        std::string strOutput;
    };
    // The rows are sent in one run and in this order, so the cancelling one must be last. The
    // endnote row offers 12 bytes, which hold the 11 characters of <img src="m and the terminator.
    // The rows that do nothing still expect an empty string, so the callback has to terminate the
    // buffer even then.
    const std::vector<ROW> rows = {
        {"1 does nothing", {1, 0, nullptr, 16, false}, 1, ""},
        {"3 does nothing", {3, 0, nullptr, 16, false}, 1, ""},
        {"4 the comment icon",
         {4, 0, nullptr, 200, false},
         1,
         "<img src=\"myreport/comment.gif\" alt=\"Comment\" width=\"16\" height=\"14\" border=\"0\">"},
        {"5 the footnote icon",
         {5, 0, nullptr, 200, false},
         1,
         "<img src=\"myreport/footnote.gif\" alt=\"Footnote\" width=\"16\" height=\"14\" border=\"0\">"},
        {"6 a cut endnote tag", {6, 0, nullptr, 12, false}, 1, "<img src=\"m"},
        {"7 a font the document lacks", {7, 999, nullptr, 64, false}, 1, ""},
        {"10 a new range", {10, 4, nullptr, 0, false}, 1, ""},
        {"8 a step", {8, 1, nullptr, 0, false}, 1, ""},
        {"11 finished", {11, 0, nullptr, 0, false}, 1, ""},
        {"after Cancel", {1, 0, nullptr, 16, true}, 0, ""},
    };
    for (const ROW& row : rows)
        s_wpConv.script.push_back(row.req);
    // The converter's result is still 0 here, so the failure comes from the cancelled progress and
    // not from the converter.
    EXPECT_EQ(Run(WebPublishToHTML, strPage), kTokFailed) << "cancelled";
    // Asserted first, because the loop reads the answers with the same index as the rows.
    ASSERT_EQ(s_wpConv.answers.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(s_wpConv.answers[i].dwResult, rows[i].dwResult);
        EXPECT_EQ(s_wpConv.answers[i].strOutput, rows[i].strOutput);
    }
    EXPECT_EQ(std::count(s_wpReported.begin(), s_wpReported.end(), 256), 1) << "the cut tag records no memory once";
}

TEST_F(WebPublishTest, BoxGraphicsAreNamedUniquelyInTheHelperFolderInTheirChosenFormat)
{
    RegisterConverter();
    // Puts the name into the document's prefix area; the request carries what that call returns,
    // not the text.
    const auto namePacket = [](const char* pszName) {
        const QMFNAME name{kQmfnAnsi, const_cast<char*>(pszName), nullptr};
        return LPARAM(QmxCreatePrefixFilename(g_eng.pfx.pArea, &name, 0x21));
    };
    // The properties for packet 7, which only the third box refers to. They make its path end in
    // .jpg although the name ends in .gif, and they supply the alternative text.
    g_gfxHtmlPropsSeam[7] = GFXHTMLPROPS{{{11, u""}, {0, u"A chart"}}};
    // The script keeps the addresses of these records, so they must stay in place until the run is
    // over.
    WEBBOXREQUEST boxes[4];
    boxes[2].propertiesPacket = 7;
    // The first two names become the same once the asterisks and capitals are gone. The second
    // file is therefore ole1.gif, while its alternative text remains ole.gif.
    s_wpConv.script = {
        {0, namePacket("*OLE*"), &boxes[0], 0, false},
        {0, namePacket("*ole*"), &boxes[1], 0, false},
        {0, namePacket("My Chart.gif"), &boxes[2], 0, false},
        {0, namePacket("pic.gif"), &boxes[3], 0, false},
    };
    const std::string strPage = PathJoin(m_strDir, "My Report.htm");
    (void)Run(WebPublishToHTML, strPage);
    struct ROW {
        const char* pszPath;
        const char* pszAlt;
    } rows[] = {
        {"myreport/ole.gif", "ole.gif"},
        {"myreport/ole1.gif", "ole.gif"},
        {"myreport/mychart.jpg", "A chart"},
        {"myreport/pic.gif", "pic.gif"},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].pszPath);
        EXPECT_EQ(boxes[i].imagePath, rows[i].pszPath);
        EXPECT_EQ(boxes[i].altText, rows[i].pszAlt);
    }
    // The program's own graphics cannot be drawn here: each conversion is logged as failed and
    // the converter goes on with the next request.
    const std::string strLog = LogText();
    size_t cFailed = 0;
    // Each search starts one past the last hit, so every line is counted once.
    for (size_t i = strLog.find("FAILED: Error converting file."); i != std::string::npos;
         i = strLog.find("FAILED: Error converting file.", i + 1))
        ++cFailed;
    EXPECT_EQ(cFailed, 4u) << strLog;
    // A failed graphic is reported once for each box as well as logged, and none of them stops the
    // script.
    EXPECT_EQ(std::count(s_wpReported.begin(), s_wpReported.end(), kWebErrConversion), 4);
    // The table is global, and the next test would otherwise find these properties.
    g_gfxHtmlPropsSeam.clear();
}

TEST_F(WebPublishTest, TheXmlSavesEntriesListAndUploadTheCurrentList)
{
    // Without a list of the run: the out-of-memory error, nothing listed or sent.
    FrmSetCurDocWndInfo(nullptr);
    // The window record was taken away above, so there is nowhere to keep a list. The listing then
    // reports code 256, and the upload answers 0 without adding a second report.
    EXPECT_EQ(WebGetCreatedFileList(nullptr), nullptr);
    EXPECT_EQ(WebListForXmlSave(m_strDir.c_str()), 0);
    EXPECT_EQ(s_wpReported, (std::vector<int>{256}));
    EXPECT_EQ(WebUploadForXmlSave(), 0);
    FrmSetCurDocWndInfo(&m_info);

    CreatedFileList* pList = WebGetCreatedFileList(PathJoin(m_strDir, "doc.xml").c_str());
    ASSERT_NE(pList, nullptr);
    const std::string strImage = PathJoin(m_strDir, "image.gif");
    TestWriteFile(strImage, "GIF89a");
    auto* pFile = new CreatedFile(pList, kCreatedBoxGraphic);
    // The record's fields are plain char arrays and strcpy checks nothing, so the test folder's
    // path has to fit.
    std::strcpy(pFile->destination, strImage.c_str());
    std::strcpy(pFile->publishName, "image.gif");
    ASSERT_EQ(pList->Add(pFile), 1);
    auto* pGone = new CreatedFile(pList, kCreatedBoxGraphic);
    // Both records name the same existing file, so only the in-use flag can explain why one copy
    // arrives and the other does not.
    std::strcpy(pGone->destination, strImage.c_str());
    std::strcpy(pGone->publishName, "gone.gif");
    pGone->inUse = FALSE;
    ASSERT_EQ(pList->Add(pGone), 1);

    const std::string strOut = PathJoin(m_strDir, "out");
    std::filesystem::create_directories(strOut);
    // Listing only prepares the upload: it sets the publish mode and gives the list a server
    // record with the folder and an empty host. The files are copied by the upload below.
    ASSERT_EQ(WebListForXmlSave(strOut.c_str()), 1);
    EXPECT_EQ(g_wWebPublishMode, kWebModePublish);
    ASSERT_NE(pList->server, nullptr);
    EXPECT_STREQ(pList->server->folder, strOut.c_str());
    EXPECT_STREQ(pList->server->host, "");

    // The upload sweeps the records no longer in use and copies the rest to the folder.
    EXPECT_EQ(WebUploadForXmlSave(), 1);
    EXPECT_EQ(g_wWebPublishMode, kWebModeNone);
    EXPECT_EQ(TestReadFile(PathJoin(strOut, "image.gif")), "GIF89a");
    EXPECT_FALSE(std::filesystem::exists(PathJoin(strOut, "gone.gif")));
    // The sweep has taken pGone out of the list, so its pointer must not be used from here on;
    // pFile is left as the only record.
    EXPECT_EQ(pList->head, pFile);
    EXPECT_EQ(pFile->next, nullptr);
}

} // namespace

// webaddress_test.cpp: telling addresses from file names, the path helpers, completing a link's
// file name, and the web-browse library's binding and the hyperlink dialog's launcher.
#include "core/errreport.h"
#include "core/settings.h"
#include "files/webaddress.h"
#include "files/webbrowser.h"
#include "files/webpaths.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "platform/path.h"
#include "platform/win/library.h"
#include "reportcheck.h"
#include "support/seamcalls.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

namespace {

// The two questions are independent, and the rows hold all four pairs of answers. A colon as
// second character counts as a drive, so "c:\docs\a.qmd" is a file address but no address, while
// "host:80" is an address but no file address.
TEST(WebAddressTests, AddressesAndFileAddressesAsATable)
{
    const struct {
        const char* pszText;
        int nAddress;        // WebIsAddress
        int nFileAddress;    // WebIsFileAddress
    } rows[] = {
        {"plan.old.txt", 1, 0},              // two dots
        {"report.qmd", 0, 0},                // one dot, extension not in the table
        {"report.htm", 1, 1},                // known extension
        {"c:\\docs\\a.htm", 1, 1},           // the ':' is a drive's
        {"c:\\docs\\a.qmd", 0, 1},
        {"x::ODMA\\dms\\doc", 0, 1},         // never an address; its colon is a drive's
        {"::ODMA\\a.b.c", 0, 0},             // not even with two dots
        {"http://x/::ODMA", 1, 0},           // a scheme is tested first
        {"a//b::ODMA", 1, 0},                // and so is "//"
        {"mailto:me", 1, 0},                 // scheme alone
        {"NEWS:comp.lang", 1, 0},
        {"FILE://tmp/a.qmd", 1, 1},
        {"srv://x", 1, 0},
        {"//server/share", 1, 0},
        {"host:80", 1, 0},                   // a ':' that is not the second character
        {"pic.GIF", 1, 1},
        {"notes", 0, 0},
        {"", 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszText);
        EXPECT_EQ(WebIsAddress(row.pszText), row.nAddress);
        EXPECT_EQ(WebIsFileAddress(row.pszText), row.nFileAddress);
    }
    // A null text is accepted and answers 0, just as the empty text in the table does.
    EXPECT_EQ(WebIsAddress(nullptr), 0);
    EXPECT_EQ(WebIsFileAddress(nullptr), 0);
}

TEST(WebAddressTests, SchemesDotsAndAnchors)
{
    EXPECT_EQ(WebIsFtpOrHttp("HTTP://a"), 1);
    EXPECT_EQ(WebIsFtpOrHttp("ftp://a"), 1);
    // Only the http and ftp schemes count, in either letter case; https is not taken as http with
    // a letter more.
    EXPECT_EQ(WebIsFtpOrHttp("https://a"), 0);
    EXPECT_EQ(WebIsFtpOrHttp("file://a"), 0);
    // Every dot counts, including one at the end of the text.
    EXPECT_EQ(WebCountDots("a.b.c."), 3);
    EXPECT_EQ(WebCountDots(nullptr), 0);

    const struct {
        const char* pszIn;
        const char* pszAddress;
        const char* pszAnchor;
    } rows[] = {
        {"http://x/a.htm#top#2", "http://x/a.htm", "top#2"},   // the first '#' splits
        {"http://x/a.htm", "http://x/a.htm", ""},
        {"report.qmd#part", "report.qmd#part", ""},            // not an address: left whole
        {"http://x/#", "http://x/", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszIn);
        std::string strAddress = row.pszIn;
        // The anchor starts with old text to show that the split empties it when there is no '#',
        // so a caller never keeps the anchor of an earlier address.
        std::string strAnchor = "old";
        WebSplitAnchor(strAddress, strAnchor);
        EXPECT_EQ(strAddress, row.pszAddress);
        EXPECT_EQ(strAnchor, row.pszAnchor);
    }
}

// Four groups of path helpers, each checked on its own: splitting a path, setting an extension,
// making a folder absolute, and building or cleaning URLs.
TEST(WebAddressTests, PathHelpersAsATable)
{
    // An extension is split off only if it has at most five characters with its dot: ".html" and
    // ".jpeg" just fit, while ".backup" has seven and stays in the name. The folder keeps its last
    // '/', so "/x/y/" is all folder and has an empty name.
    const struct {
        const char* pszPath;
        const char* pszFolder;
        const char* pszName;
        const char* pszExtension;
    } splits[] = {
        {"/web/My Report.htm", "/web/", "My Report", "htm"},
        {"/web/page.html", "/web/", "page", "html"},
        {"a.jpeg", "", "a", "jpeg"},
        {"/x/notes.backup", "/x/", "notes.backup", ""},   // longer than five with its dot
        {"/x/.hidden", "/x/", ".hidden", ""},
        {"/x/y/", "/x/y/", "", ""},
        {"a.b.gif", "", "a.b", "gif"},
    };
    for (const auto& row : splits) {
        SCOPED_TRACE(row.pszPath);
        const WEBPATHPARTS parts = WebSplitPath(row.pszPath);
        EXPECT_EQ(parts.strDrive, "");
        EXPECT_EQ(parts.strFolder, row.pszFolder);
        EXPECT_EQ(parts.strName, row.pszName);
        EXPECT_EQ(parts.strExtension, row.pszExtension);
    }

    // Kinds 1, 2 and 3 give "htm", "gif" and "jpg". With fCut the old extension goes first, so
    // "pic.bmp" becomes "pic.gif"; without it the new one is added behind, as in "pic.bmp.jpg".
    const struct {
        const char* pszName;
        int nKind;
        bool fCut;
        const char* pszResult;
    } extensions[] = {
        {"pic.bmp", 2, true, "pic.gif"},
        {"pic.bmp", 3, false, "pic.bmp.jpg"},
        {"page", 1, true, "page.htm"},
        {"pic.bmp", 0, true, "pic.bmp"},    // kind 0 changes nothing
        {"pic.bmp", 9, true, "pic"},        // a kind outside the table only cuts
    };
    for (const auto& row : extensions) {
        SCOPED_TRACE(row.pszResult);
        std::string strName = row.pszName;
        WebSetExtension(strName, row.nKind, row.fCut);
        EXPECT_EQ(strName, row.pszResult);
    }

    // A relative folder is joined to the folder of the reference file: "pics" beside "/web/a.htm"
    // gives "/web/pics/". The result ends in one '/', whether or not the input had it. A reference
    // without a folder has nothing to add, so "pics/" stays relative.
    const struct {
        const char* pszFolder;
        const char* pszReference;
        const char* pszResult;
    } folders[] = {
        {"pics", "/web/a.htm", "/web/pics/"},
        {"/abs/pics", "/web/a.htm", "/abs/pics/"},
        {"pics/", "a.htm", "pics/"},
    };
    for (const auto& row : folders) {
        SCOPED_TRACE(row.pszFolder);
        std::string strFolder = row.pszFolder;
        WebMakeAbsoluteFolder(strFolder, row.pszReference);
        EXPECT_EQ(strFolder, row.pszResult);
    }

    // Characters with a meaning in URLs are written as percent codes: space as %20, '#' as %23,
    // and below '%' as %25 and '?' as %3F. The slashes between folders stay.
    EXPECT_EQ(WebFileUrl(std::string_view("/web/my pic#1.gif")), "file:///web/my%20pic%231.gif");
    EXPECT_EQ(WebFileUrl(std::string_view("/a/100%?.htm")), "file:///a/100%25%3F.htm");
    EXPECT_EQ(WebFileUrl(std::string_view("rel/a.htm")), "rel/a.htm") << "only absolute paths become URLs";
    // The prefix is matched without regard to letter case. The next line has only part of it, and
    // then the text comes back unchanged.
    EXPECT_EQ(WebStripInternetPrefix("@dadEDADAR\\:INTERNET\\http://x"), "http://x");
    EXPECT_EQ(WebStripInternetPrefix("@DADedadar\\:Intern"), "@DADedadar\\:Intern");
}

// Makes a record of its own the current document window, so that a test decides which folder names
// are completed against.
class WebPathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pSaved = FrmCurDocWndInfo();
        FrmSetCurDocWndInfo(&m_info);
    }
    // The record is a member of the fixture and goes away with it, so the current-window pointer
    // must be put back before that.
    void TearDown() override { FrmSetCurDocWndInfo(m_pSaved); }
    DOCWNDINFO m_info{};
    DOCWNDINFO* m_pSaved = nullptr;
};

TEST_F(WebPathsTest, CompletingJoinsBareNamesToTheDocumentsFolder)
{
    m_info.fileName = "/docs/letters/main.qmd";
    // The two functions differ in the last two rows: WebCompletePath joins any name without '/' to
    // the document's folder, while WebMakeAbsolute leaves addresses and "::ODMA" names as they
    // are.
    const struct {
        const char* pszIn;
        const char* pszCompleted;   // WebCompletePath
        const char* pszAbsolute;    // WebMakeAbsolute
    } rows[] = {
        {"a.qmd", "/docs/letters/a.qmd", "/docs/letters/a.qmd"},
        {"sub/a.qmd", "sub/a.qmd", "sub/a.qmd"},          // a path with '/' stays
        {"/x/a.qmd", "/x/a.qmd", "/x/a.qmd"},
        {"plan.old.txt", "/docs/letters/plan.old.txt", "plan.old.txt"},   // an address stays
        {"x::ODMA\\y", "/docs/letters/x::ODMA\\y", "x::ODMA\\y"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszIn);
        std::string strPath = row.pszIn;
        WebCompletePath(strPath);
        EXPECT_EQ(strPath, row.pszCompleted);
        // Both functions change the string in place, so the second one needs the input again.
        strPath = row.pszIn;
        WebMakeAbsolute(strPath);
        EXPECT_EQ(strPath, row.pszAbsolute);
    }
    // An untitled window (or none) completes against the current folder.
    m_info.fileName = "";
    // With an empty file name there is no document folder, so the current folder takes its place;
    // below, having no window at all gives the same result.
    std::string strPath = "a.qmd";
    WebCompletePath(strPath);
    EXPECT_EQ(strPath, PathJoin(PathAbsolute("."), "a.qmd"));
    FrmSetCurDocWndInfo(nullptr);
    strPath = "b.qmd";
    WebCompletePath(strPath);
    EXPECT_EQ(strPath, PathJoin(PathAbsolute("."), "b.qmd"));
}

// Sets the language to "EN", which makes the library's name "brswebEN.dll", and starts and ends
// each test with no library bound.
class WebBrowseLibraryTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // The language is global and is copied as four raw bytes, closing zero included; TearDown
        // writes the same bytes back.
        std::memcpy(m_szSavedLanguage, g_szAppLanguage, sizeof(m_szSavedLanguage));
        std::strcpy(g_szAppLanguage, "EN");
        WebFreeBrowseLibrary();
    }
    void TearDown() override
    {
        // The library is freed while its component is still registered, and the base class is torn
        // down last, the reverse of SetUp.
        WebFreeBrowseLibrary();
        (void)PlatUnregisterComponent("brswebEN.dll");
        std::memcpy(g_szAppLanguage, m_szSavedLanguage, sizeof(m_szSavedLanguage));
        ReportTest::TearDown();
    }
    char m_szSavedLanguage[4] = {};
};

// A counter outside the function, since the library entry takes no arguments and can reach nothing
// else.
int g_nWebBrowseAvailableCalls = 0;
int WebBrowseTestAvailable()
{
    ++g_nWebBrowseAvailableCalls;
    return 1;
}

TEST_F(WebBrowseLibraryTest, AMissingLibraryIsReportedByNameAndAnswersZero)
{
    EXPECT_EQ(WebBrowseLibraryName(), "brswebEN.dll");
    EXPECT_EQ(WebLoadBrowseLibrary(), 0);
    // The failed load leaves a pending error whose argument is the library's file name.
    const PENDINGERROR e = TakePending();
    EXPECT_EQ(e.dwClass, 4u);
    EXPECT_EQ(e.dwCode, 3787u);
    EXPECT_EQ(e.dwStyle, 0x40u);
    EXPECT_EQ(e.strArg, "brswebEN.dll");
    EXPECT_EQ(g_webBrowseLib.hModule, nullptr);
    EXPECT_EQ(g_webBrowseLib.pfnBrowseWebAvailable, nullptr);
}

// The library is registered with only one of its functions. Loading still answers 1, so a caller
// must test each function pointer for null before using it.
TEST_F(WebBrowseLibraryTest, ALoadedLibraryIsBoundOnceAndItsMissingFunctionsStayNull)
{
    ASSERT_TRUE(PlatRegisterComponent(
        "brswebEN.dll", {{"BrowseWebAvailable", reinterpret_cast<FARPROC>(reinterpret_cast<void*>(WebBrowseTestAvailable))}}));
    EXPECT_EQ(WebLoadBrowseLibrary(), 1);
    // The handle is kept in a local because its reference count is asked for again after the
    // library has been freed.
    const HMODULE hFirst = g_webBrowseLib.hModule;
    ASSERT_NE(hFirst, nullptr);
    EXPECT_EQ(PlatLibraryRefCount(hFirst), 1u);
    EXPECT_EQ(WebLoadBrowseLibrary(), 1);
    EXPECT_EQ(PlatLibraryRefCount(hFirst), 1u) << "a second call loads nothing more";
    ASSERT_NE(g_webBrowseLib.pfnBrowseWebAvailable, nullptr);
    g_nWebBrowseAvailableCalls = 0;
    EXPECT_EQ(g_webBrowseLib.pfnBrowseWebAvailable(), 1);
    EXPECT_EQ(g_nWebBrowseAvailableCalls, 1);
    EXPECT_EQ(g_webBrowseLib.pfnBrowseWeb, nullptr);
    EXPECT_EQ(g_webBrowseLib.pfnBrowseWebForURL, nullptr);
    // No error is pending although two functions were not found: a missing function is not
    // reported, only a missing library is.
    EXPECT_EQ(TakePending().dwCode, 0u);
    WebFreeBrowseLibrary();
    EXPECT_EQ(PlatLibraryRefCount(hFirst), 0u);
    EXPECT_EQ(g_webBrowseLib.pfnBrowseWebAvailable, nullptr);
}

TEST(WebHyperlinkLauncherTests, BothCommandsRunTheHyperlinkDialogAndAnswerOne)
{
    // Two commands share this launcher, and both must run the same dialog with the same help
    // context, 0x20000 + 39 or 131111.
    for (const WPARAM wCommand : {WPARAM(0x800A), WPARAM(0x8047)}) {
        SCOPED_TRACE(wCommand);
        EngSeamCallsClear();
        EXPECT_EQ(WebHyperlinkDlgLauncher(nullptr, 0, wCommand, 0), 1);
        ASSERT_EQ(EngSeamCalls().size(), 1u);
        EXPECT_STREQ(EngSeamCalls()[0].pszName, "CHyperlinkDlg");
        EXPECT_EQ(EngSeamCalls()[0].lValue, 0x20000 + 39);
    }
}

} // namespace

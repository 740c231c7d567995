// versions_test.cpp: the suggested file names of windows of every kind and use, and the version
// commands without the versioning component and with a component the test registers: the
// versions' target names beside the document, what a failed retrieve or replacement leaves, and
// the command state that follows the component.
#include "files/suggestname.h"
#include "display/screen/blankquery.h"
#include "files/templatecmds.h"
#include "files/versions.h"
#include "files/webpublish.h"

#include "buildpaths.h"
#include "core/token.h"
#include "files/apphooks.h"
#include "frame/attachedframe.h"
#include "frame/docwndinfo.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/library.h"
#include "platform/win/msgbox.h"
#include "platform/win/registry.h"
#include "support/seamcalls.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The window the suggested-name hooks describe.
struct VERSWINDOW {
    // When this is false the information hook returns FALSE and fills nothing, which is how a row
    // describes having no window. The last row of the table relies on it and expects number 0, not
    // the 3 set below.
    bool fWindow = true;
    // An empty path makes the window untitled, so its name is made from its kind and number.
    const char* pszPath = "";
    const char* pszManagement = "";
    // The default of 3 is where "Document3", "Doc3" and "Template3" in the expected names come
    // from; a row that sets 12 expects "Doc12.qmd".
    WORD wNumber = 3;
    int nKind = kDocKindOrdinary;
    BOOL fDefaultExt = TRUE;
    int nCheck = 0;            // what the name check answers (0 valid)
};
// The hooks are plain functions that get no context, so the window they describe has to be global.
// The fixture resets it before and after each test.
VERSWINDOW g_versWindow;

// Answers the save-window hook from g_versWindow. On FALSE the caller's record is left as it was,
// so nothing in it may be relied on then.
BOOL VersWindowInfo(FILSAVEWINDOW* p)
{
    if (!g_versWindow.fWindow)
        return FALSE;
    // snprintf cuts an overlong text to the field's size and still ends it with a zero.
    std::snprintf(p->szPath, sizeof p->szPath, "%s", g_versWindow.pszPath);
    std::snprintf(p->szManagementName, sizeof p->szManagementName, "%s", g_versWindow.pszManagement);
    p->wDocumentNumber = g_versWindow.wNumber;
    return TRUE;
}
int VersWindowKind(HWND) { return g_versWindow.nKind; }
BOOL VersDefaultExt() { return g_versWindow.fDefaultExt; }
int VersCheckName(LPCSTR, BOOL, BOOL) { return g_versWindow.nCheck; }

// Replaces four of the application hooks so that a suggested name depends only on g_versWindow and
// the resource file, and puts the whole table back afterwards.
class SuggestName : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The hook table is shared by the whole test program, so it is copied before the first
        // hook is replaced; TearDown writes this copy back.
        m_saved = g_filAppHooks;
        g_filAppHooks.pfnSaveWindowInfo = VersWindowInfo;
        g_filAppHooks.pfnWindowDocumentKind = VersWindowKind;
        g_filAppHooks.pfnUseDefaultExtension = VersDefaultExt;
        g_filAppHooks.pfnCheckFileName = VersCheckName;
        // A fatal failure here makes GoogleTest skip the test body, but TearDown still runs. The
        // hook table must therefore have been saved before this line.
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        g_versWindow = VERSWINDOW{};
    }
    void TearDown() override
    {
        g_filAppHooks = m_saved;
        g_versWindow = VERSWINDOW{};
        WresReset();
    }
    FILAPPHOOKS m_saved{};
};

// Each row starts from the VERSWINDOW defaults and names only what differs. The use number picks
// the form: for the default untitled window 0 gives "Document3", 1 gives "Document3.qmd" and 2
// gives "Doc3.qmd".
TEST_F(SuggestName, EachWindowAndUseSuggestsItsName)
{
    // Members named in a row's braces must follow the declaration order of VERSWINDOW, because C++
    // designated initializers may not be reordered.
    struct ROW {
        const char* name;
        VERSWINDOW window;
        int nUse;
        const char* pszExpected;
    } rows[] = {
        {"untitled, use 0: never an extension", {}, 0, "Document3"},
        {"untitled, use 1 with the default extension", {}, 1, "Document3.qmd"},
        {"untitled, use 1 without it", {.fDefaultExt = FALSE}, 1, "Document3"},
        {"untitled, use 2: the short text", {}, 2, "Doc3.qmd"},
        {"untitled, use 3", {.wNumber = 12}, 3, "Doc12.qmd"},
        {"a template window", {.nKind = kDocKindTemplate}, 1, "Template3.qmt"},
        {"a template window, use 0 keeps its extension", {.nKind = kDocKindTemplate, .fDefaultExt = FALSE}, 0, "Template3.qmt"},
        {"a template window, use 3", {.wNumber = 4, .nKind = kDocKindTemplate}, 3, "Tem4.qmt"},
        {"a named document: its file name", {.pszPath = "/docs/letter.qmd"}, 1, "letter.qmd"},
        {"a named document that passes the check", {.pszPath = "/docs/letter.qmd"}, 2, "letter.qmd"},
        {"a named document that fails the check, use 2", {.pszPath = "/docs/letter.qmd", .nCheck = 1}, 2, "Doc3.qmd"},
        {"the check is not asked for use 1", {.pszPath = "/docs/letter.qmd", .nCheck = 1}, 1, "letter.qmd"},
        {"a document-management name whole", {.pszPath = "::ODMA\\dms\\42"}, 1, "::ODMA\\dms\\42"},
        {"a document-management name is never used for use 3", {.pszPath = "::ODMA\\dms\\42"}, 3, "Doc3.qmd"},
        {"a document-management name shows its document's name",
         {.pszPath = "::ODMA\\dms\\42", .pszManagement = "/dms/Report.qmd"}, 1, "Report.qmd"},
        {"no window: number 0", {.fWindow = false}, 1, "Document0.qmd"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_versWindow = row.window;
        // The buffer starts with other text, so a call that wrote nothing would fail the
        // comparison below.
        char sz[300] = "junk";
        // The answer is the length without the closing zero: "Document3.qmd" gives 13, "Doc3.qmd"
        // gives 8.
        EXPECT_EQ(FilSuggestFileName(sz, sizeof sz, row.nUse), int(std::strlen(row.pszExpected)));
        EXPECT_STREQ(sz, row.pszExpected);
    }
}

// While a load holds its second load flag, a named window is offered a made name.
TEST_F(SuggestName, ALoadHoldingItsNameFlagGetsAMadeName)
{
    g_versWindow = VERSWINDOW{.pszPath = "/docs/letter.qmd"};
    // The flag byte is global, so its value is kept and written back at the end; otherwise the
    // bits set here would reach later tests.
    const BYTE bSaved = g_bFmtBlankQuery;
    char sz[300] = "";
    g_bFmtBlankQuery = 0x02;
    EXPECT_GT(FilSuggestFileName(sz, sizeof sz, 1), 0);
    EXPECT_STREQ(sz, "Document3.qmd");
    // With only the lower bit set the document keeps its own name, which shows that the byte is
    // tested bit by bit and not just for being nonzero.
    g_bFmtBlankQuery = 0x01;
    EXPECT_GT(FilSuggestFileName(sz, sizeof sz, 1), 0);
    EXPECT_STREQ(sz, "letter.qmd") << "only the second flag withholds the name";
    g_bFmtBlankQuery = bSaved;
}

// A name is given whole or not at all. "Document3.qmd" has 13 characters and needs one more byte
// for the closing zero, so 13 bytes give an empty text and the answer 0, while 14 bytes are just
// enough.
TEST_F(SuggestName, ANameThatDoesNotFitGivesNothing)
{
    char sz[13] = "junk";
    EXPECT_EQ(FilSuggestFileName(sz, sizeof sz, 1), 0) << "\"Document3.qmd\" needs 14 bytes";
    EXPECT_STREQ(sz, "");
    char szFits[14] = "";
    EXPECT_EQ(FilSuggestFileName(szFits, sizeof szFits, 1), 13);
    EXPECT_STREQ(szFits, "Document3.qmd");
}

// ---- Versions ----

// The test's versioning component: what it was asked and what it answers.
struct VERSCOMPONENT {
    // The defaults describe a component that works: two versions reported, and a retrieve that
    // writes its file and answers 1. A test changes only the part it wants to fail.
    int nInfo = 1;                 // the information entry's answer
    DWORD dwVersions = 2;          // the versions it reports
    int nRetrieve = 1;             // the retrieve entry's answer
    bool fWrite = true;            // the retrieve entry writes the version
    // The size of this list also tells how often the retrieve entry was called; an empty list
    // proves that it was not.
    std::vector<std::string> targets;   // the targets the retrieve entry was given
};
// The library entries get no context pointer, so they share this global. Assigning a new
// VERSCOMPONENT restores the defaults and also empties the list of targets.
VERSCOMPONENT g_versComponent;

int VersArchive(HWND, LPCSTR) { return 1; }
int VersInfo(LPCSTR, DWORD* pdwVersions)
{
    *pdwVersions = g_versComponent.dwVersions;
    return g_versComponent.nInfo;
}
// Notes the target before anything else, so a test can check the name even when the answer is a
// failure. Writing the file and answering success are separate switches: with nRetrieve at 0 and
// fWrite still true, a file exists that the caller has to remove.
int VersRetrieve(HWND, LPCSTR, LPCSTR pszTarget)
{
    g_versComponent.targets.emplace_back(pszTarget);
    if (g_versComponent.fWrite)
        std::ofstream(pszTarget) << "version";
    return g_versComponent.nRetrieve;
}
// An entry with no effect, so that the two helper libraries have something to register.
LONG_PTR VersNothing() { return 0; }

// The cast goes through void (*)(), the generic function type, which avoids compiler warnings
// about unlike function types. The pointer must be cast back to its real signature before it is
// called.
template <class PFN>
FARPROC VersEntry(PFN pfn)
{
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(pfn));
}

// Reads the first line only. A file that cannot be opened gives an empty text, so comparing the
// result with "document" also proves that the file is still there.
std::string VersRead(const fs::path& p)
{
    std::ifstream in(p);
    std::string s;
    std::getline(in, s);
    return s;
}

// Gives each test its own folder with one document and starts with no component: nothing loaded
// and nothing registered. Tests add the registration with Register and the libraries with Install,
// separately, because some need only the first.
class Versions : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::path(TestHome()) / "versions";
        // Files left by an interrupted run would change the results: a leftover doc1.qmd would
        // move the first free name to doc2.qmd.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_doc = (m_dir / "doc.qmd").string();
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the next line runs.
        std::ofstream(m_doc) << "document";
        g_versComponent = VERSCOMPONENT{};
        PlatMsgBoxReset();
        // Drops a component that an earlier test may have left loaded, so that loading starts
        // afresh.
        FilUnloadVersions();
        Register(false);
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    }
    void TearDown() override
    {
        // The component is let go before its libraries are unregistered below, so nothing stays
        // bound to entries that are being withdrawn.
        FilUnloadVersions();
        Register(false);
        for (const char* psz : {kFilVersionsImplodeLibrary, kFilVersionsSupportLibrary, "qmver.dll"})
            PlatUnregisterComponent(psz);
        m_records.clear();
        FrmSetCurDocWndInfo(nullptr);
        PlatMsgBoxReset();
        WresReset();
        fs::remove_all(m_dir);
    }
    // Writes or removes the component's registration and its server file.
    void Register(bool fThere)
    {
        const std::string strServer = (m_dir / "qmver.dll").string();
        // The result is ignored because the key is often not there: SetUp and TearDown both call
        // this without knowing whether a test registered anything.
        if (!fThere) {
            (void)RegDeleteKeyA(HKEY_CLASSES_ROOT, kFilVersionsServerKey);
            return;
        }
        HKEY hKey = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, kFilVersionsServerKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey,
                                  nullptr),
                  ERROR_SUCCESS);
        // A null value name writes the key's default value, here the server's path. The size
        // counts the closing zero, as REG_SZ data requires.
        ASSERT_EQ(RegSetValueExA(hKey, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(strServer.c_str()),
                                 DWORD(strServer.size() + 1)),
                  ERROR_SUCCESS);
        (void)RegCloseKey(hKey);
        // Only the file's existence matters, so any text will do; the entry points come from
        // Install.
        std::ofstream(strServer) << "server";
    }
    // Registers the component's three libraries.
    static void Install()
    {
        // A failed ASSERT leaves only this function, not the test that called it. The tests
        // therefore check next that FilLoadVersions answers 0.
        ASSERT_TRUE(PlatRegisterComponent(kFilVersionsImplodeLibrary, {{"Implode", VersEntry(VersNothing)}}));
        ASSERT_TRUE(PlatRegisterComponent(kFilVersionsSupportLibrary, {{"Support", VersEntry(VersNothing)}}));
        ASSERT_TRUE(PlatRegisterComponent("qmver.dll", {{kFilVersionsArchiveEntry, VersEntry(VersArchive)},
                                                        {kFilVersionsInfoEntry, VersEntry(VersInfo)},
                                                        {kFilVersionsRetrieveEntry, VersEntry(VersRetrieve)}}));
    }
    // An open document window's record showing the path.
    DOCWNDINFO* OpenWindow(const std::string& strPath)
    {
        // Each record is allocated by itself, so its address stays the same when the vector grows.
        // The frame stage and the caller are given that address.
        m_records.push_back(std::make_unique<DOCWNDINFO>());
        DOCWNDINFO* p = m_records.back().get();
        p->ownsBinding = 1;
        p->fileName = strPath.c_str();
        (void)m_frames.Add(p);
        return p;
    }
    fs::path m_dir;
    std::string m_doc;
    std::vector<std::unique_ptr<DOCWNDINFO>> m_records;
    CAttachedFrameStage m_frames;   // each open window's frame
};

TEST_F(Versions, WithoutTheComponentNothingLoadsAndTheCommandsFail)
{
    EXPECT_EQ(FilVersionsInstalled(), FALSE);
    EXPECT_EQ(FilLoadVersions(), -96);
    // Registered, but its libraries are missing.
    Register(true);
    // The installed check looks at the registration and its file only. It can therefore say TRUE
    // while loading still fails with -96, as the next line shows.
    EXPECT_EQ(FilVersionsInstalled(), TRUE) << "the registration names a file that exists";
    EXPECT_EQ(FilLoadVersions(), -96);
    // A window with a path: the retrieve reports the missing component and fails.
    DOCWNDINFO info{};
    info.fileName = m_doc.c_str();
    FrmSetCurDocWndInfo(&info);
    CQMToken tok(0x859F);
    EXPECT_EQ(TavixVersionRetrieveCurrentDlg(&tok), -96);
    EXPECT_EQ(PlatMsgBoxCount(), 0u) << "no question was asked";
    // Without a path it says the document has no versions.
    info.fileName = "";
    // The answer is the same -96 as with a path; only the message box count tells the two cases
    // apart.
    EXPECT_EQ(TavixVersionRetrieveCurrentDlg(&tok), -96);
    EXPECT_EQ(PlatMsgBoxCount(), 1u);
    EXPECT_EQ(VersRead(m_doc), "document");
}

TEST_F(Versions, ARegistrationWhoseFileIsGoneIsNotInstalled)
{
    Register(true);
    // The registry key stays and only the file goes, so the check has to look at the disk as well.
    fs::remove(m_dir / "qmver.dll");
    EXPECT_EQ(FilVersionsInstalled(), FALSE);
}

TEST_F(Versions, TheTargetIsTheFirstFreeNumberedNameBesideTheDocument)
{
    // The number goes between name and extension and counts up from 1 until no such file exists:
    // doc.qmd gives doc1.qmd, and doc2.qmd once doc1.qmd is taken.
    EXPECT_EQ(FilVersionTargetName(m_doc.c_str()), (m_dir / "doc1.qmd").string());
    std::ofstream(m_dir / "doc1.qmd") << "taken";
    EXPECT_EQ(FilVersionTargetName(m_doc.c_str()), (m_dir / "doc2.qmd").string());
    // The only dot belongs to the folder "x.y", so the name has no extension and the number goes
    // at its end.
    EXPECT_EQ(FilVersionTargetName("/x.y/readme"), "/x.y/readme1") << "a dot of a folder is no extension";
}

TEST_F(Versions, ARetrieveWritesBesideTheDocumentAndNothingIsLeftWhenItCannotGoOn)
{
    Register(true);
    Install();
    ASSERT_EQ(FilLoadVersions(), 0);
    ASSERT_EQ(FilLoadVersions(), 0) << "loaded once";

    // Nothing archived: the retrieve entry is never asked.
    g_versComponent.dwVersions = 0;
    EXPECT_EQ(FilRetrieveVersion(m_doc.c_str()), 0);
    EXPECT_TRUE(g_versComponent.targets.empty());

    // The component writes nothing usable: the target goes again.
    g_versComponent = VERSCOMPONENT{};
    // fWrite is still true, so doc1.qmd is created and then the entry answers failure. The check
    // that the file is gone thus tests a real removal.
    g_versComponent.nRetrieve = 0;
    EXPECT_EQ(FilRetrieveVersion(m_doc.c_str()), 0);
    ASSERT_EQ(g_versComponent.targets.size(), 1u);
    EXPECT_EQ(g_versComponent.targets[0], (m_dir / "doc1.qmd").string());
    EXPECT_FALSE(fs::exists(m_dir / "doc1.qmd"));

    // Nine documents are open: the version cannot be opened and goes; doc1.qmd exists, so the
    // version was written as doc2.qmd, and doc1.qmd stays as it was.
    g_versComponent = VERSCOMPONENT{};
    // This takes the first free name, so the version must go to doc2.qmd, and the clean-up must
    // remove that file and not this one.
    std::ofstream(m_dir / "doc1.qmd") << "older";
    for (int i = 0; i < 9; ++i)
        (void)OpenWindow((m_dir / ("other" + std::to_string(i) + ".qmd")).string());
    PlatMsgBoxQueueAnswer(IDNO);
    EXPECT_EQ(FilRetrieveVersion(m_doc.c_str()), 0);
    ASSERT_EQ(g_versComponent.targets.size(), 1u);
    EXPECT_EQ(g_versComponent.targets[0], (m_dir / "doc2.qmd").string());
    EXPECT_FALSE(fs::exists(m_dir / "doc2.qmd"));
    EXPECT_EQ(VersRead(m_dir / "doc1.qmd"), "older");
    EXPECT_EQ(VersRead(m_doc), "document");
}

// The document itself is open and the question is answered with yes, but its window stays open.
// The retrieve must then answer 0, leave the document's text alone and delete the version it had
// written to doc1.qmd.
TEST_F(Versions, TheDocumentStaysWhenItsWindowDoesNotClose)
{
    Register(true);
    Install();
    ASSERT_EQ(FilLoadVersions(), 0);
    (void)OpenWindow(m_doc);
    // The answer is queued before the call because the question comes up inside it.
    PlatMsgBoxQueueAnswer(IDYES);
    EXPECT_EQ(FilRetrieveVersion(m_doc.c_str()), 0);
    EXPECT_EQ(VersRead(m_doc), "document") << "the open document is never replaced under its window";
    EXPECT_FALSE(fs::exists(m_dir / "doc1.qmd")) << "the version went again";
    const std::vector<MSGBOXRECORD> boxes = PlatMsgBoxRecords(1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].strText.find(m_doc), std::string::npos) << "the question names the document";
}

// Each launcher is called with its command and must run exactly one dialog, seen as one recorded
// seam call with the class name and help context. For the first row the context is 0x20000 + 250,
// which is 131322.
TEST_F(Versions, TheLaunchersRunTheirDialogsAndAnswerOne)
{
    const struct {
        int (*pfn)(HWND__*, UINT, WPARAM, LPARAM);
        WPARAM wCommand;
        const char* pszClass;
        LONG lHelpContext;             // the template + 0x20000
    } rows[] = {
        {FilLaunchUndeleteDlg, 0x8004, "CUndeleteNewDlg", 0x20000 + 250},
        {FilLaunchWordLetterspaceDlg, 0x801A, "CWordLetterSpacingNewDlg", 0x20000 + 240},
        {FilLaunchInternetPublisherDlg, 0x804D, "CInternetPublisherDlg", 0x20000 + 172},
        {FilLaunchAssociateDlg, 0x80A5, "CAssociateDlg", 0x20000 + 312},
        {FilTemplateCopyObjectLauncher, 0x8048, "CTemplateCopyRemoveDialog", 0x20000 + 338},
        {FilTemplateDescriptionLauncher, 0x80B1, "CTemplateDescriptionDialog", 0x20000 + 336},
        {FilWebNewLauncher, 0x80B6, "CWebNewDocDlg", 0x20000 + 536},
        {WebPublishDlgLauncher, 0x80B7, "CHTMLPublishDlg", 0x20000 + 121},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszClass);
        // The record is emptied for each row; otherwise the count of one and the entry at index 0
        // would include the launchers before it.
        EngSeamCallsClear();
        EXPECT_EQ(row.pfn(nullptr, 0, row.wCommand, 0), 1);
        ASSERT_EQ(EngSeamCalls().size(), 1u);
        EXPECT_STREQ(EngSeamCalls()[0].pszName, row.pszClass);
        EXPECT_EQ(EngSeamCalls()[0].lValue, row.lHelpContext);
    }
}

} // namespace

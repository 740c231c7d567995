// templatelists_test.cpp: template paths and names, the template and group lists over fixture
// template folders, the new-document command run through the new-document component's dialog,
// and the prompt-building macro.
#include "core/shelltest.h"

#include "cmdnumbers.h"
#include "core/filconnect.h"
#include "core/newdocdlg.h"
#include "core/regkey.h"
#include "core/token.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "files/apphooks.h"
#include "files/templatelists.h"
#include "format/interp/services.h"
#include "platform/com/comclass.h"
#include "platform/filetest.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"
#include "support/dlgsupport.h"
#include "display/dspstate.h"

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The settings the hooks answer in these tests.
struct TLSETTINGS {
    // These strings own the text behind the pointers the hooks return, so a pointer handed out
    // earlier stops being valid once its string is assigned again.
    std::string strFolder, strAdditional, strDefault, strLanguage = "EN";
};
// Global because the hooks are plain function pointers and can carry no state. The fixture resets
// it in SetUp; the tests then change single members between calls.
TLSETTINGS g_tlSettings;

// Answers the template setting hook out of g_tlSettings. The folder and the additional folder have
// their own cases, and any other selector gets the default template's name.
const char* TlSetting(int nWhich)
{
    switch (nWhich) {
    case kFilTemplateSettingFolder:
        return g_tlSettings.strFolder.c_str();
    case kFilTemplateSettingAdditional:
        return g_tlSettings.strAdditional.c_str();
    default:
        return g_tlSettings.strDefault.c_str();
    }
}
const char* TlLanguage() { return g_tlSettings.strLanguage.c_str(); }

// The program's dialog templates, as the build compiles them.
std::string TlProgramDialogs()
{
    // Opened in binary mode so that the bytes reach the resource reader without line-end
    // translation. If the file can't be opened the result is simply an empty string.
    std::ifstream in(QM_SOURCE_DIR "/res/en/dialogs.txt", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A template file made by the program's own container writer.
void TlWriteTemplate(const std::string& strPath)
{
    // The name object is released only after the file is closed. ASSERT_NE needs a function
    // returning void, and a failure leaves only this helper: the calling test is marked failed but
    // runs on.
    QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, strPath.c_str());
    WFILE* f = createQMCFile(pName, 1, 10, 2, 1);
    ASSERT_NE(f, nullptr) << strPath;
    wclose(f);
    WioQMFNameFree(pName);
}

// A ".grp" file holding these bytes.
void TlWriteGroup(const std::string& strPath, const std::u16string& text, bool fTerminate)
{
    // Each UTF-16 unit is written low byte first whatever the host's own byte order: U+00E9
    // becomes E9 00, and the letter O becomes 4F 00.
    std::string bytes;
    for (char16_t c : text) {
        bytes += char(c & 0xFF);
        bytes += char(c >> 8);
    }
    // The terminator is one 16-bit zero, so two bytes. Leaving it out makes the reader find the
    // end from the file's length or from its own limit.
    if (fTerminate)
        bytes += std::string(2, '\0');
    TestWriteFile(strPath, bytes);
}

// Fixture for the list tests: two empty template folders under a test root, hooks that answer from
// g_tlSettings, and a hidden parent for the list controls. A test changes the settings, makes a
// control with Control, has it filled through the parent and the control's id, and reads it back
// with Items.
class TemplateLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before the first ASSERT, because TearDown runs even when SetUp stops early and
        // would otherwise install the empty m_saved as the program's hooks.
        m_saved = g_filAppHooks;
        ASSERT_TRUE(DlgTestUseResources(TlProgramDialogs()));
        m_strRoot = TestFolder();
        // Clears what an earlier test left, the plain TemplatePaths tests included, and brings the
        // language back to EN.
        g_tlSettings = {};
        g_tlSettings.strFolder = PathJoin(m_strRoot, "tpl");
        g_tlSettings.strAdditional = PathJoin(m_strRoot, "add");
        std::filesystem::create_directories(g_tlSettings.strFolder);
        std::filesystem::create_directories(g_tlSettings.strAdditional);
        g_filAppHooks.pfnTemplateSetting = TlSetting;
        g_filAppHooks.pfnLanguage = TlLanguage;
        // List state outlives a single call, such as fShowAll, the last choice and the kept dialog
        // component, so each test starts with it zeroed.
        g_filTemplateLists = {};
        m_hParent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hParent, nullptr);
    }
    void TearDown() override
    {
        // Has to come before DestroyWindow: destroying the parent destroys the child controls too,
        // and the data hanging on their items could no longer be reached.
        for (const auto& [h, fCombo] : m_controls)
            FilFreeTemplateListData(h, fCombo ? TRUE : FALSE);
        DestroyWindow(m_hParent);
        g_filAppHooks = m_saved;
        WresReset();   // the next tests read the program's own resource file again
    }
    HWND Control(int nId, bool fCombo)
    {
        // The id travels in the menu argument, as is usual for child windows, and lets the fill
        // functions find the control from the parent. No sort style is given, so items stay in the
        // order they were added and the indexes the tests expect hold.
        const HWND h = CreateWindowExA(0, fCombo ? "COMBOBOX" : "LISTBOX", "",
                                       WS_CHILD | (fCombo ? DWORD(CBS_DROPDOWNLIST) : 0), 0, 0, 200, 200, m_hParent,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId)), nullptr, nullptr);
        EXPECT_NE(h, nullptr);
        // Recorded with its kind because TearDown must tell the freeing function whether it gets a
        // combo box or a list box.
        m_controls.push_back({h, fCombo});
        return h;
    }
    // Every item as "text=path", the path cut to what follows the fixture's root.
    std::vector<std::string> Items(HWND h, bool fCombo)
    {
        std::vector<std::string> v;
        const LRESULT c = SendMessageA(h, fCombo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < c; ++i) {
            char sz[300] = {};
            SendMessageA(h, fCombo ? CB_GETLBTEXT : LB_GETTEXT, WPARAM(i), LPARAM(sz));
            const LRESULT l = SendMessageA(h, fCombo ? CB_GETITEMDATA : LB_GETITEMDATA, WPARAM(i), 0);
            // An item's data is a pointer to its path text. A zero becomes a visible marker, so a
            // missing path shows up as a plain mismatch instead of a crash.
            std::string strPath = l != 0 ? reinterpret_cast<const char*>(l) : "<no data>";
            // Only the root is cut and the separator after it stays, which is why expected paths
            // look like "/tpl/Letter.qmt". A path outside the root is kept whole and so fails the
            // comparison visibly.
            if (strPath.compare(0, m_strRoot.size(), m_strRoot) == 0)
                strPath = strPath.substr(m_strRoot.size());
            v.push_back(std::string(sz) + "=" + strPath);
        }
        return v;
    }
    std::string Folder(const char* psz) { return PathJoin(m_strRoot, psz); }
    // The usual fixture: templates in both folders, one of them in both, a subfolder with two
    // levels, a read-only template and a file of another kind.
    void MakeTemplates()
    {
        // Creates both levels at once. Fax.qmt in Business should be listed, while Deeper.qmt one
        // level further down should not.
        std::filesystem::create_directories(Folder("tpl/Business/Deep"));
        TlWriteTemplate(Folder("tpl/Letter.qmt"));
        TlWriteTemplate(Folder("tpl/Memo.QMT"));
        TlWriteTemplate(Folder("tpl/Locked.qmt"));
        // The mode is changed only after the file has been written, since 0444 takes the write
        // permission from everyone.
        chmod(Folder("tpl/Locked.qmt").c_str(), 0444);
        TestWriteFile(Folder("tpl/readme.txt"), "not a template");
        TlWriteTemplate(Folder("tpl/Business/Fax.qmt"));
        TlWriteTemplate(Folder("tpl/Business/Deep/Deeper.qmt"));
        TlWriteTemplate(Folder("add/Letter.qmt"));
        TlWriteTemplate(Folder("add/Report.qmt"));
    }

    FILAPPHOOKS m_saved{};
    std::string m_strRoot;
    HWND m_hParent = nullptr;
    // Window and kind of each control made by Control; true means a combo box.
    std::vector<std::pair<HWND, bool>> m_controls;
};

TEST(TemplatePaths, BuiltFromANameAndTheDefaultFolder)
{
    struct ROW { const char* name; const char* folder; const char* file; const char* ext; const char* want; };
    const ROW rows[] = {
        {"a bare name takes the folder and .qmt", "/t", "letter", nullptr, "/t/letter.qmt"},
        {"one separator after a folder that has one", "/t/", "letter", nullptr, "/t/letter.qmt"},
        {"the given extension", "/t", "letter", "qmd", "/t/letter.qmd"},
        {"an empty extension counts as none", "/t", "letter", "", "/t/letter.qmt"},
        {"a name's own extension stays", "/t", "letter.mem", "qmd", "/t/letter.mem"},
        {"a name's own folder stays", "/t", "/x/y/memo", nullptr, "/x/y/memo.qmt"},
        {"a relative folder of the name stays", "/t", "sub/memo", nullptr, "sub/memo.qmt"},
        {"no file part", "/t", "/x/y/", nullptr, ""},
        {"no name", "/t", "", nullptr, ""},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Filled beforehand so that the rows expecting an empty string prove that the function
        // really clears the buffer.
        char sz[300] = "garbage";
        const int n = FilBuildTemplatePath(sz, sizeof sz, r.folder, r.file, r.ext);
        EXPECT_STREQ(sz, r.want);
        // The result is the length without the terminator, so the rows that build no path must
        // return 0.
        EXPECT_EQ(n, int(std::strlen(r.want)));
    }
    // "/t/letter.qmt" needs 13 characters and a terminator, 14 bytes against the 8 here. The call
    // must give 0 and an empty string, not a shortened path.
    char szSmall[8] = "garbage";
    EXPECT_EQ(FilBuildTemplatePath(szSmall, sizeof szSmall, "/t", "letter", nullptr), 0) << "a cut path names another file";
    EXPECT_STREQ(szSmall, "");
}

TEST(TemplatePaths, TemplateNamesAndTheStandardDefault)
{
    struct NAMEROW { const char* name; BOOL want; };
    // The extension is compared without regard to case and must be the last part of the file name:
    // "a.qmt.bak" fails, a bare "qmt" without a dot fails, and so does a folder that happens to
    // end in ".qmt".
    for (const NAMEROW& r : {NAMEROW{"a.qmt", TRUE}, NAMEROW{"/x/A.QmT", TRUE}, NAMEROW{"a.qmd", FALSE},
                             NAMEROW{"qmt", FALSE}, NAMEROW{"a.qmt.bak", FALSE}, NAMEROW{"/x.qmt/a", FALSE}}) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(FilIsTemplateName(r.name), r.want);
    }

    // This test has no fixture, so it saves and restores the hooks itself. The checks in between
    // are EXPECTs, which let it reach the restore after a mismatch.
    const FILAPPHOOKS saved = g_filAppHooks;
    g_filAppHooks.pfnTemplateSetting = TlSetting;
    g_filAppHooks.pfnLanguage = TlLanguage;
    struct DEFROW { const char* language; const char* setting; bool fDiffers; };
    for (const DEFROW& r : {DEFROW{"EN", "QM10en.QMT", false}, DEFROW{"EN", "qm10de.qmt", true},
                            DEFROW{"??", "qm10__.qmt", false}, DEFROW{"??", "qm10??.qmt", true},
                            DEFROW{"EN", "mine.qmt", true}}) {
        SCOPED_TRACE(r.setting);
        g_tlSettings.strLanguage = r.language;
        g_tlSettings.strDefault = r.setting;
        EXPECT_EQ(FilDefaultTemplateDiffers() != 0, r.fDiffers);
    }
    g_filAppHooks = saved;
}

TEST_F(TemplateLists, BothFoldersListedWithDuplicatesMarkedAndSubfoldersOneLevelDeep)
{
    MakeTemplates();
    // No fixture template has this name, so the selection has to fall back to the first item.
    g_tlSettings.strDefault = "qm10en.qmt";
    for (bool fCombo : {true, false}) {
        SCOPED_TRACE(fCombo ? "combo box" : "list box");
        const HWND h = Control(fCombo ? 101 : 102, fCombo);
        const int i = FilFillTemplateList(m_hParent, fCombo ? 101 : 102, fCombo, /*fSkipReadOnly=*/FALSE);
        // The list leaves out readme.txt and Deep/Deeper.qmt. Letter exists in both folders, so
        // its second item carries the mark; Report exists only in the additional folder and stays
        // unmarked.
        EXPECT_EQ(Items(h, fCombo), (std::vector<std::string>{
                                        "Fax=/tpl/Business/Fax.qmt",
                                        "Letter=/tpl/Letter.qmt",
                                        "Locked=/tpl/Locked.qmt",
                                        "Memo=/tpl/Memo.QMT",
                                        "Letter (Additional)=/add/Letter.qmt",
                                        "Report=/add/Report.qmt",
                                    }));
        EXPECT_EQ(i, 0) << "no item of the default template's name: the first";
        EXPECT_EQ(SendMessageA(h, fCombo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0), 0);
    }
}

TEST_F(TemplateLists, ReadOnlyTemplatesSkippedOnlyWithTheFlag)
{
    MakeTemplates();
    const HWND h = Control(101, false);
    (void)FilFillTemplateList(m_hParent, 101, FALSE, /*fSkipReadOnly=*/TRUE);
    const std::vector<std::string> items = Items(h, false);
    EXPECT_EQ(std::count(items.begin(), items.end(), "Locked=/tpl/Locked.qmt"), 0);
    // The six items of the usual fixture less Locked.
    EXPECT_EQ(items.size(), 5u);
}

TEST_F(TemplateLists, TheAdditionalFolderOnlyWhenTheFirstIsSetAndAnother)
{
    MakeTemplates();
    struct ROW { const char* name; std::function<void()> set; size_t count; };
    // The first row spells the same folder as "tpl/../tpl", so comparing the two settings as text
    // would list it twice. The count of 4 is Fax, Letter, Locked and Memo. In the last row the
    // additional folder is still set, yet nothing may be listed.
    const std::vector<ROW> rows = {
        {"the same folder once", [this] { g_tlSettings.strAdditional = Folder("tpl/../tpl"); }, 4},
        {"no additional folder", [] { g_tlSettings.strAdditional.clear(); }, 4},
        {"no template folder: nothing", [] { g_tlSettings.strFolder.clear(); }, 0},
    };
    int nId = 110;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Both settings are put back first, because each row changes one of them and would
        // otherwise affect the next.
        g_tlSettings.strFolder = Folder("tpl");
        g_tlSettings.strAdditional = Folder("add");
        r.set();
        const HWND h = Control(++nId, false);
        const int i = FilFillTemplateList(m_hParent, nId, FALSE, FALSE);
        EXPECT_EQ(Items(h, false).size(), r.count);
        // An empty list has nothing to select and is reported as -1, not as index 0.
        EXPECT_EQ(i, r.count == 0 ? -1 : 0);
    }
}

TEST_F(TemplateLists, TheDefaultTemplatesItemIsSelected)
{
    MakeTemplates();
    struct ROW { const char* name; std::function<std::string()> setting; int want; };
    // The wanted numbers index the full list: 0 Fax, 1 Letter, 2 Locked, 3 Memo, 4 Letter
    // (Additional), 5 Report. A bare name is matched by its part before the first dot, so
    // "Report.v2.qmt" finds Report; with a full path the folder decides between the two Letter
    // items.
    const std::vector<ROW> rows = {
        {"a bare name with its extension", [] { return std::string("Memo.qmt"); }, 3},
        {"a bare name cut at its first dot", [] { return std::string("Report.v2.qmt"); }, 5},
        {"a path in the template folder", [this] { return Folder("tpl/Letter.qmt"); }, 1},
        {"a path in the additional folder: the marked item", [this] { return Folder("add/Letter.qmt"); }, 4},
        {"the additional folder, not marked in the list", [this] { return Folder("add/Report.qmt"); }, 5},
        {"a template nowhere: the first", [] { return std::string("Nothing.qmt"); }, 0},
    };
    int nId = 120;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_tlSettings.strDefault = r.setting();
        const HWND h = Control(++nId, true);
        EXPECT_EQ(FilFillTemplateList(m_hParent, nId, TRUE, FALSE), r.want);
        EXPECT_EQ(SendMessageA(h, CB_GETCURSEL, 0, 0), r.want);
        // The returned index, the control's own selection and the stored iSelected must agree.
        EXPECT_EQ(g_filTemplateLists.iSelected, r.want);
    }
}

TEST_F(TemplateLists, GroupsNamedByTheirGrpFilesWithTheSystemFolderLeftOut)
{
    // Personal exists in both folders and has no .grp file, so it tests the folder name used as
    // the group's name as well as the mark for a duplicate.
    for (const char* psz : {"tpl/Business", "tpl/Legal", "tpl/Long", "tpl/Personal", "tpl/System", "add/Personal"})
        std::filesystem::create_directories(Folder(psz));
    TlWriteGroup(Folder("tpl/Business.grp"), u"Office \u00e9", /*fTerminate=*/true);
    // Exactly 40 bytes without a terminator, and a longer text: both end within the buffer.
    TlWriteGroup(Folder("tpl/Legal.grp"), u"ABCDEFGHIJKLMNOPQRST", false);
    // These 26 letters take 52 bytes and only the first 20 letters are kept. Long and Legal
    // therefore show the same name, and only their paths tell them apart.
    TlWriteGroup(Folder("tpl/Long.grp"), u"ABCDEFGHIJKLMNOPQRSTUVWXYZ", false);
    TlWriteTemplate(Folder("tpl/Personal/Note.qmt"));
    g_tlSettings.strDefault = Folder("tpl/Personal/Note.qmt");

    const HWND h = Control(130, false);
    const LPCWSTR16 pwzGroup = FilFillTemplateGroupList(m_hParent, 130, FALSE);
    // "Main" stands for the template folder itself, and each group's path ends in a separator. The
    // accented letter from the .grp file comes back from the control as the UTF-8 bytes C3 A9.
    EXPECT_EQ(Items(h, false), (std::vector<std::string>{
                                   "Main=/tpl/",
                                   "Office \xc3\xa9=/tpl/Business/",
                                   "ABCDEFGHIJKLMNOPQRST=/tpl/Legal/",
                                   "ABCDEFGHIJKLMNOPQRST=/tpl/Long/",
                                   "Personal=/tpl/Personal/",
                                   "Personal (Additional)=/add/Personal/",
                               }));
    // Counted from Main at 0, item 4 is Personal in the template folder. The additional folder's
    // group of that name is item 5, so the whole path of the default template decides.
    EXPECT_EQ(SendMessageA(h, LB_GETCURSEL, 0, 0), 4) << "the default template's group";
    ASSERT_NE(pwzGroup, nullptr);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(pwzGroup)), u"Personal");

    // Refilled with the show-all flag: the system folder too, and the old items freed first.
    g_filTemplateLists.fShowAll = 1;
    g_tlSettings.strDefault = "qm10en.qmt";
    const LPCWSTR16 pwzMain = FilFillTemplateGroupList(m_hParent, 130, FALSE);
    const std::vector<std::string> items = Items(h, false);
    // Six groups as before plus System. The same control is filled again, so a refill that only
    // appended would give 13.
    EXPECT_EQ(items.size(), 7u);
    EXPECT_EQ(std::count(items.begin(), items.end(), "System=/tpl/System/"), 1);
    EXPECT_EQ(SendMessageA(h, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(pwzMain)), u"Main");
}

TEST_F(TemplateLists, ReadOnlyGroupsOnlyWithTheShowFlag)
{
    std::filesystem::create_directories(Folder("tpl/Shared"));
    // Mode 0555 lets the folder be read and entered but not written to, which is what makes it a
    // read-only group.
    chmod(Folder("tpl/Shared").c_str(), 0555);
    const HWND h = Control(131, false);
    (void)FilFillTemplateGroupList(m_hParent, 131, FALSE);
    EXPECT_EQ(Items(h, false), std::vector<std::string>{"Main=/tpl/"});
    (void)FilFillTemplateGroupList(m_hParent, 131, TRUE);
    // The second call differs only in its last argument, so that flag alone brings Shared into the
    // list.
    EXPECT_EQ(Items(h, false), (std::vector<std::string>{"Main=/tpl/", "Shared=/tpl/Shared/"}));
    chmod(Folder("tpl/Shared").c_str(), 0755);
}

// ---- The new-document command over the component's dialog ----

// What the owner does at the dialog's first idle moment; it ends the dialog in any case.
struct TLDLGSCRIPT {
    // Called with the dialog's window, from inside the dialog's own message loop.
    std::function<void(HWND)> fnAct;
    // Idle notices seen so far. The first one runs the action, and each later one cancels the
    // dialog.
    int cIdle = 0;
};
// Points to a script on the stack of whoever runs the command; null at other times, when the owner
// window ignores idle notices.
TLDLGSCRIPT* g_pTlScript = nullptr;

// A modal dialog doesn't return to the test until it ends, so the test acts through its owner: the
// dialog's loop sends WM_ENTERIDLE to the owner once its queue is empty, with the dialog's handle
// in lParam.
LRESULT CALLBACK TlScriptOwnerProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_ENTERIDLE && g_pTlScript != nullptr && wParam == MSGF_DIALOGBOX) {
        const HWND hDlg = reinterpret_cast<HWND>(lParam);
        // The counter goes up even when there is no action, and an empty action cancels at once. A
        // second notice means that the action's button press didn't close the dialog.
        if (g_pTlScript->cIdle++ == 0 && g_pTlScript->fnAct)
            g_pTlScript->fnAct(hDlg);
        else
            PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);   // no test can hang
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

HWND g_hTlScriptOwner = nullptr;
HWND TlScriptOwner() { return g_hTlScriptOwner; }

// Presses a button of the dialog.
void TlPress(HWND hDlg, int nId) { PostMessageA(hDlg, WM_COMMAND, WPARAM(nId), 0); }

// Adds to the list fixture what the command needs: COM, the published component class, an owner
// window that plays scripts, and the dialog hooks. Run plays one dialog from start to end and
// returns the commands that came out of it.
class NewDocument : public TemplateLists {
protected:
    void SetUp() override
    {
        TemplateLists::SetUp();
        // COM has to be running before the class is published. SUCCEEDED also accepts S_FALSE, the
        // answer when the thread is already initialised; TearDown makes the matching
        // CoUninitialize call.
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        ASSERT_TRUE(SUCCEEDED(SysNewDocPublish()));
        WNDCLASSA wc{};
        wc.lpfnWndProc = TlScriptOwnerProc;
        wc.lpszClassName = "NewDocScriptOwner";
        // The result isn't checked: the class stays registered after the first test, so later
        // calls fail and the existing class serves. The window creation below shows whether it is
        // there.
        RegisterClassA(&wc);
        g_hTlScriptOwner = CreateWindowExA(0, "NewDocScriptOwner", "", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                                         nullptr, nullptr, nullptr);
        ASSERT_NE(g_hTlScriptOwner, nullptr);
        g_filAppHooks.pfnMainWindow = TlScriptOwner;
        g_filAppHooks.pfnNewDocDialogMake = filconnect::NewDocDialogMake;
        g_filAppHooks.pfnNewDocDialogRun = filconnect::NewDocDialogRun;
        // The setting lives in the registry and would carry over between tests. Deleting a value
        // that doesn't exist is fine, so the result is dropped.
        CSysRegKey key(kFilNewDocKey, kFilNewDocKeyAccess);
        (void)key.DeleteValue(kFilShowAtStartup);
        MakeTemplates();
        // Matches Memo.QMT, item 3, which is therefore the template that Create and Edit send
        // while a script leaves the selection alone.
        g_tlSettings.strDefault = "Memo.qmt";
    }
    void TearDown() override
    {
        // The kept component is destroyed while its class is still published and COM still runs.
        // The pointer is then cleared, so nothing can reach the deleted object through it.
        delete static_cast<CSysNewDocDialog*>(g_filTemplateLists.pNewDocDialog);
        g_filTemplateLists.pNewDocDialog = nullptr;
        g_pTlScript = nullptr;
        DestroyWindow(g_hTlScriptOwner);
        g_hTlScriptOwner = nullptr;
        SysNewDocRevoke();
        CoUninitialize();
        TemplateLists::TearDown();
    }
    // Runs the command with the script; the commands it sent.
    std::vector<std::string> Run(std::function<void(HWND)> fnAct, int* pnResult = nullptr)
    {
        CShellCommandLog log({kCmdFileOpen, kCmdFileOpenDlg, kCmdFileNew, kCmdTemplateSelect, kCmdTemplateCreate,
                              kCmdTemplateEdit});
        // The script lives only for this call, so the global pointer to it is cleared as soon as
        // the command returns.
        TLDLGSCRIPT script{std::move(fnAct)};
        g_pTlScript = &script;
        CQMToken token(0x860D);
        const int nResult = FilNewDocumentCommand(&token);
        g_pTlScript = nullptr;
        if (pnResult != nullptr)
            *pnResult = nResult;
        return log.Take();
    }
    // The stored "Show at Startup": its type and value; type 0 when missing.
    static std::pair<DWORD, DWORD> ShowAtStartup()
    {
        CSysRegKey key(kFilNewDocKey, kFilNewDocKeyAccess);
        DWORD dwType = 0;
        BYTE ab[8] = {};
        DWORD cb = sizeof ab;
        // A value of any size other than four bytes is reported like a missing one, so a wrong
        // width fails the tests.
        if (key.QueryValue(kFilShowAtStartup, &dwType, nullptr, ab, &cb, FALSE) != ERROR_SUCCESS || cb != 4)
            return {0, 0};
        // Puts the bytes together lowest first: 01 00 00 00 gives 1. The top byte is widened to
        // DWORD before the shift, since as a signed int it could run into the sign bit.
        return {dwType, DWORD(ab[0] | ab[1] << 8 | ab[2] << 16 | DWORD(ab[3]) << 24)};
    }
};

TEST_F(NewDocument, EachAnswerSendsItsCommand)
{
    // The file is never created; the rows check only that the typed name arrives in the command.
    const std::string strFile = Folder("doc.qmd");
    struct ROW {
        const char* name;
        std::function<void(HWND)> act;
        std::vector<std::string> sent;
    };
    const std::vector<ROW> rows = {
        {"Open: the open dialog", [](HWND h) { TlPress(h, kNewDocIdOpenDialog); }, {"80DF o1:"}},
        {"Create: the selected template (the default's)", [](HWND h) { TlPress(h, IDOK); },
         {"82D8 o0: " + Folder("tpl/Memo.QMT")}},
        {"Create on another template",
         [](HWND h) {
             // Item 5 is Report in the additional folder. LB_SETCURSEL sends the dialog no
             // selection notice, so Create has to read the list at the moment it is pressed.
             SendDlgItemMessageA(h, kNewDocIdTemplates, LB_SETCURSEL, 5, 0);
             TlPress(h, IDOK);
         },
         {"82D8 o0: " + Folder("add/Report.qmt")}},
        {"a blank document", [](HWND h) { TlPress(h, kNewDocIdBlank); }, {"814D o0:"}},
        {"a new template", [](HWND h) { TlPress(h, kNewDocIdCreateTemplate); }, {"82DA o0:"}},
        {"edit the selected template", [](HWND h) { TlPress(h, kNewDocIdEditTemplate); },
         {"82D9 o0: " + Folder("tpl/Memo.QMT")}},
        {"open a file by name",
         [strFile](HWND h) {
             SetDlgItemTextA(h, kNewDocIdFileName, strFile.c_str());
             TlPress(h, kNewDocIdOpenFile);
         },
         {"828C o0: V" + strFile}},
        {"open a file by name with the open choice",
         [strFile](HWND h) {
             SetDlgItemTextA(h, kNewDocIdFileName, strFile.c_str());
             TlPress(h, kNewDocIdOpenConvert);
         },
         {"828C o0: V" + strFile}},
        {"cancelled: nothing", [](HWND h) { TlPress(h, IDCANCEL); }, {}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Starts at -1 so that the 0 expected below must come from the command, for the cancelled
        // dialog too.
        int nResult = -1;
        EXPECT_EQ(Run(r.act, &nResult), r.sent);
        EXPECT_EQ(nResult, 0);
    }
    // The last row cancels, so this value comes from the row before it: cancelling doesn't
    // overwrite the stored choice.
    EXPECT_EQ(g_filTemplateLists.nLastChoice, kFilNewDocOpenChoice) << "the last choice made is kept";
}

TEST_F(NewDocument, ShowAtStartupIsWrittenBackAsFourBytes)
{
    EXPECT_EQ(ShowAtStartup(), std::make_pair(DWORD(0), DWORD(0))) << "no value yet";
    EXPECT_EQ(Run([](HWND h) { TlPress(h, IDCANCEL); }), std::vector<std::string>{});
    // Even a cancelled dialog writes the box's state back, which turns the missing value into a
    // stored 0.
    EXPECT_EQ(ShowAtStartup(), std::make_pair(kFilShowAtStartupType, DWORD(0))) << "missing reads as off";
    (void)Run([](HWND h) {
        EXPECT_EQ(IsDlgButtonChecked(h, kNewDocIdShowAtStartup), UINT(BST_UNCHECKED));
        CheckDlgButton(h, kNewDocIdShowAtStartup, BST_CHECKED);
        TlPress(h, kNewDocIdBlank);
    });
    EXPECT_EQ(ShowAtStartup(), std::make_pair(kFilShowAtStartupType, DWORD(1))) << "kept after a choice too";
    (void)Run([](HWND h) {
        EXPECT_EQ(IsDlgButtonChecked(h, kNewDocIdShowAtStartup), UINT(BST_CHECKED)) << "read back";
        TlPress(h, IDCANCEL);
    });
    EXPECT_EQ(ShowAtStartup(), std::make_pair(kFilShowAtStartupType, DWORD(1)));
}

TEST_F(NewDocument, TheComponentIsMadeOnceAndKept)
{
    EXPECT_EQ(Run([](HWND h) { TlPress(h, kNewDocIdBlank); }), std::vector<std::string>{"814D o0:"});
    // With the class withdrawn the kept component still runs.
    SysNewDocRevoke();
    // No new component could be made at this point, so getting an answer at all shows that the
    // first one is reused.
    EXPECT_EQ(Run([](HWND h) { TlPress(h, kNewDocIdCreateTemplate); }), std::vector<std::string>{"82DA o0:"});
}

TEST_F(NewDocument, AComponentThatCannotBeMadeSendsNothing)
{
    SysNewDocRevoke();
    bool fShown = false;
    int nResult = 0;
    // The flag is set from inside the script, so it stays false only if no dialog ever became
    // idle.
    EXPECT_EQ(Run([&fShown](HWND h) { fShown = true; TlPress(h, kNewDocIdBlank); }, &nResult), std::vector<std::string>{});
    EXPECT_FALSE(fShown);
    EXPECT_EQ(nResult, kTokFailed);
    // Reached through its command row.
    ASSERT_TRUE(SUCCEEDED(SysNewDocPublish()));
    CShellCommandLog log({kCmdFileNew});
    TLDLGSCRIPT script{[](HWND h) { TlPress(h, kNewDocIdBlank); }};
    g_pTlScript = &script;
    // Drops any kept component so that the command has to make a new one from the class just
    // published again.
    delete static_cast<CSysNewDocDialog*>(g_filTemplateLists.pNewDocDialog);
    g_filTemplateLists.pNewDocDialog = nullptr;
    CQMToken token(0x860D);
    // Goes through the token's own dispatch, where the runs above call the command function
    // directly.
    token.Send();
    g_pTlScript = nullptr;
    EXPECT_EQ(log.Take(), std::vector<std::string>{"814D o0:"});
}

// ---- The prompt-building macro ----

std::vector<std::string>* g_pTlStatusLog = nullptr;
// The two notices differ in their letter and log their argument too, so the test can check both
// the order and the value passed.
int TlStatusA(WORD w)
{
    g_pTlStatusLog->push_back("A" + std::to_string(w));
    return 0;
}
int TlStatusB(WORD w)
{
    g_pTlStatusLog->push_back("B" + std::to_string(w));
    return 0;
}

TEST(TemplateBuildPrompts, PlaysThePromptsMacroBetweenTheStatusNoticesAndMarksTheDocument)
{
    std::vector<std::string> events;
    g_pTlStatusLog = &events;
    // Lives on this test's stack, so the engine's pointer to it must be reset before the test
    // returns.
    const ENGSTATUSOPS ops{TlStatusA, TlStatusB};
    EngSetStatusObject(&ops);
    CShellCommandLog log({kCmdMacroFilePlay});
    // Writes into the same list as the status notices, which makes the order of all three events
    // comparable.
    log.OnCommand([&events](CQMToken*) { events.push_back("play"); });
    // Runs once with success and once with failure: the closing notice and the document mark are
    // expected in both cases.
    for (const LONG lAnswer : std::vector<LONG>{0, kTokFailed}) {
        SCOPED_TRACE(lAnswer);
        events.clear();
        log.Answer(kCmdMacroFilePlay, lAnswer);
        // Starts with a different bit set, so 0x02 turning into 0x03 shows that the flag is added
        // and not assigned.
        g_eng.doc.bDocState = 0x02;
        CQMToken token(kCmdTemplateBuildPrompts);
        EXPECT_EQ(TemplateBuildPrompts(&token), lAnswer) << "the play's result";
        EXPECT_EQ(log.Take(), std::vector<std::string>{"8133 o1: Vprompts.qxm"});
        EXPECT_EQ(events, (std::vector<std::string>{"A1", "play", "B1"}));
        EXPECT_EQ(g_eng.doc.bDocState, 0x03) << "changed since the backup; the other bits kept";
    }
    // Its command row reaches it.
    events.clear();
    log.Answer(kCmdMacroFilePlay, 0);
    // Cleared first, so the flag checked below can come only from this second way of calling.
    g_eng.doc.bDocState = 0;
    CQMToken sent(kCmdTemplateBuildPrompts);
    EXPECT_EQ(sent.Send(), 0);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"8133 o1: Vprompts.qxm"});
    EXPECT_EQ(g_eng.doc.bDocState & kFilDocChangedSinceBackup, kFilDocChangedSinceBackup);
    EngSetStatusObject(nullptr);
    g_pTlStatusLog = nullptr;
    g_eng.doc.bDocState = 0;
}

}  // namespace

namespace {

// Erase requests of the test window, with the DC each one came with.
std::vector<WPARAM> s_erases;
LRESULT CALLBACK EraseCountingProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_ERASEBKGND) {
        s_erases.push_back(wParam);
        // A nonzero answer tells the system that the background is done; the default handling is
        // skipped for this message.
        return 1;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// The background of the document window the engine keeps current is erased through the window's
// own erase message, with a DC; a hidden window, a view without a window or no view get nothing.
TEST(RepaintBackground, TheCurrentViewsVisibleWindowIsErasedWithADc)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = EraseCountingProc;
    wc.lpszClassName = "QmRepaintBackgroundTest";
    RegisterClassA(&wc);
    // Created without WS_VISIBLE, which gives the hidden case checked first.
    const HWND hWnd = CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                      nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    VIEWSTATE view{};
    view.hWnd = hWnd;
    // The engine's current view is replaced by one on this stack, so the old pointer must be back
    // in place before the test returns.
    VIEWSTATE* pSaved = g_dsp.pView;
    g_dsp.pView = &view;
    s_erases.clear();
    FilRepaintBackground();
    EXPECT_TRUE(s_erases.empty()) << "a hidden window is left alone";
    ShowWindow(hWnd, SW_SHOW);
    // Showing the window can bring erase requests of its own; they are dropped so that the count
    // below covers only the repaint call.
    s_erases.clear();
    FilRepaintBackground();
    ASSERT_EQ(s_erases.size(), 1u);
    EXPECT_NE(s_erases[0], WPARAM(0)) << "the erase comes with a DC";
    s_erases.clear();
    // Two cases share the check below: first a view that has no window, then no view at all.
    // Neither may crash or send an erase.
    view.hWnd = nullptr;
    FilRepaintBackground();
    g_dsp.pView = nullptr;
    FilRepaintBackground();
    EXPECT_TRUE(s_erases.empty());
    g_dsp.pView = pSaved;
    DestroyWindow(hWnd);
}

}  // namespace

// settings_test.cpp: the settings bootstrap: the choice of the language pack, the object
// model's checks and record, the link window, the keyboard's character set and the bootstrap's
// steps as the command line changes them.
#include "core/boottest.h"
#include "core/coretest.h"

#include "bars/controls/glb.h"
#include "core/app.h"
#include "core/appstate.h"
#include "core/cmdline.h"
#include "core/errreport.h"
#include "core/linkwnd.h"
#include "core/locale.h"
#include "core/settings.h"
#include "core/token.h"
#include "docwnd/startseams.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "objects/appobjseams.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/maker/wres/resformat.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/path.h"
#include "platform/win/atom.h"
#include "platform/win/msgbox.h"
#include "platform/win/registry.h"
#include "platform/win/wingdi.h"
#include "platform/win/cursor.h"
#include "platform/win/winuser.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A clean registry with the installation's classes, an empty resource folder of the test's own
// and the bootstrap's state put back afterwards.
class SettingsTest : public CoreRegTest {
protected:
    // Besides running before each test, this is called again by the tests that loop over rows, so
    // it must build a complete state each time and cannot count on a fresh process.
    void SetUp() override
    {
        CoreRegTest::SetUp();
        m_strFolder = PathJoin(TestHome(), "packs");
        // Empties the folder as well, so packs added for an earlier row cannot be found by the
        // next search.
        std::filesystem::remove_all(m_strFolder);
        std::filesystem::create_directories(m_strFolder);
        // Points the search for resources at the test's folder, so the packs a test adds there are
        // the ones to be found.
        setenv("QUILLMARK_RESOURCES", m_strFolder.c_str(), 1);
        // A null name sets the key's default value. The object model's start checks this one and
        // the next, and fails if either is missing.
        SetText(HKEY_CLASSES_ROOT, kAppOleClsidKey, nullptr, "StdOleLink");
        SetText(HKEY_CLASSES_ROOT, kAppDocClassKey, nullptr, "Quillmark 10 Document");
        SysResetSuiteLanguageForTest();
        AppFreeCommandSwitches();
        PlatMsgBoxReset();
        EngSeamCallsClear();
        g_objAppSeams = OBJAPPSEAMS{};
        // A report without its texts, which keeps what is recorded.
        g_pAppErrorReport = AppErrorReportCreate();
        // Starts without a recorded error, so the class and code a test reads afterwards come from
        // its own calls.
        AppErrorClear(g_pAppErrorReport);
        AppErrorClearFatal();
    }
    // Like SetUp it also runs inside loops and then once more after the test, so it has to cope
    // with a state that is already cleaned up.
    void TearDown() override
    {
        AppFreeSettings();
        if (g_pAppErrorReport != nullptr)
            AppErrorReportFree(g_pAppErrorReport);
        // The null pointer keeps the next TearDown from freeing the same report again.
        g_pAppErrorReport = nullptr;
        AppFreeCommandSwitches();
        SysResetSuiteLanguageForTest();
        // The flags below are set by the command line's switches or by the tests and are shared by
        // the whole process, so each goes back to its resting value.
        g_fAppWelcomeScreen = FALSE;
        g_fAppEmbeddingStart = FALSE;
        g_fAppCleanRegistry = FALSE;
        g_eng.bRecoveryFlags = 0;
        unsetenv("QUILLMARK_RESOURCES");
        WresReset();
        CoreRegTest::TearDown();
    }
    // A language pack: the build's resource file under a name of the folder.
    void AddPack(const std::string& strName) const
    {
        // The source path is joined at compile time from the build folder's macro and the literal.
        // Without overwrite_existing the copy would throw if the name were already there.
        std::filesystem::copy_file(QM_BINARY_DIR "/quillmark.qrs", PathJoin(m_strFolder, strName),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // ASSERT needs a function that returns void, hence this helper. A failure leaves the helper
    // alone and not the test that called it.
    static void ScanLine(const char* pszLine) { ASSERT_TRUE(AppParseCommandSwitches(pszLine)); }
    std::string m_strFolder;
};

// Names of the recorded seam calls in the order they were made. The strings are copies, so they
// stay valid when TearDown and SetUp clear the record.
std::vector<std::string> Names()
{
    std::vector<std::string> names;
    for (const SEAMCALL& c : EngSeamCalls())
        names.emplace_back(c.pszName);
    return names;
}

// The rows walk down the order of choice: the switch's language, the suite's language, then any
// other pack in the folder. A warning appears when a wanted language has no pack.
TEST_F(SettingsTest, LanguagePackIsChosenFromTheSwitchTheSuiteAndTheFolder)
{
    // In the last row the suite asks for "XX", for which there is no pack, so zaroit.dll is taken
    // and the code IT is read from its name.
    struct ROW {
        const char* name;
        const char* pszLine;     // the command line
        const char* pszSuite;    // the suite language, or null for the default
        std::vector<std::string> packs;
        const char* pszCode;     // the code used
        const char* pszFile;     // the pack in use
        bool bWarning;           // warning 3929 with the code
    } rows[] = {
        {"the switch's pack", "-l=de", nullptr, {"zarode.dll", "zarofr.dll"}, "DE", "zarode.dll", false},
        {"no pack for the switch: the suite's, with a warning", "-l=de", "FR", {"zarofr.dll"}, "FR", "zarofr.dll",
         true},
        {"no switch: the English pack without a warning", "", nullptr, {}, "EN", "quillmark.qrs", false},
        {"a pack found in the folder", "", "XX", {"zaroit.dll"}, "IT", "zaroit.dll", true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs an empty folder and fresh language state, so the fixture's set-up is run
        // by hand here and undone at the end of the row.
        SetUp();
        // The English pack is there in every row, so the rows that pick another language also show
        // that it is preferred to this one.
        AddPack(kWresFileName);
        for (const std::string& strPack : row.packs)
            AddPack(strPack);
        // With null the suite language stays at the default that SetUp restored.
        if (row.pszSuite != nullptr)
            SysSetSuiteLanguage(row.pszSuite);
        ScanLine(row.pszLine);

        const HMODULE hModule = AppLoadLanguageLibrary();
        ASSERT_NE(hModule, nullptr);
        EXPECT_STREQ(g_szAppLanguage, row.pszCode);
        EXPECT_EQ(std::filesystem::path(AppLanguagePackPath(hModule)).filename().string(), row.pszFile);
        // The chosen pack also becomes the source of the framework's resources, so later text
        // loads use the same language.
        EXPECT_EQ(AfxGetResourceHandle(), reinterpret_cast<HINSTANCE>(hModule));
        const std::vector<MSGBOXRECORD> boxes = PlatMsgBoxRecords(5);
        // An ASSERT, because the block below reads the first box.
        ASSERT_EQ(boxes.size(), row.bWarning ? 1u : 0u);
        if (row.bWarning) {
            // The code as it was tried, before it is upper-cased.
            std::string strText = boxes[0].strText;
            std::transform(strText.begin(), strText.end(), strText.begin(), ::toupper);
            // The code is searched with a space on both sides, so that letters inside a longer
            // word, such as the "de" in "under", do not count as a match.
            EXPECT_NE(strText.find(std::string(" ") + row.pszCode + " "), std::string::npos) << boxes[0].strText;
            // Makes sure that the placeholder was replaced by the code and is not shown to the
            // user.
            EXPECT_EQ(boxes[0].strText.find("%s"), std::string::npos);
            EXPECT_EQ(boxes[0].strCaption, WresLoadText(kWresModuleLanguage, kIdsLanguageCaption));
            EXPECT_EQ(boxes[0].uType, kAppMessageStyle);
        }
        TearDown();
    }
}

// No pack is added here, not even the English one, so the search fails and yields null. The
// message is compared with constants of the program, since there is no pack to take a text from.
TEST_F(SettingsTest, WithoutAnyPackTheUserIsToldAndStartUpStops)
{
    ScanLine("");
    EXPECT_EQ(AppLoadLanguageLibrary(), nullptr);
    const std::vector<MSGBOXRECORD> boxes = PlatMsgBoxRecords(5);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, kAppNoLanguageText);
    EXPECT_EQ(boxes[0].strCaption, kAppNoLanguageCaption);
    EXPECT_EQ(boxes[0].uType, 0x2040u);
}

// Each row breaks one precondition and expects the failure to leave nothing half done: no record,
// the matching error in the report and an unchanged show command.
TEST_F(SettingsTest, ObjectModelChecksItsRegistrationAndKeepsOnlyAUsableObject)
{
    struct ROW {
        const char* name;
        const char* pszRemove;   // the key whose default value is missing, or null
        BOOL fUnusable;
        DWORD dwClass;           // the error recorded
        DWORD dwCode;
        // The last fatal error expected. The two missing registrations leave it at -1, and the
        // unusable object records 6.
        int nFatal;
    } rows[] = {
        {"no object linking registration", kAppOleClsidKey, FALSE, 5, 4238, -1},
        {"no document class", kAppDocClassKey, FALSE, 4, 4237, -1},
        {"an unusable object", nullptr, TRUE, 7, 6, 6},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        if (row.pszRemove != nullptr) {
            HKEY h = nullptr;
            ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, row.pszRemove, 0, KEY_ALL_ACCESS, &h), ERROR_SUCCESS);
            // Removes the default value and leaves the key itself, so the check has to look at the
            // value and not merely open the key.
            RegDeleteValueA(h, nullptr);
            RegCloseKey(h);
        }
        // Makes the object count as unusable although both registrations are in place, which leads
        // past the first two checks.
        g_objAppSeams.fObjectUnusable = row.fUnusable;
        int nShow = SW_SHOW;
        EXPECT_FALSE(AppInitObjectModel(&nShow));
        EXPECT_EQ(g_pObjAppRecord, nullptr);
        EXPECT_EQ(g_pAppErrorReport->dwClass, row.dwClass);
        EXPECT_EQ(g_pAppErrorReport->dwCode, row.dwCode);
        EXPECT_EQ(AppErrorLastFatal(), row.nFatal);
        EXPECT_EQ(nShow, SW_SHOW);
        TearDown();
    }
}

TEST_F(SettingsTest, ObjectModelTakesALongRegistrationAndAnEmbeddedStartHidesTheWindow)
{
    // Much longer than an ordinary class name. The check must accept a value of any such length
    // and not fail because it does not fit.
    SetText(HKEY_CLASSES_ROOT, kAppOleClsidKey, nullptr, std::string(300, 'x'));
    // The switches must be scanned before the object model starts, because it takes the embedded
    // start from them.
    ScanLine("-Embedding");
    int nShow = SW_SHOW;
    // Has to be set before the call, since the record gets its title there.
    std::strcpy(g_szAppTitle, "Quillmark");
    ASSERT_TRUE(AppInitObjectModel(&nShow));
    ASSERT_NE(g_pObjAppRecord, nullptr);
    EXPECT_STREQ(g_pObjAppRecord->szTitle, "Quillmark");
    EXPECT_TRUE(g_pObjAppRecord->fHasObject);
    EXPECT_NE(g_pObjAppRecord->acfFormats[0], 0u);
    // Registering the same message name again gives the same number, so the test can ask for it
    // afresh and compare.
    EXPECT_EQ(g_pObjAppRecord->auMessages[3], RegisterWindowMessageA("QMWin61_NPN"));
    EXPECT_TRUE(ObjAppObjectExists()) << "the exit sees the object start-up made";
    // 0 is SW_HIDE: the caller's SW_SHOW is replaced, so the main window of an embedded start
    // stays hidden.
    EXPECT_EQ(nShow, 0);
    EXPECT_TRUE(g_fAppEmbeddingStart);
}

TEST_F(SettingsTest, LinkWindowIsAHiddenPopUpWithTheAtomAndThePrograms)
{
    AddPack(kWresFileName);
    std::strcpy(g_szAppLanguage, "EN");
    ASSERT_TRUE(AppCreateLinkWindow());
    ASSERT_NE(g_hWndAppLink, nullptr);
    // Finding the atom by its name proves that it was really added to the global table and that
    // g_atomApp holds the same one.
    EXPECT_EQ(GlobalFindAtomA(kTokAppAtomName), g_atomApp);
    char szClass[32] = {};
    GetClassNameA(g_hWndAppLink, szClass, sizeof szClass);
    EXPECT_STREQ(szClass, kLinkWndClass);
    char szTitle[32] = {};
    GetWindowTextA(g_hWndAppLink, szTitle, sizeof szTitle);
    EXPECT_STREQ(szTitle, kLinkWndTitle);
    EXPECT_FALSE(IsWindowVisible(g_hWndAppLink));
    RECT rc{};
    GetWindowRect(g_hWndAppLink, &rc);
    // With its left edge at -10 and a width of 1, the window ends at -9, so it would lie left of
    // the origin even if it were shown.
    EXPECT_EQ(rc.left, -10);
    EXPECT_EQ(rc.top, -10);
    EXPECT_EQ(rc.right - rc.left, 1);
    EXPECT_EQ(GetWindowLongPtrA(g_hWndAppLink, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(AppLinkWndProc));
    AppDestroyLinkWindow();
    // A search for an unknown name gives 0, so destroying the window must also release the atom.
    EXPECT_EQ(GlobalFindAtomA(kTokAppAtomName), 0);
}

// Two states work together here: the converter's code page in use and each row's fLoaded flag. The
// test resets them separately to show that the flag alone decides whether a row is set up.
TEST_F(SettingsTest, KeyboardCharacterSetIsSetUpOncePerRow)
{
    // The flags are cleared together with the converter. A row still marked as loaded would be
    // skipped and leave the converter empty.
    WcvtReset();
    for (APPCHARSETROW& row : g_appCharsetRows)
        row.fLoaded = FALSE;
    // The 8-bit code page is UTF-8, which has no character set.
    EXPECT_EQ(AppCharsetForLocale(0x409), static_cast<UINT>(DEFAULT_CHARSET));
    // The call returns the index of the row it used, which serves to look the row up in the table
    // below.
    const int iRussian = AppSetKeyboardCodePage(RUSSIAN_CHARSET);
    EXPECT_EQ(g_appCharsetRows[iRussian].wCodePage, 1251);
    EXPECT_TRUE(g_appCharsetRows[iRussian].fLoaded);
    EXPECT_EQ(WcvtCodepageInUse(2), 1251u);
    EXPECT_EQ(AppSetKeyboardCodePage(77), 0) << "an unknown character set uses row 0";
    EXPECT_EQ(g_iAppKeyboardCharset, 0);
    EXPECT_EQ(WcvtCodepageInUse(2), 65001u);
    // Clears the converter but not the flags. The Russian row is still marked as loaded, so
    // choosing it again sets no code page and the converter keeps 0.
    WcvtReset();
    AppSetKeyboardCodePage(RUSSIAN_CHARSET);
    EXPECT_EQ(WcvtCodepageInUse(2), 0u) << "a loaded row is not set up again";
}

// Runs the whole bootstrap for three command lines and checks what each switch changes as well as
// what every start must leave behind, up to the queued idle task.
TEST_F(SettingsTest, BootstrapFollowsTheSwitchesAndQueuesTheStartUpTask)
{
    struct ROW {
        const char* name;
        const char* pszLine;
        int nShow;               // the show command afterwards
        bool bWelcome;           // the welcome screen's flag stays
        bool bDde;               // the DDE server was started
    } rows[] = {
        {"ordinary", "", SW_SHOW, true, false},
        {"minimised", "-smin -recover -cleanreg", SW_SHOWMINNOACTIVE, true, false},
        {"embedded", "-Embedding -ddeex", 0, false, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        AddPack(kWresFileName);
        // The bootstrap makes its own report, so the fixture's one is removed first. Otherwise the
        // checks on the report below could pass with the old one.
        AppErrorReportFree(g_pAppErrorReport);
        g_pAppErrorReport = nullptr;
        // Set before the call so that it can be seen to be cleared, which the embedded start is
        // expected to do.
        g_fAppWelcomeScreen = TRUE;
        // The application object must exist before the bootstrap runs, as the start-up task is
        // queued in it. A new one in each row starts with an empty list.
        CQMApp app;
        int nShow = SW_SHOW;
        ASSERT_TRUE(AppInitSettings(row.pszLine, &nShow));
        EXPECT_EQ(nShow, row.nShow);
        EXPECT_EQ(g_fAppWelcomeScreen != FALSE, row.bWelcome);
        EXPECT_EQ(g_hWndAppWelcome, nullptr) << "no welcome screen is installed";
        const std::vector<std::string> names = Names();
        EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_APPSTARTING)) << "the start's cursor shows";
        // The recorded call stands for the start of the DDE server. Counting it also catches a
        // server started twice.
        EXPECT_EQ(std::count(names.begin(), names.end(), "MacStartSystemWindow"), row.bDde ? 1 : 0);
        // The expected flag is derived from the row's own command line, so a new row needs no
        // extra column for this or the next check.
        EXPECT_EQ((g_eng.bRecoveryFlags & kEngRecoverRequested) != 0, std::strstr(row.pszLine, "recover") != nullptr);
        EXPECT_EQ(g_fAppCleanRegistry != FALSE, std::strstr(row.pszLine, "cleanreg") != nullptr);
        EXPECT_STREQ(g_szAppTitle, WresLoadText(kWresModuleLanguage, kIdsAppTitle).c_str());
        ASSERT_NE(g_pAppErrorReport, nullptr);
        EXPECT_TRUE(g_pAppErrorReport->fInitialised);
        EXPECT_TRUE(g_fAppSgmlEnabled);
        EXPECT_TRUE(AppCryptoAvailable()) << "the cryptography component is registered and found";
        WNDCLASSA wc{};
        ASSERT_TRUE(GetClassInfoA(nullptr, kGlbClass, &wc));
        EXPECT_EQ(wc.style, static_cast<UINT>(CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));
        EXPECT_EQ(wc.cbWndExtra, 4);
        EXPECT_EQ(wc.lpfnWndProc, &GlbWndProc);
        // An ASSERT, because front must not be used on an empty list.
        ASSERT_EQ(app.m_idleTasks.size(), 1u);
        // The cast gives null for a task of another class, so the next line checks the kind of
        // task too.
        auto* pTask = dynamic_cast<CStartupIdleTask*>(app.m_idleTasks.front().m_pTask);
        ASSERT_NE(pTask, nullptr);
        // The task carries the show command as the switches left it, not the SW_SHOW passed in.
        // The window is therefore shown later in the right state.
        EXPECT_EQ(pTask->m_nCmdShow, row.nShow);
        TearDown();
    }
}

// The image is a valid resource file with the language module in it but no entries, so the pack
// itself is found and the failure comes from the missing texts.
TEST_F(SettingsTest, AReportWithoutItsTextsStopsTheBootstrap)
{
    // A pack that holds no texts: the report cannot load its messages.
    const std::vector<uint8_t> image = ResWriteImage({RESMODULE{kWresModuleLanguage, {}}});
    {
        FILE* pFile = std::fopen(PathJoin(m_strFolder, kWresFileName).c_str(), "wb");
        ASSERT_NE(pFile, nullptr);
        std::fwrite(image.data(), 1, image.size(), pFile);
        // The file must be closed before the bootstrap reads it, since the bytes may still wait in
        // the stream's buffer until then.
        std::fclose(pFile);
    }
    AppErrorReportFree(g_pAppErrorReport);
    g_pAppErrorReport = nullptr;
    CQMApp app;
    int nShow = SW_SHOW;
    EXPECT_FALSE(AppInitSettings("", &nShow));
    // The failed report is not left in the global pointer, so TearDown has nothing to free.
    EXPECT_EQ(g_pAppErrorReport, nullptr);
    EXPECT_EQ(g_pObjAppRecord, nullptr) << "the steps after the report did not run";
    EXPECT_TRUE(app.m_idleTasks.empty());
}

}   // namespace

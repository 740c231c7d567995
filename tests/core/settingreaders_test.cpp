// settingreaders_test.cpp: start-up's registry readers over an empty and a filled registry.
#include "core/coretest.h"

#include "core/appservices.h"
#include "core/appstate.h"
#include "core/exitsettings.h"
#include "core/idle.h"
#include "core/pathtokens.h"
#include "core/regkey.h"
#include "core/senders.h"
#include "core/settingreaders.h"
#include "core/settings.h"
#include "core/unitsetting.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "platform/path.h"
#include "platform/userdirs.h"
#include "platform/win/winuser.h"
#include "docwnd/shadowcursor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Root of the per-user settings in these tests. It is written out as a literal, so a changed root
// in the readers shows up as failed lookups instead of following along.
constexpr char kRoot[] = "Software\\Tavix\\Quillmark\\10";

// Joins a sub-key to the root with one backslash, so "Display" gives the Display key under version
// 10. Pass the sub-key without a leading backslash.
std::string Key(const char* pszSub)
{
    return std::string(kRoot) + "\\" + pszSub;
}

// A clean registry, fresh records and the English language code.
class ReadersTest : public CoreRegTest {
protected:
    // Stores a number as a two-byte value of the short type. It takes the key as a std::string, so
    // the result of Key can be passed directly and lives until the call is over.
    static void SetShort(HKEY hRoot, const std::string& strKey, const char* pszName, WORD w)
    {
        SetRaw(hRoot, strKey.c_str(), pszName, kSysRegTypeShort, &w, sizeof w);
    }
    void SetUp() override
    {
        CoreRegTest::SetUp();
        // The records are globals that outlive a test. A reader may leave a field alone when its
        // value is missing, as the highlight's shade shows, so a leftover from an earlier test
        // could pass for a default.
        g_appDisplaySettings = APPDISPLAYSETTINGS{};
        g_appEnvSettings = APPENVSETTINGS{};
        g_appHighlight = APPHIGHLIGHT{};
        g_appFileSettings = APPFILESETTINGS{};
        g_appRevealSettings = APPREVEALSETTINGS{};
        g_appBarSettings = APPBARSETTINGS{};
        g_appTableSettings = APPTABLESETTINGS{};
        g_appUndoSettings = APPUNDOSETTINGS{};
        // A marker that differs from the default count of 10. With an empty registry 10 is written
        // to the registry while this stays 77, which tells the two apart.
        g_eng.cUndoLevels = 77;
        // Cleared so that a set kEngUndoNotInDocument bit can come from nowhere but the reader.
        g_eng.bUndoOptions = 0;
        g_fAppEmbeddingStart = FALSE;
        // The mail system is detected once and then remembered, so an earlier test's answer has to
        // be dropped.
        AppResetMailSystem();
        // The language code is part of the key that holds the file locations. The tests write
        // below "Location of Files\\EN", and with another code the readers would look elsewhere.
        std::strcpy(g_szAppLanguage, "EN");
    }
    void TearDown() override
    {
        // AppReadSettings starts the print-job client; a second start refuses while it exists.
        AppReleasePrintClient();
        // The remaining lines put back globals which this fixture changed and which other tests in
        // the same process share.
        g_fAppEmbeddingStart = FALSE;
        g_eng.cUndoLevels = 10;
        g_eng.bUndoOptions = 0;
        CoreRegTest::TearDown();
    }
};

// One read over an empty registry is checked from both sides: first the records it filled, then
// the registry itself, where some defaults must now be stored and others must not.
TEST_F(ReadersTest, EmptyRegistryGivesTheDefaultsAndWritesBackTheKeptOnes)
{
    ASSERT_TRUE(AppReadSettings(FALSE));
    // Values that are only read.
    EXPECT_EQ(g_appDisplaySettings.wZoomPercent, 100);
    EXPECT_EQ(g_wAppRepeatDefault, 8);
    EXPECT_EQ(g_appTableSettings.wOutlineTabValue, 300);
    EXPECT_EQ(g_appFileSettings.wLabelsToDisplay, 2);
    EXPECT_STREQ(g_appImportSettings.szFieldDelimiters, ",");
    EXPECT_STREQ(g_appImportSettings.szRecordDelimiters, "\r\n");
    EXPECT_STREQ(g_appImportSettings.szEncapsulation, "\"");
    EXPECT_STREQ(g_appFileSettings.szDefaultExtension, "qmd");
    // The documents folder: the user's own, an existing folder the file dialogs can open in.
    const std::optional<std::string> strPersonal = SysExpandPathTokens("$PERSONAL$");
    // Has to be an ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(strPersonal.has_value());
    EXPECT_FALSE(strPersonal->empty());
    EXPECT_EQ(g_appFileSettings.szDocuments, *strPersonal);
    EXPECT_TRUE(std::filesystem::is_directory(g_appFileSettings.szDocuments)) << g_appFileSettings.szDocuments;
    EXPECT_EQ(g_appFileSettings.wBackupMinutes, 10);
    EXPECT_EQ(g_appRevealSettings.wFontSize, 14);
    EXPECT_EQ(g_appRevealSettings.wInitialSize, 25);
    EXPECT_EQ(g_appBarSettings.dwVisible, 3u);
    EXPECT_EQ(g_appTableSettings.bTablePosition, 3);
    EXPECT_EQ(g_appExitSettings.wSaveWorkspace, 0);
    EXPECT_EQ(g_appDisplaySettings.bShadowMode, kAppShadowInSpace) << "active in 1: white space only";
    // With no stored index the default index 1 applies and maps to format 4. The index is not the
    // format number: index 0 maps to 6 in the next test.
    EXPECT_EQ(g_wAppDefaultFileFormat, 4) << "format index 1";
    // The highlight keeps its colour: a fresh user has no values.
    EXPECT_EQ(g_appHighlight.abColor[0], kAppHighlightRed);
    EXPECT_EQ(g_appHighlight.abColor[2], kAppHighlightBlue);
    EXPECT_EQ(g_appHighlight.bShade, kAppHighlightShade);
    // The undo count is written back and the engine's own is left alone.
    EXPECT_EQ(g_eng.cUndoLevels, 77);
    // The engine's bit is the reverse of the registry's setting: a missing value sets it, and a
    // stored 1 for saving the levels to the document clears it.
    EXPECT_NE(g_eng.bUndoOptions & kEngUndoNotInDocument, 0);
    EXPECT_EQ(g_nAppMailSystem, kAppMailNone);

    // One value expected in the registry after the read. A row with a text is compared as a
    // string, a row with a null text as a number.
    struct WRITTEN {
        const char* pszKey;
        const char* pszName;
        DWORD dwValue;     // a number's value; for a text, 0
        const char* pszText;
    } written[] = {
        {"Display", "Drag Limit", 8000000, nullptr},
        {"Display", "Enable Guidelines Drag", 1, nullptr},
        {"Environment", "Server Response Timeout", 45, nullptr},
        {"Environment", "Password Protect Enabled", 0, nullptr},
        {"Undo/Redo", "Number of Undo/Redo Levels", 10, nullptr},
        {"VbaSecurity", "Level", 2, nullptr},
        {"VuvuvIvovevo", "ProofReadAsYouGo", 1, nullptr},
        {"Location of Files\\EN", "Default save file format", 0, "Quillmark 6/7/8/9/10 "},
        {"Location of Files\\EN", "Default save file format index", 1, nullptr},
        {"Location of Files\\EN", "Use ODMA Integration", 1, nullptr},
    };
    for (const WRITTEN& w : written) {
        SCOPED_TRACE(w.pszName);
        const STORED st = Get(HKEY_CURRENT_USER, Key(w.pszKey).c_str(), w.pszName);
        // Get reports the type 0xFFFFFFFF for a value that does not exist, so this proves the
        // value was written before its bytes are looked at.
        ASSERT_NE(st.dwType, 0xFFFFFFFFu) << "written back";
        if (w.pszText != nullptr) {
            // Reads the stored bytes as a C string, so this also relies on the text having been
            // stored with its terminating zero.
            EXPECT_STREQ(reinterpret_cast<const char*>(st.data.data()), w.pszText);
        } else {
            DWORD dw = 0;
            // Copies four bytes at most into a zeroed number, so values stored in one, two or four
            // bytes compare alike. A two-byte 45 is stored as 2D 00 and gives 45, because the
            // upper bytes stay 0.
            std::memcpy(&dw, st.data.data(), std::min<size_t>(st.data.size(), sizeof dw));
            EXPECT_EQ(dw, w.dwValue);
        }
    }
    // The counterpart of the table above: these defaults go to the records but must leave no trace
    // in the registry.
    for (const char* pszName : {"Zoom Percent", "Default View"}) {
        SCOPED_TRACE(pszName);
        EXPECT_EQ(Get(HKEY_CURRENT_USER, Key("Display").c_str(), pszName).dwType, 0xFFFFFFFFu) << "only read";
    }
}

// Every kind of stored value is prepared first and then taken in by a single read. Most values
// differ from the defaults checked above, so a reader that skips its value is noticed.
TEST_F(ReadersTest, StoredValuesAreReadAndFollowTheirRules)
{
    SetShort(HKEY_CURRENT_USER, Key("Display").c_str(), "Zoom Percent", 150);
    // A stored 0 is a valid choice here and must not be mistaken for a missing value.
    SetShort(HKEY_CURRENT_USER, Key("Display").c_str(), "Units of Measure", 0);
    // The value 2 means text and white space together, so both mode bits are expected. The default
    // 1 gives the white-space bit alone.
    SetRaw(HKEY_CURRENT_USER, Key("Display").c_str(), "Shadow Cursor Active In", kSysRegTypeByte, "\x02", 1);
    SetDword(HKEY_CURRENT_USER, Key("Environment").c_str(), "Beep on Error", 1);
    SetShort(HKEY_CURRENT_USER, Key("Environment").c_str(), "Save Workspace", 1);
    SetText(HKEY_CURRENT_USER, Key("Location of Files\\EN").c_str(), "Default Document Extension", "wpd",
            kSysRegTypeText);
    SetShort(HKEY_CURRENT_USER, Key("Location of Files\\EN"), "Default save file format index", 0);
    SetRaw(HKEY_CURRENT_USER, Key("Highlight").c_str(), "Highlight Color", kSysRegTypeRaw, "\x10\x20\x30", 3);
    // Above the limit on purpose: 500 is cut to kAppUndoLevelsMax, which is 300.
    SetShort(HKEY_CURRENT_USER, Key("Undo/Redo").c_str(), "Number of Undo/Redo Levels", 500);
    SetDword(HKEY_CURRENT_USER, Key("Undo/Redo").c_str(), "Save Undo/Redo Levels to Document", 1);
    // Each box one 12-byte record (kind, text flag, user width); a 4-byte value ends the list.
    const BYTE abBox1[12] = {7, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    // Kind 12 with the text flag 1. The width bytes 2C 01 00 00 are 0x012C, which is 300.
    const BYTE abBox2[12] = {12, 0, 0, 0, 1, 0, 0, 0, 0x2C, 0x01, 0, 0};
    SetRaw(HKEY_CURRENT_USER, Key("Application Bar").c_str(), "Box 1", kSysRegTypeRaw, abBox1, sizeof abBox1);
    SetRaw(HKEY_CURRENT_USER, Key("Application Bar").c_str(), "Box 2", kSysRegTypeRaw, abBox2, sizeof abBox2);
    // A four-byte value instead of a twelve-byte record, so reading has to stop here with two
    // boxes.
    SetDword(HKEY_CURRENT_USER, Key("Application Bar").c_str(), "Box 3", 33);
    // A valid record behind the end of the list. If the reader skipped bad values instead of
    // stopping, it would count three boxes.
    SetRaw(HKEY_CURRENT_USER, Key("Application Bar").c_str(), "Box 4", kSysRegTypeRaw, abBox1, sizeof abBox1);
    // The user's name and the shared settings below have keys of their own outside kRoot, so Key
    // cannot build these paths.
    SetText(HKEY_CURRENT_USER, "Software\\Tavix\\Products\\Quillmark\\10", "UserName", "Ada", kSysRegTypeText);
    // Ten bytes are four UTF-16 letters and the terminator. The fourth letter is dropped on
    // reading, so "ABC" is expected.
    SetRaw(HKEY_CURRENT_USER, "Software\\Tavix\\Shared Settings\\10", "User Initials", kSysRegTypeWideText,
           u"ABCD", 10);
    SetRaw(HKEY_CURRENT_USER, "Software\\Tavix\\Shared Settings\\10", "User Color", kSysRegTypeRaw, "\x01\x02\x03\x00",
           4);
    SetDword(HKEY_CURRENT_USER, "Software\\Tavix\\Shared Settings\\10", "Timed Document Backup", 0);
    // The bare class key, without any value, is enough to make the mail system kAppMailOffice.
    // Without it the previous test gets kAppMailNone.
    MakeKey(HKEY_CLASSES_ROOT, "QMOffice40");
    // Must be set before the read, since the ruler setting for new documents depends on it.
    g_fAppEmbeddingStart = TRUE;

    ASSERT_TRUE(AppReadSettings(FALSE));
    EXPECT_EQ(g_appDisplaySettings.wZoomPercent, 150);
    EXPECT_EQ(g_nAppUnitOfMeasure, 0) << "a stored 0 is kept";
    EXPECT_EQ(g_appDisplaySettings.bShadowMode, kAppShadowInText | kAppShadowInSpace);
    EXPECT_TRUE(g_fAppBeepOnError);
    EXPECT_EQ(g_appExitSettings.wSaveWorkspace, 1);
    EXPECT_STREQ(g_appFileSettings.szDefaultExtension, "wpd");
    EXPECT_EQ(g_wAppDefaultFileFormat, 6) << "format index 0";
    EXPECT_EQ(g_appHighlight.abColor[0], 0x10);
    EXPECT_EQ(g_appHighlight.abColor[2], 0x30);
    EXPECT_EQ(g_appHighlight.bShade, kAppHighlightShade) << "the missing shade keeps its value";
    EXPECT_EQ(g_eng.cUndoLevels, kAppUndoLevelsMax) << "brought into 1 to 300";
    EXPECT_EQ(g_eng.bUndoOptions & kEngUndoNotInDocument, 0);
    // An ASSERT, as the two entries below are meaningful only if both boxes were read.
    ASSERT_EQ(g_appBarSettings.cBoxes, 2) << "up to the first value that is not one record";
    EXPECT_EQ(g_appBarSettings.aBoxes[0].nKind, 7);
    EXPECT_EQ(g_appBarSettings.aBoxes[0].cxFixed, -1);
    EXPECT_EQ(g_appBarSettings.aBoxes[1].nKind, 12);
    EXPECT_EQ(g_appBarSettings.aBoxes[1].fText, 1);
    EXPECT_EQ(g_appBarSettings.aBoxes[1].cxFixed, 300);
    EXPECT_STREQ(g_appEnvSettings.szUserName, "Ada");
    EXPECT_STREQ(g_appEnvSettings.szUserInitials, "ABC");
    EXPECT_EQ(g_appEnvSettings.abUserColor[0], 1);
    EXPECT_EQ(g_appEnvSettings.abUserColor[2], 3);
    EXPECT_EQ(g_appEnvSettings.fRulerOnNew, 0u) << "an embedded start shows no ruler";
    EXPECT_EQ(g_appFileSettings.fTimedBackup, 0u);
    EXPECT_EQ(g_nAppMailSystem, kAppMailOffice);
}

// With TRUE the call succeeds but skips the readers, which shows on both sides: the record is not
// filled and no default is written back.
TEST_F(ReadersTest, CopyOnlySeedsAndReadsNothing)
{
    // Any value other than the default 100 will do. An ordinary read of this empty registry would
    // replace 33 with 100.
    g_appDisplaySettings.wZoomPercent = 33;
    EXPECT_TRUE(AppReadSettings(TRUE));
    EXPECT_EQ(g_appDisplaySettings.wZoomPercent, 33);
    // An ordinary read does write Drag Limit back, so its absence shows that the reader did not
    // run.
    EXPECT_EQ(Get(HKEY_CURRENT_USER, Key("Display").c_str(), "Drag Limit").dwType, 0xFFFFFFFFu);
}

TEST_F(ReadersTest, PrintSizesAreKeptWithinOneTo999AndNothingIsWrittenBack)
{
    // One value below the range and one above it: 0 is raised to 1 and 1200 is lowered to 999.
    SetShort(HKEY_CURRENT_USER, Key("Print"), "Fine", 0);
    SetShort(HKEY_CURRENT_USER, Key("Print"), "Small", 1200);
    // SetUp does not reset the print record, so the test does it here.
    g_appPrintSettings = APPPRINTSETTINGS{};
    ASSERT_TRUE(AppReadPrintSettings());
    // The first two entries are the corrected Fine and Small. The other four have no stored value
    // and show their defaults.
    const WORD expected[kAppPrintSizes] = {1, 999, 120, 150, 200, 60};
    for (int i = 0; i < kAppPrintSizes; ++i)
        EXPECT_EQ(g_appPrintSettings.awSizes[i], expected[i]) << i;
    EXPECT_EQ(g_appPrintSettings.wRedlineCharacter, '|');
    EXPECT_EQ(g_appPrintSettings.fReformatForPrinter, 1u);
    EXPECT_EQ(Get(HKEY_CURRENT_USER, Key("Print").c_str(), "Large").dwType, 0xFFFFFFFFu);
}

// Only a stored state of 0 hides the shadow cursor; a missing value is the default 1.
TEST_F(ReadersTest, ShadowCursorIsHiddenOnlyWhenItsStateIs0)
{
    // The order of the rows matters. The registry is not cleared between them, so the row with a
    // missing value has to come before the rows that store one.
    struct ROW {
        const char* name;
        bool fStore;
        DWORD dwState;
        bool fHidden;
    } rows[] = {
        {"missing", false, 0, false},
        {"0", true, 0, true},
        {"1", true, 1, false},
        {"5", true, 5, false},
    };
    // Hidden: the shadow cursor's hide count was raised.
    const auto Hidden = [] { return g_vwShadow.cSuspend > 0; };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.fStore)
            SetDword(HKEY_CURRENT_USER, Key("Shadow Cursor").c_str(), "Shadow Cursor State", row.dwState);
        // Takes back the hide count raised by the row before. Without it the "1" row would still
        // look hidden after the "0" row.
        VwShadowCursorReset();
        EXPECT_TRUE(AppReadShadowCursorSettings());
        EXPECT_EQ(Hidden(), row.fHidden);
        // The stored number is kept as it is, so 5 stays 5 and is not reduced to 1. A missing
        // value counts as 1.
        EXPECT_EQ(g_vwShadow.dwOn, row.fStore ? row.dwState : 1U) << "the shadow cursor keeps the setting";
    }
    // The settings as a whole read it too (the state is 5 now: set it to 0).
    SetDword(HKEY_CURRENT_USER, Key("Shadow Cursor").c_str(), "Shadow Cursor State", 0);
    VwShadowCursorReset();
    AppReadSettings(FALSE);
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(g_vwShadow.dwOn, 0U);
    // TearDown does not reset the shadow cursor, so the raised hide count would otherwise reach
    // later tests.
    VwShadowCursorReset();
}

// AppCompleteDefaultFile works on the registry value in place: a path that names a folder gets the
// default file's name appended, while a path that names a file is left as it is.
TEST_F(ReadersTest, LabelFileInAFolderGetsTheDefaultFilesName)
{
    const std::string strFolder = PathJoin(PlatUserConfigDir(), "labels");
    std::filesystem::create_directories(strFolder);
    const std::string strFile = PathJoin(strFolder, "mine.lab");
    // The file must really exist, because the second row is about a path to an existing file. The
    // temporary stream closes it at the end of the statement.
    std::ofstream(strFile) << "x";
    // The name to append comes from the machine's part of the registry, under the same language
    // code as the user's value.
    SetText(HKEY_LOCAL_MACHINE, "Software\\Tavix\\Quillmark\\10\\DefaultFiles\\EN", "Label File", "qm10.lab",
            kSysRegTypeText);
    struct ROW {
        const char* name;
        std::string strStored;
        std::string strAfter;
    } rows[] = {
        {"a folder", strFolder, PathJoin(strFolder, "qm10.lab")},
        {"a file stays", strFile, strFile},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        SetText(HKEY_CURRENT_USER, Key("Location of Files\\EN").c_str(), "Label File", row.strStored, kSysRegTypeText);
        AppCompleteDefaultFile("Label File");
        const STORED st = Get(HKEY_CURRENT_USER, Key("Location of Files\\EN").c_str(), "Label File");
        EXPECT_STREQ(reinterpret_cast<const char*>(st.data.data()), row.strAfter.c_str());
    }
    // The loop ended with the file row, whose value was left alone and so keeps the type it was
    // stored with.
    EXPECT_EQ(Get(HKEY_CURRENT_USER, Key("Location of Files\\EN").c_str(), "Label File").dwType, 0x80000006u);
    SetText(HKEY_CURRENT_USER, Key("Location of Files\\EN").c_str(), "Label File", strFolder, kSysRegTypeText);
    AppCompleteDefaultFile("Label File");
    // A completed value is written anew as a plain REG_SZ, so completing it changes the type as
    // well as the text.
    EXPECT_EQ(Get(HKEY_CURRENT_USER, Key("Location of Files\\EN").c_str(), "Label File").dwType,
              static_cast<DWORD>(REG_SZ));
}

TEST_F(ReadersTest, FramePositionIsWrittenOnlyWhenTheFrameMoved)
{
    // The change flag is FALSE, so the next call must report success and yet write nothing.
    g_appFrameSave = APPFRAMESAVE{{10, 20, 300, 400, SW_SHOWNORMAL, 0}, FALSE};
    EXPECT_TRUE(AppWriteFramePosition());
    EXPECT_EQ(Get(HKEY_CURRENT_USER, Key("MDI Frame Position").c_str(), "Data").dwType, 0xFFFFFFFFu);
    g_appFrameSave.fChanged = TRUE;
    EXPECT_TRUE(AppWriteFramePosition());
    // Writing clears the flag, so the same position counts as saved until the frame moves again.
    EXPECT_FALSE(g_appFrameSave.fChanged);
    const STORED st = Get(HKEY_CURRENT_USER, Key("MDI Frame Position").c_str(), "Data");
    EXPECT_EQ(st.dwType, 0x80000001u);
    // The position is stored as one block of six four-byte fields, 24 bytes in all.
    ASSERT_EQ(st.data.size(), 24u);
    const APPFRAMEPOS pos = AppReadFramePosition();
    EXPECT_EQ(pos.x, 10);
    EXPECT_EQ(pos.cy, 400);
    EXPECT_EQ(pos.nShowCmd, SW_SHOWNORMAL);

    // The macro security level has a writer of its own, which does not depend on the frame's
    // change flag. It stores two bytes, with the level 3 in the low one.
    ASSERT_TRUE(AppWriteVbaSecurityLevel(3));
    const STORED level = Get(HKEY_CURRENT_USER, Key("VbaSecurity").c_str(), "Level");
    EXPECT_EQ(level.dwType, 0x8000000Bu);
    ASSERT_EQ(level.data.size(), 2u);
    EXPECT_EQ(level.data[0], 3);
}

// Each row writes a profile, lets the mail system be detected and then changes the profile to show
// that the first answer stands.
TEST_F(ReadersTest, MailSystemComesFromTheProfileOnceAProcess)
{
    // The CMC row sets both switches to show that CMC goes before MAPI. The last row shows that an
    // Executable entry without a value counts as no mail system.
    struct ROW {
        const char* name;
        const char* pszIni;
        int nKind;
    } rows[] = {
        {"no profile", nullptr, kAppMailNone},
        {"CMC", "[Mail]\nCMC=1\nMAPI=1\n", kAppMailCmc},
        {"MAPI", "[Mail]\nCMC=0\nMAPI=1\n", kAppMailMapi},
        {"X.400", "[X400MAIL]\nExecutable=x400.exe\n", kAppMailX400},
        {"an empty executable", "[X400MAIL]\nExecutable=\n", kAppMailNone},
    };
    const std::string strIni = PathJoin(PlatUserDataDir(), "win.ini");
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::create_directories(PlatUserDataDir());
        // The row before leaves its changed profile behind, and the first row needs no profile at
        // all.
        std::filesystem::remove(strIni);
        if (row.pszIni != nullptr)
            std::ofstream(strIni) << row.pszIni;
        // Needed in each row, because otherwise the first row's answer would be returned for the
        // rest.
        AppResetMailSystem();
        // A value that no row expects, so a call that returns the kind but does not fill in the
        // argument is noticed.
        int nKind = -1;
        EXPECT_EQ(AppDetectMailSystem(&nKind), row.nKind);
        EXPECT_EQ(nKind, row.nKind);
        // Detected once: a changed profile is not read again.
        std::ofstream(strIni) << "[Mail]\nCMC=1\n";
        // The argument is optional: with null the kind comes from the return value alone.
        EXPECT_EQ(AppDetectMailSystem(nullptr), row.nKind);
    }
    std::filesystem::remove(strIni);
}

}   // namespace

// settingsave_test.cpp: the settings saver: the writers' rows with their type words and widths,
// the order and results of CmdSaveSettings, failed keys and writes, and the initial values.
#include "cmdnumbers.h"
#include "commands/settingtest.h"

#include "commands/settingrows.h"
#include "core/prefcommands.h"
#include "core/shellcmds.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"

namespace {

using SaveTest = SettingsTest;

// Flags in these rows are four bytes, low byte first; the Tables group is the exception and stores
// a single byte.
const std::vector<BYTE> kOn = {1, 0, 0, 0};
const std::vector<BYTE> kOff = {0, 0, 0, 0};

TEST_F(SaveTest, DisplayWriterWritesEveryRowWithItsTypeAndWidth)
{
    // Values that differ from each other show a row written from the wrong field. Those not set
    // here, such as Graphics, come from the fixture.
    APPDISPLAYSETTINGS& d = g_appDisplaySettings;
    d.wDefaultView = 2;
    d.fTableGridlines = 1;
    d.fTableFormulaIndicators = 0;
    d.fShowHiddenText = 1;
    d.wHorizontalScrollBar = 0;
    g_nAppUnitOfMeasure = kAppUnitPoints;
    d.wStatusBarDisplay = 3;
    d.wMergeCodes = 2;
    d.wZoomType = 1;
    // Two different bytes make the byte order visible: the stored value must be 0x34, 0x12.
    d.wZoomPercent = 0x1234;
    d.bShadowActiveIn = 2;
    d.bShadowSnap = 5;
    d.bShadowShape = 1;
    d.dwShadowColor = 0x00A0B0C0;
    d.wBrowseByPage = 7;
    d.fShowSymbols = 1;
    // Entry 8 is the symbol stored as "Flush Right"; it is the one lowered here, so a shifted
    // index would put the off value in another row.
    d.afSymbols[8] = 0;
    // Display and symbols share one key but have separate flags, and a part is written only while
    // its flag is up.
    g_cmdSettingFlags.fDisplay = 1;
    g_cmdSettingFlags.fSymbols = 1;
    ASSERT_TRUE(CmdSaveDisplaySettings());
    const std::string k = Sub("Display");
    ExpectStored({
        {k, "Default View", kSysRegTypeShort, {2, 0}},
        {k, "Table Gridlines", kSysRegTypeFlag, kOn},
        {k, "Table Formula Indicators", kSysRegTypeFlag, kOff},
        {k, "Graphics", kSysRegTypeFlag, kOn},
        {k, "Show Hidden Text", kSysRegTypeFlag, kOn},
        {k, "QuickSpots", kSysRegTypeFlag, kOn},
        {k, "Windows System Colors", kSysRegTypeFlag, kOn},
        {k, "Show Margin Icons", kSysRegTypeFlag, kOn},
        {k, "Real VIZIDAR", kSysRegTypeFlag, kOn},
        {k, "Vertical Scroll Bar", kSysRegTypeFlag, kOn},
        {k, "Horizontal Scroll Bar", kSysRegTypeShort, {0, 0}},
        {k, "Units of Measure", kSysRegTypeShort, {4, 0}},
        {k, "Status Bar Display", kSysRegTypeShort, {3, 0}},
        {k, "Merge Codes", kSysRegTypeShort, {2, 0}},
        {k, "Zoom Type", kSysRegTypeShort, {1, 0}},
        {k, "Zoom Percent", kSysRegTypeShort, {0x34, 0x12}},
        {k, "Shadow Cursor Active In", kSysRegTypeByte, {2}},
        {k, "Shadow Cursor Snap", kSysRegTypeByte, {5}},
        {k, "Shadow Cursor Shape", kSysRegTypeByte, {1}},
        {k, "Shadow Cursor Color", kSysRegTypeNumber, {0xC0, 0xB0, 0xA0, 0}},
        {k, "Browse By Page Position", kSysRegTypeShort, {7, 0}},
        {k, "Show Symbols on New Document", kSysRegTypeFlag, kOn},
        {k, "Space", kSysRegTypeFlag, kOn},
        {k, "Center Page", kSysRegTypeFlag, kOn},
        {k, "Flush Right", kSysRegTypeFlag, kOff},
    });
    EXPECT_EQ(g_cmdSettingFlags.fDisplay, 0u);
    EXPECT_EQ(g_cmdSettingFlags.fSymbols, 0u);
}

TEST_F(SaveTest, PrintPreviewLeavesTheViewAndZoomAloneAndStillLowersTheFlag)
{
    // While the preview is on, the view and zoom values are skipped, yet the rest of the group is
    // written and the flag goes down, so the skipped values are not kept pending.
    g_appPreview.fOn = TRUE;
    g_cmdSettingFlags.fDisplay = 1;
    ASSERT_TRUE(CmdSaveDisplaySettings());
    const std::string k = Sub("Display");
    EXPECT_FALSE(Stored(k, "Default View"));
    EXPECT_FALSE(Stored(k, "Zoom Type"));
    EXPECT_FALSE(Stored(k, "Zoom Percent"));
    EXPECT_TRUE(Stored(k, "Merge Codes"));
    EXPECT_TRUE(Stored(k, "Browse By Page Position"));
    EXPECT_FALSE(Stored(k, "Space")) << "the symbols' flag was down";
    EXPECT_EQ(g_cmdSettingFlags.fDisplay, 0u);
}

TEST_F(SaveTest, SummaryWriterWritesWideTextsWithTheirByteLengthPlusTwo)
{
    // The array includes its terminator, so the copy below moves 4 units, or 8 bytes, and leaves
    // the field terminated.
    const char16_t szSubject[] = u"Re:";
    std::memcpy(g_cmdSavedSettings.awSubjectSearch, szSubject, sizeof szSubject);
    g_appEnvSettings.fDescriptiveAsFilename = 1;
    g_cmdSettingFlags.fSummary = 1;
    ASSERT_TRUE(CmdSaveSummarySettings());
    const std::string k = Sub("Document Summary\\Fields");
    // Three characters take 6 bytes and the terminator 2 more. An empty text is still written, as
    // the two zero bytes of its terminator.
    ExpectStored({
        {k, "Subject Search Text", kSysRegTypeWideText, Wide(u"Re:")},
        {k, "Default Descriptive Type", kSysRegTypeWideText, {0, 0}},
        {k, "Create Summary on Save/Exit", kSysRegTypeFlag, kOff},
        {k, "Use Descriptive Name as Filename", kSysRegTypeFlag, kOn},
        {k, "Use Filename as Descriptive Name", kSysRegTypeFlag, kOff},
    });
    EXPECT_EQ(g_cmdSettingFlags.fSummary, 0u);
}

TEST_F(SaveTest, EnvironmentWriterPutsEachValueWhereItsReaderLooks)
{
    APPENVSETTINGS& e = g_appEnvSettings;
    g_fAppBeepOnError = TRUE;
    e.fBeepOnHyphenation = 0;
    e.wHyphenationPrompt = 1;
    e.bEquationEditorType = 3;
    e.fEquationDialogShow = 1;
    e.fConfirmCodeDeletion = 1;
    e.fSlowSave = 1;
    g_fAppHypertextKeys = FALSE;
    g_appExitSettings.wSaveWorkspace = kSaveWorkspaceAsk;
    std::strcpy(e.szUserName, "Ada");
    std::strcpy(e.szUserInitials, "AL");
    // The colour is stored as raw bytes in this order, unlike the DWORD colours of the display
    // group, which come out low byte first.
    const BYTE abColor[4] = {10, 20, 30, 0};
    std::memcpy(e.abUserColor, abColor, 4);
    e.fSelectWords = 1;
    e.fDisplayShortcutKeys = 0;
    e.fDisplayLastOpenFiles = 0;
    CMDSETTINGFLAGS& f = g_cmdSettingFlags;
    // Five flags guard parts of one writer, so all of them are raised to get the complete set of
    // rows.
    f.fBeep = f.fHyphenation = f.fEquation = f.fEnvironment = f.fMenu = 1;
    ASSERT_TRUE(CmdSaveEnvironmentSettings());
    const std::string k = Sub("Environment");
    // The rows go to three keys: the group's own, the products key for the user name, and the
    // shared key for the initials, the colour and the last open files. The name is stored as 8-bit
    // text, but the initials are widened although their field is 8-bit too.
    ExpectStored({
        {k, "Beep on Error", kSysRegTypeFlag, kOn},
        {k, "Beep on Hyphenation", kSysRegTypeFlag, kOff},
        {k, "Beep on Find Failure", kSysRegTypeFlag, kOff},
        {k, "Hyphenation Prompt", kSysRegTypeShort, {1, 0}},
        {k, "Equation Editor Type", kSysRegTypeByte, {3}},
        {k, "Equation Dialog Show", kSysRegTypeFlag, kOn},
        {k, "Confirm on Code Deletion", kSysRegTypeFlag, kOn},
        {k, "Slow Save", kSysRegTypeFlag, kOn},
        {k, "Activate Hypertext", kSysRegTypeFlag, kOff},
        {k, "Save Workspace", kSysRegTypeShort, {2, 0}},
        {k, "Go To Zadudezev on Open", kSysRegTypeFlag, kOff},
        {k, "Automatically Select Words", kSysRegTypeFlag, kOn},
        {k, "Use Quillmark 9 style selection", kSysRegTypeFlag, kOff},
        {k, "Display Shortcut Keys", kSysRegTypeFlag, kOff},
        {k, "Display Quicktips", kSysRegTypeFlag, kOn},
        {kSetProducts, "UserName", kSysRegTypeText, Bytes("Ada")},
        {kSetShared, "User Initials", kSysRegTypeWideText, Wide(u"AL")},
        {kSetShared, "User Color", kSysRegTypeRaw, {10, 20, 30, 0}},
        {kSetShared, "Display Last Open Files", kSysRegTypeFlag, kOff},
    });
    // Joining the flags with OR gives 0 only if each of the five was lowered.
    EXPECT_EQ(f.fBeep | f.fHyphenation | f.fEquation | f.fEnvironment | f.fMenu, 0u);
}

TEST_F(SaveTest, ConfirmCodeDeletionBringsTheEngineSwitchInLineWhenWritten)
{
    struct ROW {
        const char* name;
        DWORD fSetting;
        BYTE bBefore;
        BYTE bAfter;
    };
    // Only bit 0x02 follows the setting. The 0x10 in both rows is an unrelated bit that must
    // survive: 0x12 becomes 0x10 when off, and 0x10 becomes 0x12 when on.
    const ROW rows[] = {
        {"off clears the switch", 0, 0x12, 0x10},
        {"on sets it", 1, 0x10, 0x12},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_appEnvSettings.fConfirmCodeDeletion = row.fSetting;
        g_eng.bEditOptions = row.bBefore;
        // A successful save lowers the flag, so each row has to raise it again.
        g_cmdSettingFlags.fEnvironment = 1;
        ASSERT_TRUE(CmdSaveSettings());
        EXPECT_EQ(g_eng.bEditOptions, row.bAfter);
    }
}

TEST_F(SaveTest, RulerHighlightAndAuthoritiesWriters)
{
    g_appEnvSettings.fTabsSnapToGrid = 0;
    // The three colour bytes and the shade are separate raw values of 3 bytes and 1 byte, with no
    // padding to a DWORD.
    g_appHighlight.abColor[0] = 1;
    g_appHighlight.abColor[1] = 2;
    g_appHighlight.abColor[2] = 3;
    g_appHighlight.bShade = 40;
    g_appTableSettings.fToaUnderlining = 1;
    g_appTableSettings.fToaDashRuns = 0;
    g_cmdSettingFlags.fRuler = g_cmdSettingFlags.fHighlight = g_cmdSettingFlags.fToa = 1;
    ASSERT_TRUE(CmdSaveRulerSettings());
    ASSERT_TRUE(CmdSaveHighlightSettings());
    ASSERT_TRUE(CmdSaveToaSettings());
    ExpectStored({
        {Sub("Ruler"), "Show Ruler on New Document", kSysRegTypeFlag, kOn},
        {Sub("Ruler"), "Tabs Snap to Ruler Grid", kSysRegTypeFlag, kOff},
        {Sub("Ruler"), "Show Ruler Guides", kSysRegTypeFlag, kOn},
        {Sub("Highlight"), "Highlight Color", kSysRegTypeRaw, {1, 2, 3}},
        {Sub("Highlight"), "Highlight Shade", kSysRegTypeRaw, {40}},
        {Sub("Table of Authorities"), "Underlining Allowed", kSysRegTypeFlag, kOn},
        {Sub("Table of Authorities"), "Use Dash for Runs", kSysRegTypeFlag, kOff},
    });
}

TEST_F(SaveTest, PrintWriterWritesItsThreeSubGroups)
{
    g_appPrintSettings.wRedlineMethod = 3;
    g_appPrintSettings.wRedlineCharacter = 0x0721;
    // 999 is 0x03E7, stored as 0xE7, 0x03. The other five sizes keep the fixture's values, so
    // index 5 is shown to be "Super/Subscript".
    g_appPrintSettings.awSizes[5] = 999;
    g_appPrintSettings.fReformatForPrinter = 0;
    // Redline, size ratios and reformat are separate flags whose values all go to the Print key.
    g_cmdSettingFlags.fRedline = g_cmdSettingFlags.fSizeRatios = g_cmdSettingFlags.fReformat = 1;
    ASSERT_TRUE(CmdSavePrintSettings());
    const std::string k = Sub("Print");
    ExpectStored({
        {k, "Redline Method", kSysRegTypeShort, {3, 0}},
        {k, "Redline Character", kSysRegTypeShort, {0x21, 0x07}},
        {k, "Fine", kSysRegTypeShort, {60, 0}},
        {k, "Small", kSysRegTypeShort, {80, 0}},
        {k, "Large", kSysRegTypeShort, {120, 0}},
        {k, "Very Large", kSysRegTypeShort, {150, 0}},
        {k, "Extra Large", kSysRegTypeShort, {200, 0}},
        {k, "Super/Subscript", kSysRegTypeShort, {0xE7, 0x03}},
        {k, "Reformat Docs for Default Printer on Open", kSysRegTypeFlag, kOff},
    });
}

TEST_F(SaveTest, TablesWriterWritesTheWholeStyleListAndOneByteFlags)
{
    APPTABLESETTINGS& t = g_appTableSettings;
    t.bAutoCalc = 1;
    t.dwLineColor = 0x00112233;
    t.wShadowType = 4;
    t.fUpdateCharts = 1;
    t.fIndicators = 0;
    t.fDragToCreate = 1;
    t.bTablePosition = 2;
    t.wPositionFromLeft = 600;
    const char16_t szStyle[] = u"Grid";
    std::memcpy(g_cmdSavedSettings.awTableStyle, szStyle, sizeof szStyle);
    g_cmdSavedSettings.abMruStyles[0] = 'G';
    // A byte far behind the first zero: a writer that stopped at the terminator, as for the other
    // wide texts, would lose it.
    g_cmdSavedSettings.abMruStyles[323] = 0x5A;
    g_cmdSettingFlags.fTables = 1;
    ASSERT_TRUE(CmdSaveTableSettings());
    const std::string k = Sub("Tables");
    // The expected value is the full block with zeros between the two marks, so its length is
    // checked as well as its content.
    std::vector<BYTE> mru(kCmdMruStylesBytes, 0);
    mru[0] = 'G';
    mru[323] = 0x5A;
    // The flags of this group are one byte long, {1} or {0}, where other groups write four. The
    // distance 600 is 0x0258 and is stored as 0x58, 0x02.
    ExpectStored({
        {k, "Automatic Calculation", kSysRegTypeByte, {1}},
        {k, "Default Line Style", kSysRegTypeWideText, {0, 0}},
        {k, "Default Line Color", kSysRegTypeNumber, {0x33, 0x22, 0x11, 0}},
        {k, "Bottom Border Override", kSysRegTypeWideText, {0, 0}},
        {k, "Shadow Type Override", kSysRegTypeShort, {4, 0}},
        {k, "Border Color Override", kSysRegTypeNumber, kOff},
        {k, "Default Currency Index", kSysRegTypeByte, {0}},
        {k, "Default Table Style", kSysRegTypeWideText, Wide(u"Grid")},
        {k, "Most Recently Used Table Styles", kSysRegTypeWideText, mru},
        {k, "Alternating Fill Type", kSysRegTypeByte, {0}},
        {k, "Secondary Fill Span Count", kSysRegTypeShort, {0, 0}},
        {k, "Update Charts With Recalc", kSysRegTypeFlag, {1}},
        {k, "Row/Column Indicators On/Off", kSysRegTypeFlag, {0}},
        {k, "Drag to Create Table", kSysRegTypeFlag, {1}},
        {k, "Table Position", kSysRegTypeByte, {2}},
        {k, "Table Position From Left Edge", kSysRegTypeShort, {0x58, 0x02}},
    });
}

TEST_F(SaveTest, FileLocationsWriteEightBitTextsWithTheirLengthPlusOne)
{
    APPFILESETTINGS& fs = g_appFileSettings;
    std::strcpy(fs.szDocuments, "/home/docs");
    // The trailing blank belongs to the format's name and must come back from the registry
    // unchanged.
    std::strcpy(fs.szSaveFormat, "Quillmark 6/7/8/9/10 ");
    std::strcpy(fs.szDefaultExtension, "qmd");
    std::strcpy(fs.szTemplateFile, "letters.qmt");
    std::strcpy(fs.szFormExtension, "frm");
    fs.wLabelsToDisplay = 1;
    fs.wBackupMinutes = 15;
    fs.fExplorerDialogs = 0;
    g_cmdSettingFlags.fFileLocations = 1;
    ASSERT_TRUE(CmdSaveFileLocations());
    const std::string k = Sub("Location of Files\\EN");
    // 8-bit texts count their terminator, so "qmd" is stored as 4 bytes and an empty folder as a
    // single zero byte. The backup and dialog values go to the shared key, not to the one of the
    // language.
    ExpectStored({
        {k, "Update Quick List with Changes", kSysRegTypeFlag, kOn},
        {k, "Documents", kSysRegTypeText, Bytes("/home/docs")},
        {k, "Default save file format", kSysRegTypeText, Bytes("Quillmark 6/7/8/9/10 ")},
        {k, "Default save file format index", kSysRegTypeShort, {1, 0}},
        {k, "Default Document Extension", kSysRegTypeText, Bytes("qmd")},
        {k, "Template Folder", kSysRegTypeText, {0}},
        {k, "Template File", kSysRegTypeText, Bytes("letters.qmt")},
        {k, "Labels to Display", kSysRegTypeShort, {1, 0}},
        {k, "Macro Supplemental Folder", kSysRegTypeText, {0}},
        {k, "Default Merge Form File Extension", kSysRegTypeText, Bytes("frm")},
        {k, "Use Default Data File Extension", kSysRegTypeFlag, kOn},
        {kSetShared, "Timed Document Backup", kSysRegTypeFlag, kOn},
        {kSetShared, "Minutes Between Backups", kSysRegTypeShort, {15, 0}},
        {kSetShared, "Original Document Backup", kSysRegTypeFlag, kOff},
        {kSetShared, "Use Explorer style file dialogs", kSysRegTypeFlag, kOff},
    });
    EXPECT_EQ(g_cmdSettingFlags.fFileLocations, 0u);
}

TEST_F(SaveTest, TheDefaultTemplateNameIsNotWritten)
{
    struct ROW {
        const char* name;
        const char* pszLanguage;
        const char* pszFile;
        bool bWritten;
    };
    const ROW rows[] = {
        {"the language's default", "EN", "qm10EN.qmt", false},
        {"case is ignored", "EN", "QM10en.QMT", false},
        {"another language's default is written", "EN", "qm10DE.qmt", true},
        {"another name is written", "EN", "letters.qmt", true},
        {"a longer name is written", "EN", "qm10EN.qmt2", true},
        {"?? counts as __", "??", "qm10__.qmt", false},
        {"?? itself is not the default", "??", "qm10??.qmt", true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Without this a "Template File" stored by an earlier row could still be there and hide
        // that the current row skipped it.
        DropRegistry();
        // The language decides both the default name and the sub-key, so the key below is built
        // from the same code.
        std::strcpy(g_szAppLanguage, row.pszLanguage);
        std::strcpy(g_appFileSettings.szTemplateFile, row.pszFile);
        g_cmdSettingFlags.fFileLocations = 1;
        ASSERT_TRUE(CmdSaveFileLocations());
        const std::string k = Sub((std::string("Location of Files\\") + row.pszLanguage).c_str());
        EXPECT_EQ(Stored(k, "Template File"), row.bWritten);
        // Shows that the writer did run, and that leaving out the template name does not cut off
        // the rest of the group.
        EXPECT_TRUE(Stored(k, "Additional Objects Template"));
    }
}

TEST_F(SaveTest, WithNoFlagRaisedNoGroupKeyIsOpenedAndEveryWriterRunsInOrder)
{
    // Even with nothing to write the save succeeds. Each group key must stay absent, because
    // opening one for writing would leave an empty key behind.
    ASSERT_TRUE(CmdSaveSettings());
    for (const char* pszKey : {"Display", "Document Summary\\Fields", "Environment", "Ruler", "Location of Files\\EN",
                               "Highlight", "Print", "Table of Authorities", "Tables", "Application Bar"}) {
        SCOPED_TRACE(pszKey);
        EXPECT_FALSE(KeyThere(HKEY_CURRENT_USER, Sub(pszKey).c_str()));
    }
    EXPECT_FALSE(KeyThere(HKEY_CURRENT_USER, kSetShared));
    // The seams record their calls, so this checks both that they run without any flag and that
    // import comes before SGML.
    EXPECT_EQ(SeamNames(), (std::vector<std::string>{"MrgSaveImportOptions", "DlgWriteSgmlGroup"}));
    // The hide-bars group and the macro security level are written every time.
    EXPECT_TRUE(Stored(Sub("VbaSecurity"), "Level"));
    CQMToken tok(kCmdPrefSave);
    EXPECT_EQ(CmdPrefSave(&tok), 0);
}

TEST_F(SaveTest, AFailedWriterFailsTheSaveButEveryLaterWriterStillRuns)
{
    // The application bar's writer fails on a protected value it must overwrite.
    const auto blockAppBar = [](bool bBlock) {
        if (!bBlock)
            return;
        // The bar has its own dirty mark instead of a settings flag; without it the writer would
        // have nothing to write and could not fail.
        g_barAppBar.fDirty = TRUE;
        CSysRegKey key(HKEY_CURRENT_USER, Sub("Application Bar").c_str());
        const BYTE ab[4] = {1, 0, 0, 0};
        // The protected bit makes the writer's later plain write to "Visible" fail. A failed
        // ASSERT leaves only this lambda, not the test.
        ASSERT_EQ(key.SetValue("Visible", kSysRegTypeFlag | kSysRegProtected, ab, 4, FALSE, TRUE), ERROR_SUCCESS);
    };
    struct ROW {
        const char* name;
        BOOL* pfAnswer;
    };
    // A null answer pointer marks the application bar, which fails through the registry; the other
    // two fail because their seam is told to answer FALSE.
    const ROW rows[] = {
        {"import", &g_fMrgSaveImportAnswer},
        {"application bar", nullptr},
        {"SGML", &g_fDlgWriteSgmlAnswer},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        DropRegistry();
        if (row.pfAnswer != nullptr)
            *row.pfAnswer = FALSE;
        blockAppBar(row.pfAnswer == nullptr);
        // Tables serves as the witness: its flag must go down and its values must be stored
        // although another writer has failed.
        g_cmdSettingFlags.fTables = 1;
        CQMToken tok(kCmdPrefSave);
        EXPECT_EQ(CmdPrefSave(&tok), kTokFailed);
        // The answers and the bar's mark are globals, so each row puts them back before the next
        // one. The bar must still be dirty here, since its write was refused and a later save has
        // to try again.
        if (row.pfAnswer != nullptr)
            *row.pfAnswer = TRUE;
        else
            EXPECT_TRUE(g_barAppBar.fDirty);
        g_barAppBar.fDirty = FALSE;
        EXPECT_TRUE(Stored(Sub("Tables"), "Table Position"));
        EXPECT_TRUE(Stored(Sub("VbaSecurity"), "Level"));
        EXPECT_EQ(g_cmdSettingFlags.fTables, 0u);
    }
}

TEST_F(SaveTest, AKeyThatCannotBeOpenedKeepsItsFlagAndTheNextSaveWritesIt)
{
    g_cmdSettingFlags.fRuler = 1;
    g_cmdSettingFlags.fToa = 1;
    {
        // Writes are blocked only inside these braces; the second save below runs after the block
        // has ended.
        BlockUserRegistryWrites block;
        EXPECT_FALSE(CmdSaveSettings());
    }
    EXPECT_FALSE(KeyThere(HKEY_CURRENT_USER, Sub("Ruler").c_str()));
    EXPECT_EQ(g_cmdSettingFlags.fRuler, 1u);
    EXPECT_EQ(g_cmdSettingFlags.fToa, 1u);
    // No flag is raised again before this call, so it writes both groups only because the failed
    // save left their flags up.
    EXPECT_TRUE(CmdSaveSettings());
    EXPECT_TRUE(Stored(Sub("Ruler"), "Show Ruler Guides"));
    EXPECT_TRUE(Stored(Sub("Table of Authorities"), "Use Dash for Runs"));
    EXPECT_EQ(g_cmdSettingFlags.fRuler | g_cmdSettingFlags.fToa, 0u);
}

// A value stored protected refuses a plain write: every counted write of a sub-group decides,
// the first as much as the last, and the other sub-groups are written all the same.
TEST_F(SaveTest, AFailedCountedWriteKeepsOnlyItsSubGroupsFlag)
{
    struct ROW {
        const char* name;
        const char* pszKey;
        const char* pszValue;
        // A pointer to the member lets one loop raise and check a different flag in each row; it
        // needs the flags to be plain DWORD members, as a bit-field has no such pointer.
        DWORD CMDSETTINGFLAGS::*pFailing;
    };
    const ROW rows[] = {
        {"first print redline value", "Print", "Redline Method", &CMDSETTINGFLAGS::fRedline},
        {"first size ratio", "Print", "Fine", &CMDSETTINGFLAGS::fSizeRatios},
        {"an early tables value", "Tables", "Default Line Color", &CMDSETTINGFLAGS::fTables},
        {"a display value", "Display", "Graphics", &CMDSETTINGFLAGS::fDisplay},
        {"a shared environment value", nullptr, "User Color", &CMDSETTINGFLAGS::fEnvironment},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        DropRegistry();
        // A row without a key name means the shared key, where the environment writer puts the
        // user colour.
        const std::string strKey = row.pszKey != nullptr ? Sub(row.pszKey) : std::string(kSetShared);
        SetDword(HKEY_CURRENT_USER, strKey.c_str(), row.pszValue, 7, kSysRegTypeFlag | kSysRegProtected);
        g_cmdSettingFlags.*row.pFailing = 1;
        // The second flag is the control. In the two Print rows it shares the key with the failing
        // part, so its going down shows that the result is kept per sub-group and not per key.
        g_cmdSettingFlags.fReformat = 1;
        EXPECT_FALSE(CmdSaveSettings());
        EXPECT_EQ(g_cmdSettingFlags.*row.pFailing, 1u);
        EXPECT_EQ(g_cmdSettingFlags.fReformat, 0u);
        EXPECT_TRUE(Stored(Sub("Print"), "Reformat Docs for Default Printer on Open"));
        // The failing flag is still up after the save and would make the next row write a group it
        // does not test.
        g_cmdSettingFlags = CMDSETTINGFLAGS{};
    }
}

TEST_F(SaveTest, InitialEnvironmentValuesBeforeTheReaders)
{
    // The name, the hypertext switch and the workspace value are first set to something other than
    // their initial values, so the checks fail if the call leaves them alone.
    std::strcpy(g_appEnvSettings.szUserName, "x");
    g_fAppHypertextKeys = FALSE;
    g_appExitSettings.wSaveWorkspace = 0;
    CmdInitEnvironmentSettings();
    const APPENVSETTINGS& e = g_appEnvSettings;
    // The initial user colour is the system's tooltip background, read here the same way, so the
    // test holds under any colour scheme. The fourth byte is not part of the colour and stays 0.
    const COLORREF cr = GetSysColor(COLOR_INFOBK);
    EXPECT_EQ(e.abUserColor[0], GetRValue(cr));
    EXPECT_EQ(e.abUserColor[1], GetGValue(cr));
    EXPECT_EQ(e.abUserColor[2], GetBValue(cr));
    EXPECT_EQ(e.abUserColor[3], 0);
    EXPECT_EQ(e.fConfirmCodeDeletion, 0u);
    EXPECT_EQ(e.fConfirmFormulaDeletion, 1u);
    EXPECT_EQ(e.fZadudezevOnSave, 0u);
    EXPECT_EQ(e.fZadudezevOnOpen, 0u);
    EXPECT_EQ(e.fSelectWords, 1u);
    EXPECT_EQ(e.fOldStyleSelection, 0u);
    EXPECT_TRUE(g_fAppHypertextKeys);
    EXPECT_EQ(g_appExitSettings.wSaveWorkspace, 1);
    EXPECT_STREQ(e.szUserName, "");
    EXPECT_STREQ(e.szUserInitials, "");
}

}  // namespace

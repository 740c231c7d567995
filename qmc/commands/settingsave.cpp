// settingsave.cpp: the settings groups' changed flags and the group writers of this subsystem:
// each is a table of rows ({value, type, width, variable}) and the few rules beside it. The
// saver that runs every group's writer (CmdSaveSettings) is the application's
// (core/prefcommands.cpp).
#include "commands/settingsave.h"

#include "boxes/apphooks.h"
#include "commands/settingrows.h"
#include "core/applanguage.h"
#include "core/displaysettings.h"
#include "core/envsettings.h"
#include "core/exitsettings.h"
#include "core/filesettings.h"
#include "core/printsettingrec.h"
#include "core/settingflags.h"
#include "core/settingkeys.h"
#include "core/tablesettings.h"
#include "core/tokdispatch.h"
#include "core/unitsetting.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"

#include <cctype>
#include <cstring>
#include <string>

// Writes changed settings to the registry, one group at a time. Raised flags in g_cmdSettingFlags
// mark what is pending; a group writer returns TRUE at once when its flags are 0, otherwise it
// opens its key, passes tables of rows to the row writers and lowers a flag only after the writes
// under it succeeded. A failure therefore leaves the flag raised and the next call writes those
// rows again. The tables hold the addresses of the live settings variables, so a write takes the
// values as they are at that moment. CmdInitEnvironmentSettings fills in starting values and
// raises no flag.
CMDSETTINGFLAGS g_cmdSettingFlags;
// Holds the texts and the style bytes that the summary and table writers store as they stand. The
// 16-bit texts must be terminated, because their length is measured when the row is written.
CMDSAVEDSETTINGS g_cmdSavedSettings;

// ---- Rows and keys ----

std::string CmdSettingsKeyPath(const char* pszSub)
{
    // Joins root and sub-key with one backslash, so pszSub must be non-null and start without one.
    // It may name a nested key: "Document Summary\Fields" gives the root, a backslash and then
    // both levels.
    return std::string(kAppSettingsRoot) + "\\" + pszSub;
}

// Lays the number out by shifts, so the stored byte order does not depend on how memory holds it.
// The value 0x0125 with cbWidth 2 is stored as the bytes 25 01, with cbWidth 4 as 25 01 00 00.
BOOL CmdWriteSettingNumber(CSysRegKey& key, const char* pszName, DWORD dwType, DWORD dwValue, DWORD cbWidth)
{
    BYTE ab[4];
    // All four bytes are filled even for a narrower value; cbWidth alone decides how many of them
    // are written.
    for (DWORD i = 0; i < 4; ++i)
        ab[i] = BYTE(dwValue >> (8 * i));
    // A width above 4 is cut to 4, since the write would otherwise read past the end of ab.
    return SysRegWriteValue(key, pszName, dwType, ab, cbWidth < 4 ? cbWidth : 4);
}

// Picks the source bytes and their count by the row's kind. Text lengths are measured at each
// call, so a static row follows a text that has changed since the last save.
BOOL CmdWriteSettingRow(CSysRegKey& key, const SAVEROW& row)
{
    switch (row.bKind) {
    case kSaveNumber: {
        // The variable as an unsigned number of its own width, whatever its type.
        DWORD dw = 0;
        // The size read comes from the variable, not from the width written. A one-byte variable
        // in a four-byte row is widened with zeros: 1 becomes 01 00 00 00. A signed 16-bit -1 is
        // read as 0xFFFF, so a four-byte row would store FF FF 00 00, without sign extension.
        switch (row.cbValue) {
        case 1: dw = *static_cast<const BYTE*>(row.pValue); break;
        case 2: dw = *static_cast<const WORD*>(row.pValue); break;
        // Every size other than 1 and 2 lands here and four bytes are copied, so such a variable
        // must be at least four bytes long.
        default: std::memcpy(&dw, row.pValue, sizeof dw); break;
        }
        // Only the low cbWidth bytes survive: a value of 300 written one byte wide would be stored
        // as 44.
        return CmdWriteSettingNumber(key, row.pszName, row.dwType, dw, row.cbWidth);
    }
    case kSaveText8: {
        const auto* psz = static_cast<const char*>(row.pValue);
        // The terminator is counted in, so an empty text is still written, as a single zero byte,
        // instead of being skipped.
        return SysRegWriteValue(key, row.pszName, row.dwType, psz, DWORD(std::strlen(psz) + 1));
    }
    case kSaveText16: {
        const auto* pwz = static_cast<LPCWSTR16>(row.pValue);
        // wwstrlen counts in bytes here, so the terminator adds two: a text of three characters is
        // written as 6 + 2 = 8 bytes.
        return SysRegWriteValue(key, row.pszName, row.dwType, pwz, wwstrlen(pwz) + DWORD(sizeof(WCHAR16)));
    }
    default:
        // Byte rows take their length from cbWidth alone and leave cbValue at 0. The memory at
        // pValue must hold at least cbWidth bytes.
        return SysRegWriteValue(key, row.pszName, row.dwType, row.pValue, row.cbWidth);
    }
}

BOOL CmdWriteSettingRows(CSysRegKey& key, const SAVEROW* pRows, size_t cRows)
{
    // Starts at TRUE, so a call with no rows counts as a success.
    BOOL fAll = TRUE;
    // The write stands to the left of && so that it runs even after an earlier row failed; with
    // the operands swapped, the first failure would stop the remaining rows from being written.
    for (size_t i = 0; i < cRows; ++i)
        fAll = CmdWriteSettingRow(key, pRows[i]) && fAll;
    return fAll;
}

namespace {

// Writes a sub-group whose flag is raised and lowers the flag when every write succeeded.
template <size_t N>
BOOL SaveSubGroup(CSysRegKey& key, DWORD& fFlag, const SAVEROW (&rows)[N])
{
    // A sub-group with nothing pending answers TRUE, so it does not spoil the combined result of
    // its caller.
    if (fFlag == 0)
        return TRUE;
    // The flag covers the whole table: if one row of ten fails, the flag stays up and all ten are
    // written again next time.
    const BOOL fOk = CmdWriteSettingRows(key, rows);
    if (fOk)
        fFlag = 0;
    return fOk;
}

// Read-only views of the global settings. The row tables below take addresses through them, and
// since the objects are globals, those addresses stay valid in tables that are built once and
// kept.
const APPDISPLAYSETTINGS& SvDisplay = g_appDisplaySettings;
const APPENVSETTINGS& SvEnv = g_appEnvSettings;
const APPFILESETTINGS& SvFiles = g_appFileSettings;
const APPTABLESETTINGS& SvTables = g_appTableSettings;
const APPPRINTSETTINGS& SvPrint = g_appPrintSettings;
const CMDSAVEDSETTINGS& SvSaved = g_cmdSavedSettings;

}  // namespace

// ---- Initial values ----

void CmdInitEnvironmentSettings()
{
    // Sets only the fields assigned below; the other members of the structure, such as fSlowSave,
    // keep what they had.
    APPENVSETTINGS& e = g_appEnvSettings;
    // The user's colour starts as the system's tooltip background. A COLORREF keeps red in its low
    // byte, so 0x00E1FFFF is split into FF, FF, E1.
    const COLORREF cr = GetSysColor(COLOR_INFOBK);
    e.abUserColor[0] = GetRValue(cr);
    e.abUserColor[1] = GetGValue(cr);
    e.abUserColor[2] = GetBValue(cr);
    // The fourth byte is cleared because the environment writer stores all four bytes of the array
    // as "User Color".
    e.abUserColor[3] = 0;
    e.fConfirmCodeDeletion = 0;
    e.fConfirmFormulaDeletion = 1;
    e.fZadudezevOnSave = 0;
    e.fZadudezevOnOpen = 0;
    e.fSelectWords = 1;
    e.fOldStyleSelection = 0;
    e.szUserName[0] = '\0';
    e.szUserInitials[0] = '\0';
    g_fAppHypertextKeys = TRUE;
    g_appExitSettings.wSaveWorkspace = kSaveWorkspaceNever;
}

// ---- The writers ----

BOOL CmdSaveDisplaySettings()
{
    // Two flags share this key: fDisplay covers the view, body, zoom and tail tables, fSymbols the
    // symbol switches. Either one is enough to open the key, and each is lowered on its own.
    CMDSETTINGFLAGS& f = g_cmdSettingFlags;
    if (f.fDisplay == 0 && f.fSymbols == 0)
        return TRUE;
    CSysRegKey key(CmdSettingsKeyPath("Display").c_str(), kSysRegDefaultAccess);
    if (!key.IsOpen())
        return FALSE;
    // The view and zoom belong to the print preview while it shows: they are left as the
    // registry has them and count as written.
    static const SAVEROW kView[] = {SAVE_SHORT("Default View", SvDisplay.wDefaultView)};
    // The display values are split over several tables so that the view and the zoom can be left
    // out while the rest is still written.
    static const SAVEROW kBody[] = {
        SAVE_FLAG("Table Gridlines", SvDisplay.fTableGridlines),
        SAVE_FLAG("Table Formula Indicators", SvDisplay.fTableFormulaIndicators),
        SAVE_FLAG("Graphics", SvDisplay.fGraphics),
        SAVE_FLAG("Show Hidden Text", SvDisplay.fShowHiddenText),
        SAVE_FLAG("QuickSpots", SvDisplay.fQuickSpots),
        SAVE_FLAG("Windows System Colors", SvDisplay.fWindowsSystemColors),
        SAVE_FLAG("Show Margin Icons", SvDisplay.fShowMarginIcons),
        SAVE_FLAG("Real VIZIDAR", SvDisplay.fRealVizidar),
        SAVE_FLAG("Vertical Scroll Bar", SvDisplay.fVerticalScrollBar),
        SAVE_SHORT("Horizontal Scroll Bar", SvDisplay.wHorizontalScrollBar),
        SAVE_SHORT("Units of Measure", g_nAppUnitOfMeasure),
        SAVE_SHORT("Status Bar Display", SvDisplay.wStatusBarDisplay),
        SAVE_SHORT("Merge Codes", SvDisplay.wMergeCodes),
    };
    static const SAVEROW kZoom[] = {
        SAVE_SHORT("Zoom Type", SvDisplay.wZoomType),
        SAVE_SHORT("Zoom Percent", SvDisplay.wZoomPercent),
    };
    static const SAVEROW kTail[] = {
        SAVE_BYTE("Shadow Cursor Active In", SvDisplay.bShadowActiveIn),
        SAVE_BYTE("Shadow Cursor Snap", SvDisplay.bShadowSnap),
        SAVE_BYTE("Shadow Cursor Shape", SvDisplay.bShadowShape),
        SAVE_LONG("Shadow Cursor Color", SvDisplay.dwShadowColor),
        SAVE_SHORT("Browse By Page Position", SvDisplay.wBrowseByPage),
    };
    // The position in afSymbols ties each switch to its value name, so a reordered array needs
    // these rows changed with it, or one symbol's switch is stored under another's name.
    static const SAVEROW kSymbols[] = {
        SAVE_FLAG("Show Symbols on New Document", SvDisplay.fShowSymbols),
        SAVE_FLAG("Space", SvDisplay.afSymbols[0]),
        SAVE_FLAG("Hard Return", SvDisplay.afSymbols[1]),
        SAVE_FLAG("Tab", SvDisplay.afSymbols[2]),
        SAVE_FLAG("Indent", SvDisplay.afSymbols[3]),
        SAVE_FLAG("Soft Hyphen", SvDisplay.afSymbols[4]),
        SAVE_FLAG("Advance", SvDisplay.afSymbols[5]),
        SAVE_FLAG("Center", SvDisplay.afSymbols[6]),
        SAVE_FLAG("Center Page", SvDisplay.afSymbols[7]),
        SAVE_FLAG("Flush Right", SvDisplay.afSymbols[8]),
    };
    BOOL fAll = TRUE;
    if (f.fDisplay != 0) {
        // The hook may be unset; without it the preview counts as not showing, and the view and
        // zoom are written.
        const bool bPreview =
            g_boxAppHooks.pfnPreviewOn != nullptr && g_boxAppHooks.pfnPreviewOn() != 0;
        // Starting from TRUE when the view is skipped lets the results of the other tables alone
        // decide whether fDisplay is lowered.
        BOOL fGroup = bPreview ? TRUE : CmdWriteSettingRows(key, kView);
        fGroup = CmdWriteSettingRows(key, kBody) && fGroup;
        if (!bPreview)
            fGroup = CmdWriteSettingRows(key, kZoom) && fGroup;
        fGroup = CmdWriteSettingRows(key, kTail) && fGroup;
        if (fGroup)
            f.fDisplay = 0;
        fAll = fGroup;
    }
    // The symbols are written before fAll is tested, so a failure among the display values does
    // not hold them back. The answer is TRUE only when both parts succeeded.
    return SaveSubGroup(key, f.fSymbols, kSymbols) && fAll;
}

// Stores the two summary texts from g_cmdSavedSettings and the three switches from the environment
// settings under one flag. If the key cannot be opened, the flag is untouched and the answer is
// FALSE.
BOOL CmdSaveSummarySettings()
{
    CMDSETTINGFLAGS& f = g_cmdSettingFlags;
    if (f.fSummary == 0)
        return TRUE;
    CSysRegKey key(CmdSettingsKeyPath("Document Summary\\Fields").c_str(), kSysRegDefaultAccess);
    if (!key.IsOpen())
        return FALSE;
    static const SAVEROW kRows[] = {
        SAVE_TEXT16("Subject Search Text", SvSaved.awSubjectSearch),
        SAVE_TEXT16("Default Descriptive Type", SvSaved.awDescriptiveType),
        SAVE_FLAG("Create Summary on Save/Exit", SvEnv.fSummaryOnSave),
        SAVE_FLAG("Use Descriptive Name as Filename", SvEnv.fDescriptiveAsFilename),
        SAVE_FLAG("Use Filename as Descriptive Name", SvEnv.fFilenameAsDescriptive),
    };
    return SaveSubGroup(key, f.fSummary, kRows);
}

namespace {

// The environment sub-group. Each value goes where the Environment reader reads it: the
// confirmations, the selection switches and the bookmarks under "Environment", the user's
// initials and colour in the shared key, the name under the product's own key.
BOOL SaveEnvironmentSubGroup(CSysRegKey& key, CSysRegKey& shared)
{
    // Both extra keys are checked before the first write. If either is closed, nothing of this
    // sub-group is written and the caller keeps fEnvironment raised.
    CSysRegKey product(kAppProductSettingsKey, kSysRegDefaultAccess);
    if (!shared.IsOpen() || !product.IsOpen())
        return FALSE;
    static const SAVEROW kRows[] = {
        SAVE_FLAG("Confirm on Code Deletion", SvEnv.fConfirmCodeDeletion),
        SAVE_FLAG("Confirm on Formula Deletion", SvEnv.fConfirmFormulaDeletion),
        SAVE_FLAG("Set Zadudezev on Save", SvEnv.fZadudezevOnSave),
        SAVE_FLAG("Slow Save", SvEnv.fSlowSave),
        SAVE_FLAG("Activate Hypertext", g_fAppHypertextKeys),
        SAVE_SHORT("Save Workspace", g_appExitSettings.wSaveWorkspace),
        SAVE_FLAG("Go To Zadudezev on Open", SvEnv.fZadudezevOnOpen),
    };
    // From here on a failed write no longer ends the work: the remaining tables are still written
    // and the failure is carried along in fAll.
    BOOL fAll = CmdWriteSettingRows(key, kRows);
    // The engine's confirm-code-deletion switch follows the setting as it is written.
    if (SvEnv.fConfirmCodeDeletion != 0)
        g_eng.bEditOptions |= kEngEditConfirmCodeDelete;
    else
        g_eng.bEditOptions &= BYTE(~kEngEditConfirmCodeDelete);
    // The name is stored as 8-bit text, unlike the initials, which are converted to 16-bit text
    // first.
    static const SAVEROW kName[] = {SAVE_TEXT8("UserName", SvEnv.szUserName)};
    fAll = CmdWriteSettingRows(product, kName) && fAll;
    // The buffer has one 16-bit unit for each byte of the setting and starts zeroed. The
    // conversion's limit is one less than that, which leaves room for the terminator the 16-bit
    // text row relies on.
    WCHAR16 awInitials[sizeof SvEnv.szUserInitials] = {};
    Q6azTowzN(awInitials, SvEnv.szUserInitials, sizeof SvEnv.szUserInitials - 1);
    // This table must not be static like its neighbours: it points at the local awInitials, and a
    // table kept between calls would point at a buffer that no longer exists.
    const SAVEROW kShared[] = {
        SAVE_TEXT16("User Initials", awInitials),
        {"User Color", kSysRegTypeRaw, kSaveBytes, SvEnv.abUserColor, 0, 4},
    };
    fAll = CmdWriteSettingRows(shared, kShared) && fAll;
    static const SAVEROW kSelection[] = {
        SAVE_FLAG("Automatically Select Words", SvEnv.fSelectWords),
        SAVE_FLAG("Use Quillmark 9 style selection", SvEnv.fOldStyleSelection),
    };
    // These rows go back to the "Environment" key; the write comes before fAll so that it runs
    // even after an earlier failure.
    return CmdWriteSettingRows(key, kSelection) && fAll;
}

// The menu sub-group: "Display Last Open Files" lives in the shared key, the others under
// "Environment", where the reader looks for them.
BOOL SaveMenuSubGroup(CSysRegKey& key, CSysRegKey& shared)
{
    // Only the shared key is tested here, because the caller has already made sure that key is
    // open.
    if (!shared.IsOpen())
        return FALSE;
    static const SAVEROW kShortcuts[] = {SAVE_FLAG("Display Shortcut Keys", SvEnv.fDisplayShortcutKeys)};
    static const SAVEROW kLastOpen[] = {SAVE_FLAG("Display Last Open Files", SvEnv.fDisplayLastOpenFiles)};
    static const SAVEROW kQuicktips[] = {SAVE_FLAG("Display Quicktips", SvEnv.fDisplayQuicktips)};
    // The three switches sit in separate tables because the middle one goes to another key than
    // the first and last.
    BOOL fAll = CmdWriteSettingRows(key, kShortcuts);
    fAll = CmdWriteSettingRows(shared, kLastOpen) && fAll;
    return CmdWriteSettingRows(key, kQuicktips) && fAll;
}

}  // namespace

// Handles five flags. Beep, hyphenation and equation need only the "Environment" key and go
// through SaveSubGroup; environment and menu spread over further keys and have their own helpers,
// whose flags are lowered here.
BOOL CmdSaveEnvironmentSettings()
{
    CMDSETTINGFLAGS& f = g_cmdSettingFlags;
    // The flags are combined bitwise, so one raised flag is enough to go on.
    if ((f.fBeep | f.fHyphenation | f.fEquation | f.fEnvironment | f.fMenu) == 0)
        return TRUE;
    CSysRegKey key(CmdSettingsKeyPath("Environment").c_str(), kSysRegDefaultAccess);
    if (!key.IsOpen())
        return FALSE;
    static const SAVEROW kBeep[] = {
        SAVE_FLAG("Beep on Error", g_fAppBeepOnError),
        SAVE_FLAG("Beep on Hyphenation", SvEnv.fBeepOnHyphenation),
        SAVE_FLAG("Beep on Find Failure", SvEnv.fBeepOnFindFailure),
    };
    static const SAVEROW kHyphenation[] = {SAVE_SHORT("Hyphenation Prompt", SvEnv.wHyphenationPrompt)};
    static const SAVEROW kEquation[] = {
        SAVE_BYTE("Equation Editor Type", SvEnv.bEquationEditorType),
        SAVE_FLAG("Equation Dialog Show", SvEnv.fEquationDialogShow),
    };
    // Each of the three sub-groups is attempted whatever the others answered, and each keeps or
    // lowers its own flag.
    BOOL fAll = SaveSubGroup(key, f.fBeep, kBeep);
    fAll = SaveSubGroup(key, f.fHyphenation, kHyphenation) && fAll;
    fAll = SaveSubGroup(key, f.fEquation, kEquation) && fAll;
    // The shared key is opened only when one of the two remaining flags needs it. Returning fAll
    // rather than TRUE still reports a failure from the three sub-groups above.
    if ((f.fEnvironment | f.fMenu) == 0)
        return fAll;
    // Whether this key opened is tested inside the helpers, so a failure leaves only fEnvironment
    // and fMenu raised, not the flags already lowered above.
    CSysRegKey shared(kAppSharedSettingsKey, kSysRegDefaultAccess);
    if (f.fEnvironment != 0) {
        const BOOL fOk = SaveEnvironmentSubGroup(key, shared);
        if (fOk)
            f.fEnvironment = 0;
        fAll = fOk && fAll;
    }
    if (f.fMenu != 0) {
        const BOOL fOk = SaveMenuSubGroup(key, shared);
        if (fOk)
            f.fMenu = 0;
        fAll = fOk && fAll;
    }
    return fAll;
}

// One flag covers the three ruler switches, each stored as a four-byte flag. A key that does not
// open answers FALSE and leaves fRuler raised for the next call.
BOOL CmdSaveRulerSettings()
{
    CMDSETTINGFLAGS& f = g_cmdSettingFlags;
    if (f.fRuler == 0)
        return TRUE;
    CSysRegKey key(CmdSettingsKeyPath("Ruler").c_str(), kSysRegDefaultAccess);
    if (!key.IsOpen())
        return FALSE;
    static const SAVEROW kRows[] = {
        SAVE_FLAG("Show Ruler on New Document", SvEnv.fRulerOnNew),
        SAVE_FLAG("Tabs Snap to Ruler Grid", SvEnv.fTabsSnapToGrid),
        SAVE_FLAG("Show Ruler Guides", SvEnv.fRulerGuides),
    };
    return SaveSubGroup(key, f.fRuler, kRows);
}

namespace {

// Whether the template file is the language's default template, "qm10" + code + ".qmt" (the
// code "??" counting as "__"), letters compared without regard to case.
bool IsDefaultTemplateName(const char* pszFile, const char* pszLanguage)
{
    const std::string strCode = std::strcmp(pszLanguage, "??") == 0 ? std::string("__") : std::string(pszLanguage);
    const std::string strDefault = "qm10" + strCode + ".qmt";
    // Equal lengths let the loop index both texts by one counter. A name with a folder in front is
    // longer and so never counts as the default.
    if (std::strlen(pszFile) != strDefault.size())
        return false;
    for (size_t i = 0; i < strDefault.size(); ++i) {
        // The casts matter: tolower is undefined for a negative char, which a letter beyond ASCII
        // can be.
        if (std::tolower(static_cast<unsigned char>(pszFile[i])) != std::tolower(static_cast<unsigned char>(strDefault[i])))
            return false;
    }
    return true;
}

}  // namespace

// Writes to two keys under a single flag: the folders and file names to a key of the current
// language, the backup and dialog switches to the shared key.
BOOL CmdSaveFileLocations()
{
    CMDSETTINGFLAGS& f = g_cmdSettingFlags;
    if (f.fFileLocations == 0)
        return TRUE;
    // The language code is the last level of the path, so each language has its own set of
    // locations; "US" gives "Location of Files\US".
    const std::string strSub = std::string("Location of Files\\") + g_szAppLanguage;
    CSysRegKey key(CmdSettingsKeyPath(strSub.c_str()).c_str(), kSysRegDefaultAccess);
    if (!key.IsOpen())
        return FALSE;
    static const SAVEROW kHead[] = {
        SAVE_FLAG("Update Quick List with Changes", SvFiles.fUpdateQuickList),
        SAVE_TEXT8("Documents", SvFiles.szDocuments),
        SAVE_TEXT8("Default save file format", SvFiles.szSaveFormat),
        SAVE_SHORT("Default save file format index", SvFiles.wSaveFormatIndex),
        SAVE_FLAG("Use Default Document Extension", SvFiles.fUseDefaultExtension),
        SAVE_FLAG("On Save, keep documents original file format", SvFiles.fKeepOriginalFormat),
        SAVE_TEXT8("Default Document Extension", SvFiles.szDefaultExtension),
        SAVE_TEXT8("Template Folder", SvFiles.szTemplateFolder),
        SAVE_TEXT8("Additional Templates Folder", SvFiles.szAdditionalTemplatesFolder),
    };
    // Kept apart from the other rows because it is the only one written conditionally.
    static const SAVEROW kTemplateFile[] = {SAVE_TEXT8("Template File", SvFiles.szTemplateFile)};
    static const SAVEROW kTail[] = {
        SAVE_TEXT8("Additional Objects Template", SvFiles.szAdditionalObjectsTemplate),
        SAVE_FLAG("Update Default Template From Additional", SvFiles.fUpdateDefaultTemplate),
        SAVE_TEXT8("Spreadsheet Folder", SvFiles.szSpreadsheetFolder),
        SAVE_TEXT8("Spreadsheet Supplemental Folder", SvFiles.szSpreadsheetSupplemental),
        SAVE_TEXT8("Database Folder", SvFiles.szDatabaseFolder),
        SAVE_TEXT8("Database Supplemental Folder", SvFiles.szDatabaseSupplemental),
        SAVE_TEXT8("Label File", SvFiles.szLabelFile),
        SAVE_SHORT("Labels to Display", SvFiles.wLabelsToDisplay),
        SAVE_TEXT8("Graphics Folder", SvFiles.szGraphicsFolder),
        SAVE_TEXT8("Graphics Supplemental Folder", SvFiles.szGraphicsSupplemental),
        SAVE_TEXT8("Fancy Borders Folder", SvFiles.szFancyBordersFolder),
        SAVE_TEXT8("Backup Folder", SvFiles.szBackupFolder),
        SAVE_TEXT8("Macro Folder", SvFiles.szMacroFolder),
        SAVE_TEXT8("Macro Supplemental Folder", SvFiles.szMacroSupplemental),
        SAVE_FLAG("Use Default Form File Extension", SvFiles.fUseFormExtension),
        SAVE_TEXT8("Default Merge Form File Extension", SvFiles.szFormExtension),
        SAVE_FLAG("Use Default Data File Extension", SvFiles.fUseDataExtension),
        SAVE_TEXT8("Default Merge Data File Extension", SvFiles.szDataExtension),
    };
    static const SAVEROW kShared[] = {
        SAVE_FLAG("Timed Document Backup", SvFiles.fTimedBackup),
        SAVE_SHORT("Minutes Between Backups", SvFiles.wBackupMinutes),
        SAVE_FLAG("Original Document Backup", SvFiles.fOriginalBackup),
        SAVE_FLAG("Use Explorer style file dialogs", SvFiles.fExplorerDialogs),
    };
    BOOL fAll = CmdWriteSettingRows(key, kHead);
    // The language's default template name is not written, and leaving it out does not count as a
    // failure.
    if (!IsDefaultTemplateName(SvFiles.szTemplateFile, g_szAppLanguage))
        fAll = CmdWriteSettingRows(key, kTemplateFile) && fAll;
    fAll = CmdWriteSettingRows(key, kTail) && fAll;
    CSysRegKey shared(kAppSharedSettingsKey, kSysRegDefaultAccess);
    // A shared key that does not open makes the result FALSE although the language key's rows have
    // been written. The flag then stays raised, and the next call writes both parts again.
    fAll = shared.IsOpen() && CmdWriteSettingRows(shared, kShared) && fAll;
    if (fAll)
        f.fFileLocations = 0;
    return fAll;
}

// Stores the colour as three raw bytes in memory order and the shade as one, so neither passes
// through the number conversion.
BOOL CmdSaveHighlightSettings()
{
    CMDSETTINGFLAGS& f = g_cmdSettingFlags;
    if (f.fHighlight == 0)
        return TRUE;
    CSysRegKey key(CmdSettingsKeyPath("Highlight").c_str(), kSysRegDefaultAccess);
    if (!key.IsOpen())
        return FALSE;
    static const SAVEROW kRows[] = {
        {"Highlight Color", kSysRegTypeRaw, kSaveBytes, g_appHighlight.abColor, 0, 3},
        {"Highlight Shade", kSysRegTypeRaw, kSaveBytes, &g_appHighlight.bShade, 0, 1},
    };
    return SaveSubGroup(key, f.fHighlight, kRows);
}

// Redline, size ratios and reformatting have separate flags but share the "Print" key; a failure
// in one leaves the flags of the others free to be lowered.
BOOL CmdSavePrintSettings()
{
    CMDSETTINGFLAGS& f = g_cmdSettingFlags;
    if ((f.fRedline | f.fSizeRatios | f.fReformat) == 0)
        return TRUE;
    CSysRegKey key(CmdSettingsKeyPath("Print").c_str(), kSysRegDefaultAccess);
    if (!key.IsOpen())
        return FALSE;
    // Every write of a sub-group counts, the earlier ones as much as the last: a value that
    // failed keeps the flag raised, so it is tried again rather than lost.
    static const SAVEROW kRedline[] = {
        SAVE_SHORT("Redline Method", SvPrint.wRedlineMethod),
        SAVE_SHORT("Redline Character", SvPrint.wRedlineCharacter),
    };
    // The index in awSizes decides which ratio goes under which name, from 0 for "Fine" to 5 for
    // "Super/Subscript".
    static const SAVEROW kSizes[] = {
        SAVE_SHORT("Fine", SvPrint.awSizes[0]),
        SAVE_SHORT("Small", SvPrint.awSizes[1]),
        SAVE_SHORT("Large", SvPrint.awSizes[2]),
        SAVE_SHORT("Very Large", SvPrint.awSizes[3]),
        SAVE_SHORT("Extra Large", SvPrint.awSizes[4]),
        SAVE_SHORT("Super/Subscript", SvPrint.awSizes[5]),
    };
    static const SAVEROW kReformat[] = {
        SAVE_FLAG("Reformat Docs for Default Printer on Open", SvPrint.fReformatForPrinter),
    };
    BOOL fAll = SaveSubGroup(key, f.fRedline, kRedline);
    fAll = SaveSubGroup(key, f.fSizeRatios, kSizes) && fAll;
    // The last sub-group is also written before fAll is tested, so earlier failures change the
    // answer but not the work done.
    return SaveSubGroup(key, f.fReformat, kReformat) && fAll;
}

// Two switches under one flag: both must be written before fToa is lowered.
BOOL CmdSaveToaSettings()
{
    CMDSETTINGFLAGS& f = g_cmdSettingFlags;
    if (f.fToa == 0)
        return TRUE;
    CSysRegKey key(CmdSettingsKeyPath("Table of Authorities").c_str(), kSysRegDefaultAccess);
    if (!key.IsOpen())
        return FALSE;
    static const SAVEROW kRows[] = {
        SAVE_FLAG("Underlining Allowed", SvTables.fToaUnderlining),
        SAVE_FLAG("Use Dash for Runs", SvTables.fToaDashRuns),
    };
    return SaveSubGroup(key, f.fToa, kRows);
}

// One flag covers the whole table, mixing numbers from the table settings with texts from
// g_cmdSavedSettings. Three switches, among them "Drag to Create Table", carry the flag type but
// are stored in one byte, so 1 is written as 01 and not as the 01 00 00 00 of SAVE_FLAG. The
// recently used styles are a block of fixed size, written in full whatever it contains.
BOOL CmdSaveTableSettings()
{
    CMDSETTINGFLAGS& f = g_cmdSettingFlags;
    if (f.fTables == 0)
        return TRUE;
    CSysRegKey key(CmdSettingsKeyPath("Tables").c_str(), kSysRegDefaultAccess);
    if (!key.IsOpen())
        return FALSE;
    // Every write counts (the defaults before "Alternating Fill Type" too), so a value that
    // failed is never reported as saved.
    static const SAVEROW kRows[] = {
        SAVE_BYTE("Automatic Calculation", SvTables.bAutoCalc),
        SAVE_TEXT16("Default Line Style", SvSaved.awLineStyle),
        SAVE_LONG("Default Line Color", SvTables.dwLineColor),
        SAVE_TEXT16("Default Table Border", SvSaved.awTableBorder),
        SAVE_TEXT16("Left Border Override", SvSaved.aawBorderOverride[0]),
        SAVE_TEXT16("Right Border Override", SvSaved.aawBorderOverride[1]),
        SAVE_TEXT16("Top Border Override", SvSaved.aawBorderOverride[2]),
        SAVE_TEXT16("Bottom Border Override", SvSaved.aawBorderOverride[3]),
        SAVE_SHORT("Shadow Type Override", SvTables.wShadowType),
        SAVE_LONG("Shadow Width Override", SvTables.dwShadowWidth),
        SAVE_LONG("Shadow Height Override", SvTables.dwShadowHeight),
        SAVE_LONG("Shadow Color Override", SvTables.dwShadowColor),
        SAVE_LONG("Border Color Override", SvTables.dwBorderColor),
        SAVE_TEXT16("Default Table Fill Style", SvSaved.awFillStyle),
        SAVE_LONG("Table Fill Foreground Color", SvTables.dwFillForeground),
        SAVE_LONG("Table Fill Background Color", SvTables.dwFillBackground),
        SAVE_SHORT("Default Number Type", SvTables.wNumberType),
        SAVE_BYTE("Default Currency Index", SvTables.bCurrencyIndex),
        SAVE_TEXT16("Default Table Style", SvSaved.awTableStyle),
        {"Most Recently Used Table Styles", kSysRegTypeWideText, kSaveBytes, SvSaved.abMruStyles, 0, kCmdMruStylesBytes},
        SAVE_BYTE("Alternating Fill Type", SvTables.bAlternatingFill),
        SAVE_TEXT16("Secondary Fill Style", SvSaved.awSecondaryFill),
        SAVE_LONG("Secondary Fill Foreground Color", SvTables.dwSecondaryForeground),
        SAVE_LONG("Secondary Fill Background Color", SvTables.dwSecondaryBackground),
        SAVE_SHORT("Primary Fill Span Count", SvTables.wPrimarySpan),
        SAVE_SHORT("Secondary Fill Span Count", SvTables.wSecondarySpan),
        SAVE_NUM("Update Charts With Recalc", kSysRegTypeFlag, SvTables.fUpdateCharts, 1),
        SAVE_NUM("Row/Column Indicators On/Off", kSysRegTypeFlag, SvTables.fIndicators, 1),
        SAVE_NUM("Drag to Create Table", kSysRegTypeFlag, SvTables.fDragToCreate, 1),
        SAVE_BYTE("Table Position", SvTables.bTablePosition),
        SAVE_SHORT("Table Position From Left Edge", SvTables.wPositionFromLeft),
    };
    // A single failed row keeps fTables raised, so the next save repeats the complete table,
    // including the rows that had succeeded.
    return SaveSubGroup(key, f.fTables, kRows);
}

// settingreaders.cpp: the registry readers of start-up, one table of values per key.
#include "core/settingreaders.h"

#include "cmdnumbers.h"
#include "commands/cmdseams.h"
#include "core/app.h"
#include "core/appservices.h"
#include "core/appstate.h"
#include "core/exitsettings.h"
#include "core/locale.h"
#include "core/pathtokens.h"
#include "core/errreport.h"
#include "core/regkey.h"
#include "core/senders.h"
#include "core/settings.h"
#include "core/shellcmds.h"
#include "core/startdocs.h"
#include "core/token.h"
#include "core/unitsetting.h"
#include "docwnd/panechrome.h"
#include "docwnd/shadowcursor.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "frame/appbar/boxrecord.h"
#include "platform/maker/wres/wres.h"
#include "platform/path.h"
#include "platform/win/filefind.h"
#include "platform/win/profile.h"
#include "platform/win/registry.h"
#include "platform/win/wingdi.h"
#include "platform/win/winlocale.h"
#include "platform/win/winuser.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

APPENVSETTINGS g_appEnvSettings;
APPHIGHLIGHT g_appHighlight;
// These are the same defaults that the rows of AppReadImport carry, so the import settings are
// already usable when the key cannot be opened.
APPIMPORTSETTINGS g_appImportSettings = {",", "\r\n", "", "\"", 2};
APPREVEALSETTINGS g_appRevealSettings;
APPBARSETTINGS g_appBarSettings;
APPUNDOSETTINGS g_appUndoSettings;
// -1 means not looked up yet. AppDetectMailSystem searches only while the value is negative and
// then keeps its answer here.
int g_nAppMailSystem = -1;
APPFRAMESAVE g_appFrameSave;

namespace {

// The kinds of the table's values.
enum : BYTE {
    kD,    // 32-bit
    kW,    // 16-bit
    kB,    // byte
    kS,    // text, at most the field's size with its terminator
};
// Flags of a row.
enum : BYTE {
    kLiteral = 0x01,    // the row's default is its literal, not the field's current value
    kWriteBack = 0x02,  // a missing value is written back with its default
    kExpand = 0x04,     // a text's path tokens are expanded
};

// One value of a key: its name, kind, the field it fills (offset and size in the record) and
// its default.
struct READROW {
    const char* pszName;
    // The kind must match the field's width: ReadOne copies four bytes for kD, two for kW and one
    // for kB without looking at cbField, so a wrong kind would read and write the neighbouring
    // field.
    BYTE bKind;
    // The offset belongs to the record type named in the row's macro. A table must therefore be
    // read into that same record type, since ReadRows takes an untyped pointer and cannot check
    // it.
    size_t nOffset;
    // Used for text rows only, as the size of the buffer including the terminator.
    size_t cbField;
    // Looked at only when kLiteral is set; ReadOne narrows it to 16 bits or to a byte for the
    // kinds kW and kB.
    DWORD dwDefault;
    const char* pszDefault;
    BYTE bFlags;
};

// Without kLiteral the field's present value is offered as the default, so the record must hold a
// sensible value before the read. Use it where an earlier setting should outlive a missing value.
#define ROW(rec, field, name, kind, flags) {name, kind, offsetof(rec, field), sizeof(rec::field), 0, nullptr, flags}
// Adds kLiteral by itself, so the flags argument needs only kWriteBack or kExpand, or 0. A missing
// value then takes def whatever the field held before.
#define ROWD(rec, field, name, kind, def, flags) \
    {name, kind, offsetof(rec, field), sizeof(rec::field), static_cast<DWORD>(def), nullptr, (flags) | kLiteral}
#define ROWS(rec, field, name, def, flags) \
    {name, kS, offsetof(rec, field), sizeof(rec::field), 0, def, (flags) | kLiteral}

// Takes the part below the program's own root, which may itself have several levels, such as
// "Document Summary\\Fields". The shared and the product key lie outside that root and are passed
// whole, without this function.
std::string KeyPath(const char* pszKey)
{
    return std::string(kAppSettingsRoot) + "\\" + pszKey;
}

// Reads one value into its field; FALSE only when a default that must be written back could
// not be written.
BOOL ReadOne(CSysRegKey& key, const READROW& row, BYTE* pRecord)
{
    // The record is addressed in bytes, because nOffset is a byte offset.
    BYTE* pField = pRecord + row.nOffset;
    const BOOL fWrite = (row.bFlags & kWriteBack) != 0;
    const bool bLiteral = (row.bFlags & kLiteral) != 0;
    switch (row.bKind) {
    case kD: {
        DWORD dw = 0;
        // The value travels through a local of the exact type and is copied with memcpy, so
        // nothing is assumed about the field's declared type. The copy in also supplies the
        // default for rows without kLiteral.
        std::memcpy(&dw, pField, sizeof dw);
        const BOOL f = SysRegReadDword(key, row.pszName, bLiteral ? row.dwDefault : dw, &dw, fWrite);
        std::memcpy(pField, &dw, sizeof dw);
        return f;
    }
    case kW: {
        // 16-bit values pass through a signed SHORT. The bits are copied unchanged, so a WORD
        // field gets back what was stored, even where the SHORT is negative in between.
        SHORT n = 0;
        std::memcpy(&n, pField, sizeof n);
        const BOOL f =
            DspRegQueryShort(key, row.pszName, bLiteral ? static_cast<SHORT>(row.dwDefault) : n, &n, fWrite);
        std::memcpy(pField, &n, sizeof n);
        return f;
    }
    case kB: {
        BYTE b = *pField;
        const BOOL f = SysRegReadByte(key, row.pszName, bLiteral ? static_cast<BYTE>(row.dwDefault) : b, &b, fWrite);
        *pField = b;
        return f;
    }
    default: {
        auto* psz = reinterpret_cast<char*>(pField);
        // The current text is copied first because the field is both the source of the default and
        // the buffer that the read fills.
        const std::string strCurrent = psz;
        const DWORD cb = static_cast<DWORD>(row.cbField);
        const BOOL f = EngRegGetString(key, row.pszName, bLiteral ? row.pszDefault : strCurrent.c_str(), psz, cb,
                                       fWrite);
        // The expanded text replaces the stored one only if it fits with its terminator. In a
        // field of 8 bytes an expansion of 7 characters is taken, while one of 8 leaves the text
        // with its tokens. Only the record changes here, not the registry.
        if ((row.bFlags & kExpand) != 0 && psz[0] != '\0') {
            if (const auto expanded = SysExpandPathTokens(psz); expanded && expanded->size() < cb)
                std::memcpy(psz, expanded->c_str(), expanded->size() + 1);
        }
        return f;
    }
    }
}

// Opens the key and reads every row of the table into the record; 0 when the key does not
// open, else the AND of the reads.
template <size_t N>
BOOL ReadRows(const std::string& strPath, void* pRecord, const READROW (&rows)[N])
{
    CSysRegKey key(strPath.c_str(), kSysRegDefaultAccess);
    // When the key does not open, the record is left untouched and keeps its earlier values.
    if (!key.IsOpen())
        return FALSE;
    BOOL fAll = TRUE;
    // The read stands to the left of && on purpose: with fAll first, one failure would
    // short-circuit the rest and leave the later fields unread. The other readers here accumulate
    // their results in the same way.
    for (const READROW& row : rows)
        fAll = ReadOne(key, row, static_cast<BYTE*>(pRecord)) && fAll;
    return fAll;
}

// Sends a command with one integer parameter.
void SendCommand(WORD wCommand, LONG lValue)
{
    CQMToken tok(wCommand);
    tok.SetParamCount(1);
    tok.SetParamInteger(0, lValue);
    tok.Send();
}

using DS = APPDISPLAYSETTINGS;
using ES = APPENVSETTINGS;
using FS = APPFILESETTINGS;
using RS = APPREVEALSETTINGS;
using BS = APPBARSETTINGS;
using TS = APPTABLESETTINGS;
using IS = APPIMPORTSETTINGS;
using US = APPUNDOSETTINGS;

}   // namespace

BOOL AppReadColorPalette()
{
    // The row has no literal default, so the colour model already in the display record is what a
    // missing value falls back to.
    static const READROW rows[] = {ROW(DS, wColorDisplayModel, "Color Display Model", kW, 0)};
    return ReadRows(KeyPath("Color Printing Palette"), &g_appDisplaySettings, rows);
}

BOOL AppReadDisplay()
{
    static const READROW rows[] = {
        ROWD(DS, wDefaultView, "Default View", kW, 1, 0),
        ROWD(DS, fTableGridlines, "Table Gridlines", kD, 0, 0),
        ROWD(DS, fTableFormulaIndicators, "Table Formula Indicators", kD, 1, 0),
        ROWD(DS, fGraphics, "Graphics", kD, 1, 0),
        ROWD(DS, fWindowsSystemColors, "Windows System Colors", kD, 1, 0),
        ROWD(DS, fShowMarginIcons, "Show Margin Icons", kD, 1, 0),
        ROWD(DS, fShowHiddenText, "Show Hidden Text", kD, 0, 0),
        ROWD(DS, fRealVizidar, "Real VIZIDAR", kD, 1, 0),
        ROWD(DS, dwDragLimit, "Drag Limit", kD, 8000000, kWriteBack),
        ROWD(DS, fQuickSpots, "QuickSpots", kD, 1, 0),
        ROWD(DS, bShadowActiveIn, "Shadow Cursor Active In", kB, 1, 0),
        ROWD(DS, dwShadowColor, "Shadow Cursor Color", kD, 0x3F3F3F, 0),
        ROWD(DS, bShadowSnap, "Shadow Cursor Snap", kB, 2, 0),
        ROWD(DS, bShadowShape, "Shadow Cursor Shape", kB, 0, 0),
        ROWD(DS, fVerticalScrollBar, "Vertical Scroll Bar", kD, 1, 0),
        ROWD(DS, wHorizontalScrollBar, "Horizontal Scroll Bar", kW, 1, 0),
    };
    // These rows are read in a second pass, after the unit of measure, and only if the first pass
    // succeeded.
    static const READROW rowsAfterUnits[] = {
        ROWD(DS, wStatusBarDisplay, "Status Bar Display", kW, 0, 0),
        ROWD(DS, wMergeCodes, "Merge Codes", kW, 1, 0),
        ROWD(DS, wZoomType, "Zoom Type", kW, 0, 0),
        ROWD(DS, wZoomPercent, "Zoom Percent", kW, 100, 0),
        ROWD(DS, fShowSymbols, "Show Symbols on New Document", kD, 0, 0),
        ROWD(DS, afSymbols[0], "Space", kD, 1, 0),
        ROWD(DS, afSymbols[1], "Hard Return", kD, 1, 0),
        ROWD(DS, afSymbols[2], "Tab", kD, 1, 0),
        ROWD(DS, afSymbols[3], "Indent", kD, 1, 0),
        ROWD(DS, afSymbols[4], "Soft Hyphen", kD, 1, 0),
        ROWD(DS, afSymbols[5], "Advance", kD, 1, 0),
        ROWD(DS, afSymbols[6], "Center", kD, 1, 0),
        ROWD(DS, afSymbols[7], "Center Page", kD, 1, 0),
        ROWD(DS, afSymbols[8], "Flush Right", kD, 1, 0),
    };
    const std::string strPath = KeyPath("Display");
    BOOL fAll = ReadRows(strPath, &g_appDisplaySettings, rows);
    APPDISPLAYSETTINGS& d = g_appDisplaySettings;
    // The feature preview asks the engine's state test for its enabling setting.
    g_eng.fStateOneFlag = d.fRealVizidar != 0 ? 1 : 0;
    // A failure in the first table ends the reader here: the shadow mode, the units, the
    // guidelines and the browse mode then keep their earlier values. The engine's flag above is
    // set in either case.
    if (!fAll)
        return FALSE;
    // The stored choice becomes a set of bits: 0 gives text, 1 gives space and 2 gives both. Any
    // other number leaves the present mode alone.
    switch (d.bShadowActiveIn) {
    case 0: d.bShadowMode = kAppShadowInText; break;
    case 1: d.bShadowMode = kAppShadowInSpace; break;
    case 2: d.bShadowMode = kAppShadowInText | kAppShadowInSpace; break;
    default: break;
    }
    CSysRegKey key(strPath.c_str(), kSysRegDefaultAccess);
    // The unit of measure: metric languages start in centimetres.
    char szMeasure[4] = {};
    SysGetLocaleText(g_szAppLanguage, LOCALE_IMEASURE, szMeasure, sizeof szMeasure);
    // LOCALE_IMEASURE is the text "0" for the metric system and "1" for the U.S. one, so each text
    // other than "0" leads to unit 0.
    const SHORT nUnitDefault = std::strcmp(szMeasure, "0") == 0 ? kAppUnitCentimetres : 0;
    SHORT nUnit = nUnitDefault;
    fAll = DspRegQueryShort(key, "Units of Measure", nUnitDefault, &nUnit, FALSE) && fAll;
    g_nAppUnitOfMeasure = nUnit;
    fAll = ReadRows(strPath, &g_appDisplaySettings, rowsAfterUnits) && fAll;
    // The guidelines, each a bit of one word, written back when missing.
    for (const APPGUIDEVALUE& g : kAppGuideValues) {
        // The default is the bit's present state, so a missing guideline is stored as it stands
        // now. With flags 0x05 and the bit 0x04, a stored 0 gives 0x01 and any stored non-zero
        // value keeps 0x05.
        DWORD dw = (d.dwGuidelineFlags & g.dwBit) != 0 ? 1 : 0;
        fAll = SysRegReadDword(key, g.pszName, dw, &dw, TRUE) && fAll;
        d.dwGuidelineFlags = dw != 0 ? d.dwGuidelineFlags | g.dwBit : d.dwGuidelineFlags & ~g.dwBit;
    }
    SHORT nBrowse = 0;
    fAll = DspRegQueryShort(key, "Browse By Page Position", 0, &nBrowse, FALSE) && fAll;
    d.wBrowseByPage = static_cast<WORD>(nBrowse);
    // The navigation state the display preferences compare with is the setting's browse mode.
    g_vwVisibility.nNavigation = nBrowse;
    return fAll;
}

BOOL AppReadHideBars()
{
    static const READROW rows[] = {
        ROWD(ES, fHideBarsFirstDocument, "Hide Bars Edit First Document", kD, 0, 0),
        ROWD(ES, fHideBarsExitWarning, "Hide Bars Edit Exit Warning", kD, 1, 0),
    };
    // This reader, like those for the summary, the environment and the ruler, fills its own fields
    // of the one g_appEnvSettings record and leaves the others' fields alone.
    return ReadRows(KeyPath("Hide Bars Editing"), &g_appEnvSettings, rows);
}

BOOL AppReadSummary()
{
    static const READROW rows[] = {
        ROWD(ES, fSummaryOnSave, "Create Summary on Save/Exit", kD, 0, 0),
        ROWD(ES, fDescriptiveAsFilename, "Use Descriptive Name as Filename", kD, 0, 0),
        ROWD(ES, fFilenameAsDescriptive, "Use Filename as Descriptive Name", kD, 0, 0),
    };
    return ReadRows(KeyPath("Document Summary\\Fields"), &g_appEnvSettings, rows);
}

BOOL AppReadEnvironment()
{
    const std::string strPath = KeyPath("Environment");
    CSysRegKey key(strPath.c_str(), kSysRegDefaultAccess);
    // This key stays open through the whole function: the tables below share it, and it is used
    // again at the end, after the shared and the product key were read.
    if (!key.IsOpen())
        return FALSE;
    BOOL fAll = TRUE;
    DWORD dw = 0;
    fAll = SysRegReadDword(key, "Beep on Error", 0, &dw, FALSE) && fAll;
    g_fAppBeepOnError = dw != 0;
    static const READROW rows[] = {
        ROWD(ES, fBeepOnHyphenation, "Beep on Hyphenation", kD, 1, 0),
        ROWD(ES, fBeepOnFindFailure, "Beep on Find Failure", kD, 0, 0),
        ROWD(ES, wHyphenationPrompt, "Hyphenation Prompt", kW, 2, 0),
        ROWD(ES, fConfirmCodeDeletion, "Confirm on Code Deletion", kD, 0, 0),
        ROWD(ES, fConfirmFormulaDeletion, "Confirm on Formula Deletion", kD, 0, 0),
        ROWD(ES, fZadudezevOnSave, "Set Zadudezev on Save", kD, 0, 0),
        ROWD(ES, fSlowSave, "Slow Save", kD, 0, 0),
    };
    for (const READROW& row : rows)
        fAll = ReadOne(key, row, reinterpret_cast<BYTE*>(&g_appEnvSettings)) && fAll;
    // dw still holds the beep setting here, but the default passed is the literal 0, so the old
    // value does not stand in for a missing one.
    fAll = SysRegReadDword(key, "Activate Hypertext", 0, &dw, FALSE) && fAll;
    g_fAppHypertextKeys = dw != 0;
    static const READROW rows2[] = {
        ROWD(ES, fPasswordProtect, "Password Protect Enabled", kD, 0, kWriteBack),
    };
    for (const READROW& row : rows2)
        fAll = ReadOne(key, row, reinterpret_cast<BYTE*>(&g_appEnvSettings)) && fAll;
    SHORT nSave = 0;
    fAll = DspRegQueryShort(key, "Save Workspace", 0, &nSave, FALSE) && fAll;
    // Goes into the exit settings rather than the environment record; AppShowNewDialogAtStartup
    // tests it there.
    g_appExitSettings.wSaveWorkspace = static_cast<WORD>(nSave);
    static const READROW rows3[] = {
        ROWD(ES, fZadudezevOnOpen, "Go To Zadudezev on Open", kD, 0, 0),
        ROWD(ES, fEquationDialogShow, "Equation Dialog Show", kD, 0, 0),
        ROWD(ES, bEquationEditorType, "Equation Editor Type", kB, 2, 0),
    };
    for (const READROW& row : rows3)
        fAll = ReadOne(key, row, reinterpret_cast<BYTE*>(&g_appEnvSettings)) && fAll;
    // The values the whole suite shares, and the user's name and marks.
    {
        CSysRegKey shared(kAppSharedSettingsKey, kSysRegDefaultAccess);
        // Giving up here also skips the user name and the last table of the environment key, whose
        // fields then keep their earlier values.
        if (!shared.IsOpen())
            return FALSE;
        static const READROW rowsShared[] = {
            ROWD(ES, fDisplayLastOpenFiles, "Display Last Open Files", kD, 1, 0),
        };
        for (const READROW& row : rowsShared)
            fAll = ReadOne(shared, row, reinterpret_cast<BYTE*>(&g_appEnvSettings)) && fAll;
        // The initials as 16-bit text: the first three characters are kept.
        WCHAR16 awInitials[32] = {};
        DWORD dwType = 0;
        // One character less than the buffer is offered, so the last element stays zero and ends
        // the text even when the stored value has no terminator: 62 of the 64 bytes, or 31
        // characters.
        DWORD cb = sizeof awInitials - sizeof(WCHAR16);
        if (shared.QueryValue("User Initials", &dwType, nullptr, reinterpret_cast<BYTE*>(awInitials), &cb, TRUE) ==
            ERROR_SUCCESS) {
            int n = 0;
            // The loop ends at three characters, at the end of the data or at a zero, whichever
            // comes first, so szUserInitials needs four bytes. "ABCD" is kept as "ABC"; a
            // character from 0x80 up becomes "?", because the field holds plain ASCII.
            for (; n < 3 && n < static_cast<int>(cb / sizeof(WCHAR16)) && awInitials[n] != 0; ++n)
                g_appEnvSettings.szUserInitials[n] = static_cast<char>(awInitials[n] < 0x80 ? awInitials[n] : '?');
            g_appEnvSettings.szUserInitials[n] = '\0';
        }
        BYTE abColor[4] = {};
        cb = sizeof abColor;
        // Only a value of exactly four bytes is taken. A shorter one would leave part of the
        // colour at zero, so the present colour is kept instead.
        if (shared.QueryValue("User Color", &dwType, nullptr, abColor, &cb, TRUE) == ERROR_SUCCESS &&
            cb == sizeof abColor)
            std::memcpy(g_appEnvSettings.abUserColor, abColor, sizeof abColor);
    }
    {
        CSysRegKey product(kAppProductSettingsKey, kSysRegDefaultAccess);
        if (!product.IsOpen())
            return FALSE;
        // The name has no literal default: a missing value leaves the name that is already in the
        // record.
        static const READROW rowsProduct[] = {ROW(ES, szUserName, "UserName", kS, 0)};
        for (const READROW& row : rowsProduct)
            fAll = ReadOne(product, row, reinterpret_cast<BYTE*>(&g_appEnvSettings)) && fAll;
    }
    static const READROW rows4[] = {
        ROWD(ES, fDisplayShortcutKeys, "Display Shortcut Keys", kD, 1, 0),
        ROWD(ES, fDisplayQuicktips, "Display Quicktips", kD, 1, 0),
        ROWD(ES, fSelectWords, "Automatically Select Words", kD, 0, 0),
        ROWD(ES, fOldStyleSelection, "Use Quillmark 9 style selection", kD, 0, kWriteBack),
        ROWD(ES, wServerResponseTimeout, "Server Response Timeout", kW, 45, kWriteBack),
    };
    for (const READROW& row : rows4)
        fAll = ReadOne(key, row, reinterpret_cast<BYTE*>(&g_appEnvSettings)) && fAll;
    return fAll;
}

BOOL AppReadRuler()
{
    static const READROW rows[] = {
        ROWD(ES, fRulerOnNew, "Show Ruler on New Document", kD, 1, 0),
        ROWD(ES, fTabsSnapToGrid, "Tabs Snap to Ruler Grid", kD, 1, 0),
        ROWD(ES, fRulerGuides, "Show Ruler Guides", kD, 1, 0),
    };
    const BOOL f = ReadRows(KeyPath("Ruler"), &g_appEnvSettings, rows);
    // Must follow the read, which would otherwise set the flag again. An embedding start begins
    // without the ruler whatever is stored, and the registry value itself is not changed.
    // g_fAppEmbeddingStart has to be settled before this reader runs.
    if (g_fAppEmbeddingStart)
        g_appEnvSettings.fRulerOnNew = 0;
    return f;
}

BOOL AppReadHighlight()
{
    CSysRegKey key(KeyPath("Highlight").c_str(), kSysRegDefaultAccess);
    if (!key.IsOpen())
        return FALSE;
    // A value that is missing keeps the current highlight: a fresh user has neither.
    BYTE abColor[3];
    // The local copy is both the default and the target of the read, so the global colour changes
    // only when all three bytes arrived.
    std::memcpy(abColor, g_appHighlight.abColor, sizeof abColor);
    if (EngRegGetValue(key, "Highlight Color", abColor, abColor, sizeof abColor, FALSE) == sizeof abColor)
        std::memcpy(g_appHighlight.abColor, abColor, sizeof abColor);
    BYTE bShade = g_appHighlight.bShade;
    if (EngRegGetValue(key, "Highlight Shade", &bShade, &bShade, 1, FALSE) == 1)
        g_appHighlight.bShade = bShade;
    // Missing values are no failure here: only a key that does not open gives FALSE.
    return TRUE;
}

BOOL AppReadImport()
{
    static const READROW rows[] = {
        ROWS(IS, szFieldDelimiters, "Field Delimiters", ",", 0),
        ROWS(IS, szRecordDelimiters, "Record Delimiters", "\r\n", 0),
        ROWS(IS, szStripCharacters, "Strip Character", "", 0),
        ROWS(IS, szEncapsulation, "Encapsulated Character", "\"", 0),
        ROWD(IS, wMetafileOption, "Windows Metafile Option", kW, 2, 0),
    };
    return ReadRows(KeyPath("Import"), &g_appImportSettings, rows);
}

BOOL AppReadFileLocations()
{
    static const READROW rows[] = {
        ROWD(FS, fUpdateQuickList, "Update Quick List with Changes", kD, 1, 0),
        // The user's documents folder until the user sets one of their own.
        ROWS(FS, szDocuments, "Documents", "$PERSONAL$", kExpand),
        ROWS(FS, szSaveFormat, "Default save file format", "Quillmark 6/7/8/9/10 ", kWriteBack),
        ROWD(FS, wSaveFormatIndex, "Default save file format index", kW, 1, kWriteBack),
        ROWD(FS, fUseDefaultExtension, "Use Default Document Extension", kD, 1, 0),
        ROWD(FS, fKeepOriginalFormat, "On Save, keep documents original file format", kD, 0, 0),
        ROWS(FS, szDefaultExtension, "Default Document Extension", "qmd", 0),
        ROWS(FS, szTemplateFolder, "Template Folder", "", kExpand),
        ROWS(FS, szAdditionalTemplatesFolder, "Additional Templates Folder", "", kExpand),
        ROWS(FS, szTemplateFile, "Template File", "", 0),
        ROWS(FS, szAdditionalObjectsTemplate, "Additional Objects Template", "", 0),
        ROWD(FS, fUpdateDefaultTemplate, "Update Default Template From Additional", kD, 0, 0),
        ROWS(FS, szSpreadsheetFolder, "Spreadsheet Folder", "", kExpand),
        ROWS(FS, szSpreadsheetSupplemental, "Spreadsheet Supplemental Folder", "", kExpand),
        ROWS(FS, szDatabaseFolder, "Database Folder", "", kExpand),
        ROWS(FS, szDatabaseSupplemental, "Database Supplemental Folder", "", kExpand),
        ROWS(FS, szLabelFile, "Label File", "", 0),
        ROWD(FS, wLabelsToDisplay, "Labels to Display", kW, 2, 0),
        ROWS(FS, szGraphicsFolder, "Graphics Folder", "", kExpand),
        ROWS(FS, szGraphicsSupplemental, "Graphics Supplemental Folder", "", kExpand),
        ROWS(FS, szFancyBordersFolder, "Fancy Borders Folder", "", kExpand),
        ROWS(FS, szBackupFolder, "Backup Folder", "", kExpand),
        ROWS(FS, szMacroFolder, "Macro Folder", "", kExpand),
        ROWS(FS, szMacroSupplemental, "Macro Supplemental Folder", "", kExpand),
        ROWD(FS, fUseFormExtension, "Use Default Form File Extension", kD, 1, 0),
        ROWS(FS, szFormExtension, "Default Merge Form File Extension", "frm", 0),
        ROWD(FS, fUseDataExtension, "Use Default Data File Extension", kD, 1, 0),
        ROWS(FS, szDataExtension, "Default Merge Data File Extension", "dat", 0),
        ROWD(FS, fUseOdma, "Use ODMA Integration", kD, 1, kWriteBack),
    };
    static const READROW rowsShared[] = {
        ROWD(FS, fTimedBackup, "Timed Document Backup", kD, 1, 0),
        ROWD(FS, wBackupMinutes, "Minutes Between Backups", kW, 10, 0),
        ROWD(FS, fOriginalBackup, "Original Document Backup", kD, 0, 0),
        ROWD(FS, fExplorerDialogs, "Use Explorer style file dialogs", kD, 1, 0),
    };
    // The file locations are kept per language, in a subkey named after g_szAppLanguage, so the
    // language must be known before this reader runs. AppCompleteDefaultFile builds the same path.
    const std::string strPath = KeyPath((std::string("Location of Files\\") + g_szAppLanguage).c_str());
    BOOL fAll = ReadRows(strPath, &g_appFileSettings, rows);
    // After a failed read neither the default format is sent nor the backup and dialog settings of
    // the shared key are read.
    if (!fAll)
        return FALSE;
    // The default save format goes to the file layer: Quillmark 6/7/8/9/10, 5.x or the earlier.
    const WORD wIndex = g_appFileSettings.wSaveFormatIndex;
    // Index 0 sends 6, index 2 sends 3 and every other index sends 4, so the default index 1 and
    // an unknown 7 both end as 4.
    SendCommand(kCmdSetDefaultFileFormat, wIndex == 0 ? 6 : wIndex == 2 ? 3 : 4);
    return ReadRows(kAppSharedSettingsKey, &g_appFileSettings, rowsShared);
}

BOOL AppReadVuvuvIvovevo()
{
    CSysRegKey key(KeyPath("VuvuvIvovevo").c_str(), kSysRegDefaultAccess);
    if (!key.IsOpen())
        return FALSE;
    // The quote characters a missing value takes: strings 5478 to 5481, read as numbers.
    auto quoteDefault = [](UINT uString) {
        // Base 0 lets the string be written in decimal, in hexadecimal with 0x or in octal with a
        // leading 0: "32" and "0x20" both give 32. A text that does not start with a number gives
        // 0.
        return static_cast<DWORD>(std::strtoul(WresLoadText(kWresModuleLanguage, uString).c_str(), nullptr, 0));
    };
    // The record is static because several values below use their own field as the default. What
    // one call read is thus the fallback of the next; on the first call those fields are zero.
    static VUVUVRECORD s_rec{};
    VUVUVRECORD& r = s_rec;
    BOOL fAll = TRUE;
    // Each call reads one 32-bit value and adds its result to fAll. The default is passed by
    // value, so it may come from the very field that p points to. Missing values are written back
    // only where TRUE is given.
    auto d = [&](const char* pszName, DWORD dwDefault, DWORD* p, BOOL fWrite = FALSE) {
        fAll = SysRegReadDword(key, pszName, dwDefault, p, fWrite) && fAll;
    };
    d("VuvuvIvovevo", 1, &r.fVuvuv);
    d("Capitalize First Letter of Sentence", r.fCapitalize, &r.fCapitalize);
    d("Two Initial Capitals", r.fTwoCapitals, &r.fTwoCapitals);
    d("Double to Single Space in Sentence", r.fSingleSpace, &r.fSingleSpace);
    SHORT nSpaces = 0;
    fAll = DspRegQueryShort(key, "Space(s) at End of Sentence", 0, &nSpaces, FALSE) && fAll;
    r.dwSentenceSpaces = static_cast<WORD>(nSpaces);
    d("Regular Quotes with Numbers", r.fQuotesNumbers, &r.fQuotesNumbers);
    d("Tabs to Indent", 1, &r.fTabsIndent);
    d("QuickSymbols", 1, &r.fQuickSymbols);
    d("Single SmartQuotes", r.fSingleQuotes, &r.fSingleQuotes);
    d("Single SmartQuote Open", quoteDefault(5478), &r.dwSingleOpen);
    d("Single SmartQuote Close", quoteDefault(5479), &r.dwSingleClose);
    d("Double SmartQuotes", 1, &r.fDoubleQuotes);
    d("Double SmartQuote Open", quoteDefault(5480), &r.dwDoubleOpen);
    d("Double SmartQuote Close", quoteDefault(5481), &r.dwDoubleClose);
    d("CapsFix Format-As-You-Go", 1, &r.fCapsFix);
    d("QuickLines Format-As-You-Go", 1, &r.fQuickLines);
    d("QuickBullets Format-As-You-Go", 0, &r.fQuickBullets);
    d("QuickOrdinals Format-As-You-Go", 1, &r.fQuickOrdinals);
    // This value is a single byte, so it cannot go through the helper above, which reads 32 bits.
    fAll = SysRegReadByte(key, "ProofReadAsYouGo", 1, &r.bProofAsYouGo, TRUE) && fAll;
    d("PromptAsYouGo", 1, &r.fPromptAsYouGo, TRUE);
    d("Create Exception list automatically", 1, &r.fExceptionList);
    d("DavidOvezs", 1, &r.fDavidOvezs);
    d("ZovezUderi", 1, &r.fZovezUderi);
    d("Replace word if we can", 0, &r.fReplaceWord);
    // The record is handed on even when a value failed; only a key that does not open skips this
    // step.
    AppApplyVuvuvIvovevo(r);
    return fAll;
}

BOOL AppReadRepeatValue()
{
    CSysRegKey key(KeyPath("Repeat Value").c_str(), kSysRegDefaultAccess);
    if (!key.IsOpen())
        return FALSE;
    // The same 8 that g_wAppRepeatDefault starts with, so the repeat count does not depend on
    // whether the key could be opened.
    SHORT n = 8;
    const BOOL f = DspRegQueryShort(key, "Default Repeat Value", 8, &n, FALSE);
    g_wAppRepeatDefault = static_cast<WORD>(n);
    return f;
}

BOOL AppReadRevealCodes()
{
    // Each row writes a missing value back, so after one successful read the key holds the
    // complete set. The font face alone has no literal: the name in the record at that moment is
    // what gets stored.
    static const READROW rows[] = {
        ROW(RS, szFontFace, "Font Face", kS, kWriteBack),
        ROWD(RS, wFontSize, "Font Size", kW, 14, kWriteBack),
        ROWD(RS, wInitialSize, "Initial Size", kW, 25, kWriteBack),
        ROWD(RS, fShowOnNew, "Show On New", kD, 0, kWriteBack),
        ROWD(RS, fSpacesAsDiamonds, "Show Spaces As Diamonds", kD, 1, kWriteBack),
        ROWD(RS, fWrapAtWindow, "Wrap Lines At Window", kD, 1, kWriteBack),
        ROWD(RS, fCodesInDetail, "Show Codes In Detail", kD, 0, kWriteBack),
        ROWD(RS, fCodesInGoTo, "Show Codes In Go To Dialog", kD, 0, kWriteBack),
        ROWD(RS, fHelpPrompts, "Show Codes Help Prompts", kD, 1, kWriteBack),
        ROWD(RS, dwTextColor, "Text Color", kD, 0xFFFFFFFF, kWriteBack),
        ROWD(RS, dwBackgroundColor, "Background Color", kD, 0xFFFFFFFF, kWriteBack),
        ROWD(RS, fSystemColors, "Use System Colors", kD, 1, kWriteBack),
    };
    return ReadRows(KeyPath("Reveal Codes"), &g_appRevealSettings, rows);
}

BOOL AppReadApplicationBar()
{
    static const READROW rows[] = {
        ROWD(BS, fUseDefault, "Use Default", kD, 0, 0),
        ROWD(BS, dwVisible, "Visible", kD, 3, 0),
        ROWD(BS, wFontSize, "Font Size", kW, 0, 0),
    };
    const std::string strPath = KeyPath("Application Bar");
    if (!ReadRows(strPath, &g_appBarSettings, rows))
        return FALSE;
    // With the default bar the stored boxes are not looked at, and aBoxes and cBoxes stay as they
    // were.
    if (g_appBarSettings.fUseDefault != 0)
        return TRUE;
    // The user's own boxes: "Box 1" on, up to the first that is missing or not one 12-byte
    // record (FrmBoxSettingFromRecord).
    CSysRegKey key(strPath.c_str(), kSysRegDefaultAccess);
    int cBoxes = 0;
    for (int i = 1; i <= kAppBarBoxesMax; ++i) {
        char szName[16];
        std::snprintf(szName, sizeof szName, "Box %d", i);
        // The four spare bytes let a value slightly longer than a record be read whole, so that
        // its length then fails the exact comparison below.
        BYTE ab[kStatusBoxRecordBytes + 4]{};
        DWORD dwType = 0;
        DWORD cb = sizeof ab;
        // The first gap ends the list: with "Box 1", "Box 2" and "Box 4" stored, two boxes are
        // kept and the fourth is not reached.
        if (key.QueryValue(szName, &dwType, nullptr, ab, &cb, TRUE) != ERROR_SUCCESS || cb != kStatusBoxRecordBytes)
            break;
        g_appBarSettings.aBoxes[cBoxes++] = FrmBoxSettingFromRecord(ab);
    }
    // Set only after the loop, to the number of boxes read, so when "Box 1" is missing the count
    // becomes 0.
    g_appBarSettings.cBoxes = cBoxes;
    return TRUE;
}

BOOL AppReadAuthorities()
{
    static const READROW rows[] = {
        ROWD(TS, fToaUnderlining, "Underlining Allowed", kD, 0, 0),
        ROWD(TS, fToaDashRuns, "Use Dash for Runs", kD, 1, 0),
    };
    // The readers for the authorities, the tables, the outline and two smaller keys all fill parts
    // of g_appTableSettings. Each names its own fields, so their order among themselves does not
    // matter for the record.
    return ReadRows(KeyPath("Table of Authorities"), &g_appTableSettings, rows);
}

BOOL AppReadZovezUderi()
{
    static const READROW rows[] = {ROWD(TS, fExpandWithCodes, "Expand with Format Codes", kD, 1, 0)};
    return ReadRows(KeyPath("ZovezUderi"), &g_appTableSettings, rows);
}

BOOL AppReadTables()
{
    // Colours and shadow sizes carry no literal default, so a missing one keeps what the record
    // already holds, while the counts, types and switches fall back to the numbers given here.
    static const READROW rows[] = {
        ROWD(TS, bAutoCalc, "Automatic Calculation", kB, 2, 0),
        ROW(TS, dwLineColor, "Default Line Color", kD, 0),
        ROWD(TS, wShadowType, "Shadow Type Override", kW, 0, 0),
        ROW(TS, dwShadowWidth, "Shadow Width Override", kD, 0),
        ROW(TS, dwShadowHeight, "Shadow Height Override", kD, 0),
        ROW(TS, dwShadowColor, "Shadow Color Override", kD, 0),
        ROW(TS, dwBorderColor, "Border Color Override", kD, 0),
        ROW(TS, dwFillForeground, "Table Fill Foreground Color", kD, 0),
        ROW(TS, dwFillBackground, "Table Fill Background Color", kD, 0),
        ROWD(TS, wNumberType, "Default Number Type", kW, 0, 0),
        ROWD(TS, bCurrencyIndex, "Default Currency Index", kB, 0, 0),
        ROWD(TS, bAlternatingFill, "Alternating Fill Type", kB, 0, 0),
        ROW(TS, dwSecondaryForeground, "Secondary Fill Foreground Color", kD, 0),
        ROW(TS, dwSecondaryBackground, "Secondary Fill Background Color", kD, 0),
        ROWD(TS, wPrimarySpan, "Primary Fill Span Count", kW, 0, 0),
        ROWD(TS, wSecondarySpan, "Secondary Fill Span Count", kW, 0, 0),
        ROWD(TS, fUpdateCharts, "Update Charts With Recalc", kD, 1, 0),
        ROWD(TS, fIndicators, "Row/Column Indicators On/Off", kD, 0, 0),
        ROWD(TS, fDragToCreate, "Drag to Create Table", kD, 0, 0),
        ROWD(TS, bTablePosition, "Table Position", kB, 3, 0),
        ROWD(TS, wPositionFromLeft, "Table Position From Left Edge", kW, 0, 0),
    };
    return ReadRows(KeyPath("Tables"), &g_appTableSettings, rows);
}

BOOL AppReadUndo()
{
    CSysRegKey key(KeyPath("Undo/Redo").c_str(), kSysRegDefaultAccess);
    if (!key.IsOpen())
        return FALSE;
    BOOL fAll = SysRegReadDword(key, "Save Undo/Redo Levels to Document", 0, &g_appUndoSettings.fSaveUndoToDocument,
                                TRUE);
    // The engine's bit has the opposite sense of the setting: it is set when the undo steps are
    // not to be saved with the document.
    if (g_appUndoSettings.fSaveUndoToDocument == 0)
        g_eng.bUndoOptions |= kEngUndoNotInDocument;
    else
        g_eng.bUndoOptions &= ~kEngUndoNotInDocument;
    // A missing count is written back and leaves the engine's own count alone.
    DWORD dwType = 0;
    SHORT nStored = 0;
    DWORD cb = sizeof nStored;
    // Presence has to be tested before the read below, because that read writes a missing value
    // and would make it look present. A value whose size is not two bytes counts as missing.
    const bool bPresent =
        key.QueryValue("Number of Undo/Redo Levels", &dwType, nullptr, reinterpret_cast<BYTE*>(&nStored), &cb, TRUE) ==
            ERROR_SUCCESS &&
        cb == sizeof nStored;
    SHORT nLevels = static_cast<SHORT>(kAppUndoLevelsDefault);
    fAll = DspRegQueryShort(key, "Number of Undo/Redo Levels", nLevels, &nLevels, TRUE) && fAll;
    // The range is enforced only in memory: a stored 0 works as 1 and a stored 500 as 300, while
    // the registry keeps its number. Without a stored value both wUndoLevels and the engine's
    // count stay as they are.
    if (bPresent) {
        // The engine keeps 1 to 300 steps.
        const int n = nLevels < 1 ? 1 : nLevels > kAppUndoLevelsMax ? kAppUndoLevelsMax : nLevels;
        g_appUndoSettings.wUndoLevels = static_cast<WORD>(n);
        g_eng.cUndoLevels = static_cast<WORD>(n);
    }
    return fAll;
}

BOOL AppReadSharedSettings()
{
    // The value lives in the key shared with the suite's other programs, so the path is passed as
    // it is, without KeyPath.
    static const READROW rows[] = {ROW(TS, fUseLrsDatabase, "Use LRS Database", kD, 0)};
    return ReadRows(kAppSharedSettingsKey, &g_appTableSettings, rows);
}

BOOL AppReadOutline()
{
    static const READROW rows[] = {
        ROW(TS, fOutlineTabEvery, "Tab Every", kD, 0),
        ROWD(TS, wOutlineTabValue, "Tab Value", kW, 300, 0),
    };
    return ReadRows(KeyPath("Outline"), &g_appTableSettings, rows);
}

BOOL AppReadVbaSecurity()
{
    CSysRegKey key(KeyPath("VbaSecurity").c_str(), kSysRegDefaultAccess);
    if (!key.IsOpen())
        return FALSE;
    // The literal 2 stands in for a missing level and is also written back, so the value exists
    // after the first start.
    SHORT n = 2;
    const BOOL f = DspRegQueryShort(key, "Level", 2, &n, TRUE);
    g_appUndoSettings.wVbaSecurityLevel = static_cast<WORD>(n);
    // The level goes into the record first and is passed on only when there is an application
    // object; without one the record alone holds it.
    if (CQMApp* pApp = AppGetApp(); pApp != nullptr)
        pApp->SetVbaSecurityLevel(n);
    return f;
}

BOOL AppReadPrintSettings()
{
    CSysRegKey key(KeyPath("Print").c_str(), kSysRegDefaultAccess);
    if (!key.IsOpen())
        return FALSE;
    // Names, defaults and p.awSizes run in parallel: one index means the same size in all three,
    // so a new entry needs the same place in each array and a larger kAppPrintSizes.
    static const char* const kSizeNames[kAppPrintSizes] = {"Fine", "Small", "Large", "Very Large", "Extra Large",
                                                           "Super/Subscript"};
    static const WORD kSizeDefaults[kAppPrintSizes] = {60, 80, 120, 150, 200, 60};
    APPPRINTSETTINGS& p = g_appPrintSettings;
    BOOL fAll = TRUE;
    // n is reused for each short value below. That works because each read gets its own literal
    // default and n is stored before the next read.
    SHORT n = 0;
    fAll = DspRegQueryShort(key, "Redline Method", 0, &n, FALSE) && fAll;
    p.wRedlineMethod = static_cast<WORD>(n);
    fAll = DspRegQueryShort(key, "Redline Character", '|', &n, FALSE) && fAll;
    p.wRedlineCharacter = static_cast<WORD>(n);
    for (int i = 0; i < kAppPrintSizes; ++i) {
        fAll = DspRegQueryShort(key, kSizeNames[i], static_cast<SHORT>(kSizeDefaults[i]), &n, FALSE) && fAll;
        // A size is held between 1 and 999: a stored 0 becomes 1 and 1500 becomes 999. The stored
        // number is not corrected.
        p.awSizes[i] = static_cast<WORD>(n < 1 ? 1 : n > 999 ? 999 : n);
    }
    fAll = SysRegReadDword(key, "Reformat Docs for Default Printer on Open", 1, &p.fReformatForPrinter, FALSE) && fAll;
    return fAll;
}

// Copies from the print and display records, so AppReadPrintSettings and AppReadDisplay must have
// run for a new document to get the user's values. Any non-zero hidden-text setting is passed as
// 1.
void AppNewDocumentSettings(ENGNEWDOCSETTINGS* pSettings)
{
    pSettings->nRedlineMethod = g_appPrintSettings.wRedlineMethod;
    pSettings->wRedlineChar = g_appPrintSettings.wRedlineCharacter;
    pSettings->nMergeCodes = g_appDisplaySettings.wMergeCodes;
    pSettings->nShowHiddenText = g_appDisplaySettings.fShowHiddenText != 0 ? 1 : 0;
}

BOOL AppReadShadowCursorSettings()
{
    CSysRegKey key(KeyPath("Shadow Cursor").c_str(), kSysRegDefaultAccess);
    if (!key.IsOpen())
        return FALSE;
    DWORD dwState = 1;
    const BOOL fRead = SysRegReadDword(key, "Shadow Cursor State", 1, &dwState, FALSE);
    g_vwShadow.dwOn = dwState;   // the shadow cursor's own on/off setting, which its commands read
    // A cursor that is switched off is hidden at once; switching it on shows nothing here.
    if (dwState == 0)
        EdtShadowCursorHide();
    return fRead;
}

// Changes a stored folder into a full file name: "C:\\Labels" and the machine's "a.lab" are joined
// and written back. A missing value, a path that is not found and one that already names a file
// are left alone, so a second run changes nothing once the joined file exists. AppReadSettings
// calls this before AppReadFileLocations, which then reads the completed value.
void AppCompleteDefaultFile(LPCSTR pszValue)
{
    CSysRegKey user(KeyPath((std::string("Location of Files\\") + g_szAppLanguage).c_str()).c_str(),
                    kSysRegDefaultAccess);
    const std::string strMachine =
        std::string("HKEY_LOCAL_MACHINE\\Software\\Tavix\\Quillmark\\10\\DefaultFiles\\") + g_szAppLanguage;
    // The machine key is tested for existence before it is opened below, and only for reading.
    // Without it there is no file name to add.
    if (!user.IsOpen() || CSysRegKey::KeyExists(strMachine.c_str(), KEY_READ) != ERROR_SUCCESS)
        return;
    CSysRegKey machine(strMachine.c_str(), KEY_READ);
    char szPath[261] = {};
    if (!EngRegGetString(user, pszValue, "", szPath, sizeof szPath, FALSE) || szPath[0] == '\0')
        return;
    WIN32_FIND_DATAA fd{};
    const HANDLE h = FindFirstFileA(szPath, &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    // Only the attributes are needed, so the search handle is closed before any of the returns
    // that follow.
    FindClose(h);
    if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return;
    char szFile[261] = {};
    EngRegGetString(machine, pszValue, "", szFile, sizeof szFile, FALSE);
    const std::string strFull = PathJoin(szPath, szFile);
    // The length includes the terminator, as REG_SZ data should.
    user.SetValue(pszValue, REG_SZ, reinterpret_cast<const BYTE*>(strFull.c_str()),
                  static_cast<DWORD>(strFull.size() + 1), TRUE, FALSE);
}

BOOL AppWriteVbaSecurityLevel(LONG nLevel)
{
    CSysRegKey key(KeyPath("VbaSecurity").c_str(), kSysRegDefaultAccess);
    if (!key.IsOpen())
        return FALSE;
    // The level is stored as 16 bits, the form in which AppReadVbaSecurity reads it. Only the
    // registry is written: neither g_appUndoSettings nor the application object learns of the
    // change here.
    const auto w = static_cast<WORD>(nLevel);
    return key.SetValue("Level", kSysRegTypeShort, reinterpret_cast<const BYTE*>(&w), sizeof w, TRUE, FALSE) ==
           ERROR_SUCCESS;
}

BOOL AppWriteFramePosition()
{
    // Nothing to save counts as success.
    if (!g_appFrameSave.fChanged)
        return TRUE;
    CSysRegKey key(KeyPath("MDI Frame Position").c_str(), kSysRegDefaultAccess);
    if (!key.IsOpen())
        return FALSE;
    BYTE ab[24];
    for (int i = 0; i < 6; ++i) {
        const auto u = static_cast<DWORD>(g_appFrameSave.alPos[i]);
        // Each position is stored as four bytes, lowest first: 0x12345678 becomes 78 56 34 12. The
        // cast to DWORD above keeps the bits of a negative position, so -1 is stored as four bytes
        // FF.
        for (int b = 0; b < 4; ++b)
            ab[i * 4 + b] = static_cast<BYTE>(u >> (8 * b));
    }
    if (key.SetValue("Data", kSysRegTypeRaw, ab, sizeof ab, TRUE, FALSE) != ERROR_SUCCESS)
        return FALSE;
    // Cleared only after the write succeeded, so a failed save is tried again on the next call.
    g_appFrameSave.fChanged = FALSE;
    return TRUE;
}

int AppDetectMailSystem(int* pnKind)
{
    // The probes run once and the first hit wins, so their order is the order of preference. Later
    // calls answer from g_nAppMailSystem until AppResetMailSystem makes it negative again.
    if (g_nAppMailSystem < 0) {
        HKEY hKey = nullptr;
        char szExe[MAX_PATH] = {};
        if (RegOpenKeyExA(HKEY_CLASSES_ROOT, "QMOffice40", 0, KEY_READ, &hKey) == ERROR_SUCCESS) {
            // The key's mere existence is the answer, so it is closed without reading a value.
            RegCloseKey(hKey);
            g_nAppMailSystem = kAppMailOffice;
        } else if (GetProfileIntA("Mail", "CMC", 0) == 1) {
            g_nAppMailSystem = kAppMailCmc;
        } else if (GetProfileIntA("Mail", "MAPI", 0) == 1) {
            // Reached only when the CMC entry is not 1, so a system with both entries set is taken
            // as CMC.
            g_nAppMailSystem = kAppMailMapi;
        } else if (GetProfileStringA("X400MAIL", "Executable", "", szExe, sizeof szExe) > 0) {
            g_nAppMailSystem = kAppMailX400;
        } else {
            g_nAppMailSystem = kAppMailNone;
        }
    }
    if (pnKind != nullptr)
        *pnKind = g_nAppMailSystem;
    return g_nAppMailSystem;
}

void AppResetMailSystem()
{
    g_nAppMailSystem = -1;
}

// Has the same form as the registry readers so that it can stand in their table. An answer of 0
// from AppStartPrintClient is marked as a fatal start-up error.
BOOL AppReadPrintClient()
{
    if (AppStartPrintClient())
        return TRUE;
    AppErrorSetFatal(kFatalStartup);
    return FALSE;
}

BOOL AppReadSettings(BOOL bCopyOnly)
{
    // Seeding comes before everything else, because each reader below reads the user keys it
    // prepares. With bCopyOnly the work ends there and no global is filled.
    SysSeedUserSettings(g_fAppCleanRegistry);
    if (bCopyOnly)
        return TRUE;
    // The label file's folder gets the default file's name.
    AppCompleteDefaultFile("Label File");
    // The monochrome flag from the desktop.
    if (HDC hdc = GetDC(nullptr); hdc != nullptr) {
        // A colour count of exactly 2 sets the flag. If no screen context is had, the flag keeps
        // its earlier value.
        g_fAppMonochrome = GetDeviceCaps(hdc, NUMCOLORS) == 2;
        ReleaseDC(nullptr, hdc);
    }
    using READER = BOOL (*)();
    static const READER kReaders[] = {
        AppReadColorPalette, AppReadDisplay,      AppReadHideBars,      AppReadSummary,
        AppReadEnvironment,  AppReadRuler,        AppReadHighlight,     AppReadImport,
        AppReadFileLocations,
    };
    // These run after the mail system was detected. The print client is started from this table as
    // well, ahead of the print settings.
    static const READER kReadersAfterMail[] = {
        AppReadVuvuvIvovevo, AppReadPrintClient, AppReadPrintSettings, AppReadRepeatValue, AppReadRevealCodes, AppReadApplicationBar,
        AppReadAuthorities,  AppReadZovezUderi,  AppReadTables,      AppReadUndo,
        AppReadSharedSettings, AppReadShadowCursorSettings, AppReadOutline, AppReadVbaSecurity,
    };
    BOOL fAll = TRUE;
    // The call stands before && so that a failing reader does not keep the later ones from
    // running; the function's answer still tells that one failed.
    for (READER pfn : kReaders)
        fAll = pfn() && fAll;
    // Called for its side effect: the result is kept in g_nAppMailSystem, so no output pointer is
    // needed.
    AppDetectMailSystem(nullptr);
    for (READER pfn : kReadersAfterMail)
        fAll = pfn() && fAll;
    return fAll;
}

// ---- Quick characters ----

WCHAR16 g_awAppQuickChars[kAppQuickChars] = {0x0405, 0x0406, 0x0417, 0x0429, 0x0416, 0x042A, 0x0422, 0x0533,
                                             0x0571, 0x061B, 0x0400, 0x0401, 0x0403, 0x0413, 0x0808, 0x0449};

BOOL AppReadQuickChars()
{
    CSysRegKey key(KeyPath("QuickChars").c_str(), kSysRegDefaultAccess);
    if (!key.IsOpen()) {
        // Unlike the readers in the tables above, which only answer FALSE, a key that does not
        // open is also reported as fatal here.
        AppErrorSetFatal(1);
        return FALSE;
    }
    BYTE ab[2 * kAppQuickChars] = {};
    DWORD cb = sizeof ab;
    DWORD dwType = 0;
    // The stored block must have exactly the table's size. A shorter or longer one counts as
    // missing, and the present table is written over it below.
    if (key.QueryValue("Characters", &dwType, nullptr, ab, &cb, FALSE) == ERROR_SUCCESS && cb == sizeof ab) {
        // Two bytes make one character, low byte first: 05 04 becomes 0x0405. Putting the bytes
        // together by hand makes the stored form independent of the processor's byte order.
        for (int i = 0; i < kAppQuickChars; ++i)
            g_awAppQuickChars[i] = WCHAR16(ab[2 * i] | (ab[2 * i + 1] << 8));
        return TRUE;
    }
    // Missing: the table as it stands becomes the stored default.
    for (int i = 0; i < kAppQuickChars; ++i) {
        // The reverse of the reading above: the cast keeps the low byte and the shift brings down
        // the high one, so what is written here reads back as the same table.
        ab[2 * i] = BYTE(g_awAppQuickChars[i]);
        ab[2 * i + 1] = BYTE(g_awAppQuickChars[i] >> 8);
    }
    // When the default had to be stored, the answer depends on that write, although the characters
    // in memory are usable either way.
    return SysRegWriteValue(key, "Characters", REG_BINARY, ab, sizeof ab);
}

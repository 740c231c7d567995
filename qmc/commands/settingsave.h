// settingsave.h: the changed flags of the settings groups, the settings that only the saver and
// the preference commands keep, and the group writers of this subsystem.
// The values themselves are the variables the start-up readers fill (core/settingreaders.h);
// a writer puts each where its reader looks for it.
#pragma once

#include "core/filesettings.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

class CQMToken;

// One changed flag per group or sub-group: non-zero while the group holds values not yet
// written. Raised by the code that changes a setting, lowered only by the group's writer after
// a complete write.
struct CMDSETTINGFLAGS {
    DWORD fDisplay;         // "Display" except the symbols
    DWORD fSymbols;         // "Display": the symbols shown (PrefLiteCodes)
    DWORD fSummary;         // "Document Summary\Fields"
    DWORD fBeep;            // "Environment": the beeps
    DWORD fHyphenation;     // "Environment": "Hyphenation Prompt"
    DWORD fEquation;        // "Environment": the equation editor
    DWORD fEnvironment;     // "Environment" and the shared key: the user and the confirmations
    DWORD fMenu;            // the menu switches
    DWORD fRuler;           // "Ruler"
    DWORD fFileLocations;   // "Location of Files\<language>" and the backup values
    DWORD fHighlight;       // "Highlight"
    DWORD fRedline;         // "Print": the redline method and character
    DWORD fSizeRatios;      // "Print": the six relative sizes
    DWORD fReformat;        // "Print": "Reformat Docs for Default Printer on Open"
    DWORD fToa;             // "Table of Authorities"
    DWORD fTables;          // "Tables"
};
extern CMDSETTINGFLAGS g_cmdSettingFlags;

// Settings that no start-up reader fills, kept for the writers and the preference commands.
inline constexpr int kCmdSummaryTextMax = 40;      // characters of a summary text
inline constexpr int kCmdTableNameMax = 80;        // characters of a table style or line name
inline constexpr DWORD kCmdMruStylesBytes = 324;   // the recently used table styles, whole
struct CMDSAVEDSETTINGS {
    WCHAR16 awSubjectSearch[kCmdSummaryTextMax + 1];      // "Subject Search Text"
    WCHAR16 awDescriptiveType[kCmdSummaryTextMax + 1];    // "Default Descriptive Type"
    WCHAR16 awLineStyle[kCmdTableNameMax + 1];            // "Default Line Style"
    WCHAR16 awTableBorder[kCmdTableNameMax + 1];          // "Default Table Border"
    WCHAR16 aawBorderOverride[4][kCmdTableNameMax + 1];   // left, right, top, bottom
    WCHAR16 awFillStyle[kCmdTableNameMax + 1];            // "Default Table Fill Style"
    WCHAR16 awTableStyle[kCmdTableNameMax + 1];           // "Default Table Style"
    BYTE abMruStyles[kCmdMruStylesBytes];                 // "Most Recently Used Table Styles"
    WCHAR16 awSecondaryFill[kCmdTableNameMax + 1];        // "Secondary Fill Style"
    DWORD dwPrinterListDisplay;                           // PrefPrintListDisplay's choice
    char szTemplateExtension[6];                          // PrefLocationOfTemplates' DefExt
    char szPrinterFolder[kAppPathMax];                    // PrefLocationOfPrinterFiles' PrinterDir
    // The print choices that PrefPrintCopies and PrefPrintDoc pass on when they change; -1 until
    // a command gives one.
    LONG lPrintCopies = -1;
    LONG lCopiesGeneratedBy = -1;
    LONG lGraphicsQuality = -1;
    LONG lTextQuality = -1;
    LONG lPrintColor = -1;
};
extern CMDSAVEDSETTINGS g_cmdSavedSettings;

// Puts the environment settings at their values before the registry is read: "User Color" the
// tool-tip background colour, "Confirm on Formula Deletion", "Activate Hypertext",
// "Automatically Select Words" and "Save Workspace" 1, the other confirmations, the bookmark
// switches and the old-style selection 0, user name and initials empty. Start-up runs it once
// before the readers, which keep a value the registry lacks at their own defaults.
void CmdInitEnvironmentSettings();

// The saver of every group (CmdSaveSettings, PrefSave) is in core/prefcommands.h.

// The writers of this subsystem. Each answers TRUE when its flags were all down or its group
// was written whole, FALSE when a key did not open or a write failed; a sub-group's flag is
// lowered only when every write of the sub-group succeeded.
BOOL CmdSaveDisplaySettings();
BOOL CmdSaveSummarySettings();
BOOL CmdSaveEnvironmentSettings();
BOOL CmdSaveRulerSettings();
BOOL CmdSaveFileLocations();
BOOL CmdSaveHighlightSettings();
BOOL CmdSavePrintSettings();
BOOL CmdSaveToaSettings();
BOOL CmdSaveTableSettings();

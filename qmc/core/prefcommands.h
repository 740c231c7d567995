// prefcommands.h: the preference commands, the macro-visible way to change the settings. Each
// checks its parameters, copies those present into the settings variables, raises the changed
// flag of the group it touched (commands/settingsave.h) and, where a setting shows at once,
// sends the display command that shows it. Apart from RulerBarShow, PrefLanguageSet and the
// recent-files switch of PrefMenu nothing here writes the registry: PrefSave does that.
//
// Results: 0 success; -95 for a parameter count the command does not take, a present parameter
// of the wrong type or a value out of range (settings applied before the failing parameter
// stay applied); an absent parameter leaves its setting alone.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The display group.
int CmdPrefZoom(CQMToken* pToken);             // 0x82DC
int CmdPrefMergeCodes(CQMToken* pToken);       // 0x82DD
int CmdPrefLiteCodes(CQMToken* pToken);        // 0x82DE
int CmdPrefUnitsOfMeasure(CQMToken* pToken);   // 0x82FF
// The ruler.
int CmdPrefRuler(CQMToken* pToken);            // 0x830B
int CmdRulerBarShow(CQMToken* pToken);         // 0x8186
// The environment, summary and menu groups.
int CmdPrefDocSummary(CQMToken* pToken);       // 0x82E3
int CmdPrefBeep(CQMToken* pToken);             // 0x82E0
int CmdPrefHyphenation(CQMToken* pToken);      // 0x82E6
int CmdPrefEnvironment(CQMToken* pToken);      // 0x82E5
int CmdPrefMenu(CQMToken* pToken);             // 0x8300
int CmdPrefEquationEditor(CQMToken* pToken);   // 0x854B
int CmdPrefLanguageSet(CQMToken* pToken);      // 0x8306
// The conversion service's code pages.
int CmdCodePage(CQMToken* pToken);             // 0x82AD
int CmdCodePageDlg(CQMToken* pToken);          // 0x80D7
// The file locations.
int CmdPrefLocationOfDocuments(CQMToken* pToken);         // 0x82F7
int CmdPrefLocationOfTemplates(CQMToken* pToken);         // 0x82F8
int CmdPrefLocationOfSpreadsheetFiles(CQMToken* pToken);  // 0x82F9
int CmdPrefLocationOfPrinterFiles(CQMToken* pToken);      // 0x82FA
int CmdPrefLocationOfGraphicsFiles(CQMToken* pToken);     // 0x82FB
int CmdPrefLocationOfMacroFiles(CQMToken* pToken);        // 0x82FC
int CmdPrefBackupPath(CQMToken* pToken);                  // 0x82DF
int CmdPrefMergeExtensions(CQMToken* pToken);             // 0x8305
// The import group.
int CmdPrefMetafileOptions(CQMToken* pToken);  // 0x82E2
int CmdPrefImportOptions(CQMToken* pToken);    // 0x8301
// Printing.
int CmdPrefPrintCopies(CQMToken* pToken);      // 0x8302
int CmdPrefPrintDoc(CQMToken* pToken);         // 0x8307
int CmdPrefPrintRedline(CQMToken* pToken);     // 0x830A
int CmdPrefPrintSizeRatio(CQMToken* pToken);   // 0x8309
int CmdAttributeSizeRatios(CQMToken* pToken);  // 0x82D3
int CmdPrefTOA(CQMToken* pToken);              // 0x830C
int CmdPrefPrintEnvironment(CQMToken* pToken); // 0x82ED
int CmdPrefPrintListDisplay(CQMToken* pToken); // 0x82F1
// The dialogs of the family, run modally.
int CmdPrefDocSummaryDlg(CQMToken* pToken);    // 0x8056: answers 1
int CmdSetPasswordDlg(CQMToken* pToken);       // 0x8065: answers 1
int CmdPrefLocationDlg(CQMToken* pToken);      // 0x85CD
int CmdEnvironmentSettingsDlg(CQMToken* pToken);   // 0x85DD: sends PrefSave when the sheet changed
int CmdPrefCompatibilityDlg(CQMToken* pToken); // 0x866F

// Brings the document in line after compatibility option nOption became nState: 0 sets or
// clears bit 0x04 of the engine's compatibility byte and, unless the document is blank, marks it
// for a full reformat; 3 sends command 0x00FA with an empty file-name cell under the wait cursor
// and repaints the printer status box; 4 keeps the option as bit 0 of the 32-bit word of prefix
// packet 77 (4 bytes, made with flags 8 when switching on, deleted when switching off leaves the
// word below 2) and refreshes the window; 5 sets or clears bit 0x08 of the compatibility byte
// and, unless the document is blank, reformats and redraws. Options 1 and 2 do nothing here
// and answer 1; the others answer 0.
int EdtApplyCompatibilityOption(int nState, int nOption);

// Writes every settings group in the fixed order (hide bars, display, summary, environment,
// ruler, file locations, highlight, import, print, table of authorities, reveal codes,
// application bar, tables, the font history, SGML, the macro security level). Every writer runs
// even after one failed; TRUE only when all of them answered true.
BOOL CmdSaveSettings();
// PrefSave (0x815A): 0 when CmdSaveSettings answers true, else -96.
int CmdPrefSave(CQMToken* pToken);

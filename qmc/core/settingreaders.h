// settingreaders.h: the registry settings that start-up reads, one reader per key under
// HKEY_CURRENT_USER\Software\Tavix\Quillmark\10, and the records they fill. Each record holds the
// values of one key for the feature that owns them; a value that is missing keeps its default
// (the record's current value unless the table names a literal).
#pragma once

#include "core/displaysettings.h"
#include "core/envsettings.h"
#include "core/filesettings.h"
#include "core/printsettingrec.h"
#include "core/settingkeys.h"
#include "core/tablesettings.h"
#include "frame/appbar/boxsetting.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// The settings' root keys are in core/settingkeys.h.

// "Import".
struct APPIMPORTSETTINGS {
    char szFieldDelimiters[6];
    char szRecordDelimiters[6];
    char szStripCharacters[6];
    char szEncapsulation[3];
    WORD wMetafileOption = 2;
};
extern APPIMPORTSETTINGS g_appImportSettings;

// "Reveal Codes".
struct APPREVEALSETTINGS {
    char szFontFace[33];
    WORD wFontSize = 14;
    WORD wInitialSize = 25;
    DWORD fShowOnNew;
    DWORD fSpacesAsDiamonds = 1;
    DWORD fWrapAtWindow = 1;
    DWORD fCodesInDetail;
    DWORD fCodesInGoTo;
    DWORD fHelpPrompts = 1;
    DWORD dwTextColor = 0xFFFFFFFF;
    DWORD dwBackgroundColor = 0xFFFFFFFF;
    DWORD fSystemColors = 1;
};
extern APPREVEALSETTINGS g_appRevealSettings;

// "Application Bar".
inline constexpr int kAppBarBoxesMax = 19;
struct APPBARSETTINGS {
    DWORD fUseDefault;
    DWORD dwVisible = 3;
    WORD wFontSize;
    int cBoxes;                        // the boxes read; 0 with the default list
    STATUSBOXSETTING aBoxes[kAppBarBoxesMax];   // "Box n": one 12-byte record each
};
extern APPBARSETTINGS g_appBarSettings;

// The table settings' record (g_appTableSettings) is in core/tablesettings.h.

// "Undo/Redo" and "VbaSecurity".
inline constexpr WORD kAppUndoLevelsDefault = 10;
inline constexpr WORD kAppUndoLevelsMax = 300;
struct APPUNDOSETTINGS {
    DWORD fSaveUndoToDocument;
    WORD wUndoLevels = kAppUndoLevelsDefault;
    WORD wVbaSecurityLevel = 2;
};
extern APPUNDOSETTINGS g_appUndoSettings;

// The mail system found (AppDetectMailSystem).
enum : int {
    kAppMailNone = 0,
    kAppMailOffice = 2,
    kAppMailX400 = 8,
    kAppMailMapi = 32,
    kAppMailCmc = 64,
};
extern int g_nAppMailSystem;

// Seeds the user's keys from the machine's (overwriting with "cleanreg"); with bCopyOnly that is
// all and the answer is 1. Then the label file is completed, the monochrome flag set and every
// reader run in order; the AND of their answers (0 when a key cannot be opened or a default
// cannot be written back).
BOOL AppReadSettings(BOOL bCopyOnly);
// Detects the mail system once per process and answers it.
int AppDetectMailSystem(int* pnKind);
// Forgets the detected mail system (tests).
void AppResetMailSystem();

// The readers, in the order AppReadSettings runs them.
BOOL AppReadColorPalette();
BOOL AppReadDisplay();
BOOL AppReadHideBars();
BOOL AppReadSummary();
BOOL AppReadEnvironment();
BOOL AppReadRuler();
BOOL AppReadHighlight();
BOOL AppReadImport();
BOOL AppReadFileLocations();
BOOL AppReadVuvuvIvovevo();
// The print-job client, made and started; FALSE (fatal 6) when one exists or cannot be allocated.
BOOL AppReadPrintClient();
BOOL AppReadRepeatValue();
BOOL AppReadRevealCodes();
BOOL AppReadApplicationBar();
BOOL AppReadAuthorities();
BOOL AppReadZovezUderi();
BOOL AppReadTables();
BOOL AppReadUndo();
BOOL AppReadSharedSettings();
BOOL AppReadOutline();
BOOL AppReadVbaSecurity();

// ---- Print, file locations, the VBA level and the frame position ----

// The "Print" record (g_appPrintSettings) is in core/printsettingrec.h.
BOOL AppReadPrintSettings();
// The settings a new document takes its flags from, as the print and display settings hold them
// now (the engine's pfnNewDocumentSettings).
struct ENGNEWDOCSETTINGS;
void AppNewDocumentSettings(ENGNEWDOCSETTINGS* pSettings);
// "Shadow Cursor": "Shadow Cursor State" (32-bit, default 1); 0 hides the shadow cursor.
BOOL AppReadShadowCursorSettings();
// "QuickChars": the program's quick-characters table, sixteen 16-bit characters as "Characters"
// (32 bytes). A missing value (or one of another size) is written back from the table; a key
// that cannot be opened records fatal error 1 and leaves the table as it is.
inline constexpr int kAppQuickChars = 16;
extern WCHAR16 g_awAppQuickChars[kAppQuickChars];
BOOL AppReadQuickChars();

// Completes the user's per-language path value of that name: a folder gets the machine
// default's file name of the same value appended, written back as REG_SZ. Nothing changes
// when either key does not open or the value names no folder.
void AppCompleteDefaultFile(LPCSTR pszValue);
// Writes the VBA host's security level as "Level" of "VbaSecurity"; FALSE when it cannot.
BOOL AppWriteVbaSecurityLevel(LONG nLevel);
// The main frame's placement to save and whether it moved since the last write.
struct APPFRAMESAVE {
    LONG alPos[6];            // as APPFRAMEPOS: x, y, cx, cy, show command, flags
    BOOL fChanged;
};
extern APPFRAMESAVE g_appFrameSave;
// Writes "Data" of "MDI Frame Position" when the frame moved; 1 when nothing had to be written
// or the write succeeded (the changed flag then cleared), 0 when it failed.
BOOL AppWriteFramePosition();

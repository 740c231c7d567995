// enginedlgs.h: the print engine's own dialogs, run by the settings object's operations: the
// print dialog (operation 4), the print-jobs window (operation 8) and the PDF object's file
// question (operation 166). Each works on the settings object it is given and nothing else.
#pragma once

#include "platform/win/wintypes.h"

#include <string>
#include <vector>

struct IPrintJobSettings;

// The templates (res/en/dialogs.txt).
inline constexpr UINT kPrnPrintDialogTemplate = 9150;
inline constexpr UINT kPrnPrintJobsTemplate = 9151;

// The print dialog's controls.
enum : int {
    kPrnDlgPrinter = 1001,        // combo box: the printers the settings can select
    kPrnDlgKeep = 1002,           // button: keep the settings without printing (answer 2)
    kPrnDlgActionFull = 1011,     // radio buttons: the print action (1011 + action - 1)
    kPrnDlgActionPage = 1012,
    kPrnDlgActionPages = 1013,
    kPrnDlgActionSelection = 1014,
    kPrnDlgActionSummary = 1015,
    kPrnDlgActionDisk = 1017,
    kPrnDlgSourceFile = 1018,     // edit: the document on disk
    kPrnDlgPageRange = 1021,      // edits: the range texts of pages, secondary pages, chapters, volumes
    kPrnDlgSecondaryRange = 1022,
    kPrnDlgChapterRange = 1023,
    kPrnDlgVolumeRange = 1024,
    kPrnDlgCopies = 1030,         // edit: copies
    kPrnDlgCollate = 1031,        // check: copies collated (sort order 1)
    kPrnDlgTwoSided = 1032,       // combo box: the two-sided mode, 0 to 5 in list order
    kPrnDlgReverse = 1033,
    kPrnDlgBooklet = 1034,
    kPrnDlgColour = 1035,
    kPrnDlgGraphics = 1036,       // check: graphics printed (the graphics flag clear)
    kPrnDlgSummary = 1037,
    kPrnDlgResolution = 1038,     // combo box: draft, low, medium, high (codes -1 to -4)
    kPrnDlgToFile = 1040,         // check: print to a file
    kPrnDlgFileName = 1041,       // edit: that file (empty: the file is asked for when printing)
};
// The print-jobs window's list of jobs.
inline constexpr int kPrnJobsList = 1001;

// Operation 4 on pSettings: shows the print dialog filled from the settings and, when the user
// prints (answer 1) or keeps the settings (2), writes every control back into them; cancelled
// gives 0. E_FAIL when the dialog cannot be shown.
HRESULT PrnRunPrintDialog(IPrintJobSettings* pSettings, LONG* pnResult);

// Operation 8: the print-jobs window over the jobs of the Queued, Current, Printing and Complete
// queues. S_OK once it closed, E_FAIL when it could not be shown.
HRESULT PrnShowPrintJobs();
// The window's rows, one a job: the queue's name, the job number, the printer and the pages.
[[nodiscard]] std::vector<std::string> PrnPrintJobRows();

// Operation 166 of the PDF object: asks for the PDF file through the program's file dialog
// (g_prnEngineHooks) and makes it the settings' destination. *pnCancelled 0 when a name was
// chosen, 1 when cancelled; E_FAIL without a file dialog.
HRESULT PrnRunPdfFileDialog(IPrintJobSettings* pSettings, LONG* pnCancelled);

// What the engine's dialogs ask of the application's floor; start-up fills it (core/connect.h).
struct PRNENGINEHOOKS {
    // The save-file dialog for a PDF file, starting at the settings' output file (may be empty);
    // TRUE with the chosen path, FALSE when cancelled.
    BOOL (*pfnAskPdfFile)(const std::string& strStart, std::string* pstrPath);
};
inline PRNENGINEHOOKS g_prnEngineHooks{};

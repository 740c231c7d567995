// printdlgcmds.h: the print dialog commands. Before a dialog of the print engine opens, its
// settings object learns about the document; after the user confirms, every setting is recorded
// as a print-setting command into the macro being recorded and the print starts through QMPrint.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

class CQMToken;
struct IPrintJobSettings;
struct HWND__;
struct DOCWNDINFO;

// The dialog launchers of the 0x8000 class answer a failure as this 16-bit value of -96.
inline constexpr int kPrnLauncherFailed = 65440;

// The name a window's document is known by: its file's name (or that of its document-management
// display name), else the name its frame's title shows, up to its first space ("Document1");
// empty without a window or a title.
[[nodiscard]] std::string PrnDocumentName(const DOCWNDINFO* pInfo);
// The settings' folder and title from the active document window: its file (or the display name
// of a document-management name), else the frame's title up to its first space, else "Document";
// the folder is the file's, else the user's documents folder ending in a separator.
void PrnDescribeDocument(IPrintJobSettings* pSettings);
// The settings' display unit and its text (international item 227 of the user's language).
void PrnSetUnits(IPrintJobSettings* pSettings);

// Takes the resolution code and both dpi values as they are when a dialog opens; the recording
// compares against them.
void PrnSaveResolution(IPrintJobSettings* pSettings);
// Records the settings as print-setting commands (not run) after the print dialog: the printer
// chosen there selected first. -96 without settings, else 0.
int PrnRecordPrintSettings(IPrintJobSettings* pSettings);
// The same after the PDF dialog, without PrintTwoSided and PrintUseTwoSidedDocCodes.
int PrnRecordPdfSettings(IPrintJobSettings* pSettings);
// The name of the printer last applied to the print devices (one per application).
[[nodiscard]] std::string& PrnAppliedPrinterName();

// PrintDlg (34006), PrinterSelectDlg (34008), BindingOptionsDlg (34018): the print dialog. 1 in
// the dialog records the settings and sends QMPrint, answering its result; 2, 8 and 12321 only
// record; anything else answers -96.
int PrintDlg(CQMToken* pToken);
// PdfDlg (34017): the print dialog of a PDF settings object made for the run of the command; the
// program's settings are current again afterwards. 65440 when the object cannot be made or
// initialised or its dialog fails, else 0.
int PdfDlg(CQMToken* pToken);
// PrinterControlDlg (33223), PrintHistoryDlg (34218): the print-jobs window; 65440 when it fails.
int PrinterControlDlg(CQMToken* pToken);
// PrintTwoSidedDocCodesDlg (34216): the page setup dialog with the command bars' updating
// stopped around it.
int PrintTwoSidedDocCodesDlg(CQMToken* pToken);
// The launcher of PrinterCommandDlg (32833): the printer command dialog, modally; answers 1.
int PrnRunPrinterCommandDialog(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// The PDF object's file question through the program's save-file dialog (g_prnEngineHooks).
BOOL PrnAskPdfFile(const std::string& strStart, std::string* pstrPath);

// printrun.h: the print commands and the print run. The user's print commands (PrintFullDoc and
// its four siblings, QMPrint) run between the application's before- and after-print events and
// send one of five product commands, which choose the pages (the whole document, page ranges,
// the current page, a document on disk, the selected text cut into clip ranges per physical
// sheet) and hand them to PrnRunJob: it opens a job with the program's print client, names it,
// makes the print view current, lets the page loops draw, and closes the job.
#pragma once

#include "display/driver/drivers.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"
#include "print/pageruns.h"
#include "print/printsettings.h"
#include "print/runstate.h"

#include <string>

class CPrepDocPrintDlg;
class CQMToken;
struct VIEWSTATE;

// The product commands the print commands send (they have no names).
enum : WORD {
    kPrnProductWholeDocument = 249,
    kPrnProductPageRanges = 251,
    kPrnProductCurrentPage = 252,
    kPrnProductDocumentOnDisk = 253,
    kPrnProductSelectedText = 258,
};
// The triggers sent around the product command: they run the template's PrePrint and PostPrint
// macros.
inline constexpr WORD kPrnTriggerPrePrint = 33581;
inline constexpr WORD kPrnTriggerPostPrint = 33582;

// Texts and reports.
inline constexpr UINT kPrnStrPreparing = 4780;      // the preparing-to-print notice
inline constexpr UINT kPrnStrServerBusy = 4782;     // the submission was refused with 7
inline constexpr int kPrnSubmitBusy = 7;
inline constexpr int kPrnSubmitBusyClass = 4;
// The document manager's item attributes: the printed copies, and the display name.
inline constexpr DWORD kPrnOdmaPrintedFlag = 20487;
inline constexpr DWORD kPrnOdmaDisplayName = 20483;
// The prefix of a document manager's item name ("@DADedadar\::ODMA\", 18 characters).
inline constexpr char kPrnOdmaPrefix[] = "@DADedadar\\::ODMA\\";

// The selection word bits the selected-text print reads (DOCSTATE::wSelection).
inline constexpr WORD kPrnSelWholeDocument = 0x80;  // the selection is printed as the whole document
inline constexpr WORD kPrnSelCellBits = 0x700;      // a selection of table cells

// The clip array grows by this many records at a time.
inline constexpr UINT kPrnClipGrowth = 5;

// The parameters of PrintMultiplePages, in order (PrintDocOnDisk has the file name before them).
enum : UINT {
    kPrnParamPageRange = 0,
    kPrnParamSecondaryRange = 1,
    kPrnParamChapterRange = 2,
    kPrnParamVolumeRange = 3,
    kPrnParamOddEven = 4,
    kPrnParamSummary = 5,
    kPrnParamBooklet = 6,
    kPrnParamDirection = 7,
    kPrnPrintParams = 8,
};
// The OddEvenPages values.
inline constexpr LONG kPrnOddPagesValue = 2;
inline constexpr LONG kPrnEvenPagesValue = 4;
// The settings' print actions and two-sided modes that PrnSendPrintAction reads.
enum : LONG {
    kPrnActionFull = 1,
    kPrnActionPage = 2,
    kPrnActionMultiple = 3,
    kPrnActionSelection = 4,
    kPrnActionSummary = 5,
};
inline constexpr LONG kPrnTwoSidedOdd = 2;
inline constexpr LONG kPrnTwoSidedEven = 3;
// PrnFillPrintParams's range kind that takes the settings' four texts.
inline constexpr int kPrnRangeKindTexts = 3;

// The sheet counter: the page loops raise it for every sheet side started; each product command
// sets it to 0 before its run.
extern DWORD g_dwPrnSheets;

// The file name of the document being printed from disk (PrnGetJobName's second choice); empty
// otherwise.
void PrnSetPrintedFileName(LPCSTR pszName);

// ---- Commands ----
// PrintFullDoc, PrintPage, PrintSelection, PrintMultiplePages and PrintDocOnDisk: the before-print
// event; the preparing-to-print notice (unless the active document frame is minimised); the
// frame's embedded objects brought up to date; the PrePrint trigger, the product command (the
// token's parameters copied for 249, 251 and 253; none for 252 and 258) and the PostPrint
// trigger; the notice closed; the after-print event. Answers 0.
int PrintFullDoc(CQMToken* pToken);
// QMPrint: two or more parameters do nothing; one integer is stored as the settings' print
// action; then PrnSendPrintAction. Answers 0.
int QMPrint(CQMToken* pToken);
// Product commands 249, 251, 252, 253 and 258. Each answers 0; a failure is queued as a notice.
int PrnPrintWholeDocument(CQMToken* pToken);
int PrnPrintPageRanges(CQMToken* pToken);
int PrnPrintCurrentPage(CQMToken* pToken);
int PrnPrintDocumentOnDisk(CQMToken* pToken);
int PrnPrintSelectedText(CQMToken* pToken);

// ---- Operations ----
// The print run over the print view (see printrun.cpp for its steps). pBase null: whole pages
// through the plain page driver; else the clipped driver with the base record and the range's
// clip records. No result: a refused submission ends the run (7 reports message 4782, class 4);
// an engine exception is caught, ends an open job with the abort flag and is queued as a notice.
// The print quality byte is put back on every way out.
void PrnRunJob(VIEWSTATE* pPrintView, const PRNJOBRANGE* pRange, const PRNCLIPRANGE* pBase, DWORD* pdwSheets);
// The job's name into pwzOut (cchOut characters with the zero): the summary's descriptive name
// when it has one, else the printed document's file name as 16-bit text, else the name the
// current document window's document is known by (PrnDocumentName: its file's name, or the
// untitled name its title shows, so an unsaved document's PDF is not left to the job number),
// else empty. A document printed from disk never takes the window's name.
void PrnGetJobName(WCHAR16* pwzOut, UINT cchOut);
// The title the run gives its job: the job name; a document manager's item name (beginning
// kPrnOdmaPrefix, any case) has its "/" turned into "\" and takes the manager's display name
// when the manager gives one.
[[nodiscard]] std::u16string PrnJobTitle();
// Closes the preparing-to-print notice (the wait cursor ended, the main window enabled again)
// and, when nShow is not 0 and the application is not in its no-dialog mode, opens a new one with
// the text, disabling the main window while it stands.
void PrnShowPrepareDialog(int nShow, const WCHAR16* pwzText);
// The preparing-to-print notice while it stands, else null.
[[nodiscard]] CPrepDocPrintDlg* PrnPrepareDialog();
// Sends the print command the settings' print action asks for: a full-document print with odd
// or even pages, reverse order, summary or booklet becomes a multiple-pages print of "-"; the
// print-from-disk flag sends PrintDocOnDisk with the source file name. Answers the send's result.
int PrnSendPrintAction(IPrintJobSettings* pSettings);
// Fills eight parameters of pToken from index iFirst with the settings: the four range texts
// (nKind kPrnRangeKindTexts: the settings'; otherwise "-" and three empty texts, built in
// aBuf), then OddEvenPages (2 for two-sided mode 2, 4 for mode 3, else 0), PrintSummary,
// PrintBooklet and Direction (1 when the summary, booklet and reverse-order flags are set).
void PrnFillPrintParams(IPrintJobSettings* pSettings, int nKind, CQMToken* pToken, UINT iFirst,
                        WCHAR16 (*aBuf)[kPrnRangeText]);

// One end of a selection: its line in the document's line list and its text offset.
struct PRNSELEND {
    DWORD dwLine;
    DWORD dwOffset;
};
// The clip records of a selection from start to end, cut into units at every change of page
// where the page left behind is the last logical page of its physical sheet (bottom and right
// edges). A unit's words are the text offsets of its start and end as two 16-bit words each
// (low word, high word): the selection's own ends, else the first and past-the-last text
// offset of the unit's lines. The array (engine heap, the caller frees it) starts with room for
// kPrnClipGrowth records and grows by as many; *pcCapacity tells its room. *pwFirstPage and
// *pwLastPage are the pages of the start and the end line. Answers 1, or 0 with nothing
// allocated when the array cannot grow or a line lies on no page. Throws CQuillmarkException(1)
// for a record that cannot be locked.
[[nodiscard]] int PrnBuildClipRanges(const PRNSELEND& start, const PRNSELEND& end, PRNCLIPRANGE** ppClips,
                                     UINT* pcClips, UINT* pcCapacity, WORD* pwFirstPage, WORD* pwLastPage);

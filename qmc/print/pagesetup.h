// pagesetup.h: the page setup through the settings object: the document's setup read at the
// cursor and handed to the settings, and a confirmed setup turned into the program's own
// formatting commands (paper, envelope, margins, binding, two-sided printing, subdivision) for
// this page, from the cursor on or for the whole document.
#pragma once

#include "print/pagesetupdlg.h"

#include "platform/win/wintypes.h"

class CQMToken;
struct IPrintJobSettings;

// Product commands the page setup moves the cursor with (they have no name of their own).
inline constexpr WORD kProdCmdPosDocTop = 0x002A;         // to the top of the document
inline constexpr WORD kProdCmdPosPageNext = 0x0038;       // to the top of the next page
inline constexpr WORD kProdCmdPosPagePrevious = 0x0039;   // to the top of the current page
// The document window's deferred refresh, posted after a confirmed page setup.
inline constexpr UINT kPrnMsgDeferredRefresh = 0x816;

// The document's setup at the cursor, with what goes beside the record.
struct PRNDOCSETUP {
    PRNPAGESETUP setup{};
    LONG lTwoSided = kPrnOneSided;   // kPrnOneSided, kPrnLongEdge or kPrnShortEdge
    LONG lAlternating = 0;           // the binding alternates
    LONG lApply1 = 1;                // 0 past the document's first page
    LONG lApply2 = 1;                // 0 with a selection or in a special editing state
};

// Fills pDoc from the system variables at the cursor, over what it holds: the margins
// (envMarginLeft, Top, Right, Bottom; the first that answers nothing ends the margins), the
// paper (envPaperSizeType: width, height, type, orientation and name; left as it was when the
// cursor has no paper), the two-sided character (the formatter's two-sided setting), the binding
// (envBinding: the edge's field takes the offset, the others 0) and the subdivision (1 by 1 when
// the page is not subdivided).
void PrnGetDocumentPageSetup(PRNDOCSETUP* pDoc);

// Gives the settings the document's setup: GetCurrentForm, then SetCurrentForm with the
// document's setup over the record read, its alternating flag, two-sided character, the booklet
// flag read and the two apply flags. 1 on success, 0 when GetCurrentForm fails.
int PrnApplyDocumentForm(IPrintJobSettings* pSettings);

// Sends the commands that make the document's setup at the cursor the new one. The paper is
// always sent (PaperSizeSelect, or EnvelopeCreate for an envelope on a document not on one;
// for an envelope also EnvelopeAddressPositionUpdate when the document was on one, then
// EnvelopeSavePaperSize; then PaperSizeSelect again); then the two-sided and binding commands
// for what changed, the margins that changed and the subdivision when it changed. The first
// command that fails (a non-zero result) ends the rest and its result is answered; else 0.
int PrnApplyPageSetup(const PRNPAGESETUP& newSetup, LONG lTwoSided, LONG lAlternating);

// DoubleSidedPrint when the two-sided character or the alternating flag changed (0 for '-', 1
// for '.', 3 for '/', no parameter for another character); then Binding (edge, offset,
// alternating) when the four binding offsets changed. The result of the last command sent; 0
// when none was.
int PrnSendBindingCommands(const PRNDOCSETUP& current, const PRNPAGESETUP& newSetup, LONG lTwoSided,
                           LONG lAlternating);

// MarginTop, MarginBottom, MarginLeft, MarginRight, each only when its value changed (all four
// in editing state 18), with the display's refresh held throughout (released also when a command
// throws) and the display updated when one was sent. A margin command that fails ends the rest
// with its result; else the last command's result (0 when none was sent).
int PrnSendMarginCommands(const PRNPAGESETUP& current, const PRNPAGESETUP& newSetup);

// SubdividePageOff for 1 by 1, else SubdividePage with the columns and rows. Its result.
int PrnSendSubdivide(LONG lColumns, LONG lRows);

// FormatMarginsDlg, SubdividePageDlg, PaperSizeDlg, PageSetupDlg: the settings learn the
// document's setup, the page-setup dialog runs (the bars' refresh held), and a confirmed setup
// is applied for its scope. -96 when the dialog is refused or the settings give no setup back;
// else the last apply's result. A refresh of the document window is posted unless one waits.
int FormatMarginsDlg(CQMToken* pToken);

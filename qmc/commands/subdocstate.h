// subdocstate.h: the substructure editing state of a document window: the header, footer and
// watermark menu commands that open it, the feature-bar commands that move through and close it,
// the leave routine of a closing window, the stepping to the next or previous substructure and
// the synchronisation of a substructure with the page its anchor lies on.
#pragma once

#include "engine/enghooks.h"
#include "platform/win/wintypes.h"

class CQMToken;
struct DOCWNDINFO;

// The editing layer's substructure state: whether the open substructure's page context is set
// (synchronised with its page), and the page-list entry it was taken from.
inline constexpr BYTE kEdtSubstructContextSet = 0x02;
struct EDTSUBSTRUCTSTATE {
    BYTE bFlags;               // kEdtSubstructContextSet
    DWORD iPage;               // the page record the context came from
    int nLastResult;           // the answer of the last substructure command or step that failed
                               // (kEdtNoticeNoSubstructure: nothing to open), for the menus and
                               // bars that sent it; 0 after a success
};
extern EDTSUBSTRUCTSTATE g_edtSubstruct;
// Whether the open substructure's page context is set, with the page-list entry it came from in
// *piPage (left as it is when not).
[[nodiscard]] BOOL EdtSubstructContextPage(DWORD* piPage);

// Whether a sub-document is current with the page context of its anchor's page set
// (EdtSyncSubdocWithPage), and then the text area of that page it formats in: *plTop to
// *plBottom (document units from the page's top).
[[nodiscard]] BOOL EdtSubDocPageExtent(LONG* plTop, LONG* plBottom);

// The mode text of the window title for a substructure kind (0 for a kind without one).
[[nodiscard]] UINT EdtTitleTextOfKind(WORD wKind);
// The anchor code word of a substructure kind (0 for a kind without one).
[[nodiscard]] WORD EdtAnchorCodeOfKind(WORD wKind);

// Clears the object hover highlight, synchronises the open substructure with its page and
// updates the box frame.
void CmdSyncSubdocState();
// Synchronises the open substructure with the page whose text holds its anchor: unless its
// context is set already, the page is found in the parent text's page list (the last page
// starting at or before the anchor, or for an endnote at its placement) and its body (bodyOffset
// to bodyBottom), its top and bottom strips and its paper length become the substructure's page
// definition; the context is then set. The parent text is current meanwhile.
void EdtSyncSubdocWithPage();
// Leaves the current substructure (EngSubDocLeave) and steps over the next code.
void EdtExitSubdocAndStep();
// The engine's substructure-edit byte (ENGSTATE::bSubstructEdit) takes the kind of the
// sub-document the cursor is in: 0 in a document's own text. Run wherever a substructure is
// opened for editing or left, so that SubstructureExit is available exactly while one is open.
void EdtFollowSubstructEdit();
// The same as an equation box's equation opens or closes in the current window, which records
// the equation's kind (kEngKindBoxContent) while the engine is in it, so that closing the window
// closes the equation first.
void EdtFollowEquationEdit();
// A substructure just opened is laid out and drawn at once: the substructure-edit byte follows the
// engine into it (so that it can be left again), the text formats as on its anchor's page
// (CmdSyncSubdocState) and the cursor's line is laid out (FmtRefreshAtCursor(0)).
void EdtLayOutOpenedSubstructure();
// Steps from the open substructure to the next (fNext) or previous one of its kind: 0 with the
// new one open; kEdtNoticeNoSubstructure (queued) with the first one open again when there is
// none; 1 for a kind that has no anchor code.
int EdtSubstructureStep(BOOL fNext);

// Leaves the substructure editing state recorded for window hWnd (on its closing, Close, Cancel
// and the closing of all documents): its mode text removed from the title, the side-panel list
// set back, the recorded kind cleared and, when the engine is still in that kind and the
// application's state lets it, SubstructureExit sent. 1 when the window has a record, else 0.
int CmdLeaveSubdocState(HWND hWnd, int nArgument);
// Enters the sub-document state recorded for window hWnd again after a document switch
// (nArgument 0): the window's document is current, and the sub-document of the recorded kind
// still open in it (a note or header left for another window) becomes current inside it, so
// that typing goes back into it. When none is open any more the window's recorded state is
// cleared (its title suffix goes). A non-zero nArgument leaves the state (CmdLeaveSubdocState).
// 1 when a recorded state was handled; 0 without a window record, without a recorded kind, or
// when the window's document is not the current one or the sub-document cannot be selected.
int CmdRestoreSubdocState(HWND hWnd, int nArgument);
// Puts the header or footer mode text of a code word (0x01D6 header B, 0x02D6 footer A, 0x03D6
// footer B, any other header A; 0: the kind now current) into the current window's title and
// records the engine's current kind in the window.
void CmdSetSubdocTitle(WORD wCode);
// The leave routines of the window's switch: the mode text removed and the kind cleared.
void EdtLeaveHeaderFooter(WORD wKind, int nFlags);
void EdtLeaveWatermark(WORD wKind, int nFlags);
// Entering a watermark from the engine side: its mode text re-added, the kind recorded and the
// window zoomed to the full page.
void EdtEnterWatermark(WORD wCode);
// Opens the editing of the note just entered: its mode text and kind in the current window.
void CmdOpenNoteEditing();

// The substructure editing states EdtSubstructureEditState answers: kEdtSubstruct*
// (engine/enghooks.h).
// The object commands' view of the state: none while the engine is in the main text; current
// when the current window records the engine's kind; else other.
[[nodiscard]] int EdtSubstructureEditState();
// Resumes the substructure the window shows: synchronised with its page and the cursor refreshed.
// Answers 0.
[[nodiscard]] int EdtResumeSubstructure();
// Opens the header, footer or watermark whose anchor stands after the cursor (the object
// command moved there): 0 when it opened; kEdtNoticeNoSubstructure (queued) when the code there
// is no live anchor; 1 when its text cannot be opened.
[[nodiscard]] int EdtOpenSubdocAtCursor();

// FootnoteCreate (0x816B): the footnote creation command (0x00D5) sent with the window's title
// kept without its mode suffix, the title put back (not in draft view), the footnote mode text
// added and the engine's kind recorded in the window. Answers 0.
int CmdFootnoteCreate(CQMToken* pToken);

// HeaderA, HeaderB, FooterA, FooterB (0x82BD, 0x82BE, 0x82C0, 0x82C1) and WatermarkA,
// WatermarkB (0x82D1, 0x82D2). -95 for bad parameters; else the product command's answer.
int CmdSubstructureMenu(CQMToken* pToken);
// The feature-bar commands 0x84BA to 0x84C0: watermark image, next, previous and close of the
// watermark and of the header and footer bars. 0; -96 for another number.
int CmdSubstructureBar(CQMToken* pToken);

// boxtext.h: the box text editing state: the caption or the text of a graphics box made the
// current document (engine states 10 and 11), the window title's suffix that names the state,
// leaving the state, and the state the document window records.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

struct DOCSTATE;

// The mode texts of the title: state 10, any other box state, and the main-text mode text that
// goes from the title before a box state is shown.
inline constexpr UINT kEdtTitleBoxState10 = 4614;
inline constexpr UINT kEdtTitleBoxStateOther = 4613;
// The message recorded (error class 4) when the box's sub-document cannot be made current.
inline constexpr int kEdtErrBoxSubdocMissing = 4113;
// The longest window title the state reads, in characters.
inline constexpr size_t kEdtBoxTitleChars = 428;

// What the state keeps between calls: the window title as it stood after the main-text mode text
// was last cleared from it (empty: never cleared).
struct EDTBOXTEXTSTATE {
    std::string strRememberedTitle;
};
extern EDTBOXTEXTSTATE g_edtBoxText;

// 1 for the box-text states 10 and 11.
[[nodiscard]] bool EdtIsBoxTextState(WORD wState);

// The engine document of the current box's own text that is open: its caption's (the caption
// record's text packet) or its content's (for content types 1 and 2 the text's, for type 4 the
// equation's), each looked up in the list of the box's document (the current document when the
// box names none). With both open, the one that is the current document, else the caption's.
// Null without a current box or when neither is open.
[[nodiscard]] DOCSTATE* EdtBoxSubdocument();

// Enters the current box's text: its content's for wCommand BoxContentEdit, else its caption's.
// -96 without a current box (nothing changes). When that text is open already it is made
// current: 0, or -96 with error class 4, code kEdtErrBoxSubdocMissing recorded when it cannot be.
// When the user is in the box's other text, that one is left first (EdtLeaveBoxText with exit,
// box editing kept on): -96 when it could not be left. Then the box is selected by its
// number (unless it lies in the current document), its editing is marked started (the box
// editor's kGfxEditStarted, the engine's box selection 1), the main-text mode text leaves the
// title and a token of wCommand is sent; on 0 the title is set for the state the engine is now
// in. Answers the send's result.
[[nodiscard]] int EdtEnterBoxText(WORD wCommand);

// Leaves box state wState. The leave is quiet (box editing is not ended) while a macro plays, a
// bookmark navigation switches the window, the document prints or a modal edit runs that does not
// let box editing end (kEngModalLetsBoxEnd). Without a modal edit or navigation the previous box
// state's leave step runs (EdtBoxTextPrepare(0)); otherwise its held box document is ended
// (EdtBoxTextPrepare(1)), the caret stays as it is, and with fExitSubdocument a modal edit is
// offered to end: when it declines, kEngEditLockLeave is cleared and nothing more happens. The
// state's title suffix goes (not while the display is held); SubstructureExit (0x0103) is sent
// when fExitSubdocument is set or the box has a text of its own. A resulting box state gets its
// suffix; fEndBoxEditing ends box editing when the leave is not quiet and no box drag runs. The
// window records the resulting state (18 as 0) and the caret is shown again unless the leave
// kept it or box editing ended.
void EdtLeaveBoxText(WORD wState, int fExitSubdocument, int fEndBoxEditing);

// Puts the window into box state wState: with fClearMode the previous box state's leave step
// first (EdtBoxTextPrepare(0)); the caret reset; the main-text mode text cleared; an empty title
// rebuilt from the document's other frames (CSetCaptionEnumerator); the suffix of the state
// (kEdtTitleBoxState10 or kEdtTitleBoxStateOther) added unless the display is held; the state
// recorded in the window. Answers 1.
int EdtSetBoxTextTitle(WORD wState, int fClearMode);

// Removes the main-text mode text from the window title when the document's changed bits (0x01,
// 0x02) are set or no title was remembered yet, and remembers the title that results.
void EdtClearModeTitle();

// The step before a box state changes. Outside states 10 and 11 only with nFlag and a box
// document held open beside the current one: BoxEnd (0x82AA) with State 1 is sent inside that
// document (a marker flagged 0x40 kept and the display held around it) and the cursor refreshed.
// In state 10 or 11 the box is selected again by its number inside its document, with the
// selection handles hidden. The current document is the same afterwards.
void EdtBoxTextPrepare(int nFlag);

// Leaves the box state the engine is in (EdtLeaveBoxText with exit and end) when a document
// window exists and no box is being edited; without a current engine document the box selection
// is cleared. 0, or -96 without a document window or while a box is being edited.
[[nodiscard]] int EdtBoxTextLeaveCheck();

// editcycle.h: the box edit cycle. A box is taken up into a BOXINST (stored attributes and a
// working copy), becomes the current box and the box under edit, commands change the working
// copy, its code in the text is rewritten from it as needed, and the edit ends with Save (the
// rewritten code stays, the old one goes to the undo history) or Cancel (the old code is put
// back). Box edits nest through the edit stack.
#pragma once

#include "boxes/model/boxlist.h"
#include "boxes/attrs/boxattr.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

class CQMToken;

// What a caller hands to EngInsertCode for a box code, read by BoxCodeInserted.
struct BOXINSERTINFO {
    WORD wMode;                // kBoxIns* bits
    WORD wNumber;              // the box's number before the insertion
    BOXPOS pos;                // the box's node position before the insertion
};
enum : WORD {
    kBoxInsReinsert = 0x0001,  // the saved code is put back (Cancel)
    kBoxInsNew = 0x0002,       // a new box
    kBoxInsRewrite = 0x0004,   // the code rewritten from the working attributes
    kBoxInsUndo = 0x0008,      // the saved code inserted for the undo history (Save)
    kBoxInsPassedOn = 0x0400,  // set by the callback: the node was made while codes are passed on
};

// One record of the edit stack: a box whose edit an inner edit interrupted.
struct BOXEDITREC {
    BOXINST* pBox;
    DWORD dwReserved;
    BOXEDITREC* pNext;
};

// The current box (null when none) and the box under edit of the current document.
[[nodiscard]] BOXINST* BoxCurrent();
[[nodiscard]] BOXINST* BoxUnderEdit();
// Makes pBox the current box and the box under edit (null: none); the engine's edited-box
// pointer and the shown number follow.
void BoxSetCurrent(BOXINST* pBox);
// A document was made or made current (the engine's pfnFollowCurrentBox): the engine's edited-box
// pointer follows that document's own current box (its lists', or while a sub-document is
// current its nearest parent's), the box number being the document's already. Without one the
// pointer goes, and on a move to another document (not into or out of a sub-document of the
// same one) so does the box-selection flag unless the document has a box selected.
void BoxFollowCurrentDocument();
// The number of records on the edit stack.
[[nodiscard]] int BoxEditDepth();
// Whether the box is on the edit stack (an edit of it, or of a box around it, is open).
[[nodiscard]] bool BoxOnEditStack(const BOXINST* pBox);

// Reads attribute packet wPacket into a new instance's stored attributes (working copy empty).
// Null for packet 0; null with the error queued as an engine notice for a packet whose size is
// below 1 or whose data is damaged (3) or a read that fails. Throws CQuillmarkException 1 when
// the instance cannot be allocated.
[[nodiscard]] BOXINST* BoxLoadInstance(WORD wPacket);
// BoxLoadInstance with the working copy made from the stored attributes.
[[nodiscard]] BOXINST* BoxLoadWithWorkingCopy(WORD wPacket);
// Takes up the box whose code stands after the cursor (at pos): its packet, the code's
// overrides, the working copy; the instance's undo serial is the document's minus 1 and its
// saved code is the code's data. Null for a side byte other than the present one (0), for any
// other code, and when the packet cannot be read (the error queued as a notice).
[[nodiscard]] BOXINST* BoxReadFromCode(const BOXPOS& pos);
// Keeps the data and subgroup of the box code after the cursor as the box's saved code.
void BoxSaveCodeAtCursor(BOXINST* pBox);

// Finds a box style by its counted name (cbName bytes; 0 or below: minus a predefined type) in
// the document, or with fSearchLibraries also in the template libraries, and answers a new
// instance of it with its working copy. Found and fMustBeNew: CQuillmarkException 20524. Not
// found: a new style packet with the defaults of the name becomes the instance's. A failure
// pops the edit stack (dropping the new instance) before the exception passes on.
[[nodiscard]] BOXINST* BoxNewFromStyle(SHORT cbName, const WCHAR16* pwzName, BOOL fMustBeNew, BOOL fSearchLibraries);
// The style packet of the name in the document; 0 when none.
[[nodiscard]] WORD BoxFindStylePacket(SHORT cbName, const WCHAR16* pwzName);
// The content type the boxes of the style get, as the content type query answers it (127 empty,
// 8 external), read from the style's packet (the document's, else a library's, which is copied
// in as a box of it would copy it) or, for a style found nowhere, from the defaults of its name
// (the predefined record of a predefined type). The style is not opened for editing, so a style
// that boxes use answers too. 0 when its packet is damaged.
[[nodiscard]] LONG BoxStyleContentType(SHORT cbName, const WCHAR16* pwzName);
// BoxNewFromStyle with parameter 0 of the token (a string or a predefined type 0 to 7) as the
// name; the box becomes the current box with flags kBoxInstNew when fNewBox, else 0.
void BoxCreateFromParam(const CQMToken& tok, BOOL fMustBeNew, BOOL fNewBox);

// Pushes the box under edit (when there is one) on the edit stack. Throws
// CQuillmarkException 1 when the record cannot be allocated.
void BoxPushEdit();
// Without fKeep the box under edit is freed (through its node or alone). The box of the top
// record becomes current and under edit again, and the record goes; an empty stack leaves no
// current box.
void BoxPopEdit(BOOL fKeep);
// 0 when a node held the box (freed, the node's pointer cleared); 1 when none holds it.
int BoxDropInstance(BOXINST* pBox);
// Frees every record of the edit stack (the boxes are the lists').
void BoxEditStackFree();
// Takes every record of box pBox off the edit stack (its box is being freed).
void BoxEditStackForget(const BOXINST* pBox);
// Box pBox goes with its document while edits of it are open: the edit of the document's
// current box (fCurrent) and the interrupted ones the edit stack keeps. Each ends without it: its
// stack record, its handler record (BoxPushAttrHandlers) and its count among the open edits go, so
// that no later command or edit end reaches the freed box through them.
void BoxEditDropOpenEdits(const BOXINST* pBox, bool fCurrent);

// The callback of EngInsertCode for box codes (pArg: BOXINSERTINFO).
void BoxCodeInserted(void* pArg);
// Rewrites the current box's code from its working attributes.
void BoxRewriteCurrentCode();
// The working copy of box pBox, taken up from its code, is about to become next (a change of
// style): the packets its code names beside its style that next does not name are noted among
// the box's kept ids, so that the uses the code holds of them go once no code of the edit
// needs them (see BOXINST::keptIds).
void BoxEditKeepDroppedIds(BOXINST* pBox, const BOXATTRS& next);
// Box pBox, taken up from its code, drops packet wId from its working copy: when the code in
// the text lists it (more often than the box already kept), the box shares that code's use,
// noted among its kept ids, and true is answered; otherwise the use being given back is the
// command's own, which nothing else holds.
bool BoxEditKeepDroppedId(BOXINST* pBox, WORD wId);
// Moves the current box's code to the cursor: rewritten from its working attributes there, its
// old place left (as a rewrite, so that Save hands the old code to the undo history at the start
// marker and one Undo puts it back). The box's node and shown number follow the code; the cursor
// ends at the code.
void BoxMoveCurrentCode();
// The insertion point back where the user was when the current box was made (its user marker,
// kept for the end of the edit), when that lies in the current text: the box's text has been
// left, and the user goes on typing there.
void BoxReturnToUser();
// The cursor to the current box's code (its current marker), when that lies in the current text:
// where the box's texts open from, wherever the user's insertion point stood.
void BoxGotoCurrentCode();
// The current box's code came in with the step open now (a paste takes the pasted box up): until
// another step is written, the end of its edit joins that step and hands no copy of the old code
// to the history, so that one Undo takes the code out with all the edit wrote.
void BoxCurrentCodeCameWithStep();
// Ends the edit of the current box: lState 0 Cancel, 1 Save. Save hands the box's old code to
// the undo history; with fUndoCopy FALSE it does not when the edit left the code as it was (a box
// whose code is deleted next: that deletion's own undo gives the code back, and a copy would come
// back beside it).
void BoxCommitCurrentEdit(LONG lState, BOOL fUndoCopy = TRUE);
// Box creation (the command of a new box of a style): the new box's code is inserted at the
// cursor (a paragraph box's at its paragraph's start) and the box stays under edit until
// BoxCommitCurrentEdit, which ends with the insertion point where the user was (the box's user
// marker, taken at the cursor once the code is in).
int BoxCreate(const CQMToken& tok);
// The engine's counter of open box edits, and its raise when an edit has begun.
[[nodiscard]] int BoxEditNesting();
void BoxEditBegun();

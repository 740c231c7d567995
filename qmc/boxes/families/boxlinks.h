// boxlinks.h: the hyperlink record the hypertext commands keep for a box (a button), and the box
// engine's answers to them: the record of the selected box, of the box whose code follows the
// insertion point and of a box by its number, read from and written to the box's hyperlink
// family.
#pragma once

#include "platform/win/wintypes.h"

// A box's hyperlink record: the same packets and action as a text link's start code.
struct BOXHYPLINK {
    BYTE bEnable;      // 0: the box has no link
    BYTE bKind;        // low three bits: which of the three packets are present, 0 none
    WORD wFile;
    WORD wBookmark;
    WORD wExtra;
    BYTE bAction;
};

// The record of the selected box (the first box of the selection, or the current box when no
// other is selected); FALSE when no box is selected.
BOOL BoxSelectedHypLink(BOXHYPLINK* pLink);
// Sets the selected box's hyperlink family from the record (BoxHyperlinkSet: targets the box no
// longer names lose its use) and marks the box changed, so that its code is written with the
// link when its edit ends. Nothing without a selected box.
void BoxSetSelectedHypLink(const BOXHYPLINK& link);
// The record of the box whose code follows the insertion point (the box taken up there); FALSE
// when no box code follows or its box cannot be read.
BOOL BoxHypLinkAtCursor(BOXHYPLINK* pLink);
// The record of box wBox (its list number, from 0), read from its taken-up box or else from its
// code, the insertion point left where it was; FALSE when there is no such box.
BOOL BoxHypLinkOfBox(WORD wBox, BOXHYPLINK* pLink);
// Sets the hyperlink family of the box whose code follows the insertion point and writes its code
// again: the current box when its code is there, else the box opened for the change and saved.
// A box that cannot be opened keeps its link; its refusal is queued as a notice.
void BoxSetHypLinkAtCursor(const BOXHYPLINK& link);

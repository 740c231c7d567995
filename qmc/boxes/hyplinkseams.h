// hyplinkseams.h: the hyperlink record of a button box and the box services the hyperlink
// commands call, until the box engine keeps link records.
#pragma once

#include "platform/win/wintypes.h"

// A box's hyperlink record: the same packets and action as a text link's start code.
struct BOXHYPLINK {
    BYTE bEnable;      // 0: the box has no link
    BYTE bKind;        // low three bits: the link kind, 0 none
    WORD wFile;
    WORD wBookmark;
    WORD wExtra;
    BYTE bAction;
};
struct BOXHYPSEAMS {
    BOOL fSelected;            // a box is selected
    BOXHYPLINK selected;       // the selected box's record
    BOXHYPLINK atCursor;       // the record of the box whose code follows the insertion point
    WORD wTextPacket;          // the box's text stream packet, 0 when it holds no text
    int cChanged;              // records set since the last clear
    WORD wNumbered;            // the number of the box whose record is `numbered`, 0 none
    BOXHYPLINK numbered;
};
extern BOXHYPSEAMS g_boxHypSeams;

// SEAM: the selected box's hyperlink record; FALSE when no box is selected. The box engine will
// read the record of the box in the graphics selection.
BOOL BoxSelectedHypLink(BOXHYPLINK* pLink);
// SEAM: replaces the selected box's hyperlink record and marks the box changed (records the
// call); the box engine will store it in the box record and redraw the box.
void BoxSetSelectedHypLink(const BOXHYPLINK& link);
// SEAM: the hyperlink record of the box whose code follows the insertion point; the box engine
// will read it from that box's record.
BOOL BoxHypLinkAtCursor(BOXHYPLINK* pLink);
// SEAM: the hyperlink record of box number wBox; FALSE when no such box can be found. The box
// engine will find the box by its number and read its record.
BOOL BoxHypLinkOfBox(WORD wBox, BOXHYPLINK* pLink);
// SEAM: replaces that box's record (records the call).
void BoxSetHypLinkAtCursor(const BOXHYPLINK& link);
// SEAM: the text stream packet of the selected box or the box at the cursor (0 none); the box
// engine will answer the box's text item.
[[nodiscard]] WORD BoxHypTextPacket();
// SEAM: inserts the box's text stream into the document at the insertion point (records the
// call with the packet); the editing layer will insert the packet's text.
void BoxHypInsertTextStream(WORD wPacket);

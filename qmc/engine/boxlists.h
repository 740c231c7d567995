// boxlists.h: the box engine's lists of one document, kept in the document's block so that they
// are swapped with it. The records they point to belong to the box engine (boxes/model/).
#pragma once

#include "platform/win/wintypes.h"

struct BOXNODE;
struct BOXINST;
struct BOXSELNODE;

// No box number: a box the list does not hold, a box code whose data cannot be read.
inline constexpr DWORD kBoxNoNumber = 0xFFFFFFFF;

struct BOXDOCLISTS {
    BOXNODE* pHead;            // the box list, numbered by the order of the box codes
    BOXINST* pCurrent;         // the current box
    BOXSELNODE* pSelection;    // the selected boxes
    BOXINST* pContentBox;      // the box whose content is edited in a sub-document
    BOXINST* pUnderEdit;       // the box under edit
    WORD wCurrentBox;          // the shown number (from 1) of the document's box open for editing
                               // or selected; 0 none
};

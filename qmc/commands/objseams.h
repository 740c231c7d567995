// objseams.h: editing-layer routines that quick font, line editing and object clicks call,
// until the editing work lands: the appearance attribute handler, the cursor history, the sub-document title and the opening of a note for editing.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

class CQMToken;

// One call of CmdAttributeAppearance as the stand-in kept it.
struct CMDATTRCALL {
    WORD wNumber;               // AttributeAppearanceOn or AttributeAppearanceOff
    std::vector<LONG> values;   // the attribute numbers of its cells
    BYTE fApplyAtCursor;        // ENGSTATE::fApplyAtCursor during the call
};
struct CMDOBJSEAMS {
    std::vector<CMDATTRCALL> attrCalls;
};
extern CMDOBJSEAMS g_cmdObjSeams;

// The handler of AttributeAppearanceOn and AttributeAppearanceOff: switches the attributes its
// integer cells name on or off over the selection or at the cursor. 0 on success.
int CmdAttributeAppearance(CQMToken* pToken);
// Opens the editing of the note just entered.
void CmdOpenNoteEditing();

// pasteseams.h: the embedded objects' paste command as the page display's PasteObject runs it,
// until the objects work lands.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// What the stand-in answers; tests set it.
struct OBJPASTESEAMS {
    int nAnswer;               // ObjPasteCommand's answer
    WORD wInsertCode;          // the code the paste puts in before the cursor (0: nothing)
};
extern OBJPASTESEAMS g_objPasteSeams;

// SEAM: runs the paste command of the token's own number at the cursor. The stand-in records the
// number, writes g_objPasteSeams.wInsertCode (when not 0) as a 12-byte code of no data before the
// cursor and answers nAnswer; the objects work will paste the clipboard's object.
int ObjPasteCommand(CQMToken* pToken);

// closeseams.h: the file layer's part in closing a document window (saving before the close,
// the timed backup that goes with the document, the embedded-part state), until the files work
// lands. The activity log's close line is written through files/filelog.h.
#pragma once

#include "platform/win/wintypes.h"

// FilEmbeddedPartState's answers.
enum : int {
    kFilPartNone = 1,          // the window's document has no embedded part
    kFilPartForContainer = 2,  // the document is a part edited for its container
    kFilPartOther = 3,         // a part of the other kind
};

// SEAM: saves the document of the current window before it closes: sends FileSave (0x814E)
// and answers 1 when it succeeded, 0 otherwise. The files work adds the macro window's question
// (message 3905, OK/Cancel) after a failed save of a macro document.
[[nodiscard]] int FilSaveBeforeClose(HWND hFrame);
// SEAM: deletes the timed-backup file of slot nSlot (1 to 9; 0 every slot); the stand-in records
// the slot. The timed backup keeps its files' bits and deletes the file named by its base name
// and the slot digit.
void FilDeleteTimedBackup(int nSlot);
// SEAM: the embedded-part state of the window's document (kFilPart*); the stand-in answers
// kFilPartNone, as no document is an embedded part until the object model lands.
[[nodiscard]] int FilEmbeddedPartState(HWND hFrame);
// SEAM: brings the container's copy of an embedded part up to date; the stand-in records the
// call.
void FilUpdateEmbeddedPart(int nFirst, int nSecond);

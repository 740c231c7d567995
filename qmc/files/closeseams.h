// closeseams.h: the file layer's part in closing a document window: saving before the close
// and the embedded part's state and update (built in savecmds.cpp), and the timed backup that
// goes with the document. The activity log's close line is written through files/filelog.h.
#pragma once

#include "platform/win/wintypes.h"

// FilEmbeddedPartState's answers.
enum : int {
    kFilPartNone = 1,          // the window's document has no embedded part
    kFilPartForContainer = 2,  // the document is a part edited for its container
    kFilPartOther = 3,         // a part of the other kind
};

// Saves the document of the current window before it closes: sends FileSave (0x814E) and
// answers 1 when it succeeded. After a failed save of a macro window with an open macro record
// asks message 3905 (OK/Cancel) and answers whether the close may go on; else 0.
[[nodiscard]] int FilSaveBeforeClose(HWND hFrame);
// Deletes the timed-backup file of slot nSlot (1 to 9; 0 every slot) when this run of the program
// wrote it, and forgets it; a backup left by an earlier run stays for the user. Built with the
// timed backup (files/backup.cpp).
void FilDeleteTimedBackup(int nSlot);
// The embedded-part state of the window's document (kFilPart*), from the object layer's part
// record.
[[nodiscard]] int FilEmbeddedPartState(HWND hFrame);
// When the window's document is an embedded part, hands it to the frame's part update (the
// container's items updated, the part's site told, its update timer uTimer stopped when
// fStopTimer).
void FilUpdateEmbeddedPart(HWND hFrame, BOOL fStopTimer, UINT uTimer);

// filenew.h: the new-document command: a blank document from the default template in a window
// of its own, titled with its untitled number.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// What the new-document command keeps while it runs, and the flag its callers set; main thread
// only.
struct FILNEWDOC {
    BOOL fApplyDefaults;    // the new window takes the default view and zoom commands
    BOOL fInProgress;       // from the start of the command until the template fills the document
    BOOL fNewWindow;        // the new window is being made and filled
};
extern FILNEWDOC g_filNewDoc;

// Messages, strings and events of the new document.
enum : UINT {
    kFilMsgTooManyNew = 3812,           // nine documents are open
    kFilStrUntitledDocument = 2825,     // the untitled title, followed by the number
    kFilStrMainTextSuffix = 5497,       // the title's suffix
};
// The application events sent before and after a new document is made (their handler fires
// the application's BeforeNew and AfterNew).
inline constexpr WORD kFilEventBeforeNew = 0x8327;
inline constexpr WORD kFilEventAfterNew = 0x8328;

// FileNew (0x814D): a new window with an empty document filled from the default template
// (store 0, which gains a reference), numbered from the document table and titled string 2825
// followed by the number; the default save format becomes the window's format; the merge-codes
// display, and with g_filNewDoc.fApplyDefaults the default view and zoom, are sent as commands.
// 0 made; -94 with nine documents open (message 3812, nothing made); -96 when no window could
// be made or no number is free (the new window and its document are closed again, unsaved).
int FileNew(CQMToken* pToken);

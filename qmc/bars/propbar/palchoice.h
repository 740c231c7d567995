// palchoice.h: the events of an open property-bar palette: the live preview of the entry under
// the pointer, and the commands a choice, the face and the more-button send.
#pragma once

#include "platform/win/wintypes.h"

struct PALETTENOTIFY;
class CQMToken;

// Handles one notification of a palette window (the main frame passes every notification of a
// window that carries "PropertyBarMRU"). 0; -3 for the outline level palette.
LRESULT BarPaletteEvent(const PALETTENOTIFY* pNotify);

// Set while the bookmark palette's find runs.
extern BOOL g_fBarBookmarkFind;

// The previewed property of a graphics palette, remembered when its preview opens while undo is
// suppressed, and put back (with fRelease the held box copy goes too). The restore does nothing
// unless a preview is open.
void BarSavePreviewValue(WORD wCommand);
void BarRestorePreviewValue(WORD wCommand, BOOL fRelease);
// Puts back the value the open preview of a graphics palette saved (the preview opened on an
// edited box, where undo takes nothing back): TRUE when it did, FALSE when there was none.
BOOL BarRestoreSavedPreview();
// Frees a held copy of the edited box's attributes; 0 when none was held.
int BarReleasePreviewBox();

// Adds the text of undo (redo) entry iIndex of the command numbers pwValues to the list of the
// palette: the command's readable name, else "Token " and its number.
void BarFillUndoListItem(HWND hList, const WORD* pwValues, int iIndex);

// The label of entry 0 of the undo (redo) palette for a highlight reaching nReach (negative: no
// highlight; the count of steps is nReach + 1).
void BarUndoLabel(char* pszOut, size_t cchOut, BOOL fRedo, LONG nReach);

// RotateShapeDlg (0x8692, no parameters; the rotation palette's more-button): runs the box
// rotation dialog modally. 0 whatever the dialog's outcome.
int BarRotateShapeDlg(CQMToken* pToken);

// The angle BoxImageRotate gets for a rotation palette position and mode, before the flips.
[[nodiscard]] int BarRotateAngleOf(int nPosition);

// closecmd.h: the Close command and the close result that the document frame's close hands back
// to it.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The Close command's parameter values (Save).
inline constexpr int kFrmCloseSaveNo = 0;
inline constexpr int kFrmCloseSaveYes = 1;
// The question asked when Close (or the system menu's close) meets a running merge: message
// 3963 with caption 5477, Yes/No, question icon, second button default, task-modal.
inline constexpr UINT kFrmMsgStopMerge = 3963;
inline constexpr UINT kFrmStrMergeCaption = 5477;
inline constexpr UINT kFrmStopMergeStyle = 0x2124;
// MergeCode's code that stops a running merge.
inline constexpr int kFrmMergeCodeStop = 28;

// Closes the current document window (its frame's WM_CLOSE), or the program when no document is
// open. The optional Save parameter (0 or 1) answers the save question without showing it: 1
// saves, 0 discards. Answers the close result the frame's close set (FrmSetCloseResult), -95 for
// more than one parameter or a Save that is not an integer 0 or 1 (nothing closes), -97 when a
// running merge keeps the document open. The save mode and the close-state word are 0 after.
int Close(CQMToken* pToken);

// Stores the close result that Close answers; the frame's close sets it.
void FrmSetCloseResult(int nResult);
[[nodiscard]] int FrmCloseResult();

// The merge check of a close while a merge runs in the current window: FALSE when the close must
// not go on. With no input mode the user is asked (kFrmMsgStopMerge): Yes stops the merge
// (MergeCode Stop, 0x801 posted to the document client window); both answers keep the window.
// With an input mode the merge's own check decides.
[[nodiscard]] BOOL FrmMergeAllowsClose();

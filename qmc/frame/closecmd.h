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
// Close's answer when a running merge keeps the document open.
inline constexpr int kFrmCloseRefused = -97;
// The kind of a window's pending operation while a merge runs in it (FrmPendingOperation).
inline constexpr WORD kFrmPendingMergeRuns = 7;
// The application events around a close: a document window's (its save question) and the
// program's when no document is open.
inline constexpr WORD kFrmCmdEventBeforeClose = 33577;
inline constexpr WORD kFrmCmdEventAfterClose = 33578;

// Closes the current document window (its frame's WM_CLOSE), or the program when no document is
// open. The optional Save parameter (0 or 1) answers the save question without showing it: 1
// saves, 0 discards. Answers the close result the frame's close set (FrmSetCloseResult), -95 for
// more than one parameter or a Save that is not an integer 0 or 1 (nothing closes), -97 when a
// running merge keeps the document open. The save mode and the close-state word are 0 after.
int Close(CQMToken* pToken);

// Stores the close result that Close answers; the frame's close sets it.
void FrmSetCloseResult(int nResult);
[[nodiscard]] int FrmCloseResult();

// Whether a merge runs in the current document window (the merge engine's state is set and the
// window's pending operation is the merge).
[[nodiscard]] BOOL FrmMergeRunsInCurrentWindow();
// The merge check of a close while a merge runs in the current window: FALSE when the close must
// not go on. With fAsk the user is asked (kFrmMsgStopMerge): Yes stops the merge (MergeCode Stop,
// 0x801 posted to the document client window); Yes and No both keep the window. Without fAsk the
// merge's own check (MrgRefuseClose) decides. TRUE when no merge runs in the window.
[[nodiscard]] BOOL FrmMergeAllowsClose(BOOL fAsk);

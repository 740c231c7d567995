// dspservices.h: small display services of the merge and dialog code: the timed pause with the
// message loop running, the system beep, the default dialog unit and the window's embedded part.
#pragma once

#include "platform/win/wintypes.h"

struct DOCWNDINFO;

// Bit of g_bDspAppFlags: a timed pause runs.
inline constexpr BYTE kDspPausing = 0x02;
extern BYTE g_bDspAppFlags;
// The dialogs' default unit, set through the dialog callbacks.
extern WORD g_wDspDialogUnit;
inline constexpr WORD kDspDefaultDialogUnit = 320;

// Waits uTenMs x 10 milliseconds of GetTickCount with the frame's input disabled and the pausing
// flag set: each time input arrives one round of the message loop runs and the ticks that passed
// are taken off; the wait ends on time-out or when the time is used up. 0 returns at once.
void DspPause(UINT uTenMs);
// The key that ends DspWaitForKey on a hard return.
inline constexpr WORD kDspHardReturnKey = 0xFB16;
// Waits for a key during a merge: a task callback watches every command token while a modal
// message loop runs. While the merge is not done (query envMergeDone not 0), command 1 and
// KeyType end the wait with their first parameter as the key (a 16-bit text parameter is
// refused with -95), HardReturn with kDspHardReturnKey; SetCancel, CtrlBreak and command 0x8272
// pass on, every other command is swallowed. *pwKey gets the key (0 when none came); answers 0
// when a key ended the wait, 1 when the loop failed.
int DspWaitForKey(WORD* pwKey);
// The system beep (MessageBeep(-1)).
void DspBeep();
// Sets the dialogs' default unit to 320.
void DspSetDefaultDialogUnit();
// Realigns a brush to the process-wide brush origin (the drawing view's device origin in screen
// pixels): the brush is unrealized and the DC's brush origin set there.
void DspAlignBrush(HDC hdc, HBRUSH hBrush);
// Runs command 0 with the integer 1 through the data-import command runner; answers its result.
int DspRunImportCommand();
// Stores a new embedded-part pointer in the window's record and answers the old one (null for a
// null record, which keeps nothing).
void* DspSwapDocWndPart(DOCWNDINFO* pInfo, void* pPart);

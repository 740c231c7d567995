// delaybar.h: the delay-codes feature bar, which the DelayCodes command shows (through the
// commands' hooks) while the delay-codes sub-document is open: its buttons, their tips and its
// procedure.
#pragma once

#include "platform/win/wintypes.h"

// The delay-codes bar's procedure: a button's WM_COMMAND sends its command (60 and the close
// button 200 close the bar first); its close (WM_DESTROY) switches reveal codes off again when
// the bar switched them on. Answers 0.
INT_PTR EdtDelayCodesBarProc(HWND hBar, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Shows the bar (template 201) with its buttons' tips; FALSE when it cannot be shown.
BOOL FrmShowDelayCodesBar();

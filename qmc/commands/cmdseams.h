// cmdseams.h: editing services that the dispatcher and the pre-dispatch switch call, until the
// editing work lands, and the window lock's count.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

class CQMToken;

// The window lock: its nesting count and companion word.
extern WORD g_wCmdWindowLock;
extern WORD g_wCmdWindowLockWord;

int CmdRunRangeCommand(CQMToken* pToken);
int CmdEvalAppEnvVariable(CQMToken* pToken);
void CmdSelectOn(int nMode, int nFlag);
// 1 when the character may be typed into the document.
[[nodiscard]] int EdtIsValidChar(WCHAR16 wc);
// Lowers the window-lock count by one; at zero the windows are enabled again.
void CmdEndWindowLock();

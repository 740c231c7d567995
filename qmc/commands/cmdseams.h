// cmdseams.h: editing services that the dispatcher and the pre-dispatch switch call, until the
// editing work lands, and the window lock's count.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

class CQMToken;

int CmdRunRangeCommand(CQMToken* pToken);
int CmdEvalAppEnvVariable(CQMToken* pToken);
void CmdSelectOn(int nMode, int nFlag);
// Lowers the window-lock count (g_edtSeams.cWindowLock) by one; at zero the frozen windows are
// thawed and what they held is replayed (AppThawWindows).
// Answers 0.
int CmdEndWindowLock();

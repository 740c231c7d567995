// endcmdseams.h: the editing layer's end-of-command housekeeping, as the core calls it when a
// movement selection ends, until the editing commands land.
#pragma once

class CQMToken;

// The housekeeping after a command that moved or selected: the token names the command.
void CmdEndCommand(CQMToken* pToken);

// endcmdseams.cpp: stand-in for the end-of-command housekeeping.
#include "commands/endcmdseams.h"

#include "core/token.h"
#include "engine/seamlog.h"

// SEAM: the editing layer refreshes the selection display, the cursor state and the bars after a
// movement command; until it lands the token's number is recorded.
void CmdEndCommand(CQMToken* pToken)
{
    EngSeamRecord("CmdEndCommand", pToken != nullptr ? pToken->m_wNumber : -1);
}

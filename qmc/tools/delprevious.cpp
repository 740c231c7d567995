// delprevious.cpp: deleting the character or code before the insertion point.
#include "tools/delprevious.h"

#include "commands/deletion.h"
#include "commands/moves.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/textstore.h"

int PrfDeleteCharPrevious(CQMToken* pToken)
{
    if (g_eng.pText == nullptr)
        return 0;
    if (g_eng.doc.wSelection != 0)
        return DeleteNextCode(pToken);
    const DWORD dwBefore = EngTextCursorOffset();
    (void)MoveLeft(pToken);
    if (EngTextCursorOffset() == dwBefore)
        return 0;   // nothing before the insertion point
    return DeleteNextCode(pToken);
}

// attrhandlers.h: the stack of attribute edit handlers. Every attribute edit that is open (a box,
// a table border, a text border or border style, a drop cap, a fill style, a graphics line)
// pushes its command handler, state function and query function when it begins and removes them
// when it ends; the border, fill and object commands and their queries go to the topmost.
#pragma once

#include "core/cmdtables.h"
#include "platform/win/wintypes.h"

class CQMToken;
struct TOKENPARAM;

struct ATTRHANDLERS {
    TOKHANDLER pfnCommand;     // the family's commands
    TOKVALIDATOR pfnState;     // 0 when a command is available
    TOKENVFUNC pfnQuery;       // the family's queries
};
// The stack, on the engine heap (g_eng.pAttrHandlerStack): made on the first push with room for
// kAttrHandlersGrowBy records, grown by as many, freed when its count returns to 0.
struct ATTRHANDLERSTACK {
    UINT cCapacity;
    UINT cCount;
    ATTRHANDLERS* pRecords;    // bottom first
};
inline constexpr UINT kAttrHandlersGrowBy = 10;
// The notice a family command, state or query raises when no edit is open, and the one a pop
// raises without a stack.
inline constexpr WORD kAttrNoticeNoEdit = 20;
// What the stack's allocation throws when the engine heap has no room.
inline constexpr int kAttrErrNoMemory = 1;

// Appends the triple at the top. Throws CQuillmarkException(kAttrErrNoMemory) when the stack or
// its array cannot be made or grown (the stack is then as before).
void BoxPushAttrHandlers(TOKHANDLER pfnCommand, TOKVALIDATOR pfnState, TOKENVFUNC pfnQuery);
// Removes the topmost record holding exactly this triple; the records above it move down one
// place in their order. No match: nothing changes. No stack: notice kAttrNoticeNoEdit.
void BoxPopAttrHandlers(TOKHANDLER pfnCommand, TOKVALIDATOR pfnState, TOKENVFUNC pfnQuery);
// The topmost record; null when no edit is open.
[[nodiscard]] const ATTRHANDLERS* BoxAttrHandlersTop();

// The handler, state function and query function of the whole family in the command tables:
// each calls the topmost record. With no record the command queues kAttrNoticeNoEdit and answers
// 0, the state function answers 1 (not available) and, as every state check, queues nothing, the
// query queues the notice and answers no cells (*pnCount 0).
int BoxForwardAttrCommand(CQMToken* pToken);
int BoxForwardAttrState(CQMToken* pToken);
TOKENPARAM* BoxForwardAttrQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);

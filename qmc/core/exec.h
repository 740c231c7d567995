// exec.h: the product-command executor, which runs every engine command in the same frame, and
// the query executor, which answers system-variable queries as arrays of cells.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

class CQMToken;
struct TOKENPARAM;

// Codes of TokExecProductCommand.
enum : int {
    kExecDone = 0,
    kExecNothing = 1,        // number 0
    kExecUnavailable = 2,    // not available, or refused by the validator while testing it
    kExecBadParams = 3,      // the validator refused the parameters just before the handler
    kExecEngineError = 4,    // the handler queued a new engine error
};

// Runs a product command in the command frame: the current document made current, sub-documents
// left when flags A has 0x1000, a pending table-editing group of another kind closed,
// availability and parameters checked, the handler, then the formatting and display brought up
// to date. Every return made while contexts are open saves the current context into the last
// open-context entry and makes entry 0 current.
[[nodiscard]] int TokExecProductCommand(CQMToken* pToken);
// Closes the pending table-editing group when it differs from flags & 0x0F00 and is not 0, and
// makes flags & 0x0F00 the pending group.
void EngSwitchSelectionMode(DWORD dwFlags);

// Answers a system-variable query: a new counted cell array, or null when the query is not
// available now or gives nothing. With contexts open every return, a null one too, makes the
// remembered entry current again.
[[nodiscard]] TOKENPARAM* TokRunEnvQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// The first cell of a query as an integer ('J' as 16.16); 0 when nothing comes back.
[[nodiscard]] LONG EngQueryEnvValue(WORD wNumber, int nSelector);
// The answer of query 0x4162 as engine text in a buffer of cchMax characters (terminator
// included): a 'Q' cell as it is, an 'E' or 'I' cell as the name of its low byte; else empty.
void EngQueryStringParam(LPWSTR16 pwzBuffer, UINT cchMax);

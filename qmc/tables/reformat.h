// reformat.h: showing the values of every number cell again after the settings that write them
// (the document's language, its date format) changed.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The engine's edit state of a modal table operation, during which the reformat waits.
inline constexpr WORD kTblEditStateModal = 16;
// Bit of ENGSTATE::bTableEditFlags: a reformat waits for the modal table operation to end.
inline constexpr BYTE kTblReformatDeferred = 0x20;
// Flag of a table's class-0x02 key-index entry: its cells have been indexed.
inline constexpr DWORD kTblKeyIndexed = 0x0800;

// The command 0x036E, and its internal form (a token of number 0): during a modal table operation
// only kTblReformatDeferred is set. Otherwise, from the top of the document (the command) or from
// the table or floating cell at the insertion point (internal), every table's calculated and
// typed values are written again into its cells' text under the cells' number types; a table
// whose cells were never indexed gets its index first (once: the entry keeps kTblKeyIndexed).
// The insertion point returns. Answers 0.
int TableReformatAll(CQMToken* pToken);

// Applies the token to the cells it addresses; an empty token (number 0) applies the cells'
// formats again: TableReformatAll's internal form.
void TblApplyTokenToCells(CQMToken* pToken);

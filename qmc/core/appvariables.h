// appvariables.h: the application variables 0xC000 to 0xC06C, read-only values about the
// settings, the program, the current document and window that macros read by sending a token,
// and the answer of a system-variable query as one result.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The first and last application variable.
inline constexpr WORD kCmdAppVarFirst = 0xC000;
inline constexpr WORD kCmdAppVarLast = 0xC06C;
// CmdSetResultFromQuery's answer when the query gave no cells.
inline constexpr int kCmdQueryNoCells = 160;

// Stores the variable the token's number names in its result block: a flag (129), an integer
// (133), a measure (140), a 16-bit (137) or 8-bit (138) text. A number below 0x8000 is a
// system-variable query, answered by CmdSetResultFromQuery with its default element; a number
// without a value (0xC01A, 0xC034, above 0xC06C) answers 133 / 0. Answers 0; -96 for
// envInitials without a login name; -98 for ToolbarName with an index out of range (the result
// then an empty 16-bit text).
int CmdEvalAppEnvVariable(CQMToken* pToken);

// Runs the system-variable query of the token's number with the token's cells and stores one
// element of its answer as the token's result: element iIndex, or for -1 the query's default
// element. Answers 0, or kCmdQueryNoCells (the result 133 / 0) when the query gave no cells. The
// window-lock state is saved around the query and put back.
int CmdSetResultFromQuery(CQMToken* pToken, int iIndex);

// envqueries.h: the system-variable queries that answer the formatting in force at the cursor
// from the formatter's running state (and from the attribute-edit context where a style or
// attribute record is being edited).
#pragma once

#include "platform/win/wintypes.h"

struct TOKENPARAM;

// Value function of the one-cell formatting queries (envLeftCode to envUnderlineColorShading):
// a new one-cell array with the query's value, *pnCount 1. Query numbers without a case here,
// the web queries among them, answer null with count 0; so does a cell array that cannot be
// made.
TOKENPARAM* FmtEnvQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// Value function of the three-cell queries: envBinding (edge, width, the 0x04 bit), 0x4056
// (text colour red, green, blue) and envBlockProtect (measure, flag byte, measure).
TOKENPARAM* FmtEnvQuery3(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// Value function of the two-cell queries: envLineHeight (0 and the fixed height, or 1 and the
// line's own height: FmtCurrentLineHeight), envDotLeader (the leader character and its spacing
// byte), envCharSpaceWidth (the character-width and space-width words of the spacing setting) and
// envSpaceExpansion (the two words of the justification limits). Other numbers: null, count 0.
TOKENPARAM* FmtEnvQuery2(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// A hyphenation zone byte as percent, rounded: (b x 100 + 128) / 256.
[[nodiscard]] inline LONG FmtZonePercent(BYTE b) { return (LONG(b) * 100 + 128) / 256; }

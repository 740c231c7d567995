// answers.h: the one-cell answer builders of the editing queries, the box position queries and
// the command-refusal test that dialogs ask before they send a command.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct QMFNAME;
struct TOKENPARAM;

// One-cell answers: each makes a counted array of one cell of its type with *pnCount 1, or
// null with *pnCount 0 and notice 1 when memory runs out. The integer answer ('I') is
// EngParamCellInt (engine/docoptions.h).
[[nodiscard]] TOKENPARAM* EdtAnswerTypeF(LONG lValue, int* pnCount);
// 'X': a 16-bit measure in 1/1200 inch.
[[nodiscard]] TOKENPARAM* EdtAnswerTypeX(LONG lValue, int* pnCount);
// 'W': a 16-bit signed measure (TOKENPARAM::SetTypeW).
[[nodiscard]] TOKENPARAM* EdtAnswerTypeW(LONG lValue, int* pnCount);
// 'J': a real number from a 16.16 fixed-point value.
[[nodiscard]] TOKENPARAM* EdtAnswerReal(LONG lFixed, int* pnCount);
// 'V': a copy of the file name; null (notice 1) also when the copy cannot be made.
[[nodiscard]] TOKENPARAM* EdtAnswerFileName(const QMFNAME* pName, int* pnCount);

// The value function of the box position queries (0x40A2, 0x40A3, 0x40B0 to 0x40BB, 0x41F2,
// 0x4224, 0x4243, 0x4244), from the position record (BOXPOSITIONATTR) of the box in question
// (BoxPositionAttributes: the current box, else the second box): a coded field
// holding a value outside its table answers the query's own number; no box, another number, or
// an offset whose reference has none, answers no cells.
TOKENPARAM* EdtBoxPositionQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// The position query that answers 1 while the box is not in the upper layer (page flag 0x01).
inline constexpr WORD kEdtQryBoxNotUpperLayer = 0x4224;

// Answers of EdtCommandRefused.
enum : int {
    kEdtCommandMayRun = 0,
    kEdtCommandNoIndex = 1,      // the number's low 14 bits are zero
    kEdtCommandUnavailable = 2,  // the dispatcher's availability test refuses it
    kEdtCommandStateRefuses = 3, // its record's state function refuses it
};
// Whether the token's command would be refused now, and by what.
[[nodiscard]] int EdtCommandRefused(CQMToken* pToken);

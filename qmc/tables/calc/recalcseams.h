// recalcseams.h: what a cell entry asks of the formula evaluator until it is built.
#pragma once

#include "platform/win/wintypes.h"

struct CALCRECALCSEAMS {
    WORD wError = 0;   // the error the stand-in's recalculation answers
    int cCalls = 0;
};
extern CALCRECALCSEAMS g_calcRecalcSeams;

// SEAM: recalculates the one cell of the key after it got a new formula and answers the error
// code of its evaluation (0 for none). The evaluator will run the formula, calculate the cells it
// waits for first and write the result into the record; the stand-in counts the call and answers
// g_calcRecalcSeams.wError.
WORD CalcRecalculateCell(const WORD* pawKey);

// calcstatus.h: the formula engine's status word, the one error code that the compiler, the
// number reader and the evaluator share (0: no error).
#pragma once

#include "platform/win/wintypes.h"

extern WORD g_wCalcStatus;

// Resets the floating-point state and the runtime's error number, then stores the code.
void CalcSetError(WORD wCode);
// The status word back to 0.
inline void CalcClearStatus() { g_wCalcStatus = 0; }

// Compile errors.
inline constexpr WORD kCalcErrTooLong = 26;
inline constexpr WORD kCalcErrNumber = 27;
inline constexpr WORD kCalcErrCharacter = 29;
inline constexpr WORD kCalcErrOperator = 30;   // an operand where an operator is expected
inline constexpr WORD kCalcErrQuote = 31;
inline constexpr WORD kCalcErrParens = 32;
inline constexpr WORD kCalcErrListSep = 33;
inline constexpr WORD kCalcErrOperand = 34;    // an operator where an operand is expected
// Name resolution.
inline constexpr WORD kCalcErrName = 13;
inline constexpr WORD kCalcErrNameTwice = 42;
// Reading dates and times.
inline constexpr WORD kCalcErrDate = 23;
inline constexpr WORD kCalcErrTime = 24;
// Writing numbers.
inline constexpr WORD kCalcErrTooLarge = 2;
inline constexpr WORD kCalcErrTooLargeNegative = 3;

// The engine notices: a compile error E is shown as 20507 + E; an evaluation error E as
// 20543 + E below 37 and 20532 + E from 37.
inline constexpr WORD kCalcCompileNoticeBase = 20507;
[[nodiscard]] inline WORD CalcEvalNotice(WORD wCode) { return WORD(wCode < 37 ? 20543 + wCode : 20532 + wCode); }

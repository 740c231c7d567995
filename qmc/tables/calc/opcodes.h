// opcodes.h: the opcodes of a compiled formula and the operand layout table that steps over
// any token. A compiled formula is a byte count (kept by its holder) and that many bytes of
// tokens: one opcode byte and its operands, in the order the user wrote them.
#pragma once

#include "platform/win/wintypes.h"

enum : BYTE {
    kOpInvalid = 0,
    kOpAdd = 1,
    kOpSub = 2,
    kOpMul = 3,
    kOpDiv = 4,
    kOpNeg = 5,
    kOpPercent = 6,
    kOpSum = 7,
    kOpNumberText = 8,
    kOpText = 9,
    kOpName = 10,
    kOpPower = 11,
    kOpFunc1 = 12,
    kOpFunc2 = 13,
    kOpSubtotal = 14,
    kOpModulo = 15,
    kOpNot = 16,
    kOpAnd = 17,
    kOpOr = 18,
    kOpXor = 19,
    kOpIf = 20,
    kOpCompare = 21,
    kOpListSep = 22,
    kOpOpen = 23,
    kOpClose = 24,
    kOpSpaces = 25,
    kOpUncompiled = 26,
    kOpOldCell = 27,
    kOpOldRange = 28,
    kOpNotEqual = 29,
    kOpNumber = 30,
    kOpZero = 35,
    kOpRestoreCell = 37,
    kOpFactorial = 38,
    kOpLessAlone = 39,
    kOpGreaterAlone = 40,
    kOpDateOrder = 46,
    kOpRange = 48,      // 48 to 63: the low 4 bits are the absolute flags
    kOpCell = 64,       // 64 to 67: the low 2 bits are the absolute flags
    kOpQuoted = 68,
    kOpLast = 70,
};

// Absolute flags of a cell token (64 + flags) and of a range token (48 + flags).
inline constexpr BYTE kOpCellColAbs = 0x01;
inline constexpr BYTE kOpCellRowAbs = 0x02;
inline constexpr BYTE kOpRangeRow1Abs = 0x08;
inline constexpr BYTE kOpRangeCol1Abs = 0x04;
inline constexpr BYTE kOpRangeRow2Abs = 0x02;
inline constexpr BYTE kOpRangeCol2Abs = 0x01;

// Comparison kinds, the operand of opcode 21.
enum : BYTE { kCmpEqual = 1, kCmpNotEqual = 2, kCmpGreater = 3, kCmpGreaterEqual = 4, kCmpLess = 5, kCmpLessEqual = 6 };

// The operand layout of each opcode 0 to 70: the low 6 bits count the fixed operand bytes;
// kOpLayoutCounted says a 16-bit byte count and that many bytes follow them; kOpLayoutOpensList
// marks the opcodes that open an argument list.
inline constexpr BYTE kOpLayoutFixedMask = 0x3F;
inline constexpr BYTE kOpLayoutCounted = 0x40;
inline constexpr BYTE kOpLayoutOpensList = 0x80;
extern const BYTE g_abCalcOpLayout[kOpLast + 1];

// The size of the token at p (opcode and operands) when it lies whole within cbLeft bytes; 0
// for an opcode above 70 or a token that runs past cbLeft.
[[nodiscard]] UINT CalcTokenSize(const BYTE* p, UINT cbLeft);

// Little-endian words of the compiled form.
[[nodiscard]] inline WORD CalcGetWord(const BYTE* p) { return WORD(p[0] | (p[1] << 8)); }
inline void CalcPutWord(BYTE* p, WORD w)
{
    p[0] = BYTE(w);
    p[1] = BYTE(w >> 8);
}

// celltests.h: the checked reads of a token's cells (a value, a value in ranges, an optional
// or integer cell) that the product commands' validators (core/validators.h) and the
// subsystems' own parameter checks share. They read the token only: a cell the token does not
// carry fails, an unfilled one reads 0.
#pragma once

#include "platform/win/wintypes.h"

#include <initializer_list>

class CQMToken;

// An inclusive range of accepted values.
struct VALRANGE {
    LONG lLow;
    LONG lHigh;
};

// Style numbers: 0, 16 to 126, 236 and 237.
inline constexpr std::initializer_list<VALRANGE> kValStyleNumbers = {{0, 0}, {16, 126}, {236, 237}};

// Cell i's value as a 32-bit number. FALSE for a cell the token does not carry, a filled cell
// that holds a pointer (a text, a name, a pointer), and a floating value that is not a number
// or lies outside 32 bits; a floating value counts truncated toward zero; an unfilled cell
// reads 0.
[[nodiscard]] BOOL TokValCellValue(const CQMToken& tok, UINT i, LONG* plValue);
// Whether l lies in one of the ranges.
[[nodiscard]] BOOL TokValIn(LONG l, std::initializer_list<VALRANGE> ranges);
// "pN a-b": cell i's value lies in the ranges; a cell past the count fails.
[[nodiscard]] BOOL TokValRequired(const CQMToken& tok, UINT i, std::initializer_list<VALRANGE> ranges);
// "optional pN": passes when the token has no filled cell i, else as TokValRequired.
[[nodiscard]] BOOL TokValOptional(const CQMToken& tok, UINT i, std::initializer_list<VALRANGE> ranges);
// "integer pN": passes unless cell i holds an 'E' or 'I' value, which must lie in the ranges.
[[nodiscard]] BOOL TokValInteger(const CQMToken& tok, UINT i, std::initializer_list<VALRANGE> ranges);
// "pN in range a to b": cell i exists, has a numeric type letter and lies from a to b.
[[nodiscard]] BOOL TokValInRange(const CQMToken& tok, UINT i, LONG lLow, LONG lHigh);

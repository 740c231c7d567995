// qstrtypes.h: the engine's 16-bit character and the program's private characters. An engine
// character holds its character set in the high byte and its index in that set in the low byte;
// it is not UTF-16 (that is WCHAR), so it has a type of its own.
#pragma once

#include <cstdint>

using WCHAR16 = uint16_t;
using LPWSTR16 = WCHAR16*;
using LPCWSTR16 = const WCHAR16*;

// Private characters of the program (set 0xF9): what text comparison, search and word logic see
// for the function codes of a document, and what converted text holds for control characters.
inline constexpr WCHAR16 kQChTab = 0xF909;        // a tab code
inline constexpr WCHAR16 kQChLineEnd = 0xF90A;    // a hard return or other line end
inline constexpr WCHAR16 kQChPageEnd = 0xF90C;    // a hard page end
inline constexpr WCHAR16 kQChParaEnd = 0xF90D;    // a paragraph end
inline constexpr WCHAR16 kQChHardSpace = 0xF920;  // the hard (no-break) space
inline constexpr WCHAR16 kQChObject = 0xF961;     // the position of an object (box, merge code)

// What text from outside becomes when the character sets hold no place for one of its
// characters: set 4, index 101, the replacement character.
inline constexpr WCHAR16 kQChReplacement = 0x0465;
// "No character": the answer of a conversion that has no result.
inline constexpr WCHAR16 kQChNone = 0xFFFF;

// counterdef.h: COUNTERDEF, the 198-byte definition of a counter that a prefix packet of type 17
// holds whole: the record the counter commands read and write (commands/counterdef.h) and the
// engine's counter values are loaded from.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

inline constexpr BYTE kEdtCounterPacketType = 17;
inline constexpr BYTE kEdtCounterPacketFlags = 0x08;   // the flag that makes a packet a definition
inline constexpr UINT kEdtCounterDefBytes = 198;
inline constexpr UINT kEdtCounterLevels = 5;
inline constexpr UINT kEdtCounterNameChars = 15;        // at most, in the 32-byte name field
inline constexpr UINT kEdtCounterLevelNameChars = 13;   // at most, in a level slot's 28 bytes
inline constexpr UINT kEdtCounterProgramFirst = 1;      // program-defined counters 1 to 5
inline constexpr UINT kEdtCounterProgramLast = 5;
inline constexpr WCHAR16 kEdtCounterProgramChar = 0x0080;   // + n: the name of counter n

// The definition as the code works with it; the packet's layout (name at 0, level count at 32,
// methods at 33 to 37, level L's name at 42 + 32 x (L - 1)) is read and written byte by byte.
struct COUNTERDEF {
    WCHAR16 wzName[kEdtCounterNameChars + 1];
    BYTE cLevels;                                      // 1 to 5
    BYTE abMethods[kEdtCounterLevels];                 // 0 digits .. 4 upper Roman
    WCHAR16 awzLevelNames[kEdtCounterLevels][kEdtCounterLevelNameChars + 1];
};

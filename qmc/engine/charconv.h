// charconv.h: the converter of generated text: a code that stands for text (a date, a file name,
// a page number, a character's name) installs the routine that turns its text into document
// codes, and the engine measures those codes onto the line as characters and spaces.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// A converter writes document codes into [pOut, pEnd) and answers the end of what it wrote; it
// never writes past pEnd.
using ENGCHARCONVERTER = BYTE* (*)(BYTE* pOut, BYTE* pEnd);
// The scratch buffer a converter writes into.
inline constexpr UINT kEngConvertBytes = 1024;

// Installs the converter of the code being measured (g_fmt.pfnCharConverter), runs it into a
// scratch buffer and measures what it wrote: characters 0x01-0x7F through the width sources,
// the spaces 0x80 and 0x81 and the hyphen 0x84 as their 16-bit characters, 16-bit characters
// (0xF0 codes) through the 16-bit character step; other codes add nothing. The widths added go
// into g_fmt.genWidth and genWidth2. A null converter only clears them.
void EngSetCharConverter(ENGCHARCONVERTER pfn);
// The codes the converter wrote at the last EngSetCharConverter (for the display and tests).
[[nodiscard]] const BYTE* EngConvertedCodes(UINT* pcb);

// The name of a character from 0xFB00 on from the engine's name table: null, as the table
// holds no names.
[[nodiscard]] LPWSTR16 EngCharNameFromTable(WCHAR16 ch);
// A name provider fills pwzName (128 characters with the terminator) for a character
// 0xFA00-0xFAFF: TRUE when it has a name.
using ENGCHARNAMEPROVIDER = BOOL (*)(WCHAR16 ch, LPWSTR16 pwzName);
// The provider's error sink, told of a failure by its code.
using ENGCHARNAMEERROR = void (*)(int nCode);
inline constexpr int kEngCharNameNoMemory = 3;
void EngSetCharNameProvider(ENGCHARNAMEPROVIDER pfn, ENGCHARNAMEERROR pfnError = nullptr);
// The name from the installed provider in a zeroed 256-byte block of the private heap that the
// caller frees with EngFreeStringW; null without a provider or when it has no name. When the block
// cannot be had the error sink hears kEngCharNameNoMemory and the answer is null.
[[nodiscard]] LPWSTR16 EngCharNameFromProvider(WCHAR16 ch);

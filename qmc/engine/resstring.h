// resstring.h: the engine's loader of resource texts as 16-bit engine text.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// The longest text EngLoadStringW hands out, in characters; a longer text is cut.
inline constexpr UINT kEngMaxResStringChars = 255;

// Text uNumber of the language resource library as engine text (through Q6azTowz), at most
// kEngMaxResStringChars characters, in a zero-filled block of the process heap that the caller
// frees with EngFreeStringW. A missing number gives an empty text (a 4-byte block of zeros).
// NULL only when the heap has no room (ERROR_NOT_ENOUGH_MEMORY).
[[nodiscard]] WCHAR16* EngLoadStringW(UINT uNumber);

// Frees a text of EngLoadStringW; NULL is allowed.
void EngFreeStringW(WCHAR16* pwz);

// widechar.h: the class byte of a 16-bit character, as the formatter's steps note it.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// The class byte of ch from the engine's character-class service (EngCharCallback).
[[nodiscard]] BYTE EngWideCharTest(WCHAR16 ch);

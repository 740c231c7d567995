// kbcharsets.h: the keyboard's character-set table (a row per character set with its code page)
// and the row the keyboard's input language selects, which the settings fill
// (AppSetKeyboardCodePage, core/settings.h) and the window's keys convert by.
#pragma once

#include "platform/win/wintypes.h"

struct APPCHARSETROW {
    WORD wCharset;
    WORD wCodePage;
    BOOL fLoaded;             // the conversion library has set the code page up
    DWORD dwParams;
};
inline constexpr int kAppCharsetRows = 14;
extern APPCHARSETROW g_appCharsetRows[kAppCharsetRows];
extern int g_iAppKeyboardCharset;             // the keyboard's row

// prompts.h: the prompt text of a command identifier, as the menus, the bar tips and the link
// window's prompt request show it.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// Writes the prompt of identifier uId into pszText (cchText bytes, always ended): 1 with the
// text (empty for the identifiers that have none to look up), 0 when the identifier's prompt is
// missing or the identifier is outside every prompt range (nothing written then).
int FrmGetPromptText(UINT uId, char* pszText, int cchText);
// The same text widened to 16-bit characters.
int FrmCommandPromptText(UINT uId, WCHAR16* pszText, int cchText);

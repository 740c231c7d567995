// prompts.h: the prompt text of a command identifier, as the menus, the bar tips and the link
// window's prompt request show it.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/maker/wmt/wmtmenu.h"
#include "platform/win/wintypes.h"

// Writes the prompt of identifier uId into pszText (cchText bytes, always ended): 1 with the
// text (empty for the identifiers that have none to look up), 0 when the identifier's prompt is
// missing or the identifier is outside every prompt range (nothing written then).
int FrmGetPromptText(UINT uId, char* pszText, int cchText);
// The same text widened to 16-bit characters.
int FrmCommandPromptText(UINT uId, WCHAR16* pszText, int cchText);
// The menu library's item-prompt request: the highlighted item's prompt (as above, at most
// 128 characters) goes on the application bar's status line; an item of 0, or one without a
// prompt, puts the line's own text back. Answers 1 when a prompt is shown.
int FrmShowMenuItemPrompt(const WMTPROMPTREQ* pReq);

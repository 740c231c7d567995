// qmidprompt.h: the menu library's prompt service: the one-line prompt of a command or pop-up,
// shown while its item is highlighted or its button pointed at.
#pragma once

#include "platform/maker/wsh/wshtask.h"
#include "platform/win/wintypes.h"

// Copies the prompt of identifier uId from the store of document slot dwSlot into pszBuffer, at
// most cchMax - 1 characters and a terminator, and answers 1; answers 0 and writes nothing when
// there is no such prompt, no task resource or no room. A slot whose store holds no prompt of
// the identifier is answered from the program's own prompts (store 0), so that every document
// window shows them. A user item's command (0xE000 to 0xE4FF) answers the item's hint.
int QmidThetaGetPromptText(HWSHTASK hTask, DWORD dwSlot, UINT uId, char* pszBuffer, int cchMax);

// The text module of the language resource library with the bars' short command texts.
inline constexpr UINT kQmidBarTextModule = 0xFFF3;
// Copies the bar text of command uCommand of the product named by atomProduct (the program's
// own texts) into pszBuffer, at most cchMax - 1 characters and a terminator, and answers 1;
// answers 0 and writes nothing for no product, no such text or no room.
int QmidThetaGetBBarText(ATOM atomProduct, UINT uCommand, char* pszBuffer, int cchMax);
// The same for the program's own bars (the bar component's captions). A user item's command
// answers the item's text, so that a button the user placed shows its name.
int QmidBarText(UINT uCommand, char* pszBuffer, int cchMax);

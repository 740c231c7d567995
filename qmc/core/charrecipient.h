// charrecipient.h: the window that the character map and the other character sources of the
// program send their characters to, and the message they send them with.
#pragma once

#include "platform/win/wintypes.h"

struct QMCHARRECIPIENT {
    HWND hWnd;     // null: no window takes characters
    UINT uMsg;     // the message the characters come in (the registered "QM_CHAR")
};

// Names the window and message that characters go to from now on (null window: none).
void QMCharSetRecipient(HWND hWnd, UINT uMsg);
// The recipient named last.
[[nodiscard]] QMCHARRECIPIENT QMCharRecipient();

// apphooks.h: what the box engine asks of the application floor above it, through a record that
// start-up fills (core/connect.h). An empty slot answers as "nothing there".
#pragma once

#include "platform/win/wintypes.h"

struct BOXAPPHOOKS {
    void (*pfnEndModalState)();               // AppEndModalState: closes a selection bracket
    BOOL (*pfnPreviewOn)();                   // the print preview is on
};
extern BOXAPPHOOKS g_boxAppHooks;

// The slots called, or their empty answers.
void BoxEndModalState();
[[nodiscard]] bool BoxPrintPreviewOn();

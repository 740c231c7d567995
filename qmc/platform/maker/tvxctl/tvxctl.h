// tvxctl.h: the maker's control library's start. Its controls are built into the window layer
// here, so starting it has nothing to set up.
#pragma once

#include "platform/win/wintypes.h"

// What the program hands the control library at start-up.
struct TTvxCtlInitData {
    HINSTANCE hInstance = nullptr;
};

// Starts the control library; always succeeds.
BOOL TVXCTLInit(TTvxCtlInitData* pData);

// popoutclasses.h: the popout buttons' two window classes, registered together at start-up and
// taken out together at exit.
#pragma once

#include "platform/win/wintypes.h"

// Registers "QMpopoutbutton.7.32" and "QMpopoutwindow.7.32" (once per process); when either
// fails, both are unregistered and the answer is 0; else 1.
int BarPopoutRegisterClasses(HINSTANCE hInstance);
// Unregisters both classes (the program's exit).
void BarPopoutUnregisterClasses(HINSTANCE hInstance);

// win32.h: every declaration of the Win32 subset that the program uses. Code that reads like a
// Win32 program includes this one header; the platform layer itself includes only what it uses.
#pragma once

#include "platform/win/clock.h"
#include "platform/win/codepage.h"
#include "platform/win/handles.h"
#include "platform/win/ids.h"
#include "platform/win/rect.h"
#include "platform/win/region.h"
#include "platform/win/registry.h"
#include "platform/win/version.h"
#include "platform/win/winerror.h"
#include "platform/win/wintypes.h"

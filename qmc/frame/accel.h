// accel.h: the accelerator step of the message pre-translation.
#pragma once

#include "platform/win/winuser.h"

// Bits of ENGSTATE::bMouseInput naming a pending mouse mode of the view, which a key press ends.
inline constexpr BYTE kFrmMouseModeBits = 0x04 | 0x08 | 0x10;

// A key press first cancels a pending mouse mode of the view; with a current document and the
// review bar holding the focus nothing is translated (0); otherwise the menu library translates
// the message with the keyboard in force and sends its command to the main window. Non-zero when
// the message was translated.
BOOL FrmTranslateAccelerator(MSG* pMsg);

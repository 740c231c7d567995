// accel.h: the accelerator step of the message pre-translation.
#pragma once

#include "platform/win/winuser.h"

// A key press first cancels a pending mouse mode of the view; with a current document and the
// review bar holding the focus nothing is translated (0); otherwise the menu library translates
// the message with the keyboard in force and sends its command to the main window. Non-zero when
// the message was translated.
BOOL FrmTranslateAccelerator(MSG* pMsg);

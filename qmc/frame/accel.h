// accel.h: the accelerator step of the message pre-translation, and the setting of a list of
// bits in a bit array.
#pragma once

#include "platform/win/winuser.h"

struct SYSBITSET;

// A key press first cancels a pending mouse mode of the view; with a current document and the
// review bar holding the focus nothing is translated (0); otherwise the menu library translates
// the message with the keyboard in force and sends its command to the main window. Non-zero when
// the message was translated.
// A movement key without Shift, while a selection made with Shift or the mouse stands (not in
// select mode), runs with the tracking word kEngTrackMovementKey, so that it ends the selection.
BOOL FrmTranslateAccelerator(MSG* pMsg);

// Sets each listed bit of the array (SysBitSetAssignRange with count 1 and value 1), the list
// ending at the first -1; an empty list (-1 first) changes nothing. Always -1.
int SysBitSetAssignList(SYSBITSET* pSet, ...);

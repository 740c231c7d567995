// apprepost.h: AppRepostMouseMove, which makes the window under the pointer set its cursor
// shape again.
#pragma once

// Posts one WM_MOUSEMOVE without keys to the window under the position of the last message,
// in that window's client coordinates, then runs EngNotifyDocumentChanged and answers its
// result. With no window there, only the notice runs.
int AppRepostMouseMove();

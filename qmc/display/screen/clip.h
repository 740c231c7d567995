// clip.h: the screen slots of the clip stack: a base region per level and a working copy from
// which rectangles are removed.
#pragma once

#include "platform/win/wintypes.h"

// Makes sure the base region exists: the window in pixels when missing, then the DC's own clip
// copied into it when the DC has one. FALSE when the region cannot be made.
BOOL DspEnsureBaseClipRegion();
// Prepares the clip stack for a drawing into another DC (a reduced view's): the regions an
// earlier drawing left are deleted and no level is open, so that the first push takes its base
// from the new DC's own clip.
void DspScreenForgetClip();
int DspScreenSetClipRect(LONG left, LONG top, LONG right, LONG bottom);       // 50
int DspScreenExcludeClipRect(LONG left, LONG top, LONG right, LONG bottom);   // 51
int DspScreenPushClip();                                                      // 52
int DspScreenPopClip();                                                       // 53
int DspScreenBeginExcludeClip();                                              // 54
int DspScreenApplyClip();                                                     // 55

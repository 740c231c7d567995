// leaveseams.h: stand-in for the box layer's side of leaving a box's content sub-document, until
// the box layer builds it.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
struct BOXLEAVESEAMS {
    int iLeave;                // BoxLeaveContent's answer
};
extern BOXLEAVESEAMS g_boxLeaveSeams;

// SEAM: leaves the content of the box being edited (a sub-document of kind 12): the box layer
// tells a caption from the box's text, writes the box's size and position words back into its
// code and, for a text that flows, recomputes its free height. 0, or the error of the step that
// failed. Records its call and answers g_boxLeaveSeams.iLeave.
[[nodiscard]] int BoxLeaveContent();

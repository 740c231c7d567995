// drawseams.h: display routines the page drawer calls that later display work builds.
#pragma once

// SEAM: toggles the caret of the current view while a long drawing pass runs; records its call.
// The screen view operations will show or hide it.
void DspToggleCaret();

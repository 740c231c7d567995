// colorseams.h: what the frame's bars and panes rebuild when the system colours change, until
// the feature bars' and status boxes' colour work lands (the ruler's is FrmRulerColorsChanged).
#pragma once

// SEAM: rebuilds the feature bars' brushes and pens and refreshes the frame panes, the
// desktop-dependent objects and the status boxes in the new colours; records its call.
void FrmRefreshColorObjects();

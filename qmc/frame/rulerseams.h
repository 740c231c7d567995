// rulerseams.h: the ruler's note of the caret position, until the ruler is built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: tells the ruler where the caret now stands (x, document units); the ruler will move its
// marks. Records its call with x.
void FrmRulerCaretNote(LONG x);

// What the ruler's display font set-up asks of the ruler, until the ruler is built. Tests set the
// measure.
struct FRMRULERSEAMS {
    int nMeasure = 4;          // the ruler measure added to a third of the text height
    int nTextRowHeight;        // what FrmRulerSetRowHeight stored
    bool fRemoved;             // FrmRemoveRuler ran
};
extern FRMRULERSEAMS g_frmRulerSeams;
// SEAM: lays the ruler's parts out for a text height (pixels); records it. The ruler will size its
// tab, margin and scale parts from it.
void FrmRulerSetupParts(int nTextHeight);
// SEAM: the ruler measure that spaces its text row (g_frmRulerSeams.nMeasure).
[[nodiscard]] int FrmRulerMeasure();
// SEAM: stores the ruler's text row height (g_frmRulerSeams.nTextRowHeight); records it.
void FrmRulerSetRowHeight(int nHeight);
// SEAM: removes the ruler from every window (g_frmRulerSeams.fRemoved); records the call.
void FrmRemoveRuler();

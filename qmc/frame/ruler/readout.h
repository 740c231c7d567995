// readout.h: the value of a ruler drag shown with a caption at the right end of the application bar.
#pragma once

#include "platform/win/wintypes.h"

// Starts the readout of kind nKind (kRulerRead*, markerdrag.h) for the ruler frame hRuler.
void FrmReadoutBegin(HWND hRuler, int nKind, LONG lValue, LONG lSecond);
// Shows new values.
void FrmReadoutSetValues(LONG lValue, LONG lSecond);
// Ends the readout: the bar's callback back, the bar repainted, the state reset.
void FrmReadoutEnd();
// Stores the kind only (17: none).
void FrmReadoutSetKind(int nKind);
void FrmReadoutClearKind();

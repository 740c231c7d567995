// cmdseams.h: formatter routines the command frame calls, built by later formatter work, and
// the status notifications of the formatter's services.
#pragma once

#include "platform/win/wintypes.h"

// Refreshes the current-font display of the bars; bAlternate flips the alternate font choice.
void FmtUpdateFontDisplay(BOOL bAlternate);
// Re-runs the repeated-update chain from the cursor.
void FmtRepeatUpdateFromHere();
// Makes the sub-document entry numbered n current again after a command left it.
void FmtSelectSubDocEntry(int n);
// 1 when the cursor stands on a hypertext link.
[[nodiscard]] int FmtAtHypertext();
// Hold and release the status notifications while a selection is deleted as a unit.
void EngStatusNotifyA();
void EngStatusNotifyB();
// Test control of the stand-ins: what FmtAtHypertext answers.
extern int g_nFmtSeamAtHypertext;

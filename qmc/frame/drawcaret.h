// drawcaret.h: the caret a view's drawing hid, shown again when the drawing ends. It stands on
// the document window's floor so that the view's end-draw step (docwnd) calls this one rule.
#pragma once

// Shows the caret in the drawn view's window when the drawing hid it (bits 0 or 1 of the caret
// state, g_vwWnd.bDrawCaret) and the blink does not show it already (bit 2); the state becomes
// 0 either way.
void FrmShowPendingCaret();

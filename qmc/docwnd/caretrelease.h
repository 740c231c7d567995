// caretrelease.h: giving back one caret hold of the current view.
#pragma once

// Lowers the current view's caret hide count by one; when it reaches 0 the view's window takes
// the keyboard focus and the caret shows. Nothing without a view or while its count is 0;
// answers the count left.
int EngCaretHoldRelease();

// typedecho.h: the quick echo of typed text: the characters are drawn at the insertion point at
// once, before the insertion and the reformat that then find them already on the screen.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// Draws pwzText (zero-terminated) at the insertion point on the line's baseline through the
// current view's operations, with the caret hidden around it. Draws nothing (and the reformat
// shows the text) unless the screen may be drawn on directly: a view with operations and the
// display not held, no paint suppression, neither a whole redraw nor a repositioning pending,
// the formatter's running state current (no raw move since the last format), text before the
// insertion point on its line, the insertion point in plain text of the main body (no table
// cell, sub-document or column set) on a laid-out line, and the text only of characters valid
// for typing that draw as they are (printable ASCII); nothing either when the text would pass
// the line's right limit. Answers TRUE when it drew. Records its call with the text's first
// character.
BOOL EdtEchoTypedText(LPCWSTR16 pwzText);

// textbox.h: a graphics box with text content made from the selection, which moves into the
// box's text, and the start of editing the embedded object of the box being edited.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// The commands the box made from a selection is set up with, in the order they are sent.
inline constexpr WORD kEdtCmdBoxLineFit = 0x0396;
// A box style command's run records its undo step under this kind.
inline constexpr WORD kEdtUndoKindBoxStyle = 0x0119;

// Creates a graphics box of lBoxKind (a box style number; negative: the style pwzStyle names)
// at the insertion point and starts editing its text. With a selection on, the selection moves
// into the box: it is written to a temporary clip file of its own and only then deleted (when
// the file cannot be had or written the box is made without moving text); around the deleted
// range, whole paragraphs close up (the hard break after them goes unless it ends a table
// cell) and get a box aligned full width between the margins, text within a paragraph a box
// attached to its character position and sized to its content (on the baseline when it stood
// in one line; two hard returns go before the box when it spanned lines). A text box (content
// type 1) also gets its border spacing. The text then goes in at the end of the box's text, made
// current by BoxTextEdit (0x81C1). When the box cannot be made, the removed text goes back where
// it was, with the returns taken out and the closed-up break put back. The box-creation flag is
// 1 from the removal to the end. Answers 0.
int EdtCreateTextBox(LONG lBoxKind, LPCWSTR16 pwzStyle);

// Activates the embedded-object item of the box being edited for editing; a box without one
// gets an item made from its drawing, which is then activated. 1 when an item was activated,
// else 0.
[[nodiscard]] int EdtEditBoxObject();

// textbox.h: a graphics box with text content made from the selection, which moves into the
// box's text, and the start of editing the embedded object of the box being edited.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// The commands the box made from a selection is set up with, in the order they are sent.
inline constexpr WORD kEdtCmdBoxAttachTo = 0x0134;
inline constexpr WORD kEdtCmdBoxHorizontalAlignment = 0x0136;
inline constexpr WORD kEdtCmdBoxVerticalAlignment = 0x0138;
inline constexpr WORD kEdtCmdBoxWidth = 0x013A;
inline constexpr WORD kEdtCmdBoxHeight = 0x013B;
inline constexpr WORD kEdtCmdBoxLineFit = 0x0396;
inline constexpr WORD kEdtCmdBorderSetSpacing = 0x01B3;
inline constexpr WORD kEdtCmdBorderInsideSpacing = 0x01B4;
inline constexpr WORD kEdtCmdBorderOutsideSpacing = 0x01B5;
inline constexpr WORD kEdtCmdBoxTextEdit = 0x81C1;
// A box style command's run records its undo step under this kind.
inline constexpr WORD kEdtCmdBoxStyleEnd = 0x0117;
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

// exitcopy.h: the commands SubstructureExit, EditCut and EditCopy: leaving the sub-document
// being edited, cutting and copying.
#pragma once

class CQMToken;

// The command numbers EditCut and EditCopy send in a graphic editing mode.
inline constexpr unsigned short kFmtCmdGraphicCut = 0x0183;
inline constexpr unsigned short kFmtCmdGraphicCopy = 0x0184;
// Bit of the view's options: automatic selection of the word at the cursor.
inline constexpr unsigned long kFmtViewAutoSelect = 0x01;

// SubstructureExit (0x0103): leaves the sub-document state (a table's exit check first; an SGML
// element's exit in kind 16) and asks for a whole redraw that keeps a pending reposition. 0, or
// the error of the step that failed. With Action 15 (Next) or 1 (Previous) it steps to the next
// or previous substructure of the open kind instead (EdtSubstructureStep) and answers that.
int SubstructureExit(CQMToken* pToken);
// EditCopy (0x8107): the wait cursor, then 0x0184 in a graphic editing mode; for a box a click
// selected in the window (GfxSelectedBoxNumber) Copy on its code, selected for the time of it;
// else Copy (0x000C), first refreshing the cursor when the view is not locked, automatic
// selection is on and the word before the cursor is selectable; the menus are refreshed. The
// sent token's result (-96 when the selected box's code is not found).
int EditCopy(CQMToken* pToken);
// EditCut (0x8106): as EditCopy, with 0x0183 and Cut (0x000B); a box selected in the window is
// cut out of the text with its code and is no longer selected.
int EditCut(CQMToken* pToken);

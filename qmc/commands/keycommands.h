// keycommands.h: the key and menu commands (numbers 0x8000 and up) that change the document only
// by sending product commands, so that a macro records what the engine executes: the selection
// and table selection keys, the justification keys, the delete, page-break and scroll keys
// (keycommands.cpp); the view and display toggles, the symbols dialog and the box nudge of the
// arrow keys (keyviews.cpp).
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The selection keys (SelectPage 0x8134 to SelectDocTop 0x8231): a key that is not one of the
// mode keys first starts a character selection when none is on, then sends the move that
// extends it. Around the key the status object is notified and the table state's bit 0x02 is
// set; afterwards the selection follows the cell borders and, when the key made a cell
// selection, the property bar's table controls are refreshed. SelectMode without its State
// answers -96; a number of no selection key -99; else the move's result (0 for the mode keys).
int CmdSelectKey(CQMToken* pToken);
// The table selection keys (SelectTableRow 0x8181 ... SelectCellLeft 0x81E9, and SelectCell
// 0x8180, which starts a cell selection without moving): -94 outside a table, sending nothing;
// -99 for another number; else 0 after TableSelectOn with the key's mode and the cell move.
int CmdTableSelectKey(CQMToken* pToken);
// The justification keys (JustifyLeft 0x8161, JustifyRight 0x8162, JustifyCenter 0x8163,
// JustifyFull 0x8164, JustifyAll 0x812E): Justification, or TableCellJustification while table
// cells are selected, with the key's value, then TableFormat; the first command's result. -99
// for another number.
int CmdJustifyKey(CQMToken* pToken);
// The delete, page-break and scroll keys (DeleteCharNext, DeleteCharPrevious, the word deletes,
// the hard page and return keys, TableBlockOff, CloseNoSave, CtrlBreak, BlockProtectToggle,
// ScrollScreenRight and ScrollScreenLeft, the two unnamed keys 0x8113 and 0x8114 that do
// nothing). -99 for another number.
int CmdDeleteKey(CQMToken* pToken);

// ViewDraft (0x821D), ViewPage (0x8103) and ViewTwoPage (0x8109): DisplayMode 2, 3 or 5. The
// two-page view goes through the facing-pages window and is remembered as the default view
// unless the window already shows two pages; the other two first leave the two-page view and,
// when the key came without a parameter, remember the view (0 draft, 1 page) and save the
// display settings. The result of the mode change; -99 for another number.
int CmdViewMode(CQMToken* pToken);
// ShowSymbols (0x8121; optional State, default the inverse of the window's symbols flag): a
// change goes into the window record, the screen and the display settings, the panes are
// repainted and the settings saved; switched on during print preview it asks (message 4073,
// caption 5477) whether to leave the preview and on Yes sends PrintPreview. -95 for a State
// that is not an integer; 0.
int CmdShowSymbols(CQMToken* pToken);
// Command 0x8194, the center-page toggle: CenterCurrentPage with the inverse of
// envCenterCurrentPage; its result.
int CmdCenterPageToggle(CQMToken* pToken);
// ShowHiddenText (0x8189; optional State, default the inverse of the document's show-hidden
// bit): HiddenTextShowAll with the state when it differs from the current one; -95 for a State
// that is not an integer; 0 or the send's result.
int CmdShowHiddenText(CQMToken* pToken);
// QMCharactersDlg (0x80EE): the symbol-insertion dialog of the current document window, the
// SGML layer's in SGML/XML mode, else QMCharInvoke with the document window, its frame and the
// last character set used; -96 without a document window; else the dialog's answer.
int CmdQMCharactersDlg(CQMToken* pToken);

// The step of a box nudge without Shift is this many nudge units; with Shift one unit.
inline constexpr LONG kEdtNudgeCoarse = 10;
// One nudge unit, 1/1200 inch (0.01 inch).
inline constexpr LONG kEdtNudgeUnit = 12;
// The box nudge of the arrow commands while a graphics box is selected: PosCharPrevious and
// PosCharNext (0x81A5, 0x81AC) send BoxHorizontalAlignment with the box's align-to, alignment
// and horizontal offset less or plus the step, PosLineUp and PosLineDown (0x81B8, 0x81C4)
// BoxVerticalAlignment with its vertical alignment and offset less or plus the step; then
// BoxUpdateDisplay. -96 when the box's position cannot be read (nothing is sent); -99 for
// another number; else the alignment command's result.
int CmdNudgeBox(CQMToken* pToken);

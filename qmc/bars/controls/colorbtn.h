// colorbtn.h: the property bar's colour buttons: graphic list boxes made in the gaps the bar
// leaves for them, whose faces follow the document and whose picks become colour commands,
// previewed while the pointer rests on a colour.
#pragma once

#include "platform/win/wintypes.h"

struct BARINFO;
struct BARNOTIFY;
struct BARCTLINFO;
struct GLBNOTIFY;
struct NMHDR;

// The colour shown when nothing better is known.
inline constexpr COLORREF kBarColorGrey = 0x808080;

// The face type (0x4CD) of a colour button's command: 0 for a command that is not a colour
// button.
[[nodiscard]] int BarColorFaceType(WORD wCommand);

// Makes the colour button's "PRGLB" window in the control's gap (its height, that + 11 wide),
// tells it the main frame and its face, stores it in the control's record (even when it could
// not be made) and brings its colour up to date. Answers 1.
LRESULT BarCreateColorButton(const BARNOTIFY* pNotify, BARINFO* pBar);
// Sets the control's colour from the document (the font colour, the highlighter, the drop
// shadow or the line colour; grey when nothing is known) and answers the command whose state
// stands for the control.
WORD BarRefreshColorButton(BARINFO* pBar, int iControl, const BARCTLINFO* pInfo);
// A colour button's notification: the preview while resting on a colour, its revert when
// leaving, and the colour command of a pick. Answers 0.
LRESULT BarCustomControlEvent(const GLBNOTIFY* pNotify);
// The main frame's entry for windows carrying "PropBarCustom".
LRESULT BarCustomControlNotify(const NMHDR* pHeader);
// A table fill button's pick (0x862E the fore colour, 0x862F the back colour): the selected
// cells' fill gets the colour's red, green and blue, keeping its shading, through
// TableCellFillColors and TableFormat; with the whole table selected, the table's fill through
// FillColors inside a table border edit. Nothing outside a table, for cells without a fill style
// of their own, or for a table without a fill.
void BarApplyTableFillColor(WORD wCommand, COLORREF rgb);
// The commands a colour button sends for a colour (0x00BBGGRR).
void BarSendColorCommand(WORD wCommand, COLORREF rgb);

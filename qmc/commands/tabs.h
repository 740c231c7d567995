// tabs.h: the commands that put tab, indent and alignment codes (group 0xE0) into the text, the
// tab-set code with its commands and query, the keys that lead to them, and the indents applied
// to every paragraph of a selection.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct TOKENPARAM;

// The most tab stops a tab set keeps (the formatter's table).
inline constexpr UINT kEdtTabSetMaxStops = 40;
// Stops closer than this to a stop being added or deleted count as the same, 1/1200 inch.
inline constexpr WORD kEdtTabNear = 13;

// Product commands: Tab (0x0050), TabForced (0x03D5), Indent (0x0051), IndentLeftRight (0x0052),
// FlushRight (0x0053), Center (0x0054), the back tab (0x00A6), TabLeft to TabDecimal (0x0280 to
// 0x0283), TabSet (0x00A0), TabAdd (0x00A1), TabDelete (0x00A2). Each answers 0.
int CmdTab(CQMToken* pToken);
int CmdTabForced(CQMToken* pToken);
int CmdIndent(CQMToken* pToken);
int CmdCenter(CQMToken* pToken);
int CmdFlushRight(CQMToken* pToken);
int CmdBackTab(CQMToken* pToken);
int CmdHardTab(CQMToken* pToken);
int CmdTabSet(CQMToken* pToken);
int CmdTabAdd(CQMToken* pToken);
int CmdTabDelete(CQMToken* pToken);
// State functions (0 available, 1 refused, i + 1 for the bad parameter i). TabSet: fewer than
// two parameters are available, exactly two refused; an origin of 0 or 1, then measures and types
// 0 to 3 or 16 to 19. TabAdd: two or three parameters, a measure, a type, a measure.
int EdtTabSetState(CQMToken* pToken);
int EdtTabAddState(CQMToken* pToken);

// Extended commands: TabClearAll (0x8196; -96 without a current document), TabKey (0x8195),
// ShiftTabKey (0x8197), MarginReleaseInsert (0x81DE), TabInsert (0x81E1), EnterKey (0x8199),
// FlushRightWithDotLeaders (0x85BC), the dot-leader tab keys (0x84F2 to 0x84F5, answering the
// send's result) and ParagraphHangingIndent (0x8193).
int CmdTabClearAll(CQMToken* pToken);
int CmdTabKey(CQMToken* pToken);
int CmdShiftTabKey(CQMToken* pToken);
int CmdMarginReleaseInsert(CQMToken* pToken);
int CmdTabInsert(CQMToken* pToken);
int CmdEnterKey(CQMToken* pToken);
int CmdFlushRightWithDotLeaders(CQMToken* pToken);
int CmdTabDotKey(CQMToken* pToken);
int CmdParagraphHangingIndent(CQMToken* pToken);
// Value function of envTabSettings (0x4032): the origin flag, the relative-tab offset (a
// measure), n, then n pairs {position (a measure), type}.
TOKENPARAM* EnvTabSettings(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);

// The data of a tab-set code for the stops (positions ascending, with their entry type bytes):
// the flags byte 0, the origin, the left margin, the entry count and the entries, runs of one
// type at one spacing written as repeat entries when fRuns is set. At most kEdtTabSetMaxStops
// stops are taken, so the count always matches the entries.
struct EDTTABSTOP {
    WORD wPos;
    BYTE bType;
};
UINT EdtTabSetData(BYTE bOrigin, WORD wLeftMargin, const EDTTABSTOP* pStops, UINT cStops, bool fRuns,
                   BYTE* pOut);

// Whether the selection holds at least one word character (a letter or digit).
[[nodiscard]] bool EdtSelectionHasWord();
// Inserts the alignment code bSubgroup (flags byte 0, no data) at the start of every paragraph
// of the selection, after the codes that belong there, where a tab stop lies before the right
// margin; the selection is made again afterwards.
void EdtIndentSelection(BYTE bSubgroup);
// Removes the first indent or tab code at the start of every paragraph of the selection.
void EdtOutdentSelection();
// From a paragraph's start, steps over the codes that belong there (page, line, column and header
// codes, paragraph styles, existing indents when the indent-removal option is set); other codes
// are passed without counting; the first break or text ends the walk. The insertion point ends
// after the last code that belongs.
void EdtSkipParagraphStartCodes();
// Toggles the dot leader of the nearest alignment code before the insertion point that is not
// ignored, while the line's justification lets alignment codes count.
void EdtToggleAlignmentLeader();

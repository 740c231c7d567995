// fmtcmds.h: the formatter's shared command handlers and state functions: the availability of
// Undo and Redo, command 0x00C4's code and the bars' scroll-bar toggle.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

inline constexpr WORD kCmdUndo = 0x00F3;
inline constexpr WORD kCmdInsertCode1E = 0x00C4;
inline constexpr UINT kBarMsgScrollBars = 0x615;   // tells a bar window to show or hide its scroll bars

// State function of Undo and Redo: 1 (not available) while the undo lock is set or nothing has
// happened in the document (no sub-document kind, no editing state, no selection, no change);
// otherwise 0 when at least as many steps exist as parameter 0 asks (1 without it) - undo steps
// for Undo, redo steps for any other command - and no record that blocks undo is open, else 1.
[[nodiscard]] int FmtUndoState(CQMToken* pToken);
// Handler of command 0x00C4: inserts code 0xD4/0x1E whose data is parameter 0's two bytes (low
// first) and parameter 1's byte. kTokBadParam when either parameter is missing; else the
// insertion's answer.
int FmtInsertCode1E(CQMToken* pToken);
// For every open bar: sets its scroll-bar flag from parameter 0 (toggles it without one), sends
// the bar window kBarMsgScrollBars with the flag and marks the bar changed; the bars' global flag
// then tells whether any bar shows scroll bars. Answers 0.
int ButtonBarScrollbarToggle(CQMToken* pToken);

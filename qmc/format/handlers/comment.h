// comment.h: the comment code 0xD4/0x1D, which stands on a line of its own and names the packet
// of its text (and, second, the packet of its own style).
#pragma once

#include "platform/win/wintypes.h"

inline constexpr WORD kFmtCommentCode = 0x1DD4;

// Forward. Outside replay (or while a full reformat runs): a code without its packet is deleted
// (1); a second packet (the comment's style) is deleted from the prefix and cleared in the code
// unless styles are tracked and the style tree takes it; the line pair goes into the saved area.
// Both modes: while the view shows comments as lines layoutChangeCount is raised, else the
// comment takes one line (FmtCodeLineStep with the saved height); a packet shorter than 4
// bytes deletes the code (1); the packet's use is registered at the code's offset and, with
// style tracking, the style tree is told.
int FmtCommentCode(int replay, BYTE* pFlags, BYTE* pData);
// Backward: the line step (or layoutChangeCount) is undone, the packet registered again and the
// style tree told.
int FmtCommentBack(BYTE* pData);
// The length of the area after the data of code wCode that the formatter's code table lists (the
// values a setting code keeps for the step back, FmtCodeTableSavedLength), or the comment's own:
// the line pair its handler keeps there (kFmtLinePairBytes). 0 when nothing is listed.
[[nodiscard]] UINT FmtCodeExtraLength(WORD wCode);
// What the comment editing reads of its text once laid out (the current document's display
// lists): the first line record's height and top (the normal view's measure, where comments are
// drawn across their line), answering the number of line records (0, and 0 and 0, without any);
// and the widest line of the text, the largest of its pages' widest lines (each page keeps the
// widest line closed on it).
DWORD FmtFirstLineRecord(LONG* plHeight, LONG* plTop);
[[nodiscard]] LONG FmtWidestLine();

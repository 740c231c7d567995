// insertion.h: the insertion driver. EngInsertCode decides where a code takes effect, repeats
// itself per cell or block-selection line, walks back removing the codes the new one supersedes,
// runs the code's apply, match and insert handlers (CODEPROPS) and puts the cursor and the
// markers back.
#pragma once

#include "engine/codeinsert.h"

// Inserts one code. bGroup: a character, single-byte code, variable-length group or fixed-length
// lead byte; wSizeArg and pData as EngWriteCodeImage takes them; pfnHook/pArg go to the insert
// handler. Answers 0 on success or when the insertion was refused and reported (redirected into
// a style, handed to SGML editing), 1 when the insertion record or the superseded list cannot be
// allocated (nothing written, every use count as it was), else a handler's status.
// g_eng.cInsertNesting is raised for the whole call, on every path.
int EngInsertCode(BYTE bGroup, BYTE bSubgroup, UINT wSizeArg, BYTE* pData, PFNINSHOOK pfnHook, void* pArg);
// EngInsertCode with the cursor put after what the insertion added at the cursor. The driver
// puts the cursor back where it was, before a code written there; inside a command the
// formatter carries the cursor over it afterwards, but code that inserts outside one (a click,
// a form built in place) and goes on at the cursor needs the step. A code the driver placed
// before the cursor (at the paragraph's start) already lies behind it. The step is raw: it marks
// the formatter's running state stale (kEngFmtMovedRaw), so the next formatted step starts the
// line again from its start.
int EngInsertCodeAndStep(BYTE bGroup, BYTE bSubgroup, UINT wSizeArg, BYTE* pData);
// Whether the variable-length code of word wCode (group in the low byte) is in force through the
// lines after it, so that they are laid out anew, not replayed, where it goes in or comes out: a
// margin or column setting (0xD2), a line or paragraph setting (0xD3), or a page setting that
// decides how the pages after it are laid out (page centring, widow and orphan protection, the
// notes' page rules).
[[nodiscard]] bool EngRunsThroughFollowingLines(WORD wCode);
// Lays out every line from the cursor's to the text's end (the paragraph's end in a table cell),
// each line end decided afresh and its line marked for redraw, and comes back to the cursor with
// formatting: a margin or a line or paragraph setting put in or taken out before them changes
// them all, while the display lays out only to the cursor's line and replays the rest. The
// caller has made the lines from the change on count as never laid out. On the text's last line
// the line is only marked changed (the display lays it out before it draws).
void EngRelayFollowingLines();

// The line repeat: one inner EngInsertCode per line of a block selection, over the line's part
// between the block's two horizontal positions, with a plain selection for each call; ORs the
// inner answers. The selection state and both markers are put back afterwards.
int EngInsertCodeInBlockLines(BYTE bGroup, BYTE bSubgroup, UINT wSizeArg, BYTE* pData, PFNINSHOOK pfnHook, void* pArg);
// The cell repeat: one inner EngInsertCode per pass over the selected cells (one per selected
// column, or one for a block spanning every row) with a plain selection over the pass's range;
// ORs the inner answers. The selection state and its markers are put back afterwards.
int EngInsertCodeInCells(BYTE bGroup, BYTE bSubgroup, UINT wSizeArg, BYTE* pData, PFNINSHOOK pfnHook, void* pArg);

// The stop rule of the backward walk for a code of word wCode with properties bPropFlags and
// level bLevel: 1 stop, 0 walk on over the code before the cursor.
int EngInsertWalkStop(WORD wCode, BYTE bPropFlags, BYTE bLevel);
// The backward walk of an insertion (removes superseded codes, merges page texts, re-inserts
// collected codes at boundaries).
void EngInsertWalk(CODEINSERT* pRec, const CODEPROPS* pProps);

// tabseams.h: what the tab and indent commands ask of neighbours not built yet: QuickIndent,
// the engine's typeover move to a tab stop, and the engine state bytes these commands read that
// the engine does not keep yet.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct EDTTABSEAMS {
    BOOL fQuickIndent;         // QuickIndent is on
    int iTypeoverMove;         // EdtTypeoverTabMove's answer: 1 the insertion point moved
    // SEAM: engine state that the engine does not lay out yet.
    WORD wTypingOptions;       // bit 0x80: the format-as-you-go rules may turn a tab into an indent
    BYTE bEngineMode;          // the engine's mode: 9 runs no alignment step before a tab; in
                               // 0x10 and 0x12 ColumnsOff is available without columns
    BYTE bPositionState;       // bit 0x01: the typed word is proofed as kind 6
    BYTE fIndentRemoval;       // the indent-removal option: back tabs go in, indents are passed
    BYTE bLinePosFlags;        // the engine's line-position flags: kEdtLinePosTabMovesText
    // SEAM: the numbering definition text of the paragraph at the insertion point (the styles
    // subsystem will read it from the paragraph's numbering definition); null when none.
    const WCHAR16* pwzNumberingText;
};
// Bit of EDTTABSEAMS::bLinePosFlags: a tab at the text moves it between tab stops with indent codes.
inline constexpr BYTE kEdtLinePosTabMovesText = 0x02;
extern EDTTABSEAMS g_edtTabSeams;

// SEAM: switches QuickIndent on or off; answers the state it replaced. Records the new state.
BOOL VuvuvIvovevoQuickIndentSet(BOOL fOn);
// SEAM: in typeover mode, the engine's move to the next (nDirection 1) or previous (0) tab stop
// in place of a tab code; 1 when it moved. Records the direction.
[[nodiscard]] int EdtTypeoverTabMove(int nDirection);

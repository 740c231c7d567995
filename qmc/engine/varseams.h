// varseams.h: stand-ins for the document state the application variables read that the engine
// does not keep yet: the template name of the window's document, the generate-state byte, the
// label subdivision, and the outline test's pieces.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

// What the stand-ins answer; tests set it.
struct ENGVARSEAMS {
    std::string strTemplateName;   // the template name of the document's slot record
    BYTE bGenerateState;           // bit 0x04: the document needs generating
    WORD cAcross;                  // the current label or page subdivision: counts across
    WORD cDown;                    // and down
    WORD cPairedStyles;            // the paired-style count
    BYTE abOutlineOptions[2];      // the two engine option bytes; bit 0x04 outline
    BYTE bLineFlags;               // the line flags; 0x10 an outline line
    int nPrevFlagged = 1;          // what EngFindPrevFlaggedEntry answers
};
extern ENGVARSEAMS g_engVarSeams;

// SEAM: the template name kept in the slot record of the current window's document. The
// engine will keep it with the document's slot.
[[nodiscard]] std::string EngDocTemplateName();
// SEAM: the document's generate-state byte.
[[nodiscard]] BYTE EngDocGenerateState();
// SEAM: the across and down counts of the current label or page subdivision definition.
void EngSubdivisionCounts(WORD* pcAcross, WORD* pcDown);
// SEAM: the paired-style count, the two engine option bytes and the line flags of the
// insertion point's paragraph.
[[nodiscard]] WORD EngPairedStyleCount();
[[nodiscard]] BYTE EngOutlineOption(int i);
[[nodiscard]] BYTE EngCursorLineFlags();
// SEAM: the search back for the paragraph's flagged entry: 0 when found.
[[nodiscard]] int EngFindPrevFlaggedEntry();

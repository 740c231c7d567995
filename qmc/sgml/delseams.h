// delseams.h: what the SGML element tree hears of deleted codes, until the SGML layer is built.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct SGMDELSEAMS {
    BOOL fTextCode;            // SgmIsTextCode's answer
};
extern SGMDELSEAMS g_sgmDelSeams;

// SEAM: marks the element tree dirty, so that it is built again from the text. Records its call.
void SgmMarkTreeDirty();
// SEAM: reports a deleted structure code (an element's start or end) to the tree. Records the word.
void SgmReportDeletedStructure(WORD wCode);
// SEAM: reports a deleted code that the tree counts as text. Records the word.
void SgmReportDeletedText(WORD wCode);
// SEAM: whether the SGML layer counts the code as text; answers g_sgmDelSeams.fTextCode.
[[nodiscard]] BOOL SgmIsTextCode(WORD wCode);

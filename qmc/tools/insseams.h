// insseams.h: the style commands' part in code insertion, until the proofing and style
// commands are built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: inserts a code into the definition of style wStyle instead of the text (the full routine
// re-enters EngInsertCode inside the style's text). Records the style id; answers 0.
int PrfInsertIntoStyle(WORD wStyle, BYTE bGroup, BYTE bSubgroup, UINT wSizeArg, BYTE* pData, void (*pfnHook)(void*),
                       void* pArg);
// SEAM: tells the proofing layer of the writing-tools pair pending where an annotation goes
// (kind 2 with the state byte). Records the kind and the state.
void PrfNoteToolsPair(BYTE bKind, BYTE bState);

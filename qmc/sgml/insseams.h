// insseams.h: what the SGML layer hears of code insertion, until the SGML layer is built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: tells the element tree of a variable-length code written into the text while SGML is
// active. Records the word.
void SgmReportInsertedCode(WORD wCode);
// SEAM: the SGML editing mode's code hook, which takes a code instead of the text. Records the
// code word; answers 0.
int SgmCodeHook(BYTE bGroup, BYTE bSubgroup, UINT wSizeArg, const BYTE* pData);
// SEAM: positions the element tree on the sub-document of the packet. Records the packet.
void SgmPositionOnSubdoc(WORD wPacketId);

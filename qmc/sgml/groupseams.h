// groupseams.h: the SGML model's handlers of the SGML codes of group 0xE1 in an SGML document,
// and the editing layer's hooks told when the formatter enters or leaves a nested run.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the handlers of 0xE1/0x20 (element begin), 0x22 (element end), 0x24 (character
// reference), 0x26-0x29 (entity references and ignored sections), 0x2A-0x2D (marked sections and
// processing instructions); each records its call with the subgroup and answers 0.
int SgmApplyGroupE1(int replay, BYTE* pFlags, BYTE* pData, BYTE bSubgroup);
// SEAM: the nested run 0xD4/0x0E is entered, 0xD4/0x0F left; each records its call.
void SgcEngineEnterHook();
void SgcEngineLeaveHook();

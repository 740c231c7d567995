// outlineseams.h: the editing layer's part of OutlineApply until the outline commands land:
// resolving the outline definition its parameters name.
#pragma once

#include "commands/outlinerange.h"
#include "platform/win/wintypes.h"

class CQMToken;

// What the stand-ins answer from; tests set it.
struct EDTOUTLINESEAMS {
    int nResolve;              // EdtOutlineResolve's answer
};
extern EDTOUTLINESEAMS g_edtOutlineSeams;

// Bits of EdtOutlineResolve's answer.
inline constexpr int kEdtOutlineFound = 0x01;
inline constexpr int kEdtOutlineChanged = 0x04;   // the document's styles changed

// SEAM: resolves the outline definition OutlineApply's parameters name (OutlineName, or with
// SysOrUser the packed SystemStyleId): a set of bits, 0 when it cannot be resolved. Records its
// call and answers nResolve.
[[nodiscard]] int EdtOutlineResolve(CQMToken* pToken);
// SEAM: tells the owner of packet wPacket that the outline mark naming it left the text (the
// outline tools drop their reference); records the packet id.
void EdtOutlineMarkRemoved(WORD wPacket);

// namesetter.h: the file layer's setter of a file-name holder and its reading of a name kept in
// a prefix packet, as the core calls them, until the file layer lands.
#pragma once

#include "core/filname.h"

struct PFXAREA;

// Replaces the holder's form and text: an owned copy of the text (16-bit for form 4, else 8-bit)
// on the private heap; a null text leaves none. Nothing without a name record.
void FilNameSet(FILNAMEHOLDER* pHolder, WORD wForm, const void* pText);
// Replaces the holder's name by the file name the packet keeps; FALSE when it cannot be read.
BOOL FilNameLoadFromPacket(FILNAMEHOLDER* pHolder, PFXAREA* pArea, DWORD dwId);

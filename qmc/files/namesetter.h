// namesetter.h: the file layer's setter of a file-name holder and its reading of a name kept in
// a prefix packet, as the core calls them, until the file layer lands.
#pragma once

#include "core/filname.h"
#include "platform/maker/qstr/qstrtypes.h"

#include <vector>

struct PFXAREA;

// Replaces the holder's form and text: an owned copy of the text (16-bit for form 4, else 8-bit)
// on the private heap; a null text leaves none. Nothing without a name record.
void FilNameSet(FILNAMEHOLDER* pHolder, WORD wForm, const void* pText);
// Replaces the holder's name by the file name the packet keeps; FALSE when it cannot be read.
BOOL FilNameLoadFromPacket(FILNAMEHOLDER* pHolder, PFXAREA* pArea, DWORD dwId);
// Stores the holder's name in a file-name packet of type bType: packet dwId, its data replaced,
// or for 0 a new packet with one use. Answers the packet's id; 0 (nothing made or changed) for
// a holder without a name, a name that cannot be read as a path, or a packet that cannot be
// made or written.
[[nodiscard]] DWORD FilNameStoreInPacket(const FILNAMEHOLDER* pHolder, PFXAREA* pArea, DWORD dwId, BYTE bType);
// The name as the macro language writes it, as a 16-bit text with its terminator in *pText.
// FALSE (pText emptied) for a holder without a name that reads as a path.
BOOL FilNameMacroForm(const FILNAMEHOLDER* pHolder, std::vector<WCHAR16>* pText);

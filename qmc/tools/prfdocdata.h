// prfdocdata.h: what the proofing tools keep for a whole document: one prefix packet of type 5
// (flags 8) per data id, holding the id's two words and then the data.
#pragma once

#include "platform/win/wintypes.h"

struct PFXAREA;

inline constexpr BYTE kPrfDocDataPacket = 5;
inline constexpr BYTE kPrfDocDataFlags = 8;
inline constexpr LONG kPrfDocDataIdBytes = 4;

// The packet holding the document's data of the id (wId1, wId2), 0 when there is none.
[[nodiscard]] DWORD PrfFindDocumentData(PFXAREA* pArea, WORD wId1, WORD wId2);
// Writes cb bytes as the document's data of the id: the packet is made when missing (the id
// first), else the bytes go after its data (fAppend) or replace them (the packet resized). 0
// when every byte was written, else 2 (also when the packet cannot be made or resized).
[[nodiscard]] int PrfWriteDocumentData(PFXAREA* pArea, WORD wId1, WORD wId2, const void* pData, DWORD cb,
                                       BOOL fAppend);

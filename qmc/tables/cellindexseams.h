// cellindexseams.h: what the table cell index passes ask of the table engine until it lands: its
// current cell values, and the decoded form of a table packet.
#pragma once

#include "engine/keyindex.h"
#include "platform/win/wintypes.h"

// SEAM: the table engine's current cell values (its number format: attribute word and byte, and
// the cell flags byte), which the cell pass uses as its working values. The table engine will
// keep them with its cell state.
struct TBLCELLVALUES {
    WORD wAttr;
    BYTE bAttr;
    BYTE bFlags;
};
extern TBLCELLVALUES g_tblCellValues;

// SEAM: decodes a table packet's bytes into the 61-byte decoded form. The stand-in copies the
// first bytes (at most 61) and zero-fills the rest.
void TblDecodePacketBuffer(const BYTE* pPacket, DWORD cbPacket, BYTE* pDecoded);

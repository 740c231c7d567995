// cellindexseams.cpp: stand-ins of the table engine for the cell index passes.
#include "tables/cellindexseams.h"

#include "engine/seamlog.h"

#include <algorithm>
#include <cstring>

TBLCELLVALUES g_tblCellValues;

// SEAM: see cellindexseams.h.
void TblDecodePacketBuffer(const BYTE* pPacket, DWORD cbPacket, BYTE* pDecoded)
{
    EngSeamRecord("TblDecodePacketBuffer", LONG(cbPacket));
    std::memset(pDecoded, 0, 61);
    std::memcpy(pDecoded, pPacket, std::min<DWORD>(cbPacket, 61));
}

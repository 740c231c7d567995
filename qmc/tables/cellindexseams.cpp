// cellindexseams.cpp: stand-ins of the table engine and the formula store for the cell index
// passes.
#include "tables/cellindexseams.h"

#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "engine/textstore.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "tables/tblnav.h"

#include <algorithm>
#include <cstring>

TBLCELLINDEXSEAMS g_tblCellIndexSeams;
TBLCELLVALUES g_tblCellValues;

namespace {

constexpr BYTE kCisObjectBits = kEngTableIn | kEngTableFloatingCell;

void CisMoveCursorTo(DWORD dwOffset)
{
    const DWORD dwCursor = EngTextCursorOffset();
    if (dwOffset > dwCursor)
        EngTextMoveForwardLong(LONG(dwOffset - dwCursor));
    else if (dwOffset < dwCursor)
        EngTextMoveBackLong(LONG(dwCursor - dwOffset));
}

void CisEnter(const TBLTEXTOBJECT& obj)
{
    CisMoveCursorTo(obj.dwOffset);
    g_eng.doc.bTableState = BYTE((g_eng.doc.bTableState & ~kCisObjectBits) | obj.bKind);
    // The formatter's table state names the object the cursor entered, as stepping over its
    // definition code would leave it.
    g_fmtTbl.packetIds[0] = obj.wNumber;
    if (obj.bKind == kEngTableIn) {
        g_fmt.lTablePos = LONG(obj.dwOffset);
        g_fmt.iCellRow = kTblNoCell;
        g_fmt.iCellColumn = kTblNoCell;
    }
}

}  // namespace

// SEAM: see cellindexseams.h.
BOOL TblObjectAtCursor(BYTE bKind)
{
    const DWORD dwCursor = EngTextCursorOffset();
    for (const TBLTEXTOBJECT& obj : g_tblCellIndexSeams.objects) {
        if (obj.bKind == bKind && obj.dwOffset == dwCursor) {
            CisEnter(obj);
            return TRUE;
        }
    }
    return FALSE;
}

// SEAM: see cellindexseams.h.
int TblFindNextObject(BYTE bKind)
{
    // Forward from the cursor, then round from the top of the text, as the table engine's
    // search wraps.
    const DWORD dwCursor = EngTextCursorOffset();
    for (int nRound = 0; nRound < 2; ++nRound) {
        for (const TBLTEXTOBJECT& obj : g_tblCellIndexSeams.objects) {
            if (obj.bKind == bKind && (nRound == 1 || obj.dwOffset > dwCursor)) {
                CisEnter(obj);
                return 1;
            }
        }
    }
    return 0;
}

// SEAM: see cellindexseams.h.
WORD TblNameListPacket(WORD wObject)
{
    const auto it = g_tblCellIndexSeams.nameLists.find(wObject);
    return it == g_tblCellIndexSeams.nameLists.end() ? 0 : it->second;
}

// SEAM: see cellindexseams.h.
void TblDecodePacketBuffer(const BYTE* pPacket, DWORD cbPacket, BYTE* pDecoded)
{
    EngSeamRecord("TblDecodePacketBuffer", LONG(cbPacket));
    std::memset(pDecoded, 0, 61);
    std::memcpy(pDecoded, pPacket, std::min<DWORD>(cbPacket, 61));
}

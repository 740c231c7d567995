// floatcell.cpp: creating floating cells, moving to their bounds and closing them (see
// floatcell.h).
#include "tables/floatcell.h"

#include "commands/cmdframe.h"
#include "core/token.h"
#include "engine/codewriter.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/notices.h"
#include "engine/textstore.h"
#include "format/codefind.h"
#include "format/fmtstate.h"
#include "engine/deletion.h"
#include "format/state/refresh.h"
#include "platform/maker/wds/wds.h"
#include "tables/editedcell.h"
#include "tables/tblcreate.h"
#include "tables/tblnames.h"

#include <array>

namespace {

constexpr BYTE kFlBeginFlags = 0x81;        // the begin code carries its id list
constexpr BYTE kFlEndFlags = 0x01;
constexpr BYTE kFlPacketType = 103;
constexpr WORD kFlKeyValue = 2;             // a floating cell's key-index entry
constexpr UINT kFlFixedData = 6;            // number type, extra byte, error code, content flags

bool FlInFloatingCell()
{
    return (g_eng.doc.bTableState & kEngTableFloatingCell) != 0;
}

}  // namespace

int FloatingCellCreate(CQMToken*)
{
    if ((g_eng.doc.bTableState & (kEngTableIn | kEngTableFloatingCell)) != 0) {
        (void)EngQueueNoticeCode(kTblNoticeFloatInTable);
        return 0;
    }
    CmdNoteChange(0);
    (void)EngPutVarCode(kTblFloatEnd, kFlEndFlags, nullptr, 0);
    const WORD wPacket = WORD(newPrefix(g_eng.pfx.pArea, kFlPacketType, 0, 2));
    WORD wNames = 0;
    if (wPacket != 0) {
        (void)TblAddTableKey(g_eng.doc.bDocNumber, wPacket, kFlKeyValue);
        (void)TblDefineOwnName(kTblRefFloat, nullptr, wPacket, &wNames);
    }
    std::array<BYTE, 5 + kFlFixedData> src{};
    src[0] = 2;
    src[1] = BYTE(wPacket);
    src[2] = BYTE(wPacket >> 8);
    src[3] = BYTE(wNames);
    src[4] = BYTE(wNames >> 8);
    (void)EngPutVarCode(kTblFloatBegin, kFlBeginFlags, src.data(), UINT(src.size()));
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    FmtMarkDocumentChanged();
    (void)FmtRefreshAtCursor(0);
    return 0;
}

int FloatingCellBegin(CQMToken*)
{
    if (!FlInFloatingCell())
        return 0;
    if (EngFindCodeBack(kTblFloatBegin) == 0)
        (void)FmtRefreshAtCursor(0);
    return 0;
}

int FloatingCellEnd(CQMToken*)
{
    if (!FlInFloatingCell())
        return 0;
    const std::array<WORD, 1> codes{kTblFloatEnd};
    if (EngFindCodeInListForward(codes.data(), UINT(codes.size())) == 0)
        (void)FmtRefreshAtCursor(0);
    return 0;
}

void TblCloseFloatingCell()
{
    // The formatter is in the middle of a step: the begin code is sought by a raw walk back, which
    // formats nothing, and the insertion point is put back by its marker.
    const BYTE hHere = EngMarkHere();
    if (TblStepBackRawTo(kTblFloatBegin)) {
        (void)EngTextSkipCode();
        (void)EngPutVarCode(kTblFloatEnd, kFlEndFlags, nullptr, 0);
        g_eng.doc.bFmtFlags |= kEngFmtReformat;
        if ((g_tblEditedCell.bKind & kTblEditedFloatingCell) != 0)
            TblDropEditedCell();
    }
    EngMarkSeekFree(hHere);
    g_eng.doc.bTableState &= BYTE(~kEngTableFloatingCell);
}

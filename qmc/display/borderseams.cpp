// borderseams.cpp: stand-ins of the border layers and the table cell borders.
#include "display/borderseams.h"

#include "display/driver/drawctx.h"
#include "display/lines/dsptables.h"
#include "display/lines/listwalk.h"
#include "engine/seamlog.h"

// SEAM: see borderseams.h.
void DspDrawBorderRect(DRAWCTX* /*pCtx*/, LONG /*x*/, LONG y, LONG /*width*/, LONG /*height*/)
{
    EngSeamRecord("DspDrawBorderRect", y);
}

// SEAM: see borderseams.h.
void DspDrawColumnBorder(DRAWCTX* /*pCtx*/, LONG /*x*/, LONG y, LONG /*width*/, LONG /*height*/,
                         WORD /*wLineFlags*/, WORD /*wFlags*/, WORD /*wExtraFlags*/)
{
    EngSeamRecord("DspDrawColumnBorder", y);
}

// SEAM: see borderseams.h.
void DspRecordColumnBorder(DSPBOXPICTURE* /*pPicture*/, LONG /*x*/, LONG y, LONG /*width*/,
                           LONG /*height*/, WORD /*wLineFlags*/, WORD /*wFlags*/, WORD /*wExtraFlags*/)
{
    EngSeamRecord("DspRecordColumnBorder", y);
}

// SEAM: see borderseams.h.
void DspReplayColumnBorder(DSPBOXPICTURE* /*pPicture*/, DRAWCTX* /*pCtx*/)
{
    EngSeamRecord("DspReplayColumnBorder");
}

// SEAM: see borderseams.h.
void DspDrawTextBorder(DRAWCTX* /*pCtx*/, DWORD /*iBorder*/, LONG /*x*/, LONG y, LONG /*width*/,
                       LONG /*height*/, WORD /*wLineFlags*/, WORD /*wExtraFlags*/)
{
    EngSeamRecord("DspDrawTextBorder", y);
}

// SEAM: see borderseams.h.
void DspDrawRowCells(DRAWCTX* /*pCtx*/, UINT p, UINT s, POINT* /*pTopLeft*/, POINT* /*pBottomRight*/)
{
    EngSeamRecord("DspDrawRowCells", LONG((p << 8) | s));
}

// SEAM: see borderseams.h.
void DspDrawCellDiagonals(DRAWCTX* pCtx)
{
    EngSeamRecord("DspDrawCellDiagonals", LONG(pCtx->state.word[kLsCell]));
}

// SEAM: see borderseams.h.
BOOL DspRowCellAt(DRAWCTX* pCtx, DWORD* piCell, DWORD iEnd, UINT iColumn, UINT /*uMode*/)
{
    if (pCtx->lists == nullptr)
        return FALSE;
    for (; *piCell < iEnd; ++*piCell) {
        const auto* pCell = static_cast<const DSPCELL*>(
            DspSlotRecord(&pCtx->slots[kSlotCell], &pCtx->lists->list[kDspListCells], *piCell));
        if (pCell == nullptr)
            break;
        const UINT uFirst = pCell->firstColumn;
        if (iColumn >= uFirst && iColumn < uFirst + (pCell->columnSpan & 0x7F))
            return TRUE;
    }
    *piCell = iEnd;
    return FALSE;
}

// SEAM: see borderseams.h.
void* DspTableStyleFor(const void* /*pTableSides*/, const void* /*pSettings*/, WORD wNumber)
{
    EngSeamRecord("DspTableStyleFor", wNumber);
    return nullptr;
}

// SEAM: see borderseams.h.
void DspCellBorderWidths(DRAWCTX* /*pCtx*/, WORD* pwTop, WORD* pwLeft, WORD* pwBottom, WORD* pwRight)
{
    EngSeamRecord("DspCellBorderWidths");
    *pwTop = *pwLeft = *pwBottom = *pwRight = 0;
}

// SEAM: see borderseams.h.
UINT DspCellCornerJoins(DRAWCTX* /*pCtx*/, UINT uSides)
{
    EngSeamRecord("DspCellCornerJoins", LONG(uSides));
    return 0;
}

// SEAM: see borderseams.h.
void DspDrawFrameSides(DRAWCTX* /*pCtx*/, BYTE bKind, const RECT& /*rc*/, UINT uSides)
{
    EngSeamRecord("DspDrawFrameSides", LONG((UINT(bKind) << 8) | uSides));
}

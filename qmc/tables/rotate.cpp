// rotate.cpp: a cell's rotation read from its cell box (see rotate.h).
#include "tables/rotate.h"

#include "boxes/model/boxattrs.h"
#include "boxes/model/boxcode.h"
#include "boxes/seams.h"
#include "format/handlers/cellgoto.h"
#include "tables/tblnav.h"
#include "tables/tblpos.h"
#include "tables/tblstruct.h"

namespace {

constexpr BYTE kRtBoxGroup = 0xDF;
constexpr BYTE kRtQuarterShift = 2;

}  // namespace

BYTE TblCellRotation()
{
    if (!TblInTable() || TblCurrentRow() == kTblNoCell || TblIsCellCovered())
        return kTblRotationNoCell;
    FmtGotoCellStart();
    // The cursor stands before the cell's first content code.
    const WORD w = TblSkipContentCodes(0);
    if (BYTE(w) != kRtBoxGroup) {
        FmtGotoCellStart();
        return TblReadCellText(1).empty() ? kTblRotationNoCell : BYTE(0);
    }
    BOXATTRS attrs{};
    BYTE bAngle = 0;
    if (BoxLoadAttrsAtCursor(&attrs) == 0 && attrs.content.bType == kBoxCtText && attrs.content.pText != nullptr)
        bAngle = BYTE((attrs.content.pText->bRotation & kBoxRotationBits) >> kRtQuarterShift);
    BoxFreeAttrs(&attrs);
    FmtGotoCellStart();
    return bAngle;
}

// seams_s72.cpp: stand-ins for the display's selection highlighters.
#include "display/screen/seams_s72.h"

#include "engine/seamlog.h"
#include "format/fonts/invert.h"

namespace {

// The band and pages of a range inversion that is not limited to part of the view.
constexpr LONG kWholeBandHeight = 0x7FFFFFFF;
constexpr DWORD kAnyPage = 0xFFFFFFFF;
constexpr UINT kInvertSelection = 4;

}  // namespace

// SEAM: see seams_s72.h.
void DspInvertSelectionChange(LONG /*xAnchor*/, DWORD /*iAnchorLine*/, LONG xOld, DWORD iOldLine, LONG xNew,
                              DWORD iNewLine)
{
    EngSeamRecord("DspInvertSelectionChange");
    DspInvertTextRange(xOld, iOldLine, xNew, iNewLine, FALSE, 0, kWholeBandHeight, 0, kAnyPage, FALSE,
                       kInvertSelection);
}

// SEAM: see seams_s72.h.
void DspHighlightTableSelection(int /*nFirstRow*/, int /*nFirstColumn*/, int /*nLastRow*/, int /*nLastColumn*/,
                                int /*nAnchorRow*/, int /*nAnchorColumn*/, int nMode)
{
    EngSeamRecord("DspHighlightTableSelection", nMode);
}

// SEAM: see seams_s72.h.
void DspHighlightTabularColumns(LONG /*xFirst*/, LONG /*xLast*/)
{
    EngSeamRecord("DspHighlightTabularColumns");
}

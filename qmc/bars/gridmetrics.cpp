// gridmetrics.cpp: the grid picker's caption text and cell geometry.
#include "bars/gridmetrics.h"

#include "core/wndhelpers.h"
#include "format/fonts/screenfonts.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/wingdi.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cstring>
#include <string>

// Starts zeroed, and a cell size of 0 is the mark of metrics not computed yet, tested by
// BarInitDrawingResources and BarGridMetrics.
BARGRIDMETRICS g_barGrid{};

HFONT BarBarFont()
{
    if (g_appDrawObjects.hMenuFont != nullptr)
        return g_appDrawObjects.hMenuFont;
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

BOOL BarMeasureGridText()
{
    const HDC hdc = GetDC(nullptr);
    if (hdc == nullptr)
        return FALSE;
    const std::string strText = WresLoadText(kWresModuleLanguage, kBarStrGridCaption);
    // The buffer has one character more than the limit, so a caption cut to 40 still leaves index
    // 40 for the terminator.
    const size_t cch = std::min(strText.size(), size_t(kBarGridCaptionChars));
    std::memcpy(g_barGrid.szCaption, strText.data(), cch);
    g_barGrid.szCaption[cch] = '\0';
    const HGDIOBJ hOld = SelectObject(hdc, BarBarFont());
    SIZE size{};
    (void)GetTextExtentPoint32A(hdc, g_barGrid.szCaption, static_cast<int>(cch), &size);
    // An empty caption still has the font's height: the strip keeps its place.
    if (size.cy == 0) {
        TEXTMETRICA tm{};
        if (GetTextMetricsA(hdc, &tm))
            size.cy = tm.tmHeight;
    }
    // The old font goes back before the context is released, since a context should not be given
    // up with a caller's font selected.
    SelectObject(hdc, hOld);
    ReleaseDC(nullptr, hdc);
    g_barGrid.cxText = size.cx + 4;
    g_barGrid.cyText = size.cy + 2;
    return TRUE;
}

void BarComputeGridMetrics()
{
    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof ncm;
    int c = kBarGridDefaultCell;
    // Halving a menu height of 1 gives 0, which would read as not computed, so that case keeps the
    // default of 10.
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0) && ncm.iMenuHeight / 2 > 0)
        c = ncm.iMenuHeight / 2;
    g_barGrid.cCell = c;
    int cColumns = kBarGridMinColumns;
    int cxGrid = cColumns * c + 1;
    // The caption must fit above the grid: widen by whole steps while it does not.
    while (cxGrid <= g_barGrid.cxText && cColumns < kBarGridMaxColumns) {
        // With 10-pixel cells and a caption width of 190, 13 columns give 131 and 18 give 181,
        // both too narrow, and 23 give 231, which ends the loop. The steps run 13, 18, 23, 28 and
        // then 32, where the cap replaces 33.
        cColumns = std::min(cColumns + kBarGridColumnStep, kBarGridMaxColumns);
        cxGrid = cColumns * c + 1;
    }
    g_barGrid.cMinColumns = cColumns;
    g_barGrid.cMinRows = kBarGridMinRows;
    g_barGrid.cxGrid = cxGrid;
    g_barGrid.cyGrid = kBarGridMinRows * c + 1;
    g_barGrid.cyPicker = g_barGrid.cyText + g_barGrid.cyGrid;
}

int BarInitDrawingResources()
{
    const int nObjects = DspCreateMenuObjects();
    // The text is measured first because the grid's width and the picker's height are worked out
    // from it.
    if (g_barGrid.cCell == 0) {
        (void)BarMeasureGridText();
        BarComputeGridMetrics();
    }
    return nObjects;
}

const BARGRIDMETRICS& BarGridMetrics()
{
    if (g_barGrid.cCell == 0)
        (void)BarInitDrawingResources();
    return g_barGrid;
}

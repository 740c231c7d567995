// scanseams.cpp: stand-ins of the scanner connection. Each records its call.
#include "graphics/scanseams.h"

#include "engine/seamlog.h"

// SEAM: see scanseams.h.
HGFXSCAN g_hGfxScanSeam = nullptr;

HGFXSCAN GfxScanOpen(HINSTANCE /*hInstance*/, HWND /*hWndMain*/)
{
    EngSeamRecord("GfxScanOpen");
    return g_hGfxScanSeam;
}

// SEAM: see scanseams.h.
void GfxScanSelectSource(HGFXSCAN /*hScan*/)
{
    EngSeamRecord("GfxScanSelectSource");
}

// SEAM: see scanseams.h.
int GfxScanAcquire(HGFXSCAN /*hScan*/, LPCSTR /*pszFile*/)
{
    EngSeamRecord("GfxScanAcquire");
    return kGfxScanNoSource;
}

// SEAM: see scanseams.h.
void GfxScanClose(HGFXSCAN /*hScan*/)
{
    EngSeamRecord("GfxScanClose");
}

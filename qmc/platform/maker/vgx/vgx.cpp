// vgx.cpp: the window palette record and the graphics base of a view.
#include "platform/maker/vgx/vgx.h"

#include "engine/engstate.h"
#include "platform/win/heap.h"

#include <new>

GIWINPALETTE* giWinPaletteCreate(HWND hWnd)
{
    return new (std::nothrow) GIWINPALETTE{hWnd};
}

void giWinPaletteFree(GIWINPALETTE* pPalette)
{
    delete pPalette;
}

// SEAM: a graphics base with the device's extent and resolution and a count of pushed states.
CGIBASE* giBaseCreate()
{
    return static_cast<CGIBASE*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, sizeof(CGIBASE)));
}

BOOL giBaseSetup(CGIBASE* pBase, LONG lExtentX, LONG lExtentY, LONG lResX, LONG lResY)
{
    if (pBase == nullptr)
        return FALSE;
    pBase->lExtentX = lExtentX;
    pBase->lExtentY = lExtentY;
    pBase->lResX = lResX;
    pBase->lResY = lResY;
    pBase->fSetUp = TRUE;
    return TRUE;
}

void giBasePushState(CGIBASE* pBase)
{
    if (pBase != nullptr)
        ++pBase->nPushed;
}

void giBasePopTransform(CGIBASE* pBase)
{
    if (pBase != nullptr && pBase->nPushed > 0)
        --pBase->nPushed;
}

void giBaseDelete(CGIBASE* pBase)
{
    if (pBase == nullptr)
        return;
    EngHeapFree(pBase);
}

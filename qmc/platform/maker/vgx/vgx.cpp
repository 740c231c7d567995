// vgx.cpp: the window palette record and the graphics base of a view.
#include "platform/maker/vgx/vgx.h"


#include <new>

GIWINPALETTE* giWinPaletteCreate(HWND hWnd)
{
    return new (std::nothrow) GIWINPALETTE{hWnd};
}

void giWinPaletteFree(GIWINPALETTE* pPalette)
{
    delete pPalette;
}

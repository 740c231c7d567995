// tablecolseams.cpp: the web table's border stand-in (see tablecolseams.h).
#include "boxes/tablecolseams.h"

#include "engine/seamlog.h"

BOXTABLESEAMS g_boxTableSeams;

// SEAM: see tablecolseams.h.
WORD BoxBorderFromWidths(WORD wTableBorder, WORD /*wCellBorder*/)
{
    EngSeamRecord("BoxBorderFromWidths", wTableBorder);
    return g_boxTableSeams.wBorderFromWidths;
}

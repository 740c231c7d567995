// builtinseams.cpp: stand-in for the built-in table style.
#include "tables/builtinseams.h"

#include "engine/seamlog.h"

// SEAM: the table engine writes its built-in style into the packet; recorded until it lands.
void TblMakeBuiltInStyle(DWORD dwId)
{
    EngSeamRecord("TblMakeBuiltInStyle", LONG(dwId));
}

// tablefillseams.cpp: stand-in of the table's fill in the box engine's fill family.
#include "boxes/tablefillseams.h"

#include "engine/seamlog.h"

// SEAM: see tablefillseams.h.
void BoxSetTableFill(WORD wFill)
{
    EngSeamRecord("BoxSetTableFill", wFill);
}

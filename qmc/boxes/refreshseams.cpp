// refreshseams.cpp: the stand-in of the edited box's refresh.
#include "boxes/refreshseams.h"

#include "engine/seamlog.h"

// SEAM: see refreshseams.h.
void BoxRefreshEditedBox()
{
    EngSeamRecord("BoxRefreshEditedBox");
}

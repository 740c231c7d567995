// boxviewseams.cpp: the stand-in of scrolling the view to the box being edited (see boxviewseams.h).
#include "boxes/boxviewseams.h"

#include "engine/seamlog.h"

// SEAM: see boxviewseams.h.
void BoxShowInView(int nForce)
{
    EngSeamRecord("BoxShowInView", nForce);
}

// boxview.cpp: the stand-in of scrolling the view to the box being edited (see boxview.h).
#include "docwnd/boxview.h"

#include "engine/seamlog.h"

// SEAM: see boxview.h.
void BoxShowInView(int nForce)
{
    EngSeamRecord("BoxShowInView", nForce);
}

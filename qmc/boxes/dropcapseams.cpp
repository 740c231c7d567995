// dropcapseams.cpp: stand-in for the redraw kind of the edited box.
// SEAM: records the kind; see dropcapseams.h.
#include "boxes/dropcapseams.h"

#include "engine/seamlog.h"

void BoxSetEditedRedrawKind(int nKind)
{
    EngSeamRecord("BoxSetEditedRedrawKind", nKind);
}

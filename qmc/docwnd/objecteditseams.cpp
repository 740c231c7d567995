// objecteditseams.cpp: the stand-in of the end of an object's editing (see objecteditseams.h).
#include "docwnd/objecteditseams.h"

#include "engine/seamlog.h"

// SEAM: see objecteditseams.h.
void FrmEndObjectEdit()
{
    EngSeamRecord("FrmEndObjectEdit");
}

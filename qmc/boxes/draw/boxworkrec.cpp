// boxworkrec.cpp: the working record of a page entry.
#include "boxes/draw/boxworkrec.h"

#include "display/lines/dspbox.h"

BOXWORKREC* BoxWorkRecord(const DSPBOX* pBox)
{
    return static_cast<BOXWORKREC*>(pBox->contentLink);
}

// changeseams.cpp: stand-in for PrfNoteTextChanged.
#include "tools/changeseams.h"

#include "engine/seamlog.h"

// SEAM: see changeseams.h.
void PrfNoteTextChanged()
{
    EngSeamRecord("PrfNoteTextChanged");
}

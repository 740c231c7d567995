// caretseams.cpp: stand-in for EngUpdateScrollRange.
#include "engine/caretseams.h"

#include "engine/seamlog.h"

// SEAM: see caretseams.h.
void EngUpdateScrollRange()
{
    EngSeamRecord("EngUpdateScrollRange");
}

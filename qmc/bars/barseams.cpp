// barseams.cpp: stand-in of the bars' recovery after an error.
#include "bars/barseams.h"

#include "engine/seamlog.h"

// SEAM: records the call; the bars will be rebuilt from the current state.
void BarRecoverFromError()
{
    EngSeamRecord("BarRecoverFromError");
}

// barreport.cpp: stand-in for the feature-bar report of box contents (see barreport.h).
#include "frame/featbar/barreport.h"

#include "engine/seamlog.h"

// SEAM: see barreport.h.
void FrmReportFeatureBar(WORD wBar)
{
    EngSeamRecord("FrmReportFeatureBar", wBar);
}

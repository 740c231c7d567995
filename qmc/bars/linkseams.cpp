// linkseams.cpp: the bars' customisation refresh.
#include "bars/linkseams.h"

#include "engine/seamlog.h"

// SEAM: records the call; the bars will reload their customisation from the settings.
void BarRefreshCustomization(int nWhen)
{
    EngSeamRecord("BarRefreshCustomization", nWhen);
}

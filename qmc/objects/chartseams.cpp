// chartseams.cpp: the chart creation's stand-in (see chartseams.h).
#include "objects/chartseams.h"

#include "engine/seamlog.h"

OBJCHARTSEAMS g_objChartSeams{};

// SEAM: see chartseams.h.
int ObjCreateChartFromTable(const std::vector<BYTE>& link, const std::vector<BYTE>& data)
{
    EngSeamRecord("ObjCreateChartFromTable", LONG(data.size()));
    g_objChartSeams.link = link;
    g_objChartSeams.data = data;
    return 0;
}

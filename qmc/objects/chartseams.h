// chartseams.h: the chart component's creation of an embedded chart from a table's link record
// and data block, until the chart component is built.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

// The chart object's class and the names of its two storage streams (each after the character
// 0x03).
inline constexpr char kObjChartClass[] = "Showcraft.Chart.10";
inline constexpr char kObjChartLinkStream[] = "\x03QMChart.Table.ID";
inline constexpr char kObjChartDataStream[] = "\x03QMChart.DATA";

// SEAM: writes the link record and the data block into the two streams of a new storage and
// creates the embedded chart object from it (messages 4239 and 4240 on a storage failure). The
// stand-in records the call with the data block's size and keeps both records; answers 0.
int ObjCreateChartFromTable(const std::vector<BYTE>& link, const std::vector<BYTE>& data);
// What the stand-in was last given.
struct OBJCHARTSEAMS {
    std::vector<BYTE> link;
    std::vector<BYTE> data;
};
extern OBJCHARTSEAMS g_objChartSeams;

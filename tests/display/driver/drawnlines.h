// drawnlines.h: the lines a page walk drew, read back from the recording view table: every line
// the line drawer draws starts its display line (BeginDisplayLine) at its top, on the page whose
// origin SetPageOrigin set last. For the walk tests' pages 1,000 high with ten lines 100 high.
#pragma once

#include "support/recordingviewops.h"

#include <cstdio>
#include <string>
#include <vector>

// The line index (page x 10 + top / 100) of each BeginDisplayLine in the log, in order; the log
// itself is left as it is.
inline std::vector<LONG> DspDrawnLines()
{
    std::vector<LONG> v;
    long page = 0;
    for (const std::string& s : RecVopLog()) {
        long a = 0, b = 0;
        if (std::sscanf(s.c_str(), "SetPageOrigin(%ld, %ld)", &a, &b) == 2)
            page = b / 1000;
        else if (std::sscanf(s.c_str(), "BeginDisplayLine(ctx, %ld, %ld", &a, &b) == 2)
            v.push_back(LONG(page * 10 + b / 100));
    }
    return v;
}

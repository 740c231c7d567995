// errclear.cpp: clearing the error report's pending error.
#include "core/errreport.h"

#include <cstring>

void AppErrorClear(ERRORREPORT* pReport)
{
    if (pReport == nullptr)
        return;
    pReport->dwClass = 0;
    pReport->dwCode = 0;
    pReport->dwStyle = 0;
    pReport->cArgs = 0;
    std::memset(pReport->args, 0, sizeof pReport->args);
}

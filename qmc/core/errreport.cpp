// errreport.cpp: the error report's record of fatal errors.
#include "core/errreport.h"

namespace {
int s_nLastFatal = -1;
}

// SEAM: only records; the report's box and the end of the program come with the error report.
void AppErrorSetFatal(int nIndex)
{
    s_nLastFatal = nIndex;
}

int AppErrorLastFatal()
{
    return s_nLastFatal;
}

void AppErrorClearFatal()
{
    s_nLastFatal = -1;
}

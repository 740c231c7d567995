// calcstatus.cpp: the status word and its error routine.
#include "tables/calc/calcstatus.h"

#include <cerrno>
#include <cfenv>

WORD g_wCalcStatus = 0;

void CalcSetError(WORD wCode)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    errno = 0;
    g_wCalcStatus = wCode;
}

// statusseams.cpp: stand-ins for the SGML names the application bar shows.
#include "sgml/statusseams.h"

#include "platform/maker/qstr/wstr.h"

#include <cstring>

SGMSTATUSSEAM g_sgmStatusSeam;

// SEAM: see statusseams.h.
void SgmCurrentTagForStatus(LPWSTR16 pwzOut, UINT cchMax)
{
    if (cchMax == 0)
        return;
    wwstrncpy(pwzOut, g_sgmStatusSeam.wzTag, cchMax - 1);
    pwzOut[cchMax - 1] = 0;
}

// SEAM: see statusseams.h.
void SgmCompiledLogicName(LPSTR pszOut, UINT cbMax)
{
    if (cbMax == 0)
        return;
    std::strncpy(pszOut, g_sgmStatusSeam.szLogic, cbMax - 1);
    pszOut[cbMax - 1] = '\0';
}

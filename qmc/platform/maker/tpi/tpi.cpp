// tpi.cpp: engine text to 8-bit text in a bounded buffer.
#include "platform/maker/tpi/tpi.h"

#include "platform/maker/qstr/convert.h"

#include <algorithm>

UINT TpiQmToAnsiBuff(LPCWSTR16 pwzSrc, LPSTR pszDst, UINT cbDst)
{
    if (pszDst == nullptr || cbDst == 0)
        return 0;
    pszDst[0] = '\0';
    if (pwzSrc == nullptr)
        return 0;
    const UINT cbUse = std::min(cbDst, kTpiAnsiBuffMax);
    return Q6wzToazN(pszDst, pwzSrc, cbUse - 1);
}

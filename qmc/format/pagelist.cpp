// pagelist.cpp: the formatter's page list (stand-in; see pagelist.h).
#include "format/pagelist.h"

FMTPAGELIST g_fmtPages{};

// SEAM: see pagelist.h.
FMTPAGEREC* FmtLockPageRecord(DWORD i)
{
    if (i >= g_fmtPages.aPages.size())
        return nullptr;
    return &g_fmtPages.aPages[i];
}

// tph.cpp: recording stand-ins for the maker's hook-library service.
#include "platform/maker/tph/tph.h"

#include "platform/seamhook.h"

TPHSEAMS g_tphSeams;

// SEAM: the service will load the libraries listed under the version's "Third Party" key; the
// stand-in records the call and answers what the test set.
BOOL TPHRegister(HINSTANCE /*hInstance*/, LPCSTR /*pszVersion*/, DWORD /*dwFlags*/, DWORD /*dwReserved*/)
{
    EngSeamRecord("TPHRegister");
    return g_tphSeams.fRefuse ? FALSE : TRUE;
}

// SEAM: answers the count the test set.
int TPHGetDllCount()
{
    return g_tphSeams.cLibraries;
}

namespace {

TPHTOKENHANDLER s_pfnTokenHandler = nullptr;

}  // namespace

void TPHSetTokenHandler(TPHTOKENHANDLER pfn)
{
    s_pfnTokenHandler = pfn;
}

TPHTOKENHANDLER TPHTokenHandler()
{
    return s_pfnTokenHandler;
}

int TPHHandleToken(const BYTE* pPack, size_t cbPack)
{
    if (s_pfnTokenHandler == nullptr || pPack == nullptr)
        return 0;
    return s_pfnTokenHandler(pPack, cbPack);
}

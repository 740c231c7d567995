// signstate.cpp: making and freeing a document's signature state.
#include "engine/signstate.h"

#include <new>

SIGNSTATE* EngNewSignState()
{
    // The braces zero both certificate pointers, so a fresh state can be freed at once.
    return new (std::nothrow) SIGNSTATE{};
}

void EngFreeSignState(SIGNSTATE** ppState)
{
    if (ppState == nullptr || *ppState == nullptr)
        return;
    (void)CertFreeCertificateContext((*ppState)->pSigner);
    (void)CertFreeCertificateContext((*ppState)->pSigning);
    // Deleted last, since the certificate pointers are read from it.
    delete *ppState;
    *ppState = nullptr;
}

// previewseams.cpp: the stand-in of the style preview's command runner (see previewseams.h).
#include "codes/previewseams.h"

#include "core/token.h"
#include "engine/seamlog.h"

// SEAM: see previewseams.h.
int StyRunPreviewToken(CQMToken* pToken)
{
    if (pToken == nullptr)
        return 0;
    EngSeamRecord("StyRunPreviewToken", pToken->m_wNumber);
    return pToken->Send();
}

// previewseams.cpp: stand-in for ending the feature preview.
#include "bars/featprev/previewseams.h"

#include "bars/featprev/featprev.h"
#include "engine/seamlog.h"

// SEAM: see previewseams.h.
BOOL BarEndFeaturePreview()
{
    EngSeamRecord("BarEndFeaturePreview");
    if (g_pFeaturePreview != nullptr)
        g_pFeaturePreview->m_dwState &= ~CFeaturePreview::kStateShowing;
    return TRUE;
}

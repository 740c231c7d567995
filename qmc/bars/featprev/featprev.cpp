// featprev.cpp: the feature preview object pointer.
#include "bars/featprev/featprev.h"

// SEAM: the toolbar work will create the preview object and run the preview; the dispatcher
// only reads its state and sets its end flag.
CFeaturePreview* g_pFeaturePreview = nullptr;

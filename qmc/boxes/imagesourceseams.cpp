// imagesourceseams.cpp: the stand-in of a box record's image settings (see imagesourceseams.h).
#include "boxes/imagesourceseams.h"

#include "engine/seamlog.h"

std::map<const void*, BOXIMAGESOURCE> g_boxImageSourceSeam;

// SEAM: see imagesourceseams.h.
BOOL BoxImageSource(const void* pBox, BOXIMAGESOURCE* pSource)
{
    EngSeamRecord("BoxImageSource");
    const auto it = g_boxImageSourceSeam.find(pBox);
    if (it == g_boxImageSourceSeam.end())
        return FALSE;
    *pSource = it->second;
    return TRUE;
}

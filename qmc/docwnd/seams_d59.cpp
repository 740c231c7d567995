// seams_d59.cpp: the stand-in of the document window's background image (see seams_d59.h).
#include "docwnd/seams_d59.h"

BOOL g_fVwBackgroundImageSeam = FALSE;

// SEAM: see seams_d59.h.
BOOL VwHasBackgroundImage()
{
    return g_fVwBackgroundImageSeam;
}

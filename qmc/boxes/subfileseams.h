// subfileseams.h: the box engine's comparison of two packets opened as files, until the box
// engine lands.
#pragma once

#include "platform/win/wintypes.h"

struct WFILE;

// SEAM: 0 when the two files (packets opened as sub-files) hold equal content, else 1. The box
// engine will compare the pictures they hold; the stand-in compares their bytes from where
// each stands to its end. Records its call.
[[nodiscard]] int BoxCompareSubfiles(WFILE* pA, WFILE* pB);

// findseams.h: the find engine's search and its wrap setting as the external function codes use
// them, until the find engine is built.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

inline constexpr WCHAR16 kFndExternalCode = 0xFC65;   // the find code of external function codes
inline constexpr UINT kFndBackward = 1664;
inline constexpr UINT kFndForward = 1152;

// SEAM: the "SearchWrap" setting of the find engine; the stand-in keeps it here.
extern BOOL g_fFndSearchWrap;

// SEAM: the engine search of pwzPattern from the cursor (kFndForward or kFndBackward); 0 when
// found, the cursor just after the match; 1 when not, the cursor where it was. The stand-in finds
// only external function codes (the pattern's first character kFndExternalCode) with the code
// searches, coming round through the other end of the text while the wrap setting is on, and
// records its call with the options.
int FndRunSearch(LPCWSTR16 pwzPattern, UINT uOptions);

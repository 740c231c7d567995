// datasourceseams.h: the merge's resolution of a name that may name a data source, as the file
// library asks it for a macro-language file name, until the merge's data sources are built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: when pszName names a merge data source, rewrites it in place (its resolved path, also
// into pszOut when given) and answers non-zero; pReserved1 and pReserved2 are null. No data
// source exists before the merge is built, so the stand-in records its call and answers 0 with
// the name unchanged.
int MrgResolveDataSourceName(LPSTR pszName, void* pReserved1, void* pReserved2, LPSTR pszOut);

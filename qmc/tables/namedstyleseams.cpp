// namedstyleseams.cpp: the stand-in of the table code's named table styles.
#include "tables/namedstyleseams.h"

#include "engine/seamlog.h"

TBLNAMEDSEAMS g_tblNamedSeams{};

// SEAM: see namedstyleseams.h.
WORD TblGetNamedStyle(SHORT nLength, LPCWSTR16 /*pwzName*/, int /*nFlag*/)
{
    EngSeamRecord("TblGetNamedStyle", nLength);
    return g_tblNamedSeams.wStyle;
}

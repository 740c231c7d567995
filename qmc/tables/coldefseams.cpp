// coldefseams.cpp: the stand-in rewrite of a table's column definitions (see coldefseams.h).
#include "tables/coldefseams.h"

#include "engine/seamlog.h"
#include "format/fmtstate.h"

// SEAM: see coldefseams.h.
void TblWriteColumnDefs()
{
    EngSeamRecord("TblWriteColumnDefs", LONG(g_fmt.cTableColumns));
}

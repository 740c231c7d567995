// tablerecord.cpp: the preparation of the table layout record (see tablerecord.h).
#include "tables/tablerecord.h"

#include "engine/seamlog.h"
#include "tables/tblskew.h"

// SEAM: see tablerecord.h.
void TblPrepareRecord()
{
    EngSeamRecord("TblPrepareRecord", LONG(g_tblLayout.stylePacket));
    TblLayoutApplyStylePacket();
}

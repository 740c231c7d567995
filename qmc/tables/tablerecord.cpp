// tablerecord.cpp: the table layout record and its preparation (see tablerecord.h).
#include "tables/tablerecord.h"

#include "engine/seamlog.h"
#include "tables/tblskew.h"

TBLLAYOUT g_tblLayout{};

// SEAM: see tablerecord.h.
void TblPrepareRecord()
{
    EngSeamRecord("TblPrepareRecord", LONG(g_tblLayout.stylePacket));
    TblLayoutApplyStylePacket();
}

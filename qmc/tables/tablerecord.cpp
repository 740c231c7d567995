// tablerecord.cpp: the stand-in table record and its layout (see tablerecord.h).
#include "tables/tablerecord.h"

#include "engine/seamlog.h"
#include "tables/tblskew.h"

TBLRECORD g_tblRecord{};

// SEAM: see tablerecord.h.
void TblPrepareRecord()
{
    EngSeamRecord("TblPrepareRecord", LONG(g_tblRecord.cColumns));
    TblLayoutApplyStylePacket();
}

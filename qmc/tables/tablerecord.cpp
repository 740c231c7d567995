// tablerecord.cpp: the stand-in table record and its layout (see tablerecord.h).
#include "tables/tablerecord.h"

#include "engine/seamlog.h"

TBLRECORD g_tblRecord{};

namespace {

WORD TrWord(const BYTE* p)
{
    return WORD(p[0] | (p[1] << 8));
}

BYTE* TrPutWord(BYTE* p, WORD w)
{
    p[0] = BYTE(w);
    p[1] = BYTE(w >> 8);
    return p + 2;
}

}  // namespace

void TblColRecRead(const BYTE* p, TBLCOLREC* pRec)
{
    TBLCOLREC& r = *pRec;
    r.flags = p[0];
    r.awSize = {TrWord(p + 1), TrWord(p + 3), TrWord(p + 5)};
    r.awAlign = {TrWord(p + 7), TrWord(p + 9)};
    r.alignFlags = p[11];
    r.awBorder = {TrWord(p + 12), TrWord(p + 14)};
    r.shading = p[16];
    r.attr = TrWord(p + 17);
}

BYTE* TblColRecWrite(BYTE* p, const TBLCOLREC& r)
{
    *p++ = r.flags;
    for (WORD w : r.awSize)
        p = TrPutWord(p, w);
    for (WORD w : r.awAlign)
        p = TrPutWord(p, w);
    *p++ = r.alignFlags;
    for (WORD w : r.awBorder)
        p = TrPutWord(p, w);
    *p++ = r.shading;
    return TrPutWord(p, r.attr);
}

// SEAM: see tablerecord.h.
void TblPrepareRecord()
{
    EngSeamRecord("TblPrepareRecord", LONG(g_tblRecord.cColumns));
}

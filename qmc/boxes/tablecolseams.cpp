// tablecolseams.cpp: the stand-in column block reader (see tablecolseams.h).
#include "boxes/tablecolseams.h"

#include "engine/seamlog.h"
#include "tables/tablerecord.h"

namespace {

WORD TcWord(const BYTE* p)
{
    return WORD(p[0] | (p[1] << 8));
}

}  // namespace

// SEAM: see tablecolseams.h.
UINT EngParseTableColumns(const BYTE* pBlock, UINT cbBlock)
{
    UINT c = 0;
    for (; c < kTblMaxColumns && (c + 1) * kTblColRecSaved <= cbBlock; ++c) {
        const BYTE* p = pBlock + c * kTblColRecSaved;
        TBLCOLREC& r = g_tblRecord.columns[c];
        r.flags = p[0];
        r.awSize = {TcWord(p + 1), TcWord(p + 3), TcWord(p + 5)};
        r.awAlign = {TcWord(p + 7), TcWord(p + 9)};
        r.alignFlags = p[11];
        r.awBorder = {TcWord(p + 12), TcWord(p + 14)};
        r.shading = p[16];
        r.attr = TcWord(p + 17);
    }
    g_tblRecord.cColumns = c;
    EngSeamRecord("EngParseTableColumns", LONG(c));
    return c;
}

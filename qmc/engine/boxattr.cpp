// boxattr.cpp: packed attribute records of boxes, read with every size checked: a damaged
// record from a document file is refused, never read past.
#include "engine/boxattr.h"

int BoxReadAttrRecord(const BYTE* p, size_t cbAvail, BOXATTRREC* pRec)
{
    if (p == nullptr || cbAvail < kBoxAttrHeader)
        return 1;
    const UINT cb = UINT(p[0] | (p[1] << 8));
    if (cb < kBoxAttrHeader || cb > cbAvail)
        return 1;
    BOXATTRREC rec{cb, p[2], 0, nullptr, nullptr, 0};
    UINT off = kBoxAttrHeader;
    if ((rec.bFlags & kBoxAttrHasIds) != 0) {
        if (off + 1 > cb)
            return 1;
        rec.nIds = p[off];
        off += 1;
        if (2 * rec.nIds > cb - off)
            return 1;
        rec.pIds = p + off;
        off += 2 * rec.nIds;
    }
    rec.pData = p + off;
    rec.cbData = cb - off;
    *pRec = rec;
    return 0;
}

// stylecontent.cpp: a style's content read into the work buffer and sized again.
#include "commands/stylecontent.h"

#include "codes/stylerecord.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/pfxcontext.h"
#include "engine/stylepackets.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"

namespace {

// Sums in 64 bits, so that sizes from a damaged file cannot wrap.
unsigned long long Sections(const STYRECORD& r, size_t n)
{
    unsigned long long cb = 0;
    for (size_t i = 0; i < n; ++i)
        cb += r.acbSection[i];
    return cb;
}

} // namespace

int EdtReadStyleContent(WORD wId, const STYRECORD* pEntry)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr || g_eng.pWorkBuffer == nullptr)
        return 1;
    const unsigned long long cbContent = Sections(*pEntry, kStyRecordSections);
    if (cbContent > kEngWorkBufferSize)
        return 1;
    const unsigned long long llAt = (unsigned long long)pEntry->cbName + kPfxStyleHeaderBytes;
    const LONG lPacket = getPrefixSize(pArea, wId);
    if (lPacket < 0 || llAt + cbContent > (unsigned long long)lPacket)
        return 1;
    if (cbContent == 0)
        return 0;
    if (readPrefixData(pArea, wId, LONG(llAt), g_eng.pWorkBuffer, LONG(cbContent)) != LONG(cbContent))
        return kWioErrIo;
    return 0;
}

BOOL EdtStyleContentSizes(STYRECORD* pEntry, DWORD cbContent)
{
    const unsigned long long cbFirst = Sections(*pEntry, kStyRecordSections - 1);
    if (cbFirst > cbContent)
        return FALSE;
    pEntry->bFlags |= kEdtStyleContentRead;
    pEntry->acbSection[kStyRecordSections - 1] = DWORD(cbContent - cbFirst);
    return TRUE;
}

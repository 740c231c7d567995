// importseams.cpp: stand-ins for the reference tools' part in a packet import.
#include "reference/importseams.h"

#include "engine/pfxcontext.h"
#include "engine/seamlog.h"
#include "platform/maker/wds/wds.h"

#include <cstring>
#include <vector>

REFIMPORTSEAMS g_refImportSeams{};

namespace {
constexpr BYTE kRefTypeReference = 15;
}  // namespace

// SEAM: the reference tools check the packet's contents; the stand-in answers the switch.
int RefAcceptImportedPacket(DWORD dwId, BYTE bByte2)
{
    EngSeamRecord("RefAcceptImportedPacket", LONG(dwId) | (LONG(bByte2) << 16));
    return g_refImportSeams.fRefuse ? 1 : 0;
}

// SEAM: the reference tools compare what the references mean; the stand-in compares bytes.
WORD RefFindEqualPacket(const BYTE* pData, LONG cb)
{
    EngSeamRecord("RefFindEqualPacket", cb);
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr || pData == nullptr || cb < 0)
        return 0;
    std::vector<BYTE> doc;
    for (DWORD dwId = getPrefix(pArea, kRefTypeReference, 1); dwId != 0;
         dwId = getPrefix(pArea, kRefTypeReference, dwId + 1)) {
        if (getPrefixSize(pArea, dwId) != cb)
            continue;
        doc.assign(size_t(cb), 0);
        if (cb == 0 || (readPrefixData(pArea, dwId, 0, doc.data(), cb) == cb && std::memcmp(doc.data(), pData, size_t(cb)) == 0))
            return WORD(dwId);
    }
    return 0;
}

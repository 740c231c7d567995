// nameseams.cpp: the stand-in of the file-name packet.
#include "files/nameseams.h"

#include "engine/seamlog.h"
#include "platform/maker/wds/wds.h"

#include <vector>

// SEAM: see nameseams.h.
WORD FilNamePacketCreate(PFXAREA* pArea, LPCWSTR16 pwzName)
{
    WORD wId = 0;
    if (pArea != nullptr && pwzName != nullptr) {
        std::vector<BYTE> data;
        // Both bytes are stored before the unit is tested, so the terminator goes in too: "AB"
        // gives 41 00 42 00 00 00, six bytes.
        for (size_t i = 0;; ++i) {
            data.push_back(BYTE(pwzName[i]));
            data.push_back(BYTE(pwzName[i] >> 8));
            if (pwzName[i] == 0)
                break;
        }
        const DWORD dwId = newPrefix(pArea, kFilNamePacketType, 0, LONG(data.size()));
        // An id above 0xFFFF does not fit the WORD answer; such a packet, or one written short, is
        // deleted again.
        if (dwId != 0 && dwId <= 0xFFFF &&
            writePrefixData(pArea, dwId, 0, data.data(), LONG(data.size())) == LONG(data.size()))
            wId = WORD(dwId);
        else if (dwId != 0)
            deleteSinglePrefix(pArea, dwId);
    }
    EngSeamRecord("FilNamePacketCreate", wId);
    return wId;
}

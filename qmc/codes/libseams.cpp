// libseams.cpp: stand-ins of the style library's selection and packet copy.
#include "codes/libseams.h"

#include "engine/docslots.h"
#include "engine/pfxcontext.h"
#include "engine/seamlog.h"
#include "platform/maker/wds/wds.h"

#include <vector>

STYLIBSEAMS g_styLibSeams{};

// SEAM: see libseams.h.
int CmdSelectStyleLibrary(int nMode, CQMToken* /*pToken*/)
{
    EngSeamRecord("CmdSelectStyleLibrary", nMode);
    return g_styLibSeams.nSelectLibrary;
}

// SEAM: see libseams.h.
void StyCopyLibraryPacket(WORD wPacket, int nLibrary, int /*nStartLibrary*/)
{
    EngSeamRecord("StyCopyLibraryPacket", wPacket);
    const int iSlot = EngSlotOfKey(BYTE(nLibrary));
    PFXAREA* pTarget = PfxBoundArea();
    if (iSlot < 0 || pTarget == nullptr)
        return;
    PFXAREA* pSource = EngDocSlotTable()[iSlot].pArea;
    const LONG cb = pSource != nullptr ? getPrefixSize(pSource, wPacket) : -1;
    if (cb < 2)
        return;
    std::vector<BYTE> data(size_t(cb), 0);
    if (readPrefixData(pSource, wPacket, 0, data.data(), cb) != cb)
        return;
    // The child list (a count and that many ids) is left empty: its ids name the library's packets.
    const size_t cbList = 2 + 2 * size_t(WdsGetU16(data.data()));
    if (cbList > data.size())
        return;
    data.erase(data.begin() + 2, data.begin() + std::ptrdiff_t(cbList));
    data[0] = data[1] = 0;
    const DWORD id = newPrefix(pTarget, BYTE(getPrefixType(pSource, wPacket)), BYTE(getPrefixFlags(pSource, wPacket)), 0);
    if (id != 0 && writePrefixData(pTarget, id, 0, data.data(), LONG(data.size())) != LONG(data.size()))
        (void)deletePrefix(pTarget, id);
}

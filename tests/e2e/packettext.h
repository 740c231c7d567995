// packettext.h: the bytes of a packet of the current document, and the text a text packet holds,
// for end-to-end checks of what a box keeps in its packets.
#pragma once

#include "engine/engstate.h"
#include "platform/maker/wds/wds.h"

#include <string>
#include <vector>

// The bytes of a packet of the current document (none for id 0 or a packet it lacks).
inline std::vector<BYTE> E2EPacketBytes(WORD wId)
{
    std::vector<BYTE> data;
    PFXAREA* pArea = g_eng.pfx.pArea;
    const LONG cb = wId != 0 ? getPrefixSize(pArea, wId) : 0;
    if (cb <= 0)
        return data;
    data.resize(size_t(cb));
    if (readPrefixData(pArea, wId, 0, data.data(), cb) != cb)
        data.clear();
    return data;
}

// The printable characters of a text packet's text (behind its header).
inline std::string E2EPacketSource(WORD wId)
{
    const std::vector<BYTE> data = E2EPacketBytes(wId);
    std::string s;
    if (data.size() < 6)
        return s;
    for (size_t i = WdsGetU32(&data[2]); i < data.size(); ++i)
        if (data[i] >= 0x20 && data[i] < 0x7F)
            s += char(data[i]);
    return s;
}

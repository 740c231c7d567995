// wdstest.h: helpers shared by the prefix packet tests: an area that frees itself, a
// description of everything an area holds (to compare areas, or one area before and after a
// failed call), and packets made from literal bytes.
#pragma once

#include "platform/maker/wds/wds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct AREAGUARD {
    PFXAREA* p = newPrefixArea();
    AREAGUARD() = default;
    AREAGUARD(const AREAGUARD&) = delete;
    AREAGUARD& operator=(const AREAGUARD&) = delete;
    ~AREAGUARD() { freePrefixArea(p); }
};

// One line per packet: id, type, flags, counts, size and data, in id order, then the bound.
inline std::string AreaDump(PFXAREA* pArea)
{
    std::string s;
    const LONG lBound = getPrefixCount(pArea, 0);
    for (DWORD id = 1; id < static_cast<DWORD>(lBound); ++id) {
        const LONG lSize = getPrefixSize(pArea, id);
        if (lSize < 0)
            continue;
        std::string data(static_cast<size_t>(lSize), '\0');
        const LONG lRead = readPrefixData(pArea, id, 0, data.data(), lSize);
        s += std::to_string(id) + ": type " + std::to_string(getPrefixType(pArea, id)) + " flags "
            + std::to_string(getPrefixFlags(pArea, id)) + " uses " + std::to_string(getPrefixCount(pArea, id))
            + " hidden " + std::to_string(getHiddenPrefixCount(pArea, id)) + " size " + std::to_string(lSize)
            + " read " + std::to_string(lRead) + " [" + data + "]\n";
    }
    return s + "bound " + std::to_string(lBound) + "\n";
}

// A new packet holding the bytes of text.
inline DWORD AddPacket(PFXAREA* pArea, BYTE bType, BYTE bFlags, const std::string& text)
{
    const DWORD id = newPrefix(pArea, bType, bFlags, 0);
    if (id != 0 && !text.empty()) {
        EXPECT_EQ(writePrefixData(pArea, id, 0, text.data(), static_cast<LONG>(text.size())), static_cast<LONG>(text.size()));
    }
    return id;
}

// The whole data of a packet.
inline std::string PacketBytes(PFXAREA* pArea, DWORD id)
{
    const LONG lSize = getPrefixSize(pArea, id);
    if (lSize < 0)
        return "<missing>";
    std::string s(static_cast<size_t>(lSize), '\0');
    if (readPrefixData(pArea, id, 0, s.data(), lSize) != lSize)
        return "<unreadable>";
    return s;
}

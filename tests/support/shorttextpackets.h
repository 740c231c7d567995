// shorttextpackets.h: short text packets (the page-number texts) for the tests of their readers:
// packets of the current prefix area, in an area of their own when the fixture has none.
#pragma once

#include "engine/engstate.h"
#include "platform/maker/wds/wds.h"

#include <vector>

class CShortTextPackets {
public:
    CShortTextPackets() = default;
    CShortTextPackets(const CShortTextPackets&) = delete;
    CShortTextPackets& operator=(const CShortTextPackets&) = delete;
    ~CShortTextPackets() { Release(); }

    // Packet id holds exactly the bytes (none: an empty packet).
    void Set(WORD wId, const std::vector<BYTE>& bytes)
    {
        if (g_eng.pfx.pArea == nullptr) {
            m_pOwn = newPrefixArea();
            g_eng.pfx.pArea = m_pOwn;
        }
        PFXAREA* pArea = g_eng.pfx.pArea;
        if (getPrefixSize(pArea, wId) < 0)
            (void)forceNewPrefix(pArea, wId, kType, 0, LONG(bytes.size()));
        else
            (void)setPrefixSize(pArea, wId, LONG(bytes.size()));
        if (!bytes.empty())
            (void)writePrefixData(pArea, wId, 0, bytes.data(), LONG(bytes.size()));
    }
    // Gives the area of its own back (the fixture's own area stays).
    void Release()
    {
        if (m_pOwn == nullptr)
            return;
        if (g_eng.pfx.pArea == m_pOwn)
            g_eng.pfx.pArea = nullptr;
        freePrefixArea(m_pOwn);
        m_pOwn = nullptr;
    }

private:
    static constexpr BYTE kType = 40;
    PFXAREA* m_pOwn = nullptr;
};

// areatest.h: the fixture of tests that read packets through the cache: a text fixture with a
// fresh prefix area bound for the cache readers.
#pragma once

#include "engine/pfxcontext.h"
#include "engine/steptest.h"
#include "engine/readers.h"
#include "platform/maker/wds/wds.h"

#include <string>

class AreaTest : public StepTest {
protected:
    PFXAREA* m_pArea = nullptr;
    void SetUp() override
    {
        StepTest::SetUp();
        m_pArea = newPrefixArea();
        ASSERT_NE(m_pArea, nullptr);
        PfxBindCacheReaders(m_pArea);
    }
    void TearDown() override
    {
        PfxBindCacheReaders(nullptr);
        freePrefixArea(m_pArea);
        StepTest::TearDown();
    }
    // A packet of type bType and flags bFlags holding the bytes; its id.
    WORD Packet(const BYTES& data, BYTE bFlags = 0, BYTE bType = 1)
    {
        const DWORD id = newPrefix(m_pArea, bType, bFlags, LONG(data.size()));
        EXPECT_NE(id, 0u);
        if (!data.empty()) {
            EXPECT_EQ(writePrefixData(m_pArea, id, 0, data.data(), LONG(data.size())), LONG(data.size()));
        }
        return WORD(id);
    }
    // A text packet holding the codes in one piece (header: piece count, text start, its length).
    WORD TextPacket(const BYTES& text)
    {
        BYTES v{1, 0, 10, 0, 0, 0, BYTE(text.size()), BYTE(text.size() >> 8), 0, 0};
        v.insert(v.end(), text.begin(), text.end());
        return Packet(v, kPfxFlagText, 'T');
    }
};

// The 16-bit characters of s, low byte first, and a zero word.
inline BYTES Utf16z(const std::u16string& s)
{
    BYTES v;
    for (char16_t ch : s) {
        v.push_back(BYTE(ch));
        v.push_back(BYTE(ch >> 8));
    }
    v.push_back(0);
    v.push_back(0);
    return v;
}

// pfxbuild.h: builders of small style, outline definition and box style packets from a few
// fields, and a fixture with a prefix area bound for the packet cache.
#pragma once

#include "engine/enginetest.h"

#include "engine/docslots.h"

#include "engine/packchar.h"
#include "engine/pfxcontext.h"
#include "platform/maker/wds/wds.h"

#include <array>
#include <string>
#include <vector>

namespace pfxbuild {

using BYTES = std::vector<BYTE>;

inline void PutWord(BYTES& b, size_t at, WORD w)
{
    if (b.size() < at + 2)
        b.resize(at + 2);
    b[at] = BYTE(w);
    b[at + 1] = BYTE(w >> 8);
}

// A 0xD4 code of subgroup bSub: its flags byte, with bit 0x80 the count and the ids, then one
// data byte's worth of filler and the trailer (size word, lead byte).
inline BYTES RefCode(BYTE bSub, BYTE bFlags, std::vector<WORD> ids)
{
    const WORD cb = WORD((bFlags & 0x80) != 0 ? 12 + 2 * ids.size() : 11);
    BYTES v{0xD4, bSub, BYTE(cb), BYTE(cb >> 8), bFlags};
    if ((bFlags & 0x80) != 0) {
        v.push_back(BYTE(ids.size()));
        for (WORD w : ids) {
            v.push_back(BYTE(w));
            v.push_back(BYTE(w >> 8));
        }
    }
    v.insert(v.end(), {1, 0, 0x55, BYTE(cb), BYTE(cb >> 8), 0xD4});
    return v;
}

// The parts one after another.
inline BYTES Cat(std::initializer_list<BYTES> parts)
{
    BYTES v;
    for (const BYTES& p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

// A name as 16-bit characters from offset at, with its terminator unless told otherwise.
inline void PutName(BYTES& b, size_t at, const std::u16string& name, bool bTerminate = true)
{
    for (size_t i = 0; i < name.size(); ++i)
        PutWord(b, at + 2 * i, WORD(name[i]));
    if (bTerminate)
        PutWord(b, at + 2 * name.size(), 0);
}

// The data of a style packet: kind at 26, flags at 27, checksum at 28, name from 32.
inline BYTES Style(BYTE bKind, BYTE bFlags, WORD wHeader, const std::u16string& name)
{
    BYTES b(32, 0);
    b[26] = bKind;
    b[27] = bFlags;
    PutWord(b, 28, wHeader);
    PutName(b, 32, name);
    return b;
}

// The data of an outline definition: flags at 18, header word at 19, name from 47.
inline BYTES Outline(BYTE bFlags, WORD wHeader, const std::u16string& name)
{
    BYTES b(47, 0);
    b[18] = bFlags;
    PutWord(b, 19, wHeader);
    PutName(b, 47, name);
    return b;
}

// A box or table style: a child list of n ids, the flag byte at 2n + 7, a name after it.
inline BYTES Box(WORD n, BYTE bFlags)
{
    BYTES b(2 * size_t(n) + 12, 0);
    PutWord(b, 0, n);
    for (WORD i = 0; i < n; ++i)
        PutWord(b, 2 + 2 * size_t(i), WORD(100 + i));
    b[2 * size_t(n) + 7] = bFlags;
    return b;
}

// A whole outline definition: 8 children (level ids 1 to 8), flags, header word, eight code
// bytes, the offsets of the second name and the level names, the names, then 8 option bytes.
inline BYTES OutlineDefinition(BYTE bFlags, const std::u16string& name, const std::u16string& second,
                               const std::vector<std::u16string>& levels)
{
    BYTES b(47, 0);
    PutWord(b, 0, 8);
    for (size_t i = 0; i < 8; ++i) {
        PutWord(b, 2 + 2 * i, WORD(200 + i));
        b[21 + i] = BYTE(i);
    }
    b[18] = bFlags;
    PutName(b, 47, name);
    PutWord(b, 29, WORD(b.size()));
    PutName(b, b.size(), second);
    for (size_t i = 0; i < 8; ++i) {
        PutWord(b, 31 + 2 * i, WORD(b.size()));
        PutName(b, b.size(), i < levels.size() ? levels[i] : u"");
    }
    for (BYTE i = 0; i < 8; ++i)
        b.push_back(BYTE(i % 4));
    return b;
}

// A style packet: one child, four sections, kind, the word at 2, names and text.
inline BYTES StylePacket(BYTE bKind, WORD wLead, const std::u16string& name, const std::array<BYTES, 4>& sections)
{
    BYTES b = Style(bKind, 0, 0, name);
    PutWord(b, 0, 1);
    PutWord(b, 2, wLead);
    PutWord(b, 4, 4);
    const DWORD dwText = DWORD(b.size());
    auto put32 = [&](size_t at, DWORD v) { PutWord(b, at, WORD(v)); PutWord(b, at + 2, WORD(v >> 16)); };
    put32(6, dwText);
    for (size_t i = 0; i < 4; ++i) {
        put32(10 + 4 * i, DWORD(sections[i].size()));
        b.insert(b.end(), sections[i].begin(), sections[i].end());
    }
    PutWord(b, 30, WORD(32 + 2 * name.size() + 2));
    return b;
}

// The name of 16-bit characters at an offset of a packet's bytes, up to its terminator.
inline std::u16string NameAt(const BYTES& b, size_t at)
{
    std::u16string s;
    for (; at + 1 < b.size() && (b[at] | b[at + 1]) != 0; at += 2)
        s += char16_t(b[at] | (b[at + 1] << 8));
    return s;
}

// The packed name of a system number as a 16-bit text: one character.
inline std::u16string Packed(UINT n)
{
    BYTE ab[4];
    EngPackCharCode(n, ab);
    return std::u16string(1, char16_t(ab[0] | (ab[1] << 8)));
}

inline std::string Utf8(const WCHAR16* psz)
{
    std::string s;
    for (; *psz != 0; ++psz)
        s += *psz < 0x80 ? char(*psz) : '?';
    return s;
}

// A template open in slot 0 (the default template) or 1 (the additional one) with an empty
// prefix area of its own, closed again when the object goes.
class TemplateSlot {
public:
    explicit TemplateSlot(int nSlot) : m_pSlot(&EngDocSlotTable()[nSlot])
    {
        m_pSlot->pArea = newPrefixArea();
        m_pSlot->wDataStore = WORD(100 + nSlot);
    }
    ~TemplateSlot()
    {
        freePrefixArea(m_pSlot->pArea);
        m_pSlot->pArea = nullptr;
        m_pSlot->wDataStore = 0;
    }
    TemplateSlot(const TemplateSlot&) = delete;
    TemplateSlot& operator=(const TemplateSlot&) = delete;
    DWORD Add(BYTE bType, const BYTES& data)
    {
        const DWORD id = newPrefix(m_pSlot->pArea, bType, 0, 0);
        writePrefixData(m_pSlot->pArea, id, 0, data.data(), LONG(data.size()));
        return id;
    }
    PFXAREA* Area() const { return m_pSlot->pArea; }

private:
    DOCSLOT* m_pSlot;
};

}   // namespace pfxbuild

class PfxAreaTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_pArea = newPrefixArea();
        ASSERT_NE(m_pArea, nullptr);
        PfxBindCacheReaders(m_pArea);
        m_cBaseBlocks = PlatHeapBlockCount(EngHeap());
    }
    void TearDown() override
    {
        PfxBindCacheReaders(nullptr);
        // Freeing the area runs every entry's release once: the engine heap is back where it was.
        freePrefixArea(m_pArea);
        EXPECT_EQ(PlatHeapBlockCount(EngHeap()), m_cBaseBlocks) << "cache entries leaked";
        EngineTest::TearDown();
    }

    DWORD Add(BYTE bType, const pfxbuild::BYTES& data, PFXAREA* pArea = nullptr)
    {
        if (pArea == nullptr)
            pArea = m_pArea;
        const DWORD id = newPrefix(pArea, bType, 0, 0);
        EXPECT_NE(id, 0u);
        if (!data.empty()) {
            EXPECT_EQ(writePrefixData(pArea, id, 0, data.data(), LONG(data.size())), LONG(data.size()));
        }
        return id;
    }

    PFXAREA* m_pArea = nullptr;
    size_t m_cBaseBlocks = 0;
};

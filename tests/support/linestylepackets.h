// linestylepackets.h: line style packets ('B') at chosen ids of the bound prefix area for the
// tests of code that loads line styles (BoxLoadLineStyle): a fresh area is made and bound when
// none is, and unbound and freed again at the end.
#pragma once

#include "engine/linestyles.h"
#include "engine/pfxcontext.h"
#include "platform/maker/wds/wds.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

class LineStylePackets {
public:
    LineStylePackets()
    {
        if (PfxBoundArea() != nullptr)
            return;
        m_pOwn = newPrefixArea();
        PfxBindCacheReaders(m_pOwn);
    }
    ~LineStylePackets()
    {
        if (m_pOwn == nullptr)
            return;
        PfxBindCacheReaders(nullptr);
        freePrefixArea(m_pOwn);
    }
    LineStylePackets(const LineStylePackets&) = delete;
    LineStylePackets& operator=(const LineStylePackets&) = delete;

    // Writes the record as line style packet wId (made when missing).
    void Put(WORD wId, const LINESTYLEREC& rec)
    {
        PFXAREA* pArea = PfxBoundArea();
        if (getPrefixType(pArea, wId) != kPfxTypeLineStyle) {
            ASSERT_EQ(forceNewPrefix(pArea, wId, kPfxTypeLineStyle, kLineStyleFlags, 0), DWORD(wId));
        }
        ASSERT_EQ(EngLineStyleWrite(wId, &rec), 0);
    }
    // Cuts packet wId to one byte, so that it can no longer be read.
    void Damage(WORD wId) { ASSERT_EQ(setPrefixSize(PfxBoundArea(), wId, 1), 0); }
    // A line style of one line of width wWidth (black, solid).
    static LINESTYLEREC OneLine(WORD wWidth)
    {
        LINESTYLEREC r{};
        LINESEGMENT s{};
        s.wWidth = wWidth;
        r.segments = {s};
        r.wTotal = wWidth;
        return r;
    }

    // A line style of the given lines, outermost first: {width, spacing after it} (black, solid),
    // its total the widths and the spacings between the lines.
    static LINESTYLEREC Lines(std::initializer_list<std::pair<WORD, WORD>> lines)
    {
        LINESTYLEREC r{};
        for (const auto& [w, sp] : lines) {
            LINESEGMENT s{};
            s.wWidth = w;
            s.wSpacing = sp;
            r.segments.push_back(s);
            r.wTotal = WORD(r.wTotal + w);
        }
        for (size_t i = 0; i + 1 < r.segments.size(); ++i)
            r.wTotal = WORD(r.wTotal + r.segments[i].wSpacing);
        return r;
    }

private:
    PFXAREA* m_pOwn = nullptr;
};

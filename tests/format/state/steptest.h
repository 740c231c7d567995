// steptest.h: the formatting fixture of the formatter's step tests: a current text built from a
// list of codes, a width record of known widths for the current font, and readers of the
// running measures.
#pragma once

#include "engine/codetext.h"
#include "engine/texttest.h"

#include "format/fmtstate.h"
#include "format/fonts/fontcache.h"

#include <cstring>
#include <tuple>
#include <vector>

class StepTest : public TextTest {
protected:
    // Widths of the fixture's font: entry 0 (the fallback) 77; 'a' to 'z' 10 + their index,
    // except 'q', whose entry is 0; set 1 characters 0x20-0x7F 40, except 0x0150, which is 0.
    static constexpr WORD kFirstEntry = 77;
    static constexpr WORD kSetOneWidth = 40;

    void SetUp() override
    {
        TextTest::SetUp();
        FmtStateReset();
        m_table.assign(2 * (128 + 0x60), 0);
        PutEntry(0, kFirstEntry);
        for (int c = 'a'; c <= 'z'; ++c)
            PutEntry(c, c == 'q' ? 0 : WORD(10 + c - 'a'));
        PutEntry(' ', 30);
        for (int c = 0x20; c < 0x80; ++c)
            PutEntry(128 + c - 0x20, c == 0x50 ? 0 : kSetOneWidth);
        m_rec = WIDTHREC{};
        m_rec.wide = 1;
        m_rec.setFirst[1] = 0x20;
        m_rec.setCount[1] = 0x60;
        m_rec.table = m_table.data();
        m_rec.cbTable = DWORD(m_table.size());
        FMTSTATE& f = g_fmt;
        f.widthRec = f.widthRec2 = &m_rec;
        f.fixedPitch = f.fixedPitch2 = 0;
        f.charSpacing = f.charSpacing2 = 2;
        f.spaceWidth = f.spaceWidth2 = 25;
        f.fixedWidth = f.fixedWidth2 = 50;
        f.lineReserve = 0xFFFF;   // below the break zone: soft spaces only advance
        g_eng.doc.bFmtFlags = 0;
    }
    // The running state points at the fixture's width record: it is reset before the record
    // goes, so no later test measures through a freed one.
    void TearDown() override
    {
        FmtStateReset();
        TextTest::TearDown();
    }

    void Make(std::initializer_list<BYTES> parts, DWORD dwCursor)
    {
        MakeTextWith(Txt(parts), dwCursor);
        g_eng.doc.bFmtFlags = 0;
    }
    DWORD Cursor() const { return EngTextCursorOffset(); }

    // The running measures that a step forward and back must leave as they were.
    static auto Measures()
    {
        const FMTSTATE& f = g_fmt;
        return std::make_tuple(f.lineWidth, f.lineWidth2, f.lineChars, f.lineTextChars,
                               f.lineCodeChars, f.docCharCount, f.lineSpaces, f.lineSpaceWidth,
                               f.lineBreakPoints, f.fmtChangeCount, f.interpDepth);
    }

    void PutEntry(int iSlot, WORD w)
    {
        m_table[2 * iSlot] = BYTE(w);
        m_table[2 * iSlot + 1] = BYTE(w >> 8);
    }

    std::vector<BYTE> m_table;
    WIDTHREC m_rec{};
};

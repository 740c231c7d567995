// posmovetest.h: the fixture of the PositionMove tests: a small document formatted from the top,
// twelve lines "aaaa" to "llll" each but the last ended by a hard return, five lines starting on
// a page (pages start at a, f and k), with the place and the horizontal position of every letter.
#pragma once

#include "../format/breaks/pagetest.h"

#include "codes/positionmove.h"
#include "core/token.h"
#include "display/driver/services.h"
#include "format/cursorx.h"
#include "format/state/linewalk.h"

#include <gtest/gtest.h>

#include <map>

class PositionMoveTest : public PageTest {
protected:
    static constexpr DWORD kTextLines = 12;

    void SetUp() override
    {
        PageTest::SetUp();
        BYTES text;
        for (DWORD i = 0; i < kTextLines; ++i) {
            text.insert(text.end(), 4, BYTE('a' + i));
            if (i + 1 < kTextLines)
                text.push_back(0xCC);
        }
        MakeTextWith(text, 0);
        FormatToEnd();
        ASSERT_EQ(FmtPageNumber(), 3u) << "pages start at a, f and k";
        // Formatting put the page ends into the text: the places of the letters are taken on a
        // second pass over the laid-out text, with their horizontal positions.
        ToTop();
        ASSERT_EQ(EngTextCursorOffset(), 0u);
        DWORD cLetters[kTextLines] = {};
        for (int i = 0; i < 4000 && !EngTextCursorAtEnd(); ++i) {
            const WORD w = EngCodePeek();
            const bool bLetter = w >= 'a' && w < 'a' + kTextLines;
            if (bLetter)
                m_at[w - 'a'][cLetters[w - 'a']++] = EngTextCursorOffset();
            m_x[EngTextCursorOffset()] = FmtCursorX();
            ASSERT_NE(FmtCodeAdvance(), 0);
            if (bLetter && cLetters[w - 'a'] == 4)
                m_at[w - 'a'][4] = EngTextCursorOffset();
        }
        ASSERT_TRUE(EngTextCursorAtEnd());
        ASSERT_EQ(FmtPageNumber(), 3u);
    }
    // The cursor brought to the top by whole lines, as the formatter walks back.
    static void ToTop() { (void)FmtWalkLinesTo(FmtPageNumber, 0); }
    // The offset before character k of line iLine (0 based over the whole text; k 4: its end).
    DWORD At(DWORD iLine, DWORD k) const { return m_at[iLine][k]; }
    // The horizontal position before character k of line iLine, from the line's start (every
    // line starts at the left edge, x 0; the walk back to the top leaves the running x as it was).
    LONG XAt(DWORD iLine, DWORD k) const { return m_x.at(At(iLine, k)) - m_x.at(At(iLine, 0)); }
    // A position inside line iLineOfPage (1 based) of page iPage (0 based), a little below its top.
    static LONG YOnLine(DWORD iPage, DWORD iLineOfPage)
    {
        const auto* pPage = static_cast<const DSPPAGE*>(DAMlock(List(kDspListPages), iPage));
        const auto* pLine =
            static_cast<const DSPLINE*>(DAMlock(List(kDspListLines), pPage->firstLine + iLineOfPage - 1));
        EXPECT_NE(DspCurrentViewMode() & 0x03, 2) << "the fixture measures in normal view";
        return DspPageTop(*pPage) + pLine->topNormal + 10;
    }
    static int Send(std::initializer_list<LONG> cells)
    {
        CQMToken tok(0x0180);
        (void)tok.SetParamCount(UINT(cells.size()));
        UINT i = 0;
        for (LONG l : cells)
            (void)tok.SetParamInteger(i++, l);
        return PositionMove(&tok);
    }
    DWORD m_at[kTextLines][5] = {};
    std::map<DWORD, LONG> m_x;
};

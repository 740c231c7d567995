// pagetest.h: the fixture of the tests that format small documents from the top over several
// pages: the line fixture with the first page set up as every later one is and every line 1.8
// inches high, so that five lines fill a page body exactly.
#pragma once

#include "linetest.h"

#include "engine/pagefill.h"
#include "engine/textstore.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/pagestate.h"
#include "format/codestep.h"

#include <gtest/gtest.h>

class PageTest : public LineTest {
public:
    static constexpr WORD kLine = 2160;   // every line 1.8 inches: five lines fill the 9-inch body

protected:

    void SetUp() override
    {
        LineTest::SetUp();
        // The first page as every later one is set up: the default paper and margins.
        EngPageSetup(Page(), nullptr, 0, 0);
        g_fmt.settings.wLineHeight = kLine;
        // As a page start leaves them: vPos2 counts from 0, the limits are the page's, and the
        // page's body limits are stored with its first line.
        g_fmt.vPos = WORD(Page()->bodyOffset);
        FmtSetLineLimits();
        g_fmt.pageState = kFmtPsPageBegun;
    }
    // Formats from the cursor to the end, within a step budget, as the engine's formatting
    // passes do: nothing is marked for reformatting, yet every line is laid out for the first
    // time, so its codes (a conditional end of page) and its end are decided. With bComplete
    // the step at the end of the text completes the document.
    static void FormatToEnd(bool bComplete = false)
    {
        for (int i = 0; i < 4000 && !EngTextCursorAtEnd(); ++i)
            FmtCodeAdvance();
        ASSERT_TRUE(EngTextCursorAtEnd()) << "the step budget ran out";
        if (!bComplete)
            return;
        EXPECT_EQ(FmtCodeAdvance(), 0);
    }
    // Lines "a" to the letter given, each ended by a hard return, with extra codes put in front
    // of the line of their letter.
    static BYTES Lines(char cLast, char cAt = 0, const BYTES& codes = {})
    {
        BYTES v;
        for (char c = 'a'; c <= cLast; ++c) {
            if (c == cAt)
                v.insert(v.end(), codes.begin(), codes.end());
            v.push_back(BYTE(c));
            if (c != cLast)
                v.push_back(0xCC);
        }
        return v;
    }
};

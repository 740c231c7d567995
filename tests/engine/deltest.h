// deltest.h: the fixture of bracket and deletion tests: a current text built from codes (as in
// the stepping tests) with the editing layer's and the SGML layer's stand-in answers fresh, and
// helpers that read the text and the markers.
#pragma once

#include "commands/seams.h"
#include "engine/steptest.h"
#include "engine/undolevels.h"
#include "sgml/seams.h"

#include <algorithm>
#include <string>

class DelTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        g_edtSeams = EDTSEAMS{};
        g_sgcSeams = SGCSEAMS{};
    }

    // A marker at text offset dwOffset (the cursor comes back to where it was).
    BYTE MarkAt(DWORD dwOffset)
    {
        const DWORD dwCursor = Cursor();
        MoveTo(dwOffset);
        const BYTE h = EngMarkSave();
        MoveTo(dwCursor);
        return h;
    }
    // The text offset of a marker.
    DWORD MarkOffset(BYTE h) const
    {
        const ENGMARK* p = EngMarkSlot(h);
        EXPECT_NE(p, nullptr);
        return p == nullptr ? 0 : EngTextLength() - p->dwDist;
    }
    // Moves the cursor raw to a text offset.
    static void MoveTo(DWORD dwOffset)
    {
        const DWORD dwCursor = EngTextCursorOffset();
        if (dwOffset > dwCursor)
            EngTextMoveForwardLong(LONG(dwOffset - dwCursor));
        else
            EngTextMoveBackLong(LONG(dwCursor - dwOffset));
    }
};

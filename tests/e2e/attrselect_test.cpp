// attrselect_test.cpp: an attribute given over a selection keeps the selection as it was: the
// insertion point stays at its own end of it, whichever way the selection was made, so the
// selection still covers the text it covered (and the next command acts on all of it).
#include "e2etest.h"

#include "engine/engstate.h"
#include "format/cursorx.h"

#include <string>

namespace attrselect_e2e {

class AttrSelect : public EndToEnd {
protected:
    // The printable characters of the visible text.
    static std::string Letters()
    {
        std::string s;
        for (BYTE b : Visible(g_eng.hDocCurrent))
            if (b > 0x20 && b < 0x7F)
                s += char(b);
        return s;
    }
};

TEST_F(AttrSelect, TheSelectionStaysWhereItWasAndStillCoversItsText)
{
    const struct {
        const char* name;
        bool bForward;
        const char* pszCommand;
        std::initializer_list<LONG> params;
    } rows[] = {
        {"italic key, selected forwards", true, "FontItalicToggle", {}},
        {"italic key, selected backwards", false, "FontItalicToggle", {}},
        {"bold on, selected forwards", true, "AttributeAppearanceOn", {12}},
        {"underline toggle, selected backwards", false, "AttributeAppearanceToggle", {14}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(Command("SelectAll"), 0);
        ASSERT_EQ(Typed("Alpha beta gamma delta"), 0);
        FormatDocument();
        ASSERT_EQ(Command("PosLineBegin"), 0);
        const LONG xStart = FmtCursorX();
        if (r.bForward) {
            ASSERT_EQ(Command("SelectWordNext"), 0);
        } else {
            ASSERT_EQ(Command("PosWordNext"), 0);
            ASSERT_GT(FmtCursorX(), xStart);
            ASSERT_EQ(Command("SelectWordPrevious"), 0);
            ASSERT_EQ(FmtCursorX(), xStart);
        }
        ASSERT_NE(g_eng.doc.wSelection, 0);
        const LONG xCursor = FmtCursorX();
        ASSERT_EQ(Command(r.pszCommand, r.params), 0);
        EXPECT_NE(g_eng.doc.wSelection, 0) << "still selected";
        EXPECT_EQ(FmtCursorX(), xCursor) << "the insertion point stays at its end of the selection";
        ASSERT_EQ(Command("SelectDelete"), 0);
        EXPECT_EQ(Letters(), "betagammadelta") << "the selection still covers \"Alpha \"";
    }
}

}  // namespace attrselect_e2e

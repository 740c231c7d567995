// editmode_test.cpp: the graphic edit mode follows the state: the line chosen in the window, the
// current box, and where the user types.
#include "graphics/editmode.h"

#include "boxes/model/boxlist.h"
#include "engine/engstate.h"
#include "engine/subdocopen.h"
#include "graphics/lineseams.h"

#include <gtest/gtest.h>

namespace {

// The engine's current document, kind and box, and the chosen line, as each row sets them;
// everything back as it was after.
class GraphicEditMode : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hDocWas = g_eng.hDocCurrent;
        m_wKindWas = g_eng.doc.wContextKind;
        m_listsWas = BoxLists();
        m_pLineWas = g_lineEdit.pLine;
    }
    void TearDown() override
    {
        g_eng.hDocCurrent = m_hDocWas;
        g_eng.doc.wContextKind = m_wKindWas;
        BoxLists() = m_listsWas;
        g_lineEdit.pLine = m_pLineWas;
    }
    DOCSTATE* m_hDocWas = nullptr;
    WORD m_wKindWas = 0;
    BOXDOCLISTS m_listsWas{};
    GFXLINEREC* m_pLineWas = nullptr;
};

TEST_F(GraphicEditMode, FollowsTheLineTheBoxAndWhereTheUserTypes)
{
    static DOCSTATE s_main{};
    static DOCSTATE s_boxText{};
    static GFXLINEREC s_line{};
    static BOXINST s_box{};
    struct {
        const char* name;
        bool fLine;              // a line is chosen for editing in the window
        bool fBox;               // a box is current
        DOCSTATE* hBoxLiesIn;    // the document the box lies in (null: not yet entered)
        DOCSTATE* hCurrent;      // the document the user types in
        WORD wKind;              // its sub-document kind
        int nMode;
    } rows[] = {
        {"nothing edited", false, false, nullptr, &s_main, 0, kGfxEditNone},
        {"a line chosen", true, false, nullptr, &s_main, 0, kGfxEditLine},
        {"a line and a box: the line wins", true, true, &s_main, &s_main, 0, kGfxEditLine},
        {"a box made, its text not entered", false, true, nullptr, &s_main, 0, kGfxEditBox},
        {"typing in the box's text", false, true, &s_main, &s_boxText, kEngKindBoxText, kGfxEditNone},
        {"typing in the box's other text", false, true, &s_main, &s_boxText, kEngKindTableText, kGfxEditNone},
        {"typing in the box's equation", false, true, &s_main, &s_boxText, kEngKindBoxContent, kGfxEditNone},
        {"back in the text the box lies in", false, true, &s_main, &s_main, 0, kGfxEditBox},
        {"a box made inside another box's text, the user there", false, true, &s_boxText, &s_boxText,
         kEngKindBoxText, kGfxEditBox},
        {"a note opened from the text with the box edited", false, true, &s_main, &s_boxText, 1, kGfxEditBox},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_lineEdit.pLine = row.fLine ? &s_line : nullptr;
        s_box.hBoxDoc = row.hBoxLiesIn;
        BoxLists().pCurrent = row.fBox ? &s_box : nullptr;
        g_eng.hDocCurrent = row.hCurrent;
        g_eng.doc.wContextKind = row.wKind;
        EXPECT_EQ(AppGraphicEditMode(), row.nMode);
    }
}

}  // namespace

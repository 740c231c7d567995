// A colour picked on the font colour button reaches the document: the text colour code goes in
// at the insertion point.
#include "engine/instest.h"

#include "bars/controls/colorbtn.h"
#include "bars/controls/glb.h"
#include "colorface.h"
#include "cmdnumbers.h"
#include "engine/codetext.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "format/fmtstate.h"
#include "platform/maker/qmid/barwnd/barwnd.h"

#include <algorithm>

namespace {

class ColorButtonDocTest : public InsTest {};


TEST_F(ColorButtonDocTest, APickedFontColourIsInsertedAsTheTextColourCode)
{
    struct ROW {
        const char* name;
        int nCode;
        COLORREF rgb;
    } rows[] = {
        {"a pick", kGlbNotifyPicked, 0x640080FF},
        {"the grid's own pick code", 11, 0x64123456},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("ab"), Ch("cd")}, 1);
        GLBNOTIFY n;
        n.hdr.idFrom = kCmdPowerColor;
        n.hdr.code = UINT(row.nCode);
        n.dwColor = row.rgb;
        EXPECT_EQ(BarCustomControlEvent(&n), 0);
        // The code as written, up to its data: the formatter may have given it its saved area
        // since (the size words then differ), so the code is sought by its head and data.
        const BYTES text = Text();
        const BYTES code = W(0x18D4, 0, {BYTE(row.rgb), BYTE(row.rgb >> 8), BYTE(row.rgb >> 16)});
        bool fFound = false;
        for (size_t i = 0; i + code.size() <= text.size() && !fFound; ++i) {
            fFound = text[i] == code[0] && text[i + 1] == code[1] &&
                     std::equal(code.begin() + 4, code.end() - 3, text.begin() + long(i) + 4);
        }
        EXPECT_TRUE(fFound) << "the colour code is in the text";
    }
}

// The font colour button shows the colour at the insertion point, and while text is selected
// the colour where the selection's saved insertion marker stands, which the
// formatter's state at the cursor does not hold.
TEST_F(ColorButtonDocTest, TheFaceShowsTheSelectionStartsColourWhileTextIsSelected)
{
    Make({Ch("ab"), Ch("cd")}, 1);
    const BYTE abWas[3] = {g_fmt.settings.abTextColor[0], g_fmt.settings.abTextColor[1], g_fmt.settings.abTextColor[2]};
    GLBNOTIFY n;
    n.hdr.idFrom = kCmdPowerColor;
    n.hdr.code = UINT(kGlbNotifyPicked);
    n.dwColor = 0x640000FF;   // red, typed in after "ab"
    ASSERT_EQ(BarCustomControlEvent(&n), 0);
    ASSERT_EQ(g_fmt.settings.abTextColor[0], 0xFF) << "the cursor stands after the red code";
    const HWND hButton = MakeColorFaceWindow();
    ASSERT_NE(hButton, nullptr);
    struct ROW {
        const char* name;
        WORD wSelection;
        COLORREF rgb;
    } rows[] = {
        {"no selection: the insertion point's red", 0, 0x0000FF},
        {"a selection: the colour at its marker, the text's start", 1, COLORREF(abWas[0] | (abWas[1] << 8) | (abWas[2] << 16))},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_eng.doc.hSavedInsertMark = row.wSelection != 0 ? MarkAt(0) : kEngMarkNone;
        g_eng.doc.wSelection = row.wSelection;
        BARCTLINFO info;
        info.wCommand = kCmdPowerColor;
        info.hWnd = hButton;
        ColorFaceShown() = 0x123456;
        EXPECT_EQ(BarRefreshColorButton(nullptr, 0, &info), kCmdPowerColor);
        EXPECT_EQ(ColorFaceShown(), row.rgb);
    }
    g_eng.doc.wSelection = 0;
    g_eng.doc.hSavedInsertMark = kEngMarkNone;
    DestroyWindow(hButton);
}

}  // namespace

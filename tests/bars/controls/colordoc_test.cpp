// A colour picked on the font colour button reaches the document: the text colour code goes in
// at the insertion point.
#include "engine/instest.h"

#include "bars/controls/colorbtn.h"
#include "bars/controls/glb.h"
#include "cmdnumbers.h"
#include "engine/codetext.h"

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

}  // namespace

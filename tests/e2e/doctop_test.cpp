// doctop_test.cpp: the moves to the top of a document whose text starts with setting codes, as a
// new document's text starts with its template's margin and line codes. Ctrl+Home (PosDocTop)
// lands after them, so the text typed there takes the margin; pressed again (PosDocVeryTop) it
// goes before every code.
#include "e2etest.h"

#include "commands/celltest.h"
#include "display/lines/dspline.h"
#include "engine/changenotice.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"

#include <algorithm>
#include <string>
#include <vector>

namespace doctop {

constexpr LONG kMargin = 2400;       // the left margin at the top of the text, 2 inches
constexpr WORD kMarginCode = 0x00D2;   // the left margin's code word

// The codes put in here leave their settings in the formatter's running state.
class DocTop : public EndToEndOwnFormatter {
protected:
    // A left margin and a line height at the top of the text, as a template's codes stand (the
    // deletion brackets the commands put round them for undo taken out), then two typed
    // paragraphs, laid out; the cursor at the end.
    void SetUp() override
    {
        EndToEndOwnFormatter::SetUp();
        CQMToken margin(TestCommandNumber("MarginLeft"));
        FillTokenCells(margin, {{'m', kMargin}});
        ASSERT_EQ(margin.Send(), 0);
        CQMToken height(TestCommandNumber("LineHeight"));
        FillTokenCells(height, {{'m', 300}});
        ASSERT_EQ(height.Send(), 0);
        (void)EngTextMoveBack(EngTextCursorOffset());
        while (!EngTextCursorAtEnd()) {
            if ((EngCodePeek() & 0xFF) == kCodeBracket) {
                for (WORD n = VwGetCurrentCodeSize(); n > 0; --n)
                    (void)EngDeleteByte();
            } else if (EngTextMoveForward(VwGetCurrentCodeSize()) != 0) {
                break;
            }
        }
        EngNoteChange(kEngChangeText | kEngChangeCodes, 0, EngTextLength());
        ASSERT_EQ(Typed("abc|def"), 0);
        FormatDocument();
    }
    // The codes from the top of the text, one word each; the cursor is put back.
    static std::vector<WORD> Codes()
    {
        const DWORD dwHere = EngTextCursorOffset();
        (void)EngTextMoveBack(dwHere);
        std::vector<WORD> v;
        while (!EngTextCursorAtEnd()) {
            v.push_back(EngCodePeek());
            if (EngTextMoveForward(VwGetCurrentCodeSize()) != 0)
                break;
        }
        EngTextMoveRawTo(dwHere);
        return v;
    }
    // The offset just after the setting codes the text starts with.
    static DWORD SettingCodesEnd()
    {
        const DWORD dwHere = EngTextCursorOffset();
        (void)EngTextMoveBack(dwHere);
        while (!EngTextCursorAtEnd() && (EngCodePeek() & 0xFF) >= 0xD0 && (EngCodePeek() & 0xFF) <= 0xD4) {
            if (EngTextMoveForward(VwGetCurrentCodeSize()) != 0)
                break;
        }
        const DWORD dw = EngTextCursorOffset();
        EngTextMoveRawTo(dwHere);
        return dw;
    }

};

TEST_F(DocTop, TheTopIsAfterTheSettingCodesAndTheVeryTopBeforeThem)
{
    const DWORD dwAfterCodes = SettingCodesEnd();
    ASSERT_GT(dwAfterCodes, 0u) << "the text starts with its codes";
    struct MOVE {
        const char* pszCommand;
        bool bAfterCodes;
    };
    const std::vector<MOVE> moves = {{"PosDocTop", true}, {"PosDocVeryTop", false}, {"PosDocTop", true}};
    for (const MOVE& m : moves) {
        ASSERT_EQ(Command(m.pszCommand), 0) << m.pszCommand;
        EXPECT_EQ(EngTextCursorOffset(), m.bAfterCodes ? dwAfterCodes : 0u) << m.pszCommand;
    }
}

// Text typed at the top of the document stands after the codes, the margin first in the text,
// and is laid out at the margin, as the paragraphs after it are.
TEST_F(DocTop, TextTypedAtTheTopTakesTheMargin)
{
    ASSERT_EQ(Command("PosDocTop"), 0);
    ASSERT_EQ(Typed("X"), 0);
    FormatDocument();
    const std::vector<WORD> codes = Codes();
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes[0], kMarginCode) << "the margin still starts the text";
    const auto itX = std::find(codes.begin(), codes.end(), WORD('X'));
    const auto itLastSetting = std::find_if(codes.rbegin(), codes.rend(), [](WORD w) {
                                   return (w & 0xFF) >= 0xD0 && (w & 0xFF) <= 0xD4;
                               }).base();
    ASSERT_NE(itX, codes.end());
    EXPECT_LE(itLastSetting, itX) << "the typed character after every setting code";
    for (DWORD i = 0; i < 2; ++i)
        EXPECT_EQ(LONG(E2ERecord<DSPLINE>(kDspListLines, i).innerLeft), kMargin) << "line " << i;
}

}  // namespace doctop

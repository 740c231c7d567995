// textbox_test.cpp: a text box made from the selection: the box commands sent for whole
// paragraphs, text in one line and text over several lines, the text moved into the box's own
// text, a box that is no text box, a box that cannot be made (the text stays) and a selection
// that cannot be written (the box is made without it); and editing a box's embedded object.
#include "cmdnumbers.h"
#include "engine/doctest.h"

#include "boxes/model/boxlist.h"
#include "boxes/seams.h"
#include "commands/clipwrite.h"
#include "commands/selection.h"
#include "commands/selextend.h"
#include "commands/textbox.h"
#include "commands/undo.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "engine/brackets.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/codetext.h"
#include "engine/pfxtext.h"
#include "engine/subdocopen.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "format/breaks/linemeasure.h"
#include "frame/seams.h"
#include "graphics/gfxseams.h"
#include "graphics/pickseams.h"
#include "objects/boxitemseams.h"
#include "objects/seams.h"
#include "platform/maker/wds/wds.h"
#include "tables/breaktests.h"

#include "support/boxcreatehook.h"

#include <string>
#include <vector>

namespace {

// The commands the box set-up sends, as "number(argument ...)", a cell of type 'X' as "X16" and
// a measure as "W0", in the order they arrived; BoxTextEdit opens the box's text.
std::vector<std::string> s_tbSent;
WORD s_tbBoxText = 0;   // the packet BoxTextEdit opens as the box's text

std::string TbDescribe(const CQMToken& tok)
{
    std::string s = std::to_string(tok.m_wNumber);
    if (tok.m_cParams == 0)
        return s;
    s += "(";
    for (UINT i = 0; i < tok.m_cParams; ++i) {
        const TOKENPARAM& cell = tok.Param(i);
        if (i != 0)
            s += " ";
        if (cell.dwType == kTpTypeX || cell.dwType == kTpTypeW)
            s += char(cell.dwType);
        s += std::to_string(cell.GetValue());
    }
    return s + ")";
}

int TbRecordBoxCommand(CQMToken* pToken)
{
    s_tbSent.push_back(TbDescribe(*pToken));
    return 0;
}

int s_tbEditAnswer = 0;   // non-zero: BoxTextEdit fails with it and opens nothing
int TbOpenBoxText(CQMToken* pToken)
{
    s_tbSent.push_back(TbDescribe(*pToken));
    if (s_tbEditAnswer != 0)
        return s_tbEditAnswer;
    return EngSubDocOpenWithText(s_tbBoxText, 11) != nullptr ? 0 : -96;
}

LONG s_tbBoxNumber = 0;
TOKENPARAM* TbAnswerBoxNumber(WORD, TOKENPARAM*, int, int* pnCount)
{
    TOKENPARAM* p = EngParamArrayAlloc(1);
    p[0].SetInteger(s_tbBoxNumber, 0);
    *pnCount = 1;
    return p;
}

// A 0xD0 break that ends a table cell and counts as a hard break; 0 when there is none.
WORD TbCellBreak()
{
    for (UINT sub = 0; sub < 256; ++sub) {
        const WORD w = EngMakeCodeWord(kEngBreakGroup, BYTE(sub));
        if (EngBreakIndex(w) != kEngNoBreak && EngIsNotHardBreak(w) == 0 && TblIsNotCellBreak(w) == 0)
            return w;
    }
    return 0;
}

const std::string kTbBorders = "435(1) 436(X16 X16 X16 X16) 437(X16 X16 X16 X16)";

class TextBox : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        m_hMain = Create();
        ASSERT_NE(m_hMain, nullptr);
        g_boxSeams = BOXSEAMS{};
        g_boxEdit = BOXEDITSTATE{};
        g_boxUi = BOXUISTATE{};
        ContentType(1);
        g_gfxPickSeams = GFXPICKSEAMS{};
        g_edtUndo = EDTUNDOSTATE{};
        s_tbSent.clear();
        s_tbEditAnswer = 0;
        s_tbBoxText = TextPacket("");
        for (const WORD w : {kCmdBoxAttachTo, kCmdBoxHorizontalAlignment, kCmdBoxVerticalAlignment,
                             kCmdBoxWidth, kCmdBoxHeight, kEdtCmdBoxLineFit, kCmdBorderSetSpacing,
                             kCmdBorderInsideSpacing, kCmdBorderOutsideSpacing})
            m_hooks.push_back(std::make_unique<CTokTestHandler>(w, CMDENTRY{TbRecordBoxCommand, 0, 0, nullptr, 0}));
        ClearNotices();
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        while (EngCurrentParent() != nullptr)
            EngSelectDocument(EngCurrentParent());
        BoxLists().pCurrent = nullptr;
        m_hooks.clear();
        g_boxSeams = BOXSEAMS{};
        g_boxEdit = BOXEDITSTATE{};
        g_boxUi = BOXUISTATE{};
        g_gfxPickSeams = GFXPICKSEAMS{};
        g_edtUndo = EDTUNDOSTATE{};
        ClearNotices();
        DocTest::TearDown();
    }
    // The box the new box's queries read (the main text's current box): its content type.
    void ContentType(LONG lType)
    {
        m_box = BOXINST{};
        m_box.working.content.bType = BYTE(lType);
        BoxLists().pCurrent = &m_box;
    }
    BOXINST m_box{};
    // The main text is the bytes; [dwFrom, dwTo) is selected as characters, the cursor at dwTo.
    static void TextWithSelection(const BYTES& text, DWORD dwFrom, DWORD dwTo)
    {
        EngInsertBytes(text.data(), DWORD(text.size()), 0);
        SelectChars(dwFrom, dwTo);
    }
    // The shape of a text: its characters as they are, every line end ('|': a break code, or the
    // empty line 0x87 the formatter makes of a hard return) and any other code ('#'); the
    // initial-codes groups (0xDD) a clip brings along are left out.
    static std::string Shape(const BYTES& v)
    {
        std::string s;
        for (size_t i = 0; i < v.size();) {
            const BYTE b = v[i];
            size_t cb = 1;
            if (b >= 0xD0 && b <= 0xEF && i + 3 < v.size()) {
                cb = std::max<size_t>(size_t(v[i + 2] | (v[i + 3] << 8)), 1);
                if (b != 0xDD)
                    s += b == kEngBreakGroup ? '|' : '#';
            } else if (b >= 0x20 && b < 0x7F) {
                s += char(b);
            } else {
                s += EngBreakIndex(b) != kEngNoBreak || b == 0x87 ? '|' : '#';
            }
            i += cb;
        }
        return s;
    }
    std::string Sent()
    {
        std::string s;
        for (const std::string& one : s_tbSent)
            s += (s.empty() ? "" : " ") + one;
        s_tbSent.clear();
        return s;
    }

    DOCSTATE* m_hMain = nullptr;
    std::vector<std::unique_ptr<CTokTestHandler>> m_hooks;
    CTokTestHandler m_boxText{kCmdBoxTextEdit, TbOpenBoxText};
    CTestBoxCreate m_boxCreate;
};

BYTES TbBytes(const std::string& s)
{
    return BYTES(s.begin(), s.end());
}

TEST_F(TextBox, WithoutASelectionOnlyTheBoxIsMadeAndItsTextEntered)
{
    EngInsertBytes(TbBytes("abc").data(), 3, 0);
    ContentType(1);
    EXPECT_EQ(EdtCreateTextBox(2, nullptr), 0);
    EXPECT_EQ(Sent(), "33217") << "BoxTextEdit only";
    EXPECT_EQ(SeamValues("BoxCreate"), std::vector<LONG>{2}) << "a box of style 2";
    EXPECT_EQ(CTestBoxCreate::State().cQuietAtCreate, 0) << "no hold";
    EXPECT_EQ(SeamValues("GfxSendTokenRecordResult").size(), 0u);
    EXPECT_EQ(g_boxUi.lCreateKind, 2);
    EXPECT_EQ(g_boxUi.fCreatingFromSelection, 0u);
    EXPECT_EQ(g_eng.cRefreshHold, 0);
    EXPECT_EQ(g_eng.doc.wTextId, s_tbBoxText) << "the box's text is current";
    EXPECT_EQ(Shape(Visible(m_hMain)), "abc");
}

TEST_F(TextBox, TheSelectionMovesIntoTheBoxWhichStandsWhereItStood)
{
    const WORD wCell = TbCellBreak();
    ASSERT_NE(wCell, 0) << "the break tables have a cell break";
    const BYTES cell = {BYTE(wCell), BYTE(wCell >> 8), 6, 0, BYTE(wCell >> 8), BYTE(wCell)};
    struct ROW {
        const char* name;
        BYTES text;
        DWORD dwFrom, dwTo;
        bool fOtherLine;        // the anchor lay in another formatter line
        std::string sent;       // before BoxTextEdit
        std::string moved;      // the box's text
        std::string mainAfter;  // the shape of the main text
    };
    const std::string kInline = "308(64) 315(2) 314(2) 918(1) ";
    const ROW rows[] = {
        {"whole paragraphs close up", TbBytes("ab\xCC" "cd\xCC" "ef"), 3, 5, false, "310(1 7 W0) " + kTbBorders, "cd",
         "ab|ef"},
        {"whole paragraphs that end a cell keep the cell's end", Txt({TbBytes("ab\xCC" "cd"), cell, TbBytes("ef")}), 3, 5,
         false, "310(1 7 W0) " + kTbBorders, "cd", "ab||ef"},
        {"text in one line", TbBytes("abcdef"), 2, 4, false, kInline + "312(6) " + kTbBorders, "cd", "abef"},
        {"text over several lines goes after two returns", TbBytes("abcdef"), 2, 4, true, kInline + kTbBorders, "cd",
         "ab||ef"},
        {"text up to the end counts as one line", TbBytes("abcdef"), 2, 6, true, kInline + "312(6) " + kTbBorders,
         "cdef", "ab"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(EngSelectDocument(m_hMain), nullptr);
        CursorTo(EngTextLength());
        (void)EngRemoveBytesBefore(EngTextLength());
        s_tbBoxText = TextPacket("");
        TextWithSelection(row.text, row.dwFrom, row.dwTo);
        if (row.fOtherLine)
            g_eng.doc.selAnchor.iLine = FmtLineIndex() + 1;
        s_tbSent.clear();
        EngSeamCallsClear();
        EXPECT_EQ(EdtCreateTextBox(2, nullptr), 0);
        EXPECT_EQ(Sent(), row.sent + " 33217");
        EXPECT_EQ(CTestBoxCreate::State().cQuietAtCreate, 1) << "the display is held while the box is made";
        EXPECT_EQ(g_eng.cRefreshHold, 0);
        EXPECT_EQ(g_boxUi.fCreatingFromSelection, 0u);
        EXPECT_EQ(g_eng.doc.wTextId, s_tbBoxText);
        EXPECT_EQ(Shape(Visible(g_eng.hDocCurrent)), row.moved) << "the box's text holds the selection";
        EXPECT_EQ(Shape(Visible(m_hMain)), row.mainAfter);
    }
}

TEST_F(TextBox, ABoxThatHoldsNoTextGetsNoSetUpButTheTextAllTheSame)
{
    TextWithSelection(TbBytes("abcdef"), 2, 4);
    ContentType(3);
    EXPECT_EQ(EdtCreateTextBox(0, nullptr), 0);
    EXPECT_EQ(Sent(), "33217");
    EXPECT_EQ(Shape(Visible(g_eng.hDocCurrent)), "cd");
    EXPECT_EQ(Shape(Visible(m_hMain)), "abef");
}

TEST_F(TextBox, ABoxWhoseTextCannotBeEnteredKeepsTheTextBesideIt)
{
    TextWithSelection(TbBytes("abcdef"), 2, 4);
    s_tbEditAnswer = -96;
    EXPECT_EQ(EdtCreateTextBox(2, nullptr), 0);
    s_tbEditAnswer = 0;
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
    EXPECT_EQ(Shape(Visible(m_hMain)), "abcdef") << "the text where it stood, not at the end";
}

TEST_F(TextBox, ANamedStyleIsKeptForTheBoxCreation)
{
    const WCHAR16 wzStyle[] = {'M', 'e', 'm', 'o', 0};
    EXPECT_EQ(EdtCreateTextBox(-1, wzStyle), 0);
    EXPECT_EQ(g_boxUi.awzCreateStyle[0], 'M');
    EXPECT_EQ(g_boxUi.awzCreateStyle[4], 0);
    EXPECT_EQ(CTestBoxCreate::State().strStyle, "Memo");
    // A style number makes the box by its number: no name goes with it.
    EXPECT_EQ(EdtCreateTextBox(2, wzStyle), 0);
    EXPECT_EQ(CTestBoxCreate::State().strStyle, "");
}

TEST_F(TextBox, TheBoxStyleCommandsStepIsRecordedUnderItsOwnKind)
{
    TextWithSelection(TbBytes("abcdef"), 2, 4);
    g_edtUndo.wRunningCommand = kCmdBoxStyleEnd;
    CTestBoxCreate::State().fFails = true;   // the override is left where the deletion put it
    const WORD cBefore = g_eng.doc.cUndoSteps;
    EXPECT_EQ(EdtCreateTextBox(2, nullptr), 0);
    bool fFound = g_edtUndo.wKindOverride == kEdtUndoKindBoxStyle;
    for (WORD i = cBefore; i < g_eng.doc.cUndoSteps; ++i)
        fFound = fFound || g_eng.doc.aUndoSteps[i].wKind == kEdtUndoKindBoxStyle;
    EXPECT_TRUE(fFound) << "the step of the deletion, or the override waiting for it";
}

TEST_F(TextBox, ABoxThatCannotBeMadeLeavesTheTextAsItWas)
{
    struct ROW {
        const char* name;
        BYTES text;
        DWORD dwFrom, dwTo;
        bool fOtherLine;
    };
    const ROW rows[] = {
        {"whole paragraphs", TbBytes("ab\xCC" "cd\xCC" "ef"), 3, 5, false},
        {"one line", TbBytes("abcdef"), 2, 4, false},
        {"several lines", TbBytes("abcdef"), 2, 4, true},
    };
    CTestBoxCreate::State().fFails = true;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        CursorTo(EngTextLength());
        (void)EngRemoveBytesBefore(EngTextLength());
        TextWithSelection(row.text, row.dwFrom, row.dwTo);
        if (row.fOtherLine)
            g_eng.doc.selAnchor.iLine = FmtLineIndex() + 1;
        EXPECT_EQ(EdtCreateTextBox(2, nullptr), 0);
        EXPECT_EQ(Sent(), "") << "no box: no set-up and no box text";
        EXPECT_EQ(Shape(Visible(m_hMain)), Shape(row.text)) << "the removed text is back where it was";
        EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
        EXPECT_EQ(g_eng.cRefreshHold, 0);
        EXPECT_EQ(g_boxUi.fCreatingFromSelection, 0u);
    }
}

TEST_F(TextBox, ASelectionThatCannotBeWrittenStaysAndTheBoxIsMadeWithoutIt)
{
    TextWithSelection(TbBytes("abcdef"), 2, 4);
    {
        NoTempFiles noTemp;
        EXPECT_EQ(EdtCreateTextBox(2, nullptr), 0);
    }
    EXPECT_EQ(Sent(), "33217") << "the box is made and entered, with no set-up";
    EXPECT_EQ(CTestBoxCreate::State().cQuietAtCreate, 0);
    EXPECT_EQ(Shape(Visible(g_eng.hDocCurrent)), "") << "nothing moved into the box";
    EXPECT_EQ(Shape(Visible(m_hMain)), "abcdef");
    WORD wNotice = 0;
    EXPECT_NE(EngPopNotice(&wNotice, nullptr, 0, FALSE), 0) << "the file error is reported";
    ClearNotices();
}

class BoxObject : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_objSeams.fBoxHasObject = FALSE;
        g_objBoxItemSeams = OBJBOXITEMSEAMS{};
        s_tbBoxNumber = 4;
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        g_objSeams.fBoxHasObject = FALSE;
        g_objBoxItemSeams = OBJBOXITEMSEAMS{};
    }
    CTokTestHandler m_number{0x409F, ENVENTRY{TbAnswerBoxNumber, 0, 0}};
};

TEST_F(BoxObject, TheObjectItemIsActivatedAndANewOneToo)
{
    struct ROW {
        const char* name;
        BOOL fHasObject;
        int nCreate;
        int nActivate;
        int nAnswer;
        std::vector<LONG> created;   // the box numbers items were made for
        std::vector<LONG> activated; // the verbs of the activations
    };
    const ROW rows[] = {
        {"an item is activated", TRUE, 0, 1, 1, {}, {1}},
        {"an item that does not activate", TRUE, 0, 0, 0, {}, {1}},
        {"a new item from the drawing is activated at once", FALSE, 1, 1, 1, {4}, {1}},
        {"no item can be made", FALSE, 0, 1, 0, {4}, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_objSeams.fBoxHasObject = row.fHasObject;
        g_objBoxItemSeams.nCreate = row.nCreate;
        g_objBoxItemSeams.nActivate = row.nActivate;
        EngSeamCallsClear();
        EXPECT_EQ(EdtEditBoxObject(), row.nAnswer);
        EXPECT_EQ(SeamValues("ObjCreateBoxItemFromDrawing"), row.created);
        EXPECT_EQ(SeamValues("ObjActivateBoxItem"), row.activated);
    }
}

}  // namespace

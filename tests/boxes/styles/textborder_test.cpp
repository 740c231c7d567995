// textborder_test.cpp: text borders made through their commands in a real document: the code
// TextBorderEnd inserts with its ids and overrides, what the formatter makes of it, the
// refusals, the automatic spacing of the three kinds, override blocks read back and merged.
#include "e2e/e2etest.h"

#include "boxes/attrs/attrhandlers.h"
#include "boxes/attrs/borderdata.h"
#include "boxes/lines/linestyle.h"
#include "boxes/styles/fillstyle.h"
#include "boxes/styles/records.h"
#include "boxes/styles/textborder.h"
#include "cmdnumbers.h"
#include "commands/celltest.h"
#include "display/lines/dspborder.h"
#include "engine/codes.h"
#include "engine/linestyles.h"
#include "engine/pfxcontext.h"
#include "engine/textstore.h"
#include "platform/maker/wds/wds.h"
#include "reference/borderdraw.h"
#include "reference/namedsearch.h"

#include <array>
#include <vector>

namespace {

using BYTES = std::vector<BYTE>;

// A text border code found in the text.
struct TBCODE {
    // The code's group in the low byte and its subgroup in the high byte, the form in which the
    // kTextBorder constants are compared.
    WORD wCode = 0;
    BYTE bFlags = 0;
    // Packet ids in the order the code stores them: the border style, the fill style, then one for
    // each line of the border's own that is present.
    std::vector<WORD> ids;
    // The data after the ids: a run of zero bytes, a size word, a word of override flags, and then
    // the override blocks if there are some.
    BYTES data;
};

// Adds to the end-to-end fixture a way to read the border codes straight from the stored text, so
// the tests can check the bytes a command wrote apart from what the formatter makes of them.
class TextBorders : public EndToEnd {
protected:
    // The current text's bytes (a short document: no blocks before the window).
    static BYTES Text()
    {
        // The text is held in a buffer with a gap at the editing position. The part before the gap
        // and the part after it are joined here, so that a code's offset does not depend on where
        // the cursor stands.
        const TEXTBUF* t = g_eng.pText;
        BYTES v(t->pBufStart, t->pGapStart);
        v.insert(v.end(), t->pGapEnd, t->pBufEnd);
        return v;
    }
    // The text border codes of the text, in order.
    static std::vector<TBCODE> BorderCodes()
    {
        std::vector<TBCODE> v;
        const BYTES t = Text();
        for (size_t i = 0; i < t.size();) {
            VARCODEVIEW c{};
            // A variable-length code can begin only with a byte from 0xD0 to 0xEF. Other bytes,
            // and ones in that range that do not parse as a code, are stepped over singly.
            if (t[i] < 0xD0 || t[i] > 0xEF || !EngVarCodeParse(t.data() + i, t.size() - i, &c)) {
                ++i;
                continue;
            }
            const WORD w = WORD(c.bGroup | c.bSubgroup << 8);
            if (w == kTextBorderPage || w == kTextBorderParagraph || w == kTextBorderColumn) {
                TBCODE code{w, c.bFlags, {}, BYTES(c.pData, c.pData + c.cbData)};
                for (UINT k = 0; k < c.nIds; ++k)
                    code.ids.push_back(WORD(c.pIds[2 * k] | c.pIds[2 * k + 1] << 8));
                v.push_back(code);
            }
            // Moves past the whole code, because its ids and data may hold bytes in the 0xD0 to
            // 0xEF range that would otherwise be taken for the start of another code.
            i += c.cbTotal;
        }
        return v;
    }
    static bool NothingOpen()
    {
        // A text border command opens a border edit, a fill edit and a handler context together.
        // All three must be gone afterwards, or the next TextBorderCreate or FillStyleCreate could
        // be refused.
        return g_eng.pBorderEdit == nullptr && g_eng.pFillEdit == nullptr && BoxAttrHandlersTop() == nullptr;
    }
};

TEST_F(TextBorders, EndWithSaveInsertsTheCodeWithItsIdsAndOverrides)
{
    struct ROW {
        const char* name;
        LONG lFunction;
        std::vector<std::pair<const char*, std::vector<LONG>>> commands;
        WORD wCode;
        size_t cIds;
        WORD wOverrideFlags;
    };
    const std::vector<ROW> rows = {
        {"a paragraph border as its style has it", 1, {}, kTextBorderParagraph, 2, 0},
        {"a page border with a top line of its own", 0, {{"BorderTopLine", {3}}}, kTextBorderPage, 3, kTextBorderHasBorder},
        {"a column border losing its left line", 2, {{"BorderLeftLine", {127}}}, kTextBorderColumn, 2,
         kTextBorderHasBorder},
        {"a new style drops the overrides", 1, {{"BorderTopLine", {3}}, {"TextBorderStyle", {9}}}, kTextBorderParagraph,
         2, 0},
        {"a fill of its own colours", 1, {{"FillColors", {0, 10, 20, 30, 40, 0, 1, 2, 3, 4}}}, kTextBorderParagraph, 2,
         kTextBorderHasFill},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(Typed("A paragraph of its own.|"), 0);
        // The rows share one document and its codes pile up, so the list is taken before each
        // border is made and compared with the one after.
        const std::vector<TBCODE> before = BorderCodes();
        ASSERT_EQ(Command("TextBorderCreate", {6, 2, r.lFunction}), 0);
        ASSERT_NE(g_eng.pBorderEdit, nullptr);
        // The function number is the distance from the page kind: 0 is page, 1 is paragraph and 2
        // is column.
        EXPECT_EQ(g_eng.bBorderEditKind, kBdEditPage + r.lFunction);
        for (const auto& [pszName, params] : r.commands) {
            // Places 0 and 5 of this command must stay empty, so it cannot go through the general
            // loop below, which sets every parameter. The zeros at those places in the row just
            // keep the numbering.
            if (std::string(pszName) == "FillColors") {
                CQMToken tok(kCmdFillColors);
                (void)tok.SetParamCount(10);
                for (UINT i = 0; i < 10; ++i) {
                    if (i != 0 && i != 5)
                        (void)tok.SetParamInteger(i, params[i]);
                }
                ASSERT_EQ(tok.Send(), 0) << pszName;
                continue;
            }
            CQMToken tok(TestCommandNumber(pszName));
            (void)tok.SetParamCount(UINT(params.size()));
            for (UINT i = 0; i < params.size(); ++i)
                (void)tok.SetParamInteger(i, params[i]);
            ASSERT_EQ(tok.Send(), 0) << pszName;
        }
        ASSERT_EQ(Command("TextBorderEnd", {1}), 0);
        EXPECT_TRUE(NothingOpen());
        const std::vector<TBCODE> codes = BorderCodes();
        ASSERT_EQ(codes.size(), before.size() + 1);
        // The new code is where the two lists first differ.
        size_t iNew = 0;
        // The index stays valid even when the new code comes last: the check above has shown that
        // codes is one longer than before, so codes[before.size()] exists.
        while (iNew < before.size() && codes[iNew].ids == before[iNew].ids && codes[iNew].data == before[iNew].data)
            ++iNew;
        const TBCODE& c = codes[iNew];
        EXPECT_EQ(c.wCode, r.wCode);
        EXPECT_EQ(c.bFlags, 0x80);
        ASSERT_EQ(c.ids.size(), r.cIds);
        // Just one row has two commands, and its second one changes the style to 9. Its code must
        // therefore name style 9 where the others name the 6 they were created with.
        const bool bRestyled = r.commands.size() == 2;
        // Numbered styles are stored under negative names, so style 6 is looked up as -6 and needs
        // no text. The last argument is the packet type: D for a border style and C for a fill
        // style.
        EXPECT_EQ(c.ids[0], RefFindNamedPacket(PfxBoundArea(), bRestyled ? -9 : -6, nullptr, 'D'));
        EXPECT_EQ(c.ids[1], RefFindNamedPacket(PfxBoundArea(), -2, nullptr, 'C'));
        if (r.cIds == 3) {
            EXPECT_EQ(EngLineStyleQueryNumber(c.ids[2]), 3);
        }
        ASSERT_GE(c.data.size(), kTextBorderZeroBytes + 4);
        EXPECT_EQ(BYTES(c.data.begin(), c.data.begin() + kTextBorderZeroBytes), BYTES(kTextBorderZeroBytes, 0));
        // The size word counts what follows it, so the zero bytes before it and its own two bytes
        // are taken off. With no overrides just the flag word follows, and it holds 2.
        EXPECT_EQ(WdsGetU16(c.data.data() + kTextBorderZeroBytes), c.data.size() - kTextBorderZeroBytes - 2);
        EXPECT_EQ(WdsGetU16(c.data.data() + kTextBorderZeroBytes + 2), r.wOverrideFlags);
    }
}

TEST_F(TextBorders, CancelInsertsNothingAndTheRefusalsHold)
{
    ASSERT_EQ(Typed("Some text.|"), 0);
    const BYTES before = Text();
    // A fill of 127 stands for no fill, so this edit opens with a border style alone.
    ASSERT_EQ(Command("TextBorderCreate", {1, 127, 1}), 0);
    ASSERT_EQ(Command("TextBorderEnd", {0}), 0);
    EXPECT_EQ(Text(), before);
    EXPECT_TRUE(NothingOpen());

    struct ROW { const char* name; const char* pszCommand; std::vector<LONG> params; bool bOpen; };
    const std::vector<ROW> rows = {
        {"a border function past column", "TextBorderCreate", {1, 0, 3}, false},
        {"a style past the numbered ones", "TextBorderCreate", {15, 0, 1}, false},
        {"a fill past the predefined ones", "TextBorderCreate", {1, 12, 1}, false},
        {"two parameters", "TextBorderCreate", {1, 0}, false},
        {"an end with nothing open", "TextBorderEnd", {1}, false},
        {"an end of state 2", "TextBorderEnd", {2}, true},
        {"a fill style of 12", "TextBorderFillStyle", {12}, true},
        {"a border style of 15", "TextBorderStyle", {15}, true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // These rows need an edit open, otherwise the command could be refused for the lack of one
        // and the bad parameter would go untested.
        if (r.bOpen) {
            ASSERT_EQ(Command("TextBorderCreate", {1, 0, 1}), 0);
        }
        const WORD w = TestCommandNumber(r.pszCommand);
        CQMToken tok(w);
        (void)tok.SetParamCount(UINT(r.params.size()));
        for (UINT i = 0; i < r.params.size(); ++i)
            (void)tok.SetParamInteger(i, r.params[i]);
        // Only the state function is asked here and the command is not sent, so an edit that was
        // opened stays open and is cancelled below.
        EXPECT_EQ(BoxTextBorderCmdState(&tok), 1);
        if (r.bOpen) {
            ASSERT_EQ(Command("TextBorderEnd", {0}), 0);
        }
        EXPECT_TRUE(NothingOpen());
    }
    // A fill style of 127 is none.
    ASSERT_EQ(Command("TextBorderCreate", {1, 0, 1}), 0);
    ASSERT_EQ(Command("TextBorderFillStyle", {127}), 0);
    EXPECT_EQ(g_eng.pFillEdit->wStyleId, 0);
    ASSERT_EQ(Command("TextBorderEnd", {1}), 0);
    ASSERT_FALSE(BorderCodes().empty());
    // With no fill the code still keeps the fill's place among its ids and stores 0 there, so the
    // ids of the lines that follow do not move.
    EXPECT_EQ(BorderCodes().front().ids[1], 0);
}

// TextBorderEdit opens the paragraph border in effect at the cursor: its style, the code's own
// lines, spacing and fill colours in the edits, marked as an existing border's. Saved unchanged,
// the code it writes is the one it opened, byte for byte; a new style written over it drops the
// overrides and takes the old code's place (the old one kept only for undo). Refused without a
// border of the kind in effect, for a type past column, and while a text border or fill edit is
// open.
TEST_F(TextBorders, EditOpensTheBorderInEffectAndWritesItBack)
{
    ASSERT_EQ(Typed("Before.|"), 0);
    // One token serves for the whole test. The answer to it changes with the document and with the
    // open edits, not with the token: refused, then allowed, then refused again while the edit is
    // open.
    CQMToken probe(kCmdTextBorderEdit);
    (void)probe.SetParamCount(1);
    (void)probe.SetParamInteger(0, 1);
    // The command looks for the border in effect at the cursor, which the formatter works out. The
    // document is therefore formatted before each question that depends on it.
    FormatDocument();
    EXPECT_EQ(BoxTextBorderCmdState(&probe), 1) << "no paragraph border in effect";

    ASSERT_EQ(Command("TextBorderCreate", {3, 2, 1}), 0);
    ASSERT_EQ(Command("BorderTopLine", {5}), 0);
    CQMToken inside(kCmdBorderInsideSpacing);
    // The first two sides get 300 and the last two 40. The edit opened later must show 300 on the
    // left and 40 at the bottom, which tells these values from the style's own spacing.
    FillTokenCells(inside, {{'m', 300}, {'m', 300}, {'m', 40}, {'m', 40}});
    ASSERT_EQ(inside.Send(), 0);
    {
        CQMToken tok(kCmdFillColors);
        (void)tok.SetParamCount(10);
        // Each place holds ten times its number, so a colour byte shows where it came from: the
        // first foreground byte is 10 from place 1, and the last background byte is 90 from place
        // 9.
        for (UINT i = 0; i < 10; ++i)
            if (i != 0 && i != 5)
                (void)tok.SetParamInteger(i, LONG(i * 10));
        ASSERT_EQ(tok.Send(), 0);
    }
    ASSERT_EQ(Command("TextBorderEnd", {1}), 0);
    ASSERT_EQ(Typed("Framed text."), 0);
    FormatDocument();
    const std::vector<TBCODE> original = BorderCodes();
    ASSERT_EQ(original.size(), 1u);

    // The refusals, each with nothing left open.
    struct ROW { const char* name; LONG lType; const char* pszOpen; std::vector<LONG> open; };
    // The first three rows are refused for their type with nothing open. The last two ask for the
    // paragraph border, which is in effect, so the edit that is already open is the sole reason
    // for refusal.
    const std::vector<ROW> rows = {
        {"a page border, none in effect", 0, nullptr, {}},
        {"a column border, none in effect", 2, nullptr, {}},
        {"a type past column", 3, nullptr, {}},
        {"a text border edit open", 1, "TextBorderCreate", {1, 0, 1}},
        {"a fill style edit open", 1, "FillStyleCreate", {-3}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        if (r.pszOpen != nullptr) {
            CQMToken open(TestCommandNumber(r.pszOpen));
            (void)open.SetParamCount(UINT(r.open.size()));
            for (UINT i = 0; i < r.open.size(); ++i)
                (void)open.SetParamInteger(i, r.open[i]);
            ASSERT_EQ(open.Send(), 0);
        }
        CQMToken tok(kCmdTextBorderEdit);
        (void)tok.SetParamCount(1);
        (void)tok.SetParamInteger(0, r.lType);
        EXPECT_EQ(BoxTextBorderCmdState(&tok), 1);
        // Sending the command must fail as well, so the refusal does not depend on the caller
        // asking the state function first.
        EXPECT_NE(tok.Send(), 0);
        if (r.pszOpen != nullptr) {
            // A fill style edit and a text border edit are each closed by their own End command.
            // State 0 cancels, so the document's single border code is left as it was for the edit
            // below.
            ASSERT_EQ(Command(std::string(r.pszOpen) == "FillStyleCreate" ? "FillStyleEnd" : "TextBorderEnd", {0}), 0);
        }
        EXPECT_TRUE(NothingOpen());
    }

    ASSERT_EQ(BoxTextBorderCmdState(&probe), 0);
    ASSERT_EQ(Command("TextBorderEdit", {1}), 0);
    ASSERT_NE(g_eng.pBorderEdit, nullptr);
    ASSERT_NE(g_eng.pBorderEdit->pData, nullptr);
    ASSERT_NE(g_eng.pFillEdit, nullptr);
    // A reference into the open edit. It must not be used after TextBorderEnd below, which closes
    // that edit.
    const BORDEREDIT& e = *g_eng.pBorderEdit;
    EXPECT_EQ(g_eng.bBorderEditKind, kBdEditParagraph);
    EXPECT_NE(e.bEditFlags & kBdEditExisting, 0);
    EXPECT_NE(BoxAttrHandlersTop(), nullptr) << "the text border context answers the family";
    EXPECT_EQ(e.wStyleId, original[0].ids[0]);
    EXPECT_EQ(e.pData->awLines[kBdTop], WORD(PfxGetTypeBPacket(-5, nullptr, FALSE))) << "the code's own top line";
    EXPECT_EQ(e.pData->awInside[kBdLeft], 300);
    EXPECT_EQ(e.pData->awInside[kBdBottom], 40);
    EXPECT_EQ(g_eng.pFillEdit->wStyleId, original[0].ids[1]);
    ASSERT_NE(g_eng.pFillEdit->pStyle, nullptr);
    EXPECT_EQ(g_eng.pFillEdit->pStyle->abFore[0], 10) << "the code's own fill colours";
    EXPECT_EQ(g_eng.pFillEdit->pStyle->abBack[3], 90);
    // A second edit is refused while this one is open.
    EXPECT_EQ(BoxTextBorderCmdState(&probe), 1);

    ASSERT_EQ(Command("TextBorderEnd", {1}), 0);
    EXPECT_TRUE(NothingOpen());
    FormatDocument();
    std::vector<TBCODE> codes = BorderCodes();
    // The new code comes first in the text and the replaced one stays behind it, so codes[0] is
    // the one in force in the checks that follow.
    ASSERT_EQ(codes.size(), 2u) << "the new code, and the old one kept for undo";
    EXPECT_EQ(codes[0].ids, original[0].ids);
    EXPECT_EQ(codes[0].data, original[0].data) << "written back as it was read";

    // A new style over the border: the code in force names it with no overrides.
    ASSERT_EQ(Command("TextBorderEdit", {1}), 0);
    // Choosing a style drops the overrides read from the code: the top line, the spacing of 300
    // and 40, and the fill colours. The fill style itself is a separate choice and keeps its id.
    ASSERT_EQ(Command("TextBorderStyle", {9}), 0);
    ASSERT_EQ(Command("TextBorderEnd", {1}), 0);
    FormatDocument();
    codes = BorderCodes();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes[0].ids[0], RefFindNamedPacket(PfxBoundArea(), -9, nullptr, 'D'));
    EXPECT_EQ(codes[0].ids[1], original[0].ids[1]) << "the fill stays";
    // Looks up the record the formatter made for the paragraph border now in force. Reading it as
    // well as the code shows that the formatter uses the new code and not the old one beside it.
    const auto* pRef = static_cast<const DSPBORDERREF*>(DAMlock(&g_eng.doc.aLists[kDspListBorderRefs], g_fmt.paragraphBorderId));
    ASSERT_NE(pRef, nullptr);
    ASSERT_NE(pRef->style, nullptr);
    EXPECT_EQ(pRef->style->edit.wStyleId, codes[0].ids[0]) << "the border in force is the new one";
    // The old code had 300 here. A 0 shows that none of its spacing was carried into the new
    // border.
    EXPECT_EQ(pRef->style->edit.pData->awInside[kBdLeft], 0) << "its spacing the style's own";

    // A page border in effect is opened as a page border edit, with its own style.
    ASSERT_EQ(Command("TextBorderCreate", {4, 127, 0}), 0);
    ASSERT_EQ(Command("TextBorderEnd", {1}), 0);
    FormatDocument();
    ASSERT_EQ(Command("TextBorderEdit", {0}), 0);
    ASSERT_NE(g_eng.pBorderEdit, nullptr);
    EXPECT_EQ(g_eng.bBorderEditKind, kBdEditPage);
    EXPECT_EQ(g_eng.pBorderEdit->wStyleId, RefFindNamedPacket(PfxBoundArea(), -4, nullptr, 'D'));
    EXPECT_EQ(g_eng.pFillEdit == nullptr || g_eng.pFillEdit->pStyle == nullptr, true) << "no fill to open";
    ASSERT_EQ(Command("TextBorderEnd", {0}), 0);
    EXPECT_TRUE(NothingOpen());
}

TEST_F(TextBorders, AParagraphBorderMadeByItsCommandsIsLaidOutAndReachesThePageDrawer)
{
    // The border is chosen first and the paragraph typed into it.
    ASSERT_EQ(Command("TextBorderCreate", {3, 0, 1}), 0);   // line style 2 on four sides, fill 0
    ASSERT_EQ(Command("BorderTopLine", {5}), 0);
    ASSERT_EQ(Command("TextBorderEnd", {1}), 0);
    ASSERT_EQ(Typed("A paragraph with a border.|After it.|"), 0);
    FormatDocument();
    const WORD wTopLine = WORD(PfxGetTypeBPacket(-5, nullptr, FALSE));
    const WORD wSideLine = WORD(PfxGetTypeBPacket(-2, nullptr, FALSE));
    // The record the paragraph border in force took.
    const auto* pRef = static_cast<const DSPBORDERREF*>(DAMlock(&g_eng.doc.aLists[kDspListBorderRefs], g_fmt.paragraphBorderId));
    ASSERT_NE(pRef, nullptr);
    // The record is copied, so the checks after the page is drawn do not go through the pointer
    // into the list again. The style and fill it points to are still the document's own.
    const DSPBORDERREF ref = *pRef;
    ASSERT_NE(ref.style, nullptr);
    ASSERT_NE(ref.style->edit.pData, nullptr);
    EXPECT_EQ(ref.style->edit.pData->awLines[kBdTop], wTopLine) << "the code's own top line";
    EXPECT_EQ(ref.style->edit.pData->awLines[kBdLeft], wSideLine);
    EXPECT_EQ(ref.style->awExtents[kBoxSideTop], BoxLineStylePacketWidth(wTopLine));
    EXPECT_EQ(ref.style->awExtents[kBoxSideLeft], BoxLineStylePacketWidth(wSideLine));
    ASSERT_NE(ref.fill, nullptr);
    EXPECT_EQ(ref.fill->abColor[3], 10) << "predefined fill 0";

    // Where the formatter stands the paragraph border is in effect.
    int n = 0;
    TOKENPARAM* p = BoxTextBorderInEffectQuery(kCmdEnvParagraphBorder, nullptr, 0, &n);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(p[0].GetValue(), 1);
    (void)EngParamArrayFree(p);

    // The bordered lines reach the page's border drawer with their left and right sides.
    RefBorderFrameCalls().clear();
    m_pic->Draw(kVwViewPage);
    ASSERT_FALSE(RefBorderFrameCalls().empty()) << "the page drawer was asked for the border";
    // The first stretch drawn is the bordered paragraph typed first. The last one, used at the
    // end, belongs to the paragraph after it, because the border stays in force.
    const REFBORDERFRAMECALL frame = RefBorderFrameCalls().front();
    EXPECT_EQ(frame.sides & 0x03, 0x03u);
    EXPECT_NE(frame.sides & 0x04, 0u) << "the stretch opens at its top";
    ASSERT_NE(frame.sides & 0x08, 0u) << "the stretch closes at its bottom";

    // And it is painted: the light fill inside, the bottom line black across, the left and right
    // lines down the frame's sides.
    const BORDERDATA& bd = *ref.style->edit.pData;
    const LONG wSide = BoxLineStylePacketWidth(wSideLine);
    // The centre of the bottom line: up from the frame's lower edge by the outside spacing and
    // then by half the line's width. The left and right lines below are found in the same way from
    // their own edges.
    const LONG lBottomLine = frame.bottomRight.y - bd.awOutside[kBdBottom] - wSide / 2;
    const LONG lMidX = (frame.topLeft.x + frame.bottomRight.x) / 2;
    const LONG lMidY = (frame.topLeft.y + frame.bottomRight.y) / 2;
    // The side style is dashed (64 units on, 16 off): a line is black somewhere within one
    // period of the point asked, and not black all along it.
    const auto blackNear = [&](LONG x, LONG y, bool fAlongX) {
        int cBlack = 0;
        // Looks at 81 points, from 40 units before the place asked to 40 after. One dash and its
        // gap make 64 + 16 = 80 units, so wherever the pattern starts the samples meet both: the
        // count is above 0 and below 81.
        for (LONG d = -40; d <= 40; ++d)
            cBlack += m_pic->ColourAt(fAlongX ? x + d : x, fAlongX ? y : y + d) == 0x000000u;
        return cBlack;
    };
    EXPECT_GT(blackNear(lMidX, lBottomLine, true), 0) << "the bottom line";
    EXPECT_LT(blackNear(lMidX, lBottomLine, true), 81) << "dashed";
    const uint32_t uFill = m_pic->ColourAt(lMidX, lMidY);
    EXPECT_NE(uFill, E2EPagePicture::kPaper) << "the fill inside the lines";
    // Compares the lowest colour byte with the third, the two outer components, which are equal in
    // a grey.
    EXPECT_EQ(uFill & 0xFF, (uFill >> 16) & 0xFF) << "a grey";
    EXPECT_NE(uFill, 0x000000u);
    const LONG lLeftLine = frame.topLeft.x + bd.awOutside[kBdLeft] + wSide / 2;
    const LONG lRightLine = frame.bottomRight.x - bd.awOutside[kBdRight] - wSide / 2;
    EXPECT_GT(blackNear(lLeftLine, lMidY, false), 0) << "the left line";
    EXPECT_GT(blackNear(lRightLine, lMidY, false), 0) << "the right line";
    // The border stays in force for the paragraphs after: below the last one's frame, paper.
    const REFBORDERFRAMECALL lastFrame = RefBorderFrameCalls().back();
    EXPECT_EQ(m_pic->ColourAt(lMidX, lastFrame.bottomRight.y + 3 * kUnitsPerPixel), E2EPagePicture::kPaper)
        << "nothing below the frame";
}

TEST(TextBorderQueries, EachKindAnswersItsOwnBit)
{
    // The test writes to the formatter's global state directly, without a document, so the old
    // value is kept here and put back at the end for the tests that run after it.
    const BYTE bSaved = g_fmt.paraBorderState;
    struct ROW { const char* name; BYTE bState; LONG lPage, lParagraph, lColumn; };
    // The bits are 0x01 for page, 0x02 for paragraph and 0x08 for column. Bit 0x04 lies between
    // them and must not answer for any kind. 0x0B is 1 + 2 + 8, all three at once.
    const ROW rows[] = {
        {"none", 0, 0, 0, 0},
        {"page", 0x01, 1, 0, 0},
        {"paragraph", 0x02, 0, 1, 0},
        {"column", 0x08, 0, 0, 1},
        {"a bit of no kind", 0x04, 0, 0, 0},
        {"all", 0x0B, 1, 1, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmt.paraBorderState = r.bState;
        const std::pair<WORD, LONG> want[] = {
            {kCmdEnvPageBorder, r.lPage}, {kCmdEnvParagraphBorder, r.lParagraph}, {kCmdEnvColumnBorder, r.lColumn}};
        // Every kind is asked in each row, so a query that answers for another kind's bit is
        // caught as well as one that misses its own.
        for (const auto& [w, l] : want) {
            int n = 0;
            TOKENPARAM* p = BoxTextBorderInEffectQuery(w, nullptr, 0, &n);
            ASSERT_EQ(n, 1);
            EXPECT_EQ(p[0].GetValue(), l) << w;
            (void)EngParamArrayFree(p);
        }
    }
    g_fmt.paraBorderState = bSaved;
}

TEST(TextBorderSpacing, AutomaticSpacingFollowsTheKind)
{
    struct ROW {
        const char* name;
        WORD wCode;
        BOOL fAuto;
        std::array<WORD, 4> inside, outside;
    };
    // Each row starts from inside spacing 5, 6, 7, 8 and outside spacing 1, 2, 3, 4. Automatic
    // spacing replaces all eight values with fixed ones for the kind. When it is off, a page
    // border loses its inside spacing and keeps the outside, while paragraph and column borders
    // keep the inside and lose the first two outside values.
    const ROW rows[] = {
        {"column, automatic", kTextBorderColumn, TRUE, {0, 0, 33, 0}, {0, 0, 0, 33}},
        {"paragraph, automatic", kTextBorderParagraph, TRUE, {33, 33, 33, 0}, {0, 0, 0, 33}},
        {"page, automatic", kTextBorderPage, TRUE, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"column, set", kTextBorderColumn, FALSE, {5, 6, 7, 8}, {0, 0, 3, 4}},
        {"paragraph, set", kTextBorderParagraph, FALSE, {5, 6, 7, 8}, {0, 0, 3, 4}},
        {"page, set", kTextBorderPage, FALSE, {0, 0, 0, 0}, {1, 2, 3, 4}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The function changes the arrays in place, so they are made afresh for each row and no
        // row sees the result of another.
        std::array<WORD, 4> inside{5, 6, 7, 8}, outside{1, 2, 3, 4};
        WORD wSep = 9;
        WORD wCode = r.wCode;
        BoxTextBorderAutoSpacing(inside.data(), outside.data(), &wSep, r.fAuto, &wCode);
        EXPECT_EQ(inside, r.inside);
        EXPECT_EQ(outside, r.outside);
    }
}

TEST(TextBorderOverrides, EveryGroupReadsBackAndAShortBlockIsRefused)
{
    BORDERDATA src{};
    src.awLines[kBdLeft] = 11;
    src.awLines[kBdSeparator] = 15;
    src.bFlags = kBdAutoSpacing | kBdOwnShadowHeight;
    src.wCornerRadius = 77;
    for (UINT i = 0; i < 4; ++i) {
        src.awInside[i] = WORD(100 + i);
        src.awOutside[i] = WORD(200 + i);
        src.abColour[i] = BYTE(10 + i);
        src.abShadowColour[i] = BYTE(20 + i);
    }
    src.bShadowLocation = kBdShadowUpperLeft;
    src.wShadowSize = 60;
    src.wShadowHeight = 40;
    BORDEREDIT e{};
    e.pData = &src;
    // Marks all the groups of overrides as changed, one bit each in the high byte, so the block
    // below holds every part it can have.
    e.wChange = 0xFF00;
    e.wTouchedLines = kBdLineLeft | kBdLineTop | kBdLineSeparator;
    // The top is touched but not present, which is how an override says that the style's line is
    // removed. The left side and the separator are both touched and present.
    e.wPresentLines = kBdLineLeft | kBdLineSeparator;
    // The switch for the border's own colour is touched with the value 0, which turns it off.
    // Leaving it untouched would keep whatever the style says.
    e.wTouchedSwitches = kBdSwitchUseColour;
    e.wSwitchValues = 0;
    const std::vector<BYTE> block = BoxBorderOverrideBlock(e);
    // The parts add up to 39 bytes, and the size word stores 37 since it leaves itself out. The
    // two eights are the four inside and the four outside spacings, each a word.
    EXPECT_EQ(block.size(), 4u + 2 + 2 + 2 + 8 + 8 + 7 + 4 + 2);
    EXPECT_EQ(WdsGetU16(block.data()), block.size() - 2);
    // Ids as a code stores them, low byte first. There is one for each line that is present, in
    // the order of the sides, and the removed top takes none.
    const BYTE abIds[] = {11, 0, 15, 0};

    BORDERDATA dst{};
    // The destination starts with what the overrides should take away, a top line and the colour
    // switch. From an empty record their removal could not be seen.
    dst.awLines[kBdTop] = 13;
    dst.bLineMask = kBdLineTop;
    dst.bFlags = kBdUseColour;
    BORDEREDIT d{};
    d.pData = &dst;
    ASSERT_TRUE(BoxApplyBorderOverrides(&d, block.data(), UINT(block.size()), abIds, 2));
    EXPECT_EQ(dst.awLines[kBdLeft], 11);
    EXPECT_EQ(dst.awLines[kBdTop], 0) << "touched and not present: removed";
    EXPECT_EQ(dst.awLines[kBdSeparator], 15);
    EXPECT_EQ(dst.bLineMask, kBdLineLeft | kBdLineSeparator);
    EXPECT_EQ(dst.bFlags & (kBdUseColour | kBdAutoSpacing), kBdAutoSpacing)
        << "colour switched off, automatic spacing carried in both bytes";
    EXPECT_EQ(dst.wCornerRadius, 77);
    EXPECT_EQ(dst.awInside[3], 103);
    EXPECT_EQ(dst.awOutside[0], 200);
    EXPECT_EQ(dst.bShadowLocation, kBdShadowUpperLeft);
    EXPECT_EQ(dst.wShadowSize, 60);
    EXPECT_EQ(dst.abShadowColour[2], 22);
    EXPECT_EQ(dst.abColour[1], 11);
    EXPECT_EQ(dst.wShadowHeight, 40);
    // Applying a block also marks its groups as changed in the edit that receives it, so the
    // overrides can be written out again when that edit is saved.
    EXPECT_EQ(d.wChange, 0xFF00);

    BORDEREDIT d2{};
    BORDERDATA dst2{};
    d2.pData = &dst2;
    // The block has two lines present, the left and the separator, and the caller offers a single
    // id, so the whole block is refused.
    EXPECT_FALSE(BoxApplyBorderOverrides(&d2, block.data(), UINT(block.size()), abIds, 1)) << "an id short";
    // Here both ids are there but the last byte is missing, so the size word promises more than
    // the caller has.
    EXPECT_FALSE(BoxApplyBorderOverrides(&d2, block.data(), UINT(block.size() - 1), abIds, 2)) << "a byte short";
}

TEST(TextBorderOverrides, MergingKeepsTheUntouchedSidesPresence)
{
    BORDERDATA a{};
    a.awLines[kBdLeft] = 1;
    a.awLines[kBdRight] = 2;
    a.bLineMask = kBdLineLeft | kBdLineRight;
    BORDEREDIT dest{};
    dest.pData = &a;
    dest.wPresentLines = kBdLineLeft | kBdLineRight;
    dest.wTouchedLines = kBdLineLeft | kBdLineRight;
    BORDERDATA b{};
    b.awLines[kBdTop] = 7;
    b.wCornerRadius = 90;
    BORDEREDIT src{};
    src.pData = &b;
    src.wChange = kBdChangeLines | kBdChangeCorner;
    src.wTouchedLines = kBdLineLeft | kBdLineTop;
    src.wPresentLines = kBdLineTop;
    ASSERT_EQ(BoxMergeBorderEdit(&dest, &src), 0);
    // The destination's present sides lose those the source touched and gain those the source has:
    // left and right, less left and top, plus top, gives right and top.
    EXPECT_EQ(dest.wPresentLines, kBdLineRight | kBdLineTop);
    EXPECT_EQ(a.awLines[kBdLeft], 0);
    EXPECT_EQ(a.awLines[kBdRight], 2) << "not touched";
    EXPECT_EQ(a.awLines[kBdTop], 7);
    EXPECT_EQ(a.wCornerRadius, 90);
    // The destination began with no changes marked, so after the merge it carries exactly the
    // source's.
    EXPECT_EQ(dest.wChange, src.wChange);
}

}  // namespace

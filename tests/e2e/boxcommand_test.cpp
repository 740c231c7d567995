// boxcommand_test.cpp: a graphics box made with the box-creating command reaches its page: the
// formatter places it where the text stands, enters its record into the page's box list at its
// number, the page display links the record to the box's working record and draws it (its fill
// inside its rectangle, paper around it), and a point on it hits the box.
#include "e2etest.h"

#include "boxes/attrs/borderdata.h"
#include "boxes/draw/boxwork.h"
#include "boxes/lines/linestyle.h"
#include "boxes/styles/borderstyle.h"
#include "boxes/support/support.h"
#include "boxes/model/boxattrs.h"
#include "boxes/model/boxlist.h"
#include "boxes/model/boxlistops.h"
#include "boxes/edit/boxroutines.h"
#include "boxes/edit/editcycle.h"
#include "boxes/families/position.h"
#include "cmdnumbers.h"
#include "codes/rvcdesc.h"
#include "commands/screenmoves.h"
#include "core/exec.h"
#include "core/token.h"
#include "display/lines/dspbox.h"
#include "display/lines/dsppage.h"
#include "docwnd/boxhit.h"
#include "docwnd/hittest.h"
#include "engine/linestyles.h"
#include "engine/subdocopen.h"
#include "engine/tokenparam.h"
#include "platform/maker/wds/wds.h"
#include "graphics/boxselect.h"
#include "graphics/boxend.h"
#include "graphics/seams.h"
#include "objects/seams.h"
#include "boxes/seams.h"
#include "core/errreport.h"
#include "core/itemstate.h"
#include "graphics/lineseams.h"
#include "display/dspstate.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

constexpr WORD kCmdCreateBox = 0x0119;   // a new box of a style (a predefined type by number)
constexpr WORD kCmdEditBox = 0x011B;     // takes up the box of a number for editing
constexpr WORD kCmdEndBox = 0x0121;      // ends the box edit: 1 saves
constexpr LONG kSave = 1;
constexpr LONG kPredefinedGreyFill = 3;  // predefined fill 3 by number: black at 40 %
const std::vector<BYTE> kInside{'I', 'n', 's', 'i', 'd', 'e'};

class BoxFromTheCommand : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(Typed("Text before the box.|"), 0);
    }
    // Makes a figure box at the cursor with the commands the program routes, filled grey.
    static void MakeFilledBox()
    {
        ASSERT_EQ(TestSendCommandNumber(kCmdCreateBox, {kBoxTypeFigure}), 0);
        ASSERT_EQ(TestSendCommandNumber(kCmdBoxFill, {kPredefinedGreyFill}), 0);
        ASSERT_EQ(TestSendCommandNumber(kCmdEndBox, {kSave}), 0);
    }
    // The first box's caption typed as the user does: Edit Caption, the words, out of the
    // caption's text and the box; the document formatted again.
    static void TypeCaption(const char* pszWords)
    {
        DOCSTATE* hMain = g_eng.hDocCurrent;
        ASSERT_EQ(TestSendCommandNumber(kCmdEditBox, {1}), 0);
        ASSERT_EQ(Command("BoxCaptionEdit"), 0);
        ASSERT_NE(g_eng.hDocCurrent, hMain) << "the user is in the caption's text";
        ASSERT_EQ(Typed(pszWords), 0);
        ASSERT_EQ(Command("SubstructureExit"), 0);
        ASSERT_EQ(g_eng.hDocCurrent, hMain);
        (void)GfxEndBoxEditing();
        FormatDocument();
    }
    // A filled box made and formatted, then its caption typed: the box's height before the caption
    // (0 when making it failed).
    WORD MakeCaptionedBox(const char* pszWords)
    {
        MakeFilledBox();
        if (HasFatalFailure())
            return 0;
        FormatDocument();
        const WORD wBoxHeight = Entry(0)->height;
        TypeCaption(pszWords);
        return wBoxHeight;
    }
    // A filled box made, the document formatted and drawn: the box's entry (null when making it
    // failed).
    const DSPBOX* MakeDrawnBox()
    {
        MakeFilledBox();
        if (HasFatalFailure())
            return nullptr;
        FormatDocument();
        m_pic->Draw(kVwViewPage);
        return Entry(0);
    }
    static DAMLIST& Boxes() { return g_eng.doc.aLists[kDspListBoxes]; }
    static DSPBOX* Entry(DWORD i) { return static_cast<DSPBOX*>(DAMlock(&Boxes(), i)); }
    POINT PageOrigin() const { return m_pic->PageOrigin(); }
    // The total width of line style wStyle; 0 when it cannot be loaded.
    static WORD LineWidth(WORD wStyle)
    {
        LINESTYLEREC* pLine = BoxLoadLineStyle(wStyle);
        const WORD w = pLine != nullptr ? pLine->wTotal : 0;
        BoxFreeLineStyle(pLine);
        return w;
    }
    // The entry's rectangle in the picture, its right and bottom the last units inside it.
    RECT OnPage(const DSPBOX& e) const
    {
        const POINT o = PageOrigin();
        const LONG left = o.x + e.x, top = o.y + e.y;
        return RECT{left, top, left + LONG(e.width) - 1, top + LONG(e.height) - 1};
    }
    // The hit list at a point of the first page (page-relative document units, the page's top
    // the top of the page stack) as key and first value pairs.
    static std::vector<std::pair<WORD, LONG>> HitsAt(LONG x, LONG y)
    {
        TOKENPARAM cells[2];
        cells[0].SetTypeF(x, 0);
        cells[1].SetTypeF(y, 0);
        int c = 0;
        TOKENPARAM* p = VwHitTest(0x4105, cells, 2, &c);
        std::vector<std::pair<WORD, LONG>> v;
        for (int i = 0; p != nullptr && i + 2 < c; i += 3)
            v.emplace_back(WORD(p[i].GetValue()), p[i + 1].GetValue());
        if (p != nullptr)
            EngParamArrayFree(p);
        return v;
    }
};

TEST_F(BoxFromTheCommand, TheBoxStandsOnItsPageAndIsDrawnThere)
{
    MakeFilledBox();
    if (HasFatalFailure())
        return;
    FormatDocument();
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    ASSERT_EQ(pPage->boxCount, 1) << "the page's range holds the box";
    const DWORD iBox = pPage->firstBox;
    EXPECT_EQ(iBox, 0u) << "the entry's index is the box's number";
    DSPBOX* pEntry = Entry(iBox);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(pEntry->pageId, pPage->pageId);
    EXPECT_EQ(pEntry->kind, 0x02DF) << "a paragraph box";
    // The figure box's default size, at the right margin, on the line where its code stands
    // (below the first paragraph's line).
    EXPECT_EQ(pEntry->width, 3900);
    EXPECT_EQ(pEntry->height, 3900);
    const BOXINST* const* ppBox = BoxFindByNumber(0);
    ASSERT_TRUE(ppBox != nullptr && *ppBox != nullptr) << "the formatter took the box up";
    const LONG* al = (*ppBox)->working.alLaidOut;
    EXPECT_EQ(al[0], pEntry->x) << "the box keeps where it was placed";
    EXPECT_EQ(al[1], pEntry->y);
    EXPECT_GE(LONG(pEntry->y), LONG(pPage->topLimit));
    EXPECT_LE(LONG(pEntry->x) + pEntry->width - 1, LONG(pPage->pageWidth) - pPage->minRightMargin);
    EXPECT_GT(pEntry->x, pPage->minLeftMargin) << "aligned to the right margin, not the left";
    EXPECT_EQ(pEntry->contentLink, nullptr) << "not linked before it is drawn";

    m_pic->Draw(kVwViewPage);
    m_pic->Save("boxcommand");
    pEntry = Entry(iBox);
    ASSERT_NE(BoxWorkRecord(pEntry), nullptr) << "the drawing linked the box's working record";
    EXPECT_EQ(pEntry->contentRef, SHORT(iBox));
    ASSERT_NE(BoxWorkRecord(pEntry)->border.pFill, nullptr) << "the box's fill";
    const RECT rc = OnPage(*pEntry);
    const LONG left = rc.left, top = rc.top, right = rc.right, bottom = rc.bottom;
    const uint32_t fill = m_pic->ColourAt((left + right) / 2, (top + bottom) / 2);
    for (int shift : {0, 8, 16}) {
        const uint32_t c = (fill >> shift) & 0xFF;
        EXPECT_GT(c, 0x40u) << std::hex << fill;
        EXPECT_LT(c, 0xF0u) << std::hex << fill;
    }
    const LONG gap = 3 * kUnitsPerPixel;
    EXPECT_EQ(m_pic->Ink(left, bottom + gap, right, bottom + gap + kUnitsPerPixel), 0) << "paper below";
    EXPECT_EQ(m_pic->Ink(left - gap, top, left - gap + kUnitsPerPixel, bottom), 0) << "paper left of it";
    EXPECT_NE(m_pic->Text().find("Text before the box."), std::string::npos) << "the text is drawn too";

    // A point inside the box hits it (its number + 1); a point left of it does not.
    const auto hits = HitsAt(pEntry->x + pEntry->width / 2, pEntry->y + pEntry->height / 2);
    bool fHit = false;
    for (const auto& [wKey, lFirst] : hits)
        fHit = fHit || (wKey == 0x02DF && lFirst == LONG(iBox) + 1);
    EXPECT_TRUE(fHit);
    for (const auto& [wKey, lFirst] : HitsAt(pEntry->x - 600, pEntry->y + pEntry->height / 2))
        EXPECT_NE(wKey & 0xFF, 0xDF) << "nothing but text left of the box";
}

TEST_F(BoxFromTheCommand, FormattingAgainKeepsOneEntryAndItsWorkingRecord)
{
    const DSPBOX* pEntry = MakeDrawnBox();
    ASSERT_NE(pEntry, nullptr);
    const BOXWORKREC* pWork = BoxWorkRecord(pEntry);
    ASSERT_NE(pWork, nullptr);
    const DSPBOX before = *pEntry;
    // Typing at the top of the text formats the page again: the box's entry is written over,
    // not added.
    ASSERT_EQ(Command("PosDocTop"), 0);
    ASSERT_EQ(Typed("More. "), 0);
    FormatDocument();
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->firstBox, 0);
    EXPECT_EQ(pPage->boxCount, 1);
    pEntry = Entry(0);
    EXPECT_EQ(BoxWorkRecord(pEntry), pWork) << "the working record is handed on";
    EXPECT_EQ(pEntry->contentRef, -1) << "to be linked again before it is drawn";
    // Laid out again where it stood, at its own size: its entry from the pass before is no other
    // box to make room beside.
    EXPECT_EQ(pEntry->x, before.x);
    EXPECT_EQ(pEntry->y, before.y);
    EXPECT_EQ(pEntry->width, before.width);
    EXPECT_EQ(pEntry->height, before.height);
    m_pic->Draw(kVwViewPage);
    EXPECT_EQ(Entry(0)->contentRef, 0);
}

TEST_F(BoxFromTheCommand, ABoxWithABorderStyleShowsItsFourSides)
{
    MakeFilledBox();
    if (HasFatalFailure())
        return;
    // Predefined border style 6 as the style command writes it, set as the box's own border: the
    // box's override form naming its own style (override word 0x8000, style set and present).
    const WORD wStyle = BoxCreateBorderStyle(ENGCOUNTEDTEXT{-6, nullptr});
    BoxEndBorderEdit(kBdEditStyle);
    ASSERT_NE(wStyle, 0);
    FormatDocument();
    BOXINST** ppBox = BoxFindByNumber(0);
    ASSERT_TRUE(ppBox != nullptr && *ppBox != nullptr);
    BOXOPAQUEFAMILY& border = (*ppBox)->working.border;
    border.fHasOverride = 1;
    border.over = {0x00, 0x80, 0x01, 0x01};
    border.overIds = {wStyle};
    (*ppBox)->working.wDisplay &= WORD(~kBoxDisplayValid);

    m_pic->Draw(kVwViewPage);
    m_pic->Save("boxcommandborder");
    const DSPBOX* pEntry = Entry(0);
    ASSERT_NE(pEntry, nullptr);
    const BOXWORKREC* pWork = BoxWorkRecord(pEntry);
    ASSERT_NE(pWork, nullptr);
    ASSERT_NE(pWork->border.pData, nullptr) << "the box's border style was loaded";
    const WORD w = LineWidth(pWork->border.pData->awLines[kBdLeft]);
    ASSERT_GT(w, 0);
    const RECT rc = OnPage(*pEntry);
    const LONG left = rc.left, top = rc.top, right = rc.right, bottom = rc.bottom;
    const LONG inset = pEntry->width / 10;
    auto row = [&](LONG y) {
        const LONG t = y / kUnitsPerPixel * kUnitsPerPixel;
        return double(m_pic->Ink(left + inset, t, right - inset, t + kUnitsPerPixel))
               / double((right - left - 2 * inset) / kUnitsPerPixel);
    };
    auto column = [&](LONG x) {
        const LONG l = x / kUnitsPerPixel * kUnitsPerPixel;
        return double(m_pic->Ink(l, top + inset, l + kUnitsPerPixel, bottom - inset))
               / double((bottom - top - 2 * inset) / kUnitsPerPixel);
    };
    EXPECT_GE(row(top + w / 2), 0.95) << "the top side";
    EXPECT_GE(row(bottom - w / 2), 0.95) << "the bottom side";
    EXPECT_GE(column(left + w / 2), 0.95) << "the left side";
    EXPECT_GE(column(right - w / 2), 0.95) << "the right side";
    EXPECT_EQ(m_pic->ColourAt(left + w / 2, (top + bottom) / 2), 0x000000u) << "black lines";
}

// The border commands of a box edit: a border style named for the box and one side taken away
// are kept in its code, and the page shows the three sides left.
TEST_F(BoxFromTheCommand, ABoxsOwnBorderCommandsShowOnThePage)
{
    constexpr LONG kStyleSix = 6;
    constexpr LONG kNoLine = 127;
    ASSERT_EQ(TestSendCommandNumber(kCmdCreateBox, {kBoxTypeFigure}), 0);
    ASSERT_EQ(TestSendCommandNumber(kCmdBoxFill, {kPredefinedGreyFill}), 0);
    ASSERT_EQ(TestSendCommandNumber(kCmdBoxBorder, {kStyleSix}), 0);
    ASSERT_EQ(TestSendCommandNumber(kCmdBorderLeftLine, {kNoLine}), 0);
    ASSERT_EQ(TestSendCommandNumber(kCmdEndBox, {kSave}), 0);
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    m_pic->Save("boxcommandownborder");
    const DSPBOX* pEntry = Entry(0);
    ASSERT_NE(pEntry, nullptr);
    const BOXWORKREC* pWork = BoxWorkRecord(pEntry);
    ASSERT_NE(pWork, nullptr);
    ASSERT_NE(pWork->border.pData, nullptr) << "the box's border, read back from its code";
    const BORDERDATA& d = *pWork->border.pData;
    EXPECT_EQ(d.awLines[kBdLeft], 0) << "the left side was taken away";
    EXPECT_EQ(d.bLineMask & kBdLineLeft, 0);
    ASSERT_NE(d.awLines[kBdRight], 0) << "style 6's other sides stay";
    const WORD w = LineWidth(d.awLines[kBdRight]);
    ASSERT_GT(w, 0);
    const RECT rc = OnPage(*pEntry);
    const LONG left = rc.left, top = rc.top, right = rc.right, bottom = rc.bottom;
    const LONG inset = pEntry->height / 10;
    auto column = [&](LONG x) {
        const LONG l = x / kUnitsPerPixel * kUnitsPerPixel;
        return m_pic->ColourAt(l, (top + bottom) / 2) == 0x000000u
               && m_pic->Ink(l, top + inset, l + kUnitsPerPixel, bottom - inset) > 0;
    };
    EXPECT_TRUE(column(right - w / 2)) << "the right side is drawn in black";
    EXPECT_FALSE(column(left + w / 2)) << "no left side";
}

TEST_F(BoxFromTheCommand, EachAnchorKindStandsOnThePageWithItsCodeWordAndIsDrawn)
{
    struct ROW { const char* name; LONG lType; WORD wKind; };
    const ROW rows[] = {
        {"a figure box, anchored to its paragraph", kBoxTypeFigure, 0x02DF},
        {"a table box, anchored to the page", kBoxTypeTable, 0x01DF},
        {"a button, anchored to its character", kBoxTypeButton, 0x00DF},
    };
    // Each box at the end of the text, some words after it.
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(Command("PosDocBottom"), 0);
        ASSERT_EQ(TestSendCommandNumber(kCmdCreateBox, {r.lType}), 0);
        ASSERT_EQ(TestSendCommandNumber(kCmdBoxFill, {kPredefinedGreyFill}), 0);
        ASSERT_EQ(TestSendCommandNumber(kCmdEndBox, {kSave}), 0);
        ASSERT_EQ(Command("PosDocBottom"), 0);
        ASSERT_EQ(Typed(" words"), 0);
    }
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    m_pic->Save("boxcommandkinds");
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->firstBox, 0);
    EXPECT_EQ(pPage->boxCount, 3);
    // The entries follow the boxes' numbers, the order of their codes in the text: each entry
    // carries the code word of its box's anchor.
    const POINT o = PageOrigin();
    int cSeen[3] = {};
    for (DWORD i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        BOXINST** ppBox = BoxFindByNumber(WORD(i));
        ASSERT_TRUE(ppBox != nullptr && *ppBox != nullptr);
        const BYTE bAnchor = (*ppBox)->working.position.bAnchor & kBoxAnchorBits;
        const auto* pRow = std::find_if(std::begin(rows), std::end(rows), [&](const ROW& r) {
            return (r.wKind == 0x00DF && bAnchor == kBoxAnchorChar) || (r.wKind == 0x01DF && bAnchor == kBoxAnchorPage)
                   || (r.wKind == 0x02DF && bAnchor == kBoxAnchorParagraph);
        });
        ASSERT_NE(pRow, std::end(rows));
        ++cSeen[pRow - rows];
        const DSPBOX* pEntry = Entry(i);
        ASSERT_NE(pEntry, nullptr);
        EXPECT_EQ(pEntry->pageId, pPage->pageId);
        EXPECT_EQ(pEntry->kind, pRow->wKind) << pRow->name;
        EXPECT_EQ(pEntry->contentRef, SHORT(i)) << "linked by the drawing under its number";
        const uint32_t fill = m_pic->ColourAt(o.x + pEntry->x + pEntry->width / 2, o.y + pEntry->y + pEntry->height / 2);
        EXPECT_NE(fill, 0xFFFFFFu) << "the box's fill is drawn: " << pRow->name;
        // Drawn once: a character box by the line that holds its code (which writes the drawn
        // extent back into the entry), every other box by the page's box drawer alone.
        if (pRow->wKind == 0x00DF) {
            EXPECT_EQ(pEntry->drawnLeft, LONG(pEntry->x));
            EXPECT_EQ(pEntry->drawnRight, LONG(pEntry->x) + pEntry->width);
        } else {
            EXPECT_EQ(pEntry->drawnLeft, 0) << "not drawn by its line: " << pRow->name;
            EXPECT_EQ(pEntry->drawnRight, 0) << "not drawn by its line: " << pRow->name;
        }
    }
    EXPECT_EQ(cSeen[0] + cSeen[1] + cSeen[2], 3);
    EXPECT_TRUE(cSeen[0] == 1 && cSeen[1] == 1 && cSeen[2] == 1) << "one box of each kind";
}

// The detailed description of each box's code names the box's anchor and its style, as the
// engine wrote the code and the box's attributes give the style.
TEST_F(BoxFromTheCommand, EachBoxsCodeIsDescribedByItsAnchorAndItsStyle)
{
    // The box code's name text and its "~" parts.
    std::vector<std::string> parts(1);
    for (const char ch : WresLoadText(kWresModuleLanguage, 6356)) {
        if (ch == '~')
            parts.emplace_back();
        else
            parts.back() += ch;
    }
    auto Part = [&](int k) { return size_t(k) < parts.size() ? parts[size_t(k)] : std::string("(missing part)"); };
    struct ROW { const char* name; LONG lType; int nAnchorPart; int nStylePart; };
    const ROW rows[] = {
        {"a figure box, anchored to its paragraph", kBoxTypeFigure, 2, 9},
        {"a table box, anchored to the page", kBoxTypeTable, 1, 10},
        {"a button, anchored to its character", kBoxTypeButton, 3, 14},
    };
    for (const ROW& r : rows) {
        ASSERT_EQ(Command("PosDocBottom"), 0);
        ASSERT_EQ(TestSendCommandNumber(kCmdCreateBox, {r.lType}), 0);
        ASSERT_EQ(TestSendCommandNumber(kCmdEndBox, {kSave}), 0);
    }
    std::vector<std::string> descriptions;
    for (EngTextMoveRawTo(0); !EngTextCursorAtEnd(); (void)EngTextSkipCode()) {
        if ((EngCodePeek() & 0xFF) != 0xDF)
            continue;
        // The detailed description, as the pane shows it with the codes in detail (the plain
        // one is the code's name alone) and as the object balloon shows it.
        WCHAR16 aw[kRvcDescChars + 1] = {};
        const int n = RvcDescribeTextCodeWide(LONG(EngTextCursorOffset()), aw, kRvcDescChars + 1);
        descriptions.emplace_back(aw, aw + n);   // the texts here are plain ASCII
    }
    ASSERT_EQ(descriptions.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        const std::string& d = descriptions[i];
        EXPECT_NE(d.find(Part(rows[i].nAnchorPart) + Part(4)), std::string::npos) << d;
        EXPECT_NE(d.find(Part(rows[i].nStylePart)), std::string::npos) << d;
    }
}

// The Insert menu's text box: TextBoxCreate makes a text box at the insertion point, and what the
// user types next goes into the box's text, not the document's.
TEST_F(BoxFromTheCommand, TheTextBoxCommandMakesABoxAndPutsTheUserInItsText)
{
    DOCSTATE* const hMain = g_eng.hDocCurrent;
    const std::vector<BYTE> before = Visible(hMain);
    ASSERT_EQ(Command("TextBoxCreate"), 0);
    const BOXINST* const* ppBox = BoxFindByNumber(0);
    ASSERT_TRUE(ppBox != nullptr && *ppBox != nullptr) << "a box was made";
    EXPECT_EQ(EngQueryEnvValue(kCmdEnvBoxContentType, 0), 1) << "a text box";
    ASSERT_NE(g_eng.hDocCurrent, hMain) << "the user is in the box's text";
    ASSERT_EQ(Typed("Inside"), 0);
    const std::vector<BYTE> inBox = Visible(g_eng.hDocCurrent);
    EXPECT_NE(std::search(inBox.begin(), inBox.end(), kInside.begin(), kInside.end()), inBox.end());
    const std::vector<BYTE> main = Visible(hMain);
    EXPECT_EQ(std::search(main.begin(), main.end(), kInside.begin(), kInside.end()), main.end())
        << "nothing typed into the document's own text";
    // The document gained the box's code where the insertion point stood, and nothing else.
    ASSERT_GT(main.size(), before.size() + 4);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), main.begin()));
    const size_t iCode = before.size();
    EXPECT_EQ(main[iCode], 0xDF) << "a box code";
    EXPECT_EQ(size_t(main[iCode + 2] | (main[iCode + 3] << 8)), main.size() - iCode) << "only the code";

    // The box's text is left as a sub-document is (the context menu's Close Box Text): the user
    // is back in the document, after the box.
    ASSERT_EQ(Command("SubstructureExit"), 0);
    EXPECT_EQ(g_eng.hDocCurrent, hMain);
    EXPECT_EQ(g_eng.bSubstructEdit, 0);
}

// A second text box is made while the first one's style is in use by it: each TextBoxCreate
// makes a text box and puts the user in its text, and both boxes stay listed.
TEST_F(BoxFromTheCommand, TwoTextBoxesAreMadeOneAfterTheOther)
{
    DOCSTATE* const hMain = g_eng.hDocCurrent;
    const char* const texts[] = {"First", "Second"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        ASSERT_EQ(Command("TextBoxCreate"), 0);
        ASSERT_NE(g_eng.hDocCurrent, hMain) << "the user is in the new box's text";
        EXPECT_EQ(EngQueryEnvValue(kCmdEnvBoxContentType, 0), 1) << "a text box";
        ASSERT_EQ(Typed(text), 0);
        ASSERT_EQ(Command("SubstructureExit"), 0);
        ASSERT_EQ(GfxEndBoxEditing(), 0);
        ASSERT_EQ(g_eng.hDocCurrent, hMain);
        ASSERT_EQ(Typed("|"), 0);
    }
    for (WORD i = 0; i < 2; ++i) {
        const BOXINST* const* ppBox = BoxFindByNumber(i);
        EXPECT_TRUE(ppBox != nullptr && *ppBox != nullptr) << "box " << i << " is listed";
    }
    const BOXINST* const* ppThird = BoxFindByNumber(2);
    EXPECT_TRUE(ppThird == nullptr || *ppThird == nullptr) << "two boxes, no more";
}

// Go To's next text box (the pane's browse-by-box buttons send it) steps from the box open to the
// next text box, passing a figure box between them; past the last one the last stays open. The
// document and its undo history do not change, and the display is not left held.
TEST_F(BoxFromTheCommand, NextTextBoxStepsFromBoxToBoxAndStopsAtTheLast)
{
    constexpr WORD kCmdNextTextBox = 0x047A;
    DOCSTATE* const hMain = g_eng.hDocCurrent;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        if (i == 1) {
            MakeFilledBox();
        } else {
            ASSERT_EQ(Command("TextBoxCreate"), 0);
            ASSERT_EQ(Typed(i == 0 ? "First" : "Third"), 0);
            ASSERT_EQ(Command("SubstructureExit"), 0);
            ASSERT_EQ(GfxEndBoxEditing(), 0);
        }
        ASSERT_EQ(g_eng.hDocCurrent, hMain);
        ASSERT_EQ(Typed("|"), 0);
    }
    FormatDocument();
    ASSERT_EQ(TestSendCommandNumber(kEdtCmdPosDocVeryTop), 0);
    const std::vector<BYTE> before = Visible(hMain);
    const WORD wSerial = g_eng.doc.wSerial;
    const WORD cHold = g_eng.cRefreshHold;
    struct STEP {
        const char* pszWhat;
        WORD wShown;
        BYTE fFound;
    };
    const STEP steps[] = {
        {"the first text box", 1, 1},
        {"the next one, past the figure box", 3, 1},
        {"none after it: the last stays open", 3, 0},
    };
    for (const STEP& step : steps) {
        SCOPED_TRACE(step.pszWhat);
        ASSERT_EQ(TestSendCommandNumber(kCmdNextTextBox), 0);
        EXPECT_EQ(BoxCurrentNumber(), step.wShown);
        EXPECT_EQ(g_eng.fNavFound, step.fFound);
        EXPECT_EQ(EngQueryEnvValue(kCmdEnvBoxContentType, 0), 1) << "a text box is open";
        EXPECT_EQ(BoxEditDepth(), 0) << "one box open at a time";
        EXPECT_EQ(g_eng.cRefreshHold, cHold);
    }
    BoxEndEditing();
    EXPECT_EQ(BoxCurrentNumber(), 0);
    EXPECT_EQ(Visible(hMain), before) << "stepping through the boxes changed nothing";
    EXPECT_EQ(g_eng.doc.wSerial, wSerial) << "and left no undo step";
}

// A press on the box selects it: the box's number, its document and its rectangle on the page,
// found from the press's point; a press beside it leaves it.
TEST_F(BoxFromTheCommand, APressedBoxIsSelectedWithItsRectangleAndLeftAgain)
{
    const DSPBOX* pEntry = MakeDrawnBox();
    ASSERT_NE(pEntry, nullptr);
    const LONG x = pEntry->x + pEntry->width / 2, y = pEntry->y + pEntry->height / 2;
    LONG lNumber = 0;
    for (const auto& [wKey, lFirst] : HitsAt(x, y))
        if (wKey == 0x02DF)
            lNumber = lFirst;
    ASSERT_EQ(lNumber, 1) << "the hit list names the box by its number + 1";
    GfxSelectBoxAt(WORD(lNumber), x, y);
    EXPECT_EQ(g_gfxSel.bState, 1);
    EXPECT_EQ(g_gfxSel.lSelectedNumber, 1);
    EXPECT_EQ(g_gfxSel.hSelectedDoc, g_eng.hDocCurrent);
    // The first page stands at the point space's origin: the rectangle is the entry's.
    const RECT& r = g_gfxBoxSelect.rcDoc;
    EXPECT_EQ(r.left, pEntry->x);
    EXPECT_EQ(r.top, pEntry->y);
    EXPECT_EQ(r.right, pEntry->x + pEntry->width - 1);
    EXPECT_EQ(r.bottom, pEntry->y + pEntry->height - 1);
    GfxEndImageEditMode();
    EXPECT_EQ(g_gfxSel.bState, 0);
    EXPECT_EQ(g_gfxSel.lSelectedNumber, 0);
    EXPECT_LT(g_gfxBoxSelect.rcDoc.right, g_gfxBoxSelect.rcDoc.left) << "no rectangle kept";

    // A number no entry has is selected without a rectangle: no handles to draw.
    GfxSelectBoxAt(7, x, y);
    EXPECT_EQ(g_gfxSel.lSelectedNumber, 7);
    EXPECT_LT(g_gfxBoxSelect.rcDoc.right, g_gfxBoxSelect.rcDoc.left);
    GfxEndImageEditMode();
}

// Backspace after the box deletes its code: formatted and drawn again, the page has no box left
// and the paper shows where it stood.
TEST_F(BoxFromTheCommand, ABoxDeletedWithBackspaceIsGoneFromItsPage)
{
    const DSPBOX* pEntry = MakeDrawnBox();
    ASSERT_NE(pEntry, nullptr);
    const DSPBOX box = *pEntry;
    const POINT o = PageOrigin();
    const LONG cx = o.x + box.x + box.width / 2, cy = o.y + box.y + box.height / 2;
    ASSERT_NE(m_pic->ColourAt(cx, cy), 0xFFFFFFu) << "drawn before";
    // With the codes shown, as Reveal Codes shows them, Backspace stops at the box's code.
    ASSERT_NE(g_dsp.pView, nullptr);
    g_dsp.pView->bShowCodes = 1;
    ASSERT_EQ(Command("DeleteCharPrevious"), 0);
    std::vector<BYTE> text = Visible(g_eng.hDocCurrent);
    EXPECT_EQ(std::count(text.begin(), text.end(), BYTE(0xDF)), 0) << "the box's code went";
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    m_pic->Save("boxbackspace");
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->boxCount, 0) << "no box on the page";
    EXPECT_EQ(m_pic->ColourAt(cx, cy), 0xFFFFFFu) << "paper where the box stood";
    // Inside the box's old rectangle (its sides are near the margin guides, which are drawn).
    const LONG dx = box.width / 10, dy = box.height / 10;
    EXPECT_EQ(m_pic->Ink(o.x + box.x + dx, o.y + box.y + dy, o.x + box.x + box.width - dx, o.y + box.y + box.height - dy),
              0);
}

// The creation commands choose the box style from their parameter: an id (2, the text box) makes
// a text box whose text the user is put in; a parameter of another kind is refused and makes no
// box.
TEST_F(BoxFromTheCommand, TheCreationCommandsTakeTheStyleFromTheirParameter)
{
    DOCSTATE* const hMain = g_eng.hDocCurrent;
    {
        SCOPED_TRACE("a measure is no style");
        CQMToken tok(kCmdGraphicCreateBox);
        ASSERT_NE(tok.SetParamCount(1), 0);
        ASSERT_NE(tok.SetParamMeasure(0, 1200), 0);
        EXPECT_EQ(tok.Send(), -95);
        EXPECT_EQ(BoxFindByNumber(0), nullptr) << "no box made";
        EXPECT_EQ(g_eng.hDocCurrent, hMain);
    }
    {
        SCOPED_TRACE("the text box style by its id");
        ASSERT_EQ(TestSendCommandNumber(kCmdGraphicCreateBox, {kBoxTypeText}), 0);
        const BOXINST* const* ppBox = BoxFindByNumber(0);
        ASSERT_TRUE(ppBox != nullptr && *ppBox != nullptr);
        EXPECT_EQ(EngQueryEnvValue(kCmdEnvBoxContentType, 0), 1);
        EXPECT_NE(g_eng.hDocCurrent, hMain) << "in the box's text";
        EXPECT_EQ(g_eng.doc.wContextKind, kEngKindBoxText);
    }
}

// Ending the text box the Insert menu made. BoxEnd refuses what it cannot end and leaves the
// edit open; once the user has left the box's text, ending the editing leaves no box current,
// keeps the box (its code and its text) in the document, and the user goes on typing in the
// document's own text.
class TextBoxEnding : public BoxFromTheCommand {
protected:
    void SetUp() override
    {
        BoxFromTheCommand::SetUp();
        if (HasFatalFailure())
            return;
        m_pSavedReport = g_pAppErrorReport;
        g_pAppErrorReport = &m_report;
        m_hMain = g_eng.hDocCurrent;
        ASSERT_EQ(Command("TextBoxCreate"), 0);
        ASSERT_NE(BoxCurrentInstance(), nullptr) << "the new box is being edited";
        ASSERT_EQ(Typed("Inside"), 0);
    }
    void TearDown() override
    {
        g_pAppErrorReport = m_pSavedReport;
        BoxFromTheCommand::TearDown();
    }
    // BoxEnd's handler with the cells given (an empty optional: a cell left without a value),
    // run directly so that the message it records is still pending (the dispatcher shows it).
    static int BoxEnd(std::initializer_list<std::optional<LONG>> cells)
    {
        CQMToken tok(kCmdBoxEnd);
        if (tok.SetParamCount(UINT(cells.size())) == 0)
            return -1;
        UINT i = 0;
        for (const std::optional<LONG>& c : cells) {
            if (c.has_value())
                (void)tok.SetParamInteger(i, *c);
            ++i;
        }
        return GfxBoxEndCommand(&tok);
    }
    // The document's text holds the box's code and nothing of the box's text.
    void ExpectTheBoxInTheDocument() const
    {
        const std::vector<BYTE> main = Visible(m_hMain);
        EXPECT_NE(std::find(main.begin(), main.end(), BYTE(0xDF)), main.end()) << "the box's code stays";
        EXPECT_EQ(std::search(main.begin(), main.end(), kInside.begin(), kInside.end()), main.end());
        const BOXINST* const* ppBox = BoxFindByNumber(0);
        EXPECT_TRUE(ppBox != nullptr) << "the box is still listed";
    }
    DOCSTATE* m_hMain = nullptr;
    ERRORREPORT m_report{};
    ERRORREPORT* m_pSavedReport = nullptr;
};

TEST_F(TextBoxEnding, BoxEndRefusesWhatItCannotEndAndKeepsTheEditOpen)
{
    struct Row {
        const char* what;
        std::initializer_list<std::optional<LONG>> cells;
        int nResult;
        DWORD dwMessage;   // the message recorded; 0 none
    };
    const Row rows[] = {
        {"no parameter", {}, -95, 0},
        {"a State that is neither cancel nor save", {2}, -95, 0},
        {"the box's text still open", {1}, -96, kGfxErrBoxTextOpen},
        {"an empty State with the options bar given", {std::nullopt, 1}, -96, kGfxErrBoxTextOpen},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        m_report.dwClass = 0;
        m_report.dwCode = 0;
        EXPECT_EQ(BoxEnd(row.cells), row.nResult);
        EXPECT_EQ(m_report.dwCode, row.dwMessage);
        EXPECT_NE(BoxCurrentInstance(), nullptr) << "the box is still being edited";
        EXPECT_NE(g_eng.hDocCurrent, m_hMain) << "the user is still in the box's text";
    }
    // While a macro drives the program the refusal is silent.
    g_objSeams.wMacState = kMacPlaying;
    m_report.dwCode = 0;
    EXPECT_EQ(BoxEnd({1}), -96);
    EXPECT_EQ(m_report.dwCode, 0u);
    g_objSeams.wMacState = 0;
}

TEST_F(TextBoxEnding, ClosingTheBoxTextThenEndingLeavesNoBoxEditedAndKeepsTheBox)
{
    ASSERT_EQ(Command("SubstructureExit"), 0);
    ASSERT_EQ(g_eng.hDocCurrent, m_hMain);
    ASSERT_NE(BoxCurrentInstance(), nullptr) << "Close Box Text leaves the box being edited";
    EXPECT_EQ(GfxEndBoxEditing(), 0);
    EXPECT_EQ(BoxCurrentInstance(), nullptr) << "no box is being edited any more";
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
    ExpectTheBoxInTheDocument();
    EXPECT_EQ(GfxEndBoxEditing(), -93) << "nothing left to end";
    EXPECT_EQ(BoxEnd({1}), -96) << "BoxEnd without a box being edited";
    // What is typed now goes into the document's own text.
    ASSERT_EQ(Typed("After"), 0);
    const std::vector<BYTE> main = Visible(m_hMain);
    const std::vector<BYTE> after{'A', 'f', 't', 'e', 'r'};
    EXPECT_NE(std::search(main.begin(), main.end(), after.begin(), after.end()), main.end());
}

TEST_F(TextBoxEnding, EndingWhileInTheBoxTextLeavesItFirst)
{
    EXPECT_EQ(GfxEndBoxEditing(), 0);
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain) << "the user is back in the document";
    EXPECT_EQ(g_eng.bSubstructEdit, 0);
    EXPECT_EQ(BoxCurrentInstance(), nullptr);
    ExpectTheBoxInTheDocument();
}

// A text box is as tall as the text typed into it, not the whole page: the text's lines of the
// document's 12-point font (a line 200 to 300 units high, 1/1200 inch) and the box's frame.
TEST_F(BoxFromTheCommand, ATextBoxIsAsTallAsItsText)
{
    struct Row {
        const char* text;
        LONG lLeast, lMost;   // the box's height lies in [lLeast, lMost)
    };
    // A text box keeps 100 inside its frame above and below its text.
    const Row rows[] = {
        {"Inside", 400, 800},
        {"First|Second|Third", 800, 1400},
        {"", 400, 800},   // an empty text is one line
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        TearDown();
        SetUp();
        ASSERT_EQ(Command("TextBoxCreate"), 0);
        ASSERT_EQ(Typed(row.text), 0);
        ASSERT_EQ(Command("SubstructureExit"), 0);
        ASSERT_EQ(GfxEndBoxEditing(), 0);
        FormatDocument();
        const DSPBOX* pEntry = Entry(0);
        ASSERT_NE(pEntry, nullptr) << "the box is on its page";
        EXPECT_GE(LONG(pEntry->height), row.lLeast);
        EXPECT_LT(LONG(pEntry->height), row.lMost);
        EXPECT_GT(pEntry->width, 0);
    }
}

// A text box starts with its box style's border: the predefined border style 1, four sides of
// the default line style, drawn round the box on its page; a box style without a border (the
// table box's) starts with none.
TEST_F(BoxFromTheCommand, ATextBoxStartsWithItsStylesBorder)
{
    MakeTextBox("Inside");
    if (HasFatalFailure())
        return;
    m_pic->Draw(kVwViewPage);
    BOXINST** ppBox = BoxFindByNumber(0);
    ASSERT_TRUE(ppBox != nullptr && *ppBox != nullptr);
    const WORD wStyle = BoxBorderStyleOf((*ppBox)->working);
    EXPECT_NE(wStyle, 0) << "the box names a border style";
    EXPECT_EQ(wStyle, BoxResolveBorderStyle(-1, nullptr, TRUE)) << "predefined border style 1";
    const DSPBOX* pEntry = Entry(0);
    ASSERT_NE(pEntry, nullptr);
    const BOXWORKREC* pWork = BoxWorkRecord(pEntry);
    ASSERT_NE(pWork, nullptr);
    ASSERT_NE(pWork->border.pData, nullptr) << "the box's border style was loaded for drawing";
    m_pic->Save("textboxborder");
    // Its four sides are drawn: the share of inked pixels along a band over each edge (from a
    // pixel outside it, where the grid may put the line).
    const RECT rc = OnPage(*pEntry);
    const LONG left = rc.left, top = rc.top, right = rc.right, bottom = rc.bottom;
    const LONG band = 3 * kUnitsPerPixel;
    auto rowInk = [&](LONG y0, LONG y1) {
        return double(m_pic->Ink(left + band, y0, right - band, y1)) / double((right - left - 2 * band) / kUnitsPerPixel);
    };
    auto columnInk = [&](LONG x0, LONG x1) {
        return double(m_pic->Ink(x0, top + band, x1, bottom - band)) / double((bottom - top - 2 * band) / kUnitsPerPixel);
    };
    const LONG px = kUnitsPerPixel;
    EXPECT_GE(rowInk(top - px, top + band), 0.9) << "the top side";
    EXPECT_GE(rowInk(bottom - band, bottom + px), 0.9) << "the bottom side";
    EXPECT_GE(columnInk(left - px, left + band), 0.9) << "the left side";
    EXPECT_GE(columnInk(right - band, right + px), 0.9) << "the right side";

    // A table box (a predefined style without a border) names none.
    ASSERT_EQ(Typed("|"), 0);
    ASSERT_EQ(TestSendCommandNumber(kCmdCreateBox, {kBoxTypeTable}), 0);
    BOXINST* pTable = BoxCurrentInstance();
    ASSERT_NE(pTable, nullptr);
    EXPECT_EQ(BoxBorderStyleOf(pTable->working), 0);
    ASSERT_EQ(TestSendCommandNumber(kCmdEndBox, {kSave}), 0);
}

}  // namespace

// A text box's text is drawn inside its box on the page: the words the user typed into it stand
// within the box's rectangle, the page's own text is drawn where it stood before the box, and a
// text longer than the box's width makes the box taller and draws nothing outside it.
TEST_F(BoxFromTheCommand, ATextBoxShowsItsTextInsideItsBorder)
{
    struct Row {
        const char* typed;
        std::vector<std::string> words;   // words drawn, in order
        LONG lLeastHeight;                // the box is at least this tall
    };
    const Row rows[] = {
        {"Hello box", {"Hello", "box"}, 200},
        {"First|Second|Third", {"First", "Second", "Third"}, 600},
        {"one two three four five six seven eight nine ten eleven twelve thirteen fourteen",
         {"one", "two", "three", "four", "twelve", "thirteen", "fourteen"}, 400},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        TearDown();
        SetUp();
        FormatDocument();
        m_pic->Draw(kVwViewPage);
        const std::vector<E2ERUN> before = m_pic->Runs();
        ASSERT_FALSE(before.empty());
        MakeTextBox(row.typed);
        if (HasFatalFailure())
            return;
        m_pic->Draw(kVwViewPage);
        const DSPBOX* pEntry = Entry(0);
        ASSERT_NE(pEntry, nullptr);
        EXPECT_GE(LONG(pEntry->height), row.lLeastHeight);
        const POINT o = PageOrigin();
        const LONG left = o.x + pEntry->x, top = o.y + pEntry->y;
        const LONG right = left + pEntry->width, bottom = top + pEntry->height;
        // The page's own text is drawn where it was.
        ASSERT_FALSE(m_pic->Runs().empty());
        EXPECT_EQ(m_pic->Runs()[0].text, before[0].text);
        EXPECT_EQ(m_pic->Runs()[0].x, before[0].x);
        EXPECT_EQ(m_pic->Runs()[0].y, before[0].y);
        // The box's words, each run starting inside the box.
        std::string drawn;
        for (size_t i = 1; i < m_pic->Runs().size(); ++i) {
            const E2ERUN& r = m_pic->Runs()[i];
            drawn += r.text + " ";
            EXPECT_GE(r.x, left) << r.text;
            EXPECT_LT(r.x, right) << r.text;
            EXPECT_GT(r.y, top) << r.text;
            EXPECT_LE(r.y, bottom) << r.text;
        }
        size_t at = 0;
        for (const std::string& w : row.words) {
            at = drawn.find(w, at);
            ASSERT_NE(at, std::string::npos) << w << " in " << drawn;
        }
        // Ink inside the box, between its border's sides, where the text stands; none beside its
        // right side, past the page's margin, in the box's rows.
        const LONG px = kUnitsPerPixel;
        EXPECT_GT(m_pic->Ink(left + 3 * px, top + 3 * px, right - 3 * px, bottom - 3 * px), 20);
        EXPECT_EQ(m_pic->Ink(right + 2 * px, top, right + 40 * px, bottom), 0);
    }
}

// Close Box Text from the context menu leaves the box's text and keeps the box open for its
// edit: the page shows the text inside the box while the user goes on typing in the document.
TEST_F(BoxFromTheCommand, ClosingTheBoxTextShowsItInTheBoxAsTheUserTypesOn)
{
    ASSERT_EQ(Command("TextBoxCreate"), 0);
    ASSERT_EQ(Typed("Hello box"), 0);
    ASSERT_EQ(Command("SubstructureExit"), 0);
    (void)Command("EditBoxDlg");   // the box dialog the menu opens next
    ASSERT_EQ(Typed("Z"), 0);
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    const DSPBOX* pEntry = Entry(0);
    ASSERT_NE(pEntry, nullptr);
    const POINT o = PageOrigin();
    const LONG left = o.x + pEntry->x, top = o.y + pEntry->y;
    bool fSeen = false;
    for (const E2ERUN& r : m_pic->Runs())
        if (r.text.find("Hello") != std::string::npos) {
            fSeen = true;
            EXPECT_GE(r.x, left);
            EXPECT_LT(r.x, left + pEntry->width);
            EXPECT_GT(r.y, top);
            EXPECT_LE(r.y, top + pEntry->height);
        }
    EXPECT_TRUE(fSeen) << m_pic->Text();
}

// The box's text follows the view's zoom: at 50 % it is drawn inside the box with its glyphs at
// half their size (less ink, in the box's half-size rectangle), as the page's own text is.
TEST_F(BoxFromTheCommand, ATextBoxsTextFollowsTheZoom)
{
    MakeTextBox("Hello box");
    if (HasFatalFailure())
        return;
    const DSPBOX* pEntry = Entry(0);
    ASSERT_NE(pEntry, nullptr);
    // The ink inside the box (between its border's sides) at a zoom: the picture holds
    // kUnitsPerPixel * 100 / zoom units a pixel, Ink counts kUnitsPerPixel a pixel.
    auto boxInk = [&](WORD wZoom, std::string* pText) {
        m_pic->Draw(kVwViewPage, false, wZoom);
        const POINT o = PageOrigin();
        auto at = [&](LONG v) { return v * wZoom / 100; };
        const LONG px = kUnitsPerPixel;
        *pText = m_pic->Text();
        return m_pic->Ink(at(o.x + pEntry->x) + 3 * px, at(o.y + pEntry->y) + 3 * px,
                          at(o.x + pEntry->x + pEntry->width) - 3 * px, at(o.y + pEntry->y + pEntry->height) - 3 * px);
    };
    std::string full, half;
    const long lFull = boxInk(100, &full);
    const long lHalf = boxInk(50, &half);
    EXPECT_NE(full.find("Hello box"), std::string::npos) << full;
    EXPECT_NE(half.find("Hello box"), std::string::npos) << half;
    EXPECT_GT(lHalf, 10);
    EXPECT_LT(lHalf, lFull * 3 / 4) << "the glyphs shrink with the zoom";
}

// A caption typed for a box is laid out from its words: the box grows by the caption's one line
// below it, and the caption (of automatic width) is as wide as its words, not as the box.
TEST_F(BoxFromTheCommand, ACaptionTypedForABoxAddsItsLineBelowTheBox)
{
    const WORD wBoxHeight = MakeCaptionedBox("Figure words");
    if (HasFatalFailure())
        return;
    const BOXINST* const* ppBox = BoxFindByNumber(0);
    ASSERT_TRUE(ppBox != nullptr && *ppBox != nullptr);
    const BOXCAPTIONATTR& cap = (*ppBox)->working.caption;
    ASSERT_NE(cap.wTextId, 0) << "the caption has its text";
    EXPECT_GT(cap.wFmtHeight, 0);
    EXPECT_LT(cap.wFmtHeight, wBoxHeight / 8) << "one line of words";
    EXPECT_GT(cap.wFmtWidth, 0);
    EXPECT_LT(cap.wFmtWidth, Entry(0)->width / 2) << "as wide as its two words";
    EXPECT_EQ(Entry(0)->height, wBoxHeight + cap.wFmtHeight) << "the caption's line below the box";

    // Drawn: the caption's words stand in its line under the box's frame, and the box's fill
    // stays inside the frame, the caption's line left paper around its words.
    m_pic->Draw(kVwViewPage);
    m_pic->Save("boxcaption");
    const DSPBOX* pEntry = Entry(0);
    ASSERT_NE(pEntry, nullptr);
    const POINT o = PageOrigin();
    const LONG left = o.x + pEntry->x, frameBottom = o.y + pEntry->y + wBoxHeight;
    const LONG bottom = o.y + pEntry->y + pEntry->height;
    bool fWords = false;
    for (const E2ERUN& r : m_pic->Runs())
        if (r.text.find("Figure") != std::string::npos) {
            fWords = true;
            EXPECT_GE(r.x, left);
            EXPECT_GT(r.y, frameBottom) << "below the frame";
            EXPECT_LE(r.y, bottom) << "inside the box's laid-out rectangle";
        }
    EXPECT_TRUE(fWords) << m_pic->Text();
    const LONG right = left + pEntry->width - 1;
    const LONG px = kUnitsPerPixel;
    const uint32_t inFrame = m_pic->ColourAt((left + right) / 2, frameBottom - 4 * px);
    const uint32_t inCaption = m_pic->ColourAt(right - 2 * px, frameBottom + 2 * px);
    EXPECT_NE(inFrame & 0xFFFFFF, 0xFFFFFFu) << "the fill inside the frame";
    EXPECT_EQ(inCaption & 0xFFFFFF, 0xFFFFFFu) << std::hex << inCaption << ": paper beside the caption's words";
}

// The uses of every packet of the document, by id from 1.
std::vector<LONG> E2EPacketUses()
{
    std::vector<LONG> v;
    PFXAREA* pArea = g_eng.pfx.pArea;
    const LONG cBound = getPrefixCount(pArea, 0);
    for (LONG id = 1; id < cBound; ++id)
        v.push_back(getPrefixCount(pArea, DWORD(id)));
    return v;
}

// The document's first box as its node holds it (null when there is none).
const BOXINST* E2EFirstBox()
{
    const BOXINST* const* pp = BoxFindByNumber(0);
    return pp != nullptr ? *pp : nullptr;
}

// The box style command on a captioned figure box, as the user gives it: the box takes the text
// box style's values (the style's packet, its content, the caption started afresh), and Cancel
// brings the figure box back as it was, its caption with it. Before, Cancel left the box showing
// the text box style while its code named the figure's. The second time round, the text box
// style made by the first change standing in the document, every packet is left with the uses
// it had (the caption's text among them, a packet of the box's own that the new style does not
// name).
TEST_F(BoxFromTheCommand, ABoxsStyleChangedAndCancelledLeavesTheBoxAndEveryPacketsUses)
{
    (void)MakeCaptionedBox("Figure words");
    if (HasFatalFailure())
        return;
    ASSERT_NE(E2EFirstBox(), nullptr);
    const WORD wFigure = E2EFirstBox()->working.wPacketId;
    const WORD wCaption = E2EFirstBox()->working.caption.wTextId;
    ASSERT_NE(wCaption, 0);
    const std::vector<BYTE> text = Visible(g_eng.hDocCurrent);
    for (int iRound = 0; iRound < 2; ++iRound) {
        SCOPED_TRACE(iRound == 0 ? "the style made" : "the style found");
        const std::vector<LONG> before = E2EPacketUses();
        ASSERT_EQ(TestSendCommandNumber(kCmdEditBox, {1}), 0);
        ASSERT_EQ(TestSendCommandNumber(kCmdBoxChangeStyle, {kBoxTypeText}), 0);
        const BOXINST* pEdited = BoxCurrentInstance();
        ASSERT_NE(pEdited, nullptr);
        EXPECT_NE(pEdited->working.wPacketId, wFigure) << "the box names the text box style";
        EXPECT_EQ(pEdited->working.content.bType, kBoxCtText) << "the text box style's content";
        EXPECT_EQ(pEdited->working.caption.wTextId, 0) << "the caption starts afresh";
        ASSERT_EQ(TestSendCommandNumber(kCmdEndBox, {0}), 0);

        FormatDocument();
        EXPECT_EQ(Visible(g_eng.hDocCurrent), text) << "the figure box's code is back";
        EXPECT_EQ(BoxCurrentInstance(), nullptr);
        ASSERT_NE(E2EFirstBox(), nullptr);
        EXPECT_EQ(E2EFirstBox()->working.wPacketId, wFigure) << "the box is the figure box again";
        EXPECT_EQ(E2EFirstBox()->working.content.bType, kBoxCtEmpty);
        EXPECT_EQ(E2EFirstBox()->working.caption.wTextId, wCaption) << "with its caption";
        if (iRound == 1) {
            const std::vector<LONG> after = E2EPacketUses();
            EXPECT_EQ(after, before);
        }
    }
}

namespace {

// A box edited, put down, then undone and redone, with and without a caption: one Undo brings
// the box's old code back (its style's packet with the uses it had, its fill, its caption's
// text), one Redo the new code. Before, a box with a caption kept its new code through the
// Undo (the undo count dropped, the text did not change): the new code went to its paragraph's
// start, in front of the copy of the code that the caption's edit had left for undo, outside
// the brackets of the edit's step.
struct BoxEditUndoCase {
    const char* name;
    bool fCaption;
    WORD wCommand;   // the change: the box style, or the fill
    LONG lValue;
    bool fClickOff;  // put down as a click beside the box puts it down, else the End command's Save
};

void PrintTo(const BoxEditUndoCase& c, std::ostream* pOut)
{
    *pOut << c.name;
}

class BoxEditUndone : public BoxFromTheCommand, public ::testing::WithParamInterface<BoxEditUndoCase> {};

TEST_P(BoxEditUndone, OneUndoBringsTheOldCodeBackAndOneRedoTheNew)
{
    const BoxEditUndoCase& c = GetParam();
    if (c.fCaption)
        (void)MakeCaptionedBox("Figure words");
    else
        MakeFilledBox();
    if (HasFatalFailure())
        return;
    FormatDocument();
    ASSERT_NE(E2EFirstBox(), nullptr);
    const WORD wFigure = E2EFirstBox()->working.wPacketId;
    const WORD wFill = E2EFirstBox()->working.fill.wStyleId;
    const WORD wCaption = E2EFirstBox()->working.caption.wTextId;
    ASSERT_EQ(wCaption != 0, c.fCaption);
    const std::vector<BYTE> text = Visible(g_eng.hDocCurrent);
    const LONG cFigureUses = getPrefixCount(g_eng.pfx.pArea, wFigure);
    const LONG cCaptionUses = c.fCaption ? getPrefixCount(g_eng.pfx.pArea, wCaption) : 0;
    const WORD wSerial = g_eng.doc.wSerial;

    ASSERT_EQ(TestSendCommandNumber(kCmdEditBox, {1}), 0);
    ASSERT_EQ(TestSendCommandNumber(c.wCommand, {c.lValue}), 0);
    if (c.fClickOff) {
        ASSERT_EQ(GfxEndBoxEditing(), 0);
    } else {
        ASSERT_EQ(TestSendCommandNumber(kCmdEndBox, {kSave}), 0);
    }
    FormatDocument();
    ASSERT_NE(E2EFirstBox(), nullptr);
    const WORD wNewPacket = E2EFirstBox()->working.wPacketId;
    const WORD wNewFill = E2EFirstBox()->working.fill.wStyleId;
    if (c.wCommand == kCmdBoxChangeStyle) {
        EXPECT_NE(wNewPacket, wFigure) << "the code names the text box style";
        EXPECT_EQ(getPrefixCount(g_eng.pfx.pArea, wFigure), cFigureUses - 1) << "the figure's code went";
    } else {
        EXPECT_NE(wNewFill, wFill) << "the code holds the new fill";
    }
    const std::vector<BYTE> edited = Visible(g_eng.hDocCurrent);
    ASSERT_NE(edited, text);
    EXPECT_EQ(g_eng.doc.wSerial, wSerial + 1) << "the edit is one step";

    ASSERT_EQ(Command("Undo"), 0);
    FormatDocument();
    EXPECT_EQ(g_eng.doc.wSerial, wSerial);
    EXPECT_EQ(Visible(g_eng.hDocCurrent), text) << "Undo brings the old code back, and only it";
    ASSERT_NE(E2EFirstBox(), nullptr);
    EXPECT_EQ(BoxFindByNumber(1), nullptr) << "one box";
    EXPECT_EQ(E2EFirstBox()->working.wPacketId, wFigure);
    EXPECT_EQ(E2EFirstBox()->working.fill.wStyleId, wFill);
    EXPECT_EQ(E2EFirstBox()->working.caption.wTextId, wCaption) << "with its caption";
    EXPECT_EQ(getPrefixCount(g_eng.pfx.pArea, wFigure), cFigureUses);
    if (c.fCaption) {
        EXPECT_EQ(getPrefixCount(g_eng.pfx.pArea, wCaption), cCaptionUses);
    }

    ASSERT_EQ(Command("Redo"), 0);
    FormatDocument();
    EXPECT_EQ(Visible(g_eng.hDocCurrent), edited) << "Redo brings the new code back";
    ASSERT_NE(E2EFirstBox(), nullptr);
    EXPECT_EQ(BoxFindByNumber(1), nullptr) << "one box";
    EXPECT_EQ(E2EFirstBox()->working.wPacketId, wNewPacket);
    EXPECT_EQ(E2EFirstBox()->working.fill.wStyleId, wNewFill);
}

constexpr LONG kPredefinedFill = 5;

INSTANTIATE_TEST_SUITE_P(
    Changes, BoxEditUndone,
    ::testing::Values(BoxEditUndoCase{"StyleChanged", false, kCmdBoxChangeStyle, kBoxTypeText, true},
                      BoxEditUndoCase{"StyleChangedWithACaption", true, kCmdBoxChangeStyle, kBoxTypeText, true},
                      BoxEditUndoCase{"FillChanged", false, kCmdBoxFill, kPredefinedFill, false},
                      BoxEditUndoCase{"FillChangedWithACaption", true, kCmdBoxFill, kPredefinedFill, false}),
    [](const ::testing::TestParamInfo<BoxEditUndoCase>& i) { return std::string(i.param.name); });

// Two edits of a captioned box, each its own step: Undo takes them back one at a time, Redo
// brings them again in order, and an edit cancelled after them leaves the steps as they were.
TEST_F(BoxFromTheCommand, TwoEditsOfACaptionedBoxAreUndoneAndRedoneOneByOne)
{
    (void)MakeCaptionedBox("Figure words");
    if (HasFatalFailure())
        return;
    FormatDocument();
    ASSERT_NE(E2EFirstBox(), nullptr);
    std::vector<std::vector<BYTE>> texts{Visible(g_eng.hDocCurrent)};
    std::vector<WORD> fills{E2EFirstBox()->working.fill.wStyleId};
    for (LONG lFill : {5, 6}) {
        ASSERT_EQ(TestSendCommandNumber(kCmdEditBox, {1}), 0);
        ASSERT_EQ(TestSendCommandNumber(kCmdBoxFill, {lFill}), 0);
        ASSERT_EQ(TestSendCommandNumber(kCmdEndBox, {kSave}), 0);
        FormatDocument();
        ASSERT_NE(E2EFirstBox(), nullptr);
        texts.push_back(Visible(g_eng.hDocCurrent));
        fills.push_back(E2EFirstBox()->working.fill.wStyleId);
    }
    ASSERT_NE(fills[1], fills[0]);
    ASSERT_NE(fills[2], fills[1]);
    auto expectEdit = [&](size_t i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Visible(g_eng.hDocCurrent), texts[i]);
        ASSERT_NE(E2EFirstBox(), nullptr);
        EXPECT_EQ(BoxFindByNumber(1), nullptr) << "one box";
        EXPECT_EQ(E2EFirstBox()->working.fill.wStyleId, fills[i]);
    };
    for (size_t i : {1, 0}) {
        ASSERT_EQ(Command("Undo"), 0);
        FormatDocument();
        expectEdit(i);
    }
    for (size_t i : {1, 2}) {
        ASSERT_EQ(Command("Redo"), 0);
        FormatDocument();
        expectEdit(i);
    }
    ASSERT_EQ(TestSendCommandNumber(kCmdEditBox, {1}), 0);
    ASSERT_EQ(TestSendCommandNumber(kCmdBoxFill, {kPredefinedGreyFill}), 0);
    ASSERT_EQ(TestSendCommandNumber(kCmdEndBox, {0}), 0);
    FormatDocument();
    expectEdit(2);
    ASSERT_EQ(Command("Undo"), 0);
    FormatDocument();
    expectEdit(1);
}

}  // namespace

// A selected box with a caption below it: a point on the caption's line is on the caption (the
// arrow cursor), one inside the frame on the content. Before, the selection's record had no
// caption and the caption's line counted as the box's content.
TEST_F(BoxFromTheCommand, APointOnASelectedBoxsCaptionIsOnTheCaption)
{
    const WORD wBoxHeight = MakeCaptionedBox("Figure words");
    if (HasFatalFailure())
        return;
    m_pic->Draw(kVwViewPage);
    const DSPBOX* pEntry = Entry(0);
    ASSERT_NE(pEntry, nullptr);
    ASSERT_GT(pEntry->height, wBoxHeight) << "the caption's line below the frame";
    const LONG x = pEntry->x + pEntry->width / 4;
    GfxSelectBoxAt(1, x, pEntry->y + wBoxHeight / 2);
    ASSERT_EQ(g_gfxSel.lSelectedNumber, 1);
    const BOXRECORD& box = g_gfxBoxSelect.box;
    EXPECT_EQ(box.bCaptionSide, kBoxCaptionBottom);
    EXPECT_EQ(box.lCaptionSize, LONG(pEntry->height) - wBoxHeight) << "the caption's line";
    const LONG yCaption = pEntry->y + (LONG(wBoxHeight) + pEntry->height) / 2;
    EXPECT_EQ(VwBoxHitState(x, yCaption, box), kVwBoxCaption);
    EXPECT_EQ(VwBoxStateCursor(VwBoxHitState(x, yCaption, box), box.bContentKind), 32512) << "the arrow";
    EXPECT_EQ(VwBoxHitState(x, pEntry->y + wBoxHeight / 2, box), kVwBoxContent) << "inside the frame";
    GfxEndImageEditMode();
}

// A caption edited again opens with its words kept, the insertion point before them (past the
// codes the caption starts with): what is typed then leads the caption as it is drawn.
TEST_F(BoxFromTheCommand, ACaptionEditedAgainKeepsItsWordsAndTypesBeforeThem)
{
    MakeFilledBox();
    if (HasFatalFailure())
        return;
    FormatDocument();
    DOCSTATE* hMain = g_eng.hDocCurrent;
    for (const char* pszTyped : {"words", "Figure "}) {
        SCOPED_TRACE(pszTyped);
        ASSERT_EQ(TestSendCommandNumber(kCmdEditBox, {1}), 0);
        ASSERT_EQ(Command("BoxCaptionEdit"), 0);
        ASSERT_NE(g_eng.hDocCurrent, hMain);
        ASSERT_EQ(Typed(pszTyped), 0);
        ASSERT_EQ(Command("SubstructureExit"), 0);
        ASSERT_EQ(g_eng.hDocCurrent, hMain);
        (void)GfxEndBoxEditing();
        FormatDocument();
    }
    m_pic->Draw(kVwViewPage);
    EXPECT_NE(m_pic->Text().find("Figure words"), std::string::npos) << m_pic->Text();
}

namespace boxundo {

struct BoxUndoCase {
    const char* name;
    bool fTextBox;   // the Insert menu's text box with text typed into it, else a figure box by number
};

void PrintTo(const BoxUndoCase& c, std::ostream* os)
{
    *os << c.name;
}

class UndoMadeBox : public BoxFromTheCommand, public ::testing::WithParamInterface<BoxUndoCase> {};

// Undo right after a box is made takes the box back, not the text typed before it.
TEST_P(UndoMadeBox, TakesBackTheBoxFirstThenTheTyping)
{
    if (GetParam().fTextBox)
        MakeTextBox("Inside");
    else
        MakeFilledBox();
    if (HasFatalFailure())
        return;
    ExpectBoxUndoneBeforeTheTyping("Textbeforethebox.");
}

INSTANTIATE_TEST_SUITE_P(Boxes, UndoMadeBox,
                         ::testing::Values(BoxUndoCase{"TextBoxWithText", true}, BoxUndoCase{"FigureBox", false}),
                         [](const ::testing::TestParamInfo<BoxUndoCase>& i) { return std::string(i.param.name); });

}  // namespace boxundo

// A text box with words and a caption, one of its two texts open: the command for the other
// opens that one (the one open is saved and left), not the open one again. What is typed then
// goes into the text asked for, which is left straight back to the main text; the other text
// stays as it was.
namespace {

struct OTHERTEXTCASE {
    const char* name;
    const char* pszFirst;    // the text the user is in
    const char* pszThen;     // the command for the other one
    bool fCaption;           // the other one is the caption
    const char* pszSeen;     // the typed word where it must stand
    const char* pszUnseen;   // where it must not
};

class BoxOtherText : public BoxFromTheCommand, public ::testing::WithParamInterface<OTHERTEXTCASE> {};

}  // namespace

TEST_P(BoxOtherText, OpensTheOneAskedFor)
{
    const OTHERTEXTCASE& c = GetParam();
    MakeTextBox("Box words");
    if (HasFatalFailure())
        return;
    DOCSTATE* hMain = g_eng.hDocCurrent;
    ASSERT_EQ(TestSendCommandNumber(kCmdEditBox, {1}), 0);
    ASSERT_EQ(Command("BoxCaptionEdit"), 0);
    ASSERT_EQ(Typed("caption"), 0);
    ASSERT_EQ(Command("SubstructureExit"), 0);
    ASSERT_EQ(g_eng.hDocCurrent, hMain);
    (void)GfxEndBoxEditing();
    FormatDocument();

    ASSERT_EQ(TestSendCommandNumber(kCmdEditBox, {1}), 0);
    ASSERT_EQ(Command(c.pszFirst), 0);
    const BOXINST* pBox = BoxCurrentInstance();
    ASSERT_NE(pBox, nullptr);
    const WORD wCaption = pBox->working.caption.wTextId;
    ASSERT_NE(wCaption, 0);
    ASSERT_NE(g_eng.hDocCurrent, hMain) << "the user is in the box's first text";
    const WORD wFirst = g_eng.doc.wTextId;

    ASSERT_EQ(Command(c.pszThen), 0);
    EXPECT_NE(g_eng.doc.wTextId, wFirst) << "the other text is the one typed in";
    EXPECT_EQ(g_eng.doc.wTextId == wCaption, c.fCaption);
    EXPECT_EQ(g_eng.doc.hParent, hMain) << "opened beside the main text, the first text left";
    ASSERT_EQ(Typed("Figure "), 0);
    ASSERT_EQ(Command("SubstructureExit"), 0);
    ASSERT_EQ(g_eng.hDocCurrent, hMain);
    (void)GfxEndBoxEditing();
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    const std::string text = m_pic->Text();
    EXPECT_NE(text.find(c.pszSeen), std::string::npos) << text;
    EXPECT_EQ(text.find(c.pszUnseen), std::string::npos) << text;
    EXPECT_NE(text.find("Box words"), std::string::npos) << text;
    EXPECT_NE(text.find("caption"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxOtherText,
    ::testing::Values(OTHERTEXTCASE{"EditCaptionFromTheBoxsText", "BoxTextEdit", "BoxCaptionEdit", true,
                                    "Figure caption", "Figure Box"},
                      OTHERTEXTCASE{"EditTextFromTheCaption", "BoxCaptionEdit", "BoxTextEdit", false,
                                    "Figure Box words", "Figure caption"}),
    [](const ::testing::TestParamInfo<OTHERTEXTCASE>& info) { return std::string(info.param.name); });

// After a box is made at the insertion point and its editing is closed, the user goes on typing
// where they were: the words typed then follow those typed before the box, in the first
// paragraph of the document (which opens with the document's initial codes) as in a later one.
namespace boxcaret {

enum class BOXCLOSE {
    kTextLeft,           // a text box, its text left (Close Box Text)
    kTextLeftAndEnded,   // the same, the box's editing then ended
    kFigureEnded,        // a figure box ended with BoxEnd (the graphics bar's Close)
    kButtonEnded,        // a button (anchored to its character, its code at the cursor) ended
};

struct BOXCARETCASE {
    const char* name;
    const char* pszLead;   // the text typed before the box's paragraph
    BOXCLOSE close;
    const char* pszMade;   // the box's paragraph once "After" is typed ('#' the box's code)
};

void PrintTo(const BOXCARETCASE& c, std::ostream* os)
{
    *os << c.name;
}

class TypingOnAfterABox : public EndToEnd, public ::testing::WithParamInterface<BOXCARETCASE> {
protected:
    // The main text's characters (the hard return as '|', the space between words as ' '), each
    // box code as '#', the other codes left out.
    static std::string MainText(DOCSTATE* hMain)
    {
        const std::vector<BYTE> text = Visible(hMain);
        std::string s;
        for (size_t i = 0; i < text.size();) {
            const BYTE b = text[i];
            if (b >= 0xD0 && b <= 0xEF && i + 3 < text.size()) {
                if (b == 0xDF)
                    s += '#';
                i += std::max<size_t>(size_t(text[i + 2] | text[i + 3] << 8), 1);
                continue;
            }
            if (b == 0xCC)
                s += '|';
            else if (b == 0x80)
                s += ' ';
            else if (b >= 0x20 && b < 0x7F)
                s += char(b);
            ++i;
        }
        return s;
    }
    // Where the caret stands (what the status bar shows) once the text is laid out.
    static POINT Caret()
    {
        FormatKeepingPlace();
        return CaretNow();
    }
};

TEST_P(TypingOnAfterABox, TheWordsTypedNextFollowThoseTypedBefore)
{
    const BOXCARETCASE& c = GetParam();
    DOCSTATE* const hMain = g_eng.hDocCurrent;
    ASSERT_EQ(Typed(c.pszLead), 0);
    ASSERT_EQ(Typed("Before "), 0);
    const POINT ptBefore = Caret();
    if (c.close == BOXCLOSE::kFigureEnded || c.close == BOXCLOSE::kButtonEnded) {
        const LONG lType = c.close == BOXCLOSE::kFigureEnded ? kBoxTypeFigure : kBoxTypeButton;
        ASSERT_EQ(TestSendCommandNumber(kCmdGraphicCreateBox, {lType}), 0);
        ASSERT_NE(BoxCurrentInstance(), nullptr) << "the new box is being edited";
        ASSERT_EQ(TestSendCommandNumber(kCmdBoxEnd, {kSave}), 0);
    } else {
        ASSERT_EQ(Command("TextBoxCreate"), 0);
        ASSERT_NE(g_eng.hDocCurrent, hMain) << "in the box's text";
        ASSERT_EQ(Typed("Inside"), 0);
        ASSERT_EQ(Command("SubstructureExit"), 0);
        if (c.close == BOXCLOSE::kTextLeftAndEnded) {
            ASSERT_EQ(GfxEndBoxEditing(), 0);
        }
    }
    ASSERT_EQ(g_eng.hDocCurrent, hMain) << "back in the document's own text";
    // A paragraph box stands beside its text: the caret (and the status bar's position) is where
    // it was before the box was made, not at the box's code.
    if (c.pszMade[0] == '#') {
        const POINT ptBack = Caret();
        EXPECT_EQ(ptBack.x, ptBefore.x) << "the caret after the words typed before";
        EXPECT_EQ(ptBack.y, ptBefore.y);
    }
    ASSERT_EQ(Typed("After"), 0);
    FormatDocument();
    const std::string strLead(c.pszLead);
    const std::string strMade(c.pszMade);
    EXPECT_EQ(MainText(hMain), strLead + strMade) << "the typing goes on after the words typed before";
    // The words typed there are a step of their own: Undo takes them back, the box stays.
    ASSERT_EQ(Command("Undo"), 0);
    FormatDocument();
    EXPECT_EQ(MainText(hMain), strLead + strMade.substr(0, strMade.find("After")));
}

// A paragraph box's code goes in at its paragraph's start, a button's where it is made.
INSTANTIATE_TEST_SUITE_P(
    Boxes, TypingOnAfterABox,
    ::testing::Values(
        BOXCARETCASE{"TextBoxLeftInTheFirstParagraph", "", BOXCLOSE::kTextLeft, "#Before After"},
        BOXCARETCASE{"TextBoxLeftInALaterParagraph", "Text before the box.|", BOXCLOSE::kTextLeft, "#Before After"},
        BOXCARETCASE{"TextBoxEndedInTheFirstParagraph", "", BOXCLOSE::kTextLeftAndEnded, "#Before After"},
        BOXCARETCASE{"TextBoxEndedInALaterParagraph", "Text before the box.|", BOXCLOSE::kTextLeftAndEnded,
                     "#Before After"},
        BOXCARETCASE{"FigureBoxEndedInTheFirstParagraph", "", BOXCLOSE::kFigureEnded, "#Before After"},
        BOXCARETCASE{"FigureBoxEndedInALaterParagraph", "Text before the box.|", BOXCLOSE::kFigureEnded,
                     "#Before After"},
        BOXCARETCASE{"ButtonEndedInTheFirstParagraph", "", BOXCLOSE::kButtonEnded, "Before #After"}),
    [](const ::testing::TestParamInfo<BOXCARETCASE>& i) { return std::string(i.param.name); });

}  // namespace boxcaret

namespace {

// A button (a box anchored to its character) made on the second line, after some words: it
// stands in that line, under the line above, and the line is as tall as the box stands above and
// below its baseline, and the words after it start past it. Before, the box was placed by the
// other views' line top, kept at the page area's top, and left its line's height and width alone:
// it covered the first line's words and the words typed after it ran under it.
TEST_F(BoxFromTheCommand, ACharacterBoxStandsInItsOwnLineAndMakesItTallEnough)
{
    ASSERT_EQ(Typed("Same line "), 0);
    ASSERT_EQ(TestSendCommandNumber(kCmdCreateBox, {kBoxTypeButton}), 0);
    ASSERT_EQ(TestSendCommandNumber(kCmdBoxFill, {kPredefinedGreyFill}), 0);
    ASSERT_EQ(TestSendCommandNumber(kCmdEndBox, {kSave}), 0);
    ASSERT_EQ(Command("PosDocBottom"), 0);
    ASSERT_EQ(Typed("after the box and more words.|Same line after the box and more words."), 0);
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    m_pic->Save("boxcommandcharline");
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    ASSERT_EQ(pPage->boxCount, 1);
    ASSERT_GE(pPage->lineCount, 2u);
    const DSPBOX* pEntry = Entry(pPage->firstBox);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(pEntry->kind, 0x00DF) << "a character box";
    const DSPLINE first = E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine);
    const DSPLINE second = E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine + 1);
    EXPECT_GT(pEntry->x, 0) << "after the words typed before it on its line";
    EXPECT_GE(LONG(pEntry->y), LONG(first.topPage) + first.heightPage) << "below the first line";
    EXPECT_GE(LONG(pEntry->y), LONG(second.topPage)) << "in its own line";
    EXPECT_LE(LONG(pEntry->y) + pEntry->height, LONG(second.topPage) + second.heightPage) << "and inside it";
    EXPECT_GE(second.heightPage, LONG(pEntry->height)) << "the line is as tall as the box";
    EXPECT_LT(first.heightPage, LONG(pEntry->height)) << "the first line keeps its own height";

    // The words after the box start past it: the line with the box reaches as much further than
    // the same words on the next line without one, on the screen and for the caret.
    ASSERT_GE(pPage->lineCount, 3u);
    const std::vector<LINEINK> ink = FirstPageLineInk(false, true);
    ASSERT_GE(ink.size(), 3u);
    ASSERT_TRUE(ink[1].bInk && ink[2].bInk);
    EXPECT_NEAR(ink[1].right - ink[2].right, LONG(pEntry->width), 2 * kUnitsPerPixel) << "the text goes on past the box";
    EXPECT_EQ(CaretXAtLineEnd(1) - CaretXAtLineEnd(2), LONG(pEntry->width)) << "the caret steps past it too";
}

}  // namespace

// Tab in an edited box goes to the document's next box (after the last, to the first), Shift+Tab
// to the one before; the next-box command is there while a box follows the edited one.
TEST_F(BoxFromTheCommand, TabStepsThroughTheDocumentsBoxes)
{
    MakeFilledBox();
    ASSERT_EQ(Typed("Between the boxes.|"), 0);
    MakeFilledBox();
    FormatDocument();
    ASSERT_EQ(TestSendCommandNumber(kCmdEditBox, {1}), 0);
    ASSERT_EQ(EdtGetCurrentBoxNumber(), 1);
    EXPECT_EQ(TokQueryCommandState(kCmdBoxEditNext) & kTokStateUnavailable, 0u) << "box 2 follows";
    ASSERT_EQ(Command("TabKey"), 0);
    EXPECT_EQ(EdtGetCurrentBoxNumber(), 2);
    ASSERT_EQ(Command("TabKey"), 0);
    EXPECT_EQ(EdtGetCurrentBoxNumber(), 1) << "after the last, the first";
    ASSERT_EQ(Command("ShiftTabKey"), 0);
    EXPECT_EQ(EdtGetCurrentBoxNumber(), 2) << "before the first, the last";
    EXPECT_NE(TokQueryCommandState(kCmdBoxEditNext) & kTokStateUnavailable, 0u) << "no box after the last";
    ASSERT_EQ(GfxEndBoxEditing(), 0);
}

// The order commands of the box's menu and bar: To Front puts the edited box after the page's
// other boxes in the stacking order, To Back before them, and Above Text sets the box in front
// of the text; the box's code keeps what they set. Restacking saves both boxes each time, and
// the formatter passing a Save's copy of an old code for the undo history listed a box that was
// not there (a third box on the page), which the next restacking numbered among the others.
TEST_F(BoxFromTheCommand, TheOrderCommandsRestackTheEditedBox)
{
    MakeFilledBox();
    ASSERT_EQ(Typed("Between the boxes.|"), 0);
    MakeFilledBox();
    FormatDocument();
    // The stacking order and page flags of box n (from 0) as its code holds them: the box taken
    // up for editing and left again.
    const auto placeOf = [](WORD n) {
        EXPECT_EQ(TestSendCommandNumber(kCmdEditBox, {LONG(n) + 1}), 0);
        const BOXINST* pBox = BoxCurrent();
        EXPECT_NE(pBox, nullptr) << "box " << n;
        const BOXPOSITIONATTR p = pBox != nullptr ? pBox->working.position : BOXPOSITIONATTR{};
        (void)GfxEndBoxEditing();
        return std::pair<WORD, BYTE>{p.wStackOrder, BYTE(p.bPageFlags & (kBoxPageOrderSet | kBoxPageUpperLayer))};
    };
    const struct ROW {
        const char* pszCommand;
        std::pair<WORD, BYTE> first, second;
    } rows[] = {
        {"BoxToFront", {1, kBoxPageOrderSet}, {0, kBoxPageOrderSet}},
        {"BoxToBack", {0, kBoxPageOrderSet}, {1, kBoxPageOrderSet}},
        {"BoxForwardOne", {1, kBoxPageOrderSet}, {0, kBoxPageOrderSet}},
        {"BoxAboveText", {1, kBoxPageOrderSet | kBoxPageUpperLayer}, {0, kBoxPageOrderSet}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszCommand);
        ASSERT_EQ(TestSendCommandNumber(kCmdEditBox, {1}), 0);
        EXPECT_EQ(Command(row.pszCommand), 0);
        (void)GfxEndBoxEditing();
        FormatDocument();
        EXPECT_EQ(placeOf(0), row.first);
        EXPECT_EQ(placeOf(1), row.second);
        // Each Save hands a copy of the box's old code to the undo history; the list keeps one
        // entry per box all the same.
        int cNodes = 0;
        for (const BOXNODE* p = BoxLists().pHead; p != nullptr; p = p->pNext)
            ++cNodes;
        EXPECT_EQ(cNodes, 2) << "one list entry per box";
    }
    EXPECT_NE(Command("BoxToFront"), 0) << "no box is edited";
}

// webcodes_test.cpp: web element codes in the text: element trees written as codes and read
// back through the cursor, neighbouring elements found, the insert and replace commands, the
// formatter's steps over web codes and the codes a web document hides.
#include "engine/instest.h"

#include "core/token.h"
#include "engine/brackets.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "files/htmlelement.h"
#include "files/webcodes.h"
#include "format/codestep.h"
#include "format/fmtstate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One web code of the text: subgroup character, element (or kind), size and flags.
struct WEBCODEROW {
    // Just these two fields take part in the comparison, so the tables of expected codes name a
    // subgroup and an element and leave the rest at zero. Sizes, flags and offsets are checked
    // separately.
    char chSub;
    WORD wKind;
    WORD cx, cy;
    BYTE bFlags;
    // Offset of the code in the text the row was read from; an edit before it makes the value
    // stale, so the tests read the codes again after a change.
    DWORD dwOffset;
    bool operator==(const WEBCODEROW& o) const { return chSub == o.chSub && wKind == o.wKind; }
};

// Walks the raw text bytes and collects the live web codes in text order. Bracket marks raise and
// lower the nesting count, variable-length codes are skipped by their total length, and other
// bytes are passed one at a time.
std::vector<WEBCODEROW> WebCodesOf(const BYTES& text)
{
    std::vector<WEBCODEROW> rows;
    int nKept = 0;   // inside a run of kept (deleted) codes
    for (size_t i = 0; i < text.size();) {
        if (text[i] == kCodeBracket && i + 1 < text.size()) {
            // An opening mark adds 1 and a closing mark takes 1 away, so nested runs are handled;
            // another kind of bracket leaves the count alone. The mark is 5 bytes long.
            nKept += text[i + 1] == kEngBrOpen ? 1 : text[i + 1] == kEngBrClose ? -1 : 0;
            i += 5;
            continue;
        }
        VARCODEVIEW v{};
        // A byte in this range that doesn't parse as a code in the remaining text is passed as a
        // single byte, so the scan still moves on.
        if (text[i] < 0xD0 || text[i] > 0xEF || !EngVarCodeParse(text.data() + i, text.size() - i, &v)) {
            ++i;
            continue;
        }
        // Codes inside a kept run are still in the text after a replacement; counting them would
        // make the old element appear beside the new one.
        if (nKept == 0 && WebIsWebCode(v.bGroup, v.bSubgroup)) {
            WEBCODEROW r{char(v.bSubgroup), 0, 0, 0, v.bFlags, DWORD(i)};
            const bool bForm = v.bSubgroup == kWebSubFormStart || v.bSubgroup == kWebSubFormEnd;
            // Form codes carry no element word, so their size starts at byte 0 and wKind stays 0.
            // In the others the element comes first: C9 00 60 09 94 02 reads as element 201, width
            // 0x0960 = 2400, height 0x0294 = 660.
            const UINT iSize = bForm ? 0 : 2;
            if (!bForm && v.cbData >= 2)
                r.wKind = WORD(v.pData[0] | (v.pData[1] << 8));
            // Data too short for a size leaves cx and cy at 0 instead of reading past the code.
            if (v.cbData >= iSize + 4) {
                r.cx = WORD(v.pData[iSize] | (v.pData[iSize + 1] << 8));
                r.cy = WORD(v.pData[iSize + 2] | (v.pData[iSize + 3] << 8));
            }
            rows.push_back(r);
        }
        i += v.cbTotal;
    }
    return rows;
}

// Builds an input element ready to be written: the type and the optional name are added first,
// then the attributes are saved.
std::unique_ptr<CHTMLElement> WebInputElement(DWORD dwType, const char* pszName = nullptr)
{
    auto e = std::make_unique<CHTMLElement>();
    e->Init(kWebElemInput, 0);
    e->AddValue(kWebAttrInputType, std::make_unique<CHTMLDataEnum>(dwType, kWebListInputType));
    if (pszName != nullptr)
        e->AddValue(kWebAttrName, std::make_unique<CHTMLDataChar>(kWebTypeAnsi, pszName));
    e->SaveAttributes();
    return e;
}

// Unlike WebInputElement this doesn't save the attributes, so a caller can still add to the tree.
// The tests with named options save the list and then each option.
std::unique_ptr<CHTMLElement> WebSelectList(DWORD dwSize, std::initializer_list<const char*> options)
{
    auto e = std::make_unique<CHTMLElement>();
    e->Init(kWebElemSelect, 0);
    e->AddValue(kWebAttrSize, std::make_unique<CHTMLDataValue>(kWebTypeNumber, LONG(dwSize)));
    for (const char* psz : options) {
        auto o = std::make_unique<CHTMLElement>();
        o->Init(kWebElemOption, 0);
        o->AddValue(kWebAttrName, std::make_unique<CHTMLDataChar>(kWebTypeAnsi, psz));
        e->InsertChild(std::move(o));
    }
    return e;
}

// The marker text lets a missing name fail a comparison with a readable message instead of looking
// like an empty name.
std::string WebName(const CHTMLElement& e)
{
    std::string s;
    return e.GetAnsiText(kWebAttrName, &s) ? s : "<none>";
}

// Runs each test in a web document and puts the previous document mode back afterwards, since
// g_eng is global.
class WebCodesTest : public InsTest {
protected:
    void SetUp() override
    {
        InsTest::SetUp();
        m_dwSavedMode = g_eng.doc.bDocMode;
        // Assigns the whole word, so form state and depth counts left in it don't reach the test.
        g_eng.doc.bDocMode = kEngDocModeWeb;
    }
    void TearDown() override
    {
        // Restored before the base class tears down, the reverse of SetUp.
        g_eng.doc.bDocMode = m_dwSavedMode;
        InsTest::TearDown();
    }
    // Sends the tree through the command handler as a token would bring it.
    static int SendTree(const CHTMLElement& e, bool bReplace)
    {
        // The tree passes through the token, so these tests cover packing and unpacking as well as
        // the edit. The result is the handler's own: 0 when done, -96 in the refusal tested below.
        CQMToken token(bReplace ? kCmdWebReplaceElement : kCmdWebInsertElement);
        e.ToToken(token);
        return bReplace ? WebReplaceElementCommand(&token) : WebInsertElementCommand(&token);
    }
    DWORD m_dwSavedMode = 0;
};

TEST_F(WebCodesTest, ASelectionListIsWrittenAsNestedPairs)
{
    Make({Ch("a"), Ch("b")}, 1);
    // Two options without texts: the list measures by its rows alone.
    const std::unique_ptr<CHTMLElement> pList = WebSelectList(3, {});
    for (int i = 0; i < 2; ++i) {
        auto pOption = std::make_unique<CHTMLElement>();
        pOption->Init(kWebElemOption, 0);
        pList->InsertChild(std::move(pOption));
    }
    // Saved after the options are in place; they have no attributes, so they aren't saved
    // themselves.
    pList->SaveAttributes();
    WebWriteCodes(*pList);
    const std::vector<WEBCODEROW> codes = WebCodesOf(Text());
    const std::vector<WEBCODEROW> expected = {{'d', 201}, {'d', 200}, {'e', 200}, {'d', 200}, {'e', 200}, {'e', 201}};
    // Stops here on a mismatch, because the checks below index into the codes.
    ASSERT_EQ(codes, expected);
    // This position is what puts the next element inside the container; the form tests below rely
    // on it.
    EXPECT_EQ(Cursor(), codes.back().dwOffset) << "the cursor stands before the list's end code";
    EXPECT_EQ(codes[0].bFlags, BYTE(kVarKindPairOpen | kVarFlagHasIds)) << "a container with its packet B";
    EXPECT_EQ(codes[1].bFlags & kVarFlagHasIds, 0) << "an option without attributes lists no packet";
    EXPECT_EQ(codes[0].cx, 2400);
    EXPECT_EQ(codes[0].cy, 660) << "three rows of 220";
    EXPECT_EQ(codes.back().cx, 2400) << "the end code names its element as its start code does";
    // Writing nests a level for each container, so a remainder would mean a start without its
    // matching end.
    EXPECT_EQ(g_eng.doc.bDocMode & kEngDocModeWriteDepth, 0u) << "the writing depth is back at 0";
}

TEST_F(WebCodesTest, ASingleElementIsOneCodeWithItsSize)
{
    Make({Ch("a")}, 1);
    const std::unique_ptr<CHTMLElement> pBox = WebInputElement(kWebInputCheckBox, "c");
    pBox->SaveAttributes();
    WebWriteCodes(*pBox);
    const std::vector<WEBCODEROW> codes = WebCodesOf(Text());
    // An input holds no children, so it gets one code and no end code.
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0].chSub, '^');
    EXPECT_EQ(codes[0].wKind, kWebElemInput);
    EXPECT_EQ(codes[0].cx, 200);
    EXPECT_EQ(codes[0].cy, 200);
    EXPECT_EQ(codes[0].bFlags, kVarFlagHasIds);
    // Unlike a container, there is nothing to write inside it, so the cursor moves past. The code
    // is the last thing in the text, hence the comparison with its size.
    EXPECT_EQ(Cursor(), DWORD(Text().size())) << "the cursor follows the code";
}

TEST_F(WebCodesTest, ElementsAreRebuiltFromTheCodeAtTheCursor)
{
    Make({Ch("a"), Ch("b")}, 1);
    // The list is returned as a temporary that lives until the end of this statement, long enough
    // for the write. Each option is saved too, because its name must come back from the codes.
    WebWriteCodes(*[] {
        auto p = WebSelectList(3, {"x", "y"});
        p->SaveAttributes();
        for (auto& c : p->m_children)
            c->SaveAttributes();
        return p;
    }());
    const DWORD dwListAt = WebCodesOf(Text())[0].dwOffset;
    GoTo(dwListAt);
    int nCounter = 0;
    // Passing a counter asks for the children as well, so the reader has to go on through the
    // options to the list's end and then return the cursor.
    const std::unique_ptr<CHTMLElement> pList = WebElementFromCodeAtCursor(&nCounter);
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(Cursor(), dwListAt) << "the cursor ends where it was";
    EXPECT_EQ(nCounter, 0);
    EXPECT_EQ(pList->m_dwId, kWebElemSelect);
    EXPECT_EQ(pList->GetNumber(kWebAttrSize), 3u);
    // The size is asserted first, as the next lines index the children.
    ASSERT_EQ(pList->m_children.size(), 2u);
    EXPECT_EQ(WebName(*pList->m_children[0]), "x");
    EXPECT_EQ(WebName(*pList->m_children[1]), "y");

    // Without a counter no children are gathered; at a character there is no element.
    EXPECT_TRUE(WebElementFromCodeAtCursor(nullptr)->m_children.empty());
    // Offset 0 holds the letter in front of the codes.
    GoTo(0);
    EXPECT_EQ(WebElementFromCodeAtCursor(&nCounter), nullptr);
}

TEST_F(WebCodesTest, TheInsertCommandWritesTheTreeOfItsToken)
{
    Make({Ch("a")}, 1);
    // The round trip runs from tree to token, from token to codes, and from the code at the cursor
    // back to a tree.
    EXPECT_EQ(SendTree(*WebInputElement(kWebInputRadio, "r"), false), 0);
    const std::vector<WEBCODEROW> codes = WebCodesOf(Text());
    ASSERT_EQ(codes.size(), 1u);
    // The command marks the document as changed.
    EXPECT_EQ(g_eng.fDocChanged, 1);
    GoTo(codes[0].dwOffset);
    const std::unique_ptr<CHTMLElement> pBack = WebElementFromCodeAtCursor(nullptr);
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(pBack->InputType(), kWebInputRadio);
    EXPECT_EQ(WebName(*pBack), "r");
}

TEST_F(WebCodesTest, TheReplaceCommandReplacesTheMatchingElement)
{
    Make({Ch("a"), Ch("b")}, 1);
    EXPECT_EQ(SendTree(*WebInputElement(kWebInputCheckBox, "old"), false), 0);
    // After the insertion the cursor stands right behind the old check box, which is the neighbour
    // the command finds.
    EXPECT_EQ(SendTree(*WebInputElement(kWebInputCheckBox, "new"), true), 0);
    std::vector<WEBCODEROW> codes = WebCodesOf(Text());
    ASSERT_EQ(codes.size(), 1u) << "the single code was replaced";
    GoTo(codes[0].dwOffset);
    EXPECT_EQ(WebName(*WebElementFromCodeAtCursor(nullptr)), "new");

    // No text line next to the cursor: refused, nothing changes.
    const BYTES before = Text();
    // The text holds a check box, not a text line, so nothing matches the new element's type. The
    // comparison of raw bytes below would also catch bracket marks left by a refused command.
    EXPECT_EQ(SendTree(*WebInputElement(kWebInputText, "t"), true), -96);
    EXPECT_EQ(Text(), before);
}

TEST_F(WebCodesTest, TheReplaceCommandReplacesAListWithItsOptions)
{
    // Saves the list and its options, so that names and size reach both the codes written directly
    // and those sent by token.
    const auto SavedList = [](DWORD dwSize, std::initializer_list<const char*> options) {
        auto p = WebSelectList(dwSize, options);
        p->SaveAttributes();
        for (auto& c : p->m_children)
            c->SaveAttributes();
        return p;
    };
    // A selection list of two options, the cursor right after it: the new list of three
    // options takes its place whole.
    Make({Ch("a"), Ch("b")}, 1);
    WebWriteCodes(*SavedList(3, {"x", "y"}));
    // Two codes for the list and two for each of the two options.
    ASSERT_EQ(WebCodesOf(Text()).size(), 6u);
    // Writing leaves the cursor before the end code; going to that code and skipping it places the
    // cursor behind the whole list.
    GoTo(WebCodesOf(Text()).back().dwOffset);
    (void)EngTextSkipCode();
    EXPECT_EQ(SendTree(*SavedList(4, {"p", "q", "r"}), true), 0);
    const std::vector<WEBCODEROW> codes = WebCodesOf(Text());
    // Three options give 2 + 3 * 2 = 8 codes. Codes of the old list that remain as kept text don't
    // appear, because WebCodesOf passes over them.
    const std::vector<WEBCODEROW> expected = {{'d', 201}, {'d', 200}, {'e', 200}, {'d', 200},
                                              {'e', 200}, {'d', 200}, {'e', 200}, {'e', 201}};
    ASSERT_EQ(codes, expected) << "the old list and its options are gone";
    GoTo(codes[0].dwOffset);
    int nCounter = 0;
    const std::unique_ptr<CHTMLElement> pList = WebElementFromCodeAtCursor(&nCounter);
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList->GetNumber(kWebAttrSize), 4u);
    ASSERT_EQ(pList->m_children.size(), 3u);
    EXPECT_EQ(WebName(*pList->m_children[0]), "p");
    EXPECT_EQ(WebName(*pList->m_children[2]), "r");
    // A replacement both steps over the old list and writes a new one, so both counts must have
    // returned to 0.
    EXPECT_EQ(g_eng.doc.bDocMode & (kEngDocModeOpaqueDepth | kEngDocModeWriteDepth), 0u) << "no depth left over";
}

TEST_F(WebCodesTest, TheReplaceCommandKeepsWhatAFormHolds)
{
    std::vector<WEBCODEROW> codes;
    // A form holding a check box, the cursor before the form: the form takes the new
    // attributes, its check box stays.
    Make({Ch("a"), Ch("b")}, 1);
    // The text attribute is what tells the old form from the new one after the replacement.
    auto Form = [](const char* pszText) {
        auto f = std::make_unique<CHTMLElement>();
        f->Init(kWebElemForm, 0);
        f->AddValue(kWebAttrFormText1, std::make_unique<CHTMLDataChar>(kWebTypeAnsi, pszText));
        f->SaveAttributes();
        return f;
    };
    WebWriteCodes(*Form("old"));
    // The form left the cursor before its end code, so the check box goes inside it and the text
    // holds three codes.
    WebWriteCodes(*WebInputElement(kWebInputCheckBox, "inside"));
    codes = WebCodesOf(Text());
    ASSERT_EQ(codes.size(), 3u);
    // On the start code itself, so the form is found ahead of the cursor, where the list test has
    // its element behind.
    GoTo(codes[0].dwOffset);
    EXPECT_EQ(SendTree(*Form("new"), true), 0);
    // The replacement may change the length of the start code, so the offsets are read anew before
    // they are used.
    codes = WebCodesOf(Text());
    // A replacement that took the form together with its contents, as happens to a list with its
    // options, would lose the middle row.
    const std::vector<WEBCODEROW> form = {{'d', kWebElemForm}, {'^', kWebElemInput}, {'e', kWebElemForm}};
    ASSERT_EQ(codes, form);
    GoTo(codes[0].dwOffset);
    std::string strText;
    const std::unique_ptr<CHTMLElement> pForm = WebElementFromCodeAtCursor(nullptr);
    ASSERT_NE(pForm, nullptr);
    ASSERT_TRUE(pForm->GetAnsiText(kWebAttrFormText1, &strText));
    EXPECT_EQ(strText, "new");
    EXPECT_EQ(codes[2].cx, codes[0].cx) << "the end code names its element as its start code does";
    GoTo(codes[1].dwOffset);
    EXPECT_EQ(WebName(*WebElementFromCodeAtCursor(nullptr)), "inside");
}

TEST_F(WebCodesTest, AContainerWrittenAfterAnEditCommandTakesItsChildrenInside)
{
    // An edit command first (its undo group leaves a bracket mark where the next code goes), then
    // a form and a control written into it.
    Make({Ch("a"), Ch("b")}, 1);
    EXPECT_EQ(SendTree(*WebInputElement(kWebInputCheckBox, "before"), false), 0);
    auto pForm = std::make_unique<CHTMLElement>();
    pForm->Init(kWebElemForm, 0);
    // If the bracket mark were taken for the end code, the cursor would be left in the wrong place
    // and the radio button would land outside the form.
    WebWriteCodes(*pForm);
    WebWriteCodes(*WebInputElement(kWebInputRadio, "inside"));
    const std::vector<WEBCODEROW> codes = WebCodesOf(Text());
    const std::vector<WEBCODEROW> expected = {{'^', kWebElemInput}, {'d', kWebElemForm}, {'^', kWebElemInput}, {'e', kWebElemForm}};
    ASSERT_EQ(codes, expected);
    // Both codes of the pair must carry the same width.
    EXPECT_EQ(codes[3].cx, codes[1].cx) << "the end code names the form";
    GoTo(codes[2].dwOffset);
    EXPECT_EQ(WebName(*WebElementFromCodeAtCursor(nullptr)), "inside");
}

TEST_F(WebCodesTest, TheBackwardSearchStaysInsideItsForm)
{
    Make({Ch("a")}, 1);
    auto Form = [] {
        auto f = std::make_unique<CHTMLElement>();
        f->Init(kWebElemForm, 0);
        return f;
    };
    // A radio button, then a form holding a check box; the cursor inside the form.
    WebWriteCodes(*WebInputElement(kWebInputRadio, "outside"));
    WebWriteCodes(*Form());
    WebWriteCodes(*WebInputElement(kWebInputCheckBox, "inside"));
    // Remembered to show that a search without result leaves the cursor where it was.
    const DWORD dwInside = Cursor();
    // Asks for an input element of the radio type.
    WEBFINDSPEC radio{LONG(kWebElemInput), 2, LONG(kWebInputRadio), 0};
    EXPECT_EQ(WebFindElementBack(radio, 0), nullptr) << "the radio button lies before the form's start";
    EXPECT_EQ(Cursor(), dwInside);
    // The -1 stands where the other request names its element, and the nearest element behind the
    // cursor is the answer.
    const WEBFINDSPEC any{-1, 2, 0, 0};
    const std::unique_ptr<CHTMLElement> pNear = WebFindElementBack(any, 1);
    ASSERT_NE(pNear, nullptr);
    EXPECT_EQ(WebName(*pNear), "inside");
    // Between the radio button and the form the search reaches the radio button.
    GoTo(WebCodesOf(Text())[1].dwOffset);
    WebWriteCodes(*WebInputElement(kWebInputText, "later"));
    // The text line just behind the cursor is an input too, but of another type, so the search
    // goes on past it.
    const std::unique_ptr<CHTMLElement> pRadio = WebFindElementBack(radio, 0);
    ASSERT_NE(pRadio, nullptr);
    EXPECT_EQ(WebName(*pRadio), "outside");
}

TEST_F(WebCodesTest, TheFormattersStepBackOverAWebCodeTakesItsStateAndWidthBack)
{
    // A form start between two characters: the formatter's steps over it, forward then back.
    Make({Ch("a"), Ch("b")}, 1);
    auto pForm = std::make_unique<CHTMLElement>();
    pForm->Init(kWebElemForm, 0);
    WebWriteCodes(*pForm);
    const std::vector<WEBCODEROW> codes = WebCodesOf(Text());
    ASSERT_EQ(codes.size(), 2u);
    GoTo(codes[0].dwOffset);
    (void)FmtRefreshAtCursor(0);
    // Cleared so that the check after the forward step shows the bit being set by that step and
    // not left from before.
    g_eng.doc.bDocMode &= ~DWORD(kEngDocModeWebForm);
    // Both widths are kept, because the step back must restore the two of them exactly.
    const WORD wWidth = g_fmt.lineWidth;
    const WORD wWidth2 = g_fmt.lineWidth2;
    (void)FmtCodeAdvance();
    EXPECT_NE(g_eng.doc.bDocMode & kEngDocModeWebForm, 0u) << "inside the form";
    EXPECT_EQ(g_fmt.lineWidth, WORD(wWidth + codes[0].cx));
    (void)FmtCodeRetreat();
    // The backward step returns to the start of the code, not into its bytes.
    EXPECT_EQ(Cursor(), codes[0].dwOffset);
    EXPECT_EQ(g_eng.doc.bDocMode & kEngDocModeWebForm, 0u) << "back out of the form";
    EXPECT_EQ(g_fmt.lineWidth, wWidth);
    EXPECT_EQ(g_fmt.lineWidth2, wWidth2);
}

TEST(WebStepTest, FormCodesKeepTheStateWordAndTheLineWidth)
{
    // There is no fixture here, so the test saves and restores the global mode itself. It uses
    // EXPECT throughout, so a failed check doesn't skip the restoring lines at the end.
    const DWORD dwSaved = g_eng.doc.bDocMode;
    FmtStateReset();
    g_eng.doc.bDocMode = kEngDocModeWeb;
    g_fmt.lineWidth = g_fmt.lineWidth2 = 100;
    // Low byte first: 0x0140 = 320 and 0x00F0 = 240. A form code's data starts with its size.
    BYTE abData[4] = {0x40, 0x01, 0xF0, 0x00};   // width 320, height 240
    BYTE bFlags = 0;
    EXPECT_EQ(WebFmtStepForward(&bFlags, abData, sizeof abData, kWebSubFormStart), 0);
    EXPECT_NE(g_eng.doc.bDocMode & kEngDocModeWebForm, 0u);
    EXPECT_NE(g_eng.doc.bDocMode & kEngDocModeWebLineControl, 0u);
    EXPECT_NE(g_eng.doc.bDocMode & kEngDocModeWebLineCode, 0u);
    // 100 + 320; the height plays no part in the line width.
    EXPECT_EQ(g_fmt.lineWidth, 420);
    EXPECT_EQ(g_fmt.lineWidth2, 420);
    EXPECT_EQ(WebFmtStepBack(&bFlags, abData, sizeof abData, kWebSubFormStart), 0);
    EXPECT_EQ(g_eng.doc.bDocMode & kEngDocModeWebForm, 0u) << "back over the start leaves the form";
    EXPECT_EQ(g_fmt.lineWidth, 100);
    EXPECT_EQ(g_fmt.lineWidth2, 100);

    // Opaque elements count their depth; their end codes take no room.
    BYTE abList[6] = {201, 0, 0x60, 0x09, 0x94, 0x02};
    EXPECT_EQ(WebFmtStepForward(&bFlags, abList, sizeof abList, kWebSubStart), 0);
    // One open element makes one unit in the depth field; the end code takes it away again.
    EXPECT_EQ(g_eng.doc.bDocMode & kEngDocModeOpaqueDepth, kEngDocModeOpaqueUnit);
    EXPECT_EQ(g_fmt.lineWidth, 100 + 2400);
    // The same data with the end subgroup: its width is present but must not be added a second
    // time.
    EXPECT_EQ(WebFmtStepForward(&bFlags, abList, sizeof abList, kWebSubEnd), 0);
    EXPECT_EQ(g_eng.doc.bDocMode & kEngDocModeOpaqueDepth, 0u);
    EXPECT_EQ(g_fmt.lineWidth, 100 + 2400) << "an end code takes no room";

    // Outside a web document nothing changes.
    g_eng.doc.bDocMode = 0;
    // The data that set three bits and widened the line above is accepted here with result 0 and
    // leaves the mode word at 0.
    EXPECT_EQ(WebFmtStepForward(&bFlags, abData, sizeof abData, kWebSubFormStart), 0);
    EXPECT_EQ(g_eng.doc.bDocMode, 0u);
    g_eng.doc.bDocMode = dwSaved;
    FmtStateReset();
}

TEST(WebHiddenTest, HiddenCodesRowByRow)
{
    // Both fields are global and steer the answer, so they are put back at the end of the test.
    const WORD wSavedKind = g_eng.doc.wContextKind;
    const BYTE bSavedFlags = g_eng.doc.bFmtFlags;
    g_eng.doc.wContextKind = 0;
    g_eng.doc.bFmtFlags = 0;
    struct Row {
        BYTE bGroup, bSub;
        int nHidden;       // hidden in a web document
        // Holds the expected return value under that bit, so 1 means still hidden. Some rows go
        // from 1 to 0, as 0xD1/17 does, and no row goes from 0 to 1: the bit reveals codes but
        // hides none of these.
        int nCondShown;    // with the formatting-mode bit 0x40
    };
    const Row rows[] = {
        {0xD1, 2, 1, 1},   {0xD1, 6, 0, 0},    {0xD1, 17, 1, 0},  {0xD1, 0, 1, 0},   {0xD1, 24, 0, 0},
        {0xD1, 25, 1, 1},  {0xD2, 210, 1, 1},  {0xD2, 209, 0, 0}, {0xD3, 12, 1, 0},  {0xD3, 26, 1, 1},
        {0xD3, 2, 0, 0},   {0xD4, 98, 1, 1},   {0xD4, 25, 1, 0},  {0xD4, 92, 0, 0},  {0xD4, 75, 0, 0},
        {0xD6, 0, 1, 1},   {0xD6, 255, 1, 1},  {0xF2, 11, 1, 0},  {0xF3, 15, 1, 1},  {0xF3, 8, 0, 0},
        {0xD5, 2, 0, 0},
    };
    for (const Row& r : rows) {
        // The numbers are cast to int because a BYTE would be printed as a character.
        SCOPED_TRACE(testing::Message() << std::hex << int(r.bGroup) << "/" << std::dec << int(r.bSub));
        // The previous row left the bit set, so it is cleared before the plain case is asked.
        g_eng.doc.bFmtFlags = 0;
        EXPECT_EQ(WebIsHiddenCode(r.bGroup, r.bSub), r.nHidden);
        g_eng.doc.bFmtFlags = 0x40;
        EXPECT_EQ(WebIsHiddenCode(r.bGroup, r.bSub), r.nCondShown);
    }
    // Box text being edited hides nothing.
    g_eng.doc.bFmtFlags = 0;
    // The 0xD6 rows of the table are hidden with the bit and without it, so the 0 expected here
    // comes from the context kind.
    g_eng.doc.wContextKind = 10;
    EXPECT_EQ(WebIsHiddenCode(0xD6, 1), 0);
    g_eng.doc.wContextKind = wSavedKind;
    g_eng.doc.bFmtFlags = bSavedFlags;
}

} // namespace

// appelements_test.cpp: the application interface's operations on named elements, against
// elements of the style tree's stand-in and the commands they send.
#include "frame/assistant/vantelfixture.h"
#include "boxes/model/boxlist.h"

#include "boxes/attrs/attrhandlers.h"
#include "boxes/commands/executor.h"
#include "boxes/edit/lookup.h"
#include "boxes/model/boxstate.h"
#include "codes/elementseams.h"
#include "commands/clipboard.h"
#include "core/idleseams.h"
#include "core/senders.h"
#include "engine/cursorstate.h"
#include "docwnd/clipfile.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "platform/win/winuser.h"
#include "platform/maker/wio/qmcfile.h"
#include "graphics/pickseams.h"
#include "support/boxcreatehook.h"
#include "support/readabletext.h"
#include "support/seamcalls.h"
#include "platform/com/comalloc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class VantelElementTest : public VantelTest {
protected:
    CTestBoxCreate m_boxCreate;
    IAppObject* m_pApp = nullptr;
    void SetUp() override
    {
        VantelTest::SetUp();
        m_pApp = OpenPanel();
        ASSERT_NE(m_pApp, nullptr);
        g_styElementSeams = STYELEMENTSEAMS{};
        g_styElementSeams.fTreeExists = TRUE;
    }
    void TearDown() override
    {
        g_styElementSeams = STYELEMENTSEAMS{};
        VantelTest::TearDown();
    }
    // Adds a top element; the element, which the tree owns.
    static STYELEMENT* Add(const char16_t* pszName, WORD wCode, WORD wPacketId, WORD wFlags = 0)
    {
        auto p = std::make_unique<STYELEMENT>();
        for (; *pszName != 0; ++pszName)
            p->name.push_back(*pszName);
        p->wCode = wCode;
        p->wPacketId = wPacketId;
        p->wFlags = wFlags;
        STYELEMENT* pRaw = p.get();
        g_styElementSeams.top.push_back(std::move(p));
        return pRaw;
    }
    // Types the text into the current document's view, as keys the user presses.
    static void TypeInView(const char* psz)
    {
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        for (const char* p = psz; pInfo != nullptr && *p != '\0'; ++p)
            SendMessageA(pInfo->paneWnd, WM_CHAR, WPARAM(BYTE(*p)), 1);
        (void)VwFlushTypedChars();
    }
    // The element's code and packet stand at the cursor, so the find command answers in place.
    static void AtCursor(const STYELEMENT* p)
    {
        g_styElementSeams.wCodeAtCursor = p->wCode;
        g_styElementSeams.wPacketAtCursor = p->wPacketId;
    }
};

// (The substructure's exit that follows a header, note or comment is refused by the dispatcher
// here, where the watched command made no substructure.)
TEST_F(VantelElementTest, CreateElementSendsTheKindsCommands)
{
    Watch({0x03CE, 0x00CF, 0x00D3, 0x0103, 0x018E, 0x0190, 0x018F, 0x0191, 0x0290, 0x81EA, 0x00D5, 0x0119, 0x0134,
           0x0121});
    const struct {
        const char* name;
        const char* pszKind;
        LONG lForce;
        std::vector<std::string> sent;
    } rows[] = {
        {"a named region", "Text", 0, {"0x03CE(Q:New,I:0)"}},
        {"the contents definition: no flag", "TOC", 1, {"0x018E(Q:New,I:24,I:4,I:0,I:0,-,Q:New)"}},
        {"the index definition: the name seventh", "Index", 0, {"0x0190(I:29,I:30,I:4,I:1,-,-,Q:New)"}},
        {"the list definition", "List", 0, {"0x018F(Q:New,I:31,I:4,I:0,-,Q:New,I:0)"}},
        {"the authorities definition", "TOA", 1, {"0x0191(Q:New,I:32,I:4,I:0,I:0,-,Q:New,I:1)"}},
        {"a table", "table", 0, {"0x0290(I:3,I:2,Q:New,I:0)"}},
        {"header A, then out of it", "HeaderA", 0, {"0x00CF(I:1,-,-,Q:New,I:0)"}},
        {"watermark A", "WatermarkA", 0, {"0x00D3(I:1,-,-,Q:New,I:0)"}},
        {"a comment", "Comment", 0, {"0x81EA(Q:New,I:0)"}},
        {"a footnote", "Footnote", 0, {"0x00D5(Q:New,I:0)"}},
        {"a text box, attached and finished", "TextBox", 0, {"0x0119(I:2,Q:New,I:0)", "0x0134(I:64)", "0x0121(I:1)"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_vantelSent.clear();
        EXPECT_EQ(m_pApp->CreateElement(row.pszKind, "New", row.lForce), S_OK);
        EXPECT_EQ(g_vantelSent, row.sent);
    }
    // The deciding command's failure is the answer (an extended command's answer comes back as
    // it is).
    g_nVantelAnswer = -96;
    g_vantelSent.clear();
    EXPECT_EQ(m_pApp->CreateElement("Comment", "New", 0), E_FAIL);
    EXPECT_EQ(g_vantelSent, std::vector<std::string>{"0x81EA(Q:New,I:0)"});
}

TEST_F(VantelElementTest, CreateElementRefusesTakenNamesUnknownKindsAndNoTracking)
{
    Watch({0x03CE});
    Add(u"Intro", 0x60D4, 5);
    EXPECT_EQ(m_pApp->CreateElement("Text", "Intro", 0), E_FAIL) << "the name is taken";
    EXPECT_TRUE(g_vantelSent.empty());
    EXPECT_EQ(m_pApp->CreateElement("Text", "Intro", 1), S_OK) << "forced";
    EXPECT_EQ(m_pApp->CreateElement("Chapter", "Other", 0), E_FAIL) << "no such kind";
    g_styElementSeams.fTracking = FALSE;
    EXPECT_EQ(m_pApp->CreateElement("Text", "Other", 0), E_FAIL) << "style tracking is off";
    g_styElementSeams.fTracking = TRUE;
    g_styElementSeams.fTreeExists = FALSE;
    EXPECT_EQ(m_pApp->CreateElement("Text", "Other", 0), E_FAIL) << "no tree";
    EXPECT_EQ(g_vantelSent.size(), 1u);
}

TEST_F(VantelElementTest, ATextRegionIsMarkedAsText)
{
    Watch({0x03CE});
    // The region exists once the command made it; the tree then marks it.
    CTokTestHandler insert(0x03CE, [](CQMToken*) {
        Add(u"Para", 0x60D4, 6);
        return 0;
    });
    EXPECT_EQ(m_pApp->CreateElement("TText", "Para", 0), S_OK);
    const STYELEMENT* p = StyTreeFindByName(reinterpret_cast<const WCHAR16*>(u"Para"), 4);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->wFlags & kStyElementTab, kStyElementTab);
}

TEST_F(VantelElementTest, NamesAreCheckedAndRenamed)
{
    Add(u"Intro", 0x60D4, 5);
    Add(u"Notes", 0x00D7, 6);
    EXPECT_EQ(m_pApp->HasElement("Intro"), S_OK);
    EXPECT_EQ(m_pApp->HasElement("Outro"), E_FAIL);
    EXPECT_EQ(m_pApp->RenameElement("Intro", "Notes"), 0) << "the new name is in use";
    EXPECT_EQ(m_pApp->HasElement("Intro"), S_OK) << "nothing changed";
    EXPECT_EQ(m_pApp->RenameElement("Missing", "Other"), 0);
    EXPECT_EQ(m_pApp->RenameElement("Intro", "Opening"), 1);
    EXPECT_EQ(m_pApp->HasElement("Opening"), S_OK);
    EXPECT_EQ(m_pApp->HasElement("Intro"), E_FAIL);
    EXPECT_EQ(m_pApp->RenameElement("", "Other"), E_FAIL);
    g_styElementSeams.fTreeExists = FALSE;
    EXPECT_EQ(m_pApp->HasElement("Opening"), E_FAIL);
}

TEST_F(VantelElementTest, TheCurrentElementIsNamedByThePacketAtTheCursor)
{
    Add(u"Intro", 0x60D4, 5)->children.push_back(std::make_unique<STYELEMENT>());
    STYELEMENT* pChild = g_styElementSeams.top[0]->children[0].get();
    pChild->name = {'Q', 'u', 'o', 't', 'e'};
    pChild->wPacketId = 9;
    LPSTR psz = nullptr;
    g_styElementSeams.wPacketAtCursor = 9;
    ASSERT_EQ(m_pApp->GetCurrentElementName(&psz), S_OK);
    EXPECT_STREQ(psz, "Quote");
    CoTaskMemFree(psz);
    g_styElementSeams.wPacketAtCursor = 4;
    EXPECT_EQ(m_pApp->GetCurrentElementName(&psz), E_FAIL);
    EXPECT_EQ(psz, nullptr);
}

TEST_F(VantelElementTest, CheckElementAnswersWhetherTheCodeIsAnElements)
{
    AtCursor(Add(u"Intro", 0x60D4, 5));
    EXPECT_EQ(m_pApp->CheckElement("Intro", 0), S_OK);
    Add(u"Odd", 0x07D6, 6);
    g_styElementSeams.wCodeAtCursor = 0x07D6;
    g_styElementSeams.wPacketAtCursor = 6;
    EXPECT_EQ(m_pApp->CheckElement("Odd", 0), E_FAIL);
    EXPECT_EQ(m_pApp->CheckElement("Missing", 0), E_FAIL);
}

TEST_F(VantelElementTest, GotoElementFindsTheRegionsEnd)
{
    STYELEMENT* pRegion = Add(u"Intro", 0x60D4, 5);
    AtCursor(pRegion);
    EXPECT_EQ(m_pApp->GotoElement("Intro", 0), S_OK) << "before the code: no search";
    EXPECT_EQ(g_fndElementSeams.wLastCode, 0);
    EXPECT_EQ(m_pApp->GotoElement("Intro", 5), E_FAIL) << "the end code is missing";
    EXPECT_EQ(g_fndElementSeams.wLastCode, 0x61D4);
    EXPECT_EQ(g_fndElementSeams.wLastPacketId, 5);
    g_fndElementSeams.fFound = TRUE;
    EXPECT_EQ(m_pApp->GotoElement("Intro", 5), S_OK);
    EXPECT_EQ(m_pApp->GotoElement("Missing", 5), E_FAIL);
    // A table's end code is searched for by the table's packet.
    g_fndElementSeams = FNDELEMENTSEAMS{};
    STYELEMENT* pTable = Add(u"Prices", 0x2AD4, 8);
    AtCursor(pTable);
    EXPECT_EQ(m_pApp->GotoElement("Prices", 3), E_FAIL);
    EXPECT_EQ(g_fndElementSeams.wLastCode, 0x2BD4);
    EXPECT_EQ(g_fndElementSeams.wLastPacketId, 8);
}

TEST_F(VantelElementTest, TheOddAnswersAreTheComponentsContract)
{
    Watch({0x811B, 0x00CF, 0x0103});
    // Mode 0 answers 1 when the selection failed, mode 1 answers 0 when the element could not be
    // entered; an emptied header answers 1.
    EXPECT_EQ(m_pApp->RemoveElement("Missing", 0), 1);
    EXPECT_EQ(m_pApp->RemoveElement("Missing", 1), 0);
    EXPECT_TRUE(g_vantelSent.empty()) << "nothing deleted";
    AtCursor(Add(u"Top", 0x00D6, 4));
    g_vantelSent.clear();
    EXPECT_EQ(m_pApp->RemoveElement("Top", 1), 1);
    EXPECT_EQ(g_vantelSent, (std::vector<std::string>{"0x00CF(I:2)", "0x811B()"}));
    g_vantelSent.clear();
    EXPECT_EQ(m_pApp->RemoveElement("Top", 0), 0);
    EXPECT_EQ(g_vantelSent, std::vector<std::string>{"0x811B()"});
}

TEST_F(VantelElementTest, EditingAnElementSendsItsEditCommand)
{
    Watch({0x00CF, 0x00D4, 0x0104, 0x0105, 0x01EC});
    const struct {
        const char* name;
        WORD wCode;
        HRESULT hr;
        std::vector<std::string> sent;
    } rows[] = {
        {"header A", 0x00D6, S_OK, {"0x00CF(I:2)"}},
        {"watermark B", 0x05D6, S_OK, {"0x00D4(I:2)"}},
        {"a footnote", 0x00D7, S_OK, {"0x0104()"}},
        {"an endnote", 0x02D7, S_OK, {"0x0105()"}},
        {"a comment", 0x1DD4, S_OK, {"0x01EC()"}},
        {"the page border", 0x06D6, E_FAIL, {}},
    };
    WORD wId = 10;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_styElementSeams.top.clear();
        AtCursor(Add(u"E", row.wCode, wId++));
        g_vantelSent.clear();
        EXPECT_EQ(m_pApp->EditElement("E"), row.hr);
        EXPECT_EQ(g_vantelSent, row.sent);
    }
    EXPECT_EQ(m_pApp->EditElement("Missing"), E_FAIL);
    g_styElementSeams.fTreeExists = FALSE;
    EXPECT_EQ(m_pApp->EditElement("E"), E_FAIL);
}

}  // namespace

namespace {

TEST_F(VantelElementTest, ContentIsReadAsTheSelectedText)
{
    void* pData = reinterpret_cast<void*>(0x1);
    LONG cb = -1;
    LONG lKind = 1;
    EXPECT_EQ(m_pApp->GetContent(nullptr, 0, &pData, &cb, &lKind), S_OK) << "no selection: no text";
    EXPECT_EQ(pData, nullptr);
    EXPECT_EQ(cb, 0);
    EXPECT_EQ(lKind, 1);
    lKind = 2;
    EXPECT_EQ(m_pApp->GetContent(nullptr, 0, &pData, &cb, &lKind), E_FAIL) << "no box, no file name";
    EXPECT_EQ(m_pApp->GetContent("Missing", 0, &pData, &cb, &lKind), E_FAIL);
    g_styElementSeams.fTreeExists = FALSE;
    EXPECT_EQ(m_pApp->GetContent(nullptr, 0, &pData, &cb, &lKind), E_FAIL);
}

// Kind 0 copies the selection in the program's clipboard format: a block of a 32-bit length and
// the clip (a document file), the length answered beside it. The copy goes through a clip of its
// own: the user's clipboard, its clip and kind, is the one it was.
TEST_F(VantelElementTest, ContentIsCopiedInTheProgramsClipboardFormatLeavingTheClipboardAsItWas)
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    ASSERT_NE(pInfo, nullptr);
    for (const char* p = "words for the panel"; *p != '\0'; ++p)
        SendMessageA(pInfo->paneWnd, WM_CHAR, WPARAM(BYTE(*p)), 1);
    (void)VwFlushTypedChars();
    void* pData = nullptr;
    LONG cb = -1;
    LONG lKind = 0;
    EXPECT_EQ(m_pApp->GetContent(nullptr, 0, &pData, &cb, &lKind), E_FAIL) << "nothing selected";
    EXPECT_EQ(pData, nullptr);
    // The user's clipboard holds a clip of its own.
    WFILE* pUserClip = wtopen(kWioRead | kWioWrite);
    ASSERT_NE(pUserClip, nullptr);
    WFILE* const pClipBefore = g_vwClip.pCurrentClip;
    const BYTE bKindBefore = g_edtClip.bKind;
    g_vwClip.pCurrentClip = pUserClip;
    g_edtClip.bKind = kClipKindText;
    ASSERT_EQ(TokSendIntegers(kCmdSelectAll, {}), 0);
    ASSERT_NE(g_eng.doc.wSelection, 0);
    lKind = 7;
    ASSERT_EQ(m_pApp->GetContent(nullptr, 0, &pData, &cb, &lKind), S_OK);
    EXPECT_EQ(lKind, 0);
    ASSERT_NE(pData, nullptr);
    ASSERT_GT(cb, kQmcHeaderSize);
    const auto* pb = static_cast<const BYTE*>(pData);
    const DWORD dwStated = DWORD(pb[0]) | DWORD(pb[1]) << 8 | DWORD(pb[2]) << 16 | DWORD(pb[3]) << 24;
    EXPECT_EQ(dwStated, DWORD(cb)) << "the block's length word";
    EXPECT_TRUE(pb[4] == 0xFF && pb[5] == 'Q' && pb[6] == 'M' && pb[7] == 'C') << "a document file";
    const DWORD dwRecorded = DWORD(pb[4 + 20]) | DWORD(pb[4 + 21]) << 8 | DWORD(pb[4 + 22]) << 16 |
                             DWORD(pb[4 + 23]) << 24;
    EXPECT_EQ(dwRecorded, DWORD(cb)) << "the clip was finished: its size is in its header";
    CoTaskMemFree(pData);
    EXPECT_EQ(g_vwClip.pCurrentClip, pUserClip) << "the user's clip is still the clipboard";
    EXPECT_EQ(g_edtClip.bKind, kClipKindText);
    EXPECT_EQ(g_vwClip.pSaved, nullptr) << "the saved clip state was put back";
    g_vwClip.pCurrentClip = pClipBefore;
    g_edtClip.bKind = bKindBefore;
    (void)wclose(pUserClip);
}

// Mode 0 puts a block of the program's clipboard format in place of the selection: what kind 0
// read comes back as it was. A block whose length word claims more than its stated size, one that
// holds no clip, or a length that would not fit is refused and the text stays as it is.
TEST_F(VantelElementTest, ContentIsReplacedByABlockOfTheProgramsClipboardFormat)
{
    ASSERT_NE(FrmCurDocWndInfo(), nullptr);
    const auto type = [](const char* psz) { TypeInView(psz); };
    const auto allText = [] { return TestReadableText(); };
    type("kept words");
    ASSERT_EQ(TokSendIntegers(kCmdSelectAll, {}), 0);
    void* pBlock = nullptr;
    LONG cb = 0;
    LONG lKind = 0;
    ASSERT_EQ(m_pApp->GetContent(nullptr, 0, &pBlock, &cb, &lKind), S_OK);
    ASSERT_NE(pBlock, nullptr);
    std::vector<BYTE> block(static_cast<const BYTE*>(pBlock), static_cast<const BYTE*>(pBlock) + cb + 4);
    CoTaskMemFree(pBlock);
    ASSERT_EQ(TokSendIntegers(kCmdSelectOff, {}), 0);
    ASSERT_EQ(TokSendIntegers(kCmdPosDocBottom, {}), 0);
    type(" and more");
    ASSERT_EQ(allText(), "kept words and more");

    // Refused blocks change nothing.
    std::vector<BYTE> longer = block;
    longer[0] = BYTE(longer[0] + 1);   // claims a byte more than given
    std::vector<BYTE> noClip = block;
    noClip[5] = 'X';                   // not a document file
    const struct {
        const char* name;
        const std::vector<BYTE>* pBlock;
        LONG lLength;
    } refused[] = {
        {"a length word past the stated size", &longer, cb},
        {"no clip", &noClip, cb},
        {"a negative length", &block, -1},
        {"a length whose block passes 32 bits", &block, LONG(0x7FFFFFFF)},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(TokSendIntegers(kCmdSelectAll, {}), 0);
        EXPECT_EQ(m_pApp->SetContent(nullptr, reinterpret_cast<const char*>(row.pBlock->data()), row.lLength, 0, 0),
                  E_FAIL);
        EXPECT_EQ(allText(), "kept words and more");
    }
    // The block read back replaces the selected line.
    ASSERT_EQ(TokSendIntegers(kCmdSelectOff, {}), 0);
    ASSERT_EQ(TokSendIntegers(kCmdPosLineBeg, {}), 0);
    ASSERT_EQ(TokSendIntegers(kCmdSelectLineEnd, {}), 0);
    EXPECT_EQ(m_pApp->SetContent(nullptr, reinterpret_cast<const char*>(block.data()), cb, 0, 0), S_OK);
    EXPECT_EQ(allText(), "kept words");
}

// Mode 0 on a box: the box keeps its number and, unless it is anchored to a character, its
// place. Selecting the element opens the box (the box editor's BoxEdit is played here by the box
// engine's own open, 0x011B); the box's number and position are read, its editing ends, 0x011A
// deletes it by its number, the clip goes in, and the box the clip brought is selected again and
// placed at the kept position (0x013C). The box editor's end of editing is a stand-in that leaves
// the box engine's edit open, so the test's delete ends it with Save first, as the box editor does.
struct BOXCONTENTROW {
    const char* name;
    LONG lAttach;                      // BoxAttachTo
    std::vector<std::string> sent;     // the box commands SetContent gives rise to
};

class VantelBoxContentTest : public VantelElementTest, public ::testing::WithParamInterface<BOXCONTENTROW> {};

TEST_P(VantelBoxContentTest, ABoxIsReplacedByAClipKeepingItsNumberAndPlace)
{
    const BOXCONTENTROW& row = GetParam();
    ASSERT_NE(FrmCurDocWndInfo(), nullptr);
    const auto measure = [](WORD wNumber, LONG lValue) {
        CQMToken tok(wNumber);
        (void)tok.SetParamCount(1);
        (void)tok.SetParamMeasure(0, lValue);
        return tok.Send();
    };
    // "ab", a figure box (on the page at 2 inches across and 1 down), "cd".
    TypeInView("ab");
    ASSERT_EQ(TokSendIntegers(0x0119, {0}), 0);
    ASSERT_EQ(TokSendIntegers(kCmdBoxAttachTo, {row.lAttach}), 0);
    if (row.lAttach == 2) {
        ASSERT_EQ(measure(kCmdBoxHorizontalPosition, 2400), 0);
        ASSERT_EQ(measure(kCmdBoxVerticalPosition, 1200), 0);
    }
    ASSERT_EQ(TokSendIntegers(0x0121, {1}), 0);
    ASSERT_EQ(TokSendIntegers(kCmdPosDocBottom, {}), 0);
    TypeInView("cd");
    const std::string before = TestReadableText(true);
    ASSERT_NE(before.find('#'), std::string::npos) << before;
    // The clip: the whole text, box and all.
    ASSERT_EQ(TokSendIntegers(kCmdSelectAll, {}), 0);
    void* pBlock = nullptr;
    LONG cb = 0;
    LONG lKind = 0;
    ASSERT_EQ(m_pApp->GetContent(nullptr, 0, &pBlock, &cb, &lKind), S_OK);
    std::vector<BYTE> block(static_cast<const BYTE*>(pBlock), static_cast<const BYTE*>(pBlock) + cb + 4);
    CoTaskMemFree(pBlock);
    ASSERT_EQ(TokSendIntegers(kCmdSelectOff, {}), 0);

    static std::vector<std::string> s_sent;
    s_sent.clear();
    CTokTestHandler edit(kCmdBoxEdit, [](CQMToken* p) {
        s_sent.push_back(VantelDescribe(p));
        return TokSendIntegers(0x011B, {p->ParamValue(0)});
    });
    CTokTestHandler del(0x011A, [](CQMToken* p) {
        s_sent.push_back(VantelDescribe(p));
        (void)TokSendIntegers(0x0121, {1});
        return BoxExecuteCommand(p);
    });
    CTokTestHandler place(0x013C, [](CQMToken* p) {
        s_sent.push_back(VantelDescribe(p) + "=" + std::to_string(p->GetParamMeasure(1)) + ","
                         + std::to_string(p->GetParamMeasure(2)));
        return BoxExecuteCommand(p);
    });
    // The element: the box code at the cursor, before which the find leaves it; box 0 is the
    // box editor's current box.
    ASSERT_EQ(BoxSeekCode(0), 0);
    BoxLists().wCurrentBox = 0;
    AtCursor(Add(u"Fig", 0x00DF, 40));

    // A block that is no clip changes nothing: the box is not deleted.
    std::vector<BYTE> noClip = block;
    noClip[5] = 'X';
    EXPECT_EQ(m_pApp->SetContent("Fig", reinterpret_cast<const char*>(noClip.data()), cb, 0, 0), E_FAIL);
    EXPECT_EQ(TestReadableText(true), before);
    // The box the refused call opened is closed again as the box editor would.
    ASSERT_EQ(TokSendIntegers(0x0121, {1}), 0);
    ASSERT_EQ(BoxSeekCode(0), 0);
    BoxLists().wCurrentBox = 0;
    s_sent.clear();

    EXPECT_EQ(m_pApp->SetContent("Fig", reinterpret_cast<const char*>(block.data()), cb, 0, 0), S_OK);
    std::string after = before;
    after.replace(before.find('#'), 1, before);
    EXPECT_EQ(TestReadableText(true), after) << "the clip stands where the box stood";
    EXPECT_EQ(s_sent, row.sent);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, VantelBoxContentTest,
    ::testing::Values(BOXCONTENTROW{"a box on the page is placed where it stood", 2,
                                    {"0x82A4(I:1)", "0x011A(I:1)", "0x82A4(I:1)", "0x013C(I:0,I:2400,I:1200)=2400,1200"}},
                      BOXCONTENTROW{"a box anchored to a character keeps no place", 64,
                                    {"0x82A4(I:1)", "0x011A(I:1)"}}),
    [](const ::testing::TestParamInfo<BOXCONTENTROW>& info) { return "Row" + std::to_string(info.index); });

// The image of a watermark or of the page border: each is entered with its edit command; the
// watermark's box is given the image content type, the border's box is taken into editing as it
// is; the retrieval and the redisplay follow. (The substructure's exit after them is refused by
// the dispatcher here, where the watched command made no substructure.)
TEST_F(VantelElementTest, AnImageGoesIntoAWatermarkAndThePageBorderByTheirOwnSteps)
{
    Watch({0x00D3, 0x03BF, 0x82A4, 0x013F, 0x0145, 0x0120, 0x0103});
    const struct {
        const char* name;
        WORD wCode;
        std::vector<std::string> sent;
    } rows[] = {
        {"watermark A", 0x04D6, {"0x00D3(I:2)", "0x013F(I:3)", "0x0145(I:1,F:art/sea.png)", "0x0120()"}},
        {"the page border", 0x06D6, {"0x03BF(I:2)", "0x82A4(I:1)", "0x0145(I:1,F:art/sea.png)", "0x0120()"}},
    };
    WORD wId = 30;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_styElementSeams.top.clear();
        AtCursor(Add(u"Art", row.wCode, wId++));
        g_vantelSent.clear();
        EXPECT_EQ(m_pApp->SetContent("Art", "art/sea.png", 11, 2, 0), S_OK);
        EXPECT_EQ(g_vantelSent, row.sent);
        // Reading the image's name enters the element the same way; the box editor here holds
        // no image, so there is no name to give.
        g_vantelSent.clear();
        void* pData = nullptr;
        LONG cb = 0;
        LONG lKind = 2;
        EXPECT_EQ(m_pApp->GetContent("Art", 0, &pData, &cb, &lKind), E_FAIL);
        EXPECT_EQ(pData, nullptr);
        EXPECT_EQ(g_vantelSent, std::vector<std::string>{row.sent.front()});
    }
}

// Selecting or entering an element moves the cursor outside a command: at the end the cursor's
// state is taken anew and the bars are asked to show it.
TEST_F(VantelElementTest, TheBarsAreToldWhereAnElementOperationLeftTheCursor)
{
    Watch({0x00CF});
    AtCursor(Add(u"Top", 0x00D6, 4));
    const auto clearRequests = [] {
        g_engCursorShown.fPending = 0;
        g_appIdleRequests.fAppBarBoxes = FALSE;
    };
    clearRequests();
    EXPECT_EQ(m_pApp->SelectElement("Top", 0), S_OK);
    EXPECT_EQ(g_engCursorShown.fPending, 1);
    EXPECT_TRUE(g_appIdleRequests.fAppBarBoxes);
    clearRequests();
    EXPECT_EQ(m_pApp->EditElement("Top"), S_OK);
    EXPECT_EQ(g_engCursorShown.fPending, 1);
    EXPECT_TRUE(g_appIdleRequests.fAppBarBoxes);
}

TEST_F(VantelElementTest, InsertedContentCarriesTheElementsNameWhileItGoesIn)
{
    static std::u16string s_strPending;
    CTokTestHandler insert(kCmdFileInsert, [](CQMToken* p) {
        g_vantelSent.push_back(VantelDescribe(p));
        WCHAR16 awz[32] = {};
        if (FrmAssistantManager()->TakePendingName(0, awz, 32) == S_OK)
            s_strPending = reinterpret_cast<const char16_t*>(awz);
        return 0;
    });
    Watch({0x00CF});
    AtCursor(Add(u"Top", 0x00D6, 4));
    EXPECT_EQ(m_pApp->SetContent("Top", "notes/part.txt", 14, 2, 0), S_OK);
    EXPECT_EQ(g_vantelSent, std::vector<std::string>{"0x828D(F:notes/part.txt)"}) << "selected, not entered";
    EXPECT_EQ(s_strPending, u"Top");
    WCHAR16 awz[8] = {};
    EXPECT_EQ(FrmAssistantManager()->TakePendingName(0, awz, 8), E_FAIL) << "dropped after the call";
    EXPECT_EQ(m_pApp->SetContent("Top", nullptr, 0, 2, 0), E_FAIL);
    g_vantelSent.clear();
    EXPECT_EQ(m_pApp->SetContent("Missing", "notes/part.txt", 14, 2, 0), E_FAIL);
    EXPECT_TRUE(g_vantelSent.empty());
}

}  // namespace

namespace {

// The page border: the border command, then the page's box settings in their order as recorded
// tokens, the paper's size from the system variables.
// The box editor the border command opens takes the border commands: its state check, on the
// attribute handler stack while it edits.
int BoxEditTakesIt(CQMToken* /*pToken*/)
{
    return 0;
}

TEST_F(VantelElementTest, APageBorderGetsThePagesBoxSettingsInTurn)
{
    Watch({0x03BF, 0x0134, 0x0133, 0x0135, 0x0137, 0x013A, 0x013B, 0x013F, 0x0142, 0x01B3, 0x01B5});
    BoxPushAttrHandlers(nullptr, BoxEditTakesIt, nullptr);
    EXPECT_EQ(m_pApp->CreateElement("Border", "Frame", 1), S_OK);
    ASSERT_FALSE(g_vantelSent.empty());
    EXPECT_EQ(g_vantelSent.front(), "0x03BF(I:1,I:3,-,Q:Frame,I:1)");
    std::vector<std::string> steps(g_vantelSent.begin() + 1, g_vantelSent.end());
    ASSERT_EQ(steps.size(), 10u);
    EXPECT_EQ(steps[0], "0x0134(I:2)");
    EXPECT_EQ(steps[1], "0x0133(I:0)");
    EXPECT_EQ(steps[2], "0x0135(I:0)");
    EXPECT_EQ(steps[3], "0x0137(I:0)");
    EXPECT_EQ(steps[4].substr(0, 7), "0x013A(") << "the paper's width";
    EXPECT_EQ(steps[5].substr(0, 7), "0x013B(") << "the paper's length";
    EXPECT_EQ(steps[6], "0x013F(I:3)");
    EXPECT_EQ(steps[7], "0x0142(I:15)");
    EXPECT_EQ(steps[8], "0x01B3(I:1)");
    EXPECT_EQ(steps[9], "0x01B5(I:0,I:0,I:0,I:0)");
    EXPECT_EQ(EngSeamLastValue("GfxSetBoxCreationState"), 3);
    // A box editor that makes no box: the border command alone, and no success.
    CTestBoxCreate::State().fFails = true;
    g_vantelSent.clear();
    EXPECT_EQ(m_pApp->CreateElement("Border", "Frame", 1), E_FAIL);
    EXPECT_EQ(g_vantelSent, std::vector<std::string>{"0x03BF(I:1,I:3,-,Q:Frame,I:1)"});
    g_gfxPickSeams = GFXPICKSEAMS{};
    BoxPopAttrHandlers(nullptr, BoxEditTakesIt, nullptr);
}

}  // namespace

// subdocstate_test.cpp: the substructure editing state of a document window: the edit action
// opening a header and synchronising it with its page, stepping to the next and previous one,
// the header menu commands, the feature-bar messages and the leave routine of a closing window.
#include "engine/doctest.h"
#include "engine/codetext.h"

#include "support/dlgsupport.h"

#include "commands/subdocstate.h"
#include "commands/substructures.h"
#include "commands/wintitle.h"
#include "core/appseams.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "engine/codes.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/pfxtext.h"
#include "support/seamcalls.h"
#include "engine/subdocopen.h"
#include "engine/subdocseams.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "engine/notices.h"
#include "display/lines/dsplists.h"
#include "engine/liststep.h"
#include "frame/hostdlgstage.h"
#include "frame/docwndrecord.h"
#include "frame/featbar/featbar.h"
#include "frame/docwndinfo.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "boxes/model/boxstate.h"
#include "graphics/imagebrowse.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <string>
#include <vector>

namespace {

// Opens headers, footnotes, endnotes and watermarks from codes in a main text, moves between them
// and leaves them again. The state is held in several places that have to agree: the engine's
// context kind and text id, its edit flag, the kind recorded for the window and the suffix of the
// window title. Each test lays out the main text first, adds pages where the page matters, then
// runs a command and compares these places. Some tests replace the exit command with a handler of
// their own, to see whether it is called or to choose its answer.
int s_nExitCalls;
// Counts the call and reports success but leaves the engine's context as it is. Tests that use it
// must therefore set the context kind back to 0 themselves.
int CountExit(CQMToken* /*pToken*/)
{
    ++s_nExitCalls;
    return 0;
}

// Gives each test a main document, a frame window with its record, and a page definition with
// known measures. The page measures in the tests differ from these, so a value taken from a page
// can be told from one left as it was.
class SubdocState : public DocTest {
protected:
    CHostDlgStage m_hostDlg;   // the record every window outside a frame finds
    void SetUp() override
    {
        DocTest::SetUp();
        ASSERT_TRUE(DlgTestUseResources("")) << "the mode texts and messages";
        g_fmt = FMTSTATE{};
        g_fmt.fHasPageDef = 1;
        g_fmt.pageDef.lPageLength = 13200;
        g_fmt.pageDef.lTopMargin = 1200;
        g_fmt.pageDef.lBottomMargin = 600;
        g_fmt.pageDef.lTextTop = 2400;
        g_fmt.pageDef.lTextBottom = 9000;
        g_edtSubstruct = EDTSUBSTRUCTSTATE{};
        g_engSubDocState = ENGSUBDOCSTATE{};
        g_appSeams.dwInputState = 0;
        m_hMain = Create();
        ASSERT_NE(m_hMain, nullptr);
        m_pArea = g_eng.pfx.pArea;
        m_info.frameWnd = CreateWindowExA(0, "STATIC", "Doc", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        // The length of "Doc", the part of the title that stays when a suffix such as " (Header
        // A)" is added or removed.
        m_info.titleLength = 3;
        m_hostDlg.Show(&m_info);
        FrmSetCurDocWndInfo(&m_info);
        PlatMsgBoxReset();
        s_nExitCalls = 0;
        g_eng.bSubstructEdit = 0;
    }
    void TearDown() override
    {
        // A test may end with a header still open, so this climbs from parent to parent until the
        // main document, which has none, is current.
        while (EngCurrentParent() != nullptr)
            EngSelectDocument(EngCurrentParent());
        // The global pointer to the window record is cleared before the window is destroyed,
        // because the record is a member of the fixture and goes away with it.
        FrmSetCurDocWndInfo(nullptr);
        FrmWndExtraReset();
        DestroyWindow(m_info.frameWnd);
        WORD w = 0;
        BYTE ab[4];
        // Takes the remaining notices out until none is left, so that they cannot turn up in a
        // later test.
        while (EngPopNotice(&w, ab, sizeof ab, TRUE) != 0) {
        }
        g_appSeams = APPSEAMS{};
        g_frmSeams.pendingOp = FRMPENDINGOP{};
        g_eng.bSubstructEdit = 0;
        g_fmt = FMTSTATE{};
        g_eng.redraw.flags = 0;
        WresReset();
        PlatMsgBoxReset();
        DocTest::TearDown();
    }
    // Puts the pieces into the main text and leaves the cursor at offset dwCursor.
    void MainText(std::initializer_list<BYTES> parts, DWORD dwCursor)
    {
        ASSERT_NE(EngSelectDocument(m_hMain), nullptr);
        BYTES all;
        for (const BYTES& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        // The bytes go in as one block. The move that follows is relative and counts bytes, codes
        // included, so dwCursor has to allow for the full size of the codes before it.
        EngInsertBytes(all.data(), DWORD(all.size()), 0);
        EngTextMoveForwardLong(LONG(dwCursor));
    }
    static BYTES Code(WORD wCode, WORD wText, BYTE bOccurrence = 3)
    {
        std::vector<WORD> ids{wText};
        BYTES data{bOccurrence, 0, 0, 0, 0, 0, 0, 0};
        // The low byte of wCode is the group and the high byte the subgroup: 0x01D6 gives D6 and
        // 01. The first data byte is the occurrence, and tests pass 0 there to make a code that
        // counts as dead. The local id and data vectors need to live only until the bytes have
        // been made.
        VARCODEDEF def{BYTE(wCode), BYTE(wCode >> 8), kVarFlagHasIds, ids.data(), 1, data.data(), UINT(data.size())};
        return EngVarCodeMake(def);
    }
    // Page i of the current text, starting at text offset dwStart: its first line is line i,
    // which starts there, and its body fills the paper. The last page made is marked the text's
    // last.
    static DSPPAGE* Page(DWORD i, DWORD dwStart, WORD wLength)
    {
        auto* pLine = static_cast<DSPLINE*>(EngListSeek(&g_eng.doc.aLists[kDspListLines], i));
        pLine->textStart = dwStart;
        auto* pPage = static_cast<DSPPAGE*>(EngListSeek(&g_eng.doc.aLists[kDspListPages], i));
        // Earlier pages lose their flags so that the last-page mark stays on page i alone. Pages
        // therefore have to be made in rising order, starting at 0.
        for (DWORD k = 0; k < i; ++k)
            static_cast<DSPPAGE*>(DAMlock(&g_eng.doc.aLists[kDspListPages], k))->pageFlags = 0;
        pPage->pageFlags = kDpKindLast;
        pPage->firstLine = i;
        pPage->paperHeight = wLength;
        pPage->bodyBottom = wLength;   // a page whose text may fill it
        // The formatter stands at the cursor's page and line, as after a layout (a text made
        // current again keeps them): a page that starts after the cursor is not current.
        if (i > 0 && dwStart > EngTextCursorOffset()) {
            (void)EngListSeek(&g_eng.doc.aLists[kDspListLines], i - 1);
            (void)EngListSeek(&g_eng.doc.aLists[kDspListPages], i - 1);
        }
        // Fetched by index, so the result is page i even when the seeks above went back to page i
        // - 1.
        return static_cast<DSPPAGE*>(DAMlock(&g_eng.doc.aLists[kDspListPages], i));
    }
    std::string Title() const { return EdtWindowTitle(&m_info); }
    static int Menu(WORD wNumber, std::vector<LONG> params)
    {
        CQMToken tok(wNumber);
        // The parameter count is set before the values. An empty list leaves the token without
        // parameters, which is itself one of the cases tested.
        if (!params.empty())
            (void)tok.SetParamCount(UINT(params.size()));
        for (UINT i = 0; i < params.size(); ++i)
            (void)tok.SetParamInteger(i, params[i]);
        return CmdSubstructureMenu(&tok);
    }

    DOCSTATE* m_hMain = nullptr;
    PFXAREA* m_pArea = nullptr;
    DOCWNDINFO m_info{};
};

TEST_F(SubdocState, EditOpensTheHeaderAndTakesItsPagesArea)
{
    const WORD wText = TextPacket("top");
    const BYTES code = Code(0x00D6, wText);
    MainText({Ch("ab"), code, Ch("cd")}, 4 + DWORD(code.size()));
    // Two pages: the code lies on the second.
    (void)Page(0, 0, 13200);
    // The second page starts at offset 2, exactly where the header's code lies behind "ab". The
    // code thus belongs to page index 1, and its measures are the ones expected below.
    DSPPAGE* pSecond = Page(1, 2, 14000);
    pSecond->bodyOffset = 1500;
    pSecond->bodyBottom = 8000;
    pSecond->topAreaHeight = 900;
    pSecond->bottomAreaHeight = 700;

    CQMToken tok(0x00CF);
    (void)tok.SetParamCount(1);
    (void)tok.SetParamInteger(0, 2);
    EXPECT_EQ(EdtHeaderFamilyCommand(&tok), 0);
    EXPECT_EQ(g_eng.doc.wContextKind, 3);
    EXPECT_EQ(g_eng.doc.wTextId, wText);
    EXPECT_EQ(g_engSubDocState.wState, 2);
    EXPECT_NE(g_edtSubstruct.bFlags & kEdtSubstructContextSet, 0);
    EXPECT_EQ(g_edtSubstruct.iPage, 1u);
    // The display reads the context through the engine's hooks record.
    DWORD iPage = 0;
    EXPECT_TRUE(EngCallHook(g_engHooks.pfnSubstructContextPage, FALSE, &iPage));
    EXPECT_EQ(iPage, 1u);
    // Each measure comes from a field of the second page: the paper height 14000, the top and
    // bottom areas 900 and 700, and the body from 1500 to 8000. The values from SetUp, such as the
    // page length 13200, must be gone.
    EXPECT_EQ(g_fmt.pageDef.lPageLength, 14000);
    EXPECT_EQ(g_fmt.pageDef.lTopMargin, 900);
    EXPECT_EQ(g_fmt.pageDef.lBottomMargin, 700);
    EXPECT_EQ(g_fmt.pageDef.lTextTop, 1500);
    EXPECT_EQ(g_fmt.pageDef.lTextBottom, 8000);
    EXPECT_EQ(EngCurrentParent(), m_hMain) << "the header stays current";

    // A second synchronisation changes nothing while the context is set.
    pSecond->paperHeight = 1;
    EdtSyncSubdocWithPage();
    EXPECT_EQ(g_fmt.pageDef.lPageLength, 14000);
}

TEST_F(SubdocState, TheContextPageIsGivenOnlyOnceTheContextIsSet)
{
    struct CASE {
        BYTE bFlags;
        BOOL fWant;
        DWORD iWant;   // *piPage after the call: the entry, or the caller's value left as it was
    };
    // The last case sets every bit except the one that matters, which shows that other flags
    // cannot pass for a set context. The value 77 tells an untouched output from the stored page
    // 5.
    for (const CASE& c : {CASE{0, FALSE, 77}, CASE{kEdtSubstructContextSet, TRUE, 5},
                          CASE{BYTE(~kEdtSubstructContextSet), FALSE, 77}}) {
        g_edtSubstruct.bFlags = c.bFlags;
        g_edtSubstruct.iPage = 5;
        DWORD iPage = 77;
        EXPECT_EQ(EdtSubstructContextPage(&iPage), c.fWant) << int(c.bFlags);
        EXPECT_EQ(iPage, c.iWant) << int(c.bFlags);
    }
}

TEST_F(SubdocState, AnEndnoteTakesThePageOfItsPlacement)
{
    const BYTES note = Code(0x02D7, TextPacket("note"), 0x03);
    // The note's code is at offset 0 on the first page and the placement code follows "xy" on the
    // second. The two pages have different lengths, 11000 and 12000, so the page length tells
    // which of them was used.
    MainText({note, Ch("xy"), W(0x14D3, 3)}, 0);
    (void)Page(0, 0, 11000);
    (void)Page(1, DWORD(note.size() + 2), 12000);
    ASSERT_EQ(EdtOpenSubstructureHere(), 0);
    EXPECT_EQ(g_eng.doc.wContextKind, 14) << "reached through the endnote list";
    EXPECT_EQ(g_fmt.pageDef.lPageLength, 12000) << "the page of the placement";
}

TEST_F(SubdocState, AnEndnoteWithoutAPlacementKeepsItsKindAndItsAnchorsPage)
{
    const BYTES note = Code(0x02D7, TextPacket("note"), 0x03);
    MainText({note, Ch("xyz")}, 0);
    (void)Page(0, 0, 11000);
    (void)Page(1, DWORD(note.size() + 2), 12000);
    ASSERT_EQ(EdtOpenSubstructureHere(), 0);
    // Without a placement code the kind stays 2 and not 14, and the page is that of the note's own
    // code, 11000 long.
    EXPECT_EQ(g_eng.doc.wContextKind, 2);
    EXPECT_EQ(g_fmt.pageDef.lPageLength, 11000);
    EXPECT_EQ(EngTextLength(), Txt({Ch("note")}).size()) << "a note never open before opens with its text";
}

// The text has no header code, so the command has to make the code and its text before it can open
// them. This command number leads to header B, while 0x00CF in the first test leads to header A.
TEST_F(SubdocState, CreateOpensTheNewHeader)
{
    MainText({Ch("ab")}, 1);
    CQMToken tok(0x00D0);
    (void)tok.SetParamCount(2);
    (void)tok.SetParamInteger(0, 1);
    (void)tok.SetParamInteger(1, 1);
    EXPECT_EQ(EdtHeaderFamilyCommand(&tok), 0);
    EXPECT_EQ(g_eng.doc.wContextKind, 4) << "header B is open";
    EXPECT_EQ(g_eng.bHeaderOption, 1) << "with the occurrence given";
    EXPECT_EQ(getPrefixType(m_pArea, g_eng.doc.wTextId), 8);
}

TEST_F(SubdocState, TheObjectCommandOpensOnlyALiveAnchorAndSeesTheWindowsState)
{
    const WORD wText = TextPacket("mark");
    const BYTES dead = Code(0x04D6, wText, 0);
    MainText({dead, Code(0x04D6, wText)}, 0);
    EXPECT_EQ(EdtSubstructureEditState(), kEdtSubstructNone);
    // The first code has occurrence 0 and is refused although its text packet is valid. The cursor
    // then moves by the size of that code to reach the live one, which names the same packet.
    EXPECT_EQ(EdtOpenSubdocAtCursor(), kEdtNoticeNoSubstructure);
    EXPECT_EQ(g_eng.doc.wContextKind, 0);
    EngTextMoveForwardLong(LONG(dead.size()));
    EXPECT_EQ(EdtOpenSubdocAtCursor(), 0);
    EXPECT_EQ(g_eng.doc.wContextKind, 7) << "watermark A is open";
    EXPECT_EQ(EdtSubstructureEditState(), kEdtSubstructOther) << "the window does not show it yet";
    // The state compares the engine's kind with the one recorded for the window. Watermark A is
    // kind 7, so once the record says 7 as well the answer changes from "other" to "current".
    m_info.subdocKind = 7;
    EXPECT_EQ(EdtSubstructureEditState(), kEdtSubstructCurrent);
    EXPECT_EQ(EdtResumeSubstructure(), 0);
}

TEST_F(SubdocState, FootnoteCreateTitlesTheWindowWithTheNote)
{
    MainText({Ch("ab")}, 1);
    SetWindowTextA(m_info.frameWnd, "Doc (Header A)");
    CQMToken tok(0x816B);
    EXPECT_EQ(CmdFootnoteCreate(&tok), 0);
    EXPECT_EQ(g_eng.doc.wContextKind, 1) << "the footnote is open";
    EXPECT_EQ(m_info.subdocKind, 1);
    EXPECT_EQ(Title(), "Doc (Footnote)") << "the old suffix goes, the note's comes";
}

TEST_F(SubdocState, StepsGoToTheNextAndPreviousOfTheFamilyAndComeBackWhenThereIsNone)
{
    const WORD wA = TextPacket("one");
    const WORD wB = TextPacket("two");
    const BYTES first = Code(0x00D6, wA);
    const WORD wDead = TextPacket("gone");
    const BYTES dead = Code(0x01D6, wDead, 0);
    const BYTES second = Code(0x01D6, wB);
    // Header A, a dead header B and a live header B, in text order. A step forward from the first
    // must pass the dead code and reach the last, although its kind differs.
    MainText({first, Ch("x"), dead, Ch("y"), second}, 0);
    ASSERT_EQ(EdtOpenSubstructureHere(), 0);
    ASSERT_EQ(g_eng.doc.wTextId, wA);

    EXPECT_EQ(EdtSubstructureStep(TRUE), 0) << "header B belongs to the family";
    EXPECT_EQ(g_eng.doc.wTextId, wB) << "the dead code is passed over";
    // A step leaves the open header before it searches. When the search finds nothing the old one
    // is opened again, so the failure is seen in the answer and the queued notice and not in the
    // text that is open.
    EXPECT_EQ(EdtSubstructureStep(TRUE), kEdtNoticeNoSubstructure);
    EXPECT_EQ(g_eng.doc.wTextId, wB) << "the open one opens again";
    EXPECT_EQ(EdtSubstructureStep(FALSE), 0);
    EXPECT_EQ(g_eng.doc.wTextId, wA);
    WORD w = 0;
    BYTE ab[4];
    EXPECT_EQ(EngPopNotice(&w, ab, sizeof ab, TRUE), 1);
    EXPECT_EQ(w, kEdtNoticeNoSubstructure);

    // SubstructureExit with Next steps the same way.
    CQMToken exit(0x0103);
    (void)exit.SetParamCount(1);
    (void)exit.SetParamInteger(0, 15);
    // Sent through the dispatcher with parameter 15, which steps to the next header and does not
    // return to the main text.
    EXPECT_EQ(exit.Send(), 0);
    EXPECT_EQ(g_eng.doc.wTextId, wB);
}

TEST_F(SubdocState, TheHeaderMenuTitlesTheWindowOnceAndChecksItsParameters)
{
    const WORD wText = TextPacket("top");
    MainText({Ch("ab"), Code(0x00D6, wText)}, 2);
    // The answer -95 stands for a wrong parameter count or a value out of range. These calls come
    // first, while nothing is open, and the valid call with action 2 then opens the header.
    EXPECT_EQ(Menu(0x82BD, {}), -95);
    EXPECT_EQ(Menu(0x82BD, {3}), -95) << "action 3";
    EXPECT_EQ(Menu(0x82BD, {2, 4}), -95) << "occurrence 4";
    EXPECT_EQ(Menu(0x82BD, {2, 1, 0}), -95) << "three parameters";

    EXPECT_EQ(Menu(0x82BD, {2}), 0);
    EXPECT_EQ(g_eng.doc.wContextKind, 3);
    EXPECT_EQ(m_info.subdocKind, 3);
    EXPECT_EQ(g_eng.bHeaderOrFooter, 1);
    EXPECT_EQ(Title(), "Doc (Header A)");
    (void)CmdSetTitleSuffix(kEdtTitleHeaderA, TRUE);
    EXPECT_EQ(Title(), "Doc (Header A)") << "a second opening names it once";

    // Closing from the bar: the title and kind go and the engine leaves the header.
    CQMToken close(0x84BF);
    // Uses the real exit command, so closing is checked on both sides: the window loses its suffix
    // and kind, and the engine returns to the main text.
    EXPECT_EQ(CmdSubstructureBar(&close), 0);
    EXPECT_EQ(Title(), "Doc");
    EXPECT_EQ(m_info.subdocKind, 0);
    EXPECT_EQ(g_eng.doc.wContextKind, 0);
}

TEST_F(SubdocState, AHeaderOpenedForEditingIsLeftThroughSubstructureExit)
{
    const WORD wText = TextPacket("top");
    MainText({Ch("ab"), Code(0x00D6, wText), Ch("cd")}, 2);
    CQMToken exit(0x0103);
    EXPECT_NE(exit.Send(), 0) << "nothing is open: the exit is refused";

    ASSERT_EQ(Menu(0x82BD, {2}), 0);
    ASSERT_EQ(g_eng.doc.wContextKind, 3);
    EXPECT_EQ(g_eng.bSubstructEdit, 3) << "the header is edited";
    EXPECT_EQ(exit.Send(), 0);
    EXPECT_EQ(g_eng.doc.wContextKind, 0) << "back in the main text";
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
    EXPECT_EQ(g_eng.bSubstructEdit, 0);
    EXPECT_NE(exit.Send(), 0) << "a second exit has nothing to leave";

    // Stepping keeps the state; closing from the bar ends it.
    ASSERT_EQ(Menu(0x82BD, {2}), 0);
    (void)exit.SetParamCount(1);
    (void)exit.SetParamInteger(0, 15);
    (void)exit.Send();
    // The step's answer is read from the substructure state, because the result of sending the
    // token was dropped. The failed step opened the same header again, so the edit flag is back at
    // 3.
    EXPECT_EQ(g_edtSubstruct.nLastResult, kEdtNoticeNoSubstructure) << "no next header";
    EXPECT_EQ(g_eng.doc.wContextKind, 3);
    EXPECT_EQ(g_eng.bSubstructEdit, 3) << "the header opened again";
    CQMToken close(0x84BF);
    EXPECT_EQ(CmdSubstructureBar(&close), 0);
    EXPECT_EQ(g_eng.doc.wContextKind, 0);
    EXPECT_EQ(g_eng.bSubstructEdit, 0);
}

TEST_F(SubdocState, NothingToEditLeavesTheWindowClean)
{
    MainText({Ch("ab")}, 1);
    SetWindowTextA(m_info.frameWnd, "Doc (Footnote - Header A)");
    m_info.subdocKind = 3;
    g_engSubDocState.wState = 2;
    m_info.featureBars = reinterpret_cast<FEATUREBARLIST*>(&m_info);   // a bar is shown
    g_appSeams.dwInputState = kAppInputQuiet;
    // The window claims a header that the text does not have. The failed opening takes back the
    // kind and the " - Header A" part of the title, but the footnote part before it must stay.
    EXPECT_EQ(Menu(0x82BD, {2}), kEdtNoticeNoSubstructure);
    EXPECT_EQ(Title(), "Doc (Footnote)");
    EXPECT_EQ(m_info.subdocKind, 0);
    m_info.featureBars = nullptr;

    // A watermark that cannot be opened says so unless the input state is quiet.
    g_appSeams.dwInputState = 0;
    EXPECT_EQ(Menu(0x82D1, {2}), kEdtNoticeNoSubstructure);
    ASSERT_EQ(PlatMsgBoxCount(), 1u);
    EXPECT_EQ(PlatMsgBoxRecords(1)[0].strText, "There is no Watermark A to edit.");
}

// Checks which failures lead to a message. The header and footer bars speak up only when there is
// no further substructure, so the answer 7 is passed over. The watermark bar reports that same 7.
// The wording follows the open kind and the direction of the step.
TEST_F(SubdocState, TheBarsSayWhenThereIsNoNextOrPrevious)
{
    struct ROW {
        const char* name;
        WORD wBar;
        WORD wKind;
        int nAnswer;
        const char* pszText;   // null: no message
    } rows[] = {
        {"no next footer", 0x84BD, 5, kEdtNoticeNoSubstructure, "There is no next footer."},
        {"no previous header", 0x84BE, 3, kEdtNoticeNoSubstructure, "There is no previous header."},
        {"a header bar ignores another failure", 0x84BD, 3, 7, nullptr},
        {"the watermark bar shows any failure", 0x84BC, 7, 7, "There is no previous watermark."},
        {"a step that worked", 0x84BB, 8, 0, nullptr},
    };
    // Static so that the handler lambda can read it without a capture. It is set anew for each row
    // before the bar command runs.
    static int s_nAnswer;
    // The step answers through the substructure state, as EdtSubstructureStep does.
    CTokTestHandler exit(0x0103, [](CQMToken*) {
        g_edtSubstruct.nLastResult = s_nAnswer;
        return s_nAnswer;
    });
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        PlatMsgBoxReset();
        s_nAnswer = row.nAnswer;
        g_eng.doc.wContextKind = row.wKind;
        g_eng.bSubstructEdit = BYTE(row.wKind);   // as the opening left it
        m_info.subdocKind = row.wKind;
        CQMToken bar(row.wBar);
        EXPECT_EQ(CmdSubstructureBar(&bar), 0);
        EXPECT_EQ(PlatMsgBoxCount(), row.pszText != nullptr ? 1u : 0u);
        if (row.pszText != nullptr && PlatMsgBoxCount() == 1) {
            EXPECT_EQ(PlatMsgBoxRecords(1)[0].strText, row.pszText);
        }
        EXPECT_EQ(m_info.subdocKind, row.wKind) << "the recorded kind stays";
    }
    g_eng.doc.wContextKind = 0;
}

TEST_F(SubdocState, TheWatermarkBarBrowsesForTheImageOfItsBox)
{
    // The file dialog as the user cancels it, counting its runs.
    static int s_cRuns;
    // A static keeps its value when the test is run again in the same process, so the count is set
    // back to 0 here.
    s_cRuns = 0;
    const GFXBROWSEHOOKS saved = g_gfxBrowseHooks;
    // Returning FALSE acts as a cancelled dialog. The create kind of 6 checked below is thus set
    // even though no file was chosen.
    g_gfxBrowseHooks.pfnChooseFile = [](const char*, const char*, std::string*) -> BOOL {
        ++s_cRuns;
        return FALSE;
    };
    g_boxUi.lCreateKind = 0;
    CQMToken image(0x84BA);
    EXPECT_EQ(CmdSubstructureBar(&image), 0);
    g_gfxBrowseHooks = saved;
    EXPECT_EQ(s_cRuns, 1) << "the graphic file asked for once";
    EXPECT_EQ(g_boxUi.lCreateKind, 6) << "the watermark's image box";
    EXPECT_EQ(g_gfxBrowse.fIntoBox, FALSE) << "a new box, and the browse over";
}

TEST_F(SubdocState, ClosingAWindowLeavesOnlyWhatTheEngineStillHolds)
{
    CTokTestHandler exit(0x0103, CountExit);
    MainText({Ch("ab")}, 1);
    SetWindowTextA(m_info.frameWnd, "Doc (Footer B)");
    // The window says footer B while the engine is in the main text. The title and the recorded
    // kind are put right, but the exit command must not be sent because there is nothing to leave.
    m_info.subdocKind = 6;
    EXPECT_EQ(CmdLeaveSubdocState(m_info.frameWnd, 0), 1);
    EXPECT_EQ(Title(), "Doc");
    EXPECT_EQ(m_info.subdocKind, 0);
    EXPECT_EQ(s_nExitCalls, 0) << "the engine is in the main text already";

    // Still in the footnote: the engine leaves it, unless the input state keeps it.
    g_eng.doc.wContextKind = 1;
    m_info.subdocKind = 1;
    SetWindowTextA(m_info.frameWnd, "Doc (Footnote)");
    g_appSeams.dwInputState = kAppInputNoExit;
    EXPECT_EQ(CmdLeaveSubdocState(m_info.frameWnd, 0), 1);
    EXPECT_EQ(s_nExitCalls, 0);
    EXPECT_EQ(Title(), "Doc");
    g_appSeams.dwInputState = 0;
    m_info.subdocKind = 1;
    g_eng.bSubstructEdit = 1;   // as the opening of the footnote left it
    EXPECT_EQ(CmdLeaveSubdocState(m_info.frameWnd, 0), 1);
    EXPECT_EQ(s_nExitCalls, 1);
    // The test's exit handler does not touch this flag, so it is the leave routine that clears it.
    EXPECT_EQ(g_eng.bSubstructEdit, 0) << "the engine holds no sub-document";
    g_eng.doc.wContextKind = 0;

    EXPECT_EQ(CmdLeaveSubdocState(nullptr, 0), 0) << "no window";
}

TEST_F(SubdocState, AClosingWindowLeavesTheEngineOnlyWhenNothingKeepsIt)
{
    struct ROW {
        const char* name;
        DWORD dwInput;
        BOOL fMacroClosing;
        WORD wBarFlags;
        int cExits;
    } rows[] = {
        {"nothing keeps it", 0, FALSE, 0, 1},
        {"the input state keeps it", kAppInputNoExit, FALSE, 0, 0},
        {"a macro's close keeps it", 0, TRUE, 0, 0},
        {"the bars hold it", 0, FALSE, 0x01, 0},
        {"the bars let it go", 0, FALSE, 0x01 | kFrmFeatureBarLetsExit, 1},
    };
    CTokTestHandler exit(0x0103, CountExit);
    MainText({Ch("ab")}, 1);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        s_nExitCalls = 0;
        g_appSeams.dwInputState = row.dwInput;
        g_appSeams.fMacroClosing = row.fMacroClosing;
        // The flags are those of the bar the window shows; no bar shown, no flags.
        FEATUREBAR bar{};
        bar.wBarId = 327;
        bar.wFlags = row.wBarFlags;
        FEATUREBARLIST bars{};
        // The bar is put into the list only when the row has flags, so the rows without flags run
        // with an empty list. In the last row the bar has both the holding flag and the one that
        // lets the exit through, and the second wins.
        bars.hFirstBar = row.wBarFlags != 0 ? &bar : nullptr;
        // The bar and its list are locals of the loop body, so the window record must get its old
        // pointer back before the iteration ends.
        FEATUREBARLIST* pSavedBars = m_info.featureBars;
        m_info.featureBars = &bars;
        g_eng.doc.wContextKind = 4;   // the engine is in header B
        g_eng.bSubstructEdit = 4;
        m_info.subdocKind = 4;
        SetWindowTextA(m_info.frameWnd, "Doc (Header B)");
        EXPECT_EQ(CmdLeaveSubdocState(m_info.frameWnd, 0), 1);
        EXPECT_EQ(s_nExitCalls, row.cExits);
        EXPECT_EQ(Title(), "Doc") << "the window's bookkeeping is undone either way";
        EXPECT_EQ(m_info.subdocKind, 0);
        m_info.featureBars = pSavedBars;
    }
    g_appSeams.fMacroClosing = FALSE;
    g_eng.doc.wContextKind = 0;
}

TEST_F(SubdocState, APendingOperationOnTheHeaderIsFinishedBeforeItIsLeft)
{
    const WORD wText = TextPacket("top");
    MainText({Ch("ab"), Code(0x00D6, wText)}, 2);
    ASSERT_EQ(Menu(0x82BD, {2}), 0);
    ASSERT_EQ(m_info.subdocKind, 3);
    MSG msg{};
    // Empties the window's message queue, so that a finish request found later was posted by the
    // leave routine.
    while (PeekMessageA(&msg, m_info.frameWnd, 0, 0, PM_REMOVE)) {
    }

    // The pending operation names the open document and kind 3, which is what the window shows.
    // Leaving is put off: the routine still returns 1 but posts the finish message and touches
    // neither the title nor the engine.
    g_frmSeams.pendingOp = FRMPENDINGOP{kFrmPendingSubdoc, g_eng.hDocCurrent, 3};
    EXPECT_EQ(CmdLeaveSubdocState(m_info.frameWnd, 0), 1);
    ASSERT_TRUE(PeekMessageA(&msg, m_info.frameWnd, kFrmMsgFinishPending, kFrmMsgFinishPending, PM_REMOVE))
        << "the window is asked to finish its operation";
    EXPECT_EQ(m_info.subdocKind, 3) << "the header stays open meanwhile";
    EXPECT_EQ(g_eng.doc.wContextKind, 3);
    EXPECT_EQ(Title(), "Doc (Header A)");

    // The same document but kind 5, which does not match the open header of kind 3. Such an
    // operation holds nothing back, so no message is posted and the header is left at once.
    g_frmSeams.pendingOp = FRMPENDINGOP{kFrmPendingSubdoc, g_eng.hDocCurrent, 5};
    EXPECT_EQ(CmdLeaveSubdocState(m_info.frameWnd, 0), 1);
    EXPECT_FALSE(PeekMessageA(&msg, m_info.frameWnd, kFrmMsgFinishPending, kFrmMsgFinishPending, PM_REMOVE));
    EXPECT_EQ(g_eng.doc.wContextKind, 0) << "an operation on another kind: the header is left";
    EXPECT_EQ(g_eng.bSubstructEdit, 0);
    g_frmSeams.pendingOp = FRMPENDINGOP{};
}

}  // namespace

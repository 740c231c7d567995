// boxtext_test.cpp: the box text editing state: entering a box's caption or text (open already,
// or through the box command), leaving it under the conditions that keep box editing on, the
// title suffixes of states 10 and 11 and the state the window records, the leave check and the
// step that ends a box document held beside the current one.
#include "cmdnumbers.h"
#include "boxes/model/boxlist.h"
#include "engine/doctest.h"

#include "support/dlgsupport.h"

#include "boxes/seams.h"
#include "commands/boxtext.h"
#include "commands/wintitle.h"
#include "core/dispatch.h"
#include "core/errreport.h"
#include "core/token.h"
#include "engine/modalseams.h"
#include "engine/pfxtext.h"
#include "engine/subdocopen.h"
#include "engine/subdocseams.h"
#include "frame/docframestage.h"
#include "frame/docwndinfo.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "display/viewstate.h"
#include "graphics/seams.h"
#include "objects/seams.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/winuser.h"
#include "print/drawseams.h"

#include <string>
#include <vector>

namespace {

// The packet the box command opens as the box's text, the kind it opens it as, and its answer.
WORD s_btOpenPacket = 0;
// Kind 10 gives the caption's title suffix and kind 11 the text's, so a test picks the resulting
// state here and not through the command number.
WORD s_btOpenKind = 10;
// Zero lets the handler open s_btOpenPacket. Any other value is handed back as the command's
// answer with nothing opened, which is how a test plays a refused command.
int s_btCommandAnswer = 0;
// One log shared by the three handlers below, in the order the commands arrive. Comparing the
// whole vector therefore also proves that no further command reached a handler.
std::vector<std::string> s_btSent;

// Serves both the caption and the content command, and the logged number tells them apart. It
// answers -96 when the packet cannot be opened, otherwise the preset answer.
int BtOpenBoxText(CQMToken* pToken)
{
    // Logged before the open is tried, so a refused or failed command still counts as sent.
    s_btSent.push_back(std::to_string(pToken->m_wNumber));
    // The answer is tested first, so with a refusal preset the open is not even attempted and the
    // current document stays as it was.
    if (s_btCommandAnswer == 0 && EngSubDocOpenWithText(s_btOpenPacket, s_btOpenKind) == nullptr)
        return -96;
    return s_btCommandAnswer;
}

// SubstructureExit: the current sub-document is saved and left for its parent.
int BtLeaveToParent(CQMToken* pToken)
{
    s_btSent.push_back(std::to_string(pToken->m_wNumber));
    // Turns the engine's result into a command answer: non-zero becomes 0, and a failed leave
    // becomes -96.
    return EngSubDocLeaveToParent(true) != 0 ? 0 : -96;
}

// BoxEnd: notes the document it ran in and its State.
DOCSTATE* s_btBoxEndDoc = nullptr;
int BtNoteBoxEnd(CQMToken* pToken)
{
    // Has to be captured while the command runs: by the time EdtBoxTextPrepare returns, the
    // earlier document is current again and the test could not tell where BoxEnd was sent.
    s_btBoxEndDoc = g_eng.hDocCurrent;
    // The first parameter goes into the entry as well, so a BoxEnd sent with 1 is logged as its
    // number followed by "(1)".
    s_btSent.push_back(std::to_string(pToken->m_wNumber) + "(" + std::to_string(pToken->ParamValue(0)) + ")");
    return 0;
}

// Fixture with a main document, a window that carries a title, and one box. The box takes part
// only once a test points BoxLists().pCurrent at it; until then the code under test finds no
// current box. Commands end in the handlers above, errors in m_report, and graphics calls in the
// seam log.
class BoxText : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ASSERT_TRUE(DlgTestUseResources("")) << "the mode texts";
        m_hMain = Create();
        ASSERT_NE(m_hMain, nullptr);
        // The window is created without being shown; the tests use it for its title text. "Doc" is
        // the bare title without a suffix, and its 3 characters are the titleLength set next.
        m_info.frameWnd = CreateWindowExA(0, "STATIC", "Doc", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        m_info.titleLength = 3;
        FrmSetCurDocWndInfo(&m_info);
        Reset();
        m_pSavedReport = g_pAppErrorReport;
        // Errors raised by the code under test land in the fixture's own report, where a test can
        // read class and code. TearDown must put the old pointer back, because m_report dies with
        // the fixture.
        g_pAppErrorReport = &m_report;
        // These are file statics that outlive the fixture, so without this a test would start with
        // the packet, answer and log of the one before.
        s_btOpenPacket = 0;
        s_btOpenKind = 10;
        s_btCommandAnswer = 0;
        s_btSent.clear();
        s_btBoxEndDoc = nullptr;
        // Comes last so that calls recorded during set-up do not count; tests that expect an empty
        // seam log depend on it.
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        // A test may end inside an opened caption or text. Climbing parent by parent brings the
        // engine back to a document without a parent before the rest is taken down.
        while (EngCurrentParent() != nullptr)
            EngSelectDocument(EngCurrentParent());
        g_pAppErrorReport = m_pSavedReport;
        Reset();
        // The global pointer to m_info is dropped before its window is destroyed and the fixture
        // goes away.
        FrmSetCurDocWndInfo(nullptr);
        FrmWndExtraReset();
        DestroyWindow(m_info.frameWnd);
        WresReset();
        DocTest::TearDown();
    }
    // Also called at the start of rows in the table tests, so a row does not inherit what the
    // previous one set. It leaves wCurrentBox, the window title, m_info and the engine's document
    // state alone; tests that change those set or restore them by hand.
    static void Reset()
    {
        g_boxSeams = BOXSEAMS{};
        g_boxEdit = BOXEDITSTATE{};
        g_boxUi = BOXUISTATE{};
        // The pointer may lead to m_box, a fixture member, so it must not survive the test.
        BoxLists().pCurrent = nullptr;
        g_gfxSel = GFXSELBOX{};
        g_engModalSeams = ENGMODALSEAMS{};
        g_engSubDocState = ENGSUBDOCSTATE{};
        g_objSeams.wMacState = 0;
        g_prnDrawSeams = PRNDRAWSEAMS{};
        // Forgets the remembered title. A row that starts again from "Doc (unmodified)" would
        // otherwise find the title handled already and keep its mode text.
        g_edtBoxText = EDTBOXTEXTSTATE{};
        g_eng.bBoxSelection = 0;
    }
    // Opens the text of a new packet as a sub-document of the main text and goes back to the
    // main text: the box's text is open beside it.
    WORD OpenBesideMain(WORD wKind)
    {
        const WORD wId = TextPacket("in the box");
        // EXPECT and not ASSERT, because the fatal form needs a function that returns void and
        // this one returns the packet's id.
        EXPECT_NE(EngSubDocOpenWithText(wId, wKind), nullptr);
        EXPECT_NE(EngSelectDocument(m_hMain), nullptr);
        return wId;
    }
    std::string Title() const { return EdtWindowTitle(&m_info); }
    void SetTitle(const char* psz) { SetWindowTextA(m_info.frameWnd, psz); }
    // Searches the seam log since the last clear by name, ignoring order and arguments. Tests that
    // care about those use SeamValues or SeamCallNames.
    static bool Called(const char* pszName)
    {
        for (const SEAMCALL& c : EngSeamCalls())
            if (std::string(pszName) == c.pszName)
                return true;
        return false;
    }

    DOCSTATE* m_hMain = nullptr;
    DOCWNDINFO m_info{};
    BOXINST m_box{};
    ERRORREPORT m_report{};
    ERRORREPORT* m_pSavedReport = nullptr;
    CTokTestHandler m_caption{kCmdBoxCaptionEdit, BtOpenBoxText};
    CTokTestHandler m_content{kCmdBoxContentEdit, BtOpenBoxText};
    CTokTestHandler m_exit{kCmdSubstructureExit, CMDENTRY{BtLeaveToParent, 0, 0, nullptr, 0}};
    CTokTestHandler m_end{kCmdBoxEnd, BtNoteBoxEnd};
};

// Reset left no current box, so the entry gives up before it sends a command or selects anything;
// the empty command log and seam log show both.
TEST_F(BoxText, EnteringWithoutABoxAnswersMinus96AndChangesNothing)
{
    SetTitle("Doc (unmodified)");
    EXPECT_EQ(EdtEnterBoxText(kCmdBoxCaptionEdit), -96);
    EXPECT_TRUE(s_btSent.empty());
    EXPECT_TRUE(EngSeamCalls().empty());
    EXPECT_EQ(Title(), "Doc (unmodified)");
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
    EXPECT_EQ(g_gfxSel.bEditorFlags, 0);
    EXPECT_EQ(m_info.subdocKind, 0);
}

// In each row one id of the box names the open packet and the other two name a packet that is not
// open, so the row passes only if the code looks at the right id. With content type 1 and the
// caption command, wTextId matches but the caption's id does not, so the command has to run.
TEST_F(BoxText, ABoxWhoseTextIsOpenHasItMadeCurrent)
{
    struct ROW {
        const char* name;
        WORD wCommand;                     // the caption's or the content's command
        LONG lContentType;
        bool fCaption, fText, fEquation;   // which of the box's ids name the open text
        bool fEntered;                     // the open text is made current; else the command runs
    };
    const WORD kCaption = kCmdBoxCaptionEdit, kContent = kCmdBoxContentEdit;
    // For the content command, types 1 and 2 go by wTextId and type 4 by wEquationId, while type 3
    // has no text to go to even when wTextId names an open one. The caption command goes by the
    // caption's id whatever the type.
    const ROW rows[] = {
        {"a caption, whatever the content", kCaption, 3, true, false, false, true},
        {"the caption asked for while the box's text is open", kCaption, 1, false, true, false, false},
        {"the text of a text box", kContent, 1, false, true, false, true},
        {"the text of content type 2", kContent, 2, false, true, false, true},
        {"an equation's text", kContent, 4, false, false, true, true},
        {"an image box has no text of its own", kContent, 3, false, true, false, false},
        {"a text box that names the equation's id only", kContent, 1, false, false, true, false},
        {"the box's text asked for while its caption is open", kContent, 1, true, false, false, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Kind 10 is used for the content rows too: the open text is found by its packet id, not
        // by the state it was opened in.
        const WORD wId = OpenBesideMain(10);
        // A real packet that is left unopened, so an id that should not match still names
        // something that exists.
        const WORD wClosed = TextPacket("not open");
        m_box = BOXINST{};
        m_box.wTextId = row.fText ? wId : wClosed;
        m_box.wEquationId = row.fEquation ? wId : wClosed;
        m_box.working.content.bType = BYTE(row.lContentType);
        BoxLists().pCurrent = &m_box;
        m_box.working.caption.bPresence = kBoxCaptionHasText;   // the caption command is available
        m_box.working.caption.wTextId = row.fCaption ? wId : wClosed;
        s_btCommandAnswer = -96;   // the command path changes nothing
        s_btSent.clear();
        const int nResult = EdtEnterBoxText(row.wCommand);
        if (row.fEntered) {
            EXPECT_EQ(nResult, 0);
            EXPECT_EQ(g_eng.doc.wTextId, wId);
            EXPECT_TRUE(s_btSent.empty()) << "no command for a text open already";
        } else {
            // The engine's content command answers 0 through its dispatch, whatever its handler
            // answered: the command sent and the document left as it was tell the path.
            if (row.wCommand == kCaption) {
                EXPECT_EQ(nResult, -96);
            }
            EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
            EXPECT_EQ(s_btSent, std::vector<std::string>{std::to_string(row.wCommand)});
        }
        EXPECT_EQ(m_report.dwClass, 0u);
        // An entered row ends inside the sub-document. The next row opens its text from the
        // current document, so the main text has to be current again.
        ASSERT_NE(EngSelectDocument(m_hMain), nullptr);
    }
}

// Differs from a text that is not open, where the command would run: here the text is open, but
// under hOther. The entry reports an error, answers -96 and sends no command.
TEST_F(BoxText, AnOpenTextOutsideTheCurrentDocumentsFamilyIsAnError)
{
    // The box lies in another document, whose list holds its text; the current document cannot
    // reach it.
    DOCSTATE* hOther = Create();
    ASSERT_NE(hOther, nullptr);
    ASSERT_NE(EngSelectDocument(hOther), nullptr);
    const WORD wId = TextPacket("elsewhere");
    ASSERT_NE(EngSubDocOpenWithText(wId, 10), nullptr);
    ASSERT_NE(EngSelectDocument(m_hMain), nullptr);
    // Ties the box to the other document while the main document stays current, which is what puts
    // its open text out of reach.
    m_box.hBoxDoc = hOther;
    m_box.working.caption.bPresence = kBoxCaptionHasText;
    m_box.working.caption.wTextId = wId;
    BoxLists().pCurrent = &m_box;
    EXPECT_EQ(EdtEnterBoxText(kCmdBoxCaptionEdit), -96);
    EXPECT_EQ(m_report.dwClass, 4u);
    EXPECT_EQ(m_report.dwCode, DWORD(kEdtErrBoxSubdocMissing));
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
    EXPECT_TRUE(s_btSent.empty());
}

// The caption command is used in all rows, even for state 11, so the suffix and the recorded kind
// must come from the state the engine ends up in and not from the command number.
TEST_F(BoxText, EnteringThroughTheCommandMarksTheEditingAndTitlesTheState)
{
    struct ROW {
        const char* name;
        WORD wKind;        // the state the command opens
        int nAnswer;       // the command's answer
        std::string title;
    };
    const ROW rows[] = {
        {"the caption, state 10", 10, 0, "Doc (Box Caption)"},
        {"the text, state 11", 11, 0, "Doc (Box Text)"},
        {"a refused command leaves the title without a suffix", 10, -96, "Doc"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        SetTitle("Doc (unmodified)");
        m_info.subdocKind = 0;
        m_box = BOXINST{};
        BoxLists().pCurrent = &m_box;
        // The number expected back from GfxSelectBoxByNumber below.
        BoxLists().wCurrentBox = 3;
        m_box.working.caption.bPresence = kBoxCaptionHasText;   // the caption command is available
        m_box.working.caption.wTextId = 1;
        s_btOpenPacket = TextPacket("caption");
        s_btOpenKind = row.wKind;
        s_btCommandAnswer = row.nAnswer;
        EngSeamCallsClear();
        EXPECT_EQ(EdtEnterBoxText(kCmdBoxCaptionEdit), row.nAnswer);
        EXPECT_EQ(SeamValues("GfxSelectBoxByNumber"), std::vector<LONG>{3}) << "the box is selected first";
        // Checked for the refused row as well: the started flag and the box selection are set
        // although the command answered -96.
        EXPECT_NE(g_gfxSel.bEditorFlags & kGfxEditStarted, 0);
        EXPECT_EQ(g_eng.bBoxSelection, 1);
        EXPECT_EQ(Title(), row.title) << "the main-text mode text goes, the state's suffix comes";
        EXPECT_EQ(m_info.subdocKind, row.nAnswer == 0 ? row.wKind : 0);
        // The text opened by the row is still current, and the next row must start from the main
        // text.
        while (EngCurrentParent() != nullptr)
            ASSERT_NE(EngSelectDocument(EngCurrentParent()), nullptr);
    }
}

TEST_F(BoxText, LeavingEndsBoxEditingUnlessSomethingKeepsItOn)
{
    struct ROW {
        const char* name;
        WORD wMacState;
        BOOL fNavigating;
        BOOL fPrinting;
        WORD wModal;
        BYTE bEditorFlags;
        bool fEnds;
    };
    // Each row sets at most one condition, so a failure names its cause. Playing a macro keeps box
    // editing on while recording one does not, and the modal values 0x01 and 0x05 differ only in
    // bit 0x04, which lets the editing end.
    const ROW rows[] = {
        {"nothing holds it", 0, FALSE, FALSE, 0, 0, true},
        {"a macro plays", kMacPlaying, FALSE, FALSE, 0, 0, false},
        {"a macro records", kMacRecording, FALSE, FALSE, 0, 0, true},
        {"a bookmark navigation switches the window", 0, TRUE, FALSE, 0, 0, false},
        {"the document prints", 0, FALSE, TRUE, 0, 0, false},
        {"a modal edit", 0, FALSE, FALSE, 0x01, 0, false},
        {"a modal edit that lets box editing end", 0, FALSE, FALSE, 0x05, 0, true},
        {"a box drag runs", 0, FALSE, FALSE, 0, kGfxEditMoving, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        g_objSeams.wMacState = row.wMacState;
        g_engSubDocState.fSwitching = row.fNavigating;
        g_prnDrawSeams.fPrinting = row.fPrinting;
        g_engModalSeams.wModalEdit = row.wModal;
        g_gfxSel.bEditorFlags = row.bEditorFlags;
        SetTitle("Doc (Box Caption)");
        m_info.subdocKind = 10;
        EngSeamCallsClear();
        // The title and the recorded kind are expected to be cleared in every row, so the
        // conditions hold back only the end of box editing and not the rest of the leave.
        EdtLeaveBoxText(10, /*fExitSubdocument=*/0, /*fEndBoxEditing=*/1);
        EXPECT_EQ(Called("GfxEndBoxEditing"), row.fEnds);
        EXPECT_EQ(Title(), "Doc") << "the caption's suffix goes";
        EXPECT_EQ(m_info.subdocKind, 0) << "the engine is in the main text";
        EXPECT_TRUE(s_btSent.empty()) << "no exit without the flag and without a box text";
    }
}

TEST_F(BoxText, LeavingTitlesAndRecordsTheStateTheEngineIsIn)
{
    struct ROW {
        const char* name;
        WORD wLeft;
        std::string before;
        WORD wEngine;      // the engine's state after the leave
        std::string after;
        WORD wRecorded;
    };
    // The state left decides which suffix is removed, and the engine's state decides which one is
    // added. Leaving 10 while the engine is in 11 turns "(Box Caption)" into "(Box Text)". State
    // 18 has no suffix and is recorded as 0, and leaving state 3 does not touch the title.
    const ROW rows[] = {
        {"the caption left for the text", 10, "Doc (Box Caption)", 11, "Doc (Box Text)", 11},
        {"the text left for the caption", 11, "Doc (Box Text)", 10, "Doc (Box Caption)", 10},
        {"the text left for the delay codes", 11, "Doc (Box Text)", 18, "Doc", 0},
        {"a header left: no box suffix is touched", 3, "Doc (Box Text)", 0, "Doc (Box Text)", 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        SetTitle(row.before.c_str());
        // The engine's state is set directly, without opening a text, so the test covers just the
        // titling and recording.
        g_eng.doc.wContextKind = row.wEngine;
        EdtLeaveBoxText(row.wLeft, 0, 0);
        EXPECT_EQ(Title(), row.after);
        EXPECT_EQ(m_info.subdocKind, row.wRecorded);
        EXPECT_FALSE(Called("GfxEndBoxEditing"));
        // Reset does not touch this field, so it is put back by hand.
        g_eng.doc.wContextKind = 0;
    }
}

// No box is current here, so the exit can come only from the flag. The handler really leaves the
// caption, which is why the state recorded afterwards is 0.
TEST_F(BoxText, LeavingWithTheExitFlagSendsSubstructureExit)
{
    const WORD wId = TextPacket("caption");
    ASSERT_NE(EngSubDocOpenWithText(wId, 10), nullptr);
    SetTitle("Doc (Box Caption)");
    m_info.subdocKind = 10;
    EdtLeaveBoxText(10, /*fExitSubdocument=*/1, /*fEndBoxEditing=*/1);
    EXPECT_EQ(s_btSent, std::vector<std::string>{std::to_string(kCmdSubstructureExit)});
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
    EXPECT_EQ(Title(), "Doc");
    EXPECT_EQ(m_info.subdocKind, 0);
    EXPECT_TRUE(Called("GfxEndBoxEditing"));
}

TEST_F(BoxText, AModalEditThatDeclinesToEndStopsTheLeave)
{
    const WORD wId = TextPacket("caption");
    ASSERT_NE(EngSubDocOpenWithText(wId, 10), nullptr);
    SetTitle("Doc (Box Caption)");
    m_info.subdocKind = 10;
    g_engModalSeams.wModalEdit = 0x01;
    // Bit 0x02 is the one the leave takes away: 0x03 becomes 0x01, and the other bit stays.
    g_engModalSeams.wEditLock = 0x03;
    g_engModalSeams.fDeclinesEnd = TRUE;
    // Both flags are set, yet the declined offer comes before everything else: no exit is sent,
    // and title, recorded kind and engine state remain those of the caption.
    EdtLeaveBoxText(10, 1, 1);
    EXPECT_EQ(SeamValues("EngOfferModalEditEnd"), std::vector<LONG>{0x01});
    EXPECT_EQ(g_engModalSeams.wEditLock, 0x01) << "the leave's lock bit is cleared";
    EXPECT_TRUE(s_btSent.empty());
    EXPECT_EQ(Title(), "Doc (Box Caption)");
    EXPECT_EQ(m_info.subdocKind, 10);
    EXPECT_EQ(g_eng.doc.wContextKind, 10);

    // Accepted, the leave goes on; asked while the modal edit ran, it stays quiet.
    g_engModalSeams.fDeclinesEnd = FALSE;
    EngSeamCallsClear();
    EdtLeaveBoxText(10, 1, 1);
    EXPECT_EQ(s_btSent, std::vector<std::string>{std::to_string(kCmdSubstructureExit)});
    EXPECT_EQ(Title(), "Doc");
    EXPECT_EQ(m_info.subdocKind, 0);
    EXPECT_EQ(g_engModalSeams.wModalEdit, 0);
    // By now the modal edit is over, but it was running when the leave began, and that is what
    // counts. The same call without a modal edit does end box editing, as the exit flag's test
    // shows.
    EXPECT_FALSE(Called("GfxEndBoxEditing"));
}

TEST_F(BoxText, ABoxWithItsOwnTextIsExitedWithoutTheFlag)
{
    const WORD wId = TextPacket("caption");
    ASSERT_NE(EngSubDocOpenWithText(wId, 10), nullptr);
    // The box lies in the main document and its caption is the sub-document opened above, so
    // EdtBoxSubdocument can find it and the leave exits it although the flag is 0.
    m_box.hBoxDoc = m_hMain;
    m_box.working.caption.bPresence = kBoxCaptionHasText;
    m_box.working.caption.wTextId = wId;
    BoxLists().pCurrent = &m_box;
    EXPECT_EQ(EdtBoxSubdocument(), g_eng.hDocCurrent);
    EdtLeaveBoxText(10, /*fExitSubdocument=*/0, 0);
    EXPECT_EQ(s_btSent, std::vector<std::string>{std::to_string(kCmdSubstructureExit)});
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
}

// Each refusal is tried with the other condition out of the way: first a window with a current
// box, then no box but no window either. Both answer -96 and leave the engine in state 11.
TEST_F(BoxText, TheLeaveCheckLeavesOnlyWithAWindowAndNoBoxBeingEdited)
{
    const WORD wId = TextPacket("caption");
    ASSERT_NE(EngSubDocOpenWithText(wId, 11), nullptr);
    BoxLists().pCurrent = &m_box;
    EXPECT_EQ(EdtBoxTextLeaveCheck(), -96) << "a box is being edited";
    FrmSetCurDocWndInfo(nullptr);
    BoxLists().pCurrent = nullptr;
    EXPECT_EQ(EdtBoxTextLeaveCheck(), -96) << "no document window";
    EXPECT_TRUE(s_btSent.empty());
    EXPECT_EQ(g_eng.doc.wContextKind, 11);

    FrmSetCurDocWndInfo(&m_info);
    SetTitle("Doc (Box Text)");
    // Set beforehand so that the last check can show the leave did not clear it.
    g_eng.bBoxSelection = 1;
    EXPECT_EQ(EdtBoxTextLeaveCheck(), 0);
    EXPECT_EQ(s_btSent, std::vector<std::string>{std::to_string(kCmdSubstructureExit)});
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
    EXPECT_EQ(Title(), "Doc");
    EXPECT_TRUE(Called("GfxEndBoxEditing"));
    EXPECT_EQ(g_eng.bBoxSelection, 1) << "a current document keeps the box selection";
}

TEST_F(BoxText, TheModeTextGoesOnceUntilTheDocumentChanges)
{
    SetTitle("Doc (unmodified)");
    EdtClearModeTitle();
    EXPECT_EQ(Title(), "Doc");
    // The title without its mode text is what gets remembered, and this is what makes the next
    // call do nothing.
    EXPECT_EQ(g_edtBoxText.strRememberedTitle, "Doc");
    // Remembered and unchanged: the title is left alone.
    SetTitle("Doc (unmodified)");
    EdtClearModeTitle();
    EXPECT_EQ(Title(), "Doc (unmodified)");
    // A changed document loses the text again.
    g_eng.doc.bModified = 0x01;
    EdtClearModeTitle();
    EXPECT_EQ(Title(), "Doc");
    g_eng.doc.bModified = 0;
}

TEST_F(BoxText, SettingTheTitleAddsTheStatesSuffixUnlessTheDisplayIsHeld)
{
    SetTitle("Doc");
    EXPECT_EQ(EdtSetBoxTextTitle(11, 0), 1);
    EXPECT_EQ(Title(), "Doc (Box Text)");
    EXPECT_EQ(m_info.subdocKind, 11);

    SetTitle("Doc");
    // A counter, so the raise and the drop must stay paired around the call; a hold left over
    // would keep later titles from changing.
    ++g_eng.cRefreshHold;
    EXPECT_EQ(EdtSetBoxTextTitle(10, 0), 1);
    --g_eng.cRefreshHold;
    EXPECT_EQ(Title(), "Doc") << "no title changes while the display is held";
    EXPECT_EQ(m_info.subdocKind, 10) << "the state is recorded all the same";
}

TEST_F(BoxText, AnEmptyTitleIsRebuiltFromAnotherFrameOfTheDocument)
{
    // The view links the second window info to the main document, which makes its frame a source
    // for the lost title.
    VIEWSTATE view{};
    view.hDoc = m_hMain;
    // Another document frame of the same document, in a main frame of the test's own.
    CDocFrameStage stage;
    ASSERT_TRUE(stage.Ok());
    DOCWNDINFO other{};
    other.view = &view;
    ASSERT_NE(stage.Add(&other, "Doc"), nullptr);
    // EdtSetBoxTextTitle is given no window, so the frame with the empty title has to be the
    // current one. "Doc" is then taken from the other frame and the suffix added to it.
    FrmSetCurDocWndInfo(&m_info);
    SetTitle("");
    EXPECT_EQ(EdtSetBoxTextTitle(10, 0), 1);
    EXPECT_EQ(Title(), "Doc (Box Caption)");
}

TEST_F(BoxText, ABoxDocumentHeldBesideTheCurrentOneEndsItsBox)
{
    DOCSTATE* hBoxDoc = Create();
    ASSERT_NE(hBoxDoc, nullptr);
    // The box document must not be the current one, since the step under test deals with a box
    // held beside it.
    ASSERT_NE(EngSelectDocument(m_hMain), nullptr);
    m_box.hBoxDoc = hBoxDoc;
    BoxLists().pCurrent = &m_box;
    BoxLists().wCurrentBox = 2;

    EdtBoxTextPrepare(0);
    EXPECT_TRUE(s_btSent.empty()) << "without the flag nothing is ended";
    EdtBoxTextPrepare(1);
    EXPECT_EQ(s_btSent, std::vector<std::string>{std::to_string(kCmdBoxEnd) + "(1)"});
    EXPECT_EQ(s_btBoxEndDoc, hBoxDoc) << "sent from inside the box document";
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
    EXPECT_EQ(g_eng.cRefreshHold, 0) << "the display hold is released";

    // In a box state the box is selected again inside its document.
    s_btSent.clear();
    // The current document is now a caption in state 10 while the box still belongs to hBoxDoc, so
    // the same call takes the other path and sends no BoxEnd.
    const WORD wId = TextPacket("caption");
    ASSERT_NE(EngSubDocOpenWithText(wId, 10), nullptr);
    DOCSTATE* hText = g_eng.hDocCurrent;
    EngSeamCallsClear();
    EdtBoxTextPrepare(1);
    EXPECT_TRUE(s_btSent.empty());
    // The order matters: the handles are hidden before the box is selected again. Afterwards the
    // caption text is current once more.
    EXPECT_EQ(SeamCallNames(), (std::vector<std::string>{"GfxHideSelectionHandles", "GfxSelectBoxByNumber"}));
    EXPECT_EQ(g_eng.hDocCurrent, hText);
}

}  // namespace

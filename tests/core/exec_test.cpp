// exec_test.cpp: the product-command executor's frame and the query executor.
#include "disptest.h"
#include "tables/editedcell.h"
#include "tables/fmtcmds.h"
#include "cmdnumbers.h"

#include "core/charmap.h"
#include "commands/undo.h"
#include "core/exec.h"
#include "core/qmexception.h"
#include "engine/markers.h"
#include "engine/doccreate.h"
#include "engine/docselect.h"
#include "engine/pfxtext.h"
#include "engine/subdocopen.h"
#include "engine/subdocs.h"
#include "platform/maker/wds/wds.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "frame/seams.h"

#include <algorithm>
#include <string>

namespace {

int g_cHandled = 0;
BYTE g_bQuietSeen = 0;
int g_nValidator = 0;

int CountingHandler(CQMToken* /*pToken*/)
{
    ++g_cHandled;
    g_bQuietSeen = g_eng.cRefreshHold;
    return 0;
}

int ErrorHandler(CQMToken* /*pToken*/)
{
    ++g_cHandled;
    DspPushError(20500, nullptr);
    return 0;
}

int Validator(CQMToken* /*pToken*/)
{
    return g_nValidator;
}

constexpr WORD kCmd = 0x0048;

class Exec : public DispTest {
protected:
    void SetUp() override
    {
        DispTest::SetUp();
        g_cHandled = 0;
        g_bQuietSeen = 0;
        g_nValidator = 0;
        m_doc = DOCSTATE{};
        // Enough of a document for selection: its prefix block and its character map.
        m_doc.pPfxHome = &m_pfx;
        m_doc.pDocCharMap = &m_map;
    }
    void OpenDocument() { g_eng.hDocCurrent = &m_doc; }
    static int Run(WORD wNumber)
    {
        CQMToken t(wNumber);
        return TokExecProductCommand(&t);
    }
    void TearDown() override
    {
        DispTest::TearDown();
    }
    DOCSTATE m_doc{};
    DOCPFXSTATE m_pfx{};
    CHARMAP m_map{};
};

TEST_F(Exec, TypingAndTheNothingCommand)
{
    EXPECT_EQ(Run(0), kExecNothing);
    EXPECT_TRUE(EngSeamCalls().empty()) << "number 0 touches nothing";
    CQMToken a(0x0001);
    ASSERT_TRUE(a.SetParamCount(1));
    a.SetParamU16(0, 0x41);
    EXPECT_EQ(TokExecProductCommand(&a), 0);
    ASSERT_EQ(SeamCount("EdtEchoTypedText"), 1);
    const auto typed = std::find_if(EngSeamCalls().begin(), EngSeamCalls().end(), [](const SEAMCALL& c) {
        return std::string(c.pszName) == "EdtEchoTypedText";
    });
    ASSERT_NE(typed, EngSeamCalls().end());
    EXPECT_EQ(typed->lValue, 0x41) << "KeyType with one 'Q' text: A";

    g_fFndCaptureMode = TRUE;
    EngSeamCallsClear();
    EXPECT_EQ(Run(0x0002), 0);
    EXPECT_EQ(SeamNames(), (std::vector<std::string>{"FndCaptureCommand"}));
}

TEST_F(Exec, DocumentAndValidatorRefusals)
{
    struct ROW {
        const char* name;
        bool bDocument;
        DWORD dwFlagsB;
        int nValidator;
        int nExpect;
        int cHandled;
    };
    const ROW rows[] = {
        {"needs a document, none open", false, 0x1, 0, kExecUnavailable, 0},
        {"runs without a document", false, 0, 0, kExecDone, 1},
        {"validator first refuses", true, 0x20000, 3, kExecUnavailable, 0},
        {"validator before the handler refuses", true, 0, 3, kExecBadParams, 0},
        {"validator passes", true, 0x20000, 0, kExecDone, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_eng.hDocCurrent = row.bDocument ? &m_doc : nullptr;
        g_nValidator = row.nValidator;
        g_cHandled = 0;
        CTokTestHandler h(kCmd, CMDENTRY{CountingHandler, 0, row.dwFlagsB, Validator, 0});
        EXPECT_EQ(Run(kCmd), row.nExpect);
        EXPECT_EQ(g_cHandled, row.cHandled);
    }
    CTokTestHandler hError(0x0049, CMDENTRY{ErrorHandler, 0, 0, nullptr, 0});
    EXPECT_EQ(Run(0x0049), kExecEngineError);
}

int ExecThrowingHandler(CQMToken* /*pToken*/)
{
    ++g_cHandled;
    throw CQuillmarkException(20523);
}

// A handler that refuses by throwing ends its command for the undo layer as a returning one does:
// the command that ran it (or none) is the running command again, so later commands and Undo are
// not taken as running inside it.
TEST_F(Exec, AHandlerThatThrowsStillEndsItsCommand)
{
    g_eng.hDocCurrent = &m_doc;
    CTokTestHandler hThrow(kCmd, CMDENTRY{ExecThrowingHandler, 0, 0, nullptr, 0});
    const WORD wBefore = g_edtUndo.wRunningCommand;
    bool fThrown = false;
    try {
        (void)Run(kCmd);
    } catch (const CQuillmarkException& e) {
        fThrown = e.GetCode() == 20523;
    }
    EXPECT_TRUE(fThrown) << "the refusal passes on to the sender";
    EXPECT_EQ(g_cHandled, 1);
    EXPECT_EQ(g_edtUndo.wRunningCommand, wBefore);
    EXPECT_EQ(g_edtUndo.wLastCommand, kCmd);
}

TEST_F(Exec, TableGroupsCloseWhenTheGroupChanges)
{
    OpenDocument();
    CTokTestHandler h2(0x0100, CMDENTRY{CountingHandler, 0x200, 0, nullptr, 0});
    CTokTestHandler h0(0x0101, CMDENTRY{CountingHandler, 0x000, 0, nullptr, 0});
    CTokTestHandler h7(0x0102, CMDENTRY{CountingHandler, 0x700, 0, nullptr, 0});
    // The cell and column writers empty the format stage; the same kind leaves it staged.
    g_tblFmtStage.wChanges = kTblFsAttrs;
    Run(0x0100);
    Run(0x0100);
    EXPECT_EQ(g_tblFmtStage.wChanges, kTblFsAttrs) << "a run of one kind writes nothing";
    Run(0x0101);
    EXPECT_EQ(g_tblFmtStage.wChanges, 0) << "a command of another kind wrote the cells' change";
    Run(0x0102);
    g_tblFmtStage.wChanges = kTblFsWidth;
    Run(0x0101);
    EXPECT_EQ(g_tblFmtStage.wChanges, 0) << "0x700 is written by the column writer";
    EXPECT_EQ(g_eng.wPendingTableGroup, 0);
}

// TableFormat has no handler of its own: as a command of no table kind it writes the held table
// change and passes through the after-command step, and it neither opens an undo step nor marks
// the document changed (typing around it stays one step).
TEST_F(Exec, TableFormatWritesTheHeldChangeAndOpensNoStep)
{
    OpenDocument();
    CTokTestHandler h3(0x0100, CMDENTRY{CountingHandler, 0x300, 0, nullptr, 0});
    Run(0x0100);
    g_tblFmtStage.wChanges = kTblFsWidth;
    EXPECT_EQ(g_eng.wPendingTableGroup, 0x300);

    g_eng.fDocChanged = 0;
    const WORD wRunning = g_edtUndo.wRunningCommand;
    EXPECT_EQ(Run(kCmdTableFormat), kExecDone);
    EXPECT_EQ(g_tblFmtStage.wChanges, 0) << "the held column change was written";
    EXPECT_EQ(g_eng.wPendingTableGroup, 0);
    EXPECT_EQ(g_cHandled, 1) << "only the column command ran a handler";

    g_eng.fDocChanged = 0;
    EXPECT_EQ(Run(kCmdTableFormat), kExecDone);
    EXPECT_EQ(g_eng.fDocChanged, 0) << "nothing held: the document is not marked changed";
    EXPECT_EQ(g_edtUndo.wRunningCommand, wRunning);
}

TEST_F(Exec, FlagsAShapeTheFrame)
{
    OpenDocument();
    CTokTestHandler hq(kCmd, CMDENTRY{CountingHandler, kCmdAQuiet | kCmdARefreshAtCursor, 0, nullptr, 0});
    Run(kCmd);
    EXPECT_EQ(g_bQuietSeen, 1) << "quiet depth raised around the handler";
    EXPECT_EQ(g_eng.cRefreshHold, 0);

    struct ROW {
        WORD wNumber;
        BYTE bAfter;
    };
    for (const ROW& row : {ROW{kCmd, 0}, ROW{0x0032, 1}, ROW{0x0033, 1}}) {
        SCOPED_TRACE(row.wNumber);
        CTokTestHandler h(row.wNumber, CMDENTRY{CountingHandler, 0x0080, 0, nullptr, 0});
        g_eng.fHorzMoveMemory = 1;
        Run(row.wNumber);
        EXPECT_EQ(g_eng.fHorzMoveMemory, row.bAfter);
    }

    // The after-command refresh with a redraw requested, in its order.
    CTokTestHandler hr(0x0049, CMDENTRY{CountingHandler, kCmdARefreshAtCursor | kCmdARepeatUpdate, 0, nullptr, 0});
    g_eng.redraw.flags = 1;
    DOCWNDINFO info{};   // a document window, so that the after-command requests reach the bars
    FrmSetCurDocWndInfo(&info);
    // The repeated update runs in a text; its reset clears the paired-region direction bit.
    EngMarkTableInit(&g_eng.pfx.marks);
    TEXTBUF* pText = EngAllocTextBlock(8192, 2048);
    ASSERT_NE(pText, nullptr);
    EngTextBufSetCurrent(pText);
    EngTextPutByte('a');
    g_eng.bPairFlags |= kEngPairBack;
    g_eng.doc.bTableState |= kEngTableIn;
    g_tblEditedCell.bKind = kTblEditedTableCell;   // a cell recorded while tracking is off
    EngSeamCallsClear();
    Run(0x0049);
    g_eng.doc.bTableState &= BYTE(~kEngTableIn);
    FrmSetCurDocWndInfo(nullptr);
    EXPECT_EQ(g_eng.bPairFlags & kEngPairBack, 0);
    // Inside a table the refresh at the cursor runs the edited-cell check, which with tracking off
    // drops the record.
    EXPECT_EQ(g_tblEditedCell.bKind, 0);
    EngTextBufFree(pText);
}

// A command that needs the edit state up to date: back to the pending edit when the cursor
// left it, the edit finished, the reveal-codes pane refreshed unless held.
class ExecEditState : public Exec {
protected:
    static constexpr DWORD kLength = 100;
    void SetUp() override
    {
        Exec::SetUp();
        OpenDocument();
        EngMarkTableInit(&g_eng.pfx.marks);
        m_pText = EngAllocTextBlock(8192, 2048);
        ASSERT_NE(m_pText, nullptr);
        EngTextBufSetCurrent(m_pText);
        for (DWORD i = 0; i < kLength; ++i)
            EngTextPutByte('a');
    }
    void TearDown() override
    {
        EngTextBufFree(m_pText);
        Exec::TearDown();
    }
    // Puts the cursor at an offset and the pending-edit marker at another.
    static void MoveTo(DWORD dwOffset)
    {
        const LONG n = LONG(dwOffset) - LONG(EngTextCursorOffset());
        if (n > 0)
            EngTextMoveForwardLong(n);
        else
            EngTextMoveBackLong(-n);
    }
    static void Place(DWORD dwCursor, DWORD dwMark)
    {
        MoveTo(dwMark);
        g_eng.doc.hPendingEdit = EngMarkSave();
        MoveTo(dwCursor);
    }
    TEXTBUF* m_pText = nullptr;
};

TEST_F(ExecEditState, ReturnsToThePendingEditOnlyWhenTheCursorLeftIt)
{
    CTokTestHandler h(kCmd, CMDENTRY{CountingHandler, kCmdAFinishEdit, 0, nullptr, 0});
    struct ROW {
        const char* name;
        DWORD dwCursor, dwMark;
        BYTE fHold;
        DWORD dwExpect;   // the cursor's offset when the handler runs
        int cRefreshed;
    };
    const ROW rows[] = {
        {"cursor after the marker comes back", 80, 20, 0, 20, 1},
        {"cursor before the marker comes forward", 10, 60, 0, 60, 1},
        {"cursor on the marker stays", 40, 40, 0, 40, 1},
        {"a held pane is not refreshed", 80, 20, 1, 20, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Place(row.dwCursor, row.dwMark);
        g_eng.fRevealHold = row.fHold;
        static DWORD s_dwSeen = 0;
        CTokTestHandler hs(kCmd, CMDENTRY{[](CQMToken*) {
                                              s_dwSeen = EngTextCursorOffset();
                                              return 0;
                                          },
                                          kCmdAFinishEdit, 0, nullptr, 0});
        s_dwSeen = 0;
        EngSeamCallsClear();
        EXPECT_EQ(Run(kCmd), kExecDone);
        EXPECT_EQ(s_dwSeen, row.dwExpect);
        EngMarkFree(g_eng.doc.hPendingEdit);
        g_eng.doc.hPendingEdit = 0;
    }
}

TEST_F(ExecEditState, OtherCommandsLeaveTheEditAlone)
{
    CTokTestHandler h(kCmd, CMDENTRY{CountingHandler, 0, 0, nullptr, 0});
    Place(80, 20);
    Run(kCmd);
    EXPECT_EQ(EngTextCursorOffset(), 80u);
    EXPECT_EQ(g_cHandled, 1);
}

// A text packet {1, 10, length} with the text, in the current document's area.
WORD TextPacket(const char* psz)
{
    const std::string text(psz);
    std::vector<BYTE> data(kPfxTextHeader);
    PfxTextHeaderMake(data.data(), DWORD(text.size()));
    data.insert(data.end(), text.begin(), text.end());
    const DWORD dwId = newPrefix(g_eng.pfx.pArea, 8, 0x02, LONG(data.size()));
    EXPECT_EQ(writePrefixData(g_eng.pfx.pArea, dwId, 0, data.data(), LONG(data.size())), LONG(data.size()));
    return WORD(dwId);
}

TEST_F(Exec, OutermostCommandsLeaveAndReenterSubDocuments)
{
    for (bool bRedraw : {false, true}) {
        SCOPED_TRACE(bRedraw ? "redraw requested" : "no redraw");
        DOCSTATE* hMain = EngCreateDocument(0);
        ASSERT_NE(hMain, nullptr);
        const WORD wId = TextPacket("n");
        ASSERT_NE(EngSubDocOpenHere(wId, kEngKindNote), nullptr);
        EngInsertByte('x');
        g_eng.redraw.flags = bRedraw ? 1 : 0;
        EngSeamCallsClear();
        static DOCSTATE* s_hSeen;
        s_hSeen = nullptr;
        CTokTestHandler h(kCmd, CMDENTRY{[](CQMToken*) {
                                             s_hSeen = g_eng.hDocCurrent;
                                             return 0;
                                         },
                                         kCmdAOutermost, 0, nullptr, 0});
        Run(kCmd);
        EXPECT_EQ(s_hSeen, hMain) << "the command ran on the outermost document";
        // The leave saved the note, the return to the cursor's marker went back into it and the
        // walk to the outermost document left it for good: the main text stays current.
        EXPECT_EQ(SeamCount("FmtSelectSubDocEntry"), 1);
        EXPECT_EQ(g_eng.hDocCurrent, hMain);
        EXPECT_EQ(EngSubDocCount(hMain), 0u);
        std::vector<BYTE> saved(11);
        EXPECT_EQ(readPrefixData(g_eng.pfx.pArea, wId, 0, saved.data(), 11), 11);
        EXPECT_EQ(saved[10], 'x') << "the note's text was saved on the way out";
        EngSelectDocument(hMain);
        EngReleaseDocument(hMain);
    }
}

TEST_F(Exec, OutermostCommandsWalkUpToStyleContentsOrTheEditingLayer)
{
    CTokTestHandler h(kCmd, CMDENTRY{CountingHandler, kCmdAOutermost, 0, nullptr, 0});
    struct ROW {
        const char* name;
        std::vector<WORD> kinds;   // the sub-documents open, outermost first
        LONG lSelected;            // the entry handed to FmtSelectSubDocEntry; -1 none
        int iCurrent;              // the level current at the end: 0 the main text, k kinds[k - 1]
    };
    const ROW rows[] = {
        {"a note is left", {1}, 1, 0},
        {"the walk leaves the level the leave stops at", {17, 13}, 1, 0},
        {"the walk stops below style contents", {16, 13}, 1, 1},
        {"in the editing layer's text nothing is left", {17, 18}, -1, 2},
        {"in style contents nothing is left", {16}, -1, 1},
        {"in the document's own text nothing is left", {}, -1, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        DOCSTATE* hMain = EngCreateDocument(0);
        ASSERT_NE(hMain, nullptr);
        std::vector<DOCSTATE*> levels{hMain};
        for (WORD wKind : row.kinds) {
            levels.push_back(EngSubDocOpenHere(TextPacket("t"), wKind));
            ASSERT_NE(levels.back(), nullptr);
        }
        EngSeamCallsClear();
        EXPECT_EQ(Run(kCmd), kExecDone);
        std::vector<LONG> selected;
        for (const SEAMCALL& c : EngSeamCalls()) {
            if (std::string(c.pszName) == "FmtSelectSubDocEntry")
                selected.push_back(c.lValue);
        }
        EXPECT_EQ(selected, row.lSelected < 0 ? std::vector<LONG>{} : std::vector<LONG>{row.lSelected});
        EXPECT_EQ(g_eng.hDocCurrent, levels[size_t(row.iCurrent)]);
        EngSelectDocument(hMain);
        EngReleaseDocument(hMain);
    }
}

TEST_F(Exec, ReturnsWithOpenContextsMakeEntryZeroCurrent)
{
    OpenDocument();
    g_eng.pfxStack.cEntries = 4;
    CTokTestHandler h(kCmd, CMDENTRY{CountingHandler, 0, 0, nullptr, 0});
    for (int nValidator : {0, 3}) {
        SCOPED_TRACE(nValidator);
        for (BYTE i = 0; i < 4; ++i)
            g_eng.pfxStack.aEntries[i].bEditFlags = BYTE(0x10 + i);
        g_nValidator = nValidator;
        CTokTestHandler hv(0x0049, CMDENTRY{CountingHandler, 0, 0, Validator, 0});
        g_eng.pfx.bEditContext = 0x55;
        Run(0x0049);
        EXPECT_EQ(g_eng.pfx.bEditContext, 0x10) << "entry 0 is current again";
    }
}

TOKENPARAM* RealAnswer(WORD, TOKENPARAM*, int, int* pnCount)
{
    TOKENPARAM* p = EngParamArrayAlloc(1);
    p[0].SetReal(0x28000, 0);   // 2.5
    *pnCount = 1;
    return p;
}

TOKENPARAM* TextAnswer(WORD, TOKENPARAM*, int, int* pnCount)
{
    static const WCHAR16 kText[] = {'o', 'k', 0};
    TOKENPARAM* p = EngParamArrayAlloc(1);
    p[0].SetString(kText, 0);
    *pnCount = 1;
    return p;
}

TEST_F(Exec, QueriesAnswerCells)
{
    const size_t cBlocks = PlatHeapBlockCount(EngHeap());
    {
        CTokTestHandler q(0x4001, ENVENTRY{RealAnswer, 0, 0});
        EXPECT_EQ(EngQueryEnvValue(0x4001, 0), 163840);
        EXPECT_EQ(PlatHeapBlockCount(EngHeap()), cBlocks) << "the array is freed";
        EXPECT_EQ(EngQueryEnvValue(0x4002, 0), 0) << "nothing comes back";
    }
    {
        CTokTestHandler q(0x4162, ENVENTRY{TextAnswer, 0, 0});
        WCHAR16 awz[8] = {1, 1};
        EngQueryStringParam(awz, 8);
        EXPECT_EQ(awz[0], 'o');
        EXPECT_EQ(awz[2], 0);
    }
    {
        CTokTestHandler q(0x4162, ENVENTRY{nullptr, 0, 0});
        WCHAR16 awz[8] = {1, 1};
        EngQueryStringParam(awz, 8);
        EXPECT_EQ(awz[0], 0) << "no answer leaves an empty text";
    }

    // With no document a query needing one answers null; with contexts open every return,
    // a null one too, makes the remembered entry current again.
    CTokTestHandler q(0x4003, ENVENTRY{RealAnswer, 0, 0x1 | 0x2});
    int c = 0;
    EXPECT_EQ(TokRunEnvQuery(0x4003, nullptr, 0, &c), nullptr);
    OpenDocument();
        g_eng.doc.bTableState = kEngTableIn;
    g_eng.pfxStack.cEntries = 4;
    for (BYTE i = 0; i < 4; ++i)
        g_eng.pfxStack.aEntries[i].bEditFlags = BYTE(0x10 + i);
    g_eng.pfxStack.aEntries[1].hDoc = &m_doc;
    EXPECT_EQ(TokRunEnvQuery(0x4003, nullptr, 0, &c), nullptr) << "in a table, bit 0x2 hits";
    EXPECT_EQ(g_eng.pfx.bEditContext, 0x11) << "the entry of the current document is current again";
}

}  // namespace

// subdocopen_test.cpp: sub-documents end to end: a document with a header code, a note code and
// their text packets; opening, entering, editing, leaving and reopening them, with the heaps and
// the family's shared state checked after each step; a failure injected at every allocation of
// the open; the leave of every sub-document before a command.
#include "format/codestep.h"
#include "engine/doctest.h"
#include "engine/enghooks.h"

#include "engine/reclists.h"
#include "display/lines/dsplists.h"
#include "boxes/seams.h"
#include "display/dspseams.h"
#include "engine/anchors.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/codewriter.h"
#include "engine/deletion.h"
#include "commands/history.h"
#include "docwnd/statusbox.h"
#include "docwnd/windowlock.h"
#include "docwnd/wndstate.h"
#include "commands/taggedregions.h"
#include "core/token.h"
#include "engine/listtable.h"
#include "engine/liststep.h"
#include "format/listrelease.h"
#include "engine/pfxcache.h"
#include "engine/proofsteps.h"
#include "engine/subdocopen.h"
#include "format/state/subdoc.h"
#include "engine/subdocs.h"
#include "engine/subdoctexts.h"
#include "engine/textpackets.h"
#include "engine/textstore.h"
#include "engine/watchedfiles.h"
#include "files/samename.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wio/qmcfile.h"
#include "tools/proofhold.h"
#include "format/fmtstate.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "engine/notices.h"
#include "platform/maker/wds/wds.h"

#include <string>
#include <vector>

namespace {

using BYTES = std::vector<BYTE>;

BYTES Chars(const char* psz)
{
    return BYTES(psz, psz + std::char_traits<char>::length(psz));
}

class SubDocOpen : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        g_fmt = FMTSTATE{};
        m_hMain = Create();
        ASSERT_NE(m_hMain, nullptr);
        m_pArea = g_eng.pfx.pArea;
        Calls();
    }
    void TearDown() override
    {
        // Back to the main document, so that the family goes whole.
        while (EngCurrentParent() != nullptr)
            EngSelectDocument(EngCurrentParent());
        g_eng.redraw.flags = 0;
        g_fmt = FMTSTATE{};
        DocTest::TearDown();
    }

    // A plain text packet {1, 10, length} and the text.
    WORD TextPacket(const char* psz)
    {
        const BYTES text = Chars(psz);
        BYTES data(kPfxTextHeader);
        PfxTextHeaderMake(data.data(), DWORD(text.size()));
        data.insert(data.end(), text.begin(), text.end());
        const DWORD dwId = newPrefix(m_pArea, 8, 0x02, LONG(data.size()));
        EXPECT_NE(dwId, 0u);
        EXPECT_EQ(writePrefixData(m_pArea, dwId, 0, data.data(), LONG(data.size())), LONG(data.size()));
        return WORD(dwId);
    }
    // The text of a packet behind its 10-byte header.
    std::string PacketText(WORD wId) const
    {
        BYTES v(size_t(std::max<LONG>(getPrefixSize(m_pArea, wId), 0)));
        if (!v.empty()) {
            EXPECT_EQ(readPrefixData(m_pArea, wId, 0, v.data(), LONG(v.size())), LONG(v.size()));
        }
        if (v.size() < kPfxTextHeader)
            return "<" + std::to_string(v.size()) + " bytes>";
        return std::string(v.begin() + kPfxTextHeader, v.end());
    }
    // Inserts a structure code with the ids and data at the cursor, which ends after it.
    static void PutCode(BYTE bGroup, BYTE bSubgroup, std::vector<WORD> ids, BYTES data)
    {
        VARCODEDEF def{bGroup, bSubgroup, kVarFlagHasIds, ids.data(), UINT(ids.size()), data.data(), UINT(data.size())};
        const BYTES code = EngVarCodeMake(def);
        ASSERT_FALSE(code.empty());
        EngInsertBytes(code.data(), DWORD(code.size()), 0);
        EngTextMoveForwardLong(LONG(code.size()));
    }
    // In the main text, "xy" and the code between them, the cursor before the code; answers
    // the cursor's offset.
    DWORD CodeInMain(BYTE bGroup, BYTE bSubgroup, std::vector<WORD> ids)
    {
        EXPECT_NE(EngSelectDocument(m_hMain), nullptr);
        PutText("xy");
        EngTextMoveBackLong(1);
        const DWORD dwAt = EngTextCursorOffset();
        PutCode(bGroup, bSubgroup, std::move(ids), {0});
        EngTextMoveBackLong(LONG(EngTextCursorOffset() - dwAt));
        return dwAt;
    }
    static void PutText(const char* psz)
    {
        const BYTES text = Chars(psz);
        EngInsertBytes(text.data(), DWORD(text.size()), 0);
        EngTextMoveForwardLong(LONG(text.size()));
    }
    // The current text, whole.
    static std::string CurrentText()
    {
        const DWORD dwAfter = EngTextCursorDistance();
        EngTextMoveForwardLong(LONG(dwAfter));
        DWORD cb = EngTextLength();
        std::string s(cb, '\0');
        EngTextCopyBefore(reinterpret_cast<BYTE*>(s.data()), 0, &cb);
        s.resize(cb);
        EngTextMoveBackLong(LONG(dwAfter));
        return s;
    }
    // A sub-document of the main text, opened with the main text current.
    DOCSTATE* OpenInMain(WORD wId, WORD wKind)
    {
        EXPECT_NE(EngSelectDocument(m_hMain), nullptr);
        DOCSTATE* h = EngSubDocOpen(wId, wKind, 0);
        EXPECT_NE(h, nullptr);
        return h;
    }
    static WORD Uses(DOCSTATE* h) { return g_eng.aDocNumbers[EngDocFields(h)->bDocNumber].cUses; }

    DOCSTATE* m_hMain = nullptr;
    PFXAREA* m_pArea = nullptr;
};

TEST_F(SubDocOpen, OpenEditLeaveAndReopenANote)
{
    const WORD wNote = TextPacket("note text");
    PutText("ab");
    const HEAPCOUNTS heaps = HeapCounts();
    const DWORD dwAnchor = EngTextCursorOffset();
    // The parent's formatting stands on a later line with a record of its own in hand.
    g_fmt.cLines = 5;
    g_fmt.lineRec.textStart = 999;
    g_fmt.lineRec.topPage = 3000;
    // A table cell of the parent is being edited, with a marker of the parent's text.
    g_eng.doc.editedCell.bKind = 0x01;
    g_eng.doc.editedCell.bByTyping = 1;
    g_eng.doc.editedCell.hMark = 5;

    DOCSTATE* hNote = EngSubDocOpenHere(wNote, kEngKindNote);
    ASSERT_NE(hNote, nullptr);
    EXPECT_EQ(g_fmt.cLines, 0u) << "the note's formatting starts on its own first line";
    EXPECT_EQ(g_fmt.lineRec.textStart, 0u);
    EXPECT_NE(g_fmt.lineRec.topPage, 3000) << "not at the parent line's top";
    // The sub-document is current, with a text and lists of its own and the family's shared state.
    EXPECT_EQ(g_eng.hDocCurrent, hNote);
    EXPECT_EQ(g_eng.doc.hParent, m_hMain);
    EXPECT_EQ(g_eng.doc.wContextKind, kEngKindNote);
    EXPECT_EQ(g_eng.doc.wTextId, wNote);
    EXPECT_EQ(g_eng.doc.pPfxHome, m_hMain->pPfxHome);
    EXPECT_EQ(g_eng.doc.bDocNumber, m_hMain->bDocNumber);
    EXPECT_EQ(g_eng.doc.wAnchorId, wNote);
    EXPECT_EQ(g_eng.doc.hPendingEdit, kEngMarkNone) << "no marker of the parent's text is taken over";
    EXPECT_EQ(g_eng.doc.editedCell.bKind, 0) << "the parent's edited cell stays the parent's";
    EXPECT_EQ(g_eng.doc.editedCell.hMark, EDITEDCELL{}.hMark);
    EXPECT_EQ(m_hMain->editedCell.bKind, 0x01);
    EXPECT_NE(g_eng.doc.pTextBuf, m_hMain->pTextBuf);
    EXPECT_EQ(g_eng.doc.pTextBuf->cbBlock, kEngSubDocTextBlock);
    EXPECT_EQ(g_eng.doc.pTextBuf->pBufEnd - g_eng.doc.pTextBuf->pBufStart, LONG(kEngSubDocTextBytes));
    EXPECT_EQ(g_eng.doc.aLists[0].ppBlocks == m_hMain->aLists[0].ppBlocks && m_hMain->aLists[0].ppBlocks != nullptr, false);
    EXPECT_EQ(Uses(m_hMain), 2);
    ASSERT_EQ(EngSubDocCount(m_hMain), 1u);
    EXPECT_EQ(EngSubDocEntry(m_hMain, 1)->hDoc, hNote);
    EXPECT_EQ(EngSubDocEntry(m_hMain, 1)->dwAnchor, dwAnchor);
    EXPECT_EQ(EngAnchorValue(hNote, wNote), LONG(dwAnchor));
    EXPECT_EQ(Calls({"FmtLoadSubDocText"}),
              "FmtSetInitialFont FmtLoadSubDocText(" + std::to_string(wNote) + ")");
    // The note's own lists were reset for formatting from its top.
    const auto* pSep = static_cast<const NOTESEPLINE*>(EngListRecord(&g_eng.doc.aLists[kDspListNoteSeps], 0));
    ASSERT_NE(pSep, nullptr);
    // The record is packed: its fields are compared as copies, never bound by reference.
    EXPECT_EQ(WORD(pSep->spaceAbove), WORD(kNoteSepDefault.spaceAbove));
    EXPECT_EQ(WORD(pSep->length), WORD(kNoteSepDefault.length));

    // The text is entered and edited in the sub-document, the main text untouched.
    ASSERT_EQ(EngInsertTextFromPacket(), 1);
    PutText("my ");
    EXPECT_EQ(CurrentText(), "my note text");

    // The leave writes it back and the number and record into the note's record.
    g_fmt.bNoteNumber = 7;
    g_fmt.fNoteNumbering = 0;
    std::fill(std::begin(g_fmt.abNoteRecord), std::end(g_fmt.abNoteRecord), BYTE(0xAA));
    EngSubDocLeave();
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
    EXPECT_EQ(CurrentText(), "ab");
    EXPECT_EQ(PacketText(wNote), "my note text");
    EXPECT_EQ(g_fmt.abNoteRecord[0], 7);
    EXPECT_EQ(WdsGetU32(g_fmt.abNoteRecord + 4), 12u);
    for (UINT i = 12; i < 24; ++i)
        EXPECT_EQ(g_fmt.abNoteRecord[i], 0) << "numbering field byte " << i;
    EXPECT_EQ(g_fmt.abNoteRecord[24], 0xAA) << "the formatter's part stays";
    EXPECT_EQ(EngSubDocCount(m_hMain), 0u);
    EXPECT_EQ(Uses(m_hMain), 1);
    EXPECT_EQ(EngAnchorValue(m_hMain, wNote), -1) << "the anchor entry went with the note";
    ClearNotices();
    // The note's laid-out lists stay parked with its packet, where the page's footnote reads them;
    // the main text's list of sub-documents keeps its room once made.
    EXPECT_NE(EngParkedTextLists(wNote), nullptr) << "the note's lists parked with its packet";
    const HEAPCOUNTS afterLeave = HeapCounts();
    EXPECT_GT(afterLeave.cEngine, heaps.cEngine);

    // Reopened, the note reads what was saved; leaving again parks its lists in place of the
    // ones parked before, so nothing is left behind.
    ASSERT_NE(EngSubDocOpenHere(wNote, kEngKindNote), nullptr);
    ASSERT_EQ(EngInsertTextFromPacket(), 1);
    EXPECT_EQ(CurrentText(), "my note text");
    EngSubDocLeave();
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
    ClearNotices();
    EXPECT_EQ(HeapCounts(), afterLeave);
}

TEST_F(SubDocOpen, TheCursorHistoryReopensANotesTextAndForgetsItWhenTheNoteIsReleased)
{
    const WORD wNote = TextPacket("note text");
    PutText("ab");
    const BYTE hInMain = EngMarkHere();
    DOCSTATE* hNote = EngSubDocOpenHere(wNote, kEngKindNote);
    ASSERT_NE(hNote, nullptr);
    ASSERT_EQ(EngInsertTextFromPacket(), 1);
    EngTextMoveForwardLong(4);
    const BYTE hInNote = EngMarkHere();
    // The ring: the main text's place, then the note's, where the cursor stands.
    g_eng.abHistory[0] = hInMain;
    g_eng.ahHistoryDoc[0] = m_hMain;
    g_eng.abHistory[1] = hInNote;
    g_eng.ahHistoryDoc[1] = hNote;
    g_eng.bHistoryIndex = 1;

    CQMToken tok(0x0030);
    EXPECT_EQ(PosGoPrevious(&tok), 0);
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain) << "back into the main text";
    EXPECT_EQ(EngTextCursorOffset(), 2u);
    EXPECT_EQ(g_eng.bHistoryIndex, 0);
    EXPECT_EQ(PosGoNext(&tok), 0);
    EXPECT_EQ(g_eng.hDocCurrent, hNote) << "the note's text made current again";
    EXPECT_EQ(EngTextCursorOffset(), 4u);
    EXPECT_EQ(g_eng.bHistoryIndex, 1);

    EngSubDocLeave();
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
    EXPECT_EQ(g_eng.abHistory[1], kEdtHistoryEmpty) << "the released note's entry is gone";
    EXPECT_EQ(g_eng.bHistoryIndex, 1);
    EXPECT_EQ(g_eng.abHistory[0], hInMain);
    EXPECT_NE(EngMarkSlot(hInMain), nullptr);
    EngMarkFree(hInMain);
    g_eng.abHistory[0] = kEdtHistoryEmpty;
    g_eng.ahHistoryDoc[0] = nullptr;
    g_eng.bHistoryIndex = 0;
    // The moves opened the status handling, which locked the windows for the command.
    while (g_vwWnd.cWindowLock > 0)
        (void)CmdEndWindowLock();
    g_vwStatusBox = VWSTATUSBOX{};
    ClearNotices();
}

TEST_F(SubDocOpen, ANoteWhoseTextCannotBeSavedStaysOpen)
{
    const WORD wNote = TextPacket("x");
    DOCSTATE* hNote = EngSubDocOpenHere(wNote, kEngKindNote);
    ASSERT_NE(hNote, nullptr);
    ASSERT_EQ(deletePrefix(m_pArea, wNote), 0);
    ClearNotices();
    EngSubDocLeave();
    EXPECT_EQ(g_eng.hDocCurrent, hNote);
    EXPECT_EQ(NoticeCodes(), std::vector<WORD>{kEngNoticeTextNotSaved});
    EXPECT_EQ(EngSubDocCount(m_hMain), 1u);
}

TEST_F(SubDocOpen, AFailedAllocationAtEveryStepUndoesTheOpen)
{
    const WORD wNote = TextPacket("n");
    PutText("abc");
    ClearNotices();
    const HEAPCOUNTS heaps = HeapCounts();
    const DWORD dwCursor = EngTextCursorOffset();
    const BYTES index = KeyIndexBytes();
    UINT k = 1;
    DOCSTATE* h = nullptr;
    for (; k < 200; ++k) {
        SCOPED_TRACE("allocation " + std::to_string(k));
        PlatHeapFailAt(nullptr, k);
        h = EngSubDocOpen(wNote, kEngKindNote, 3);
        PlatHeapFailReset();
        if (h != nullptr)
            break;
        EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
        EXPECT_EQ(EngTextCursorOffset(), dwCursor);
        EXPECT_EQ(CurrentText(), "abc");
        EXPECT_EQ(EngSubDocCount(m_hMain), 0u);
        EXPECT_EQ(m_hMain->pSubDocs, nullptr);
        EXPECT_EQ(Uses(m_hMain), 1);
        const std::vector<WORD> notices = NoticeCodes();
        ASSERT_FALSE(notices.empty());
        EXPECT_TRUE(notices.back() == kEngNoticeNoMemory || notices.back() == kEngNoticeNotCurrent)
            << notices.back();
        ClearNotices();
        EXPECT_EQ(KeyIndexBytes(), index);
        EXPECT_EQ(HeapCounts(), heaps);
        if (HasFailure())
            return;
    }
    ASSERT_NE(h, nullptr);
    // The home, the text, the lists' blocks, the list and the anchor's index entry each failed once.
    EXPECT_GE(k, 5u);
    EngSubDocLeave();
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
}

TEST_F(SubDocOpen, SubDocumentsOfOnePacketShareOneAnchorAndTheListedNoteLoadsNoText)
{
    const WORD wA = TextPacket("a");
    DOCSTATE* h1 = EngSubDocOpen(wA, kEngKindNote, 10);
    ASSERT_NE(h1, nullptr);
    ASSERT_NE(EngSelectDocument(m_hMain), nullptr);
    DOCSTATE* h2 = EngSubDocOpen(wA, kEngKindNote2, 20);
    ASSERT_NE(h2, nullptr);
    EXPECT_EQ(EngSubDocEntry(m_hMain, 1)->dwAnchor, 20u);
    EXPECT_EQ(EngSubDocEntry(m_hMain, 2)->dwAnchor, 20u);
    ASSERT_NE(EngSelectDocument(m_hMain), nullptr);
    Calls();
    DOCSTATE* h3 = EngSubDocOpen(TextPacket("b"), kEngKindNoteListed, 30);
    ASSERT_NE(h3, nullptr);
    EXPECT_EQ(Calls({"FmtLoadSubDocText"}).find("FmtLoadSubDocText"), std::string::npos);
    EXPECT_EQ(g_eng.doc.wAnchorId, 0) << "a listed note has no anchor entry";
    EXPECT_EQ(EngFirstSubDocument(m_hMain), h3);
    EXPECT_EQ(EngLookupSubDocument(m_hMain, wA), h1);
    EXPECT_EQ(EngFindOpenSubDoc(m_hMain, wA), nullptr) << "not the last entry, not the note";
    g_eng.hNoteDoc = h2;
    g_eng.wNoteId = wA;
    EXPECT_EQ(EngFindOpenSubDoc(m_hMain, wA), h2);
    g_eng.hNoteDoc = nullptr;
}

TEST_F(SubDocOpen, EnteringTakesOnlyEnterableCodesWithAPacketAndAnOpenText)
{
    const WORD wNote = TextPacket("n");
    const WORD wBox = TextPacket("b");
    // Codes in the main text: a note, an odd-subgroup note code, a plain code, a header code, a
    // note without ids, a box code whose text is not open.
    const std::vector<std::vector<WORD>> ids = {{wNote}, {wNote}, {wNote}, {wNote}, {}, {wBox}};
    struct ROW {
        const char* name;
        BYTE bGroup, bSubgroup;
        BYTE bTextFlags;
        WORD wAnswer;
    } rows[] = {
        {"a note whose text is open", 0xD7, 0, 0, 1},
        {"a note code with an odd subgroup", 0xD7, 1, 0, 0},
        {"a code that holds no sub-document", 0xD4, 0x30, 0, 0},
        {"a header code without its text bits", 0xD6, 0, 0, 0},
        {"a note without a packet", 0xD7, 0, 0, 0},
        {"a box whose text is not open", 0xDF, 0, 0, 0},
        {"a text that refuses entry", 0xD7, 0, kEngTextNoEnter, 0},
    };
    DOCSTATE* hNote = EngSubDocOpen(wNote, kEngKindNote, 0);
    ASSERT_NE(hNote, nullptr);
    ASSERT_NE(EngSelectDocument(m_hMain), nullptr);
    for (size_t i = 0; i < std::size(rows); ++i) {
        const ROW& row = rows[i];
        SCOPED_TRACE(row.name);
        const DWORD dwAt = CodeInMain(row.bGroup, row.bSubgroup, i < ids.size() ? ids[i] : ids[0]);
        g_eng.pText->bFlags = row.bTextFlags;
        EXPECT_EQ(EngSubDocEnterAtCursor(), row.wAnswer);
        g_eng.doc.pTextBuf->bFlags = 0;
        if (row.wAnswer == 1) {
            EXPECT_EQ(g_eng.hDocCurrent, hNote);
            continue;
        }
        EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
        EXPECT_EQ(EngTextCursorOffset(), dwAt) << "the cursor is back at its place";
    }
}

TEST_F(SubDocOpen, AProofingRunStepsIntoANoteAtItsTop)
{
    const WORD wNote = TextPacket("note");
    DOCSTATE* hNote = EngSubDocOpen(wNote, kEngKindNote, 0);
    ASSERT_NE(hNote, nullptr);
    struct ROW {
        const char* name;
        BYTE bActive;
        BYTE fBusy;
        WORD wStatus;
        BYTE bState;
        DWORD cbWritten;   // the kind 3 code written at the note's top and stepped over
    } rows[] = {
        {"every tool active: done", 0x03, 1, kPrfRunDone, 0x03, 0},
        {"a tool missing, not busy: open, nothing written", 0x01, 0, kPrfRunOpen, 0x01, 0},
        {"a tool missing, busy: a kind 3 code for it", 0x01, 1, kPrfRunOpen, 0x01, 16},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        (void)CodeInMain(0xD7, 0, {wNote});
        g_eng.bToolsActive = row.bActive;
        PRFRUN run{};
        run.bTools = 0x03;
        run.fBusy = row.fBusy;
        run.fSecondCall = 1;
        EXPECT_EQ(EngProofStepSubDoc(&run), 0);
        EXPECT_EQ(g_eng.hDocCurrent, hNote);
        EXPECT_EQ(run.fSecondCall, 0);
        EXPECT_EQ(run.wStatus, row.wStatus);
        EXPECT_EQ(run.bState, row.bState);
        EXPECT_EQ(EngTextCursorOffset(), row.cbWritten) << "at the note's top, after a code written";
        const std::string text = CurrentText();
        const bool fStateCode = text.size() >= 16 && BYTE(text[0]) == 0xD4 && BYTE(text[1]) == 0x5F;
        EXPECT_EQ(fStateCode, row.cbWritten != 0);
        if (fStateCode) {
            EXPECT_EQ(BYTE(text[7]), 3) << "kind 3";
            EXPECT_EQ(BYTE(text[12]), 0x02) << "for the missing tool";
        }
    }
    g_eng.bToolsActive = 0;
}

// Leaving for the parent's anchor climbs one level a call: the parent current, the cursor at the
// anchor (after its code when asked), the sub-document still open and listed; in the main text
// nothing is left.
TEST_F(SubDocOpen, LeavingForTheAnchorClimbsOneLevelACall)
{
    const WORD wNote = TextPacket("note");
    const WORD wInner = TextPacket("inner");
    const DWORD dwAnchor = CodeInMain(0xD7, 0, {wNote});
    DOCSTATE* hNote = EngSubDocOpenHere(wNote, kEngKindNote);
    ASSERT_NE(hNote, nullptr);
    PutText("abc");
    DOCSTATE* hInner = EngSubDocOpenHere(wInner, kEngKindComment);
    ASSERT_NE(hInner, nullptr);
    ASSERT_EQ(g_eng.hDocCurrent, hInner);

    EXPECT_EQ(FmtLeaveToParentAnchor(0, 0), 1);
    EXPECT_EQ(g_eng.hDocCurrent, hNote) << "one level up";
    EXPECT_EQ(EngTextCursorOffset(), 3u) << "at the inner text's anchor, after \"abc\"";
    EXPECT_EQ(FmtLeaveToParentAnchor(0, 1), 1);
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
    EXPECT_GT(EngTextCursorOffset(), dwAnchor) << "stepped over the note's code";
    EXPECT_EQ(EngSubDocCount(m_hMain), 1u) << "the note stays open and listed";
    EXPECT_EQ(FmtLeaveToParentAnchor(0, 0), 0) << "the main text has no parent";
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);

    // Back in the note without the step: the cursor stands before the note's code.
    ASSERT_NE(EngSelectDocument(hNote), nullptr);
    EXPECT_EQ(FmtLeaveToParentAnchor(0, 0), 1);
    EXPECT_EQ(EngTextCursorOffset(), dwAnchor);
}

// A proofing run's move to the top (kind 4) leaves every open sub-document for the main text.
TEST_F(SubDocOpen, AProofingRunLeavesItsNotesForTheMainTextsTop)
{
    const WORD wNote = TextPacket("note");
    (void)CodeInMain(0xD7, 0, {wNote});
    DOCSTATE* hNote = EngSubDocOpenHere(wNote, kEngKindNote);
    ASSERT_NE(hNote, nullptr);
    g_eng.doc.wEditState = 5;
    PRFRUN run{};
    EngProofGotoWord(&run, 4, kEngMarkNone);
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain) << "not the note's top";
    EXPECT_EQ(run.fSubDocStep, 1);
    EXPECT_EQ(EngTextCursorOffset(), 0u);
}

// The box engine's owner routine as the engine reaches it, through its hook: a stand-in that
// notes the code it was asked about and answers as told, for the length of one of these.
struct BoxOwnerAsked {
    explicit BoxOwnerAsked(int nAnswer) : m_pfnWas(g_engHooks.pfnBoxEnterCodeText)
    {
        s_nAnswer = nAnswer;
        s_wAsked = 0;
        g_engHooks.pfnBoxEnterCodeText = [](WORD wCode) {
            s_wAsked = wCode;
            return s_nAnswer;
        };
    }
    ~BoxOwnerAsked() { g_engHooks.pfnBoxEnterCodeText = m_pfnWas; }
    BoxOwnerAsked(const BoxOwnerAsked&) = delete;
    BoxOwnerAsked& operator=(const BoxOwnerAsked&) = delete;
    static inline int s_nAnswer = 1;
    static inline WORD s_wAsked = 0;

private:
    int (*m_pfnWas)(WORD);
};

TEST_F(SubDocOpen, TheOwnerOfTheCodeAfterTheCursorEntersItOrObjects)
{
    const WORD wNote = TextPacket("n");
    const WORD wHeader = TextPacket("h");
    struct ROW {
        const char* name;
        BYTE bGroup, bSubgroup;   // 0: plain text after the cursor
        BYTE bTextFlags;
        BOOL fBoxRefuses;
        int nAnswer;
        WORD wKindAfter;          // the kind of the document current afterwards (0 the main text)
        bool fBoxAsked;           // the box engine's owner routine asked
    } rows[] = {
        {"plain text: no owner to object", 0, 0, 0, FALSE, 1, 0, false},
        {"a code that holds no text", 0xD4, 0x30, 0, FALSE, 1, 0, false},
        {"a note is entered", 0xD7, 0, 0, FALSE, 1, kEngKindNote, false},
        {"a note in a text that refuses entry", 0xD7, 0, kEngTextNoEnter, FALSE, 0, 0, false},
        {"a header is opened by its owner", 0xD6, 1, 0, FALSE, 1, 4, false},
        {"a box is asked of the box engine", 0xDF, 0, 0, FALSE, 1, 0, true},
        {"a box that refuses", 0xDF, 0, 0, TRUE, 0, 0, true},
    };
    DOCSTATE* hNote = EngSubDocOpen(wNote, kEngKindNote, 0);
    ASSERT_NE(hNote, nullptr);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(EngSelectDocument(m_hMain), nullptr);
        PutText("xy");
        EngTextMoveBackLong(1);
        const DWORD dwAt = EngTextCursorOffset();
        if (row.bGroup != 0) {
            PutCode(row.bGroup, row.bSubgroup, {row.bGroup == 0xD6 ? wHeader : wNote}, {0});
            EngTextMoveBackLong(LONG(EngTextCursorOffset() - dwAt));
        }
        g_eng.pText->bFlags = row.bTextFlags;
        const BoxOwnerAsked owner(row.fBoxRefuses ? 0 : 1);
        BYTE bGroup = 0xEE;
        EXPECT_EQ(EngCodeHandlerAllows(&bGroup), row.nAnswer);
        m_hMain->pTextBuf->bFlags = 0;
        const bool fEnterable = row.bGroup != 0 && row.bGroup != 0xD4;
        EXPECT_EQ(bGroup, fEnterable ? row.bGroup : 0) << "the group of the code asked";
        EXPECT_EQ(EngCurrentParent() != nullptr ? g_eng.doc.wContextKind : 0, row.wKindAfter);
        if (row.wKindAfter == kEngKindNote) {
            EXPECT_EQ(g_eng.hDocCurrent, hNote);
        }
        if (row.wKindAfter == 0) {
            EXPECT_EQ(EngTextCursorOffset(), dwAt) << "the cursor stays at its place";
        }
        EXPECT_EQ(BoxOwnerAsked::s_wAsked, row.fBoxAsked ? WORD(0xDF | (row.bSubgroup << 8)) : 0)
            << "the box code handed to its owner";
    }
}

// The tagged-region walk (0x03D9) enters each substructure it passes through its owner and comes
// back out: the walk ends in the main text with the cursor where it was.
TEST_F(SubDocOpen, RegionWalkEntersSubstructuresAndComesBack)
{
    const WORD wNote = TextPacket("note");
    ASSERT_NE(EngSubDocOpen(wNote, kEngKindNote, 0), nullptr);
    const DWORD dwAt = CodeInMain(0xD7, 0, {wNote});
    PutCode(0xDF, 0, {wNote}, {0});
    EngTextMoveBackLong(LONG(EngTextCursorOffset() - dwAt));
    const std::string before = CurrentText();
    g_fmt.grp.wCommentId = 3;
    const BoxOwnerAsked owner(0);
    CQMToken tok(0x03D9);
    EXPECT_EQ(EdtRegionsRewalk(&tok), 0);
    EXPECT_EQ(g_fmt.grp.wCommentId, 0);
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
    EXPECT_EQ(EngTextCursorOffset(), dwAt);
    EXPECT_EQ(CurrentText(), before);
    // The box's owner was asked too; it refused, and the walk stepped over its code.
    EXPECT_EQ(BoxOwnerAsked::s_wAsked, 0xDF);
}

TEST_F(SubDocOpen, LookingASubDocumentUpByItsPacketMakesItCurrent)
{
    const WORD wA = TextPacket("a");
    const WORD wB = TextPacket("b");
    const WORD wNone = TextPacket("c");
    DOCSTATE* hA = OpenInMain(wA, kEngKindNote);
    DOCSTATE* hB = OpenInMain(wB, kEngKindNote2);
    ASSERT_TRUE(hA != nullptr && hB != nullptr);
    // From the sub-document B, A is found in the parent's list.
    EXPECT_EQ(PfxSetCurrentLookup(wA), 1);
    EXPECT_EQ(g_eng.hDocCurrent, hA);
    EXPECT_EQ(PfxSetCurrentLookup(wA), 1) << "already current";
    EXPECT_EQ(g_eng.hDocCurrent, hA);
    // Nothing open for the packet, and id 0: nothing changes.
    EXPECT_EQ(PfxSetCurrentLookup(wNone), 0);
    EXPECT_EQ(PfxSetCurrentLookup(0), 0);
    EXPECT_EQ(g_eng.hDocCurrent, hA);
    // From the main text, its own list.
    ASSERT_NE(EngSelectDocument(m_hMain), nullptr);
    EXPECT_EQ(PfxSetCurrentLookup(wB), 1);
    EXPECT_EQ(g_eng.hDocCurrent, hB);
}

TEST_F(SubDocOpen, OpenWithTextLoadsThePacketOrReleasesTheSubDocUnsaved)
{
    const WORD wText = TextPacket("abc");
    const WORD wEmpty = TextPacket("");
    const BYTES damaged = {1, 0, 10, 0, 9, 0, 0, 0};    // a header cut short
    const DWORD dwDamaged = newPrefix(m_pArea, 8, 0x02, LONG(damaged.size()));
    ASSERT_EQ(writePrefixData(m_pArea, dwDamaged, 0, damaged.data(), LONG(damaged.size())), LONG(damaged.size()));
    struct ROW {
        const char* pszName;
        WORD wId;
        bool fOpens;
        const char* pszText;
    };
    const ROW rows[] = {
        {"a text", wText, true, "abc"},
        {"an empty text", wEmpty, true, ""},
        {"a damaged packet", WORD(dwDamaged), false, ""},
    };
    PutText("xy");
    // A first open makes the parent's sub-document list, which stays for the next ones.
    ASSERT_NE(EngSubDocOpenHere(wEmpty, kEngKindComment), nullptr);
    ASSERT_EQ(EngSubDocLeaveToParent(/*bSave=*/false), 1);
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        ASSERT_NE(EngSelectDocument(m_hMain), nullptr);
        const HEAPCOUNTS heaps = HeapCounts();
        const WORD cUses = Uses(m_hMain);
        const std::string packet = PacketText(r.wId);
        DOCSTATE* h = EngSubDocOpenWithText(r.wId, kEngKindComment);
        EXPECT_EQ(h != nullptr, r.fOpens);
        if (h != nullptr) {
            EXPECT_EQ(g_eng.hDocCurrent, h);
            EXPECT_EQ(CurrentText(), r.pszText);
            EXPECT_EQ(EngTextCursorOffset(), 0u);
            ASSERT_EQ(EngSubDocLeaveToParent(/*bSave=*/true), 1);
        }
        EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
        EXPECT_EQ(EngSubDocCount(m_hMain), 0u);
        EXPECT_EQ(Uses(m_hMain), cUses);
        EXPECT_EQ(HeapCounts(), heaps);
        EXPECT_EQ(PacketText(r.wId), packet) << "the packet keeps its text";
    }
}

TEST_F(SubDocOpen, ATextBehindAChildListKeepsTheListAndTheTextOverSaveAndReopen)
{
    const WORD wChild = TextPacket("child");
    // {1 child, its id}, then the header {1 section, text at 14, 4 bytes}, then the text.
    BYTES data = {1, 0, BYTE(wChild), BYTE(wChild >> 8)};
    BYTES header(kPfxTextHeader);
    PfxTextHeaderMake(header.data(), 4);
    WdsPutU32(header.data() + 2, DWORD(data.size() + kPfxTextHeader));
    data.insert(data.end(), header.begin(), header.end());
    const BYTES text = Chars("text");
    data.insert(data.end(), text.begin(), text.end());
    const DWORD dwId = newPrefix(m_pArea, 8, BYTE(kPfxFlagChildList | kPfxFlagText), LONG(data.size()));
    ASSERT_NE(dwId, 0u);
    ASSERT_EQ(writePrefixData(m_pArea, dwId, 0, data.data(), LONG(data.size())), LONG(data.size()));
    ASSERT_EQ(incrementPrefixCount(m_pArea, wChild), 0);
    const LONG cChildUses = getPrefixCount(m_pArea, wChild);
    PutText("xy");

    DOCSTATE* h = EngSubDocOpenWithText(WORD(dwId), kEngKindComment);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(CurrentText(), "text");
    PutText("my ");
    ASSERT_EQ(EngSubDocLeaveToParent(/*bSave=*/true), 1);
    // The list stands as it was, and the header behind it points at the new text.
    BYTES after(size_t(std::max<LONG>(getPrefixSize(m_pArea, dwId), 0)));
    ASSERT_EQ(after.size(), 4 + kPfxTextHeader + 7);
    ASSERT_EQ(readPrefixData(m_pArea, dwId, 0, after.data(), LONG(after.size())), LONG(after.size()));
    EXPECT_EQ(BYTES(after.begin(), after.begin() + 4), BYTES(data.begin(), data.begin() + 4));
    EXPECT_EQ(getPrefixFlags(m_pArea, dwId), kPfxFlagChildList | kPfxFlagText);
    EXPECT_EQ(WdsGetU32(after.data() + 4 + 2), 4 + kPfxTextHeader) << "the text's offset counts the list";
    EXPECT_EQ(std::string(after.begin() + 4 + kPfxTextHeader, after.end()), "my text");
    EXPECT_EQ(getPrefixCount(m_pArea, wChild), cChildUses);

    // Opened again, the text is the one saved; a second save changes nothing.
    ASSERT_NE(EngSelectDocument(m_hMain), nullptr);
    ASSERT_NE(EngSubDocOpenWithText(WORD(dwId), kEngKindComment), nullptr);
    EXPECT_EQ(CurrentText(), "my text");
    ASSERT_EQ(EngSubDocLeaveToParent(/*bSave=*/true), 1);
    BYTES again(after.size());
    ASSERT_EQ(getPrefixSize(m_pArea, dwId), LONG(after.size()));
    ASSERT_EQ(readPrefixData(m_pArea, dwId, 0, again.data(), LONG(again.size())), LONG(again.size()));
    EXPECT_EQ(again, after);
}

TEST_F(SubDocOpen, ACellsTextIsOpenedOnceAndFoundAgainByItsListOrItsAnchor)
{
    const WORD wCell = TextPacket("cell text");
    const WORD wNote = TextPacket("n");
    PutText("ab");
    // First: no text yet, one is opened at the cursor; the turn 3 and a half turn give 1.
    g_fmt.bTextTurn = 3;
    ENGCELLTEXT cell{wCell, 0x08, 77, 78, 0};
    DOCSTATE* hCell = EngTableTextOpen(&cell);
    ASSERT_NE(hCell, nullptr);
    EXPECT_EQ(g_eng.hDocCurrent, hCell);
    EXPECT_EQ(g_eng.doc.wContextKind, kEngKindTableText);
    EXPECT_EQ(g_eng.doc.hParent, m_hMain);
    EXPECT_EQ(g_fmt.bTextTurn, 1);
    EXPECT_EQ(CurrentText(), "cell text") << "the cell's text is loaded from its packet";
    EXPECT_EQ(cell.dwCursor, EngTextCursorOffset());
    EXPECT_EQ(cell.dwCursorOther, cell.dwCursor);
    ASSERT_NE(cell.hMark, kEngMarkNone);
    EngMarkFree(cell.hMark);
    EXPECT_EQ(EngSubDocCount(m_hMain), 1u);

    struct ROW {
        const char* name;
        bool fFromNote;       // asked from another sub-document, whose list does not hold it
        BYTE bTurnBefore, bAngle, bTurnAfter;
    } rows[] = {
        {"listed by the main text", false, 5, 0x04, 1},
        {"named by the packet's anchor entry", true, 2, 0x0C, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(EngSelectDocument(m_hMain), nullptr);
        if (row.fFromNote) {
            ASSERT_NE(EngSubDocOpen(wNote, kEngKindNote, 0), nullptr);
        }
        const UINT cListed = EngSubDocCount(m_hMain);
        g_fmt.bTextTurn = row.bTurnBefore;
        ENGCELLTEXT again{wCell, row.bAngle, 0, 0, 0};
        EXPECT_EQ(EngTableTextOpen(&again), hCell) << "no second text for the cell";
        EXPECT_EQ(g_eng.hDocCurrent, hCell);
        EXPECT_EQ(EngSubDocCount(m_hMain), cListed);
        EXPECT_EQ(g_fmt.bTextTurn, row.bTurnAfter);
        EngMarkFree(again.hMark);
    }
    // A cell without a packet has no text; the current document stays.
    DOCSTATE* hWas = g_eng.hDocCurrent;
    ENGCELLTEXT none{0, 0, 0, 0, 0};
    EXPECT_EQ(EngTableTextOpen(&none), nullptr);
    EXPECT_EQ(none.hMark, kEngMarkNone);
    EXPECT_EQ(g_eng.hDocCurrent, hWas);
}

TEST_F(SubDocOpen, HeaderOpensWithItsHeightAndClosesIntoItsRecord)
{
    g_fmt.fHasPageDef = 1;
    FMTPAGEDEF& def = g_fmt.pageDef;
    def.lPageLength = 13200;
    def.lTopMargin = 1200;
    def.lBottomMargin = 600;
    def.lTextTop = 2400;
    def.lTextBottom = 9000;
    def.lWidth = 7000;
    g_fmt.headers.resize(2);
    g_fmt.iHeaderCurrent = 1;
    struct ROW {
        const char* name;
        BYTE bSubgroup;
        BYTE bOption;
        BYTE bHeaderState;
        WORD wKind;
        LONG lHeight;
        bool fSecond;
    } rows[] = {
        {"header A", 0, 0x00, 0, 3, 9000 - 1200, false},
        {"header B, second id not asked", 1, 0x80, 0, 4, 9000 - 1200, false},
        {"footer A, second id", 2, 0x80, 1, 5, 13200 - 2400 - 600, true},
        {"footer B, state without the option bit", 3, 0x00, 1, 6, 13200 - 2400 - 600, false},
        {"watermark A", 4, 0, 0, 7, 13200 - 600 - 1200, false},
        {"the third watermark", 6, 0, 0, 21, 13200 - 600 - 1200, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        def.lTextTop = 2400;
        def.lTextBottom = 9000;
        g_eng.bHeaderState = row.bHeaderState;
        g_eng.bFmtState = 0;
        const WORD wFirst = TextPacket("first header");
        const WORD wSecond = TextPacket("second header");
        const DWORD dwAt = EngTextCursorOffset();
        PutCode(0xD6, row.bSubgroup, {wFirst, wSecond}, {row.bOption, 0});
        EngTextMoveBackLong(LONG(EngTextCursorOffset() - dwAt));
        Calls();
        ASSERT_EQ(EngOpenHeaderFooterHere(), 1);
        const WORD wId = row.fSecond ? wSecond : wFirst;
        EXPECT_EQ(g_eng.doc.wContextKind, row.wKind);
        EXPECT_EQ(g_eng.doc.wTextId, wId);
        EXPECT_EQ(g_eng.wNoteId, wId);
        EXPECT_EQ(CurrentText(), row.fSecond ? "second header" : "first header");
        EXPECT_EQ(EngTextCursorOffset(), 0u);
        EXPECT_EQ(def.lTextTop, 1200);
        EXPECT_EQ(def.lTextBottom, 1200 + row.lHeight);
        // The page defaults were reset twice, last without a page end: the line record is open
        // with no break flags.
        EXPECT_EQ(g_fmt.lineRec.kindFlags, 0);
        const auto* pSep = static_cast<const NOTESEPLINE*>(EngListRecord(&g_eng.doc.aLists[kDspListNoteSeps], 0));
        ASSERT_NE(pSep, nullptr);
        EXPECT_EQ(WORD(pSep->length), WORD(kNoteSepDefault.length));

        // Edited, the option changed, and closed.
        PutText("X");
        g_eng.bHeaderOption = BYTE(row.bOption ^ 0x01);
        g_fmt.lTextHeightMeasure = 0;
        def.lBottom = 500;
        def.lMinHeight = 100;
        def.lSpacingAllowance = 0;
        ASSERT_EQ(EngCloseHeaderFooter(), 1);
        EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
        EXPECT_EQ(EngTextCursorOffset(), dwAt);
        EXPECT_EQ(PacketText(wId), std::string("X") + (row.fSecond ? "second header" : "first header"));
        VARCODEVIEW v{};
        ASSERT_TRUE(EngVarCodeAtCursor(&v));
        EXPECT_EQ(v.pData[0], BYTE(row.bOption ^ 0x01)) << "the changed option is written back";
        EXPECT_EQ(g_eng.bFmtState, kEngHeaderOptionChanged);
        const FMTHEADERREC& rec = g_fmt.headers[1];
        EXPECT_EQ(rec.wPacketId, wId);
        EXPECT_EQ(rec.lWidth, 7000);
        EXPECT_EQ(rec.lHeight, 1000);
        EXPECT_EQ(rec.lOverflow, row.wKind == 5 || row.wKind == 6 ? 0 : 1000) << "footers are not limited";
        EXPECT_EQ(EngSubDocCount(m_hMain), 0u);
        // Parked in its packet's cache entry until the packet goes.
        const PFXCACHEENTRY* pEntry = PfxCacheGet(wId);
        ASSERT_NE(pEntry, nullptr);
        EXPECT_NE(pEntry->pParked, nullptr);
        EngTextMoveForwardLong(LONG(EngTextCursorOffset() + v.cbTotal - dwAt));
    }
}

TEST_F(SubDocOpen, LeavingAllWalksUpByKindAndStopsAtStyleContents)
{
    struct ROW {
        const char* name;
        std::vector<WORD> kinds;     // outermost first
        size_t cLeft;                // levels left
        bool fFlagged;               // the parent reached has reformat flag 0x08
    } rows[] = {
        {"a note", {1}, 1, true},
        {"a header in a box text", {10, 3}, 2, true},
        {"reference text saves and leaves no flag", {9}, 1, false},
        {"box content is left without a save", {12}, 1, true},
        {"style contents stop the walk", {16, 13}, 1, true},
        {"an unknown kind stops at once", {17}, 0, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(EngSelectDocument(m_hMain), nullptr);
        std::vector<DOCSTATE*> chain{m_hMain};
        std::vector<WORD> ids;
        for (WORD wKind : row.kinds) {
            ids.push_back(TextPacket("t"));
            DOCSTATE* h = EngSubDocOpenHere(ids.back(), wKind);
            ASSERT_NE(h, nullptr);
            ASSERT_EQ(EngInsertTextFromPacket(), 1);
            PutText("+");
            chain.push_back(h);
        }
        for (DOCSTATE* h : chain)
            EngDocFields(h)->bFmtFlags &= BYTE(~kEngFmtReformat);
        g_eng.redraw.flags = 0x81;
        EngLeaveAllSubDocs();
        DOCSTATE* hReached = chain[chain.size() - 1 - row.cLeft];
        EXPECT_EQ(g_eng.hDocCurrent, hReached);
        EXPECT_EQ(g_eng.doc.bFmtFlags & kEngFmtReformat, row.fFlagged && row.cLeft != 0 ? kEngFmtReformat : 0);
        EXPECT_EQ(g_eng.redraw.flags, row.cLeft != 0 ? 0x84 : 0x81);
        for (size_t i = 0; i < ids.size(); ++i) {
            const bool fLeft = i + row.cLeft >= ids.size();
            const bool fSaved = fLeft && row.kinds[i] != kEngKindBoxContent;
            EXPECT_EQ(PacketText(ids[i]), fSaved ? "+t" : "t") << "level " << i;
        }
        // The sub-documents stay open: the executor's walk releases them.
        while (EngCurrentParent() != nullptr)
            EngSelectDocument(EngCurrentParent());
        for (size_t i = chain.size() - 1; i > 0; --i)
            EngReleaseDocument(chain[i]);
        ClearNotices();
    }
}

TEST_F(SubDocOpen, TheExecutorsWalkLeavesLevelsByEntryNumber)
{
    const WORD wA = TextPacket("a");
    const WORD wB = TextPacket("b");
    ASSERT_NE(EngSubDocOpenHere(TextPacket("z"), kEngKindNote), nullptr);
    ASSERT_NE(EngSelectDocument(m_hMain), nullptr);
    DOCSTATE* hA = EngSubDocOpenHere(wA, kEngKindBoxText);
    ASSERT_NE(hA, nullptr);
    ASSERT_NE(EngSubDocOpenHere(wB, kEngKindComment), nullptr);
    EXPECT_EQ(EngSubDocInnermostKind(), kEngKindComment);
    EXPECT_EQ(EngLeaveSubDocLevel(), 1) << "the comment is the first entry of the box text's list";
    EXPECT_EQ(g_eng.hDocCurrent, hA);
    EXPECT_EQ(EngSubDocInnermostKind(), kEngKindBoxText);
    EXPECT_EQ(EngLeaveSubDocLevel(), 2) << "the box text is the main text's second entry";
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
    EXPECT_EQ(EngSubDocInnermostKind(), 0);
    EXPECT_EQ(EngLeaveSubDocLevel(), 0);
    EXPECT_EQ(EngSubDocCount(m_hMain), 1u);
}

TEST_F(SubDocOpen, ParkedListsGoWithThePacketAndModeZeroParksNothing)
{
    // A packet made and deleted first, so that the area's own tables have grown already.
    ASSERT_EQ(deletePrefix(m_pArea, TextPacket("warm")), 0);
    ClearNotices();
    HEAPCOUNTS heaps = HeapCounts();
    ++heaps.cEngine;   // the main text's list of sub-documents, which keeps its room
    const WORD wNote = TextPacket("p");
    DOCSTATE* h = EngSubDocOpenHere(wNote, kEngKindNote);
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(EngInsertTextFromPacket(), 1);
    // Mode 0 keeps the live lists and parks nothing.
    DAMLIST* pLive = &g_eng.doc.aLists[0];
    BYTE** ppBlocks = pLive->ppBlocks;
    EXPECT_EQ(EngParkTextStore(0), 0);
    EXPECT_EQ(g_eng.doc.aLists[0].ppBlocks, ppBlocks);
    const PFXCACHEENTRY* pEntry = PfxCacheGet(wNote);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(pEntry->pParked, nullptr);
    // Mode 1: the copy holds the lists, the engine has fresh ones and keeps list 9. The close
    // formats the text to its end, where the completion lays out the last line: formatted there
    // first, the close changes none of the engine's own lists.
    for (int i = 0; i < 64 && !EngTextCursorAtEnd(); ++i)
        (void)FmtCodeAdvance();
    EXPECT_EQ(FmtCodeAdvance(), 0);
    BYTE** ppLines = g_eng.doc.aLists[kEngLineList].ppBlocks;
    ASSERT_EQ(EngCloseSubDocText(1), 1);
    EXPECT_NE(Calls({"StyTreeTextClosed"}).find("StyTreeTextClosed(" + std::to_string(wNote) + ")"), std::string::npos);
    ASSERT_NE(pEntry->pParked, nullptr);
    EXPECT_EQ(pEntry->pParked->aLists[0].ppBlocks, ppBlocks);
    EXPECT_NE(g_eng.doc.aLists[0].ppBlocks, ppBlocks);
    EXPECT_EQ(g_eng.doc.aLists[kEngLineList].ppBlocks, ppLines);
    // A text whose packet has no cache entry is not parked: the live lists stay and are locked.
    g_eng.doc.wTextId = 0xFFF0;
    BYTE** ppNow = g_eng.doc.aLists[0].ppBlocks;
    EXPECT_EQ(EngParkTextStore(1), 0);
    EXPECT_EQ(g_eng.doc.aLists[0].ppBlocks, ppNow);
    g_eng.doc.wTextId = wNote;
    // Leaving releases the sub-document; deleting the packet frees the parked lists once.
    ASSERT_NE(EngSelectDocument(m_hMain), nullptr);
    EngReleaseDocument(h);
    Calls();
    ASSERT_EQ(deletePrefix(m_pArea, wNote), 0);
    EXPECT_EQ(Calls({"FmtReleaseListRecords"}), "FmtReleaseListRecords(5) FmtReleaseListRecords(7) "
                                                "FmtReleaseListRecords(16) FmtReleaseListRecords(17) "
                                                "FmtReleaseListRecords(21)");
    ClearNotices();
    EXPECT_EQ(HeapCounts(), heaps);
}

TEST_F(SubDocOpen, TrimmingCutsListsBackToTheNextPageAndReleasesOwnedEntries)
{
    DAMLIST lists[kEngTextLists];
    DWORD adw[kEngTextLists];
    ASSERT_TRUE(EngInitDocLists(lists, adw));
    // Five records in lists 3, 5, 13 and 14.
    for (UINT i : {3u, 5u, 13u, 14u}) {
        for (int n = 0; n < 5; ++n)
            ASSERT_TRUE(DAMexpand(&lists[i], nullptr, nullptr));
    }
    adw[kEngPageList] = 0;
    adw[3] = 1;
    g_fmt.listStarts.assign(2, {});
    g_fmt.listStarts[1][5] = 2;
    g_fmt.listStarts[1][13] = 1;
    g_fmt.listStarts[1][14] = 0;
    g_fmt.cTrimBase = 4;
    g_fmt.cTrimReached = 5;
    Calls();
    EngTrimTextLists(lists, adw);
    EXPECT_EQ(Calls({"FmtReleaseListRecord"}), "FmtReleaseListRecord(5) FmtReleaseListRecord(5) FmtReleaseListRecord(5)");
    EXPECT_EQ(lists[5].cRecords, 2u);
    EXPECT_EQ(lists[13].cRecords, 2u) << "one past the recorded entry";
    EXPECT_EQ(lists[14].cRecords, 0u) << "nothing kept when nothing is recorded";
    EXPECT_EQ(lists[3].cRecords, 3u) << "its own position moved by the counters";
    // Without a next page nothing is cut.
    adw[kEngPageList] = 1;
    EngTrimTextLists(lists, adw);
    EXPECT_EQ(lists[5].cRecords, 2u);
    EXPECT_EQ(EngTrimListEntries(&lists[5], 5, 2, 9, FmtReleaseListRecord), 0);
    EXPECT_EQ(EngTrimListEntries(&lists[5], 5, 1, 9, FmtReleaseListRecord), 1);
    EXPECT_EQ(Calls({"FmtReleaseListRecord"}), "FmtReleaseListRecord(5)");
    for (DAMLIST& l : lists)
        DAMreset(&l);
}

TEST_F(SubDocOpen, MeasuringBringsTheLineRecordsIntoTheDocument)
{
    // An open box text with three line records measures in place and returns to its marker.
    const WORD wBox = TextPacket("box");
    PutText("ab");
    const DWORD dwCode = EngTextCursorOffset();
    PutCode(0xDF, 0, {wBox}, {0});
    EngTextMoveBackLong(LONG(EngTextCursorOffset() - dwCode));
    DOCSTATE* hBox = EngSubDocOpenHere(wBox, kEngKindBoxText);
    ASSERT_NE(hBox, nullptr);
    ASSERT_EQ(EngInsertTextFromPacket(), 1);
    EngTextMoveForwardLong(2);
    DAMLIST& boxLines = g_eng.doc.aLists[kEngLineList];
    ASSERT_EQ(EngDamEnsureBlock(&boxLines), 1);
    DAMtrunc(&boxLines, 0);
    for (BYTE n = 1; n <= 3; ++n) {
        std::vector<BYTE> rec(boxLines.cbRecord, n);
        ASSERT_TRUE(DAMexpand(&boxLines, rec.data(), nullptr));
    }
    ASSERT_NE(DAMlockx(&boxLines, 0), nullptr);
    ASSERT_NE(EngSelectDocument(m_hMain), nullptr);
    g_eng.bSubDocState = 0x01;
    g_eng.bEditFlags = 0;
    ASSERT_EQ(EngMeasureSubDoc(), 1);
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
    EXPECT_EQ(g_eng.bSubDocState, 0x01);
    EXPECT_EQ(g_eng.bEditFlags & kEngEditFlagRedisplay, kEngEditFlagRedisplay);
    DAMLIST& lines = g_eng.doc.aLists[kEngLineList];
    ASSERT_GE(lines.cRecords, 3u);
    const auto* p = static_cast<const BYTE*>(lines.pCurrent);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(WdsGetU16(p + kEngLineRecCountAt), 2);
    EXPECT_EQ(WdsGetU16(p + kEngLineRecPacketAt), wBox);
    EXPECT_EQ(WdsGetU16(p + kEngLineRecWidthAt), WORD(g_fmt.lineWidth)) << "the width where the measure ended";
    EXPECT_EQ(p[1], 1) << "the first record's own bytes stay";
    EXPECT_EQ(static_cast<const BYTE*>(DAMlock(&lines, lines.iCurrent + 2))[0], 3);
    EXPECT_EQ(EngLookupSubDocument(m_hMain, wBox), hBox) << "an open sub-document stays open";
    ASSERT_NE(EngSelectDocument(hBox), nullptr);
    EXPECT_EQ(EngTextCursorOffset(), 2u) << "back at its marker";
    ASSERT_NE(EngSelectDocument(m_hMain), nullptr);

    // A closed note is opened, measured, saved, parked and released again.
    const WORD wNote = TextPacket("note");
    const DWORD dwNote = EngTextCursorOffset();
    PutCode(0xD7, 0, {wNote}, {0});
    EngTextMoveBackLong(LONG(EngTextCursorOffset() - dwNote));
    g_eng.fMeasureClearsWords = 1;
    ASSERT_EQ(EngMeasureSubDoc(), 1);
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
    EXPECT_EQ(EngLookupSubDocument(m_hMain, wNote), nullptr);
    EXPECT_EQ(PacketText(wNote), "note");
    const PFXCACHEENTRY* pEntry = PfxCacheGet(wNote);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_NE(pEntry->pParked, nullptr);
    p = static_cast<const BYTE*>(g_eng.doc.aLists[kEngLineList].pCurrent);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(WdsGetU16(p + kEngLineRecPacketAt), wNote);
    for (UINT at : kEngLineRecClearedAt)
        EXPECT_EQ(WdsGetU16(p + at), 0) << "word " << at;

    // A note whose packet is gone cannot be opened with text: nothing stays open.
    ASSERT_EQ(deletePrefix(m_pArea, wNote), 0);
    ASSERT_EQ(EngMeasureSubDoc(), 0);
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
    EXPECT_EQ(EngLookupSubDocument(m_hMain, wNote), nullptr);
}

TEST_F(SubDocOpen, FinishingAnOpenRunsTheLoaderTheFlagsChooseAndWhatFollows)
{
    enum KIND { kNative, kText, kUnreadable };
    struct ROW {
        const char* name;
        KIND kind;               // the file handed to the open
        DWORD dwFlags;
        int nError;
        const char* calls;       // the seam calls that follow a load
        bool fTextLoaded;        // the file's text is in the document afterwards
    } rows[] = {
        // A document file's prefix is loaded already: its text goes in at the cursor.
        {"a document file", kNative, 0, 0, "StyBeginStylePass FmtDocumentLoaded", true},
        // A template's application: its prefix is loaded already, and its text starts the
        // document.
        {"a template's application", kNative, 0x40000, 0, "StyBeginStylePass FmtDocumentLoaded", true},
        {"a conversion of a text file", kText, 0x800, 0, "StyBeginStylePass FmtDocumentLoaded",
         true},
        {"the other conversion bit", kText, 0x004, 0, "StyBeginStylePass FmtDocumentLoaded", true},
        {"plain text, styles left alone", kText, 0x82, 0, "FmtDocumentLoaded", true},
        {"no watched-file check, no display", kText, 0x800C0, 0, "FmtDocumentLoaded", true},
        {"a loader's error ends it", kUnreadable, 0x80, 3, "", false},
    };
    // What a text file "one", line end, "two" becomes: the characters and a hard return; a
    // document file holds the same text.
    const std::vector<BYTE> imported = {'o', 'n', 'e', kCodeHardReturn, 't', 'w', 'o'};
    const std::string strText = std::string(std::getenv("QUILLMARK_HOME")) + "/finish.txt";
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The first watched file was changed through the program.
        ENGWATCHEDFILE watched{nullptr, 1};
        QMFNAME* pName = WioQMFNameAlloc(0, "/nonexistent/watched.qmt");
        watched.pName = pName;
        g_engWatched[0] = watched;
        WFILE* pFile = nullptr;
        if (row.kind == kNative) {
            pFile = createQMCFile(nullptr, 1, 10, 2, 1);
            ASSERT_NE(pFile, nullptr);
            ASSERT_EQ(savePrefix(m_pArea, pFile), 0);
            ASSERT_EQ(wwrite(pFile, imported.data(), DWORD(imported.size())), LONG(imported.size()));
            ASSERT_EQ(updateFileHeader(pFile, wfsize(pFile)), 0);
            ASSERT_EQ(wseek(pFile, 0, 0), 0);
        } else {
            WFILE* pWrite = WioFileOpen(strText.c_str(), kWioRead | kWioWrite | kWioCreate | kWioTruncate);
            ASSERT_NE(pWrite, nullptr);
            ASSERT_EQ(wwrite(pWrite, "one\r\ntwo", 8), 8);
            ASSERT_EQ(wclose(pWrite), 0);
            pFile = WioFileOpen(strText.c_str(), row.kind == kText ? kWioRead : kWioWrite);
            ASSERT_NE(pFile, nullptr);
        }
        g_eng.doc.bFmtFlags = 0;
        Calls();
        EXPECT_EQ(EngFinishDocumentOpen(pFile, row.dwFlags, g_eng.doc.pDocCharMap), row.nError);
        m_pArea = g_eng.pfx.pArea;   // a load put a new area in place
        // The steps after the loader; a converted file's loaders also make and write a scratch
        // document, so only the template application's whole sequence is fixed.
        std::string after;
        for (const SEAMCALL& c : EngSeamCalls()) {
            const std::string one = c.pszName;
            if (one == "StyBeginStylePass" || one == "FmtDocumentLoaded")
                after += (after.empty() ? "" : " ") + one;
        }
        EXPECT_EQ(after, row.calls);
        const std::vector<BYTE> text = AllText();
        EXPECT_EQ(std::search(text.begin(), text.end(), imported.begin(), imported.end()) != text.end(),
                  row.fTextLoaded);
        EXPECT_EQ(g_eng.doc.dwOpenFlags, row.dwFlags);
        EXPECT_EQ(g_eng.doc.bFmtFlags & kEngFmtReformat, row.nError == 0 ? kEngFmtReformat : 0);
        // The watched files were read again, which takes their change marks, unless the flags
        // skip the check or the loader failed first.
        const bool bRefreshed = row.nError == 0 && (row.dwFlags & 0x40) == 0;
        EXPECT_EQ(g_engWatched[0].fChanged, bRefreshed ? 0 : 1);
        // The text loaded by a row goes, so the next row starts from an empty text.
        CursorTo(0);
        EngDeleteBytesChunked(EngTextLength());
        wclose(pFile);
        g_engWatched[0] = ENGWATCHEDFILE{};
        WioQMFNameFree(pName);
    }
}

TEST_F(SubDocOpen, StylesAreRefreshedWhenForcedOrAWatchedFileChangedInTheMainText)
{
    const WORD wNote = TextPacket("n");
    struct ROW {
        const char* name;
        int fForce;
        BYTE fChanged;
        DWORD dwOpenFlags;
        bool fInNote;
        const char* calls;
        int nAnswer;
    } rows[] = {
        {"nothing changed", 0, 0, 0, false, "", 0},
        {"forced", 1, 0, 0, false, "StyBeginStylePass", 0},
        {"a watched file changed", 0, 1, 0, false, "StyBeginStylePass", 1},
        {"opened without style refresh", 1, 1, kEngOpenNoStyleRefresh, false, "", 1},
        {"in a sub-document the files wait", 0, 1, 0, true, "", 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        QMFNAME* pName = WioQMFNameAlloc(0, "/nonexistent/watched.qmt");
        g_engWatched[1] = ENGWATCHEDFILE{pName, row.fChanged};
        g_eng.doc.dwOpenFlags = row.dwOpenFlags;
        if (row.fInNote) {
            ASSERT_NE(EngSubDocOpenHere(wNote, kEngKindNote), nullptr);
        }
        g_eng.bFmtState = 0x5A;
        Calls();
        EXPECT_EQ(EngRefreshFilesAndStyles(row.fForce, 3), row.nAnswer);
        EXPECT_EQ(Calls(), row.calls);
        EXPECT_EQ(g_eng.bFmtState, 0x5A);
        EXPECT_EQ(PrfHoldRecord()->wMask, 0) << "the hold is lowered again";
        EXPECT_EQ(g_engWatched[1].fChanged, row.nAnswer != 0 ? 0 : row.fChanged) << "read again: the mark is taken";
        if (row.fInNote)
            EngSubDocLeave();
        g_engWatched[1] = ENGWATCHEDFILE{};
        WioQMFNameFree(pName);
    }
}

TEST_F(SubDocOpen, ANotesTextIsLaidOutAndItsLinesHandedToTheDocument)
{
    const WORD wNote = TextPacket("note");
    const WORD wSecond = TextPacket("second");
    ENGNOTELAYOUTREQ req{};
    req.lStart = 300;
    req.lOffset = 0;
    req.bStep = 1;
    ENGNOTETEXT note{wNote, wSecond, {7, 8}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0};
    const WORD cNotes = g_eng.cSubDocNotes;
    Calls();
    ASSERT_EQ(EngLayoutNoteText(note, req), 1);
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
    EXPECT_EQ(EngLookupSubDocument(m_hMain, wNote), nullptr) << "a note opened here is released";
    EXPECT_EQ(g_eng.cSubDocNotes, cNotes + 1) << "its second id is noted";
    EXPECT_EQ(g_eng.awNoteState[1], 8);
    EXPECT_EQ(g_eng.abNoteState[9], 10);
    EXPECT_NE(Calls({"FmtNoteLayoutFinish"}).find("FmtNoteLayoutFinish(300)"), std::string::npos);
    const DAMLIST& lines = g_eng.doc.aLists[kEngLineList];
    const auto* p = static_cast<const BYTE*>(lines.pCurrent);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(WdsGetU16(p + kEngLineRecCountAt), note.cLines);
    EXPECT_EQ(WdsGetU16(p + kEngLineRecAreaTopAt), 300);
    EXPECT_GE(lines.cRecords, DWORD(note.cLines) + 1);
    const PFXCACHEENTRY* pEntry = PfxCacheGet(wNote);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_NE(pEntry->pParked, nullptr) << "saved and parked";

    // An open note keeps its place and stays open.
    DOCSTATE* hOpen = EngSubDocOpenHere(wNote, kEngKindNoteListed);
    ASSERT_NE(hOpen, nullptr);
    ASSERT_EQ(EngInsertTextFromPacket(), 1);
    EngTextMoveForwardLong(3);
    ASSERT_NE(EngSelectDocument(m_hMain), nullptr);
    g_fmt.bNoteState = kEngNoteFlagNoCount;   // left from before: cleared for this layout
    ENGNOTETEXT open{wNote, 0, {}, {}, 99};
    ASSERT_EQ(EngLayoutNoteText(open, req), 1);
    EXPECT_NE(open.cLines, 99);
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
    EXPECT_EQ(EngLookupSubDocument(m_hMain, wNote), hOpen);
    ASSERT_NE(EngSelectDocument(hOpen), nullptr);
    EXPECT_EQ(EngTextCursorOffset(), 3u) << "back at its marker";
    ASSERT_NE(EngSelectDocument(m_hMain), nullptr);

    // A note whose packet is gone is not laid out.
    ENGNOTETEXT gone{TextPacket("g"), 0, {}, {}, 0};
    ASSERT_EQ(deletePrefix(m_pArea, gone.wId), 0);
    EXPECT_EQ(EngLayoutNoteText(gone, req), 0);
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
    EXPECT_EQ(EngLookupSubDocument(m_hMain, gone.wId), nullptr);
}

TEST_F(SubDocOpen, LeavingWithItsToolsEndsThemAndTellsTheWindowTheKindNowCurrent)
{
    DOCWNDINFO info{};
    FrmSetCurDocWndInfo(&info);
    struct ROW {
        const char* name;
        std::vector<WORD> kinds;   // outermost first; the innermost is left
        BYTE bEdit;
        const char* calls;
        WORD wKindAfter;
    } rows[] = {
        {"a comment in a header, with its tools", {3, 13}, kEngSubDocEditTools, "EngEndSubDocTools DspSubDocStateRestore", 3},
        {"a box text keeps its display state", {10}, kEngSubDocEditTools, "EngEndSubDocTools", 0},
        {"without tools nothing more", {13}, 0, "", 0xFFFF},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(EngSelectDocument(m_hMain), nullptr);
        for (WORD wKind : row.kinds)
            ASSERT_NE(EngSubDocOpenHere(TextPacket("t"), wKind), nullptr);
        info.subdocKind = 0xFFFF;
        g_eng.pfx.wFlags = kEngPfxKeepMarks;
        g_eng.bSubDocEdit = row.bEdit;
        Calls();
        EngSubDocLeave();
        const std::string log = " " + Calls() + " ";
        std::string calls;
        for (const char* pszOne : {"EngEndSubDocTools", "DspSubDocStateRestore"}) {
            if (log.find(std::string(" ") + pszOne + " ") != std::string::npos)
                calls += (calls.empty() ? "" : " ") + std::string(pszOne);
        }
        EXPECT_EQ(calls, row.calls);
        EXPECT_EQ(info.subdocKind, row.wKindAfter);
        EXPECT_EQ(g_eng.bSubDocEdit & kEngSubDocEditTools, 0);
        EXPECT_EQ(g_eng.pfx.wFlags, row.bEdit != 0 ? 0x01 : kEngPfxKeepMarks);
        while (EngCurrentParent() != nullptr)
            EngSubDocLeave();
    }
    FrmSetCurDocWndInfo(nullptr);
    g_eng.bSubDocEdit = 0;
}

}  // namespace

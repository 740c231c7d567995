// deletion_test.cpp: the Delete key's next code, the selection delete and the deletions to the
// end of the line and page, sent through the product-command executor over fixture texts.
#include "seltest.h"

#include "docwnd/docchange.h"

#include "commands/deletion.h"
#include "commands/moves.h"
#include "commands/undo.h"
#include "engine/predicates.h"
#include "engine/revmarks.h"
#include "core/exec.h"
#include "engine/tokenparam.h"
#include "format/cursorx.h"
#include "platform/maker/wres/wres.h"
#include "core/settingreaders.h"
#include "support/seamcalls.h"
#include "platform/win/msgbox.h"
#include "tools/typingseams.h"
#include "display/dspstate.h"

#include <algorithm>

namespace {

constexpr BYTE kDelHrt = 0xCC;
constexpr BYTE kDelHardPage = 0xC7;
const BYTES kDelCode = V(0xD4, 0x02);   // a code that may stand anywhere in text

class Deletion : public Selection {
protected:
    void SetUp() override
    {
        Selection::SetUp();
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        g_eng.hDocCurrent = &m_home;
        g_eng.bMoveOptions = 0;
        g_appEnvSettings.fConfirmCodeDeletion = 0;
        PlatMsgBoxReset();
        EngSeamCallsClear();
        // These tests read the bytes each deletion leaves: the commands open no undo step (with
        // none open nothing is kept for undo), so what they delete leaves the text.
        g_eng.wChangeGroup |= kEngChangeGroupKeep;
    }
    void TearDown() override
    {
        g_eng.wChangeGroup &= WORD(~kEngChangeGroupKeep);
        g_dsp.pView = nullptr;
        g_eng.hDocCurrent = nullptr;
        g_eng.bMoveOptions = 0;
        g_appEnvSettings.fConfirmCodeDeletion = 0;
        PlatMsgBoxReset();
        Selection::TearDown();
    }
    static int Exec(WORD wNumber)
    {
        CQMToken tok(wNumber);
        return TokExecProductCommand(&tok);
    }
    DOCSTATE m_home{};
};

TEST_F(Deletion, DeleteTakesTheNextCharacterOrCodeAsTheSettingsSay)
{
    const DWORD dwPast = 1 + DWORD(kDelCode.size());
    struct ROW {
        const char* pszName;
        BYTE bShow;
        BYTE bOptions;
        DWORD fConfirm;
        int nAnswer;   // the message box's answer, 0 when none is expected
        std::initializer_list<BYTES> after;
        DWORD dwCursor;
    } rows[] = {
        {"codes hidden: the code is passed, the character goes", 0, 0, 0, 0, {Ch("a"), kDelCode, Ch("c")}, dwPast},
        {"codes shown: the code goes", 1, 0, 0, 0, {Ch("abc")}, 1},
        {"5.1 movement, no confirmation: the code goes", 0, kMove51Cursor, 0, 0, {Ch("abc")}, 1},
        {"5.1 movement, confirmed Yes: the code goes", 0, kMove51Cursor, 1, IDYES, {Ch("abc")}, 1},
        {"5.1 movement, answered No: past the code, nothing goes", 0, kMove51Cursor, 1, IDNO,
         {Ch("a"), kDelCode, Ch("bc")}, dwPast},
    };
    VIEWSTATE view{};
    view.bFlags = kVwFlagWindowless;   // the deletions ask for redraws; nothing is drawn
    g_dsp.pView = &view;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        PlatMsgBoxReset();
        Text({Ch("a"), kDelCode, Ch("bc")}, 1);
        view.bShowCodes = row.bShow;
        g_eng.bMoveOptions = row.bOptions;
        g_appEnvSettings.fConfirmCodeDeletion = row.fConfirm;
        if (row.nAnswer != 0)
            PlatMsgBoxQueueAnswer(row.nAnswer);
        EXPECT_EQ(Exec(0x44), 0);
        ExpectText(row.after);
        EXPECT_EQ(Cursor(), row.dwCursor);
        EXPECT_EQ(PlatMsgBoxCount(), row.nAnswer != 0 ? 1u : 0u);
        if (row.nAnswer != 0) {
            // The code after the cursor is D4/02: its name stands in the question.
            const std::string strName = WresLoadText(kWresModuleLanguage, 5878);
            ASSERT_FALSE(strName.empty());
            EXPECT_NE(PlatMsgBoxRecords(1).at(0).strText.find(strName.substr(0, strName.find('~'))), std::string::npos)
                << "the code's description stands in the question";
        }
    }
}

TEST_F(Deletion, DeleteAtTheEndChangesNothingAndClearsTheSlideBackBit)
{
    Text({Ch("ab")}, 2);
    g_eng.bSlideFlags = kEngSlideBack;
    EXPECT_EQ(Exec(0x44), 0);
    ExpectText({Ch("ab")});
    EXPECT_EQ(g_eng.bSlideFlags & kEngSlideBack, 0);
}

TEST_F(Deletion, DeleteRunsAWaitingCorrectionAndHasTheWordRechecked)
{
    struct ROW {
        const char* pszName;
        DWORD dwStart;
        BOOL fPending;
        int cRechecks;
    } rows[] = {
        {"a correction waits: it runs and the word is rechecked", 1, TRUE, 1},
        {"none waits: no recheck", 1, FALSE, 0},
        {"at the end nothing is deleted and the correction waits", 4, TRUE, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Text({Ch("abcd")}, row.dwStart);
        g_prfTypingSeams = PRFTYPINGSEAMS{};
        g_prfTypingSeams.fCorrectionPending = row.fPending;
        EngSeamCallsClear();
        EXPECT_EQ(Exec(0x44), 0);
        EXPECT_EQ(CountCalls("PrfRecheckWordHere"), row.cRechecks);
        EXPECT_EQ(g_prfTypingSeams.fCorrectionPending, row.fPending && row.cRechecks == 0);
    }
    g_prfTypingSeams = PRFTYPINGSEAMS{};
}

TEST_F(Deletion, SelectDeleteGoesByTheSelectionKind)
{
    Text({Ch("abcdef")}, 1);
    ASSERT_EQ(Send(0x0003, {1}), 0);
    ExtendTo(4);
    EXPECT_EQ(Exec(0x17), 0);
    ExpectText({Ch("aef")});
    EXPECT_EQ(g_eng.doc.wSelection, 0);

    // A one-line rectangle loses its columns; a table block goes to the tables, which leave text
    // outside a table alone.
    struct ROW {
        WORD wKind;
        const char* pszName;
        const char* pszAfter;
    } rows[] = {{kSelRectangle, "rectangle", "aef"}, {kSelTabular, "tabular", "aef"}, {kSelCell, "TableDeleteBlock", "abcdef"}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Text({Ch("abcdef")}, 1);
        ASSERT_EQ(Send(0x0003, {1}), 0);
        ExtendTo(4);
        g_eng.doc.wSelection = row.wKind;
        EngSeamCallsClear();
        EXPECT_EQ(SelectDelete(nullptr), 0);
        ExpectText({Ch(row.pszAfter)});
        EXPECT_EQ(g_eng.doc.wSelection, 0) << "the selection ended";
    }
}

TEST_F(Deletion, LineAndPageDeletionsKeepTheBreakTheyStopAt)
{
    Text({Ch("ab"), B(kDelHrt), Ch("cd")}, 1);
    EXPECT_EQ(Exec(0x49), 0);
    ExpectText({Ch("a"), B(kDelHrt), Ch("cd")});
    EXPECT_EQ(Cursor(), 1u);

    Text({Ch("ab"), B(kDelHrt), Ch("cd"), B(kDelHardPage), Ch("ef")}, 1);
    EXPECT_EQ(Exec(0x4A), 0);
    ExpectText({Ch("a"), B(kDelHardPage), Ch("ef")});
    EXPECT_EQ(Cursor(), 1u);

    Text({Ch("ab"), B(kDelHrt), Ch("cd")}, 4);
    EXPECT_EQ(Exec(0x49), 0);
    ExpectText({Ch("ab"), B(kDelHrt), Ch("c")});   // the last line, to the end of the text

    Text({Ch("abcd")}, 1);
    ASSERT_EQ(Send(0x0003, {1}), 0);
    ExtendTo(2);
    EXPECT_EQ(Exec(0x49), 0);
    ExpectText({Ch("abcd")});   // nothing with a selection
}

TEST_F(Deletion, TheWordTestsSortBreaksSpacesAndTheWordEndingCodes)
{
    struct ROW {
        WORD wCode;
        bool bBreak, bWide, bStop;
    } rows[] = {
        {kDelHrt, true, true, true},      {0x80, true, true, false},   {0x81, true, true, false},
        {0x83, false, true, false},       {0x85, false, true, false},  {0x00E0, true, true, true},
        {0x30E0, true, true, true},       {0x01DE, true, true, true},  {0x20E1, true, true, true},
        {0x2DE1, true, true, true},       {0x21E1, false, false, false}, {0x2EE1, false, false, false},
        {'a', false, false, false},       {0x02D4, false, false, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << row.wCode);
        EXPECT_EQ(EdtIsWordBreakCode(row.wCode), row.bBreak);
        EXPECT_EQ(EdtIsWordBreakCodeWide(row.wCode), row.bWide);
        EXPECT_EQ(EdtIsWordStopCode(row.wCode), row.bStop);
    }
}

TEST_F(Deletion, WordDeletionsTakeTheWordAndTheSpacesThatBelongToIt)
{
    // "ab cd": DeleteWord in the middle of the first word takes it and the space.
    Text({Ch("ab"), B(0x80), Ch("cd")}, 1);
    EXPECT_EQ(Exec(0x48), 0);
    ExpectText({Ch("cd")});
    EXPECT_EQ(Cursor(), 0u);

    // 0x46 from the middle: the rest of the word and the space.
    Text({Ch("ab"), B(0x80), Ch("cd")}, 1);
    EXPECT_EQ(Exec(0x46), 0);
    ExpectText({Ch("acd")});
    EXPECT_EQ(Cursor(), 1u);

    // 0x47 after the space that follows the second word: that space and the second word.
    Text({Ch("ab"), B(0x80), Ch("cd"), B(0x80)}, 6);
    EXPECT_EQ(Exec(0x47), 0);
    ExpectText({Ch("ab"), B(0x80)});
    EXPECT_EQ(Cursor(), 3u);

    // A hard return stops the word's separators: it stays.
    Text({Ch("ab"), B(kDelHrt), Ch("cd")}, 0);
    EXPECT_EQ(Exec(0x46), 0);
    ExpectText({B(kDelHrt), Ch("cd")});
}

TEST_F(Deletion, AWordOfWideCharactersIsDeletedOneCharacterAtATime)
{
    const BYTES wide1{0xF0, 0x01, 37, 0xF0};
    const BYTES wide2{0xF0, 0x02, 37, 0xF0};
    // The rest of the word from the first wide character: that one only.
    Text({wide1, wide2, Ch("cd")}, 0);
    EXPECT_EQ(Exec(0x46), 0);
    ExpectText({wide2, Ch("cd")});
    // A plain word running into a wide character goes with it, and the deletion ends there.
    Text({Ch("ab"), wide1, wide2}, 0);
    EXPECT_EQ(Exec(0x46), 0);
    ExpectText({wide2});
    EXPECT_EQ(Cursor(), 0u);
}

TEST_F(Deletion, DeleteTellsTheTypingLineWhetherACharacterOrACodeWent)
{
    struct ROW {
        const char* pszName;
        std::initializer_list<BYTES> text;
        BYTE bEditMode;
        bool bFastPathKept;
    } rows[] = {
        {"a plain character keeps the deferred redraw", {Ch("ab")}, 0, true},
        {"a code standing for no character ends it", {kDelCode, Ch("b")}, 0, false},
        {"full step: nothing is echoed, a deleted code leaves the word alone", {kDelCode, Ch("b")},
         kEngEditModeFullStep, true},
    };
    VIEWSTATE view{};
    view.bFlags = kVwFlagWindowless;
    view.bShowCodes = 1;   // the code itself goes
    g_dsp.pView = &view;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Text(row.text, 0);
        g_eng.bEditMode = row.bEditMode;
        g_eng.dwModeFlags = kEngModeTypingLine;
        EXPECT_EQ(Exec(0x44), 0);
        ExpectText({Ch("b")});
        EXPECT_EQ((g_eng.dwModeFlags & kEngModeTypingLine) != 0, row.bFastPathKept);
        if (row.bFastPathKept && row.bEditMode == 0) {
            EXPECT_NE(g_eng.dwModeFlags & kEngModePlainTyped, 0u);
        }
    }
    g_eng.bEditMode = 0;
}

TEST_F(Deletion, TypeoverBackspaceLeavesASpaceWhereTheCharacterStood)
{
    struct ROW {
        const char* pszName;
        WORD wDeleted;
        std::initializer_list<BYTES> before;
        DWORD dwCursor;
        std::initializer_list<BYTES> after;
    } rows[] = {
        {"a character: a space", 'x', {Ch("ab")}, 1, {Ch("a"), B(0x80), Ch("b")}},
        {"at the end of the text: nothing", 'x', {Ch("ab")}, 2, {Ch("ab")}},
        {"a tab code: nothing", 0x10E0, {Ch("ab")}, 1, {Ch("ab")}},
        {"a formatting code: nothing", 0x02D4, {Ch("ab")}, 1, {Ch("ab")}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Text(row.before, row.dwCursor);
        EdtBlankAfterBackspace(row.wDeleted);
        ExpectText(row.after);
        EXPECT_EQ(Cursor(), row.dwCursor);
    }
}

TEST_F(Deletion, ThePositionQueriesAnswerTheXAndTheWordLeftOfTheSavedPosition)
{
    Text({Ch("ab"), B(0x80), Ch("cde")}, 5);
    int c = 0;
    TOKENPARAM* p = TokRunEnvQuery(0x4164, nullptr, 0, &c);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(p[0].dwType, DWORD(kTpTypeX));
    EXPECT_EQ(p[0].GetValue(), FmtCursorX() & 0xFFFF);
    TOKENPARAM::DeleteArray(p, kTpDeleteFree | kTpDeleteArray);

    g_eng.doc.hSavedInsertMark = EngMarkHere();
    p = TokRunEnvQuery(0x41A5, nullptr, 0, &c);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(p[0].dwType, DWORD(kTpString));
    EXPECT_EQ(p[0].wFlags, 12);
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(p[0].GetPointer())), u"cd");
    EXPECT_EQ(Cursor(), 5u) << "back at the saved position";
    TOKENPARAM::DeleteArray(p, kTpDeleteFree | kTpDeleteArray);

    MoveTo(3);   // at a word start: the word is empty
    EngMarkUpdate(g_eng.doc.hSavedInsertMark);
    p = TokRunEnvQuery(0x41A5, nullptr, 0, &c);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(p[0].GetPointer())), u"");
    TOKENPARAM::DeleteArray(p, kTpDeleteFree | kTpDeleteArray);
}

TEST_F(Deletion, AReplacedWordTakesItsPlaceAndTypesOverOnlyWhatIsLonger)
{
    for (bool bTypeover : {true, false}) {
        SCOPED_TRACE(bTypeover ? "typeover" : "insert");
        // "teh" left of the cursor; in typeover the two letters past its length replace the hard space and "u".
        Text({Ch("xx"), B(0x81), Ch("teh"), B(0x81), Ch("uvw")}, 6);
        g_eng.doc.bTypeover = bTypeover ? kEngTypeoverOn : 0;
        const WORD cHold = g_eng.cRefreshHold;
        CQMToken tok(0x342);
        (void)tok.SetParamCount(1);
        (void)tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"there"));
        EXPECT_EQ(TokExecProductCommand(&tok), 0);
        if (bTypeover)
            ExpectText({Ch("xx"), B(0x81), Ch("therevw")});
        else
            ExpectText({Ch("xx"), B(0x81), Ch("there"), B(0x81), Ch("uvw")});
        EXPECT_EQ(g_eng.doc.bTypeover, bTypeover ? kEngTypeoverOn : 0);
        EXPECT_EQ(g_eng.cRefreshHold, cHold);
    }
    g_eng.doc.bTypeover = 0;
}

}  // namespace

namespace {

// Whether the text holds a review delete-start mark (0x58D4 with its stored size).
bool HoldsDeleteStartMark(const BYTES& text)
{
    const UINT cb = EngRevisionMarkSize(kCodeWordRevDelStart);
    const BYTES mark = {BYTE(kCodeWordRevDelStart & 0xFF), BYTE(kCodeWordRevDelStart >> 8), BYTE(cb), BYTE(cb >> 8)};
    return std::search(text.begin(), text.end(), mark.begin(), mark.end()) != text.end();
}

}  // namespace

// Under review marking the Delete key and the word deletions keep another author's text between
// delete marks; the user's own text and deletions without review marking take it out.
TEST_F(Deletion, UnderReviewMarkingDeletionsKeepAnotherAuthorsTextBetweenDeleteMarks)
{
    constexpr WORD kUser = 2;
    constexpr WORD kOther = 9;
    constexpr WORD kDeleteNext = 0x44;
    constexpr WORD kDeleteToWordEnd = 0x46;
    constexpr WORD kDeleteToWordStart = 0x47;
    struct ROW {
        const char* pszName;
        WORD wCommand;
        BYTE bEditMode;
        WORD wAuthorAtCursor;
        bool bMarked;
    } rows[] = {
        {"Delete, another author's character: kept between marks", kDeleteNext, kEngEditModeRevisions, kOther, true},
        {"Delete without review marking", kDeleteNext, 0, kOther, false},
        {"Delete, the user's own character", kDeleteNext, kEngEditModeRevisions, kUser, false},
        {"to the word's end, another author's word", kDeleteToWordEnd, kEngEditModeRevisions, kOther, true},
        {"to the word's end without review marking", kDeleteToWordEnd, 0, kOther, false},
        {"to the word's start, another author's word", kDeleteToWordStart, kEngEditModeRevisions, kOther, true},
        {"to the word's start without review marking", kDeleteToWordStart, 0, kOther, false},
    };
    VIEWSTATE view{};
    view.bFlags = kVwFlagWindowless;
    view.bShowCodes = 1;
    g_dsp.pView = &view;
    g_eng.wChangeGroup &= WORD(~kEngChangeGroupKeep);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Text({Ch("aXb"), B(kDelHrt)}, 1);
        // An open undo step: the deletions are kept for undo, as under the executor.
        g_eng.doc.cUndoSteps = 0;
        g_eng.doc.cRedoSteps = 0;
        g_eng.doc.wStepCounter = 4;
        EdtOpenUndoStep();
        g_eng.fDocChanged = 0;
        g_eng.doc.wOpenSerial = 0;
        g_eng.bEditMode = row.bEditMode;
        g_eng.wAuthor = kUser;
        g_eng.fAuthorValid = 1;
        g_eng.wAuthorAtCursor = row.wAuthorAtCursor;
        EXPECT_EQ(Exec(row.wCommand), 0);
        EXPECT_EQ(HoldsDeleteStartMark(InsTest::Text()), row.bMarked);
        EXPECT_EQ(g_eng.bEditMode, row.bEditMode) << "the deleting-under-review bit is put back";
    }
    g_eng.bEditMode = 0;
    g_eng.fAuthorValid = 0;
    g_eng.wAuthorAtCursor = 0;
}

TEST_F(Deletion, UnderReviewMarkingDeletePassesAnotherReviewersDeleteMark)
{
    constexpr WORD kUser = 2;
    struct ROW {
        const char* pszName;
        BYTE bEditMode;
        BYTE bMarkReviewer;
        bool bMarkStays;
    } rows[] = {
        {"another reviewer's mark is passed, the character after it goes", kEngEditModeRevisions, 9, true},
        {"the user's own mark is a code like any", kEngEditModeRevisions, BYTE(kUser), false},
        {"without review marking the mark is a code like any", 0, 9, false},
    };
    VIEWSTATE view{};
    view.bFlags = kVwFlagWindowless;
    view.bShowCodes = 1;
    g_dsp.pView = &view;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        const BYTES mark = W(kCodeWordRevDelEnd, 0, {row.bMarkReviewer, 0}, 6);
        Text({Ch("a"), mark, Ch("bc")}, 1);
        g_eng.bEditMode = row.bEditMode;
        g_eng.wAuthor = kUser;
        EXPECT_EQ(Exec(0x44), 0);
        if (row.bMarkStays) {
            ExpectText({Ch("a"), mark, Ch("c")});
            EXPECT_EQ(Cursor(), 1 + DWORD(mark.size()));
        } else {
            ExpectText({Ch("abc")});
        }
    }
    g_eng.bEditMode = 0;
}

// Delete takes the only text between an attribute's (or a highlight's) on and off codes: the
// pair goes with it, nested pairs one after the other, so that what is typed next has none of
// them. A pair with text left inside it stays, and so does one the deletion of a hard return
// leaves (the paragraphs are joined, nothing inside a pair was deleted).
TEST_F(Deletion, DeleteTakesAnAttributePairLeftAroundNothing)
{
    const BYTES on = F(0xF2, {0x0C}), off = F(0xF3, {0x0C});
    const BYTES onI = F(0xF2, {0x08}), offI = F(0xF3, {0x08});
    const BYTES hlOn = F(0xFB, {1, 2, 3, 4}), hlOff = F(0xFC, {5, 6, 7, 8});
    const DWORD dwIn = 1 + DWORD(on.size());
    struct ROW {
        const char* pszName;
        std::initializer_list<BYTES> before;
        DWORD dwCursor;
        std::initializer_list<BYTES> after;
        DWORD dwAfter;
    } rows[] = {
        {"the pair's only character", {Ch("a"), on, Ch("x"), off, Ch("b")}, dwIn, {Ch("ab")}, 1},
        {"two pairs nested", {Ch("a"), on, onI, Ch("x"), offI, off, Ch("b")}, dwIn + DWORD(onI.size()), {Ch("ab")}, 1},
        {"a format code inside", {Ch("a"), on, kDelCode, Ch("x"), off, Ch("b")}, dwIn + DWORD(kDelCode.size()),
         {Ch("a"), on, kDelCode, off, Ch("b")}, dwIn + DWORD(kDelCode.size())},
        {"a highlight", {Ch("a"), hlOn, Ch("x"), hlOff, Ch("b")}, 1 + DWORD(hlOn.size()), {Ch("ab")}, 1},
        {"text left inside", {Ch("a"), on, Ch("xy"), off, Ch("b")}, dwIn, {Ch("a"), on, Ch("y"), off, Ch("b")}, dwIn},
        {"another attribute's off code", {Ch("a"), on, Ch("x"), offI, Ch("b")}, dwIn,
         {Ch("a"), on, offI, Ch("b")}, dwIn},
        {"a hard return joined", {Ch("a"), on, B(kDelHrt), off, Ch("b")}, dwIn, {Ch("a"), on, off, Ch("b")}, dwIn},
    };
    VIEWSTATE view{};
    view.bFlags = kVwFlagWindowless;
    g_dsp.pView = &view;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Text(row.before, row.dwCursor);
        EXPECT_EQ(Exec(0x44), 0);
        ExpectText(row.after);
        EXPECT_EQ(Cursor(), row.dwAfter);
    }

    // Under review marking another author's letter stays, between delete marks, inside its pair:
    // the pair holds it still, and a rejected deletion gives it back bold.
    g_eng.wChangeGroup &= WORD(~kEngChangeGroupKeep);
    Text({Ch("a"), on, Ch("x"), off, Ch("b")}, dwIn);
    g_eng.doc.cUndoSteps = 0;
    g_eng.doc.cRedoSteps = 0;
    g_eng.doc.wStepCounter = 4;
    EdtOpenUndoStep();
    g_eng.fDocChanged = 0;
    g_eng.doc.wOpenSerial = 0;
    g_eng.bEditMode = kEngEditModeRevisions;
    g_eng.wAuthor = 2;
    g_eng.fAuthorValid = 1;
    g_eng.wAuthorAtCursor = 9;
    EXPECT_EQ(Exec(0x44), 0);
    const BYTES text = InsTest::Text();
    EXPECT_TRUE(HoldsDeleteStartMark(text));
    EXPECT_NE(std::search(text.begin(), text.end(), on.begin(), on.end()), text.end()) << "the on code stays";
    EXPECT_NE(std::search(text.begin(), text.end(), off.begin(), off.end()), text.end()) << "the off code stays";
    g_eng.bEditMode = 0;
    g_eng.fAuthorValid = 0;
    g_eng.wAuthorAtCursor = 0;
}

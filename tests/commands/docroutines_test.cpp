// docroutines_test.cpp: the default level strings of the numbering styles, in a plain and in a
// web document, text written as codes, and the marker helpers.
#include "engine/codetext.h"
#include "engine/pfxbuild.h"
#include "engine/rangetest.h"

#include "commands/docroutines.h"

#include "docwnd/docchange.h"
#include "engine/codes.h"
#include "engine/namedpackets.h"
#include "engine/pfxcache.h"
#include "format/outlinelevels.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "engine/notices.h"
#include "platform/win/heap.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Document mode and the user-defined strings are global, so the fixture saves the mode and empties
// the strings afterwards. Without that, one test's mode would decide the results of the next.
class LevelStrings : public ::testing::Test {
protected:
    void SetUp() override { m_bSavedMode = g_eng.doc.bDocMode; }
    void TearDown() override
    {
        g_eng.doc.bDocMode = m_bSavedMode;
        g_edtUserLevelStrings.clear();
    }
    // The level strings split at their terminators; characters above 0xFF as "<set/number>".
    static std::vector<std::string> Levels(int nStyle)
    {
        // The vector starts with junk on purpose: EdtGetLevelStrings has to replace the contents.
        // If it appended, the characters 1, 2 and 3 would turn up at the front of the first level.
        std::vector<WCHAR16> out{1, 2, 3};
        EdtGetLevelStrings(nStyle, &out);
        std::vector<std::string> levels;
        std::string cur;
        for (WCHAR16 ch : out) {
            // A terminator closes a level even when nothing was collected, so empty levels keep
            // their place in the count. Style 49 relies on this for its five empty levels in front
            // of "1.".
            if (ch == 0) {
                levels.push_back(cur);
                cur.clear();
            } else if (ch > 0xFF) {
                // The high byte is the set and the low byte the number: 0x0400 becomes "<4/0>" and
                // 0x0660 becomes "<6/96>".
                cur += "<" + std::to_string(ch >> 8) + "/" + std::to_string(ch & 0xFF) + ">";
            } else {
                cur += char(ch);
            }
        }
        // Anything still collected here had no terminator behind it and would otherwise be lost
        // without notice.
        EXPECT_TRUE(cur.empty()) << "unterminated tail";
        return levels;
    }
    BYTE m_bSavedMode = 0;
};

using LEVELS = std::vector<std::string>;

TEST_F(LevelStrings, BuiltInStylesOfAPlainDocument)
{
    g_eng.doc.bDocMode = 0;
    // Shared by styles 45 and 51, which must give the same nine strings.
    const LEVELS paragraph = {"1.", "a.", "i.", "(1)", "(a)", "(i)", "1)", "a)", "i)"};
    struct ROW {
        int nStyle;
        LEVELS levels;
    } rows[] = {
        {45, paragraph},
        {51, paragraph},
        {46, {"I.", "A.", "1.", "a.", "(1)", "(a)", "i)", "a)", "1)"}},
        {47, {"1", "1.1", "1.1.1", "1.1.1.1", "1.1.1.1.1", "1.1.1.1.1.1", "1.1.1.1.1.1.1",
              "1.1.1.1.1.1.1.1", "1.1.1.1.1.1.1.1.1"}},
        {117, {"1", "1.0", "1.0.0", "1.0.0.0", "1.0.0.0.0", "1.0.0.0.0.0", "1.0.0.0.0.0.0",
               "1.0.0.0.0.0.0.0", "1.0.0.0.0.0.0.0.0"}},
        {48, {"<4/0>", "<4/1>", "-", "<4/2>", "*", "+", "<4/3>", "x", "<4/10>"}},
        {49, {"", "", "", "", "", "1.", "a.", "1)", "a)"}},
        {98, LEVELS(9, "<4/3>")},
        {100, LEVELS(9, "<6/96>")},
        {107, LEVELS(9, "<5/8>")},
        {109, LEVELS(9, "A.")},
        {237, LEVELS(9, "F")},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.nStyle);
        EXPECT_EQ(Levels(row.nStyle), row.levels);
    }
    // Index 3 is the fourth level, so one number is followed by three zeros.
    EXPECT_EQ(Levels(50)[3], "1.0.0.0");
}

// In a web document the numbering styles listed first all fall back to "1." on each level, and the
// bullet styles share one set of three bullets. Styles 109 and 110 keep their letter and Roman
// forms.
TEST_F(LevelStrings, WebDocumentNumbersPlainlyAndBulletsPlainly)
{
    g_eng.doc.bDocMode = kEngDocModeWeb;
    for (int nStyle : {45, 46, 47, 50, 51, 108, 116, 117, 236, 237}) {
        SCOPED_TRACE(nStyle);
        EXPECT_EQ(Levels(nStyle), LEVELS(9, "1."));
    }
    LEVELS bullets = {"<4/0>", "<5/24>"};
    // resize fills only the added places, so the first two bullets stay and levels three to nine
    // all become "<4/2>".
    bullets.resize(9, "<4/2>");
    for (int nStyle : {48, 98, 107}) {
        SCOPED_TRACE(nStyle);
        EXPECT_EQ(Levels(nStyle), bullets);
    }
    EXPECT_EQ(Levels(109), LEVELS(9, "A."));
    EXPECT_EQ(Levels(110), LEVELS(9, "I."));
}

TEST_F(LevelStrings, OtherStylesGiveTheUserDefinedStrings)
{
    // Holds two terminated strings, "Q" and "RS". They come back as they are, not padded to nine
    // levels.
    g_edtUserLevelStrings = {'Q', 0, 'R', 'S', 0};
    for (BYTE bMode : {BYTE(0), BYTE(kEngDocModeWeb)}) {
        g_eng.doc.bDocMode = bMode;
        SCOPED_TRACE(int(bMode));
        // The outer parentheses keep the preprocessor from splitting the macro's arguments at the
        // comma inside the braces. Styles 44 and 97 lie just below the built-in 45 and 98.
        EXPECT_EQ(Levels(44), (LEVELS{"Q", "RS"}));
        EXPECT_EQ(Levels(97), (LEVELS{"Q", "RS"}));
    }
}

}  // namespace


namespace {

class TextCodes : public TextTest {
protected:
    // The cursor here is a byte offset into the finished text, not a count of parts.
    void Make(std::initializer_list<BYTES> parts, DWORD dwCursor) { MakeTextWith(Txt(parts), dwCursor); }
    static DWORD Cursor() { return EngTextCursorOffset(); }
};

TEST_F(TextCodes, TextIsWrittenAsCodesAndCounted)
{
    const BYTES tab = V(0xE0, 0x11);
    struct ROW {
        const char* name;
        // A hexadecimal escape takes in every hex digit that follows it. \xFB1B ends correctly
        // only because the next letter, y, is not one.
        std::u16string text;
        std::initializer_list<BYTES> expected;
    } rows[] = {
        {"letters and a space", u"a b", {Ch("a"), B(kCodeSoftSpace), Ch("b")}},
        {"the three tab characters", u"\xF909\xFC42\xFC45", {tab, tab, tab}},
        {"hard left tab", u"\xFC3B", {V(0xE0, 0x10)}},
        {"hard return and 0xC7", u"x\xFB16\xFB1By", {Ch("x"), B(0xCC), B(0xC7), Ch("y")}},
        {"a character the map lacks", u"\x0421", {Ext(0x0421)}},
        {"nothing", u"", {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The insertion point lies between the two brackets, so a write that spills over on either
        // side shows in the text.
        Make({Ch("<>")}, 1);
        const DWORD cb = EdtWriteTextCodes(reinterpret_cast<LPCWSTR16>(row.text.c_str()));
        const BYTES written = Txt(row.expected);
        // The count is in bytes, not characters. Three tab characters give three codes of 10 bytes
        // each, so the result is 30 and the cursor ends at 1 + 30 = 31.
        EXPECT_EQ(cb, written.size());
        EXPECT_EQ(Text(), Txt({Ch("<"), written, Ch(">")}));
        EXPECT_EQ(Cursor(), 1 + written.size());
    }
    EXPECT_EQ(Txt({V(0xE0, 0x11)}).size(), 10u);
    EXPECT_EQ(EdtWriteTextCodes(nullptr), 0u);
}

// The refusal depends on the subgroup as well as on the group: 0xE2/0x0D is deleted while
// 0xE2/0x01 and 0xE2/0x02 stay. A refused deletion returns 0 and leaves both text and cursor
// alone.
TEST_F(TextCodes, GuardedDeletionLeavesBracketsAndTheTwoE2Codes)
{
    struct ROW {
        const char* name;
        BYTES code;
        bool fDeleted;
    } rows[] = {
        {"a character", Ch("a"), true},
        {"a tab code", V(0xE0, 0x11), true},
        {"0xE2/0x0D", V(0xE2, 0x0D), true},
        {"deletion bracket", Br(1), false},
        {"0xE2/0x01", V(0xE2, 0x01), false},
        {"0xE2/0x02", V(0xE2, 0x02), false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("x"), row.code, Ch("y")}, 1);
        // cSilent is compared before and after because it must be balanced on both paths,
        // including the one where the deletion is refused.
        const BYTE cSilent = g_eng.cSilent;
        const WORD wDeleted = EdtDeleteCodeHere();
        EXPECT_EQ(wDeleted != 0, row.fDeleted);
        EXPECT_EQ(Text(), row.fDeleted ? Txt({Ch("xy")}) : Txt({Ch("x"), row.code, Ch("y")}));
        EXPECT_EQ(g_eng.cSilent, cSilent);
        EXPECT_EQ(Cursor(), 1u);
    }
    // The cursor stands behind the only character, so there is no code to delete and the answer is
    // 0.
    Make({Ch("x")}, 1);
    EXPECT_EQ(EdtDeleteCodeHere(), 0);
    EXPECT_EQ(Text(), Txt({Ch("x")}));
}

TEST_F(TextCodes, CodeBytesGoBeforeTheLinesCodes)
{
    const BYTES bold = F(kCodeAttrOn, {12});
    const BYTES hr = B(kCodeHardReturn);
    // The four list bytes are not all written as they stand. 0x30 and 0x11 become 0xE0 codes with
    // that subgroup, while the soft space and 0x81 go in as single bytes.
    const BYTE list[] = {0x30, kCodeSoftSpace, 0x81, 0x11};
    const BYTES written = Txt({V(0xE0, 0x30), B(kCodeSoftSpace), B(0x81), V(0xE0, 0x11)});
    // In the second row the text is x, hard return, bold and the cursor is behind bold. The new
    // codes go between the hard return and bold, so bold ends up between them and the cursor. The
    // 0xDD/0x06 code of the last row is not stepped over in this way.
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> before, after;
        std::initializer_list<BYTES> expectedBefore;   // what stands before the new codes
        std::initializer_list<BYTES> expectedBetween;  // what stands between them and the cursor
    } rows[] = {
        {"at the top, behind codes", {bold}, {Ch("a")}, {}, {bold}},
        {"after a hard return, behind codes", {Ch("x"), hr, bold}, {Ch("a")}, {Ch("x"), hr}, {bold}},
        {"after text", {Ch("x"), bold}, {Ch("a")}, {Ch("x")}, {bold}},
        {"after 0xDD/0x06", {Ch("x"), V(0xDD, 0x06)}, {Ch("a")}, {Ch("x"), V(0xDD, 0x06)}, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const BYTES before = Txt(row.before);
        Make({before, Txt(row.after)}, DWORD(before.size()));
        // The result is the size of what was written, not the list's length of 4.
        EXPECT_EQ(EdtInsertCodeBytes(list, 4), written.size());
        EXPECT_EQ(Text(), Txt({Txt(row.expectedBefore), written, Txt(row.expectedBetween), Txt(row.after)}));
        // The cursor keeps its place behind the line's codes and so moves on by exactly the bytes
        // inserted in front of it.
        EXPECT_EQ(Cursor(), before.size() + written.size());
    }
    // A null list is refused even though the count says 3.
    EXPECT_EQ(EdtInsertCodeBytes(nullptr, 3), 0u);
}

TEST_F(TextCodes, RenewedMarkStandsAtTheInsertionPointWithFlag40)
{
    Make({Ch("abcd")}, 1);
    // Both markers are set at offset 1 before the cursor moves on by 2. A renewed marker therefore
    // differs in place from the old one, and hOther shows that its neighbour is not touched.
    BYTE hHeld = EngMarkSave();
    const BYTE hOther = EngMarkSave();
    ASSERT_NE(EngMarkSlot(hHeld), nullptr);
    EngTextMoveForward(2);

    const BYTE hNew = EdtRenewMark(&hHeld);
    // The handle is returned and also stored through the pointer, so the owner never keeps the
    // number of the freed marker.
    EXPECT_EQ(hHeld, hNew);
    ASSERT_NE(EngMarkSlot(hNew), nullptr);
    EXPECT_EQ(EngMarkSlot(hNew)->bFlags, kEngMarkInUse | kEngMarkFound);
    EXPECT_EQ(EngMarkSlot(hNew)->dwDist, EngTextCursorDistance());
    // The marker was just placed at the insertion point, so 2 is the comparison result for that
    // same position.
    EXPECT_EQ(EngMarkCompare(hNew), 2);
    EXPECT_EQ(g_eng.pfx.marks.cInUse, 2);   // the old one was freed, not leaked
    EXPECT_EQ(EngMarkSlot(hOther)->bFlags, kEngMarkInUse);

    // An object that held no marker gets one.
    BYTE hNone = kEngMarkNone;
    EXPECT_NE(EdtRenewMark(&hNone), kEngMarkNone);
    EXPECT_EQ(g_eng.pfx.marks.cInUse, 3);

    // A full table: no new marker, and a held one is given back renewed.
    while (g_eng.pfx.marks.cInUse < kEngMarkSlots - 1)
        EngMarkSave();
    BYTE hFull = kEngMarkNone;
    EXPECT_EQ(EdtRenewMark(&hFull), kEngMarkNone);
    EXPECT_EQ(hFull, kEngMarkNone);
    // With the table full, this can work only if the held marker's slot is released before the new
    // one is taken. The number in use therefore stays the same.
    EXPECT_NE(EdtRenewMark(&hHeld), kEngMarkNone);
    EXPECT_EQ(g_eng.pfx.marks.cInUse, kEngMarkSlots - 1);
}

TEST_F(TextCodes, MarkFlagClearsTouchOneFlagOfAMarkerInUse)
{
    Make({Ch("ab")}, 1);
    const BYTE hMark = EngMarkSave();
    // All four flags are set, so each call can be seen to clear its own flag and nothing else.
    // After both calls only the in-use and follows flags remain.
    const BYTE bAll = kEngMarkInUse | kEngMarkFound | kEngMarkReselect | kEngMarkFollows;
    EngMarkSlot(hMark)->bFlags = bAll;
    EdtMarkClearFlag40(hMark);
    EXPECT_EQ(EngMarkSlot(hMark)->bFlags, bAll & ~kEngMarkFound);
    EdtMarkClearFlag08(hMark);
    EXPECT_EQ(EngMarkSlot(hMark)->bFlags, kEngMarkInUse | kEngMarkFollows);

    // A freed slot and the no-marker value change nothing.
    const BYTE hFreed = EngMarkSave();
    // Flags are planted before the slot is freed. Freeing takes away only the in-use bit, so the
    // other two stay as evidence that the clearing calls skipped the slot. The table is read
    // directly because the slot is no longer in use.
    g_eng.pfx.marks.aMarks[hFreed].bFlags = BYTE(kEngMarkInUse | kEngMarkFound | kEngMarkReselect);
    EngMarkFree(hFreed);
    EdtMarkClearFlag40(hFreed);
    EdtMarkClearFlag08(hFreed);
    EXPECT_EQ(g_eng.pfx.marks.aMarks[hFreed].bFlags, kEngMarkFound | kEngMarkReselect);
    EdtMarkClearFlag40(kEngMarkNone);
    EdtMarkClearFlag08(kEngMarkNone);
}

TEST_F(TextCodes, ResetChangeGroupStartsANewUndoStep)
{
    struct ROW {
        const char* name;
        WORD wSuspend;
        bool fOpened;
    } rows[] = {
        {"updates running", 0, true},
        {"updates suspended", 1, false},
    };
    const WORD wLevels = g_eng.cUndoLevels;
    const WORD wSuspend = g_eng.wUpdateSuspend;
    // Sets a non-zero number of undo levels for the test. This value and the suspend count are
    // engine globals, so the test puts both back at the end.
    g_eng.cUndoLevels = 10;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("ab")}, 1);
        // The keep bit is set as well, to show that the reset clears the whole word and does not
        // respect that bit.
        g_eng.wChangeGroup = WORD(kEngChangeGroupKeep | 0x0001);
        g_eng.fDocChanged = 0;
        g_eng.wUpdateSuspend = row.wSuspend;
        const WORD cSteps = g_eng.doc.cUndoSteps;
        EdtResetChangeGroup();
        EXPECT_EQ(g_eng.wChangeGroup, 0);
        // With updates running exactly one step is added. With updates suspended the group is
        // still reset, but no step is opened.
        EXPECT_EQ(g_eng.doc.cUndoSteps, row.fOpened ? cSteps + 1 : cSteps);
        EXPECT_EQ(g_eng.fDocChanged, row.fOpened ? 0 : 1) << "a suspended flush keeps the change pending";
    }
    g_eng.cUndoLevels = wLevels;
    g_eng.wUpdateSuspend = wSuspend;
}

class CopyRun : public TextCodes {
protected:
    // The letters repeat every 26 bytes, so a piece copied from a place slightly off shows up as a
    // wrong letter.
    static BYTES Run(DWORD cb)
    {
        BYTES run;
        for (DWORD i = 0; i < cb; ++i)
            run.push_back(BYTE('a' + i % 26));
        return run;
    }
    // There is no bounds check: dwFrom + cb must not go beyond the end of the text.
    static BYTES Slice(const BYTES& text, DWORD dwFrom, DWORD cb)
    {
        return BYTES(text.begin() + dwFrom, text.begin() + dwFrom + cb);
    }
};

TEST_F(CopyRun, RunsAreCopiedInPiecesWhereverTheyGo)
{
    // The sizes are 1 + 2000 + 1 + 300. The run therefore starts at offset 1, the ">" is at 2001
    // and the short run starts at 2002.
    const BYTES base = Txt({Ch("<"), Run(2000), Ch(">"), Run(300)});   // 2,302 bytes
    struct ROW {
        const char* name;
        // The rows put the target behind, before and inside the run. For a target of 1500 the
        // source is split: its bytes from 1500 on are pushed back by the copy while the copying is
        // still under way, and the result must still match the original run.
        DWORD dwFrom, dwTo, cb, dwCursor;
    } rows[] = {
        {"2,000 bytes forward", 1, 2001, 2000, 0},
        {"2,000 bytes back to the top", 1, 0, 2000, 2302},
        {"into the run itself", 1, 1500, 2000, 1500},
        {"just before the run", 0, 1, 2000, 2},
        {"a short run past the cursor", 2002, 5, 300, 1000},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        MakeTextWith(base, row.dwCursor, 512, 2048);
        EXPECT_EQ(EdtCopyTextRun(m_pText, row.dwFrom, row.dwTo, row.cb), row.cb);
        BYTES expected = base;
        // The expected copy is taken from the untouched base. It also has to be a separate vector,
        // since a vector's own range may not be inserted into itself.
        const BYTES copy = Slice(base, row.dwFrom, row.cb);
        expected.insert(expected.begin() + row.dwTo, copy.begin(), copy.end());
        EXPECT_EQ(Text(), expected);
        // The cursor moves only when the target lies strictly before it. A target of 1500 with the
        // cursor at 1500 leaves it in front of the copy, while a target of 5 with the cursor at
        // 1000 moves it to 1300.
        EXPECT_EQ(Cursor(), row.dwCursor + (row.dwTo < row.dwCursor ? row.cb : 0));
    }
}

TEST_F(CopyRun, OffsetsAreCheckedAndAFailedBufferQueuesNotice2)
{
    const BYTES base = Txt({Ch("abcdef")});
    MakeTextWith(base, 2);
    // The text is 6 bytes long, so from offset 4 only "ef" is left of the 10 bytes asked for. The
    // target 0 lies before the cursor, which moves from 2 to 4.
    EXPECT_EQ(EdtCopyTextRun(m_pText, 4, 0, 10), 2u) << "the run is cut at the end of the text";
    EXPECT_EQ(Text(), Txt({Ch("efabcdef")}));
    EXPECT_EQ(Cursor(), 4u);

    MakeTextWith(base, 2);
    // Offset 7 is beyond the end of a 6-byte text. It is refused both as source and as target, and
    // so is a missing text.
    EXPECT_EQ(EdtCopyTextRun(m_pText, 7, 0, 1), 0u);
    EXPECT_EQ(EdtCopyTextRun(m_pText, 0, 7, 1), 0u);
    EXPECT_EQ(EdtCopyTextRun(nullptr, 0, 1, 1), 0u);
    EXPECT_EQ(Text(), base);

    const WORD cNotices = g_eng.cNotices;
    // The target 6 in the next call is the end of the text and valid, so the 0 it returns comes
    // from the failed allocation and not from the offset check.
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(EdtCopyTextRun(m_pText, 0, 6, 3), 0u);
    // The failure is switched off before the checks, so that later allocations on the same heap
    // work again.
    PlatHeapFailReset();
    EXPECT_EQ(Text(), base);
    EXPECT_EQ(Cursor(), 2u);
    ASSERT_EQ(g_eng.cNotices, cNotices + 1);
    WORD wCode = 0;
    char sz[8] = {};
    ASSERT_EQ(EngPopNotice(&wCode, sz, sizeof sz, FALSE), 1);
    EXPECT_EQ(wCode, 2);
}

}  // namespace


namespace {

using namespace pfxbuild;

class LevelFont : public PfxAreaTest {
protected:
    void SetUp() override
    {
        PfxAreaTest::SetUp();
        ClearOutline();
        // The base fixture creates the area, so the engine can be pointed at it only after the
        // base SetUp. TearDown takes the pointer away again before the base fixture ends.
        g_eng.pfx.pArea = m_pArea;
    }
    void TearDown() override
    {
        ClearOutline();
        g_eng.pfx.pArea = nullptr;
        PfxAreaTest::TearDown();
    }
    // The ninth level has its own field outside the array, so clearing the array alone would leave
    // it set for the next row.
    static void ClearOutline()
    {
        g_eng.wCurOutline = 0;
        g_eng.bCurOutlineFlags = 0;
        std::fill(std::begin(g_eng.awCurOutlineIds), std::end(g_eng.awCurOutlineIds), WORD(0));
        g_eng.wCurOutlineId9 = 0;
    }
    // An outline whose levels stand for the system styles 52 on (the ninth level 111).
    static void SystemLevels()
    {
        g_eng.wCurOutline = 1;
        g_eng.bCurOutlineFlags = 0x60;
    }
};

TEST_F(LevelFont, TheTableEntryWhileItNamesAStyleElseTheLevelsSystemStyle)
{
    // Four packets cover the possible answers: a style with its own name, the system styles for
    // level index 2 and for the ninth level, and a packet that is no style at all. No packet 77 is
    // made, so that entry leads nowhere.
    const DWORD own = Add('0', Style(2, 0, 0, u"Mine"));
    const DWORD system22 = Add('0', Style(2, 0, 0, Packed(54)));
    const DWORD system31 = Add('0', Style(2, 0, 0, Packed(111)));
    const DWORD notStyle = Add(40, BYTES{1, 2, 3});
    struct ROW {
        const char* name;
        int nLevel;
        WORD wEntry;        // the level's entry (the ninth level's for 8 and above)
        bool fSystem;       // the outline's levels stand for system styles
        DWORD dwWant;
    } rows[] = {
        {"a set entry naming a style", 2, WORD(own), true, own},
        {"an entry whose packet went: the system style", 2, 77, true, system22},
        {"an entry naming another packet type: the system style", 2, WORD(notStyle), true, system22},
        {"an empty entry: the system style", 2, 0, true, system22},
        {"level 12 counts as the ninth level", 12, 0, true, system31},
        {"the ninth level's own entry", 8, WORD(own), true, own},
        {"a negative level counts as the first", -3, WORD(own), true, own},
        {"no system styles for the levels", 2, 0, false, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ClearOutline();
        if (row.fSystem)
            SystemLevels();
        // Mirrors the limits the routine is expected to apply, so that the entry lands where it
        // will be looked up: 12 becomes 8 and -3 becomes 0.
        const int iLevel = std::clamp(row.nLevel, 0, 8);
        if (iLevel == 8)
            g_eng.wCurOutlineId9 = row.wEntry;
        else
            g_eng.awCurOutlineIds[iLevel] = row.wEntry;
        EXPECT_EQ(EdtGetLevelFont(row.nLevel), row.dwWant);
    }
}

TEST_F(LevelFont, AMissingSystemStyleIsCreated)
{
    SystemLevels();
    // The area holds no style yet, so a non-zero id means that one was made. The name check below
    // shows that it is system style 52, the one for the first level.
    const WORD wId = EdtGetLevelFont(0);
    ASSERT_NE(wId, 0);
    WCHAR16 wz[kPfxNameBuffer] = {};
    ASSERT_EQ(PfxFontRecordGet(wId, wz), 1);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(wz)), Packed(52));
    EXPECT_EQ(EdtGetLevelFont(0), wId) << "found the second time, not made again";
}

class CodeWalks : public RangeTest {
protected:
    void SetUp() override
    {
        RangeTest::SetUp();
        // The cached readers must be bound to this area before a walk looks up a style. They are
        // released before the base TearDown, so that they do not outlast it.
        PfxBindCacheReaders(m_pArea);
    }
    void TearDown() override
    {
        PfxBindCacheReaders(nullptr);
        RangeTest::TearDown();
    }
    // A style packet of the cached flags (0x02 deleted, 0x01 paragraph style) with two uses.
    WORD StyleOf(BYTE bFlags)
    {
        const BYTES data = Style(2, bFlags, 0, u"S");
        const DWORD id = newPrefix(m_pArea, '0', 0, LONG(data.size()));
        EXPECT_EQ(writePrefixData(m_pArea, id, 0, data.data(), LONG(data.size())), LONG(data.size()));
        EXPECT_EQ(setPrefixCount(m_pArea, id, 2), 0);
        return WORD(id);
    }
    static BYTES StyleCode(BYTE bSubgroup, WORD wId)
    {
        VARCODEDEF def{0xDD, bSubgroup, kVarFlagHasIds};
        // Points at the parameter, which lives only for this call, so the bytes have to be made
        // before returning.
        def.pIds = &wId;
        def.nIds = 1;
        return EngVarCodeMake(def);
    }
};

TEST_F(CodeWalks, SkipToCode3CD4StopsInFrontOrAfterIt)
{
    const BYTES target = W(0x3CD4);
    // Shares the low byte 0xD4 with the target, so a walk that compares only that byte would stop
    // too early.
    const BYTES skip = W(0x5FD4);
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        // The flag decides only where the cursor ends, in front of the code or behind it. The
        // answer is 1 either way, and 0 with the cursor at the end when the code does not occur.
        BOOL fStop;
        int nResult;
        DWORD dwCursor;
    };
    const std::initializer_list<BYTES> withCode = {Ch("ab"), skip, target, Ch("c")};
    const std::initializer_list<BYTES> withoutCode = {Ch("ab"), skip, Ch("c")};
    const ROW rows[] = {
        {"stop flag: in front of the code", withCode, TRUE, 1, At(withCode, 2)},
        {"no stop flag: just after it", withCode, FALSE, 1, At(withCode, 3)},
        {"no code: the end of the text", withoutCode, TRUE, 0, At(withoutCode, 3)},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make(row.parts, 0);
        EXPECT_EQ(EdtSkipToCode3CD4(row.fStop), row.nResult);
        EXPECT_EQ(Cursor(), row.dwCursor);
        EXPECT_EQ(Text(), Txt(row.parts)) << "the walk changes nothing";
    }
}

TEST_F(CodeWalks, FindLiveStyleCodeRemovesDeletedStylesAndPassesParagraphStyles)
{
    const WORD wDeleted = StyleOf(0x02);
    const WORD wParagraph = StyleOf(0x01);
    const WORD wLive = StyleOf(0x00);
    const WORD wLater = StyleOf(0x00);
    const BYTES deleted = StyleCode(0x00, wDeleted);
    const BYTES paragraph = StyleCode(0x00, wParagraph);
    // Carries the id of the live style on purpose. Stopping here would give the right id, but the
    // cursor check would show the wrong place.
    const BYTES off = StyleCode(0x01, wLive);   // an odd subgroup: no style code of its own
    const BYTES live = StyleCode(0x02, wLive);
    Make({Ch("a"), deleted, Ch("b"), paragraph, off, Ch("c"), live, StyleCode(0, wLater)}, 0);
    const BYTE cSilent = g_eng.cSilent;

    EXPECT_EQ(EdtFindLiveStyleCode(), wLive);
    EXPECT_EQ(Text(), Txt({Ch("a"), Ch("b"), paragraph, off, Ch("c"), live, StyleCode(0, wLater)}))
        << "only the deleted style's code went";
    // The five parts listed are what remains in front of the live code once the deleted one is
    // gone, so the expected offset is already that of the shortened text.
    EXPECT_EQ(Cursor(), At({Ch("a"), Ch("b"), paragraph, off, Ch("c")}, 5)) << "in front of the live style";
    EXPECT_EQ(getPrefixCount(m_pArea, wDeleted), 1) << "the removed code's use was dropped";
    EXPECT_EQ(g_eng.cSilent, cSilent);

    // From after it on, the next one; at the end 0.
    EngTextMoveForward(DWORD(live.size()));
    EXPECT_EQ(EdtFindLiveStyleCode(), wLater);
    EngTextMoveForward(DWORD(StyleCode(0, wLater).size()));
    EXPECT_EQ(EdtFindLiveStyleCode(), 0);
    EXPECT_TRUE(EngTextCursorAtEnd());
}

TEST_F(CodeWalks, MarkersOfOneTextMoveToAnother)
{
    Make({Ch("abcd")}, 0);
    const BYTE hA = EngMarkSave();
    const BYTE hB = EngMarkSave();
    const BYTE hC = EngMarkSave();
    const BYTE hFreed = EngMarkSave();
    EngMarkSlot(hB)->wTextId = 5;
    EngMarkSlot(hC)->wTextId = 6;
    // The id is planted before the slot is freed, so the freed slot matches the text being
    // renumbered and only its missing in-use flag keeps it out.
    g_eng.pfx.marks.aMarks[hFreed].wTextId = 5;
    EngMarkFree(hFreed);

    EXPECT_EQ(EdtMarksRenumberDocument(5, 9), 1);
    EXPECT_EQ(EngMarkSlot(hA)->wTextId, 0);
    EXPECT_EQ(EngMarkSlot(hB)->wTextId, 9);
    EXPECT_EQ(EngMarkSlot(hC)->wTextId, 6);
    EXPECT_EQ(g_eng.pfx.marks.aMarks[hFreed].wTextId, 5) << "a freed slot is no marker";
    // Text 0 can be renumbered like the others. Its marker joins text 6, which already has one, so
    // markers of two texts may end up under the same number.
    EXPECT_EQ(EdtMarksRenumberDocument(0, 6), 1);
    EXPECT_EQ(EngMarkSlot(hA)->wTextId, 6);
    // No marker belongs to text 4, and the answer 0 says that nothing was changed.
    EXPECT_EQ(EdtMarksRenumberDocument(4, 6), 0);
}

}  // namespace

// outline_test.cpp: outline level numbers, number-set codes and numbering packets.
#include "format/handlers/handlertest.h"

#include "commands/counterdef.h"
#include "engine/counters.h"
#include "engine/numbering.h"
#include "format/handlers/structstate.h"
#include "format/interp/interp.h"
#include "format/interp/outline.h"
#include "format/handlers/fmtutil.h"
#include "format/handlers/tabset.h"
#include "format/interp/outlinecmds.h"
#include "format/state/restore.h"
#include "engine/notices.h"
#include "core/token.h"
#include "platform/maker/wds/wds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using NUMBERS = std::array<WORD, 9>;

// Exercises the formatter's outline level numbers and the counter records behind number codes and
// numbering packets. The outline numbers live in g_fmtStruct, while counter records belong to the
// engine and are changed in place through a pointer. A typical test seeds that state, builds a
// text with MakeAt, calls a handler directly, then checks the returned action, the state and the
// code's saved area. The saved area holds the values from before the code, which stepping back
// over it needs.
NUMBERS Current()
{
    NUMBERS n{};
    std::copy_n(FmtOutlineNumbers(), 9, n.begin());
    return n;
}

class Outline : public HandlerTest {
protected:
    void SetUp() override
    {
        HandlerTest::SetUp();
        EngNumStateReset();
    }
    // Builds a 0xD8 number-set code whose data is a count byte, the zero-based first level, then
    // one word per level, low byte first. SetCode(0x02, 1, {5, 6}) has the data 02 01 05 00 06 00
    // and sets level 1 to 5 and level 2 to 6.
    static BYTES SetCode(BYTE bSub, BYTE bFirst, std::vector<WORD> values)
    {
        BYTES data{BYTE(values.size()), bFirst};
        for (WORD w : values) {
            data.push_back(BYTE(w));
            data.push_back(BYTE(w >> 8));
        }
        return V(0xD8, bSub, 0, data);
    }
    // Returns the engine's own record, not a copy, so a test can seed a level or see a handler's
    // change through it. Word 0 is the number of levels and level k is word 1 + k.
    static WORD* Record(UINT uKind)
    {
        WORD* p = nullptr;
        EXPECT_EQ(EngCounterLevels(uKind, &p), 0);
        return p;
    }
};

// In the first row level 3 goes from 1 to 2, the empty level 1 above it becomes 1, and levels 4
// and 5 drop to 0. Outside a block the state is 0x10 plus the level, so 0x13. Level 12 is taken as
// 8, which fills the empty levels 1, 6 and 7 with 1 and raises level 8 from 0 to 1.
TEST_F(Outline, AdvancingALevelResetsDeeperAndFillsShallowerLevels)
{
    struct Row {
        const char* name;
        BYTE bLevel;
        BYTE bBlocks;
        NUMBERS after;
        WORD wState;
    } rows[] = {
        {"level 3 after level 5", 3, 0, {2, 1, 1, 2, 0, 0, 0, 0, 0}, 0x13},
        {"inside a block the state stays", 3, 1, {2, 1, 1, 2, 0, 0, 0, 0, 0}, 0x00},
        {"a level past 8 is 8", 12, 0, {2, 1, 1, 1, 1, 1, 1, 1, 1}, 0x18},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Clears the outline state of the previous row; the block row expects 0x00 and would
        // otherwise still find 0x13.
        FmtStructStateReset();
        const NUMBERS before{2, 0, 1, 1, 1, 1, 0, 0, 0};
        std::copy(before.begin(), before.end(), FmtOutlineNumbers());
        g_fmt.settings.bBlockNesting = r.bBlocks;
        BYTE saved[kFmtOutlineSavedBytes] = {};
        FmtAdvanceOutlineLevel(saved, r.bLevel);
        EXPECT_EQ(Current(), r.after);
        EXPECT_EQ(g_fmtStruct.wOutlineState, r.wState);
        for (UINT k = 0; k < 9; ++k)
            EXPECT_EQ(FmtGetWord(saved + 2 * k), before[k]) << "saved level " << k;
    }
}

TEST_F(Outline, ASecondSetOfNumbersIsAdvancedWhenItIsInUse)
{
    g_fmtStruct.wOutlineState = kFmtOutlineSecondSet;
    FmtAdvanceOutlineLevel(nullptr, 0);
    EXPECT_EQ(g_fmtStruct.awNumbers2[0], 1);
    EXPECT_EQ(g_fmtStruct.awNumbers[0], 0);
}

// The first word is the count, so index 1 reads the third word, 9. Index 2 equals the count, and
// the answer is 0xFFFF instead of a word past the list.
TEST_F(Outline, NumberAtAnswersEntriesOfACountedList)
{
    const WORD list[] = {2, 7, 9};
    EXPECT_EQ(FmtNumberAt(1, list), 9);
    EXPECT_EQ(FmtNumberAt(2, list), 0xFFFF);
}

TEST_F(Outline, ANumberSetSavesTheRecordAndSetsItsLevels)
{
    WORD* pw = Record(2);
    // Copied before the handler runs, because pw points at the live record that the handler
    // overwrites.
    const std::vector<WORD> before(pw, pw + 1 + pw[0]);
    MakeAt({SetCode(0x02, 1, {5, 6}), Ch("x")});
    EXPECT_EQ(FmtApplyNumberSetCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(FmtNumberAt(1, pw), 5);
    EXPECT_EQ(FmtNumberAt(2, pw), 6);
    const BYTES saved = Saved();
    ASSERT_GE(saved.size(), 2 * before.size());
    for (size_t k = 0; k < before.size(); ++k)
        EXPECT_EQ(FmtGetWord(saved.data() + 2 * k), before[k]) << "saved word " << k;
}

// The first code changes level 1 and stays; its repeat finds nothing to change and answers
// ActDelete, unless wProtect is set or the subgroup is 8. Subgroups 7 and 8 store one less than
// the code's value, so 5 leaves level 1 at 4.
TEST_F(Outline, ANumberSetThatChangesNothingIsRedundant)
{
    struct Row {
        const char* name;
        BYTE bSub;
        WORD wProtect;
        std::vector<WORD> values;
        int iSecond;            // the second, equal code's action
        WORD wLevel1;           // level 1 afterwards
    } rows[] = {
        {"page numbers", 0x02, 0, {5}, ActDelete, 5},
        {"kept while protected", 0x02, 1, {5}, ActMove, 5},
        {"one less for subgroup 7", 0x07, 0, {5}, ActDelete, 4},
        {"subgroup 8 is never redundant", 0x08, 0, {5}, ActMove, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EngNumStateReset();
        g_eng.doc.wProtect = r.wProtect;
        const BYTES code = SetCode(r.bSub, 1, r.values);
        // The second argument of MakeAt picks the part where the cursor starts: 0 for the first
        // code, 1 for its repeat. The record must not be reset between the two calls, or the
        // repeat would change it again.
        const auto parts = {code, code, Ch("x")};
        MakeAt(parts, 0);
        EXPECT_EQ(FmtApplyNumberSetCode(0, nullptr, nullptr), ActMove);
        MakeAt(parts, 1);
        EXPECT_EQ(FmtApplyNumberSetCode(0, nullptr, nullptr), r.iSecond);
        EXPECT_EQ(FmtNumberAt(1, Record(r.bSub)), r.wLevel1);
    }
    g_eng.doc.wProtect = 0;
}

TEST_F(Outline, AParagraphNumberSetKeepsTheOutlineNumbers)
{
    const NUMBERS numbers{3, 1, 0, 0, 0, 0, 0, 0, 0};
    std::copy(numbers.begin(), numbers.end(), FmtOutlineNumbers());
    MakeAt({SetCode(0x06, 0, {2}), Ch("x")});
    EXPECT_EQ(FmtApplyNumberSetCode(0, nullptr, nullptr), ActMove);
    EXPECT_TRUE(std::equal(numbers.begin(), numbers.end(), g_fmtStruct.awSavedNumbers));
    EXPECT_EQ(g_fmtStruct.wPageEventWord & 0x0200, 0x0200);
}

TEST_F(Outline, ANumberingPacketsRecordIsTheEnginesCounterEntry)
{
    PFXAREA* pSaved = g_eng.pfx.pArea;
    PFXAREA* pArea = newPrefixArea();
    g_eng.pfx.pArea = pArea;
    auto packet = [pArea](BYTE bType, BYTE bFlags, const BYTES& b) {
        const DWORD id = newPrefix(pArea, bType, bFlags, LONG(b.size()));
        EXPECT_EQ(writePrefixData(pArea, id, 0, b.data(), LONG(b.size())), LONG(b.size()));
        return WORD(id);
    };
    // A counter definition: its name, then its level count at byte 32.
    BYTES def(kEdtCounterDefBytes, 0);
    def[0] = 'c';
    def[32] = 3;
    struct Row {
        const char* name;
        BYTE bType;
        BYTE bFlags;
        BYTES bytes;
        int iAnswer;
    } rows[] = {
        {"a counter definition", kEdtCounterPacketType, kEdtCounterPacketFlags, def, ActMove},
        {"a retired packet", 0x2E, kEdtCounterPacketFlags, def, ActIgnore},
        {"another document's packet", kEdtCounterPacketType, 0x00, def, ActIgnore},
        {"a packet that is no counter definition", 0x20, kEdtCounterPacketFlags, {2, 0, 4, 0, 9, 0}, ActIgnore},
        {"a definition cut short", kEdtCounterPacketType, kEdtCounterPacketFlags, BYTES(def.begin(), def.begin() + 40),
         ActIgnore},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const WORD wPacket = packet(r.bType, r.bFlags, r.bytes);
        WORD* pw = nullptr;
        // A packet needs the right type, flags and full length to get a record; otherwise pw must
        // keep its null. The cut-short row has 40 bytes, enough to reach the level count at byte
        // 32, so the count alone does not make a definition.
        EXPECT_EQ(FmtNumberDefLoad(wPacket, &pw), r.iAnswer);
        const CTRRECORD* pEntry = EngFindCounterValues(&g_eng.counters, wPacket);
        if (r.iAnswer != ActMove) {
            EXPECT_EQ(pw, nullptr);
            continue;
        }
        ASSERT_NE(pEntry, nullptr) << "the engine's entry is built";
        // Compares addresses, not values: the formatter works on the engine's entry itself, so a
        // number set by either side is seen by the other.
        EXPECT_EQ(pw, pEntry->awLevels);
        EXPECT_EQ(FmtNumberAt(0, pw), 1) << "a new counter starts at 1";
    }
    // A counter the engine already steps: the formatter reads and sets the same values.
    const WORD wCounter = packet(kEdtCounterPacketType, kEdtCounterPacketFlags, def);
    CTRRECORD* pEntry = EngCounterValuesGet(&g_eng.counters, wCounter);
    ASSERT_NE(pEntry, nullptr);
    pEntry->awLevels[2] = 9;
    WORD* pw = nullptr;
    ASSERT_EQ(FmtNumberDefLoad(wCounter, &pw), ActMove);
    EXPECT_EQ(FmtNumberAt(1, pw), 9);
    EXPECT_EQ(pw, EngFindCounterValues(&g_eng.counters, wCounter)->awLevels);
    // Entries are looked up by packet number, so they go together with the area that gave out
    // those numbers.
    EngCounterValuesFree(&g_eng.counters);
    g_eng.pfx.pArea = pSaved;
    freePrefixArea(pArea);
}

// Raising 4 gives 5 and lowering it gives 3, while lowering 0 answers ActDelete and leaves 0
// instead of wrapping to 0xFFFF. Level 20 is past the record: the decrement is deleted, but the
// increment stays in the text and changes nothing.
TEST_F(Outline, NumberStepsRaiseAndLowerAKnownValue)
{
    struct Row {
        const char* name;
        BYTE bGroup;
        WORD wBefore;
        BYTE bLevel;
        int iAction;
        WORD wAfter;
    } rows[] = {
        {"an increment", 0xDB, 4, 1, ActMove, 5},
        {"a decrement", 0xDC, 4, 1, ActMove, 3},
        {"a decrement of 0 is deleted", 0xDC, 0, 1, ActDelete, 0},
        {"a level past the record is not known", 0xDC, 4, 20, ActDelete, 4},
        {"an unknown level is not incremented", 0xDB, 4, 20, ActMove, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EngNumStateReset();
        WORD* pw = Record(3);
        pw[2] = r.wBefore;
        MakeAt({V(r.bGroup, 3, 0, {r.bLevel}), Ch("x")});
        const int iAction = r.bGroup == 0xDB ? FmtNumberIncCode(0, nullptr, nullptr) : FmtNumberDecCode(0, nullptr, nullptr);
        EXPECT_EQ(iAction, r.iAction);
        EXPECT_EQ(pw[2], r.wAfter);
        // Byte 4 is word 2 of the saved record, the same level 1 as pw[2]. Rows that change
        // nothing expect it too, so saving must not depend on the step succeeding.
        EXPECT_EQ(FmtGetWord(Saved().data() + 4), r.wBefore) << "the record as it was is saved";
    }
}

// Past the line start the level is one more than the stops passed. Width 1500 puts the position at
// 2500, beyond the stops at 1200, 1800 and 2400, so the level is 4. Width 9000 passes all ten
// stops, the last at 6600, and is held at 8.
TEST_F(Outline, TheIndentLevelCountsTheStopsPassedOnTheLine)
{
    const BYTES tabs{0, 0, 0, 2, 0x00, 0xB0, 0x04, 0x89, 0x58, 0x02};   // 1200, then 9 more 600 apart
    FmtTabSetDecode(tabs.data(), UINT(tabs.size()));
    g_fmt.wLimitLeft = 1000;
    // A line start other than 0 shows that stops are measured on the page: 1500 taken alone would
    // pass only the stop at 1200.
    g_fmt.lineStartX = 1000;
    struct Row {
        const char* name;
        WORD wWidth;
        BYTE bLevel;
    } rows[] = {{"at the line start", 0, 0}, {"before the first stop", 100, 1}, {"three stops passed", 1500, 4},
                {"never past 8", 9000, 8}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmt.lineWidth = WORD(g_fmt.lineStartX + r.wWidth);   // a position on the page
        EXPECT_EQ(FmtIndentLevel(), r.bLevel);
    }
}

TEST_F(Outline, AParagraphNumberThatStartsALevelAdvancesIt)
{
    const NUMBERS before{1, 4, 2, 0, 0, 0, 0, 0, 0};
    std::copy(before.begin(), before.end(), FmtOutlineNumbers());
    g_fmtStruct.fOutlineLevel = 1;
    MakeAt({V(0xD4, 0x32, 0, {7, 0, 1, 0x03}), Ch("x")});
    EXPECT_EQ(FmtApplyParagraphNumberCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(Current(), (NUMBERS{1, 5, 0, 0, 0, 0, 0, 0, 0}));
    const BYTES saved = Saved();
    ASSERT_GE(saved.size(), kFmtOutlineSavedBytes);
    EXPECT_EQ(FmtGetWord(saved.data() + 2), 4) << "the numbers before it";
    EXPECT_EQ(g_fmtStruct.fOutlineLevel, 0);
    EXPECT_EQ(Data()[0], 7) << "a fixed level keeps its number word";
    // Stepped back over, the numbers before it are current again; met again, the level advances
    // once, as the first time.
    EXPECT_EQ(FmtRestoreCode(0x32D4), 0);
    EXPECT_EQ(Current(), before);
    EXPECT_EQ(FmtApplyParagraphNumberCode(1, nullptr, nullptr), ActMove);
    EXPECT_EQ(Current(), (NUMBERS{1, 5, 0, 0, 0, 0, 0, 0, 0}));
}

// A paragraph number that started no level kept no numbers (its area is emptied): the step back
// over it changes none.
TEST_F(Outline, AParagraphNumberThatStartsNoLevelChangesNoNumberWhenSteppedBack)
{
    const NUMBERS before{1, 4, 2, 0, 0, 0, 0, 0, 0};
    std::copy(before.begin(), before.end(), FmtOutlineNumbers());
    // The last argument gives the code a saved area of 4 bytes, where nine numbers would take 18.
    MakeAt({V(0xD4, 0x32, 0, {7, 0, 1, 0x01}, 4), Ch("x")});
    EXPECT_EQ(FmtRestoreCode(0x32D4), 0);
    EXPECT_EQ(Current(), before) << "an area shorter than the numbers is not read";
}

// The cursor starts on the old number code, behind the skip code. Its data {9, 0, 3, 0} carries
// over into a new pair with flags 0x82 and 0x83, and the cursor ends before that pair. With
// wProtect set the handler answers ActMove instead, and the level byte goes from 3 to 0.
TEST_F(Outline, AParagraphNumberInsideTheRangeRewritesThePairAtTheLineStart)
{
    const BYTES begin = V(0xD4, 0x32, 0, {9, 0, 3, 0x00}, 6);
    MakeAt({V(0xE2, 0x0A), begin, Ch("1."), V(0xD4, 0x33), Ch("text")}, 1);
    EXPECT_EQ(FmtApplyParagraphNumberCode(0, nullptr, nullptr), ActInterpretNext);
    EXPECT_EQ(Text(), Txt({V(0xD4, 0x32, 0x82, {9, 0, 3, 0x00}), V(0xD4, 0x33, 0x83), Ch("text")}))
        << "the skip code and the old number went; the new pair has no saved area yet";
    EXPECT_EQ(Cursor(), 0u);
    g_eng.doc.wProtect = 1;
    MakeAt({begin, Ch("1."), V(0xD4, 0x33)}, 0);
    EXPECT_EQ(FmtApplyParagraphNumberCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(Saved().size(), 0u) << "protected: only the saved area is emptied";
    EXPECT_EQ(Data()[2], 0) << "the level follows the indent at the line start";
    g_eng.doc.wProtect = 0;
}

TEST_F(Outline, SteppingBackOverANumberDisplayWritesItsNumberText)
{
    WORD* pw = Record(4);
    pw[1 + 2] = 12;
    g_fmt.cNumberDisplays = 2;
    MakeAt({V(0xDA, 0x04, 0, {2}), Ch("x")});
    Back();
    FmtNumberDisplayBack();
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(g_fmt.genText.data())), u"12");
    EXPECT_EQ(g_fmt.cNumberDisplays, 1);
}

TEST_F(Outline, SetParagraphNumberInsertsTheLevelsGiven)
{
    struct Row {
        const char* name;
        std::u16string words;
        BYTES code;              // empty: nothing inserted, notice 0x15
    } rows[] = {
        {"three levels", u"1.2.3", SetCode(0x06, 0, {1, 2, 3})},
        {"from the first level given", u"..4", SetCode(0x06, 2, {4})},
        {"up to the last nonzero level", u"5.0.7.0", SetCode(0x06, 0, {5, 0, 7})},
        {"an empty word string", u"", {}},
        {"no level given", u"...", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MakeAt({Ch("ab")}, 0);
        (void)EngTextMoveForward(1);
        CQMToken token(0x0244);
        ASSERT_EQ(token.SetParamCount(1), 1);
        ASSERT_NE(token.SetParamString(0, reinterpret_cast<LPCWSTR16>(r.words.c_str())), 0);
        EXPECT_EQ(OutlineSetParagraphNumber(&token), 0);
        WORD wNotice = 0;
        const int bNotice = EngPopNotice(&wNotice, nullptr, 0, FALSE);
        if (r.code.empty()) {
            EXPECT_EQ(Text(), Ch("ab"));
            EXPECT_EQ(bNotice, 1);
            EXPECT_EQ(wNotice, kFmtNoticeNoLevels);
            continue;
        }
        EXPECT_EQ(bNotice, 0);
        EXPECT_EQ(Text(), Txt({Ch("a"), r.code, Ch("b")}));
        EXPECT_EQ(Cursor(), 1 + r.code.size()) << "the cursor is after the code";
    }
}

} // namespace

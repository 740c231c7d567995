// counters_test.cpp: counter definitions read back from their packets, the counter commands and
// codes, the run-time entries and the counter queries.
#include "engine/instest.h"

#include "support/dlgsupport.h"

#include "commands/celltest.h"

#include "commands/counters.h"
#include "core/token.h"
#include "engine/counters.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "format/interp/services.h"
#include "engine/notices.h"
#include "platform/maker/wres/wres.h"

#include <string>
#include <vector>

namespace {

// Reads up to the first zero character, so the field passed in must be terminated; what follows
// the terminator is not compared.
std::u16string Str(const WCHAR16* pwz)
{
    return std::u16string(reinterpret_cast<const char16_t*>(pwz));
}

// Each test starts with the text "ab", the insertion point before it, no run-time counter entries
// and no pending notices. Definitions live in prefix packets, while g_eng.counters holds the
// running values made from them; the tests check both sides.
class Counters : public InsBytesTest {
protected:
    void SetUp() override
    {
        InsBytesTest::SetUp();
        // The names "Level 1" to "Level 5" come from these resources, so a test without them would
        // fail for the wrong reason.
        ASSERT_TRUE(DlgTestUseResources("")) << "the default level names";
        // The entries belong to the global engine state, not to the fixture, so they are freed
        // both before and after a test.
        EngCounterValuesFree(&g_eng.counters);
        (void)Notices();
        // Cleared so that the bits checked later can only come from the command under test.
        g_eng.doc.bModified = 0;
        Make({Ch("ab")}, 0);
    }
    void TearDown() override
    {
        EngCounterValuesFree(&g_eng.counters);
        (void)Notices();
        WresReset();
        InsBytesTest::TearDown();
    }
    // Calls the command directly, without the state check that Check exercises, so the cells given
    // here must already be well formed.
    static int Run(WORD wNumber, const std::vector<TCELL>& cells)
    {
        CQMToken tok(wNumber);
        FillTokenCells(tok, cells);
        return EdtCounterCommand(&tok);
    }
    // Answers 0 when the parameters are good, otherwise the position, counted from 1, of the first
    // bad or absent one. Nothing is executed.
    static int Check(WORD wNumber, const std::vector<TCELL>& cells)
    {
        CQMToken tok(wNumber);
        FillTokenCells(tok, cells);
        return EdtCounterStateCheck(&tok);
    }
    // Returns the packet id and fills pDef from the stored packet, or returns 0 when no live
    // counter has the name.
    static WORD Find(const std::u16string& name, COUNTERDEF* pDef)
    {
        return EdtFindCounterByName(pDef, reinterpret_cast<LPCWSTR16>(name.c_str()));
    }
    // Taking the notices also empties the list, so each check sees only what was raised since the
    // last one.
    static std::vector<WORD> Notices() { return TakeNotices(); }
};

TEST_F(Counters, CreateWritesTheDefinitionWithDefaultLevelNames)
{
    // After the name comes one method per level, so the two integers make a counter of two levels
    // with methods 3 and 1.
    EXPECT_EQ(Run(0x0212, {{'s', 0, u"Figures"}, {'i', 3}, {'i', 1}}), 0);
    COUNTERDEF def{};
    const WORD wId = Find(u"FIGURES", &def);
    ASSERT_NE(wId, 0) << "names compare without regard to case";
    EXPECT_EQ(getPrefixSize(m_pArea, wId), 198);
    EXPECT_EQ(getPrefixFlags(m_pArea, wId) & 0x08, 0x08);
    EXPECT_EQ(def.cLevels, 2);
    const BYTE abWant[5] = {3, 1, 1, 1, 1};
    for (UINT i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(def.abMethods[i], abWant[i]) << "levels past the methods copy the level before";
        EXPECT_EQ(Str(def.awzLevelNames[i]), u"Level " + std::u16string(1, char16_t(u'1' + i)));
    }
    // The packet's bytes: name at 0, count at 32, methods at 33, level 2's name at 74.
    BYTE ab[198] = {};
    ASSERT_EQ(readPrefixData(m_pArea, wId, 0, ab, 198), 198);
    EXPECT_EQ(ab[0], 'F');
    EXPECT_EQ(ab[32], 2);
    EXPECT_EQ(ab[33], 3);
    EXPECT_EQ(ab[74], 'L');
    // "Level " is six 16-bit characters, 12 bytes, so the digit of level 2's name stands at 74 +
    // 12 = 86.
    EXPECT_EQ(ab[74 + 12], '2');
    EXPECT_EQ(g_eng.doc.bModified & 0x05, 0x05);
    const CTRRECORD* pRec = EngFindCounterValues(&g_eng.counters, wId);
    ASSERT_NE(pRec, nullptr);
    // Word 0 holds 5 although the definition counts two levels: the entry carries all five. The
    // values start at word 1 and the methods at word 6.
    EXPECT_EQ(pRec->awLevels[0], 5);
    EXPECT_EQ(pRec->awLevels[1], 1);
    EXPECT_EQ(pRec->awLevels[6], 3);

    // A second counter of that name is refused and changes nothing.
    EXPECT_EQ(Run(0x0212, {{'s', 0, u"figures"}, {'i', 0}}), 0);
    EXPECT_EQ(Notices(), std::vector<WORD>{0x500F});
    // Refused commands still return 0, so the proof is the notice and the absence of a packet of
    // type 17 at the next id.
    EXPECT_EQ(getPrefix(m_pArea, 17, wId + 1), 0u);
}

TEST_F(Counters, ADamagedDefinitionIsReadWithinItsFields)
{
    // A name without a terminator and a level count of 9; and a packet too short to be one.
    BYTE ab[198];
    // Filling every byte leaves no zero character in any field, so the reader must end each string
    // itself: a name field of 16 characters yields 15, a level name field of 14 yields 13.
    std::fill(ab, ab + 198, BYTE('x'));
    ab[32] = 9;
    const DWORD dwId = newPrefix(m_pArea, 17, 8, 198);
    ASSERT_EQ(writePrefixData(m_pArea, dwId, 0, ab, 198), 198);
    // At 40 bytes the packet is shorter than the 198 of a full definition, so the read must fail
    // rather than go past its end.
    const DWORD dwShort = newPrefix(m_pArea, 17, 8, 40);
    ASSERT_NE(dwShort, 0u);
    COUNTERDEF def{};
    ASSERT_TRUE(EdtCounterDefRead(WORD(dwId), &def));
    EXPECT_EQ(Str(def.wzName).size(), 15u);
    EXPECT_EQ(Str(def.awzLevelNames[4]).size(), 13u);
    EXPECT_EQ(def.cLevels, 1) << "a level count outside 1 to 5 counts as 1";
    EXPECT_FALSE(EdtCounterDefRead(WORD(dwShort), &def));
}

TEST_F(Counters, ProgramCountersAreMadeOnFirstUse)
{
    EXPECT_EQ(Run(0x021B, {{'i', 3}, {'i', 2}}), 0);
    COUNTERDEF def{};
    // A program counter is stored under a one-character name, 0x80 plus its number: counter 3
    // becomes 0x83.
    const std::u16string name(1, char16_t(0x83));
    const WORD wId = Find(name, &def);
    ASSERT_NE(wId, 0);
    EXPECT_EQ(def.cLevels, 1);
    // Level 2 is stored counting from 0, hence the data byte 1. Displaying it works although the
    // new counter has only one level.
    ExpectText({VI(0x00DA, {wId}, {1}, 0x03), W(0x01DA, 3), Ch("ab")});  // the display and its partner

    // Deleting a program counter that was never made succeeds without change.
    const DWORD dwBound = DWORD(getPrefixCount(m_pArea, 0));
    EXPECT_EQ(Run(0x0218, {{'i', 2}}), 0);
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(DWORD(getPrefixCount(m_pArea, 0)), dwBound);

    // The name cell of a program counter is its number; the private request gives the id.
    TOKENPARAM* p = EdtCounterNameCell(wId);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0].GetValue(), 3);
    EngParamArrayFree(p);
    // The token is built here instead of through Run because the answer comes back in its
    // parameter 2. The text must stay as it was, since this request inserts no code.
    CQMToken req(0x00D9);
    FillTokenCells(req, {{'i', 3}});
    EXPECT_EQ(EdtCounterCommand(&req), 0);
    EXPECT_EQ(req.ParamValue(2), wId);
    ExpectText({VI(0x00DA, {wId}, {1}, 0x03), W(0x01DA, 3), Ch("ab")});  // the display and its partner
}

// A counter made by name (the box counters a box style asks for, when the document has none yet)
// is made as the program-defined ones are: default level names and a run-time entry, so that the
// counter can step and display at once.
TEST_F(Counters, ACounterMadeByNameHasItsLevelNamesAndItsEntry)
{
    COUNTERDEF def{};
    const std::u16string name(1, char16_t(0x81));   // the figure boxes' counter
    const WORD wId = EdtCreateCounter(&def, reinterpret_cast<LPCWSTR16>(name.c_str()));
    ASSERT_NE(wId, 0);
    EXPECT_EQ(Str(def.wzName), name);
    EXPECT_EQ(def.cLevels, 1);
    // Read back from the packet into a second structure, so the level names are proved to be
    // stored and not merely filled in for the caller.
    COUNTERDEF stored{};
    ASSERT_EQ(Find(name, &stored), wId);
    for (UINT i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Str(stored.awzLevelNames[i]), u"Level " + std::u16string(1, char16_t(u'1' + i)));
    }
    EXPECT_NE(EngFindCounterValues(&g_eng.counters, wId), nullptr) << "its run-time entry";
    EXPECT_EQ(g_eng.doc.bModified & 0x05, 0x05);
    EXPECT_EQ(EdtCreateCounter(&def, reinterpret_cast<LPCWSTR16>(u"")), 0) << "no name, no counter";
}

TEST_F(Counters, CodesNameTheCounterPacket)
{
    ASSERT_EQ(Run(0x0212, {{'s', 0, u"C"}, {'i', 0}}), 0);
    COUNTERDEF def{};
    const WORD w = Find(u"C", &def);
    struct ROW {
        const char* name;
        WORD wNumber;
        std::vector<TCELL> cells;
        // The expected code counts levels from 0, so level 5 becomes 4. Set values are 16-bit
        // words, low byte first: the bytes 2, 0, 4, 0, 9, 0 are the count 2 and then 4 and 9.
        BYTES code;
    } rows[] = {
        {"set two values", 0x0219, {{'s', 0, u"C"}, {'u', 4}, {'u', 9}}, VI(0x00D8, {w}, {2, 0, 4, 0, 9, 0})},
        {"method of level 2", 0x021A, {{'s', 0, u"C"}, {'i', 2}, {'i', 3}}, VI(0x00D9, {w}, {1, 3})},
        {"increment level 1", 0x021C, {{'s', 0, u"C"}, {'i', 1}}, VI(0x00DB, {w}, {0})},
        {"decrement level 5", 0x021D, {{'s', 0, u"C"}, {'i', 5}}, VI(0x00DC, {w}, {4})},
        {"a missing user counter inserts nothing", 0x021C, {{'s', 0, u"nope"}, {'i', 1}}, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Only the text is made anew; the counter and its id w stay valid for every row.
        Make({Ch("ab")}, 0);
        EXPECT_EQ(Run(row.wNumber, row.cells), 0);
        ExpectText({row.code, Ch("ab")});
    }
    // Taken once after the loop: the row with the missing counter raises the only notice, and the
    // four good rows raise none.
    EXPECT_EQ(Notices(), std::vector<WORD>{0x5010});
}

TEST_F(Counters, EditsKeepWhatTheyDoNotChange)
{
    ASSERT_EQ(Run(0x0212, {{'s', 0, u"A"}, {'i', 1}, {'i', 2}, {'i', 3}, {'i', 4}}), 0);
    // The level is found by its present name, without regard to case, and then renamed.
    ASSERT_EQ(Run(0x0214, {{'s', 0, u"A"}, {'s', 0, u"level 3"}, {'s', 0, u"Third"}}), 0);
    ASSERT_EQ(Run(0x0215, {{'s', 0, u"A"}, {'i', 2}}), 0);
    COUNTERDEF def{};
    const WORD wA = Find(u"A", &def);
    EXPECT_EQ(def.cLevels, 2);
    EXPECT_EQ(Str(def.awzLevelNames[2]), u"Third") << "lowering the count keeps the higher levels";
    EXPECT_EQ(def.abMethods[3], 4);
    // Going from 2 levels to 4 sets the added ones up afresh: level 3 had method 3 and now has
    // level 1's method, 1.
    ASSERT_EQ(Run(0x0215, {{'s', 0, u"A"}, {'i', 4}}), 0);
    (void)Find(u"A", &def);
    EXPECT_EQ(def.abMethods[2], 1) << "a raised level takes level 1's method";
    EXPECT_EQ(Str(def.awzLevelNames[3]), u"Level 4");

    // A method change reloads every run-time entry from its definition.
    CTRRECORD* pRec = EngFindCounterValues(&g_eng.counters, wA);
    ASSERT_NE(pRec, nullptr);
    // A value no definition would give, so that finding 1 there afterwards proves the entry was
    // loaded again.
    pRec->awLevels[1] = 7;
    ASSERT_EQ(Run(0x0216, {{'s', 0, u"A"}, {'i', 2}}), 0);
    // Looked up again because a pointer from before the reload need not hold any more. The single
    // method 2 fills words 6 to 10, one for each level.
    pRec = EngFindCounterValues(&g_eng.counters, wA);
    EXPECT_EQ(pRec->awLevels[1], 1);
    EXPECT_EQ(pRec->awLevels[6], 2);
    EXPECT_EQ(pRec->awLevels[10], 2);

    // Renaming onto another counter's name is refused.
    ASSERT_EQ(Run(0x0212, {{'s', 0, u"B"}, {'i', 0}}), 0);
    ASSERT_EQ(Run(0x0213, {{'s', 0, u"B"}, {'s', 0, u"a"}}), 0);
    EXPECT_EQ(Notices(), std::vector<WORD>{0x500F});
    EXPECT_NE(Find(u"B", &def), 0);
    ASSERT_EQ(Run(0x0213, {{'s', 0, u"B"}, {'s', 0, u"Bee"}}), 0);
    EXPECT_EQ(Find(u"B", &def), 0);
    EXPECT_NE(Find(u"bee", &def), 0);
    EXPECT_TRUE(Notices().empty());
}

TEST_F(Counters, DeleteRetiresAPacketThatCodesStillUse)
{
    ASSERT_EQ(Run(0x0212, {{'s', 0, u"Used"}, {'i', 0}}), 0);
    COUNTERDEF def{};
    const WORD wId = Find(u"Used", &def);
    // The raised use count plays the part of a code in the text. Deletion must then leave the
    // packet in place, changing its type from 17 to 46 and clearing flag 0x08, so that lookups by
    // name no longer find it.
    ASSERT_EQ(incrementPrefixCount(m_pArea, wId), 0) << "a code still names it";
    ASSERT_EQ(Run(0x0218, {{'s', 0, u"Used"}}), 0);
    EXPECT_EQ(getPrefixType(m_pArea, wId), 46);
    EXPECT_EQ(getPrefixFlags(m_pArea, wId) & 0x08, 0);
    EXPECT_EQ(Find(u"Used", &def), 0);
    EXPECT_EQ(EngFindCounterValues(&g_eng.counters, wId), nullptr);
    EXPECT_EQ(Run(0x0218, {{'s', 0, u"Used"}}), 0);
    EXPECT_EQ(Notices(), std::vector<WORD>{0x5010});
}

TEST_F(Counters, QueriesAnswerTheEntryTheDefinitionAndTheList)
{
    // Starts at -1 so that the count can only come from the query.
    int c = -1;
    TOKENPARAM* p = EdtCounterQuery(0x4128, nullptr, 0, &c);
    ASSERT_EQ(c, 2);
    EXPECT_EQ(p[0].GetValue(), 0);
    EngParamArrayFree(p);

    ASSERT_EQ(Run(0x0212, {{'s', 0, u"Q"}, {'i', 2}, {'i', 3}}), 0);
    // With the entries gone but the definition still stored, the values query has to build the
    // entry itself.
    EngCounterValuesFree(&g_eng.counters);
    TOKENPARAM arg{};
    // The text is a literal, so it is only lent to the parameter and must not be freed with it.
    arg.SetString(reinterpret_cast<LPCWSTR16>(u"q"), kTpfBorrowed);
    p = EdtCounterQuery(0x4126, &arg, 1, &c);
    // The eleven cells are 5, then five values, then five methods, the same order as the words of
    // the run-time entry.
    ASSERT_EQ(c, 11);
    EXPECT_EQ(p[0].GetValue(), 5);
    EXPECT_EQ(p[1].GetValue(), 1);
    EXPECT_EQ(p[6].GetValue(), 2);
    EXPECT_EQ(p[7].GetValue(), 3);
    EngParamArrayFree(p);
    EXPECT_EQ(g_eng.counters.cRecords, 1) << "the values query made the entry";

    p = EdtCounterQuery(0x4127, &arg, 1, &c);
    ASSERT_EQ(c, 11);
    // The definition query gives the real level count, 2, where the values query gave 5.
    EXPECT_EQ(p[0].GetValue(), 2);
    EXPECT_EQ(Str(static_cast<const WCHAR16*>(p[7].GetPointer())), u"Level 2");
    EngParamArrayFree(p);

    p = EdtCounterQuery(0x4128, nullptr, 0, &c);
    ASSERT_EQ(c, 2);
    EXPECT_EQ(p[0].GetValue(), 1);
    // Each entry holds its name from byte 2 on. The entries are reached through the array, so they
    // are read before it is freed.
    auto** ppEntries = static_cast<BYTE**>(p[1].GetPointer());
    EXPECT_EQ(ppEntries[0][0], 0);
    EXPECT_EQ(ppEntries[0][2], 'Q');
    EngParamArrayFree(p);

    TOKENPARAM bad{};
    // An integer names a program counter, and there is none numbered 9: the query answers null and
    // raises notice 17.
    bad.SetInteger(9, 0);
    EXPECT_EQ(EdtCounterQuery(0x4126, &bad, 1, &c), nullptr);
    EXPECT_EQ(Notices(), std::vector<WORD>{17});
}

TEST_F(Counters, StateCheckNamesTheFirstBadParameter)
{
    // The limits follow from the fields: 16 characters leave no room for a terminator in a name,
    // nor do 14 in a level name. A value to set must be a 16-bit cell, so the same 4 fails as an
    // integer and passes as 'u'.
    struct ROW {
        const char* name;
        WORD wNumber;
        std::vector<TCELL> cells;
        int iAnswer;
    } rows[] = {
        {"counter 6", 0x021B, {{'i', 6}, {'i', 1}}, 1},
        {"a name of 16 characters", 0x021B, {{'s', 0, u"abcdefghijklmnop"}, {'i', 1}}, 1},
        {"display without a level", 0x021B, {{'i', 1}}, 2},
        {"create with method 5", 0x0212, {{'s', 0, u"x"}, {'i', 0}, {'i', 5}}, 3},
        {"create without methods", 0x0212, {{'s', 0, u"x"}}, 2},
        {"level method: level 6", 0x0217, {{'i', 1}, {'i', 6}, {'i', 0}}, 2},
        {"set value with an integer", 0x0219, {{'i', 1}, {'i', 4}}, 2},
        {"set value with 16-bit values", 0x0219, {{'i', 1}, {'u', 4}}, 0},
        {"level name of 14 characters", 0x0214, {{'i', 1}, {'s', 0, u"a"}, {'s', 0, u"abcdefghijklmn"}}, 3},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Check(row.wNumber, row.cells), row.iAnswer);
    }
}

}  // namespace

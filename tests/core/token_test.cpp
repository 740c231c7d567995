// token_test.cpp: the command token: construction and copies, the cell array, checked access,
// settings from cells, the result block bytes and the packed block bytes.
#include "core/dispatch.h"
#include "core/token.h"

#include "core/cmdspace.h"
#include "core/cmdtables.h"
#include "core/tokdispatch.h"
#include "core/unitsetting.h"
#include "engine/engstate.h"
#include "platform/maker/qmid/qmid.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wmac/wmactoken.h"
#include "platform/win/atom.h"
#include "platform/win/heap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The arrays are spelled out unit by unit and end in their own 0, so sizeof covers the terminator:
// 12 bytes here and 6 for kWideXy. Comparing sizeof bytes with memcmp therefore also checks that a
// copied text kept its terminator.
const WCHAR16 kWideAbcde[] = {'a', 'b', 'c', 'd', 'e', 0};
const WCHAR16 kWideXy[] = {'x', 'y', 0};

// Every test starts with the seams' logs cleared and ends with the failure hook disarmed and
// no engine-heap block left behind.
class Token : public ::testing::Test {
protected:
    // The block count is taken after the resets, so whatever they do to the engine heap is already
    // part of the baseline that TearDown compares with.
    void SetUp() override
    {
        QmidSeamReset();
        WmacSeamReset();
        m_cBlocksAtStart = Blocks();
    }
    // This runs after the test body has returned, so tokens and cells local to the body are
    // already destroyed when the blocks are counted. A block still held then is one that nobody
    // released.
    void TearDown() override
    {
        // A failure that was armed but not used up by its test would otherwise hit the first
        // allocation of a later test.
        PlatHeapFailReset();
        QmidSeamReset();
        // SetUp does not set the unit, so the conversion tests that expect a 'K' cell in inches
        // depend on it being handed on as 0.
        g_nAppUnitOfMeasure = 0;
        EXPECT_EQ(Blocks(), m_cBlocksAtStart) << "engine-heap blocks left behind";
    }
    static size_t Blocks() { return PlatHeapBlockCount(EngHeap()); }
    // The 1 picks the very next allocation on the engine heap. Call it directly before the step
    // under test, because an allocation made in between would take the failure instead. It covers
    // one allocation, so it has to be armed again for the next step.
    static void FailNextAlloc() { PlatHeapFailAt(EngHeap(), 1); }
    size_t m_cBlocksAtStart = 0;
};

// The result block as bytes (empty when there is none), after checking the length field.
std::vector<BYTE> ResultBytes(const CQMToken& t)
{
    // A token without a result block must also report a size of 0. The empty vector can't be
    // confused with a real block, since the smallest one expected here has 144 bytes.
    if (t.m_pResult == nullptr) {
        EXPECT_EQ(t.m_cbResult, 0u);
        return {};
    }
    // The heap's own size must equal m_cbResult, so a block allocated larger or smaller than the
    // token claims fails here, even if its contents are right.
    EXPECT_EQ(HeapSize(EngHeap(), 0, t.m_pResult), t.m_cbResult);
    return std::vector<BYTE>(t.m_pResult, t.m_pResult + t.m_cbResult);
}

// Stores the low byte first whatever the host's byte order: 0x8123 becomes 23 81. The vector must
// already reach at + 1, as operator[] neither grows it nor checks the index.
void PutU16(std::vector<BYTE>& v, size_t at, WORD w)
{
    v[at] = static_cast<BYTE>(w);
    v[at + 1] = static_cast<BYTE>(w >> 8);
}

// Stores four bytes, lowest first: 70000 is 0x00011170 and becomes 70 11 01 00. Negative numbers
// come in as their two's complement pattern, so -2 becomes FE FF FF FF.
void PutU32(std::vector<BYTE>& v, size_t at, DWORD dw)
{
    for (int i = 0; i < 4; ++i)
        v[at + i] = static_cast<BYTE>(dw >> (8 * i));
}

// The bits go through memcpy because reading a double through an integer pointer would break the
// aliasing rules. The low half is stored first: 2.5 has the bits 0x4004000000000000 and becomes
// six zero bytes, then 04 40.
void PutDouble(std::vector<BYTE>& v, size_t at, double d)
{
    uint64_t q;
    std::memcpy(&q, &d, sizeof q);
    PutU32(v, at, static_cast<DWORD>(q));
    PutU32(v, at + 4, static_cast<DWORD>(q >> 32));
}

// An expected result block: zeros, the kind at 28, then whatever the caller adds.
std::vector<BYTE> Block(DWORD dwKind, size_t cb = 144)
{
    // The parentheses matter: they ask for cb zero bytes, where braces would make a vector of two
    // elements. Bytes a caller does not set stay 0, so comparing whole blocks also proves that the
    // rest of a real block was cleared.
    std::vector<BYTE> v(cb, 0);
    PutU32(v, 28, dwKind);
    return v;
}

// The value takes bytes 136 to 139. Bytes 140 to 143 stay 0, so a setter that left old data behind
// a 32-bit value would be caught.
std::vector<BYTE> ScalarBlock(DWORD dwKind, DWORD dwValue)
{
    std::vector<BYTE> v = Block(dwKind);
    PutU32(v, 136, dwValue);
    return v;
}

// The eight bytes of the double run from 136 to 143 and so end exactly with the 144-byte block.
std::vector<BYTE> RealBlock(DWORD dwKind, double d)
{
    std::vector<BYTE> v = Block(dwKind);
    PutDouble(v, 136, d);
    return v;
}

// A data block: length field, then the bytes (a text's with its terminator) from 138.
std::vector<BYTE> DataBlock(DWORD dwKind, WORD wLength, const void* pData, size_t cbData, size_t cbCopy)
{
    // The block grows by cbData although the data starts at 138, so the last six of the 144 bytes
    // also serve the data, and a terminator fits without being counted. For the five-character
    // wide text, cbData is 10 and cbCopy 12: the block has 154 bytes, the text fills 138 to 149
    // and the last four stay 0.
    std::vector<BYTE> v = Block(dwKind, 144 + cbData);
    // The length is passed apart from the byte counts because the two can disagree: wide texts
    // count characters, and long data has a length that does not fit in 16 bits.
    PutU16(v, 136, wLength);
    if (cbCopy != 0)
        std::memcpy(v.data() + 138, pData, cbCopy);
    return v;
}

// A counted block as a '^' cell points at it: a u32 count, then the bytes.
std::vector<BYTE> Counted(const std::vector<BYTE>& bytes)
{
    // {1, 2, 3} gives the seven bytes 03 00 00 00 01 02 03. The count does not include its own
    // four bytes.
    std::vector<BYTE> v(4 + bytes.size());
    PutU32(v, 0, static_cast<DWORD>(bytes.size()));
    std::memcpy(v.data() + 4, bytes.data(), bytes.size());
    return v;
}

// ---- Construction, copies, send ---------------------------------------------------------------

TEST_F(Token, ConstructionTakesTypeAndFlagWordsFromTheNumber)
{
    struct ROW {
        const char* name;
        WORD wNumber;
        DWORD dwType;
    };
    // The types are written out as literals, while the flag words are compared with the table
    // lookups. The loop thus shows that the constructor agrees with those lookups; the values
    // themselves are checked against the first record further down.
    const ROW rows[] = {
        {"first dialog command", 0x8000, 0},
        {"product command", 0x0050, 5},
        {"dialog command of table 1", 0x80DF, 1},
        {"null command", 0x8272, 4},
        {"menu name", 0xA601, 18},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const CQMToken t(row.wNumber);
        EXPECT_EQ(t.m_wNumber, row.wNumber);
        EXPECT_EQ(t.m_dwType, row.dwType);
        EXPECT_EQ(t.m_dwFlagsA, TokTableFlagsA(row.wNumber, row.dwType));
        EXPECT_EQ(t.m_dwFlagsB, TokTableFlagsB(row.wNumber, row.dwType));
        EXPECT_EQ(t.m_dwOrigin, 1u);
        EXPECT_EQ(t.m_cParams, 0u);
        EXPECT_EQ(t.m_pParams, nullptr);
        EXPECT_EQ(t.m_lResult, 0);
        EXPECT_EQ(t.m_dwRecorderWord, 0u);
        EXPECT_TRUE(ResultBytes(t).empty());
    }
    // 0x8000 takes both words of the first record of table 0.
    const XCMDTABLE* pTable0 = TokExtTableOfType(0);
    ASSERT_NE(pTable0, nullptr);
    // Record 0 belongs to the table's first number, so the two comparisons below mean something
    // only if that number is 0x8000. Both checks are ASSERTs because the pointer is dereferenced
    // next.
    ASSERT_EQ(pTable0->wFirst, 0x8000);
    EXPECT_EQ(CQMToken(0x8000).m_dwFlagsA, pTable0->pRecords[0].dwFlagsA);
    EXPECT_EQ(CQMToken(0x8000).m_dwFlagsB, pTable0->pRecords[0].dwFlagsB);
    // A product command has no extended record: both flag words are 0.
    EXPECT_EQ(CQMToken(0x0050).m_dwFlagsA, 0u);
    EXPECT_EQ(CQMToken(0x0050).m_dwFlagsB, 0u);

    // Changing the number must derive the type again (5 becomes 0) along with the flag words,
    // without touching the cells that were filled under the old number.
    CQMToken t(0x0050);
    ASSERT_EQ(t.SetParamCount(1), 1);
    t.SetParamInteger(0, 9);
    t.TokSetId(0x8000);
    EXPECT_EQ(t.m_wNumber, 0x8000);
    EXPECT_EQ(t.m_dwType, 0u);
    EXPECT_EQ(t.m_dwFlagsA, TokTableFlagsA(0x8000, 0));
    EXPECT_EQ(t.ParamValue(0), 9);   // the cells stay
    t.SetInternal(4);
    EXPECT_EQ(t.m_dwOrigin, 4u);
}

TEST_F(Token, FromCommandIdCopiesOriginNumberAndCellsAndWidensToTheLibraryCount)
{
    CQMToken source(0x0050);
    source.SetInternal(4);
    // The recorder word, the result value and the result block are given contents that a new token
    // does not have, so the checks below can tell that a copy starts without them.
    source.m_dwRecorderWord = 7;
    source.m_lResult = -5;
    source.SetResult(133, 1);
    ASSERT_EQ(source.SetParamCount(2), 1);
    // Measures count 1/1200 inch, so 2400 is 2 inches. The value survives conversion exactly,
    // which is why one expected number serves both the 'W' and the 'K' rows.
    source.SetParamMeasure(0, 2400);   // 'W': becomes inches when converted
    source.SetParamString(1, kWideXy);

    struct ROW {
        const char* name;
        BOOL bWiden;
        int cLibrary;        // -1: the library does not know the command
        DWORD cExpected;
        UINT cFindCalls;
        DWORD dwCell0Type;   // 'W' unconverted, 'K' converted
    };
    // With widening, the expected count is the larger of the source's 2 and the library's count: 5
    // gives 5, while 1 still gives 2. Without widening the library is not asked at all, even
    // though it knows the command, and the cells are not converted.
    const ROW rows[] = {
        {"no widening", FALSE, 5, 2, 0, 'W'},
        {"widening, command not known", TRUE, -1, 2, 1, 'K'},
        {"widening to the library's larger count", TRUE, 5, 5, 1, 'K'},
        {"the library's smaller count does not shrink", TRUE, 1, 2, 1, 'K'},
    };
    // The atom must exist before the copies are made, since the log is checked for it as the
    // product of the lookup.
    const ATOM atomApp = GlobalAddAtomA(kTokAppAtomName);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The reset puts the log's counters back to 0 and forgets the command the previous row
        // registered, so the counts below belong to this row alone.
        QmidSeamReset();
        if (row.cLibrary >= 0)
            QmidSeamKnowCommand(0x0050, row.cLibrary);
        // The returned token belongs to the caller. The unique_ptr deletes it at the end of the
        // row, before the next copy is made.
        const std::unique_ptr<CQMToken> pCopy(CQMToken::FromCommandId(source, row.bWiden));
        ASSERT_NE(pCopy, nullptr);
        EXPECT_EQ(pCopy->m_dwOrigin, 4u);
        EXPECT_EQ(pCopy->m_wNumber, 0x0050);
        EXPECT_EQ(pCopy->m_dwType, 5u);
        EXPECT_EQ(pCopy->m_dwRecorderWord, 0u);
        EXPECT_EQ(pCopy->m_lResult, 0);
        EXPECT_EQ(pCopy->m_pResult, nullptr);
        ASSERT_EQ(pCopy->m_cParams, row.cExpected);
        EXPECT_EQ(pCopy->Param(0).dwType, row.dwCell0Type);
        EXPECT_EQ(pCopy->GetParamMeasure(0), 2400);
        // The text is the copy's own.
        ASSERT_TRUE(pCopy->ParamIsString(1));
        // Equal bytes at a different address show a deep copy. With a shared pointer, the source
        // and the copy would both release the same text.
        EXPECT_NE(pCopy->ParamPointer(1), source.ParamPointer(1));
        EXPECT_EQ(std::memcmp(pCopy->ParamPointer(1), kWideXy, sizeof kWideXy), 0);
        // Widening adds room, not values: the cells beyond the source's two have to be unfilled.
        for (DWORD i = 2; i < row.cExpected; ++i)
            EXPECT_FALSE(pCopy->HasParam(i)) << "cell " << i;
        const QMIDSEAMLOG& log = QmidSeamLog();
        EXPECT_EQ(log.cFindByID, row.cFindCalls);
        if (row.cFindCalls != 0) {
            EXPECT_EQ(log.atomLastProduct, atomApp);
            EXPECT_EQ(log.wLastNumber, 0x0050);
            EXPECT_EQ(log.hLastLibrary, g_hQmidAppLibrary);
        }
        // A library entry that was found has to be released once. Nothing is released when the
        // lookup fails or is never made.
        EXPECT_EQ(log.cRelease, row.cLibrary >= 0 && row.bWiden ? 1u : 0u);
    }
    // GlobalDeleteAtom answers 0 on success. The atom has to go, because the test for packing a
    // token without cells asserts that the atom is absent when it starts.
    EXPECT_EQ(GlobalDeleteAtom(atomApp), 0);

    // A copy whose cells cannot be allocated has none, and its source is untouched.
    FailNextAlloc();
    // A constructor has no return value to report the failure, so a count of 0 beside a source
    // with 2 cells is what the caller can look at.
    const CQMToken copy(source, FALSE);
    EXPECT_EQ(copy.m_cParams, 0u);
    EXPECT_EQ(copy.m_pParams, nullptr);
    EXPECT_EQ(source.m_cParams, 2u);
}

TEST_F(Token, HeapTokensAreDeletedThroughCObjectWithEverythingTheyOwn)
{
    CQMToken* pToken = new CQMToken(0x0002);
    ASSERT_EQ(pToken->SetParamCount(4), 1);
    pToken->SetParamString(0, kWideAbcde);
    pToken->SetParamAnsiString(1, "ansi");
    QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, "/docs/letter.qmd");
    // The setter makes its own copy of the name, which is why pName can be freed below while the
    // cell is still in use.
    pToken->SetParamFileName(2, pName);
    // kTpfOwnBlock hands the 32 bytes to the cell. The test never frees them itself, so the
    // token's destructor has to.
    pToken->SetParamPointer(3, HeapAlloc(EngHeap(), 0, 32), kTpfOwnBlock);
    wfreeQMFNAME(pName);
    pToken->SetData(137, kWideAbcde);
    // Neither the token object nor the copied file name adds to this count: the file layer keeps
    // its names on a heap of its own.
    EXPECT_EQ(Blocks(), m_cBlocksAtStart + 5);   // cells, two texts, the owned block, result
    // Deleting through the base pointer works only with a virtual destructor. Without one, the
    // cells, texts and result would not be released.
    CObject* pObject = pToken;
    delete pObject;   // the fixture checks that every block went with it
}

// The handler is a plain function and can't capture anything, so it reports the token it was given
// through this variable. The test clears it first, so an address left from an earlier run can't
// pass.
CQMToken* s_pHandled = nullptr;
int TokenTestHandler(CQMToken* pToken)
{
    s_pHandled = pToken;
    return 42;
}

TEST_F(Token, SendRunsTheDispatcherAndKeepsItsResult)
{
    CTokTestHandler hook(0x8195, TokenTestHandler);
    s_pHandled = nullptr;
    CQMToken t(0x8195);
    // A new token's m_lResult is 0, so finding 42 there shows that Send stored the handler's
    // answer as well as returning it.
    EXPECT_EQ(t.Send(), 42);
    EXPECT_EQ(t.m_lResult, 42);
    // The handler must get this very token and not a copy, or what it sets on the token would be
    // lost to the sender.
    EXPECT_EQ(s_pHandled, &t);
}

TEST_F(Token, EncodeForMacroHandsTheTokenToTheMacroEncoder)
{
    CQMToken t(0x0123);
    ASSERT_EQ(t.SetParamCount(2), 1);
    t.m_dwRecorderWord = 0x55;
    // The three different arguments reveal a swapped order: the first has to arrive as the output,
    // the other two as a and b, with both reserved words 0 in between.
    EXPECT_EQ(t.EncodeForMacro(0x11, 0x22, 0x33), 0u);
    const WMACENCODECALL& call = WmacSeamLastEncode();
    EXPECT_EQ(call.cCalls, 1u);
    EXPECT_EQ(call.pToken, &t);
    EXPECT_EQ(call.output, 0x11u);
    EXPECT_EQ(call.dwReserved1, 0u);
    EXPECT_EQ(call.dwReserved2, 0u);
    EXPECT_EQ(call.wNumber, 0x0123);
    // The encoder gets the token's own array, not a copy, so the pointer it recorded is good only
    // while the cells are neither resized nor freed.
    EXPECT_EQ(call.pCells, t.m_pParams);
    EXPECT_EQ(call.cCells, 2u);
    EXPECT_EQ(call.dwRecorderWord, 0x55u);
    EXPECT_EQ(call.a, 0x22u);
    EXPECT_EQ(call.b, 0x33u);
}

// ---- The cell array -----------------------------------------------------------------------

TEST_F(Token, SetParamCountKeepsReleasesAndEmptiesCells)
{
    CQMToken t(0x0002);
    ASSERT_EQ(t.SetParamCount(3), 1);
    // An empty cell has type 0, the flag word 0x8000 and a null pointer. Tests below look for the
    // same state after regrowing and after ResetParam.
    for (UINT i = 0; i < 3; ++i) {
        EXPECT_EQ(t.Param(i).dwType, 0u);
        EXPECT_EQ(t.Param(i).wFlags, 0x8000);
        EXPECT_EQ(t.Param(i).GetPointer(), nullptr);
    }
    t.SetParamInteger(0, 42);
    t.SetParamString(1, kWideAbcde);
    t.SetParamAnsiString(2, "two");
    // The count is taken with both texts in place. The array is one block before and after
    // shrinking, so exactly the two texts make the difference.
    const size_t cWithTexts = Blocks();

    ASSERT_EQ(t.SetParamCount(1), 1);
    EXPECT_EQ(t.m_cParams, 1u);
    EXPECT_EQ(t.ParamValue(0), 42);
    EXPECT_EQ(Blocks(), cWithTexts - 2);   // both texts released

    // Growing again gives empty cells, not the old texts.
    ASSERT_EQ(t.SetParamCount(3), 1);
    EXPECT_EQ(t.ParamValue(0), 42);
    EXPECT_FALSE(t.HasParam(1));
    EXPECT_EQ(t.Param(2).wFlags, 0x8000);

    ASSERT_EQ(t.SetParamCount(3), 1);   // the same count changes nothing
    // A count of 0 frees the array itself and not just what the cells own, so the heap is back at
    // its starting count before the token is destroyed.
    ASSERT_EQ(t.SetParamCount(0), 1);
    EXPECT_EQ(t.m_cParams, 0u);
    EXPECT_EQ(t.m_pParams, nullptr);
    EXPECT_EQ(Blocks(), m_cBlocksAtStart);
}

TEST_F(Token, AFailedResizeKeepsTheCells)
{
    CQMToken t(0x0002);
    ASSERT_EQ(t.SetParamCount(2), 1);
    t.SetParamString(0, kWideAbcde);
    t.SetParamString(1, kWideXy);

    FailNextAlloc();
    // The answer 0 must leave the old array, its count and its texts as they were; a resize that
    // gave up the old block before it had the new one would lose them.
    EXPECT_EQ(t.SetParamCount(10), 0);
    ASSERT_EQ(t.m_cParams, 2u);
    EXPECT_EQ(std::memcmp(t.ParamPointer(0), kWideAbcde, sizeof kWideAbcde), 0);

    // Shrinking releases the dropped cell even when the smaller block cannot be had.
    const size_t cBefore = Blocks();
    FailNextAlloc();
    // Here 0 does not mean that nothing changed: the count has already dropped to 1 and the second
    // text is gone. The token keeps using the larger block, so only the text is missing from the
    // count of blocks.
    EXPECT_EQ(t.SetParamCount(1), 0);
    EXPECT_EQ(t.m_cParams, 1u);
    EXPECT_EQ(Blocks(), cBefore - 1);
    EXPECT_EQ(std::memcmp(t.ParamPointer(0), kWideAbcde, sizeof kWideAbcde), 0);

    // A first allocation that fails leaves a token without cells.
    CQMToken u(0x0002);
    // There is no older array to fall back on, so the count and the pointer have to stay 0 and
    // null together.
    FailNextAlloc();
    EXPECT_EQ(u.SetParamCount(3), 0);
    EXPECT_EQ(u.m_cParams, 0u);
    EXPECT_EQ(u.m_pParams, nullptr);
}

TEST_F(Token, CheckedSettersFillTheirCellAndRefuseAnIndexPastTheCount)
{
    QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, "/docs/a.qmd");
    // Only the address of this byte is stored. The pointer row passes no ownership flag, so the
    // token must not try to free a stack variable.
    BYTE bBlock = 0;
    struct ROW {
        const char* name;
        std::function<int(CQMToken&, UINT)> set;
        DWORD dwType;
        LONG lValue;   // checked for the integer letters
    };
    // The odd arguments show how values are cut to the cell's width. T and W read 16 bits as
    // signed, so 0xFFFF is -1 and 0xFFFE is -2, while X keeps 0xFFFE as 65534. U drops the high
    // bits of 0x12345 and leaves 0x2345. B takes the low byte 0x80 as -128, and C takes 0xFE as
    // 254.
    const ROW rows[] = {
        {"integer", [](CQMToken& t, UINT i) { return t.SetParamInteger(i, -7); }, 'I', -7},
        {"type E", [](CQMToken& t, UINT i) { return t.SetParamTypeE(i, 70000); }, 'E', 70000},
        {"type F", [](CQMToken& t, UINT i) { return t.SetParamTypeF(i, 3); }, 'F', 3},
        {"type T", [](CQMToken& t, UINT i) { return t.SetParamTypeT(i, 0xFFFF); }, 'T', -1},
        {"U16", [](CQMToken& t, UINT i) { return t.SetParamU16(i, 0x12345); }, 'U', 0x2345},
        {"type X", [](CQMToken& t, UINT i) { return t.SetParamTypeX(i, 0xFFFE); }, 'X', 0xFFFE},
        {"measure", [](CQMToken& t, UINT i) { return t.SetParamMeasure(i, 0xFFFE); }, 'W', -2},
        {"byte", [](CQMToken& t, UINT i) { return t.SetParamByte(i, 0x180); }, 'B', -128},
        {"enumeration", [](CQMToken& t, UINT i) { return t.SetParamEnum(i, 0x1FE); }, 'C', 0xFE},
        {"real", [](CQMToken& t, UINT i) { return t.SetParamReal(i, 0x18000); }, 'J', 0},
        {"string", [](CQMToken& t, UINT i) { return t.SetParamString(i, kWideXy); }, 'Q', 0},
        {"ANSI string", [](CQMToken& t, UINT i) { return t.SetParamAnsiString(i, "n"); }, 'N', 0},
        {"file name", [&](CQMToken& t, UINT i) { return t.SetParamFileName(i, pName); }, 'V', 0},
        {"pointer", [&](CQMToken& t, UINT i) { return t.SetParamPointer(i, &bBlock); }, '^', 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        CQMToken t(0x0002);
        ASSERT_EQ(t.SetParamCount(2), 1);
        // The 99 is a sentinel in the last cell: a setter that wrote through the refused index 2
        // into a neighbouring cell would disturb it.
        t.SetParamInteger(1, 99);
        // Past the count: refused, nothing written anywhere.
        EXPECT_EQ(row.set(t, 2), 0);
        EXPECT_FALSE(t.HasParam(0));
        EXPECT_EQ(t.ParamValue(1), 99);
        // In range: the cell's type and value.
        EXPECT_EQ(row.set(t, 0), 1);
        EXPECT_TRUE(t.HasParam(0));
        EXPECT_EQ(t.Param(0).dwType, row.dwType);
        // An expected 0 marks a row whose value is not compared, such as a text or pointer. A
        // future row that really expects 0 would go unchecked.
        if (row.lValue != 0) {
            EXPECT_EQ(t.ParamValue(0), row.lValue);
        }
    }
    wfreeQMFNAME(pName);
}

TEST_F(Token, TextSettersAnswerZeroAndLeaveTheCellUnfilledWhenTheCopyFails)
{
    QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, "/docs/a.qmd");
    CQMToken t(0x0002);
    ASSERT_EQ(t.SetParamCount(3), 1);
    // The failure is armed anew before each setter because one arming is used up by one
    // allocation.
    FailNextAlloc();
    EXPECT_EQ(t.SetParamString(0, kWideXy), 0);
    FailNextAlloc();
    EXPECT_EQ(t.SetParamAnsiString(1, "text"), 0);
    // FailNextAlloc would not reach this copy, as it arms the engine heap only.
    PlatHeapFailAt(/*hHeap=*/nullptr, 1);   // the file layer copies names on its own heap
    EXPECT_EQ(t.SetParamFileName(2, pName), 0);
    for (UINT i = 0; i < 3; ++i)
        EXPECT_FALSE(t.HasParam(i)) << "cell " << i;
    wfreeQMFNAME(pName);
}

TEST_F(Token, TestsCheckParamResetAndClear)
{
    CQMToken t(0x0002);
    ASSERT_EQ(t.SetParamCount(2), 1);
    t.SetParamInteger(0, 5);

    struct ROW {
        const char* name;
        UINT i;
        DWORD dwType;
        BOOL bRequired;
        BOOL expected;
    };
    // For a filled cell the type decides, even when the parameter is optional: an 'I' cell asked
    // for as 'E' fails. For an unfilled cell or an index past the count the type plays no part,
    // and the answer is simply whether the parameter may be missing.
    const ROW rows[] = {
        {"filled with the type", 0, 'I', TRUE, TRUE},
        {"filled with another type", 0, 'E', FALSE, FALSE},
        {"unfilled, optional", 1, 'I', FALSE, TRUE},
        {"unfilled, required", 1, 'I', TRUE, FALSE},
        {"past the count, optional", 2, 'I', FALSE, TRUE},
        {"past the count, required", 2, 'I', TRUE, FALSE},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(t.CheckParam(row.i, row.dwType, row.bRequired), row.expected);
    }

    EXPECT_TRUE(t.IsParamIntType(0));
    EXPECT_FALSE(t.IsParamIntType(5));
    t.SetParamString(1, kWideXy);
    EXPECT_TRUE(t.ParamIsString(1));
    EXPECT_TRUE(t.ParamIsReference(1));
    EXPECT_FALSE(t.ParamIsString(0));

    // ResetParam puts the cell back into the state of a new one and has to release its text, which
    // the fixture's block count confirms. Unlike ClearParam, it reports an index past the count by
    // answering 0.
    EXPECT_EQ(t.ResetParam(1), 1);
    EXPECT_FALSE(t.HasParam(1));
    EXPECT_EQ(t.Param(1).dwType, 0u);
    EXPECT_EQ(t.Param(1).wFlags, 0x8000);
    EXPECT_EQ(t.ResetParam(2), 0);
    t.ClearParam(0);
    EXPECT_FALSE(t.HasParam(0));
    t.ClearParam(7);   // past the count: nothing happens
}

TEST_F(Token, ApplyBoolAndApplyShortChangeTheSettingOnlyFromAFilledCell)
{
    CQMToken t(0x0002);
    ASSERT_EQ(t.SetParamCount(4), 1);
    t.SetParamInteger(0, 0);
    t.SetParamInteger(1, 5);
    // 0x10007 and 7 differ as 32-bit values but agree in their low 16 bits, which separates a
    // short comparison from a full one.
    t.SetParamInteger(2, 0x10007);   // low 16 bits 7
    // cell 3 unfilled

    struct BOOLROW {
        const char* name;
        UINT i;
        LONG lSetting;
        int nChanged;
        LONG lAfter;
    };
    // The change flag compares truth values, but the setting is written as 0 or 1. Hence 5 onto 9
    // reports no change, both being true, and still turns the 9 into 1.
    const BOOLROW boolRows[] = {
        {"unfilled leaves the setting", 3, 9, 0, 9},
        {"past the count leaves the setting", 4, 9, 0, 9},
        {"0 onto 1 changes", 0, 1, 1, 0},
        {"0 onto 0 does not", 0, 0, 0, 0},
        {"5 onto 0 changes to 1", 1, 0, 1, 1},
        {"5 onto 1 does not", 1, 1, 0, 1},
        {"5 onto 9: same truth, the setting becomes 1", 1, 9, 0, 1},
    };
    for (const BOOLROW& row : boolRows) {
        SCOPED_TRACE(row.name);
        // Starting at -1 shows that the call writes the flag even when nothing changed; with a
        // start of 0, a flag that was never written would pass.
        int nChanged = -1;
        LONG lSetting = row.lSetting;
        t.ApplyBoolParam(row.i, &nChanged, &lSetting);
        EXPECT_EQ(nChanged, row.nChanged);
        EXPECT_EQ(lSetting, row.lAfter);
    }

    struct SHORTROW {
        const char* name;
        UINT i;
        SHORT sSetting;
        int nChanged;
        SHORT sAfter;
    };
    // The cell's low 16 bits are compared and stored: 0x10007 onto 4 reports a change and leaves
    // 7, while onto 7 it reports none.
    const SHORTROW shortRows[] = {
        {"unfilled", 3, 4, 0, 4},
        {"low 16 bits differ", 2, 4, 1, 7},
        {"low 16 bits equal though the value does not", 2, 7, 0, 7},
        {"0 onto 4", 0, 4, 1, 0},
    };
    for (const SHORTROW& row : shortRows) {
        SCOPED_TRACE(row.name);
        int nChanged = -1;
        SHORT sSetting = row.sSetting;
        t.ApplyShortParam(row.i, &nChanged, &sSetting);
        EXPECT_EQ(nChanged, row.nChanged);
        EXPECT_EQ(sSetting, row.sAfter);
    }
}

TEST_F(Token, CopiesPassTheConvertFlagAndAnswerTheLastAssign)
{
    CQMToken source(0x0002);
    ASSERT_EQ(source.SetParamCount(3), 1);
    source.SetParamMeasure(0, 3600);   // 'W': 3 inches
    source.SetParamString(1, kWideXy);
    source.SetParamInteger(2, 4);

    CQMToken t(0x0002);
    ASSERT_EQ(t.SetParamCount(4), 1);
    // The arguments are the first target cell, the source, its first cell and the number of cells,
    // so source cells 0 to 2 land in 1 to 3 and target cell 0 must stay unfilled.
    EXPECT_EQ(t.CopyParams(1, source, 0, 3, /*nConvert=*/1), 1);
    EXPECT_FALSE(t.HasParam(0));
    EXPECT_EQ(t.Param(1).dwType, DWORD{'K'});   // converted to the user's inches
    // A 'K' cell holds inches with 16 fraction bits: 3600 / 1200 is 3, stored as 3 * 65536 =
    // 196608. The measure readers below turn that back into 3600.
    EXPECT_EQ(t.GetParamFixed(1), 3 * 65536);
    EXPECT_EQ(t.GetParamMeasure(1), 3600);
    EXPECT_EQ(t.GetParamMeasureLong(1), 3600);
    EXPECT_TRUE(t.ParamIsString(2));
    EXPECT_EQ(t.ParamValue(3), 4);

    // GetParam copies without conversion and refuses an index past the count.
    TOKENPARAM cell;
    EXPECT_EQ(source.GetParam(0, cell), 1);
    EXPECT_EQ(cell.dwType, DWORD{'W'});
    EXPECT_EQ(cell.GetValue(), 3600);
    // A refused read must leave the caller's cell alone, so it still shows the 'W' from the read
    // before.
    EXPECT_EQ(source.GetParam(3, cell), 0);
    EXPECT_EQ(cell.dwType, DWORD{'W'});

    // The answer is the last Assign's: a failed text copy counts only when it comes last.
    FailNextAlloc();
    // Source cell 1, the text, is copied first and takes the failure; the integer after it
    // succeeds, so the call answers 1 although target cell 0 is left unfilled. A caller that needs
    // the copies has to check the cells too.
    EXPECT_EQ(t.CopyParams(0, source, 1, 2, 0), 1);
    EXPECT_FALSE(t.HasParam(0));
    FailNextAlloc();
    // Now the measure comes first and needs no allocation, so the failure falls on the text. As
    // that is the last cell, the answer is 0 even though cell 0 was copied.
    EXPECT_EQ(t.CopyParams(0, source, 0, 2, 0), 0);
    EXPECT_EQ(t.Param(0).dwType, DWORD{'W'});

    // The same from a plain cell array.
    TOKENPARAM cells[2];
    // 1200 units are one inch. The 'H' cell becomes 'K' just as a 'W' cell does, while the
    // enumeration beside it passes through the conversion unchanged.
    cells[0].SetTypeH(1200, 0);
    cells[1].SetEnum(3, 0);
    EXPECT_EQ(EngCopyTokenParams(&t, 2, cells, 0, 2, 1), 1);
    EXPECT_EQ(t.Param(2).dwType, DWORD{'K'});
    EXPECT_EQ(t.GetParamMeasure(2), 1200);
    EXPECT_TRUE(t.IsParamEnum(3));
    EXPECT_EQ(t.ParamValue(3), 3);
}

TEST_F(Token, ReadersTakeTheCellsBytes)
{
    CQMToken t(0x0002);
    ASSERT_EQ(t.SetParamCount(4), 1);
    // The narrow readers take the low end of the value: 0x567F as a short and 0x7F as a byte.
    t.SetParamInteger(0, 0x1234567F);
    t.SetParamMeasure(1, -2);
    t.SetParamReal(2, 0x18000);
    t.SetParamString(3, kWideXy);
    EXPECT_EQ(t.GetParamShort(0), 0x567F);
    EXPECT_EQ(t.GetParamByte(0), 0x7F);
    EXPECT_EQ(t.GetParamShort(1), -2);
    EXPECT_EQ(t.GetParamMeasure(1), -2);
    EXPECT_EQ(t.GetParamFixed(2), 0x18000);
    EXPECT_EQ(t.ParamPointer(3), t.Param(3).GetPointer());
    EXPECT_EQ(std::memcmp(t.ParamPointer(3), kWideXy, sizeof kWideXy), 0);
    TOKENPARAM cell;
    // SetParamFromCell replaces a cell that is already filled: cell 1 held the 'W' measure -2 and
    // now holds the 'H' value -5000, with its sign kept.
    cell.SetTypeH(-5000, 0);
    EXPECT_EQ(t.SetParamFromCell(1, cell), 1);
    EXPECT_EQ(t.GetParamMeasureLong(1), -5000);
}

// ---- The result block ------------------------------------------------------------------------

TEST_F(Token, SetResultWritesKindAndValueAndRefusesOtherKinds)
{
    struct ROW {
        const char* name;
        DWORD dwKind;
        std::vector<BYTE> expected;   // empty: no block
    };
    // 0x89ABCDEF has four different bytes and its top bit set, so a cut, swapped or shifted value
    // would show. The text kinds 137 to 139 ignore the value and get a zero length. A kind that
    // SetResult does not take still removes the old block, so the token ends up with none.
    const ROW rows[] = {
        {"kind 0 alone, the value dropped", 0, Block(0)},
        {"129", 129, ScalarBlock(129, 0x89ABCDEF)},
        {"133", 133, ScalarBlock(133, 0x89ABCDEF)},
        {"140", 140, ScalarBlock(140, 0x89ABCDEF)},
        {"137 with a zero length", 137, Block(137)},
        {"138 with a zero length", 138, Block(138)},
        {"139 with a zero length", 139, Block(139)},
        {"a floating kind is not SetResult's", 131, {}},
        {"144 is not SetResult's", 144, {}},
        {"unknown", 5, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        CQMToken t(0x0002);
        t.SetResult(133, 1);   // an old block that every call replaces or frees
        t.SetResult(row.dwKind, static_cast<LONG>(0x89ABCDEF));
        EXPECT_EQ(ResultBytes(t), row.expected);
    }
}

TEST_F(Token, SetResultRealStoresTheDoubleForTheFloatingKinds)
{
    struct ROW {
        const char* name;
        DWORD dwKind;
        std::vector<BYTE> expected;
    };
    // -2.75 is exact in binary, so whole blocks can be compared byte for byte. The last two kinds
    // are refused, and they too cost the token its old block.
    const ROW rows[] = {
        {"kind 0 alone", 0, Block(0)},
        {"130", 130, RealBlock(130, -2.75)},
        {"131", 131, RealBlock(131, -2.75)},
        {"132", 132, RealBlock(132, -2.75)},
        {"134", 134, RealBlock(134, -2.75)},
        {"136", 136, RealBlock(136, -2.75)},
        {"133 is not a floating kind", 133, {}},
        {"135 is no kind", 135, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        CQMToken t(0x0002);
        t.SetResult(133, 1);
        t.SetResultReal(row.dwKind, -2.75);
        EXPECT_EQ(ResultBytes(t), row.expected);
    }
}

TEST_F(Token, SetDataLaysOutTextsAndCountedBlocks)
{
    // 0x10000 characters are one more than the 16-bit length field can hold. The next string, at
    // 0xFFFE, stays under the limit and has to be recorded exactly.
    const std::u16string strLongWide(0x10000, u'w');   // 0x20000 bytes
    const std::u16string strWideBelow(0xFFFE, u'v');   // 0x1FFFC bytes
    const std::vector<BYTE> counted = Counted({1, 2, 3});
    // 0x10005 bytes leave 5 in the low 16 bits. These buffers are declared before the rows because
    // the rows keep bare pointers into them.
    std::vector<BYTE> bigBytes(0x10005, 0xAB);
    const std::vector<BYTE> bigCounted = Counted(bigBytes);

    struct ROW {
        const char* name;
        DWORD dwKind;
        const void* pData;
        std::vector<BYTE> expected;
    };
    // The two overlong cases differ. A text's length stops at 0xFFFF, while a counted block's is
    // cut to its low 16 bits, 0x10005 becoming 5. In both, the whole data is stored and the block
    // sized for it, so the length field alone does not tell how much data there is.
    const ROW rows[] = {
        {"5-character wide text", 137, kWideAbcde, DataBlock(137, 5, kWideAbcde, 10, 12)},
        {"wide text of 0x20000 bytes", 137, strLongWide.c_str(),
         DataBlock(137, 0xFFFF, strLongWide.c_str(), 0x20000, 0x20002)},
        {"wide text just below", 137, strWideBelow.c_str(),
         DataBlock(137, 0xFFFE, strWideBelow.c_str(), 0x1FFFC, 0x1FFFE)},
        {"8-bit text", 138, "hello", DataBlock(138, 5, "hello", 5, 6)},
        {"caller's 8-bit text", 139, "hi", DataBlock(139, 2, "hi", 2, 3)},
        {"empty 8-bit text", 138, "", DataBlock(138, 0, "", 0, 1)},
        {"counted block", 144, counted.data(), DataBlock(144, 3, counted.data() + 4, 3, 3)},
        {"count cut to 16 bits", 144, bigCounted.data(),
         DataBlock(144, 5, bigBytes.data(), bigBytes.size(), bigBytes.size())},
        {"null wide text", 137, nullptr, Block(137)},
        {"null 8-bit text", 139, nullptr, Block(139)},
        {"null counted block", 144, nullptr, Block(144)},
        {"a scalar kind is not SetData's", 133, "x", {}},
        {"kind 0 is not SetData's", 0, "x", {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        CQMToken t(0x0002);
        t.SetResult(133, 1);
        // As with SetResult, a kind that SetData does not take leaves no block, though the token
        // had one before the call.
        t.SetData(row.dwKind, row.pData);
        EXPECT_EQ(ResultBytes(t), row.expected);
    }
}

TEST_F(Token, AFailedAllocationLeavesNoResultBlock)
{
    const struct {
        const char* name;
        std::function<void(CQMToken&)> set;
    } rows[] = {
        {"SetResult", [](CQMToken& t) { t.SetResult(129, 5); }},
        {"SetResultReal", [](CQMToken& t) { t.SetResultReal(130, 1.0); }},
        {"SetData", [](CQMToken& t) { t.SetData(138, "text"); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CQMToken t(0x0002);
        t.SetResult(133, 1);
        // Armed only after the first SetResult has its block, so that the failure hits the
        // replacement. The old block must be gone as well; keeping it would present a stale result
        // as the new one.
        FailNextAlloc();
        row.set(t);
        EXPECT_EQ(t.m_pResult, nullptr);
        EXPECT_EQ(t.m_cbResult, 0u);
    }
}

TEST_F(Token, SetResultFromCellTakesTheKindOfEachCellType)
{
    QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, "/docs/report.qmd");
    const std::vector<BYTE> counted = Counted({9, 8});
    const char szPath[] = "/docs/path.qmd";
    // A cell that has no result kind leaves the earlier result in place, where SetResult would
    // have removed it for an unknown kind. 77 is a value that no row produces.
    const std::vector<BYTE> kUnchanged = ScalarBlock(133, 77);

    struct ROW {
        const char* name;
        std::function<void(TOKENPARAM&)> make;
        std::vector<BYTE> expected;
    };
    // Signedness follows the cell type: T turns 0x8000 into 0xFFFF8000 and U keeps 0x8000; W turns
    // 0xFFFF into -1 and X keeps 65535. For J the value is counted in whole 1/1200 inch: 54 * 1200
    // / 65536 is about 0.99 and gives 0, -55 gives about -1.007 and so -1 unit, and 0x28000 is
    // exactly 3000 units, or 2.5.
    const ROW rows[] = {
        {"A", [](TOKENPARAM& c) { c.SetTypeA(-1, 0); }, ScalarBlock(129, 0xFFFFFFFF)},
        {"B", [](TOKENPARAM& c) { c.SetByte(0xFF, 0); }, ScalarBlock(133, 0xFFFFFFFF)},
        {"C", [](TOKENPARAM& c) { c.SetEnum(4, 0); }, ScalarBlock(133, 4)},
        {"E", [](TOKENPARAM& c) { c.SetTypeE(70000, 0); }, ScalarBlock(133, 70000)},
        {"F", [](TOKENPARAM& c) { c.SetTypeF(6, 0); }, ScalarBlock(133, 6)},
        {"I", [](TOKENPARAM& c) { c.SetInteger(-3, 0); }, ScalarBlock(133, static_cast<DWORD>(-3))},
        {"T", [](TOKENPARAM& c) { c.SetTypeT(0x8000, 0); }, ScalarBlock(133, 0xFFFF8000)},
        {"U", [](TOKENPARAM& c) { c.SetTypeU(0x8000, 0); }, ScalarBlock(133, 0x8000)},
        {"J 2.5", [](TOKENPARAM& c) { c.SetReal(0x28000, 0); }, RealBlock(131, 2.5)},
        // 54/65536 inch is below one 1/1200 inch and -55/65536 just beyond minus one: the
        // value goes through whole units, truncated toward zero.
        {"J below one unit", [](TOKENPARAM& c) { c.SetReal(54, 0); }, RealBlock(131, 0.0)},
        {"J negative", [](TOKENPARAM& c) { c.SetReal(-55, 0); }, RealBlock(131, -1 / 1200.0)},
        {"Q", [](TOKENPARAM& c) { c.SetString(kWideXy, kTpfBorrowed); }, DataBlock(137, 2, kWideXy, 4, 6)},
        {"N", [](TOKENPARAM& c) { c.SetAnsiString("abc", kTpfBorrowed); }, DataBlock(138, 3, "abc", 3, 4)},
        {"V file name", [&](TOKENPARAM& c) { c.SetFileName(pName, kTpfBorrowed); },
         DataBlock(138, 16, "/docs/report.qmd", 16, 17)},
        {"V null", [](TOKENPARAM& c) { c.SetFileName(nullptr, 0); }, kUnchanged},
        {"V holding an 8-bit path",
         [&](TOKENPARAM& c) {
             // The cell is first made as a borrowed text and then relabelled, giving a file name
             // cell whose pointer leads to 8-bit characters and not to a QMFNAME. The flag tells
             // the two apart; reading the path as a QMFNAME would misinterpret its bytes.
             c.SetAnsiString(szPath, kTpfBorrowed);
             c.SetTypeLetter(kTpFileName);
             c.wFlags |= kTpfHeapPath;
         },
         kUnchanged},
        {"G", [](TOKENPARAM& c) { c.SetTypeH(2400, 0); c.SetTypeLetter(kTpTypeG); }, ScalarBlock(140, 2400)},
        {"H", [](TOKENPARAM& c) { c.SetTypeH(-1200, 0); }, ScalarBlock(140, static_cast<DWORD>(-1200))},
        {"W", [](TOKENPARAM& c) { c.SetTypeW(0xFFFF, 0); }, ScalarBlock(140, 0xFFFFFFFF)},
        {"X", [](TOKENPARAM& c) { c.SetTypeX(0xFFFF, 0); }, ScalarBlock(140, 0xFFFF)},
        {"^", [&](TOKENPARAM& c) { c.SetPointer(const_cast<BYTE*>(counted.data()), 0); },
         DataBlock(144, 2, counted.data() + 4, 2, 2)},
        {"D", [](TOKENPARAM& c) { c.SetReal(0x10000, 0); c.SetTypeLetter('D'); }, kUnchanged},
        {"empty", [](TOKENPARAM& c) { c.Init(); }, kUnchanged},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        TOKENPARAM cell;
        row.make(cell);
        CQMToken t(0x0002);
        t.SetResult(133, 77);
        t.SetResultFromCell(cell);
        EXPECT_EQ(ResultBytes(t), row.expected);
    }
    // The name is freed once, after the last row, because the file name cell only borrows it.
    wfreeQMFNAME(pName);
}

TEST_F(Token, SetResultFromBlockCopiesEveryKindButCountedBlocks)
{
    // The count and its three bytes make a real 144 block, so the last row shows the kind being
    // passed over and not merely an empty source.
    const std::vector<BYTE> counted = Counted({5, 6, 7});
    const struct {
        const char* name;
        std::function<void(CQMToken&)> make;
        bool bCopied;
    } rows[] = {
        {"0", [](CQMToken& t) { t.SetResult(0, 0); }, true},
        {"129", [](CQMToken& t) { t.SetResult(129, -9); }, true},
        {"133", [](CQMToken& t) { t.SetResult(133, 12); }, true},
        {"140", [](CQMToken& t) { t.SetResult(140, 2400); }, true},
        {"130", [](CQMToken& t) { t.SetResultReal(130, 1.25); }, true},
        {"131", [](CQMToken& t) { t.SetResultReal(131, -0.5); }, true},
        {"132", [](CQMToken& t) { t.SetResultReal(132, 3.0); }, true},
        {"134", [](CQMToken& t) { t.SetResultReal(134, 25.4); }, true},
        {"136", [](CQMToken& t) { t.SetResultReal(136, 72.0); }, true},
        {"137", [](CQMToken& t) { t.SetData(137, kWideAbcde); }, true},
        {"138", [](CQMToken& t) { t.SetData(138, "eight"); }, true},
        {"139", [](CQMToken& t) { t.SetData(139, "nine"); }, true},
        {"144 is not copied", [&](CQMToken& t) { t.SetData(144, counted.data()); }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CQMToken from(0x0002);
        row.make(from);
        ASSERT_NE(from.m_pResult, nullptr);
        CQMToken to(0x0002);
        to.SetResult(133, 77);
        // Only a pointer is passed, without a size, so the length of a text has to come from the
        // block's own contents.
        to.SetResultFromBlock(from.m_pResult);
        // A copied block is compared with its source and not with a layout written out here; the
        // layouts are covered by the tests of the setters. The 77 shows that a kind which is not
        // copied keeps the target's old result.
        EXPECT_EQ(ResultBytes(to), row.bCopied ? ResultBytes(from) : ScalarBlock(133, 77));
    }
    // An unknown kind and a null block leave the block alone.
    std::vector<BYTE> unknown = Block(200);
    CQMToken to(0x0002);
    to.SetResult(133, 77);
    to.SetResultFromBlock(unknown.data());
    to.SetResultFromBlock(nullptr);
    EXPECT_EQ(ResultBytes(to), ScalarBlock(133, 77));
}

// ---- The packed block ------------------------------------------------------------------------

std::vector<BYTE> PackBytes(const CQMToken& t)
{
    // PackParams returns a new engine-heap block that the caller must free. It gives no length, so
    // the size is asked from the heap, and that must happen before the block is freed. An empty
    // vector stands for a failed allocation.
    BYTE* p = t.PackParams();
    if (p == nullptr)
        return {};
    std::vector<BYTE> v(p, p + HeapSize(EngHeap(), 0, p));
    EngHeapFree(p);
    return v;
}

TEST_F(Token, PackParamsOfATokenWithoutCellsIs48BytesWithAtomAndNumber)
{
    // The first expected block has 0 at offset 14, which holds only while the atom is not
    // registered. An atom left over from another test would make that comparison fail for the
    // wrong reason.
    ASSERT_EQ(GlobalFindAtomA(kTokAppAtomName), 0) << "no test leaves the program's atom behind";
    const CQMToken t(0x8123);
    // Even without cells the block has the 32-byte head and 16 bytes more, the size of one cell.
    // With four cells it is 32 + 64 = 96 bytes, so the extra 16 are a minimum and not a trailer.
    std::vector<BYTE> expected(48, 0);
    PutU16(expected, 18, 0x8123);
    EXPECT_EQ(PackBytes(t), expected);

    // The name is spelled out and not taken from kTokAppAtomName, so the test also fails if the
    // constant's text changes. The same token now packs with the atom at 14, which shows that the
    // atom is looked up at each packing and not kept from construction.
    const ATOM atomApp = GlobalAddAtomA("QUILLMARK");
    ASSERT_NE(atomApp, 0);
    PutU16(expected, 14, atomApp);
    EXPECT_EQ(PackBytes(t), expected);
    EXPECT_EQ(GlobalDeleteAtom(atomApp), 0);

    FailNextAlloc();
    EXPECT_EQ(t.PackParams(), nullptr);
}

TEST_F(Token, PackParamsCopiesFilledCellsWholeAndMarksUnfilledOnes)
{
    CQMToken t(0x0002);
    ASSERT_EQ(t.SetParamCount(4), 1);
    t.SetParamInteger(0, -2, 0x0120);
    t.m_pParams[0].wReserved = 0xFFFF;   // not part of the packed cell: two zero bytes there
    // cell 1 unfilled
    t.SetParamString(2, kWideXy);
    BYTE bTarget = 0;
    t.SetParamPointer(3, &bTarget);

    // The head takes 32 bytes, with the number at 18 and the cell count at 20, and cells follow
    // every 16 bytes: 32, 48, 64 and 80. Within a cell the type is at 0, the flags at 4 and the
    // value or pointer at 8.
    std::vector<BYTE> expected(32 + 16 * 4, 0);
    PutU16(expected, 18, 0x0002);
    PutU32(expected, 20, 4);
    PutU32(expected, 32, 'I');
    PutU16(expected, 36, 0x0120);
    PutU32(expected, 40, static_cast<DWORD>(-2));
    // For the unfilled cell only the flag word is set; its type and value stay 0.
    PutU16(expected, 48 + 4, 0x8000);
    // Pointers take eight bytes, low half first. The cast to uint64_t comes before the shift, so
    // where pointers have 32 bits the upper half is simply 0.
    const auto PutPointer = [&](size_t at, const void* p) {
        const uint64_t q = reinterpret_cast<uintptr_t>(p);
        PutU32(expected, at, static_cast<DWORD>(q));
        PutU32(expected, at + 4, static_cast<DWORD>(q >> 32));
    };
    PutU32(expected, 64, 'Q');
    // The text is not duplicated, so the packed block may be used only while the token still holds
    // this cell. No flags are expected at 68: the token's own copy of a text carries none.
    PutPointer(72, t.ParamPointer(2));   // the token's own copy, as it is
    PutU32(expected, 80, '^');
    // The flags are read back from the token because the setter chose them; the point here is that
    // packing passes them on unchanged.
    PutU16(expected, 84, t.Param(3).wFlags);
    PutPointer(88, &bTarget);
    EXPECT_EQ(PackBytes(t), expected);
}

}  // namespace

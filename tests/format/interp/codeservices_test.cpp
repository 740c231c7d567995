// codeservices_test.cpp: the code services on the formatting fixture: the attribute kind of the
// code after the cursor, writing a code with packet ids, the position table, counter packets,
// and the partner check of paired codes.
#include "format/interp/interptest.h"

#include "commands/fmtseams.h"
#include "engine/counters.h"
#include "engine/codeover.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "support/seamcalls.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "format/handlers/paircopy.h"
#include "format/interp/codeview.h"
#include "format/interp/interp.h"
#include "format/interp/pairs.h"
#include "format/interp/savedarea.h"
#include "format/state/codestack.h"
#include "format/interp/services.h"
#include "platform/maker/wds/wds.h"
#include "tables/calc/numio.h"
#include "tables/seams.h"
#include "support/userlocale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using CodeServices = InterpTest;

TEST_F(CodeServices, AttributeKindOfTheCodeAfterTheCursor)
{
    // Each row gives the code, the answer, the kind reported and the blocking bits. Answer and
    // kind are independent: kind 3 is reported with answer 0, while kind 2 is reported with answer
    // 1 and no blocking bit.
    const struct {
        const char* name;
        BYTES code;
        int iResult;
        BYTE bKind;
        BYTE bOut;
    } rows[] = {
        {"attribute on: kind 0", F(0xF2, {0x01}), 0, 0, 0},
        {"highlight on: kind 7, blocks", F(0xFB, {1, 2, 3, 4}), 1, 7, 0x02},
        {"highlight off: kind 6, a fixed code does not block", F(0xFC, {1, 2, 3, 4}), 1, 6, 0},
        {"kind 1 with its flag set", W(0x20D4, 0x01), 1, 1, 0},
        {"kind 6 blocks", W(0x20D4, 0x06), 1, 6, 0x02},
        {"kind 2 carries its own flag bit", W(0x20D4, 0x02), 1, 2, 0},
        {"kind 3 answers 0", W(0x20D4, 0x03), 0, 3, 0},
        {"a single-byte code", B(0x80), 0, 0, 0},
        {"a character", Ch("a"), 0, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Make({r.code, Ch("z")}, 0);
        BYTE bOut = 0;
        // 0xEE is not a kind in the table, so a row that expects 0 also proves that the kind is
        // written when the answer is 0.
        BYTE bKind = 0xEE;
        EXPECT_EQ(FmtAttributeKind(&bOut, &bKind), r.iResult);
        EXPECT_EQ(bKind, r.bKind);
        EXPECT_EQ(bOut, r.bOut);
    }
}

TEST(SpanItems, ExtentAddsTheBaseWidthOnlyWithASpan)
{
    // With a span the extent is 100 + 20 + 7 = 127, the base width being added once and not once
    // per spanned unit. With span 0 it is 100 + 20 = 120.
    FMTSPANITEM item{100, 20, 0, 0};
    FmtSetItemSpan(7, &item, 3);
    EXPECT_EQ(item.wSpan, 3);
    EXPECT_EQ(item.wExtent, 127);
    FmtSetItemSpan(7, &item, 0);
    EXPECT_EQ(item.wSpan, 0);
    EXPECT_EQ(item.wExtent, 120);
}

TEST_F(CodeServices, PutPacketCodeWritesTheListAndTheData)
{
    Make({Ch("ab")}, 1);
    // The bytes are a count of 2, two ids with the low byte first (0x0011 and 0x0122), and then
    // the code's own data 0xAA 0xBB.
    const BYTE data[] = {2, 0x11, 0x00, 0x22, 0x01, 0xAA, 0xBB};
    // The code word holds the group in its low byte and the code within the group in its high
    // byte, so 0x18D1 becomes group 0xD1, code 0x18, as in the expected definition below.
    ASSERT_EQ(FmtPutPacketCode(0x18D1, sizeof data, data), 0);
    const WORD ids[] = {0x11, 0x122};
    VARCODEDEF def{0xD1, 0x18, kVarFlagHasIds};
    def.pIds = ids;
    def.nIds = 2;
    const BYTE body[] = {0xAA, 0xBB};
    def.pData = body;
    def.cbData = 2;
    EXPECT_EQ(Text(), Txt({Ch("a"), EngVarCodeMake(def), Ch("b")}));
    EXPECT_EQ(Cursor(), 1u) << "the cursor stays in front of the code";

    // A count of 3 needs 1 + 3 * 2 = 7 bytes and only 4 are given. The call has to refuse before
    // it touches the text.
    const BYTE bad[] = {3, 0x11, 0x00, 0x22};
    EXPECT_EQ(FmtPutPacketCode(0x18D1, sizeof bad, bad), 1) << "a list longer than the bytes given";
    EXPECT_EQ(FmtPutPacketCode(0x0080, sizeof data, data), 1) << "not a variable-length group";
    EXPECT_EQ(Text(), Txt({Ch("a"), EngVarCodeMake(def), Ch("b")}));
}

TEST_F(CodeServices, GotoKeyMovesToTheRegisteredOffset)
{
    // Every character a single step, so that the formatter's moves stop at each offset.
    g_eng.bFastPathOff = 0x01;
    Make({Ch("ab"), B(0x80), Ch("cd"), B(0x80), Ch("ef")}, 0);
    // Each entry is an offset followed by its key: key 4 leads to offset 5 and key 9 to offset 2.
    // The entries need not be in text order.
    const FMTKEYENTRY table[] = {{5, 4}, {2, 9}};
    g_eng.doc.pPosKeys = table;
    g_eng.doc.cPosKeys = 2;
    EXPECT_EQ(FmtGotoKey(4), 0);
    EXPECT_EQ(Cursor(), 5u) << "forward";
    EXPECT_EQ(FmtGotoKey(9), 0);
    EXPECT_EQ(Cursor(), 2u) << "back";
    // 5 occurs in the table only as an offset, so looking it up as a key fails with 0xFFFF.
    EXPECT_EQ(FmtGotoKey(5), 0xFFFF);
    EXPECT_EQ(Cursor(), 2u) << "a missing key leaves the cursor";
    // The table is a local array, so the document must not keep pointing at it after the test.
    g_eng.doc.pPosKeys = nullptr;
    g_eng.doc.cPosKeys = 0;
    g_eng.bFastPathOff = 0;
}

// Gives each test a prefix area of its own and an empty set of run-time counter values. The values
// are freed before the area in TearDown, and the document's own area is put back before the test's
// area is released.
class CounterPackets : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pSaved = g_eng.pfx.pArea;
        m_pArea = newPrefixArea();
        ASSERT_NE(m_pArea, nullptr);
        g_eng.pfx.pArea = m_pArea;
        EngCounterValuesFree(&g_eng.counters);
    }
    void TearDown() override
    {
        EngCounterValuesFree(&g_eng.counters);
        g_eng.pfx.pArea = m_pSaved;
        freePrefixArea(m_pArea);
    }
    // Builds a packet of type 17 that is zero except for bytes 33 to 37, which hold the methods 3
    // to 7. The check against cb allows a packet that ends inside the methods: with 36 bytes only
    // 33 to 35 are filled.
    WORD Packet(LONG cb)
    {
        const DWORD id = newPrefix(m_pArea, 17, 0, cb);
        BYTES data(size_t(cb), 0);
        for (LONG i = 33; i < 38 && i < cb; ++i)
            data[size_t(i)] = BYTE(i - 30);
        writePrefixData(m_pArea, id, 0, data.data(), cb);
        return WORD(id);
    }
    PFXAREA* m_pArea = nullptr;
    PFXAREA* m_pSaved = nullptr;
};

TEST_F(CounterPackets, RegisterReadsTheFiveMethods)
{
    const WORD wId = Packet(198);
    ASSERT_EQ(FmtRegisterCounterPacket(wId), 0);
    const CTRRECORD* pRec = EngFindCounterValues(&g_eng.counters, wId);
    ASSERT_NE(pRec, nullptr) << "the packet has its run-time entry";
    // Word 0 holds the number of levels, followed by one block each of values, methods and widths.
    // With five levels, the method of level 2 is word 1 + 5 + 2 = 8 and holds 5, read from packet
    // byte 35.
    EXPECT_EQ(pRec->awLevels[0], kFmtCounterLevels);
    for (UINT i = 0; i < kFmtCounterLevels; ++i) {
        EXPECT_EQ(pRec->awLevels[1 + i], 1) << "value of level " << i;
        EXPECT_EQ(pRec->awLevels[1 + kFmtCounterLevels + i], 3 + i) << "method of level " << i;
        EXPECT_EQ(pRec->awLevels[1 + 2 * kFmtCounterLevels + i], 0) << "width of level " << i;
    }
    ASSERT_EQ(FmtRegisterCounterPacket(wId), 0);
    EXPECT_EQ(g_eng.counters.cRecords, 1) << "a second registration reloads the one entry";
}

TEST_F(CounterPackets, UnreadableOrFullAnswersOne)
{
    EXPECT_EQ(FmtRegisterCounterPacket(0x7777), 1) << "no such packet";
    // A 36-byte packet ends after byte 35, so the methods of the last two levels, at bytes 36 and
    // 37, are missing.
    EXPECT_EQ(FmtRegisterCounterPacket(Packet(36)), 1) << "too short for its methods";
    // Neither failure may leave a half-made entry behind.
    EXPECT_EQ(g_eng.counters.cRecords, 0);
}

// ---- Paired codes ---------------------------------------------------------------------------

TEST_F(CodeServices, PairedCodeReachFindsTheNearestEarlierCopy)
{
    const BYTES open = W(0x1DD4, 6, {1, 2});
    // The cursor is at the very end of the text. The terms are ab, the opening code, cd, the
    // 10-byte code without data, and e.
    Make({Ch("ab"), open, Ch("cd"), W(0x20D4), Ch("e")}, DWORD(2 + open.size() + 2 + 10 + 1));
    bool bTop = false;
    // The answer is a distance back from the cursor to the start of the copy found, not an offset
    // in the text: all that lies behind the cursor except the leading ab.
    EXPECT_EQ(FmtPairedCodeReach(0x1DD4, &bTop), DWORD(open.size() + 2 + 10 + 1));
    EXPECT_FALSE(bTop);
    EXPECT_EQ(FmtPairedCodeReach(0x07D4, &bTop), 0u);
    EXPECT_TRUE(bTop) << "the whole text behind was walked";

    // A trailing size that runs past the text: nothing behind it is known.
    BYTES damaged = W(0x20D4);
    // The third byte from the end is the low byte of the trailing size. It now claims 64 bytes
    // where only 11 lie before the code's end, so the backward walk cannot step over it.
    damaged[damaged.size() - 3] = 0x40;
    Make({Ch("a"), damaged, Ch("b")}, DWORD(1 + damaged.size() + 1));
    EXPECT_EQ(FmtPairedCodeReach(0x07D4, &bTop), 0u);
    // Answer 0 has two meanings that only bTop tells apart: true means the walk reached the start
    // and found no copy, false means it broke off and a copy may still exist.
    EXPECT_FALSE(bTop);
}

TEST_F(CodeServices, CheckPairedCodeDeletesOnlyAPlainlyMissingPartner)
{
    const BYTES close = W(0x1DD4, 7, {1, 2});
    // The low flag bits tell the copies apart, 6 for opening and 7 for closing. An answer of 1
    // means that the partner is missing and the code may be deleted; 0 keeps it, also where the
    // check does not apply to the code.
    const struct {
        const char* name;
        std::initializer_list<BYTES> before;
        WORD wCode;
        BYTES code;
        int iResult;
    } rows[] = {
        {"closing copy with its opening copy", {W(0x1DD4, 6, {1, 2}), Ch("x")}, 0x1DD4, close, 0},
        {"closing copy alone in the text", {Ch("x")}, 0x1DD4, close, 1},
        {"an opening copy is never checked", {Ch("x")}, 0x1DD4, W(0x1DD4, 6, {1, 2}), 0},
        {"a code of another word", {Ch("x")}, 0x20D4, W(0x20D4, 7), 0},
        {"the writing-tools state alone", {Ch("x")}, 0x5FD4, W(0x5FD4, 7, {1, 0, 0, 0, 0, 1}), 1},
        {"page text with another code between", {W(0x15D1, 6), W(0x20D4), Ch("x")}, 0x15D1, W(0x15D1, 7), 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        BYTES front = Txt(r.before);
        Make({front, r.code, Ch("z")}, DWORD(front.size()));
        BYTE* pFlags = nullptr;
        BYTE* pData = nullptr;
        EXPECT_EQ(EngCheckPairedCode(r.wCode, &pFlags, &pData), r.iResult);
        EXPECT_EQ(Cursor(), DWORD(front.size())) << "the check does not move the cursor";
        ASSERT_NE(pFlags, nullptr);
        // The flags pointer refers to the code in the text itself, right behind the gap, and not
        // to a copy.
        EXPECT_EQ(pFlags, EngCurText().pGapEnd + kVarOffFlags);
    }
}

TEST_F(CodeServices, CheckPairedCodeKeepsTheCodeWhenTheTextBehindIsNotLoaded)
{
    // Blocks of 16 bytes: the window starts after the first block, whose content is not known.
    const BYTES close = W(0x07D4, 7);
    const BYTES front = Ch(std::string(100, 'x'));
    MakeTextWith(Txt({front, close, Ch("z")}), DWORD(front.size()), 16, 64);
    // Makes sure that the case is really set up: without blocks before the window the check could
    // walk all the text and the next line would prove nothing.
    ASSERT_GT(EngCurText().front.cRecords, 0u) << "the first blocks lie before the window";
    // No partner is found in the loaded part, but it could lie in the part that is not loaded, so
    // the answer is 0. Both output pointers may be null.
    EXPECT_EQ(EngCheckPairedCode(0x07D4, nullptr, nullptr), 0);
}

TEST_F(CodeServices, TheInterpreterDeletesAClosingCopyWithoutPartnerInsideTheRange)
{
    const BYTES close = W(0x1DD4, 7, {1, 2});
    for (const bool bInside : {true, false}) {
        SCOPED_TRACE(bInside ? "inside the range: deleted" : "replay: moved over");
        Make({Ch("x"), close, Ch("z")}, 1);
        if (bInside)
            g_eng.doc.dwDirtyStart = g_eng.doc.dwDirtyExtent = EngTextLength();
        WORD w = 0;
        // FmtInterpretCode lowers the depth before it returns, so a direct caller raises it first;
        // the 0 checked below shows that the two balance.
        ++g_fmt.interpDepth;
        const int r = FmtInterpretCode(*EngCurText().pGapEnd, &w);
        EXPECT_EQ(g_fmt.interpDepth, 0);
        if (bInside) {
            EXPECT_EQ(r, kFmtInterpGone);
            EXPECT_EQ(Text(), Txt({Ch("x"), Ch("z")}));
        } else {
            EXPECT_EQ(Text(), Txt({Ch("x"), close, Ch("z")}));
        }
    }
}

TEST_F(CodeServices, DecodeSetKindRewritesTheKindBits)
{
    // The flags start as 0x46 and become 0x42: only the low kind bits are replaced, while 0x40 and
    // the data byte 5 are kept.
    Make({W(0x20D4, 0x40 | 6, {5}), Ch("z")}, 0);
    BYTE* pFlags = nullptr;
    BYTE* pData = nullptr;
    ASSERT_EQ(EngCodeDecodeSetKind(2, &pFlags, &pData), 0);
    EXPECT_EQ(Text(), Txt({W(0x20D4, 0x40 | 2, {5}), Ch("z")})) << "the other flag bits stay";
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(*pData, 5);
    Make({Ch("a")}, 0);
    // The cursor is before a plain character, so there is no code to decode. The answer is 1 and
    // the text is unchanged.
    EXPECT_EQ(EngCodeDecodeSetKind(2, &pFlags, &pData), 1);
    EXPECT_EQ(Text(), Ch("a"));
}

// ---- Keeping the closing copy in step ------------------------------------------------------

BYTES PairPattern(UINT cb, BYTE bFirst)
{
    // Counts upwards from bFirst. The callers start at 1 and ask for at most 240 bytes, so no byte
    // wraps round to 0 and copied bytes stand out from a zero-filled closing copy.
    BYTES v(cb);
    for (UINT i = 0; i < cb; ++i)
        v[i] = BYTE(bFirst + i);
    return v;
}

// A prefix area of its own made current for a test; the document's comes back at the end.
struct PAIRAREA {
    // Members are initialised in the order of declaration, so the current area is remembered here
    // before the constructor body replaces it.
    PFXAREA* pSaved = g_eng.pfx.pArea;
    PFXAREA* pArea = newPrefixArea();
    PAIRAREA() { g_eng.pfx.pArea = pArea; }
    ~PAIRAREA()
    {
        g_eng.pfx.pArea = pSaved;
        freePrefixArea(pArea);
    }
    // A copy would run the destructor twice and free the same area twice.
    PAIRAREA(const PAIRAREA&) = delete;
    PAIRAREA& operator=(const PAIRAREA&) = delete;
    // A new packet of type bType with one use.
    WORD New(BYTE bType, LONG cb = 2) const { return WORD(newPrefix(pArea, bType, 0, cb)); }
};

// The opening code is passed as loose bytes and only the closing code is in the text. This lets a
// test compare the whole text and see just what the copying changed.
class PairSync : public CodeServices {
protected:
    // The closing code after the cursor, followed by a guard character; FmtSyncPairedCode on it.
    int Sync(const BYTES& open, const BYTES& close)
    {
        Make({close, Ch("z")}, 0);
        FMTCODEVIEW v{};
        EXPECT_TRUE(FmtDecodeAfter(&v));
        return FmtSyncPairedCode(v.wWord, open.data(), UINT(open.size()), v.pFlags, v.pData);
    }
    BYTES DataAfter()
    {
        // Decodes again after the call, because a closing copy that grows may move and pointers
        // taken earlier may no longer fit.
        FMTCODEVIEW v{};
        EXPECT_TRUE(FmtDecodeAfter(&v));
        return BYTES(v.pData, v.pData + v.cbData);
    }
};

TEST_F(PairSync, CopiesTheBytesEachCodeKeepsInStep)
{
    // cbCopied is the length that must arrive: a fixed count for the code word, cut to the closing
    // copy's own length. Labels copy 100 bytes, but into a closing copy of 10 only 10, and here
    // the code does not grow.
    const struct {
        const char* name;
        WORD wCode;
        UINT cbOpen, cbClose;
        UINT cbCopied;
        bool bNoForm;
    } rows[] = {
        {"paper size, short opening code: marked without form", 0x11D1, 90, 90, 82, true},
        {"labels: 100 bytes", 0x12D1, 120, 120, 100, false},
        {"labels into a shorter closing copy", 0x12D1, 120, 10, 10, false},
        {"subdivided page: 2 bytes", 0x14D1, 6, 6, 2, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const BYTES openData = PairPattern(r.cbOpen, 1);
        EXPECT_EQ(Sync(W(r.wCode, 6, openData), W(r.wCode, 7, BYTES(r.cbClose, 0))), 0);
        BYTES want(r.cbClose, 0);
        std::copy_n(openData.begin(), r.cbCopied, want.begin());
        // With an opening code too short to hold a form description, the first data byte is
        // overwritten with 0xFF after the copy, so the expected pattern does not begin with 1.
        if (r.bNoForm)
            want[0] = 0xFF;
        EXPECT_EQ(DataAfter(), want);
        EXPECT_EQ(Text().back(), 'z') << "nothing written past the closing code";
    }
}

TEST_F(PairSync, PaperSizeTakesTheFormDescriptionOfALongOpeningCode)
{
    const BYTES open = W(0x11D1, 6, PairPattern(240, 1));
    // Guards the precondition: the opening code must be long enough to hold the form description,
    // or this would test the short case above.
    ASSERT_GE(open.size(), 245u);
    EXPECT_EQ(Sync(open, W(0x11D1, 7, BYTES(240, 0))), 0);
    const BYTES text = Text();
    const ptrdiff_t d = EngVarDataOffset(0, 0);
    EXPECT_TRUE(std::equal(open.begin() + d, open.begin() + d + 82, text.begin() + d)) << "the page definition";
    // The form description is counted from the start of the code, not from its data: bytes 163 to
    // 243 of both codes. The 82 bytes of page definition before it are counted from the data.
    EXPECT_TRUE(std::equal(open.begin() + 163, open.begin() + 244, text.begin() + 163)) << "the form description";
    EXPECT_EQ(text[size_t(d) + 82], 0) << "nothing between them";
}

// A code of the code word with packet ids, data and a saved area of cbSaved bytes whose first
// byte is 0x55, as the interpreter leaves one it has stepped over.
BYTES PairCodeWithIds(WORD wCode, BYTE bFlags, std::vector<WORD> ids, BYTES data, UINT cbSaved)
{
    // The low byte of the word is the group. The ids flag is set only when there are ids, and the
    // pointers set below refer to the by-value parameters, which live until the code is built.
    VARCODEDEF def{BYTE(wCode), BYTE(wCode >> 8), BYTE(bFlags | (ids.empty() ? 0 : kVarFlagHasIds))};
    def.pIds = ids.empty() ? nullptr : ids.data();
    def.nIds = UINT(ids.size());
    def.pData = data.data();
    def.cbData = UINT(data.size());
    def.cbExtra = cbSaved;
    BYTES v = EngVarCodeMake(def);
    // Marks the first byte of the saved area, which lies directly before the trailer. If growth
    // shifted or lost the area, the marker would be missing from its place in the comparison.
    if (cbSaved != 0)
        v[v.size() - kVarTrailerSize - cbSaved] = 0x55;
    return v;
}

// The per-kind copies bring data and ids over (the outline definition's header block also its
// flags), growing the closing copy and keeping its saved area; uses move to the new packets.
TEST_F(PairSync, NamePrefixedAndHeaderCopiesTakeTheDataAndTheIds)
{
    const PAIRAREA area;
    PFXAREA* pArea = area.pArea;
    const struct {
        const char* name;
        WORD wCode;
        bool bFlags;
    } rows[] = {
        {"numbering method: its counted name", 0x01D9, false},
        {"page-number position: prefixed data", 0x03D1, false},
        {"line numbering: prefixed data", 0x12D3, false},
        {"outline definition: the header block", 0x0ED3, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // New packets for each row, since the sync takes away the only use of old and adds one to
        // a and b; shared packets would carry counts over from row to row.
        const WORD a = area.New(0x20);
        const WORD b = area.New(0x20);
        const WORD old = area.New(0x20);
        const BYTES open = PairCodeWithIds(r.wCode, 0x06, {a, b}, {1, 2, 3, 4, 5}, 0);
        EXPECT_EQ(Sync(open, PairCodeWithIds(r.wCode, 0x01, {old}, {9}, 3)), 1) << "the ids changed";
        // The opening flags are 0x06 and the closing ones 0x01. Only the header block copy brings
        // the flags over; the other three kinds leave 0x01 in place.
        const BYTE bWantFlags = r.bFlags ? 0x06 : 0x01;
        EXPECT_EQ(Text(), Txt({PairCodeWithIds(r.wCode, bWantFlags, {a, b}, {1, 2, 3, 4, 5}, 3), Ch("z")}));
        // One use from its creation and one for the closing copy that now names it. The opening
        // code is only bytes outside the text and adds none.
        EXPECT_EQ(getPrefixCount(pArea, a), 2);
        EXPECT_EQ(getPrefixType(pArea, old), 0) << "the old packet lost its only use";
        const BYTES now = Txt({PairCodeWithIds(r.wCode, bWantFlags, {a, b}, {1, 2, 3, 4, 5}, 3)});
        // A second sync finds the same ids and answers 0. Adding uses again here would make the
        // counts drift at each pass.
        EXPECT_EQ(Sync(open, now), 0) << "in step already: no id changes";
        EXPECT_EQ(Text(), Txt({now, Ch("z")}));
    }
}

// A border code's closing copy is rebuilt only when it names other packets, and then the
// document is reformatted.
TEST_F(PairSync, BorderCopiesFollowOtherPacketsAndAskForAFullReformat)
{
    const PAIRAREA area;
    const WORD style = area.New(0x44);
    const WORD fill = area.New(0x43);
    const WORD old = area.New(0x44);
    const struct {
        const char* name;
        WORD wCode;
        std::vector<WORD> closeIds;
        bool bRebuilt;
    } rows[] = {
        {"page border, other style", 0x10D1, {old}, true},
        {"paragraph border, fill added", 0x0FD3, {style}, true},
        {"column border, the same packets", 0x03D2, {style, fill}, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Cleared for each row, or the request left by a rebuilt border would hide that the
        // unchanged one asks for none.
        g_eng.doc.bFmtFlags = 0;
        const BYTES open = PairCodeWithIds(r.wCode, 0x06, {style, fill}, {7, 8}, 0);
        const BYTES close = PairCodeWithIds(r.wCode, 0x07, r.closeIds, {0, 0}, 2);
        EXPECT_EQ(Sync(open, close), r.bRebuilt ? 1 : 0);
        // In the unchanged row the data still differs, 7 8 against 0 0, and stays so: the packet
        // ids alone decide whether a border copy is rebuilt.
        const BYTES want = r.bRebuilt ? PairCodeWithIds(r.wCode, 0x07, {style, fill}, {7, 8}, 2) : close;
        EXPECT_EQ(Text(), Txt({want, Ch("z")}));
        EXPECT_EQ((g_eng.doc.bFmtFlags & kEngFmtReformat) != 0, r.bRebuilt);
    }
    Make({PairCodeWithIds(0x10D1, 0x07, {old}, {0, 0}, 2), Ch("z")}, 0);
    FMTCODEVIEW v{};
    ASSERT_TRUE(FmtDecodeAfter(&v));
    const BYTES open = PairCodeWithIds(0x10D1, 0x06, {style}, {7, 8}, 0);
    EXPECT_EQ(FmtPairCopyBorder(4, open.data(), UINT(open.size()), v.pFlags, v.pData), 0) << "no such kind";
    // Set to 1 first, so that the zeros after the failing call below are known to have been
    // written by it.
    UINT cbOpen = 1, cbClose = 1;
    EXPECT_TRUE(FmtPairSizes(open.data(), UINT(open.size()), &cbOpen, &cbClose));
    EXPECT_EQ(cbOpen, open.size());
    EXPECT_EQ(cbClose, v.cbSize);
    // With one byte cut off, the length given no longer matches the code. The call fails and
    // clears both sizes.
    EXPECT_FALSE(FmtPairSizes(open.data(), UINT(open.size()) - 1, &cbOpen, &cbClose));
    EXPECT_EQ(cbOpen + cbClose, 0u);
}

TEST_F(PairSync, HeadersTakeTheOpeningFlagsAndNumberSetsItsIds)
{
    // The flags go from 0x01 to 0x03 while the data stays 0 0. No ids are involved, so the answer
    // is 0.
    EXPECT_EQ(Sync(W(0x05D6, 0x03, {1, 2}), W(0x05D6, 0x01, {0, 0})), 0);
    EXPECT_EQ(Text(), Txt({W(0x05D6, 0x03, {0, 0}), Ch("z")})) << "the flags only";

    const PAIRAREA area;
    PFXAREA* pArea = area.pArea;
    const WORD a = area.New(0x20);
    const WORD b = area.New(0x20);
    const WORD old = area.New(0x20);
    auto withIds = [](std::vector<WORD> ids, BYTES data, UINT cbSaved) {
        VARCODEDEF def{0xD8, 0x02, BYTE(kVarFlagHasIds | 0x03)};
        def.pIds = ids.data();
        def.nIds = UINT(ids.size());
        def.pData = data.data();
        def.cbData = UINT(data.size());
        def.cbExtra = cbSaved;
        return EngVarCodeMake(def);
    };
    BYTES close = withIds({old}, {7, 7}, 2);
    // Two saved bytes and the three bytes of the trailer put the area's first byte five from the
    // end.
    close[close.size() - 5] = 0x55;   // the saved area's first byte
    EXPECT_EQ(Sync(withIds({a, b}, {1, 2}, 0), close), 1) << "the ids changed";
    BYTES want = withIds({a, b}, {7, 7}, 2);
    want[want.size() - 5] = 0x55;
    EXPECT_EQ(Text(), Txt({want, Ch("z")})) << "its own data and saved area stay";
    EXPECT_EQ(getPrefixCount(pArea, a), 2);
    EXPECT_EQ(getPrefixType(pArea, old), 0) << "the old id lost its only use";
    EXPECT_EQ(Sync(withIds({a, b}, {1, 2}, 0), want), 0) << "the same ids: nothing to do";
}

// The generic copy: the closing copy takes the opening data whole, growing when it holds less;
// its saved area stays behind the data and the code stays whole.
TEST_F(PairSync, TheGenericCopyTakesTheWholeDataAndGrowsTheClosingCopy)
{
    // Only a closing copy that is too short changes its length, from one data byte to four for
    // example. A longer one has its first four bytes replaced and keeps its own tail, here 9 9.
    const struct {
        const char* name;
        BYTES closeData;
        BYTES want;
    } rows[] = {
        {"as long", {0, 0, 0, 0}, {1, 2, 3, 4}},
        {"longer: the rest stays", {0, 0, 0, 0, 9, 9}, {1, 2, 3, 4, 9, 9}},
        {"shorter: grows", {0}, {1, 2, 3, 4}},
        {"no data: grows", {}, {1, 2, 3, 4}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const BYTES close = W(0x20D4, 7, r.closeData);
        EXPECT_EQ(Sync(W(0x20D4, 6, {1, 2, 3, 4}), close), 0);
        EXPECT_EQ(DataAfter(), r.want);
        const BYTES text = Text();
        VARCODEVIEW v{};
        // Parsing the code again checks that its sizes still agree after growth, which comparing
        // the data alone would not show.
        ASSERT_TRUE(EngVarCodeParse(text.data(), text.size(), &v));
        EXPECT_EQ(v.cbTotal, close.size() + r.want.size() - r.closeData.size());
        EXPECT_EQ(text[v.cbTotal], 'z') << "the text after the code is kept";
    }
}

TEST_F(PairSync, PacketAndFontWords)
{
    const PAIRAREA area;
    PFXAREA* pArea = area.pArea;
    ASSERT_NE(pArea, nullptr);
    const WORD wOld = area.New(8, 4);
    const WORD wNew = area.New(8, 4);
    // The ids are written into the code data low byte first, so each is split once here for the
    // byte lists below.
    const BYTE o0 = BYTE(wOld), o1 = BYTE(wOld >> 8), n0 = BYTE(wNew), n1 = BYTE(wNew >> 8);

    // Only the word at data offset 2 is a packet id. It replaces the old one and the answer is 1,
    // while the closing code's first two bytes, 7 7, stay its own.
    EXPECT_EQ(Sync(W(0x18D1, 6, {9, 9, n0, n1}), W(0x18D1, 7, {7, 7, o0, o1})), 1) << "page packet";
    EXPECT_EQ(DataAfter(), (BYTES{7, 7, n0, n1}));
    EXPECT_EQ(getPrefixCount(pArea, wOld), 0);
    EXPECT_EQ(Sync(W(0x18D1, 6, {9, 9, n0, n1}), W(0x18D1, 7, {7, 7, n0, n1})), 0) << "the same packet";

    // The font code takes the packet word at offset 2 and clears byte 0. Byte 1 and the last word,
    // 4 4, remain those of the closing copy.
    EXPECT_EQ(Sync(W(0x1AD4, 6, {5, 5, n0, n1, 3, 3}), W(0x1AD4, 7, {5, 6, 0, 0, 4, 4})), 1) << "font";
    EXPECT_EQ(DataAfter(), (BYTES{0, 6, n0, n1, 4, 4})) << "the packet taken, the first byte cleared";
    // The size code takes the word at offset 4 and clears byte 0, but leaves the packet word 2 2
    // alone. No id changes, hence the answer 0.
    EXPECT_EQ(Sync(W(0x4FD4, 6, {5, 5, 1, 1, 0x40, 0x02}), W(0x4FD4, 7, {5, 6, 2, 2, 0, 0})), 0) << "size";
    EXPECT_EQ(DataAfter(), (BYTES{0, 6, 2, 2, 0x40, 0x02}));
}

TEST_F(PairSync, OnlyTheCodeAfterTheCursorWithAWholeOpeningCode)
{
    const BYTES open = W(0x14D1, 6, {1, 2});
    Make({W(0x14D1, 7, {0, 0}), Ch("z")}, 0);
    FMTCODEVIEW v{};
    ASSERT_TRUE(FmtDecodeAfter(&v));
    BYTES damaged = open;
    // A whole code ends with its group byte, here 0xD1. Changing it, or passing a length one short
    // as below, makes the opening code unreadable and nothing is copied from it.
    damaged.back() = 0xD2;
    EXPECT_EQ(FmtSyncPairedCode(v.wWord, damaged.data(), UINT(damaged.size()), v.pFlags, v.pData), 0);
    EXPECT_EQ(FmtSyncPairedCode(v.wWord, open.data(), UINT(open.size()) - 1, v.pFlags, v.pData), 0);
    EXPECT_EQ(Text(), Txt({W(0x14D1, 7, {0, 0}), Ch("z")})) << "a damaged opening code is not read";
}

TEST_F(PairSync, AClosingCopyOnTheStackFollowsItsOpeningRecord)
{
    const WORD wCode = 0x14D1;
    for (const bool bIgnored : {false, true}) {
        SCOPED_TRACE(bIgnored ? "ignored opening code" : "opening code in force");
        BYTES open = W(wCode, 6, {4, 5});
        if (bIgnored)
            open[kVarOffFlags] |= kVarFlagDisabled;
        // The seam hands out these bytes as the opening record. They belong to this pass of the
        // loop, so the stack entry is removed at its end and the seams are reset after the loop.
        g_edtFmtSeams.pOpenRecord = open.data();
        g_edtFmtSeams.cbOpenRecord = UINT(open.size());
        ASSERT_EQ(FmtCodeStackPush(wCode, 0), 0);
        Make({W(wCode, 7, {0, 0}), Ch("z")}, 0);
        FMTCODEVIEW v{};
        ASSERT_TRUE(FmtDecodeAfter(&v));
        // The 3 bytes asked for become 7: a paired code gets 4 more. The same call also brings the
        // closing copy in step, which the text comparison below checks.
        EXPECT_EQ(FmtPairedSavedSize(v.pFlags, 0xD1, 0x14, 3, nullptr), 7u) << "room for the partner";
        // An ignored opening code passes on its ignored bit and not its data, so the closing copy
        // keeps 0 0.
        BYTES want = W(wCode, 7, bIgnored ? BYTES{0, 0} : BYTES{4, 5});
        if (bIgnored)
            want[kVarOffFlags] |= kVarFlagDisabled;
        EXPECT_EQ(Text(), Txt({want, Ch("z")}));
        // The next pass pushes the same code word, which must not find this entry still open.
        FmtCodeStackRemove(wCode);
    }
    g_edtFmtSeams = {};
}

// ---- The copy an SGML end code keeps of its start ------------------------------------------

// An SGML end code's saved area: the measurement block left 0, then the copy, then the pair's
// 4 bytes of room.
BYTES EndArea(const BYTES& copy)
{
    // 14 bytes of measurement block, the copy, then 4 bytes of room, so an area is always 18 bytes
    // longer than its copy.
    BYTES v(14, 0);
    v.insert(v.end(), copy.begin(), copy.end());
    v.insert(v.end(), 4, 0);
    return v;
}

// The start's flags and ids as a marked section end copies them.
BYTES SectionHead(BYTE bFlags, std::vector<WORD> ids)
{
    // The flags come first, then a count byte and the ids low byte first. Without ids the count
    // byte is left out too, and does not appear as 0.
    BYTES v{bFlags};
    if (!ids.empty())
        v.push_back(BYTE(ids.size()));
    for (WORD w : ids) {
        v.push_back(BYTE(w));
        v.push_back(BYTE(w >> 8));
    }
    return v;
}

BYTES Joined(std::initializer_list<BYTES> parts)
{
    BYTES v;
    for (const BYTES& p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

// Growing the saved area can move the code, so the copy is staged outside the text, the area is
// grown, and only then is the copy placed. An area already large enough is filled at once and
// nothing is staged.
class SgmlPair : public CodeServices {
protected:
    // The end code after the cursor, a guard behind it; FmtPairSavedSize with the start, then
    // the caller's growth and the staged copy placed, as FmtResizeSavedArea does.
    int Pair(const BYTES& start, const BYTES& end, UINT* pcbSize)
    {
        Make({end, Ch("z")}, 0);
        FMTCODEVIEW v{};
        EXPECT_TRUE(FmtDecodeAfter(&v));
        FMTPAIRSTAGE stage;
        const int iStaged = FmtPairSavedSize(start.data(), UINT(start.size()), v.pFlags, pcbSize, &stage);
        EXPECT_EQ(iStaged == 1, !stage.bytes.empty()) << "staged exactly when it answers 1";
        if (iStaged == 1) {
            // Placing is refused while the area is too short, which keeps the staged bytes from
            // running over the text behind the code.
            EXPECT_FALSE(FmtPairPlaceStaged(stage)) << "not before the area has grown";
            BYTE* pFlags = v.pFlags;
            BYTE* pData = v.pData;
            // Both pointers go in by address because the growth may move the code; the copies
            // leave the view's own fields as they were.
            FmtSetSavedAreaLength(*pcbSize, &pFlags, &pData);
            EXPECT_TRUE(FmtPairPlaceStaged(stage));
        }
        return iStaged;
    }
    static BYTES SavedAfter()
    {
        FMTCODEVIEW v{};
        EXPECT_TRUE(FmtDecodeAfter(&v));
        // The saved area starts right behind the code's data, so its bounds follow from the two
        // lengths in the view.
        return BYTES(v.pData + v.cbData, v.pData + v.cbData + v.cbSaved);
    }
};

// Each kind of start gives its end the size and the copy its layout holds: staged and placed
// after growth into an area too short, made at once into one that holds it.
TEST_F(SgmlPair, EachStartGivesItsEndTheSizeAndTheCopy)
{
    const PAIRAREA area;
    const WORD a = area.New(0x4B);
    const WORD b = area.New(0x4B);
    // The fields lie behind the 14-byte measurement block: the element number at 14, the stamp at
    // 17 and the rule index at 21. The number 0x1234 is stored low byte first.
    BYTES beginArea(24, 0);
    beginArea[14] = 0x34, beginArea[15] = 0x12;                         // element number
    beginArea[17] = 0xA1, beginArea[18] = 0xA2, beginArea[19] = 0xA3, beginArea[20] = 0xA4;   // stamp
    beginArea[21] = 0x07, beginArea[22] = 0x00;                         // rule index
    const BYTES para{'p', 0, 'a', 0, 'r', 0, 'a', 0};
    const BYTES section{0x04, 0x00, 0x04, 0x00, 0x01, BYTE(a), BYTE(a >> 8)};
    // The element end's size is 14 + 9 fixed bytes + the name + its 2-byte end + 4, so 29 plus the
    // name: 37 for para. The first copied byte is the one behind the name's end. A start without a
    // saved area gives number 0x7FF8, a zero stamp and index 0xFFFE instead, and an odd last byte
    // of an unended name is dropped.
    const struct {
        const char* name;
        BYTES start;
        WORD wEnd;
        UINT cbSize;
        BYTES copy;
    } rows[] = {
        {"element begin: 29 + its name's 8 bytes", WS(0x20E1, beginArea, 2, Joined({para, {0, 0, 0x02}})), 0x22E1,
         29 + 8, Joined({{0x02, 0x34, 0x12, 0xA1, 0xA2, 0xA3, 0xA4, 0x07, 0x00}, para, {0, 0}})},
        {"element begin, short form without an area", W(0x20E1, 2, {'p', 0, 0, 0}), 0x22E1,
         29 + 2, {0x00, 0xF8, 0x7F, 0, 0, 0, 0, 0xFE, 0xFF, 'p', 0, 0, 0}},
        {"element begin whose name has no end", W(0x20E1, 2, {'p', 0, 'q'}), 0x22E1,
         29 + 2, {0x00, 0xF8, 0x7F, 0, 0, 0, 0, 0xFE, 0xFF, 'p', 0, 0, 0}},
        {"marked section with two ids: 26 + 2n + 1", PairCodeWithIds(0x2AE1, 1, {a, b}, section, 14), 0x2BE1,
         26 + 2 * 2 + 1, Joined({SectionHead(0x81, {a, b}), section})},
        {"marked section without ids, short data", W(0x2AE1, 1, {0x08, 0x00}), 0x2BE1,
         26, Joined({SectionHead(0x01, {}), {0x08, 0x00, 0, 0, 0, 0, 0}})},
        {"processing instruction: 21", PairCodeWithIds(0x2CE1, 1, {b}, {0x06}, 14), 0x2DE1,
         21, {BYTE(b), BYTE(b >> 8), 0x02}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // 25 stands for the size the caller asked for. It is replaced by the size worked out from
        // the start.
        UINT cbSize = 25;
        EXPECT_EQ(Pair(r.start, W(r.wEnd, 2), &cbSize), 1) << "an empty area is too short";
        EXPECT_EQ(cbSize, r.cbSize);
        EXPECT_EQ(SavedAfter(), EndArea(r.copy));
        EXPECT_EQ(Text().back(), 'z') << "nothing written past the end code";

        // An end that already holds the size takes the copy in place, over what it had.
        BYTES stale(r.cbSize, 0x5A);
        std::fill_n(stale.begin(), 14, 0);
        std::fill(stale.end() - 4, stale.end(), 0);
        // Starting from 0 this time shows that the size comes from the start code and not from the
        // value passed in.
        cbSize = 0;
        EXPECT_EQ(Pair(r.start, WS(r.wEnd, stale, 2), &cbSize), 0);
        EXPECT_EQ(cbSize, r.cbSize);
        EXPECT_EQ(SavedAfter(), EndArea(r.copy));
    }
}

TEST_F(SgmlPair, NothingChangesWithoutAWholeStartOrEnd)
{
    const BYTES start = W(0x20E1, 2, {'p', 0, 0, 0, 1});
    UINT cbSize = 25;
    BYTES damaged = start;
    // The last byte should repeat the group 0xE1. With 0xE2 the start is not whole, so the size
    // asked for stays 25 and nothing is staged.
    damaged.back() = 0xE2;
    EXPECT_EQ(Pair(damaged, W(0x22E1, 2), &cbSize), 0);
    EXPECT_EQ(cbSize, 25u);
    Make({W(0x22E1, 2), Ch("z")}, 0);
    // A byte outside the text. The flags pointer has to be that of the code after the cursor, or
    // the call changes nothing.
    BYTE other = 2;
    FMTPAIRSTAGE stage;
    EXPECT_EQ(FmtPairSavedSize(start.data(), UINT(start.size()), &other, &cbSize, &stage), 0) << "not the code after the cursor";
    EXPECT_EQ(cbSize, 25u);
    EXPECT_TRUE(stage.bytes.empty());
    EXPECT_FALSE(FmtPairPlaceStaged(stage)) << "nothing staged";
    EXPECT_EQ(Text(), Txt({W(0x22E1, 2), Ch("z")}));
}

// An element name so long that its copy would take the end code past 16-bit sizes is not
// copied: the end keeps the size it was asked for.
TEST_F(SgmlPair, ANameTooLongForTheEndCodeIsNotCopied)
{
    // The name is 65520 bytes, so the end would need 29 + 65520 = 65549, more than 16 bits can
    // hold. The start itself still fits, as it has only a few bytes besides its name.
    BYTES name(2 * 32760, 'n');
    for (size_t i = 1; i < name.size(); i += 2)
        name[i] = 0;
    name.insert(name.end(), {0, 0, 0});
    const BYTES start = W(0x20E1, 2, name);
    ASSERT_FALSE(start.empty());
    UINT cbSize = 25;
    EXPECT_EQ(Pair(start, W(0x22E1, 2), &cbSize), 0);
    EXPECT_EQ(cbSize, 25u);
    EXPECT_EQ(Text(), Txt({W(0x22E1, 2), Ch("z")}));
}

// Through the sizing of the saved area: an end whose start is open takes the start's ignored
// bit and its copy of the start; without the start it keeps the size asked for.
TEST_F(SgmlPair, TheResizeOfAnEndCodeBringsItInStepWithItsOpenStart)
{
    const BYTES name{'l', 0, 'i', 0, 0, 0};
    for (const bool bIgnored : {false, true}) {
        SCOPED_TRACE(bIgnored ? "ignored start" : "start in force");
        BYTES start = W(0x20E1, 2, Joined({name, {0x01}}));
        if (bIgnored)
            start[kVarOffFlags] |= kVarFlagDisabled;
        g_edtFmtSeams.pOpenRecord = start.data();
        g_edtFmtSeams.cbOpenRecord = UINT(start.size());
        // Each pass begins with an empty code stack and a cleared SGML state, so that the start
        // pushed below is the only one open.
        g_fmt.codeStack = FMTCODESTACK{};
        g_fmt.bSgmlState = 0;
        ASSERT_EQ(FmtCodeStackPush(0x20E1, 0), 0);
        // An end marked ignored before is brought back in force with its start.
        Make({W(0x22E1, BYTE(bIgnored ? 2 : 2 | kVarFlagDisabled)), Ch("z")}, 0);
        FMTCODEVIEW v{};
        ASSERT_TRUE(FmtDecodeAfter(&v));
        UINT cb = 25;
        // The 25 asked for becomes 33: 29 plus the 4 name bytes of li. The call may move the code,
        // hence the new decode before the flags are read.
        FmtResizeSavedArea(&cb, &v.pFlags, &v.pData);
        EXPECT_EQ(cb, 29u + 4);
        ASSERT_TRUE(FmtDecodeAfter(&v));
        // The end began in the opposite state to its start, so each pass proves a change of the
        // bit: set in one, cleared in the other.
        EXPECT_EQ(*v.pFlags & kVarFlagDisabled, bIgnored ? kVarFlagDisabled : 0);
        EXPECT_EQ(SavedAfter(), EndArea(Joined({{0x01, 0xF8, 0x7F, 0, 0, 0, 0, 0xFE, 0xFF}, name})));
        EXPECT_EQ(g_fmt.bSgmlState, 0);
        EXPECT_EQ(Text().back(), 'z');
    }
    // The start not open: the SGML state's bit 0x80, and the size asked for.
    g_fmt.codeStack = FMTCODESTACK{};
    Make({W(0x22E1, 2), Ch("z")}, 0);
    FMTCODEVIEW v{};
    ASSERT_TRUE(FmtDecodeAfter(&v));
    UINT cb = 25;
    FmtResizeSavedArea(&cb, &v.pFlags, &v.pData);
    EXPECT_EQ(cb, 25u);
    EXPECT_EQ(SavedAfter(), BYTES(25, 0));
    // Bit 0x80 records an end without an open start. It is cleared by hand below so that it does
    // not reach later tests.
    EXPECT_EQ(g_fmt.bSgmlState, 0x80);
    g_fmt.bSgmlState = 0;
    // The seams still point at the start code of the last pass, which no longer exists.
    g_edtFmtSeams = {};
}

// ---- The language's number symbols ----------------------------------------------------------

TEST(RefreshLanguage, TheTableEngineTakesTheLanguagesSymbols)
{
    const WORD wSavedLanguage = g_eng.wDocLanguage;
    const struct {
        const char* pszLang;
        const char* pszDocLanguage;
        WCHAR16 wDecimal, wThousands;
    } rows[] = {{"en_US", "US", '.', ','}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.pszLang);
        CScopedUserLocale locale(r.pszLang);
        // The language word holds its first letter in the low byte: U is 0x55 and S is 0x53,
        // giving 0x5355.
        g_eng.wDocLanguage = WORD(r.pszDocLanguage[0] | (r.pszDocLanguage[1] << 8));
        // 0xEEEE is neither symbol, so a refresh that wrote nothing could not pass on values left
        // from before.
        g_calcSep.wDocDecimal = g_calcSep.wDocThousands = 0xEEEE;
        FmtRefreshLanguage();
        EXPECT_EQ(g_calcSep.wDocDecimal, r.wDecimal);
        EXPECT_EQ(g_calcSep.wDocThousands, r.wThousands);
    }
    g_eng.wDocLanguage = wSavedLanguage;
}

} // namespace

// Tests of the insertion handlers: placing by order, collected and state codes, attributes,
// restore codes over a selection and the particular matches.
#include "engine/inshandlers.h"
#include "engine/instest.h"

#include "engine/codeprops.h"
#include "engine/codes.h"
#include "engine/insertion.h"
#include "engine/insrecord.h"
#include "format/codestep.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

class InsHandlersTest : public InsTest {
protected:
    void TearDown() override
    {
        EngHeapFree(m_rec.collected.pb);
        EngHeapFree(m_rec.collectedPaired.pb);
        InsTest::TearDown();
    }
    static int Insert(WORD wCode, BYTES data)
    {
        const UINT wSizeArg = UINT(data.size()) + 7;
        return EngInsertCode(BYTE(wCode), BYTE(wCode >> 8), wSizeArg, data.data(), nullptr, nullptr);
    }
    CODEINSERT m_rec{};
};

TEST_F(InsHandlersTest, SeekCodePlaceStopsWhereTheOrderSays)
{
    struct Row {
        const char* pszName;
        std::initializer_list<BYTES> text;
        WORD wCode;
        DWORD dwStop;
    };
    const BYTES order2 = W(0x00D1);     // order 2, level 4
    const BYTES order0 = W(0x11D1);     // order 0, level 5
    const Row rows[] = {
        {"passes a code of a lower rank", {order0, Ch("a")}, 0x00D1, 10},
        {"stops before a code of a higher rank", {order2, Ch("a")}, 0x11D1, 0},
        {"stops at text", {Ch("a"), order0}, 0x00D1, 0},
        {"stops at the box code", {W(0x03DF), order0}, 0x00D1, 0},
        {"passes 0x16D1 without comparing", {W(0x16D1), order2}, 0x11D1, 10},
        {"stops at the exact writing-tools state code", {W(0x5FD4, 0, {5, 0, 0, 0, 0, 0}), order0}, 0x00D1, 0},
        {"passes another writing-tools state code", {W(0x5FD4, 0, {3, 0, 0, 0, 0, 0}), order0}, 0x00D1, 26},
        {"a level-1 code stays", {order0}, 0x1AD4, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        Make(r.text, 0);
        EngSeekCodePlace(r.wCode, 0, kInsNoMark, TRUE);
        EXPECT_EQ(Cursor(), r.dwStop);
    }
}

TEST_F(InsHandlersTest, SeekCodePlaceStopsAtItsMarker)
{
    Make({W(0x11D1), W(0x11D1), Ch("a")}, 0);
    const BYTE h = MarkAt(10);
    EngSeekCodePlace(0x00D1, 0, h, TRUE);
    EXPECT_EQ(Cursor(), 10u);
    EngMarkFree(h);
}

TEST_F(InsHandlersTest, CollectStateCodeRefusesWhatDoesNotFitOrRepeats)
{
    std::vector<BYTE> buf(kStateBufferSize);
    const BYTES code = W(0x1AD4, 0, {1, 2});   // 12 bytes
    ASSERT_EQ(code.size(), 12u);
    struct Row {
        const char* pszName;
        UINT cbUsed;
        int nAnswer;
    };
    const Row rows[] = {{"10 bytes left", 6134, 0}, {"12 bytes left", 6132, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        std::fill(buf.begin(), buf.end(), 0);
        const UINT cbSource = r.cbUsed - 12;
        std::memcpy(buf.data() + cbSource, code.data(), code.size());
        UINT cbUsed = r.cbUsed;
        EXPECT_EQ(EngCollectStateCode(buf.data(), &cbUsed, cbSource, 0xD4, 0x1A, 12, cbSource), r.nAnswer);
        EXPECT_EQ(cbUsed, r.cbUsed + (r.nAnswer != 0 ? 12u : 0u));
    }
    // A second code of the same group and subgroup after the context's start is refused.
    UINT cbUsed = 0;
    std::memcpy(buf.data(), code.data(), 12);
    std::memcpy(buf.data() + 12, code.data(), 12);
    cbUsed = 24;
    EXPECT_EQ(EngCollectStateCode(buf.data(), &cbUsed, 12, 0xD4, 0x1A, 12, 0), 0);
    EXPECT_EQ(cbUsed, 24u);
}

TEST_F(InsHandlersTest, CollectStateCodeTurnsAttributeOnIntoOffAndCountsIds)
{
    Packet(5);
    std::vector<BYTE> buf(kStateBufferSize);
    const BYTES attr = F(kCodeAttrOn, {2});
    std::memcpy(buf.data(), attr.data(), attr.size());
    UINT cbUsed = UINT(attr.size());
    ASSERT_EQ(EngCollectStateCode(buf.data(), &cbUsed, 0, kCodeAttrOn, 2, 3, 0), 1);
    EXPECT_EQ(BYTES(buf.begin() + 3, buf.begin() + 6), F(kCodeAttrOff, {2}));

    const BYTES listed = VI(0x1AD4, {5});
    std::memcpy(buf.data() + cbUsed, listed.data(), listed.size());
    const UINT cbSource = cbUsed;
    cbUsed += UINT(listed.size());
    ASSERT_EQ(EngCollectStateCode(buf.data(), &cbUsed, cbSource, 0xD4, 0x1A, UINT(listed.size()), cbUsed), 1);
    EXPECT_EQ(getPrefixCount(m_pArea, 5), 2);
}

TEST_F(InsHandlersTest, CollectStateCodeSkipsADamagedCode)
{
    std::vector<BYTE> buf(kStateBufferSize);
    BYTES code = W(0x1AD4, 0, {1, 2});
    code[2] = 40;   // a size running past the used length
    std::memcpy(buf.data(), code.data(), code.size());
    UINT cbUsed = UINT(code.size());
    EXPECT_EQ(EngCollectStateCode(buf.data(), &cbUsed, 0, 0xD4, 0x1A, 12, 0), 0);
    EXPECT_EQ(cbUsed, 12u);
}

TEST_F(InsHandlersTest, CollectedCopiesAreFoundNewestFirstAndDropped)
{
    Make({W(0x1AD4, 6), W(0x1AD4, 6, {9}), Ch("a"), F(kCodeAttrOff, {3})}, 0);
    ASSERT_EQ(EngCollectCodeAfter(&m_rec.collected), 0);
    (void)FmtCodeAdvance();
    ASSERT_EQ(EngCollectCodeAfter(&m_rec.collected), 0);
    (void)FmtCodeAdvance();
    (void)FmtCodeAdvance();
    ASSERT_EQ(EngCollectCodeAfter(&m_rec.collected), 0);
    EXPECT_EQ(Text(), Txt({W(0x1AD4, 6), W(0x1AD4, 6, {9}), Ch("a"), F(kCodeAttrOff, {3})}))
        << "collecting leaves the text as it was";

    const BYTE* p = EngFindCollectedCode(&m_rec, 0x1AD4, 6);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p, m_rec.collected.pb + 10) << "the newest copy";
    EXPECT_EQ(EngFindCollectedCode(&m_rec, 0x1AD4, 0), nullptr);
    EXPECT_NE(EngFindCollectedCode(&m_rec, EngMakeCodeWord(kCodeAttrOff, 3), 0), nullptr);

    EXPECT_EQ(EngDropCollectedCode(&m_rec, 0x1AD4, 0), 0) << "kind 0 drops the word's kind-6 copy";
    EXPECT_EQ(m_rec.collected.cbUsed, 10u + 3u);
    EXPECT_EQ(EngDropCollectedCode(&m_rec, 0x1AD4, 0), 0);
    EXPECT_EQ(EngDropCollectedCode(&m_rec, 0x1AD4, 0), 1) << "none left";
    EXPECT_EQ(m_rec.collected.cbUsed, 3u);
}

TEST_F(InsHandlersTest, SwitchingAnAttributeOnSwitchesTheOtherSizesOff)
{
    Make({Ch("a"), Ch("b")}, 1);
    g_fmt.wAttrMask = 0x0001;   // attribute 0 (extra large) is on
    const BYTE bAttr = 2;
    ASSERT_EQ(EngInsertCode(kCodeAttrOn, bAttr, 0, const_cast<BYTE*>(&bAttr), nullptr, nullptr), 0);
    ExpectText({Ch("a"), F(kCodeAttrOff, {0}), F(kCodeAttrOn, {2}), Ch("b")});

    // Nothing when the mask already says so.
    Make({Ch("a")}, 0);
    g_fmt.wAttrMask = 0x0004;
    ASSERT_EQ(EngInsertCode(kCodeAttrOn, bAttr, 0, const_cast<BYTE*>(&bAttr), nullptr, nullptr), 0);
    ExpectText({Ch("a")});
}

TEST_F(InsHandlersTest, AStateCodeOverASelectionGetsARestoreCopyAtTheEnd)
{
    struct Row {
        const char* pszName;
        BYTE bStackAnswer;
        bool bRestore;
    };
    const Row rows[] = {{"on the formatter's stack", 2, true}, {"on no open-code stack", 1, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        Make({Ch("a"), Ch("bc"), Ch("d")}, 2);
        g_eng.doc.hSelAnchor = MarkAt(1);
        g_eng.doc.wSelection = 1;
        g_fmt.bCodeStackAnswer = r.bStackAnswer;
        ASSERT_EQ(Insert(0x1AD4, {0x00, 7}), 0);
        // The applied code is marked attached (kind 7); the value in force is restated after
        // it and at the selection's end as restore codes (kind 6).
        if (r.bRestore)
            ExpectText({Ch("a"), W(0x1AD4, 7, {7}), W(0x1AD4, 6, {7}), Ch("bc"), W(0x1AD4, 6, {7}), Ch("d")});
        else
            ExpectText({Ch("a"), W(0x1AD4, 0, {7}), Ch("bc"), Ch("d")});
        EngMarkFree(g_eng.doc.hSelAnchor);
        g_eng.doc.hSelAnchor = kEngMarkNone;
        g_eng.doc.wSelection = 0;
    }
}

TEST_F(InsHandlersTest, ParticularMatches)
{
    // 0x16D3 matches only an older code whose first data byte is byte 4 of the new data buffer.
    struct Row {
        const char* pszName;
        BYTE bOld;
        bool bDeleted;
    };
    const Row rows[] = {{"same value", 4, true}, {"other value", 5, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        Make({W(0x16D3, 0, {r.bOld, 0, 0, 0}), Ch("a")}, 0);
        const BYTE data[] = {0x00, 0, 0, 0, 4};
        CODEINSERT rec{};
        rec.wCode = 0x16D3;
        rec.wSize = 7 + 5;
        rec.pData = data;
        (void)EngMatch16D3(&rec, 0x16D3);
        if (r.bDeleted)
            ExpectText({Ch("a")});
        else
            ExpectText({W(0x16D3, 0, {r.bOld, 0, 0, 0}), Ch("a")});
    }
    // 0xD9 against the value the formatter derives from the new code.
    Make({W(0x05D9, 0, {9}), Ch("a")}, 0);
    g_fmt.wDerivedValue = 8;
    CODEINSERT rec{};
    rec.wCode = 0x05D9;
    (void)EngMatchD9(&rec, 0x05D9);
    ExpectText({W(0x05D9, 0, {9}), Ch("a")});
    g_fmt.wDerivedValue = 9;
    (void)EngMatchD9(&rec, 0x05D9);
    ExpectText({Ch("a")});
}

TEST_F(InsHandlersTest, KindThreeMatchDependsOnTheDepth)
{
    struct Row {
        const char* pszName;
        WORD wDepth;
        BYTE bKind;
        bool bDeleted;
    };
    const Row rows[] = {
        {"depth 0", 0, 2, true}, {"depth 1, kind 3", 1, 3, true}, {"depth 1, kind 2", 1, 2, false},
        {"depth 2", 2, 3, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        Make({W(0x42D4, r.bKind), Ch("a")}, 0);
        g_eng.wPairDepth = r.wDepth;
        CODEINSERT rec{};
        (void)EngMatchKindThree(&rec, 0x42D4);
        g_eng.wPairDepth = 0;
        if (r.bDeleted)
            ExpectText({Ch("a")});
        else
            ExpectText({W(0x42D4, r.bKind), Ch("a")});
    }
}

TEST_F(InsHandlersTest, ANoteWritesItsPairAndPartner)
{
    Make({Ch("a"), Ch("b")}, 1);
    ASSERT_EQ(Insert(0x00D7, {0x02}), 0);
    const BYTES pair = Txt({VI(0x0ADD, {0x10}, {0, 0, 0xFF}, 0x03), W(0x0BDD, 3)});
    ExpectText({Ch("a"), W(0x00D7, 2), pair, W(0x01D7, 3), Ch("b")});

    Make({Ch("a"), Ch("b")}, 1);
    ASSERT_EQ(Insert(0x02D7, {0x02}), 0);
    const BYTES pair11 = Txt({VI(0x0ADD, {0x11}, {0, 0, 0xFF}, 0x03), W(0x0BDD, 3)});
    ExpectText({Ch("a"), W(0x02D7, 2), pair11, W(0x03D7, 3), Ch("b")});
}

TEST_F(InsHandlersTest, ValuePairWithAnEqualCurrentValueWritesNothing)
{
    const BYTE value[] = {1, 0, 2, 0};
    Make({Ch("a")}, 0);
    g_edtSeams.fValueOption = TRUE;
    g_edtSeams.dwCurrentValue = 0x00020001;
    ASSERT_EQ(EngInsertCode(0xFB, 0, 0, const_cast<BYTE*>(value), nullptr, nullptr), 0);
    ExpectText({Ch("a")});

    g_edtSeams.dwCurrentValue = 0x00050004;
    ASSERT_EQ(EngInsertCode(0xFB, 0, 0, const_cast<BYTE*>(value), nullptr, nullptr), 0);
    ExpectText({F(0xFB, {1, 0, 2, 0}), F(0xFC, {4, 0, 5, 0}), Ch("a")});
}

TEST_F(InsHandlersTest, Code20E1StaysOutWhileSgmlModeSaysSo)
{
    Make({Ch("a")}, 0);
    g_eng.bSgmlMode = 0x08;
    ASSERT_EQ(Insert(0x20E1, {0x00}), 0);
    ExpectText({Ch("a")});
    g_eng.bSgmlMode = 0;
}

}  // namespace

namespace {

class NamedStateTest : public InsTest {
protected:
    void TearDown() override
    {
        g_eng.bNameState = 0xFF;
        InsTest::TearDown();
    }
    static int Insert(WORD wCode, BYTES data)
    {
        const UINT wSizeArg = UINT(data.size()) + 7;
        return EngInsertCode(BYTE(wCode), BYTE(wCode >> 8), wSizeArg, data.data(), nullptr, nullptr);
    }
};

TEST_F(NamedStateTest, WithoutTheStateTheCodeGoesInAsItIs)
{
    Make({Ch("a"), Ch("b")}, 1);
    ASSERT_EQ(Insert(0x0AD4, {0x00, 5, 'n'}), 0);
    ExpectText({Ch("a"), W(0x0AD4, 0, {5, 'n'}), Ch("b")});
}

TEST_F(NamedStateTest, WithTheStateAndNoOlderCodeNothingIsWritten)
{
    Make({Ch("a"), Ch("b")}, 1);
    g_eng.bNameState = 1;
    ASSERT_EQ(Insert(0x0AD4, {0x00, 5, 'n'}), 0);
    ExpectText({Ch("a"), Ch("b")});
}

TEST_F(NamedStateTest, AnOlderNameBeyondTextIsAnsweredByItsPartner)
{
    struct Row {
        const char* pszName;
        BYTE bOld;
        bool bAnswered;
    };
    const Row rows[] = {{"another name", 4, true}, {"the same name", 5, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        Make({W(0x0AD4, 0, {r.bOld, 'o'}), Ch("z"), Ch("b")}, 2);
        g_eng.bNameState = 1;
        ASSERT_EQ(Insert(0x0AD4, {0x00, 5, 'n'}), 0);
        if (r.bAnswered)
            ExpectText({W(0x0AD4, 0, {r.bOld, 'o'}), Ch("z"), W(0x0BD4, 1, {r.bOld, 'o'}), W(0x0AD4, 0, {5, 'n'}), Ch("b")});
        else
            ExpectText({Ch("z"), W(0x0AD4, 0, {5, 'n'}), Ch("b")});
    }
}

}  // namespace

namespace {

class NotifyingHandlersTest : public InsTest {};

TEST_F(NotifyingHandlersTest, TheStyleLayerAndTheTableLayerHearOfTheirCodes)
{
    struct Row {
        const char* pszName;
        WORD wCode;
        bool bInTable;
        const char* pszHeard;
    };
    const Row rows[] = {
        {"0x08D3 tells the styles", 0x08D3, false, "StyNotifyCodeInserted"},
        {"0x1DD4 tells the styles", 0x1DD4, false, "StyNotifyCodeInserted"},
        {"0x60D4 tells the styles", 0x60D4, false, "StyNotifyCodeInserted"},
        {"a 0xD6 code tells the styles", 0x05D6, false, "StyNotifyCodeInserted"},
        {"0x02D2 in a table tells the table layer", 0x02D2, true, "TblNoteCode02D2"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        Make({Ch("a"), Ch("b")}, 1);
        g_eng.doc.bTableCursor = r.bInTable ? kEngTableIn : 0;
        EngSeamCallsClear();
        BYTE data[] = {0x00, 0, 0, 0, 0, 0, 0};
        ASSERT_EQ(EngInsertCode(BYTE(r.wCode), BYTE(r.wCode >> 8), 7 + sizeof data, data, nullptr, nullptr), 0);
        const std::vector<std::string> calls = Calls();
        EXPECT_NE(std::find(calls.begin(), calls.end(), r.pszHeard), calls.end());
        EXPECT_NE(Text(), Txt({Ch("a"), Ch("b")})) << "the code is written";
        g_eng.doc.bTableCursor = 0;
    }
}

}  // namespace

// Tests of the insertion handlers: placing by order, collected and state codes, attributes,
// restore codes over a selection and the particular matches.
#include "engine/pfxbuild.h"
#include "engine/inshandlers.h"
#include "engine/instest.h"

#include "engine/codeprops.h"
#include "engine/codes.h"
#include "engine/insertion.h"
#include "engine/insrecord.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/revmarks.h"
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
        // A code placed inside a run kept for undo would be hidden with it and dropped with it.
        {"stops at the start of a hidden run", {Br(0), order0, Br(1), Ch("a")}, 0x00D1, 0},
        {"passes the end of a hidden run", {Br(1), order0, Ch("a")}, 0x00D1, 15},
        {"passes a present-text mark", {Br(2), order0, Br(3), Ch("a")}, 0x00D1, 20},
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
        // The formatter's window of open codes holds the font code, or nothing.
        g_fmt.codeStack = FMTCODESTACK{};
        if (r.bStackAnswer == 2)
            FmtCodeStackPush(0x1AD4, 0);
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
    // The pair of the note's number style names the style by its number too.
    const BYTES pair = Txt({VI(0x0ADD, {0x10}, {0, 0, 0x10}, 0x03), W(0x0BDD, 3)});
    ExpectText({Ch("a"), W(0x00D7, 2), pair, W(0x01D7, 3), Ch("b")});

    Make({Ch("a"), Ch("b")}, 1);
    ASSERT_EQ(Insert(0x02D7, {0x02}), 0);
    const BYTES pair11 = Txt({VI(0x0ADD, {0x11}, {0, 0, 0x11}, 0x03), W(0x0BDD, 3)});
    ExpectText({Ch("a"), W(0x02D7, 2), pair11, W(0x03D7, 3), Ch("b")});
}

TEST_F(InsHandlersTest, ValuePairWithAnEqualCurrentValueWritesNothing)
{
    const BYTE value[] = {1, 0, 2, 0};
    Make({Ch("a")}, 0);
    // The cursor lies in highlighting of the same colour: the code writer writes nothing.
    g_eng.doc.highlightOn = 1;
    std::memcpy(g_eng.doc.highlightOpenColor, value, sizeof value);
    ASSERT_EQ(EngInsertCode(0xFB, 0, 0, const_cast<BYTE*>(value), nullptr, nullptr), 0);
    ExpectText({Ch("a")});

    // Of another colour: the highlighting in force is closed around the new one.
    const BYTE other[] = {4, 0, 5, 0};
    std::memcpy(g_eng.doc.highlightOpenColor, other, sizeof other);
    ASSERT_EQ(EngInsertCode(0xFB, 0, 0, const_cast<BYTE*>(value), nullptr, nullptr), 0);
    ExpectText({F(0xFC, {4, 0, 5, 0}), F(0xFB, {1, 0, 2, 0}), Ch("a")});
    g_eng.doc.highlightOn = 0;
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
            // The partner is written after the older mark; formatted over, it finds no mark open
            // (the search stepped back over the older mark, which closed it, and returned to the
            // cursor without formatting) and goes again as a mark end without its mark.
            // FIXME: the return after the search leaves the formatter's mark state stale.
            ExpectText({W(0x0AD4, 0, {r.bOld, 'o'}), Ch("z"), W(0x0AD4, 0, {5, 'n'}), Ch("b")});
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

namespace {

// A style packet (type "0") whose text is the codes: the text offset at 6, the first section's
// size at 10, the codes from 32.
// A style packet in the area; with a system number, named by its packed name.
DWORD AddStylePacket(PFXAREA* pArea, const BYTES& codes, UINT uSystem = 0)
{
    const BYTES p = pfxbuild::StylePacket(0, 0, uSystem != 0 ? pfxbuild::Packed(uSystem) : u"", {codes, {}, {}, {}});
    const DWORD id = newPrefix(pArea, '0', 0, 0);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(writePrefixData(pArea, id, 0, p.data(), LONG(p.size())), LONG(p.size()));
    return id;
}

// The record of a code being inserted, with the style text of its descriptor as the reference
// block, built as the driver builds it.
class RestateTest : public InsTest {
protected:
    void SetUp() override
    {
        InsTest::SetUp();
        PfxBindCacheReaders(m_pArea);
    }
    void TearDown() override
    {
        EngFreeInsertionAndMarks(m_pRec);
        g_fmt.wAttrMask = 0;
        g_eng.bNameState = 0xFF;
        PfxBindCacheReaders(nullptr);
        InsTest::TearDown();
    }
    // The record of wCode with its data buffer (flags byte first), its list built.
    CODEINSERT* Record(WORD wCode, const BYTES& data)
    {
        m_data = data;
        const CODEPROPS* pProps = nullptr;
        EXPECT_EQ(EngBuildInsertionRecord(BYTE(wCode), BYTE(wCode >> 8), WORD(m_data.size() + 7), m_data.data(),
                                          &m_pRec, &pProps),
                  0);
        EXPECT_EQ(EngCodeBuildIdList(m_pRec, pProps), 0);
        return m_pRec;
    }
    CODEINSERT* m_pRec = nullptr;
    BYTES m_data;
};

TEST_F(RestateTest, TheReferenceBlockIsTheStyleText)
{
    Make({Ch("ab")}, 1);
    const BYTES text = Txt({F(kCodeAttrOn, {1}), W(0x1AD4, 0, {3})});
    AddStylePacket(m_pArea, text, 23);
    CODEINSERT* pRec = Record(0x34D4, {0x02});
    ASSERT_NE(pRec->pRefBlock, nullptr);
    EXPECT_EQ(BYTES(pRec->pRefBlock, pRec->pRefBlock + pRec->cbRefBlock), text);
}

TEST_F(RestateTest, ReapplyByKindAndMode)
{
    const BYTES attr1 = F(kCodeAttrOn, {1});
    const BYTES state = W(0x1AD4, 0, {3});
    const BYTES named = W(0x0BD4, 1, {5, 'n'});
    struct Row {
        const char* pszName;
        BYTES copy;
        int nMode;
        WORD wAttrMask;
        BYTE bStack;
        BYTE bNameState;
        BYTES written;   // what lands at the cursor ("ab" split at 1)
    };
    const Row rows[] = {
        {"an attribute that is off is left alone", attr1, 0, 0x0000, 1, 0xFF, {}},
        {"an attribute that is on: mode 0 writes it off", attr1, 0, 0x0002, 1, 0xFF, F(kCodeAttrOff, {1})},
        {"an attribute that is on: mode 1 writes it on", attr1, 1, 0x0002, 1, 0xFF, attr1},
        {"a state code on no open-code stack is left alone", state, 0, 0, 1, 0xFF, {}},
        {"a state code on a stack: mode 0 restores it", state, 0, 0, 2, 0xFF, W(0x1AD4, 6, {3})},
        {"a state code on a stack: mode 1 restores it", state, 1, 0, 2, 0xFF, W(0x1AD4, 6, {3})},
        {"a closing name whose state is off is left alone", named, 0, 0, 1, 0xFF, {}},
        {"a closing name in effect: mode 0 writes its counterpart", named, 0, 0, 1, 1, W(0x0AD4, 1, {5, 'n'})},
        {"a closing name in effect: mode 1 writes it", named, 1, 0, 1, 1, named},
        {"an opening name is not restated", W(0x0AD4, 1, {5, 'n'}), 0, 0, 1, 1, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        Make({Ch("a"), Ch("b")}, 1);
        g_fmt.wAttrMask = r.wAttrMask;
        g_fmt.codeStack = FMTCODESTACK{};
        if (r.bStack == 2)
            FmtCodeStackPush(EngCodeWordAt(r.copy.data(), UINT(r.copy.size())), 0);
        g_eng.bNameState = r.bNameState;
        CODEINSERT rec{};
        rec.bSavedMark = kInsNoMark;
        rec.bInsertMark = rec.bRangeEndMark = EngMarkSave();
        const WORD wCode = EngCodeWordAt(r.copy.data(), UINT(r.copy.size()));
        const BYTE bKind = EngCodeClass(r.copy[0]) == kCodeClassVar ? BYTE(r.copy[kVarOffFlags] & 7) : 0;
        EXPECT_EQ(EngReapplyCode(&rec, wCode, bKind, r.copy.data(), UINT(r.copy.size()), r.nMode), 0);
        ExpectText({Ch("a"), r.written, Ch("b")});
        EXPECT_EQ(Cursor(), 1u) << "the cursor returns";
        EngMarkFree(rec.bInsertMark);
    }
}

TEST_F(RestateTest, ADamagedCopyIsNotRestated)
{
    Make({Ch("a"), Ch("b")}, 1);
    g_fmt.codeStack = FMTCODESTACK{};
    FmtCodeStackPush(0x1AD4, 0);
    BYTES copy = W(0x1AD4, 0, {3});
    copy[2] = 40;   // its size runs past the copy
    CODEINSERT rec{};
    rec.bSavedMark = kInsNoMark;
    rec.bInsertMark = rec.bRangeEndMark = EngMarkSave();
    EXPECT_EQ(EngReapplyCode(&rec, 0x1AD4, 0, copy.data(), UINT(copy.size()), 0), 0);
    ExpectText({Ch("a"), Ch("b")});
    EngMarkFree(rec.bInsertMark);
}

// The style of the tests below: attribute 1 on and a state code, both in force around the cursor.
class StyledCodesTest : public RestateTest {
protected:
    void SetUp() override
    {
        RestateTest::SetUp();
        m_id = AddStylePacket(m_pArea, Txt({F(kCodeAttrOn, {1}), W(0x1AD4, 0, {3})}), 23);
        g_fmt.wAttrMask = 0x0002;
        g_fmt.codeStack = FMTCODESTACK{};
        FmtCodeStackPush(0x1AD4, 0);
    }
    void TearDown() override
    {
        Unselect();
        g_edtSeams = EDTSEAMS{};
        g_eng.wAuthorAtCursor = 0;
        g_eng.fToolsPending = 0;
        g_eng.bToolsState = 0;
        g_eng.wPairDepth = 0;
        RestateTest::TearDown();
    }
    // "a|bcd", with "bc" selected when bSelect is set.
    void Fixture(bool bSelect)
    {
        Make({Ch("a"), Ch("bc"), Ch("d")}, 1);
        g_eng.wPairDepth = 0;
        if (bSelect) {
            g_eng.doc.hSelAnchor = MarkAt(3);
            g_eng.doc.wSelection = 1;
        }
    }
    static void Unselect()
    {
        if (g_eng.doc.hSelAnchor != kEngMarkNone)
            EngMarkFree(g_eng.doc.hSelAnchor);
        g_eng.doc.hSelAnchor = kEngMarkNone;
        g_eng.doc.wSelection = 0;
    }
    static int Insert(WORD wCode, BYTES data)
    {
        return EngInsertCode(BYTE(wCode), BYTE(wCode >> 8), UINT(data.size() + 7), data.data(), nullptr, nullptr);
    }
    // The style's codes turned off where it starts and their values put back where it ends.
    static BYTES Off() { return Txt({W(0x1AD4, 6, {3}), F(kCodeAttrOff, {1})}); }
    static BYTES Back() { return Txt({W(0x1AD4, 6, {3}), F(kCodeAttrOn, {1})}); }
    DWORD m_id = 0;
};

TEST_F(StyledCodesTest, ALinkTurnsItsStyleCodesOffAndPutsThemBackAtItsEnd)
{
    const BYTES link = VI(0x00DD, {WORD(m_id)}, {}, 1);
    const BYTES linkEnd = VI(0x01DD, {WORD(m_id)}, {}, 1);
    Fixture(false);
    ASSERT_EQ(Insert(0x00DD, {0x81, 1, BYTE(m_id), 0}), 0);
    ExpectText({Ch("a"), link, Off(), Back(), Ch("bcd")});

    Fixture(true);
    ASSERT_EQ(Insert(0x00DD, {0x81, 1, BYTE(m_id), 0}), 0);
    ExpectText({Ch("a"), link, Off(), Ch("bc"), linkEnd, Back(), Ch("d")});
}

TEST_F(StyledCodesTest, ALinkInEffectIsNotRestated)
{
    // The link's packet has been met by the scan: the link is in effect where it goes.
    PfxCacheGet(m_id)->lPosition = 0;
    Fixture(false);
    ASSERT_EQ(Insert(0x00DD, {0x81, 1, BYTE(m_id), 0}), 0);
    EXPECT_EQ(Text(), Txt({Ch("a"), Ch("bcd")})) << "an opening member in effect writes nothing";
}

TEST_F(StyledCodesTest, StyleCodesOpenAndCloseTheirRange)
{
    const BYTES open = Txt({VI(0x0ADD, {0}, {0, 0, 0xFF}, 0x03), W(0x0BDD, 3), W(0x34D4, 2, {}), W(0x35D4, 2)});
    const BYTES close = Txt({VI(0x0ADD, {2}, {0, 0, 0xFF}, 0x03), W(0x0BDD, 3), W(0x36D4, 2, {0, 0}), W(0x37D4, 2)});
    Fixture(true);
    ASSERT_EQ(Insert(0x34D4, {0x02}), 0);
    ExpectText({Ch("a"), open, Off(), Ch("bc"), close, Back(), Ch("d")});

    // With the switch bit only the style's codes are restated.
    Fixture(true);
    g_edtSeams.fSwitch34D4 = TRUE;
    ASSERT_EQ(Insert(0x34D4, {0x02}), 0);
    ExpectText({Ch("a"), Off(), Ch("bc"), Back(), Ch("d")});
}

TEST_F(StyledCodesTest, AnAnnotationGoesToTheParagraphStartWithItsEndPair)
{
    const BYTES note = VI(0x04DD, {WORD(m_id)}, {}, 2);
    const BYTES pair = Txt({VI(0x06DD, {0}, {0, 0}, 2), W(0x07DD, 3)});
    // The revision marks of author 3, as their writers lay them out.
    Make({}, 0);
    EngWriteRevisionStart(3);
    const BYTES start = Text();
    Make({}, 0);
    EngWriteRevisionEnd(3);
    const BYTES end = Text();

    Fixture(false);
    ASSERT_EQ(Insert(0x04DD, {0x82, 1, BYTE(m_id), 0}), 0);
    ExpectText({Off(), note, W(0x05DD, 3), pair, Ch("abcd")});

    // An author at the cursor: the annotation stands between the end and the start of the revision.
    Fixture(false);
    g_eng.wAuthorAtCursor = 3;
    ASSERT_EQ(Insert(0x04DD, {0x82, 1, BYTE(m_id), 0}), 0);
    ExpectText({end, Off(), note, W(0x05DD, 3), start, pair, Ch("abcd")});
    g_eng.wAuthorAtCursor = 0;

    // A pending writing-tools pair: the proofing layer hears of it and a state code of kind 3 follows.
    Fixture(false);
    g_eng.fToolsPending = 1;
    g_eng.bToolsState = 9;
    EngSeamCallsClear();
    ASSERT_EQ(Insert(0x04DD, {0x82, 1, BYTE(m_id), 0}), 0);
    ExpectText({Off(), note, W(0x05DD, 3), pair, W(0x5FD4, 0, {3, 0, 0, 0, 0, 9}), Ch("abcd")});
    const std::vector<std::string> calls = Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "PrfNoteToolsPair"), calls.end());
}

TEST_F(StyledCodesTest, AnAnnotationFilteredOutWritesNothing)
{
    Fixture(false);
    g_eng.bInsFilter = 0x01;
    g_fmt.bFilterTest = 1;
    CODEINSERT* pRec = Record(0x04DD, {0x82, 1, BYTE(m_id), 0});
    EXPECT_EQ(EngInsertAnnotation(pRec, nullptr, nullptr), 0);
    ExpectText({Ch("a"), Ch("bcd")});
    EXPECT_EQ(Cursor(), 1u);
    g_eng.bInsFilter = 0;
    g_fmt.bFilterTest = 0;
}

}  // namespace

namespace {

class CodeImageTest : public InsTest {};

TEST_F(CodeImageTest, ACopyIsWrittenBackByteForByte)
{
    Packet(5);
    struct Row {
        const char* pszName;
        BYTES copy;
    };
    const Row rows[] = {
        {"a variable-length code with a list and data", VI(0x1AD4, {5}, {1, 2, 3}, 0)},
        {"a variable-length code without a list", W(0x1AD4, 6, {9, 8})},
        {"an attribute code", F(kCodeAttrOff, {4})},
        {"a value code", F(0xFB, {1, 2, 3, 4})},
        {"a single-byte code", B(kCodeHardReturn)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        Make({Ch("a")}, 0);
        ENGCODEIMAGE img;
        ASSERT_TRUE(EngCodeImageOf(r.copy.data(), UINT(r.copy.size()), &img));
        ASSERT_EQ(EngWriteImage(img, FALSE, kEngMarkNone), 0);
        ExpectText({r.copy, Ch("a")});
    }
    // A damaged copy, or one holding more than one code, has no image.
    BYTES damaged = W(0x1AD4, 0, {1});
    damaged[2] = 30;
    ENGCODEIMAGE img;
    EXPECT_FALSE(EngCodeImageOf(damaged.data(), UINT(damaged.size()), &img));
    const BYTES two = Txt({F(kCodeAttrOff, {4}), Ch("a")});
    EXPECT_FALSE(EngCodeImageOf(two.data(), UINT(two.size()), &img));
}

}  // namespace

namespace {

// A closing member of a pair (its counterpart sorts below it) is in effect while its opening
// member is: the state tests know the opening words, so the closing one asks its counterpart's.
TEST_F(InsHandlersTest, AClosingMemberIsInEffectWhileItsOpeningMemberIs)
{
    struct ROW {
        const char* name;
        WORD wCode;
        WORD wCounterpart;
        BYTE* pbState;
    } rows[] = {
        {"block protect begin", 0x26D4, 0x27D4, &g_eng.bStateByte26},
        {"block protect end", 0x27D4, 0x26D4, &g_eng.bStateByte26},
        {"0x42D4", 0x42D4, 0x43D4, &g_eng.bStateByte42},
        {"its closing member 0x43D4", 0x43D4, 0x42D4, &g_eng.bStateByte42},
    };
    for (const ROW& row : rows) {
        CODEINSERT rec{};
        rec.wCode = row.wCode;
        rec.wAdjusted = row.wCounterpart;
        rec.bFlags = BYTE(kInsAdjusted | (row.wCounterpart < row.wCode ? kInsAdjustedLower : 0));
        for (BYTE bState : {BYTE(0), BYTE(1)}) {
            SCOPED_TRACE(std::string(row.name) + (bState != 0 ? " in effect" : " not in effect"));
            *row.pbState = bState;
            EXPECT_EQ(EngCodeIsInEffect(&rec, rec.wCode), int(bState));
        }
        *row.pbState = 0;
    }
}

}  // namespace

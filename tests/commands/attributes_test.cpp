// attributes_test.cpp: the attribute commands sent through the dispatcher over fixture texts,
// the attribute codes read back from the text, and the attribute-code routines.
#include "engine/instest.h"

#include "codes/collectseams.h"
#include "commands/attributes.h"
#include "core/exec.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "engine/engstate.h"
#include "format/codestep.h"
#include "tables/cellattrseams.h"

#include <utility>
#include <vector>

namespace {

using ATTRCODES = std::vector<std::pair<BYTE, int>>;   // lead byte, attribute

class Attributes : public InsTest {
protected:
    void SetUp() override
    {
        InsTest::SetUp();
        g_pStyCollectContext = nullptr;
        g_tblCellAttrSeams = TBLCELLATTRSEAMS{};
    }
    void TearDown() override
    {
        g_pStyCollectContext = nullptr;
        g_tblCellAttrSeams = TBLCELLATTRSEAMS{};
        InsTest::TearDown();
    }
    // "ab" "cd" with the attributes switched on before it, the cursor between the pieces and
    // the formatter's mask there holding them.
    void TextWithOn(const std::vector<int>& attrs)
    {
        BYTES text;
        for (int n : attrs) {
            const BYTES on = F(kCodeAttrOn, {BYTE(n)});
            text.insert(text.end(), on.begin(), on.end());
        }
        m_cbBefore = text.size();
        text.insert(text.end(), {'a', 'b', 'c', 'd'});
        MakeTextWith(text, 0);
        g_fmt.wAttrMask = 0;
        while (EngTextCursorOffset() < m_cbBefore + 2 && FmtCodeAdvance() != 0) {
        }
        for (int n : attrs)
            g_fmt.wAttrMask |= WORD(1u << n);
    }
    // The attribute codes after the prefix, in the order they went in: each goes in at the
    // insertion point, ahead of the ones written before it, so the text holds them reversed.
    ATTRCODES Codes()
    {
        const BYTES text = Text();
        ATTRCODES codes;
        for (size_t i = m_cbBefore; i + 2 < text.size(); ++i) {
            if ((text[i] == kCodeAttrOn || text[i] == kCodeAttrOff) && text[i + 2] == text[i]) {
                codes.emplace_back(text[i], text[i + 1] & 0x3F);
                i += 2;
            }
        }
        return ATTRCODES(codes.rbegin(), codes.rend());
    }
    static int Send(WORD wNumber, std::vector<LONG> params)
    {
        CQMToken tok(wNumber);
        if (!params.empty())
            (void)tok.SetParamCount(UINT(params.size()));
        for (UINT i = 0; i < params.size(); ++i)
            (void)tok.SetParamInteger(i, params[i]);
        return tok.Send();
    }
    size_t m_cbBefore = 0;
};

constexpr BYTE kAtcOn = kCodeAttrOn;
constexpr BYTE kAtcOff = kCodeAttrOff;

TEST_F(Attributes, CommandsAtTheInsertionPoint)
{
    struct ROW {
        const char* name;
        std::vector<int> on;       // attributes on at the cursor
        WORD wNumber;
        std::vector<LONG> params;
        ATTRCODES expected;
        int nResult = 0;
    } rows[] = {
        {"every appearance attribute on", {}, 0x0059, {16},
         {{kAtcOn, 7}, {kAtcOn, 8}, {kAtcOn, 9}, {kAtcOn, 10}, {kAtcOn, 11}, {kAtcOn, 12}, {kAtcOn, 13}, {kAtcOn, 14}, {kAtcOn, 15}}},
        {"cells walked from the last", {}, 0x0059, {12, 8}, {{kAtcOn, 8}, {kAtcOn, 12}}},
        {"a value outside is refused before the handler", {}, 0x0059, {12, 3}, {}, kExecBadParams},
        {"toggle in bold text", {12}, 0x005B, {12}, {{kAtcOff, 12}}},
        {"toggle in plain text", {}, 0x005B, {12}, {{kAtcOn, 12}}},
        {"position 7 is normal", {6}, 0x005E, {7}, {{kAtcOff, 6}}},
        {"normal with nothing on", {}, 0x0060, {}, {}},
        {"normal with bold on", {12}, 0x0060, {}, {{kAtcOff, 12}}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        TextWithOn(row.on);
        EXPECT_EQ(Send(row.wNumber, row.params), row.nResult);
        EXPECT_EQ(Codes(), row.expected);
    }
}

TEST_F(Attributes, CollectionContextChangesTheRecordNotTheText)
{
    STYCOLLECTCONTEXT rec{};
    rec.wAttrOn = WORD(1u << 12);
    g_pStyCollectContext = &rec;
    TextWithOn({});
    EXPECT_EQ(Send(0x0059, {12}), 0);          // already on: nothing changes
    EXPECT_EQ(rec.wAttrChanged, 0);
    EXPECT_EQ(Send(0x0059, {8}), 0);
    EXPECT_EQ(Send(0x005A, {14}), 0);          // already off: nothing changes
    EXPECT_EQ(Send(0x005B, {12}), 0);
    EXPECT_EQ(Send(0x005C, {2}), 0);
    EXPECT_EQ(rec.wAttrOn, WORD((1u << 8) | (1u << 2)));
    EXPECT_EQ(rec.wAttrChanged, WORD((1u << 8) | (1u << 12) | (1u << 2)));
    EdtRecordAttrChange(kAttrChangeToggle, 17);
    EXPECT_EQ(rec.wAttrOnHigh, 0x0002);
    EXPECT_EQ(rec.wAttrChangedHigh, 0x0002);
    EdtRecordAttrChange(kAttrChangeOn, 17);
    EXPECT_EQ(rec.wAttrOnHigh, 0x0002) << "on with the bit set changes nothing";
    EXPECT_TRUE(Codes().empty());
}

TEST_F(Attributes, FindAheadAndCancelPassOtherAttributesAndDeleteOnlyWhenAsked)
{
    const BYTES on8 = F(kAtcOn, {8});
    const BYTES on12 = F(kAtcOn, {12});
    const BYTES off8 = F(kAtcOff, {8});
    struct ROW {
        const char* name;
        bool fAhead;
        BYTE bAttr;
        int nExpected;
    } rows[] = {
        {"ahead over another attribute", true, 12, 0},
        {"ahead: no such code", true, 9, 1},
        {"back over another off code", false, 12, 1},
        {"back finds the opposite code", false, 8, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        for (const BOOL fDelete : {FALSE, TRUE}) {
            // "a" off8 | on8 on12 "b": the cursor between the off code and the on codes.
            Make({Ch("a"), off8, on8, on12, Ch("b")}, 2);
            const DWORD dwCursor = Cursor();
            const int n = row.fAhead ? EdtFindAttrCodeAhead(kAtcOn, row.bAttr, fDelete)
                                     : EdtCancelAttrCode(kAtcOn, row.bAttr, fDelete);
            EXPECT_EQ(n, row.nExpected);
            const bool bDeleted = fDelete && n == 0;
            if (!bDeleted) {
                ExpectText({Ch("a"), off8, on8, on12, Ch("b")});
                EXPECT_EQ(Cursor(), dwCursor) << "the cursor comes back";
            } else if (row.fAhead) {
                ExpectText({Ch("a"), off8, on8, Ch("b")});
                EXPECT_EQ(Cursor(), dwCursor);
            } else {
                ExpectText({Ch("a"), on8, on12, Ch("b")});
                EXPECT_EQ(Cursor(), dwCursor - off8.size());
            }
        }
    }
}

TEST_F(Attributes, RedundantCodes)
{
    g_fmt.wAttrMask = WORD(1u << 12);
    const BYTE on12[] = {kAtcOn, 12};
    const BYTE off12[] = {kAtcOff, 12};
    const BYTE off8[] = {kAtcOff, 8};
    EXPECT_EQ(EdtAttrCodeIsRedundant(on12), 1);
    EXPECT_EQ(EdtAttrCodeIsRedundant(off12), 0);
    EXPECT_EQ(EdtAttrCodeIsRedundant(off8), 1);
}

TEST_F(Attributes, KeysAndHiddenText)
{
    TextWithOn({12});
    CQMToken bold(0x821F);
    EXPECT_EQ(CmdAttributeKey(&bold), 0);
    EXPECT_EQ(Codes(), (ATTRCODES{{kAtcOff, 12}})) << "the bold key toggles bold off in bold text";

    TextWithOn({});
    CQMToken italic(0x8222);
    ASSERT_EQ(italic.SetParamCount(1), 1);
    (void)italic.SetParamInteger(0, 0);
    EXPECT_EQ(CmdAttributeKey(&italic), 0);
    EXPECT_TRUE(Codes().empty()) << "italics off where they are off writes nothing";
    (void)italic.SetParamInteger(0, 1);
    EXPECT_EQ(CmdAttributeKey(&italic), 0);
    EXPECT_EQ(Codes(), (ATTRCODES{{kAtcOn, 8}}));

    TextWithOn({});
    CQMToken other(0x822C);
    EXPECT_EQ(CmdAttributeKey(&other), kTokFailed);
    EXPECT_TRUE(Codes().empty());

    auto* const hDoc = g_eng.hDocCurrent;
    g_eng.hDocCurrent = nullptr;
    CQMToken hidden(0x8102);
    EXPECT_EQ(CmdFontHiddenToggle(&hidden), kTokFailed) << "no current document";
    g_eng.hDocCurrent = hDoc;
}

}  // namespace

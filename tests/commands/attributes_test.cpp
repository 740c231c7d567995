// attributes_test.cpp: the attribute commands sent through the dispatcher over fixture texts,
// the attribute codes read back from the text, and the attribute-code routines.
#include "engine/instest.h"
#include "engine/reformat.h"

#include "codes/collectseams.h"
#include "commands/attributes.h"
#include "commands/attrwrite.h"
#include "core/exec.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "engine/engstate.h"
#include "engine/inshandlers.h"
#include "engine/insrecord.h"
#include "format/codestep.h"

#include <algorithm>
#include <iterator>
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
    }
    void TearDown() override
    {
        g_pStyCollectContext = nullptr;
        InsTest::TearDown();
    }
    // "ab" "cd" with the attributes switched on before it, the cursor between the pieces and
    // the formatter's mask there holding them. The formatter and the document's attribute
    // counts start afresh for every text, so that no row sees the attributes of the one before.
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
        StepFormatterTo(m_cbBefore + 2);
        WORD wExpected = 0;
        for (int n : attrs)
            wExpected |= WORD(1u << n);
        EXPECT_EQ(g_fmt.wAttrMask, wExpected) << "the formatter took in the codes before the cursor";
    }
    // Steps the formatter, started afresh with the document's attribute counts, from the top of
    // the text to the offset, so that its mask holds the attributes in force there.
    static void StepFormatterTo(size_t cb)
    {
        FmtStateReset();
        EngClearAttributeCounts(g_eng.doc);
        while (EngTextCursorOffset() < cb && FmtCodeAdvance() != 0) {
        }
    }
    // The attribute codes after the prefix, in the order they went in: each goes in at the
    // insertion point, ahead of the ones written before it, so the text holds them reversed.
    // Without a selection only those before the cursor: what is typed there gets them.
    ATTRCODES Codes() { return CodesIn(m_cbBefore, g_eng.doc.wSelection != 0 ? ~size_t(0) : EngTextCursorOffset()); }
    // Without a selection, the codes after the cursor that give the text after it back its own
    // attributes, in increasing order of attribute.
    ATTRCODES CodesAfterCursor()
    {
        ATTRCODES codes = CodesIn(EngTextCursorOffset(), ~size_t(0));
        std::sort(codes.begin(), codes.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        return codes;
    }
    ATTRCODES CodesIn(size_t from, size_t to)
    {
        const BYTES text = Text();
        ATTRCODES codes;
        for (size_t i = from; i + 2 < text.size() && i < to; ++i) {
            if ((text[i] == kCodeAttrOn || text[i] == kCodeAttrOff) && text[i + 2] == text[i]) {
                codes.emplace_back(text[i], text[i + 1] & 0x3F);
                i += 2;
            }
        }
        return ATTRCODES(codes.rbegin(), codes.rend());
    }
    // head followed by the parts.
    static BYTES Joined(BYTES head, const std::vector<BYTES>& parts)
    {
        for (const BYTES& b : parts)
            head.insert(head.end(), b.begin(), b.end());
        return head;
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

// At the insertion point the codes go in before the cursor, for what is typed there, and after
// it go the codes that give "cd" back the attributes it had.
TEST_F(Attributes, CommandsAtTheInsertionPoint)
{
    struct ROW {
        const char* name;
        std::vector<int> on;       // attributes on at the cursor
        WORD wNumber;
        std::vector<LONG> params;
        ATTRCODES expected;
        ATTRCODES restored;
        int nResult = 0;
    } rows[] = {
        {"every appearance attribute on", {}, 0x0059, {16},
         {{kAtcOn, 7}, {kAtcOn, 8}, {kAtcOn, 9}, {kAtcOn, 10}, {kAtcOn, 11}, {kAtcOn, 12}, {kAtcOn, 13}, {kAtcOn, 14}, {kAtcOn, 15}},
         {{kAtcOff, 7}, {kAtcOff, 8}, {kAtcOff, 9}, {kAtcOff, 10}, {kAtcOff, 11}, {kAtcOff, 12}, {kAtcOff, 13}, {kAtcOff, 14}, {kAtcOff, 15}}},
        {"cells walked from the last", {}, 0x0059, {12, 8}, {{kAtcOn, 8}, {kAtcOn, 12}}, {{kAtcOff, 8}, {kAtcOff, 12}}},
        {"a value outside is refused before the handler", {}, 0x0059, {12, 3}, {}, {}, kExecBadParams},
        {"toggle in bold text", {12}, 0x005B, {12}, {{kAtcOff, 12}}, {{kAtcOn, 12}}},
        {"toggle in plain text", {}, 0x005B, {12}, {{kAtcOn, 12}}, {{kAtcOff, 12}}},
        {"position 7 is normal", {6}, 0x005E, {7}, {{kAtcOff, 6}}, {{kAtcOn, 6}}},
        {"normal with nothing on", {}, 0x0060, {}, {}, {}},
        {"normal with bold on", {12}, 0x0060, {}, {{kAtcOff, 12}}, {{kAtcOn, 12}}},
        {"size on with another size on", {1}, 0x005C, {2}, {{kAtcOff, 1}, {kAtcOn, 2}}, {{kAtcOn, 1}, {kAtcOff, 2}}},
        {"size toggle of the size on", {2}, 0x005D, {2}, {{kAtcOff, 2}}, {{kAtcOn, 2}}},
        {"position on with the other on", {5}, 0x005E, {6}, {{kAtcOff, 5}, {kAtcOn, 6}}, {{kAtcOn, 5}, {kAtcOff, 6}}},
        {"normal size with two sizes on", {1, 3}, 0x005C, {5}, {{kAtcOff, 1}, {kAtcOff, 3}}, {{kAtcOn, 1}, {kAtcOn, 3}}},
        {"normal with several on, two of a family each", {1, 3, 5, 6, 12}, 0x0060, {},
         {{kAtcOff, 1}, {kAtcOff, 3}, {kAtcOff, 5}, {kAtcOff, 6}, {kAtcOff, 12}},
         {{kAtcOn, 1}, {kAtcOn, 3}, {kAtcOn, 5}, {kAtcOn, 6}, {kAtcOn, 12}}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        TextWithOn(row.on);
        EXPECT_EQ(Send(row.wNumber, row.params), row.nResult);
        EXPECT_EQ(Codes(), row.expected);
        EXPECT_EQ(CodesAfterCursor(), row.restored);
    }
}

// Over a selection the codes go in at both ends: those at its start switch the attributes
// asked for, those at its end give back what was in force there. A command writing several
// codes must judge each by the codes it has already written at either end, and reading them
// must leave the formatter's mask as it was, or a code goes in twice or not at all.
TEST_F(Attributes, CommandsOverASelectionWriteEachCodeOnceAtBothEnds)
{
    auto on = [](BYTE a) { return F(kAtcOn, {a}); };
    auto off = [](BYTE a) { return F(kAtcOff, {a}); };
    struct ROW {
        const char* name;
        std::vector<int> on;   // attributes on over the whole text
        WORD wNumber;
        std::vector<LONG> params;
        std::vector<BYTES> start;   // the codes at the selection's start, as they stand
        std::vector<BYTES> end;     // and at its end
    } rows[] = {
        {"size over plain text", {}, 0x005C, {2}, {on(2)}, {off(2)}},
        {"size over size", {1}, 0x005C, {2}, {off(1), on(2)}, {off(2), on(1)}},
        {"size toggle of the size on", {2}, 0x005D, {2}, {off(2)}, {on(2)}},
        {"normal size over two sizes", {1, 3}, 0x005C, {5}, {off(1), off(3)}, {on(1), on(3)}},
        {"position over position", {5}, 0x005E, {6}, {off(5), on(6)}, {off(6), on(5)}},
        {"normal over plain text", {}, 0x0060, {}, {}, {}},
        {"normal over sizes, a position and bold", {1, 3, 5, 12}, 0x0060, {},
         {off(12), off(5), off(1), off(3)}, {on(12), on(5), on(1), on(3)}},
    };
    for (const bool bForward : {false, true})
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        SCOPED_TRACE(bForward ? "made forwards" : "made backwards");
        TextWithOn(row.on);
        // "a" [bc] "d": backwards the cursor after "a" and the anchor after "c"; forwards the
        // other way round.
        const DWORD dwStart = DWORD(m_cbBefore + 1);
        const DWORD dwEnd = DWORD(m_cbBefore + 3);
        g_eng.doc.hSelAnchor = MarkAt(bForward ? dwStart : dwEnd);
        g_eng.doc.hSavedInsertMark = MarkAt(bForward ? dwEnd : dwStart);
        GoTo(0);
        StepFormatterTo(bForward ? dwEnd : dwStart);
        g_eng.doc.dwSelAnchorAttrs = g_fmt.wAttrMask;
        g_eng.doc.wSelection = 1;
        EXPECT_EQ(Send(row.wNumber, row.params), 0);
        g_eng.doc.wSelection = 0;
        EngMarkFree(g_eng.doc.hSelAnchor);
        EngMarkFree(g_eng.doc.hSavedInsertMark);
        g_eng.doc.hSelAnchor = g_eng.doc.hSavedInsertMark = kEngMarkNone;
        std::vector<BYTES> parts = row.start;
        parts.push_back(Ch("bc"));
        parts.insert(parts.end(), row.end.begin(), row.end.end());
        parts.push_back(Ch("d"));
        const BYTES expected = Joined(Ch("a"), parts);
        const BYTES text = Text();
        EXPECT_EQ(BYTES(text.begin() + std::ptrdiff_t(m_cbBefore), text.end()), expected);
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

TEST_F(Attributes, WriterJudgesByTheAttributeCodesRightAfterTheCursor)
{
    const BYTES on3 = F(kAtcOn, {3});
    const BYTES off3 = F(kAtcOff, {3});
    const BYTES off5 = F(kAtcOff, {5});
    struct ROW {
        const char* name;
        std::vector<BYTES> after;   // what follows the cursor after "a"
        BYTE bCode;
        int nExpected;
    } rows[] = {
        {"off just written ahead", {off3, Ch("b")}, kAtcOff, 0},
        {"off ahead past another attribute", {off5, off3, Ch("b")}, kAtcOff, 0},
        {"on ahead: off goes in", {on3, Ch("b")}, kAtcOff, 1},
        {"off beyond the run does not count", {Ch("b"), off3}, kAtcOff, 1},
        {"on where on is in force", {Ch("b")}, kAtcOn, 0},
        {"on ahead of an off code", {off3, Ch("b")}, kAtcOn, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // on3 "a" | after: attribute 3 is on at the cursor.
        const BYTES head = Txt({on3, Ch("a")});
        const size_t cbBefore = head.size();
        const BYTES text = Joined(head, row.after);
        MakeTextWith(text, 0);
        StepFormatterTo(cbBefore);
        ASSERT_EQ(EngTextCursorOffset(), cbBefore);
        ASSERT_EQ(g_fmt.wAttrMask, WORD(1u << 3));
        EXPECT_EQ(EdtApplyAttrCode(row.bCode, 3, kEngMarkNone), row.nExpected);
        BYTES expected(text.begin(), text.begin() + cbBefore);
        if (row.nExpected != 0) {
            const BYTES code = F(row.bCode, {3});
            expected.insert(expected.end(), code.begin(), code.end());
        }
        expected.insert(expected.end(), text.begin() + cbBefore, text.end());
        EXPECT_EQ(Text(), expected);
        EXPECT_EQ(EngTextCursorOffset(), cbBefore) << "the cursor comes back";
        EXPECT_EQ(g_fmt.wAttrMask, WORD(1u << 3)) << "reading the codes ahead leaves the mask";
    }
}

// An opposite code right before the insertion point is taken out instead of writing a code that
// would only cancel it; on codes of other attributes between are passed.
TEST_F(Attributes, ApplyingACodeTakesOutTheOppositeCodeJustBefore)
{
    const BYTES on3 = F(kAtcOn, {3});
    const BYTES off3 = F(kAtcOff, {3});
    const BYTES on5 = F(kAtcOn, {5});
    struct ROW {
        const char* name;
        std::vector<BYTES> before;   // after "a", before the cursor
        std::vector<BYTES> after;    // the text once the off code for 3 was applied
        int nExpected;
    } rows[] = {
        {"the on code just before goes", {on3}, {}, 1},
        {"past another attribute's on code", {on3, on5}, {on5}, 1},
        {"text between: the code goes in", {on3, Ch("x")}, {on3, Ch("x"), off3}, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const BYTES head = Joined(Ch("a"), row.before);
        const BYTES text = Joined(head, {Ch("b")});
        MakeTextWith(text, 0);
        StepFormatterTo(head.size());
        ASSERT_NE(g_fmt.wAttrMask & (1u << 3), 0);
        EXPECT_EQ(EdtApplyAttrCode(kAtcOff, 3, kEngMarkNone), row.nExpected);
        EXPECT_EQ(Text(), Joined(Joined(Ch("a"), row.after), {Ch("b")}));
    }
}

// At a selection's end the counterpart gives back the state in force past the codes there: a
// code of the attribute already in the run after the cursor (another call's counterpart, past
// another member's) settles it, whatever the mask at the cursor says.
TEST_F(Attributes, SelectionEndCounterpartJudgedByTheCodesAhead)
{
    const BYTES on1 = F(kAtcOn, {1});
    const BYTES off1 = F(kAtcOff, {1});
    const BYTES on3 = F(kAtcOn, {3});
    struct ROW {
        const char* name;
        std::vector<BYTES> after;      // what follows the cursor after "ab"
        std::vector<BYTES> expected;   // what follows it then
    } rows[] = {
        {"nothing ahead: the counterpart goes in", {Ch("c")}, {on1, Ch("c")}},
        {"the counterpart already ahead", {on1, Ch("c")}, {on1, Ch("c")}},
        {"the counterpart past another member's", {on3, on1, Ch("c")}, {on3, on1, Ch("c")}},
        {"an equal code ahead goes instead", {off1, Ch("c")}, {Ch("c")}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // on1 "ab" | after: attribute 1 on at the cursor, which stands at the range end.
        const BYTES head = Txt({on1, Ch("ab")});
        const size_t cbBefore = head.size();
        const BYTES text = Joined(head, row.after);
        MakeTextWith(text, 0);
        StepFormatterTo(cbBefore);
        ASSERT_EQ(g_fmt.wAttrMask, WORD(1u << 1));
        CODEINSERT rec{};
        rec.bSavedMark = rec.bInsertMark = kInsNoMark;
        rec.bRangeEndMark = EngMarkSave();
        EngAttributeSet(kAtcOff, 1, &rec, FALSE);
        EngMarkFree(rec.bRangeEndMark);
        EXPECT_EQ(Text(), Joined(head, row.expected));
        EXPECT_EQ(EngTextCursorOffset(), cbBefore) << "the cursor comes back";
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
    EXPECT_EQ(CodesAfterCursor(), (ATTRCODES{{kAtcOn, 12}})) << "and on again after the cursor";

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

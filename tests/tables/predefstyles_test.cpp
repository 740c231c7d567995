// predefstyles_test.cpp: the predefined table styles as a document gets them: each made into its
// packet when first named, read back from the packet, with its ids naming packets of the right
// kinds, and a built-in packet that went stale written again from its number.
#include "engine/enginetest.h"

#include "boxes/styles/fillstyle.h"
#include "boxes/support/support.h"
#include "engine/linestyles.h"
#include "engine/pfxcontext.h"
#include "platform/maker/wds/wds.h"
#include "support/linestylepackets.h"
#include "tables/predefstyles.h"
#include "tables/tblstyles.h"

#include <optional>

namespace {

class PredefinedStyles : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_packets.emplace();
    }
    void TearDown() override
    {
        while (TblStyleEditClose(g_tblStyleEdits.bKind) != 0) {
        }
        m_packets.reset();
        EngineTest::TearDown();
    }
    static PFXAREA* Area() { return PfxBoundArea(); }
    // Predefined style n as the document holds it after it was first named: read from its packet.
    static TBLSTYLE Made(int n)
    {
        const WORD w = TblStyleResolve(SHORT(-n), nullptr, FALSE);
        EXPECT_NE(w, 0);
        TBLSTYLEEDIT e{};
        TblStyleLoad(&e, w);
        EXPECT_NE(e.pStyle, nullptr);
        TBLSTYLE s = e.pStyle != nullptr ? *e.pStyle : TBLSTYLE{};
        delete e.pStyle;
        return s;
    }
    static WORD Line(int n) { return WORD(PfxGetTypeBPacket(SHORT(-n), nullptr, FALSE)); }
    static WORD Fill(int n) { return BoxResolveFillStyle(SHORT(-n), nullptr, FALSE); }
    static WORD Border(int n) { return BoxResolveBorderStyle(SHORT(-n)); }
    std::optional<LineStylePackets> m_packets;
};

TEST_F(PredefinedStyles, SkewStyleAndTheEmptyStyleHoldOnlyTheirParts)
{
    const TBLSTYLE s41 = Made(41);
    EXPECT_EQ(s41.nameLength, -41);
    EXPECT_EQ(s41.borderId, Border(1));
    EXPECT_NE(s41.borderId, 0);
    EXPECT_EQ(s41.defaultLineId, Line(0));
    EXPECT_EQ(s41.flagsA, kTblStyleABorder | kTblStyleADefaultLine | kTblStyleASkew);
    EXPECT_EQ(s41.flagsB, kTblStyleBFirstColAttrs);
    EXPECT_EQ(s41.firstCol.attrs, (TBLCELLATTRS{0x09, 0x1000, 0, 0, 0, 0})) << "bold and left";
    EXPECT_EQ(s41.skewFlags, 0x02);
    EXPECT_EQ(s41.skewRow, 0);
    EXPECT_EQ(s41.skewColumn, -45);
    EXPECT_EQ(s41.rowCount, 0);
    EXPECT_TRUE(s41.rows.empty());

    const TBLSTYLE s1 = Made(1);
    EXPECT_EQ(s1.flagsA, kTblStyleABorder | kTblStyleADefaultLine);
    EXPECT_EQ(s1.flagsB, 0);
    EXPECT_EQ(s1.borderId, 0) << "none";
    EXPECT_EQ(s1.defaultLineId, 0) << "none";
    EXPECT_EQ(TblStylePacketIds(Area(), TblStyleResolve(-1, nullptr, FALSE)), (std::vector<WORD>{0, 0}));
}

TEST_F(PredefinedStyles, RowEntriesCarryOnlyTheirOwnParts)
{
    const TBLSTYLE s27 = Made(27);
    ASSERT_EQ(s27.rowCount, 1);
    ASSERT_EQ(s27.rows.size(), 1u);
    EXPECT_EQ(s27.firstRow, 0);
    EXPECT_EQ(s27.rows[0].flags, kTblEntryAttrs) << "no line set";
    EXPECT_EQ(s27.rows[0].attrs, (TBLCELLATTRS{0x09, 0x1000, 0, 0, 0, 2})) << "bold, centred";

    // Style 15 chains a second entry; style 11's first entry sets every side, three of them to none.
    const TBLSTYLE s15 = Made(15);
    ASSERT_EQ(s15.rows.size(), 2u);
    EXPECT_EQ(s15.rows[0].attrs.mask, kTblAttrsJoined | 0x09);
    EXPECT_EQ(s15.rows[1].lines.mask, 0x1F);
    EXPECT_EQ(s15.rows[1].lines.ids, (std::array<WORD, 5>{0, 0, 0, Line(0), 0}));
    const TBLSTYLE s11 = Made(11);
    ASSERT_EQ(s11.rows.size(), 1u);
    EXPECT_EQ(s11.rows[0].lines.mask, 0x1F);
    EXPECT_EQ(s11.rows[0].lines.ids, (std::array<WORD, 5>{0, 0, Line(10), Line(1), 0}));
    EXPECT_EQ(s11.rows[0].attrs.attr, 0x1004) << "bold large";
}

// The alternation and the fills the table-level part gives, style by style.
TEST_F(PredefinedStyles, AlternationAndTableFills)
{
    struct ROW {
        int n;
        BYTE mode;
        bool fill, second;
    } rows[] = {
        {21, 2, true, false}, {22, 2, true, false}, {23, 2, true, false}, {24, 2, true, false},
        {25, 2, false, true}, {26, 1, true, false}, {27, 1, true, false}, {28, 1, true, false},
        {32, 0, true, false}, {33, 0, true, false}, {36, 0, true, false}, {38, 0, true, false},
        {6, 0, false, false}, {39, 0, false, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.n);
        const TBLSTYLE s = Made(r.n);
        EXPECT_EQ(s.altMode, r.mode);
        EXPECT_EQ(s.altSpan, r.mode != 0 ? 1 : 0);
        EXPECT_EQ(s.altSpan2, r.mode != 0 ? 1 : 0);
        EXPECT_EQ((s.flagsA & kTblStyleAFill) != 0, r.fill);
        EXPECT_EQ((s.flagsA & kTblStyleASecondFill) != 0, r.second);
    }
    // A fill with its colours: both colours the given one.
    const TBLSTYLE s25 = Made(25);
    EXPECT_EQ(s25.secondFillId, Fill(9));
    EXPECT_EQ(s25.secondFillColors, (TBLFILLCOLORS{3, {255, 255, 128, 100}, {255, 255, 128, 100}}));
    const TBLSTYLE s36 = Made(36);
    EXPECT_EQ(s36.rows[0].fillId, Fill(4));
    EXPECT_EQ(s36.rows[0].fillColors, (TBLFILLCOLORS{3, {255, 0, 0, 50}, {255, 0, 0, 50}}));
    EXPECT_EQ(s36.rows[0].flags, kTblEntryLines | kTblEntryFill | kTblEntryFillColors | kTblEntryAttrs);
}

// Every style's packet lists ids of the kinds its parts name, and the record it reads back as is
// the one built (so a style whose parts and flags disagree cannot pass).
TEST_F(PredefinedStyles, EveryStyleWritesAPacketOfIdsOfTheRightKinds)
{
    for (int n = 0; n <= kTblStylePredefinedLast; ++n) {
        SCOPED_TRACE(n);
        const TBLSTYLE s = Made(n);
        EXPECT_EQ(s.nameLength, -n);
        TBLSTYLE built;
        TblStyleInitDefaults(&built, SHORT(-n), nullptr);
        TblStyleBuildPredefined(&built, SHORT(-n), nullptr, 0);
        TblStyleRecount(&built);
        EXPECT_EQ(s, built);
        const std::vector<WORD> ids = TblStylePacketIds(Area(), TblStyleResolve(SHORT(-n), nullptr, FALSE));
        ASSERT_EQ(ids.size(), s.refCount);
        // The border first, then line ids, then fill ids (packet order).
        ASSERT_GE(ids.size(), 2u);
        EXPECT_TRUE(ids[0] == 0 || getPrefixType(Area(), ids[0]) == 'D');
        size_t iFills = ids.size();
        int cFills = 0;
        for (WORD flag : {kTblStyleAFill, kTblStyleASecondFill, kTblStyleALastRowFill, kTblStyleAFirstColFill,
                          kTblStyleALastColFill})
            cFills += (s.flagsA & flag) != 0 ? 1 : 0;
        for (const TBLSTYLEROW& r : s.rows)
            cFills += (r.flags & kTblEntryFill) != 0 ? 1 : 0;
        iFills -= size_t(cFills);
        for (size_t i = 1; i < ids.size(); ++i) {
            if (ids[i] == 0)
                continue;   // an explicit none
            EXPECT_EQ(getPrefixType(Area(), ids[i]), i < iFills ? 'B' : 'C') << "id " << i;
        }
    }
    EXPECT_EQ(TblStyleResolve(-44, nullptr, FALSE), 0) << "there is no style 44";
}

TEST_F(PredefinedStyles, AStaleBuiltInPacketIsWrittenAgainFromItsNumber)
{
    const WORD w = TblStyleResolve(-27, nullptr, FALSE);
    ASSERT_NE(w, 0);
    const TBLSTYLE want = Made(27);
    // Overwrite it with another content under the same number.
    TBLSTYLE other;
    TblStyleInitDefaults(&other, -27, nullptr);
    other.altMode = 3;
    other.altSpan = 4;
    TBLSTYLEEDIT e{w, 0, {}, &other};
    TblStyleWritePacket(&e);
    ASSERT_EQ(Made(27).altMode, 3);
    TblMakeBuiltInStyle(w);
    EXPECT_EQ(Made(27), want);
    // A named style is not predefined: left as it is.
    TBLSTYLE named;
    TblStyleInitDefaults(&named, 8, reinterpret_cast<LPCWSTR16>(u"Mine"));
    named.altMode = 2;
    const WORD wNamed = WORD(newPrefix(Area(), kTblStylePacketType, kTblStylePacketFlags, 0));
    TBLSTYLEEDIT en{wNamed, 0, {}, &named};
    TblStyleWritePacket(&en);
    TblMakeBuiltInStyle(wNamed);
    TBLSTYLEEDIT back{};
    TblStyleLoad(&back, wNamed);
    ASSERT_NE(back.pStyle, nullptr);
    EXPECT_EQ(back.pStyle->altMode, 2);
    delete back.pStyle;
}

}  // namespace

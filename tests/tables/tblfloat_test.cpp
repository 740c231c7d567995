// tblfloat_test.cpp: a new floating cell's codes, its refusal inside a table or another floating
// cell, the moves to its bounds, and the formatter reading the begin code's data as written.
#include "tabletest.h"

#include "core/token.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/keyindex.h"
#include "engine/keylevels.h"
#include "engine/notices.h"
#include "engine/pfxcontext.h"
#include "format/handlers/floatcell.h"
#include "platform/maker/wds/wds.h"
#include "tables/floatcell.h"
#include "tables/fmtcmds.h"
#include "tables/numtype.h"
#include "tables/recalc.h"
#include "tables/reformat.h"
#include "tables/tblnames.h"
#include "cmdnumbers.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

struct FLCODE {
    WORD wCode;
    BYTE bFlags = 0;
    std::vector<WORD> ids;
    BYTES data;
    DWORD dwAt = 0;
    DWORD cbTotal = 0;
};

class FloatingCells : public TableTextTest {
protected:
    void SetUp() override
    {
        TableTextTest::SetUp();
        m_pArea = newPrefixArea();
        g_eng.pfx.pArea = m_pArea;
        g_eng.keyIndex = ENGKEYINDEX{};
        EngDropNoticesTo(0);
    }
    void TearDown() override
    {
        g_eng.pfx.pArea = nullptr;
        freePrefixArea(m_pArea);
        // The calculation records of the cells go with the text.
        EngKeyIndexFreeLevels();
        TableTextTest::TearDown();
    }
    // The variable-length codes of the text with their offsets.
    std::vector<FLCODE> Codes() const
    {
        std::vector<FLCODE> v;
        const BYTES t = Text();
        for (size_t i = 0; i < t.size();) {
            VARCODEVIEW c{};
            if (t[i] >= 0xD0 && t[i] <= 0xEF && EngVarCodeParse(t.data() + i, t.size() - i, &c)) {
                FLCODE code{WORD(c.bGroup | c.bSubgroup << 8), c.bFlags, {}, BYTES(c.pData, c.pData + c.cbData),
                            DWORD(i), DWORD(c.cbTotal)};
                for (UINT k = 0; k < c.nIds; ++k)
                    code.ids.push_back(WORD(c.pIds[2 * k] | c.pIds[2 * k + 1] << 8));
                v.push_back(code);
                i += c.cbTotal;
            } else {
                ++i;
            }
        }
        return v;
    }
    // "ab" "cd" with a new floating cell between them, the insertion point inside it.
    void EnterNewFloatingCell()
    {
        Begin({Ch("ab"), Ch("cd")});
        FormatTo(2);
        ASSERT_EQ(FloatingCellCreate(nullptr), 0);
        FormatTo(Codes()[1].dwAt);
        ASSERT_NE(g_eng.doc.bTableState & kEngTableFloatingCell, 0);
    }
    // Sends a command of one integer parameter.
    static int SendOne(WORD wCommand, LONG lValue)
    {
        CQMToken t(wCommand);
        (void)t.SetParamCount(1);
        (void)t.SetParamInteger(0, lValue);
        return t.Send();
    }
    // Sends the formula through FloatingCellFormula in the token t, which keeps it.
    static int GiveFormula(CQMToken* t, const std::u16string& formula)
    {
        std::vector<WCHAR16> w(formula.begin(), formula.end());
        w.push_back(0);
        (void)t->SetParamCount(1);
        (void)t->SetParamString(0, w.data());
        return FloatingCellFormula(t);
    }
    PFXAREA* m_pArea = nullptr;
};

TEST_F(FloatingCells, ANewFloatingCellIsItsBeginCodeDirectlyFollowedByItsEnd)
{
    Begin({Ch("ab"), Ch("cd")});
    FormatTo(2);
    ASSERT_EQ(FloatingCellCreate(nullptr), 0);
    const std::vector<FLCODE> codes = Codes();
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[0].wCode, kTblFloatBegin);
    EXPECT_EQ(codes[0].bFlags, 0x81);
    EXPECT_EQ(codes[0].dwAt, 2u);
    EXPECT_EQ(codes[0].data, BYTES(6, 0));
    ASSERT_EQ(codes[0].ids.size(), 2u);
    EXPECT_NE(codes[0].ids[0], 0) << "its packet";
    EXPECT_EQ(getPrefixType(m_pArea, codes[0].ids[0]), 103);
    EXPECT_NE(codes[0].ids[1], 0) << "its name packet";
    EXPECT_NE(codes[0].ids[1], codes[0].ids[0]);
    EXPECT_EQ(codes[1].wCode, kTblFloatEnd);
    EXPECT_EQ(codes[1].dwAt, codes[0].dwAt + 10 + 2 * 2 + 1 + 6) << "the end code directly follows";
    EXPECT_EQ(Cursor(), 2u) << "the insertion point before the begin code";
}

TEST_F(FloatingCells, NoFloatingCellInsideATableOrAnotherFloatingCell)
{
    struct ROW {
        const char* name;
        BYTE bState;
    } rows[] = {
        {"in a table", kEngTableIn},
        {"in a floating cell", kEngTableFloatingCell},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Begin({Ch("ab")});
        FormatTo(1);
        g_eng.doc.bTableState = r.bState;
        const BYTES before = Text();
        ASSERT_EQ(FloatingCellCreate(nullptr), 0);
        EXPECT_EQ(Text(), before);
        ASSERT_EQ(g_eng.cNotices, 1);
        WORD wCode = 0;
        (void)EngPopNotice(&wCode, nullptr, 0, FALSE);
        EXPECT_EQ(wCode, kTblNoticeFloatInTable);
        g_eng.doc.bTableState = 0;
    }
}

TEST_F(FloatingCells, TheMovesGoToTheBoundsOfTheCurrentFloatingCell)
{
    Begin({Ch("ab"), Ch("cd")});
    FormatTo(2);
    ASSERT_EQ(FloatingCellCreate(nullptr), 0);
    const std::vector<FLCODE> codes = Codes();
    ASSERT_EQ(codes.size(), 2u);
    // Outside a floating cell neither move does anything.
    ASSERT_EQ(FloatingCellEnd(nullptr), 0);
    EXPECT_EQ(Cursor(), 2u);
    // Inside: after the end code, then back before the begin code.
    FormatTo(codes[1].dwAt);
    ASSERT_NE(g_eng.doc.bTableState & kEngTableFloatingCell, 0);
    ASSERT_EQ(FloatingCellEnd(nullptr), 0);
    // (Formatting gives the codes their saved areas: their sizes are read afterwards.)
    const std::vector<FLCODE> now = Codes();
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(Cursor(), now[1].dwAt + now[1].cbTotal);
    EXPECT_EQ(g_eng.doc.bTableState & kEngTableFloatingCell, 0);
    EngTextMoveBackLong(LONG(Cursor()));
    FormatTo(codes[1].dwAt);
    ASSERT_EQ(FloatingCellBegin(nullptr), 0);
    EXPECT_EQ(Cursor(), 2u);
}

TEST_F(FloatingCells, TheFormatterReadsTheBeginCodeAsItIsWritten)
{
    // Number type 0x0312, extra byte 5, error code 0x0021, a value and a 3-byte formula.
    BYTES d{0x12, 0x03, 5, 0x21, 0x00, 0x03};
    const double dValue = 2.5;
    BYTE abValue[8];
    std::memcpy(abValue, &dValue, sizeof abValue);
    d.insert(d.end(), abValue, abValue + 8);
    d.insert(d.end(), {3, 0, 30, 1, 2});
    Begin({Ch("a"), W(kTblFloatBegin, 0, d), Ch("7"), W(kTblFloatEnd, 1), Ch("b")});
    FormatTo(3);
    ASSERT_NE(g_eng.doc.bTableState & kEngTableFloatingCell, 0);
    const FMTSTATE::FLOATCELL& s = g_fmt.floatCell;
    EXPECT_EQ(s.wNumberFormat, 0x0312);
    EXPECT_EQ(s.bCell, 5);
    EXPECT_EQ(s.wCell, 0x0021);
    EXPECT_EQ(std::memcmp(s.abNumberFormat, abValue, 8), 0);
    EXPECT_EQ(s.cbFormula, 3);
    EXPECT_EQ(s.bNumKind, 1) << "a formula gave the value";
}

// A floating cell is named through the name commands: its own name (kind 6) goes into a new name
// packet that its begin code takes in place of the automatic one, a rename asks by the present
// name, and an invalid name or another kind changes nothing.
TEST_F(FloatingCells, TheNameCommandsNameAFloatingCell)
{
    EnterNewFloatingCell();
    const auto own = [&] {
        TBLNAMEPACKET p;
        const std::vector<FLCODE> codes = Codes();
        return !codes.empty() && codes[0].ids.size() == 2 && TblReadNamePacket(m_pArea, codes[0].ids[1], &p)
                   ? p.tableName
                   : std::u16string(u"<none>");
    };
    const std::u16string automatic = own();
    ASSERT_NE(automatic, u"<none>");
    const WORD wPacket = Codes()[0].ids[0];

    // Sent as the program sends it, or (fDirect) straight to the handler, so that its notices
    // stay queued (the dispatcher reports and clears them).
    const auto send = [](WORD wCommand, std::initializer_list<const char16_t*> texts, int nKind, bool fDirect = false) {
        CQMToken t(wCommand);
        (void)t.SetParamCount(UINT(texts.size() + (nKind >= 0 ? 1 : 0)));
        UINT i = 0;
        if (nKind >= 0)
            (void)t.SetParamU16(i++, WORD(nKind));
        std::vector<std::vector<WCHAR16>> keep;
        for (const char16_t* psz : texts) {
            keep.emplace_back(psz, psz + std::char_traits<char16_t>::length(psz) + 1);
            t.SetParamString(i++, keep.back().data());
        }
        return fDirect ? TableNameChange(&t) : t.Send();
    };
    ASSERT_EQ(send(kCmdTableNameAdd, {u"total"}, kTblRefCell), 0);
    EXPECT_EQ(own(), automatic) << "a floating cell has no cell names";
    ASSERT_EQ(send(kCmdTableNameAdd, {u"total"}, kTblRefFloat), 0);
    EXPECT_EQ(own(), u"TOTAL") << "the automatic name gave way";
    EXPECT_EQ(Codes()[0].ids[0], wPacket) << "the cell keeps its packet";
    EXPECT_EQ(Codes()[0].data, BYTES(6, 0)) << "and its data";
    EXPECT_NE(g_eng.doc.bTableState & kEngTableFloatingCell, 0) << "still in the floating cell";

    ASSERT_EQ(send(kCmdTableNameChange, {u"Total", u"sum"}, -1), 0);
    EXPECT_EQ(own(), u"SUM");

    EngDropNoticesTo(0);
    const BYTES before = Text();
    const struct {
        const char* what;
        const char16_t* old;
        const char16_t* name;
    } refused[] = {{"an invalid name", u"SUM", u"1X"}, {"a name that is not the cell's", u"OTHER", u"NEW"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        ASSERT_EQ(send(kCmdTableNameChange, {r.old, r.name}, -1, true), 0);
        EXPECT_EQ(Text(), before);
        EXPECT_EQ(own(), u"SUM");
        WORD wCode = 0;
        ASSERT_EQ(EngPopNotice(&wCode, nullptr, 0, FALSE), 1);
        EXPECT_EQ(wCode, kTblNoticeBadName);
    }
}

}  // namespace

// The floating-cell number-type commands stage as the cells' do and their writer puts the type
// into the begin code, which is written anew; a second run applies to the type the first left.
TEST_F(FloatingCells, TheNumberTypeCommandsWriteTheBeginCode)
{
    EnterNewFloatingCell();
    const auto send = SendOne;
    const auto shown = [&] {
        WORD wType = 0;
        BYTE bExtra = 0;
        EXPECT_TRUE(TblFloatingCellNumberType(&wType, &bExtra));
        const std::vector<FLCODE> codes = Codes();
        EXPECT_EQ(codes[0].data.size(), 6u);
        EXPECT_EQ(codes[0].data[0] | codes[0].data[1] << 8, wType) << "read from the begin code";
        return std::pair<WORD, BYTE>{wType, bExtra};
    };
    const DWORD dwIn = Cursor();
    const std::vector<WORD> ids = Codes()[0].ids;
    ASSERT_EQ(send(kCmdFloatingCellNumberFormat, 4), 0);
    ASSERT_EQ(send(kCmdFloatingCellNumberDecDigits, 0), 0);
    ASSERT_EQ(send(kCmdFloatingCellNumberNegNumber, 1), 0);
    TblCloseEditGroup(0x500);
    const auto first = shown();
    EXPECT_EQ((first.first >> 8) & 0x0F, 4) << "currency";
    EXPECT_EQ(first.first & kTblNtDigitsMask, 0) << "the digits staged after the type stay";
    EXPECT_EQ(first.first & kTblNtNegativeMask, kTblNtNegParentheses);
    EXPECT_EQ(Codes()[0].ids, ids) << "the same packets";
    EXPECT_GE(Cursor(), dwIn) << "the insertion point stays in the cell";
    EXPECT_EQ(EngCodePeek(), kTblFloatEnd);
    EXPECT_NE(g_eng.doc.bTableState & kEngTableFloatingCell, 0);

    ASSERT_EQ(send(kCmdFloatingCellNumberUseCommas, 0), 0);
    TblCloseEditGroup(0x500);
    const auto second = shown();
    EXPECT_EQ(second.first, WORD(first.first & ~kTblNtThousands)) << "only the separators went";
    EXPECT_EQ(second.second, first.second);
}

namespace {

// A held value is written into the begin code and dropped again; the formatter reads what the
// writer wrote.
TEST_F(FloatingCells, AHeldValueIsWrittenIntoTheBeginCodeAndDroppedAgain)
{
    EnterNewFloatingCell();
    const std::vector<WORD> ids = Codes()[0].ids;
    ASSERT_EQ(TblSetFloatingValue(kTblFloatHoldValue, 2.5), 0);
    BYTES want(6, 0);
    want[5] = kTblFloatHasValue;
    const double d = 2.5;
    BYTE ab[8];
    std::memcpy(ab, &d, sizeof ab);
    want.insert(want.end(), ab, ab + 8);
    EXPECT_EQ(Codes()[0].data, want);
    EXPECT_EQ(Codes()[0].ids, ids);
    EXPECT_EQ(EngCodePeek(), kTblFloatEnd) << "the insertion point keeps its place in the cell";
    // Formatted again from the top, the formatter reads the value.
    EngTextMoveBackLong(LONG(Cursor()));
    FormatTo(Codes()[1].dwAt);
    EXPECT_EQ(std::memcmp(g_fmt.floatCell.abNumberFormat, ab, 8), 0);
    // Any other marker drops it.
    ASSERT_EQ(TblSetFloatingValue(0, 9.0), 0);
    EXPECT_EQ(Codes()[0].data, BYTES(6, 0));
    // Outside a floating cell nothing is written.
    EngTextMoveBackLong(LONG(Cursor()));
    FormatTo(1);
    const BYTES before = Text();
    EXPECT_EQ(TblSetFloatingValue(kTblFloatHoldValue, 1.0), kTblFloatNoBegin);
    EXPECT_EQ(Text(), before);
}

// FloatingCellFormula: a held value goes first, the formula is compiled and calculated, its
// result becomes the cell's text, the begin code holds the value and the compiled formula, and
// the insertion point ends after the cell.
TEST_F(FloatingCells, AFormulaGivesTheCellItsResultAsTextAndItsCode)
{
    EnterNewFloatingCell();
    ASSERT_EQ(TblSetFloatingValue(kTblFloatHoldValue, 99.0), 0);
    CQMToken t(kCmdFloatingCellFormula);
    ASSERT_EQ(GiveFormula(&t, u"=2*3+1"), 0);
    const std::vector<FLCODE> codes = Codes();
    ASSERT_EQ(codes.size(), 2u);
    const BYTES& data = codes[0].data;
    ASSERT_GE(data.size(), 6u + 8u + 2u);
    EXPECT_EQ(data[5], kTblFloatHasValue | kTblFloatHasFormula);
    double d = 0;
    std::memcpy(&d, data.data() + 6, sizeof d);
    EXPECT_EQ(d, 7.0) << "the formula's value, not the one held before";
    const size_t cbFormula = size_t(data[14] | data[15] << 8);
    EXPECT_GT(cbFormula, 0u);
    EXPECT_EQ(data.size(), 16u + cbFormula);
    // The cell's text is the result.
    const BYTES text = Text();
    const DWORD dwIn = codes[0].dwAt + codes[0].cbTotal;
    EXPECT_EQ(BYTES(text.begin() + dwIn, text.begin() + codes[1].dwAt), Ch("7"));
    EXPECT_EQ(Cursor(), codes[1].dwAt + codes[1].cbTotal) << "after the floating cell";
    EXPECT_EQ(g_eng.doc.bTableState & kEngTableFloatingCell, 0);
    // Outside a floating cell the command does nothing.
    const BYTES before = Text();
    ASSERT_EQ(FloatingCellFormula(&t), 0);
    EXPECT_EQ(Text(), before);

    // A number type given afterwards shows the result in it: the cell's text is written again.
    EngTextMoveBackLong(LONG(Cursor()));
    FormatTo(Codes()[1].dwAt);
    ASSERT_NE(g_eng.doc.bTableState & kEngTableFloatingCell, 0);
    const auto send = SendOne;
    // The fixed type counts its digits (as the program's number-type table has it).
    struct KEEPFIXED {
        TBLNUMTYPE saved = g_tblNumTypes[2];
        ~KEEPFIXED() { g_tblNumTypes[2] = saved; }
    } keep;
    g_tblNumTypes[2] = TBLNUMTYPE{};
    g_tblNumTypes[2].wFormat = 0x4002;
    ASSERT_EQ(send(kCmdFloatingCellNumberFormat, 2), 0);
    ASSERT_EQ(send(kCmdFloatingCellNumberDecDigits, 2), 0);
    TblCloseEditGroup(0x500);
    WORD wType = 0;
    BYTE bExtra = 0;
    ASSERT_TRUE(TblFloatingCellNumberType(&wType, &bExtra));
    EXPECT_EQ(TblNumberFormatType(wType), 2);
    const std::u16string shown = TblFormatNumber(7.0, wType, bExtra);
    ASSERT_EQ(shown, u"7.00") << "two fixed digits";
    BYTES want;
    for (char16_t ch : shown)
        want.push_back(ch == u' ' ? BYTE(0x80) : BYTE(ch));
    const std::vector<FLCODE> now = Codes();
    ASSERT_EQ(now.size(), 2u);
    const BYTES t2 = Text();
    EXPECT_EQ(BYTES(t2.begin() + now[0].dwAt + now[0].cbTotal, t2.begin() + now[1].dwAt), want);
    EXPECT_EQ(now[0].data[5], kTblFloatHasValue | kTblFloatHasFormula) << "value and formula stay";
}

// A floating cell's result shown again from its record: by the write-back of the results (as a
// calculation runs it, from anywhere in the text) and by the reformat of every number cell; the
// insertion point comes back.
TEST_F(FloatingCells, AFloatingCellsResultIsWrittenBackFromItsRecord)
{
    struct ROW {
        const char* name;
        void (*pfnWriteBack)();
    } rows[] = {
        {"the results' write-back",
         [] {
             const WORD awLow[kKeyWords] = {g_eng.doc.bDocNumber, 0, 0, 0};
             const WORD awHigh[kKeyWords] = {g_eng.doc.bDocNumber, 0, 0, 0xFFFF};
             TblWriteBackResults(awLow, awHigh, 0);
         }},
        {"the reformat of the number cells",
         [] {
             CQMToken t(kCmdTableReformatAll);
             (void)TableReformatAll(&t);
         }},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EnterNewFloatingCell();
        CQMToken t(kCmdFloatingCellFormula);
        ASSERT_EQ(GiveFormula(&t, u"=2*3+1"), 0);
        const auto cellText = [this] {
            const std::vector<FLCODE> codes = Codes();
            const BYTES text = Text();
            return BYTES(text.begin() + codes[0].dwAt + codes[0].cbTotal, text.begin() + codes[1].dwAt);
        };
        ASSERT_EQ(cellText(), Ch("7"));
        // The shown result is lost; the record still holds it.
        EngTextMoveBackLong(LONG(Cursor()));
        FormatTo(Codes()[1].dwAt);
        TblClearCellContents();
        ASSERT_EQ(cellText(), BYTES{});
        EngTextMoveBackLong(LONG(Cursor()));
        FormatTo(1);
        r.pfnWriteBack();
        EXPECT_EQ(cellText(), Ch("7"));
        EXPECT_EQ(Cursor(), 1u) << "the insertion point comes back";
        EngKeyIndexFreeLevels();
        g_eng.keyIndex = ENGKEYINDEX{};
    }
}

}  // namespace

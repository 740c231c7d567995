// measurecodes_test.cpp: the measure commands (token in, whole code out, the value in effect in
// the token's result), ParagraphSpacing's state function, the column definitions and
// envColumnDefine.
#include "commands/seltest.h"

#include "codes/collectseams.h"
#include "commands/measurecodes.h"
#include "commands/tabseams.h"
#include "core/exec.h"
#include "core/token.h"
#include "docwnd/statusbox.h"
#include "docwnd/wndstate.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "engine/docoptions.h"
#include "format/breaks/pagestate.h"
#include "format/fmtstate.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A token cell: 'i' integer, 'e' enumeration, 'm' measure, 'u' 16-bit unsigned, 'j' real
// (16.16), 's' 16-bit text, 'n' 8-bit text.
struct MCELL {
    char cKind;
    LONG lValue = 0;
    std::u16string text = {};
    std::string ansi = {};
};

void FillMeasureCells(CQMToken& tok, const std::vector<MCELL>& cells)
{
    if (cells.empty())
        return;
    ASSERT_TRUE(tok.SetParamCount(UINT(cells.size())));
    for (UINT i = 0; i < cells.size(); ++i) {
        const MCELL& c = cells[i];
        switch (c.cKind) {
        case 'i': tok.SetParamInteger(i, c.lValue); break;
        case 'e': tok.SetParamEnum(i, c.lValue); break;
        case 'm': tok.SetParamMeasure(i, c.lValue); break;
        case 'u': tok.SetParamU16(i, c.lValue); break;
        case 'j': tok.SetParamReal(i, c.lValue); break;
        case 's': tok.SetParamString(i, reinterpret_cast<LPCWSTR16>(c.text.c_str())); break;
        case 'n': tok.SetParamAnsiString(i, c.ansi.c_str()); break;
        default: break;
        }
    }
}

LONG ResultUnits(const CQMToken& tok)
{
    if (tok.m_pResult == nullptr)
        return -1;
    EXPECT_EQ(WdsGetU32(tok.m_pResult + kTokResultKindAt), DWORD(kTokResultUnits));
    return LONG(WdsGetU32(tok.m_pResult + kTokResultValueAt));
}

class MeasureCodes : public InsTest {
protected:
    // The text is the code as written, up to its data, then rest, and the cursor stands after
    // the code: the formatter carried it over the code, which may have given the code the saved
    // area it keeps (so its size words are read from the text).
    void ExpectCodeThenCursor(const BYTES& code, const BYTES& rest)
    {
        const BYTES t = Text();
        ASSERT_GE(t.size(), 4u);
        const UINT cb = WdsGetU16(t.data() + 2);
        ASSERT_GE(cb, code.size());
        ASSERT_LE(cb, t.size());
        EXPECT_EQ(BYTES(t.begin(), t.begin() + 2), BYTES(code.begin(), code.begin() + 2)) << "the code word";
        EXPECT_EQ(BYTES(t.begin() + 4, t.begin() + long(code.size()) - 3), BYTES(code.begin() + 4, code.end() - 3))
            << "its flags and data";
        EXPECT_EQ(BYTES(t.begin() + cb, t.end()), rest);
        EXPECT_EQ(EngTextCursorOffset(), cb) << "the cursor after the code";
    }

    void TearDown() override
    {
        g_pStyCollectContext = nullptr;
        g_vwStatusBox = VWSTATUSBOX{};
        g_vwWnd = VWWNDSTATE{.fIdleEnabled = TRUE};
        InsTest::TearDown();
    }
};

TEST_F(MeasureCodes, EachMemberInsertsItsParametersInTheirOwnForms)
{
    const std::u16string longText(70, u'w');   // 142 bytes with its terminator: past the area
    struct ROW {
        const char* name;
        WORD wNumber;
        std::vector<MCELL> cells;
        BYTES code;
    } rows[] = {
        {"MarginLeft an inch", 0x0099, {{'m', 1200}}, W(0x00D2, 0, {0xB0, 0x04})},
        {"LineSpacing one and a half", 0x009D, {{'j', 0x18000}}, W(0x01D3, 0, {0x00, 0x80, 0x01, 0x00})},
        {"ParagraphSpacing a real and a measure", 0x00A7, {{'j', 0x10000}, {'m', 600}},
         W(0x0AD3, 0, {0, 0, 1, 0, 0x58, 0x02})},
        {"SubdividePage two integers", 0x0096, {{'i', 2}, {'i', 3}}, W(0x14D1, 0, {2, 0, 3, 0})},
        {"TextShade an enumeration", 0x01C1, {{'e', 50}}, W(0x19D4, 0, {50})},
        {"Leading a 16-bit value", 0x00A5, {{'u', 0x1234}}, W(0x07D3, 0, {0x34, 0x12})},
        {"a 16-bit text with its terminator", 0x00C9, {{'s', 0, u"ab"}}, W(0x1FD4, 0, {'a', 0, 'b', 0, 0, 0})},
        {"an 8-bit text with its terminator", 0x00C8, {{'n', 0, {}, "xy"}, {'i', 1}},
         W(0x24D4, 0, {'x', 'y', 0, 1, 0})},
        {"a field past the area is left out", 0x00C8, {{'i', 5}, {'s', 0, longText}, {'i', 7}},
         W(0x24D4, 0, {5, 0, 7, 0})},
        {"PrinterPause without parameters", 0x00CC, {}, W(0x28D4)},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("ab")}, 0);
        CQMToken tok(row.wNumber);
        FillMeasureCells(tok, row.cells);
        EXPECT_EQ(CmdInsertFormatMeasureCode(&tok), 0);
        ExpectCodeThenCursor(row.code, Ch("ab"));
    }
    Make({Ch("ab")}, 0);
    CQMToken other(0x0098);
    FillMeasureCells(other, {{'m', 1200}});
    EXPECT_NE(CmdInsertFormatMeasureCode(&other), 0) << "a number without a code";
    ExpectText({Ch("ab")});
}

TEST_F(MeasureCodes, ReportingMembersAnswerTheValueInEffectFirst)
{
    FMTSETTINGS& s = g_fmt.settings;
    s.wMarginLeft = 1500;
    s.wMarginTop = 900;
    s.sMarginAdjustRight = -240;
    struct ROW {
        WORD wNumber;
        LONG lValue;
    } rows[] = {{0x0099, 1500}, {0x0061, 900}, {0x00AA, -240}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.wNumber);
        Make({Ch("ab")}, 0);
        CQMToken tok(row.wNumber);
        EXPECT_EQ(CmdInsertFormatMeasureCode(&tok), 0);
        EXPECT_EQ(ResultUnits(tok), row.lValue);
        ExpectText({Ch("ab")});   // a token without parameters only reports
    }
    // With a parameter the value is reported and the code goes in; the cursor passes it, so the
    // formatter has put it in force and kept the margin it replaced in its saved area.
    Make({Ch("ab")}, 0);
    CQMToken tok(0x0099);
    FillMeasureCells(tok, {{'m', 2400}});
    EXPECT_EQ(CmdInsertFormatMeasureCode(&tok), 0);
    EXPECT_EQ(ResultUnits(tok), 1500);
    ExpectText({WS(0x00D2, {0xDC, 0x05}, 0, {0x60, 0x09}), Ch("ab")});
    EXPECT_EQ(s.wMarginLeft, 2400);
    // A member that reports nothing leaves the result alone.
    Make({Ch("ab")}, 0);
    CQMToken spacing(0x009D);
    FillMeasureCells(spacing, {{'j', 0x20000}});
    EXPECT_EQ(CmdInsertFormatMeasureCode(&spacing), 0);
    EXPECT_EQ(spacing.m_pResult, nullptr);
}

TEST_F(MeasureCodes, TextShadeInACollectedFormatChangesItsRecord)
{
    STYCOLLECTCONTEXT ctx{};
    g_pStyCollectContext = &ctx;
    Make({Ch("ab")}, 0);
    CQMToken tok(0x01C1);
    FillMeasureCells(tok, {{'e', 40}});
    EXPECT_EQ(CmdInsertFormatMeasureCode(&tok), 0);
    EXPECT_EQ(ctx.bShade, 40);
    EXPECT_EQ(ctx.bFlags, 0x20);
    ExpectText({Ch("ab")});
}

TEST_F(MeasureCodes, ParagraphSpacingRefusesSpacingsBelowTheLeast)
{
    struct ROW {
        const char* name;
        MCELL cell;
        int iState;
    } rows[] = {
        {"one line", {'j', 0x10000}, 0},
        {"the least", {'j', 120}, 0},
        {"just below it", {'j', 119}, 1},
        {"zero", {'j', 0}, 1},
        {"negative", {'j', -0x10000}, 1},
        {"a measure is not judged", {'m', 0}, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        CQMToken tok(0x00A7);
        FillMeasureCells(tok, {row.cell});
        EXPECT_EQ(EdtParagraphSpacingState(&tok), row.iState);
    }
    // The executor asks the state function first.
    Make({Ch("ab")}, 0);
    CQMToken tok(0x00A7);
    FillMeasureCells(tok, {{'j', 0}});
    EXPECT_NE(TokExecProductCommand(&tok), kExecDone);
    ExpectText({Ch("ab")});
}

TEST_F(MeasureCodes, LineSpacingRefusesAMissingOrEmptySpacing)
{
    struct ROW {
        const char* name;
        std::vector<MCELL> cells;
        int iState;
    } rows[] = {
        {"one and a half", {{'j', 0x18000}}, 0},
        {"the least real", {{'j', 1}}, 0},
        {"an integer", {{'i', 2}}, 0},
        {"without its spacing", {}, 1},
        {"zero", {{'j', 0}}, 1},
        {"negative", {{'j', -0x10000}}, 1},
        {"a zero integer", {{'i', 0}}, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        CQMToken tok(0x009D);
        FillMeasureCells(tok, row.cells);
        EXPECT_EQ(EdtLineSpacingState(&tok), row.iState);
    }
    // Run directly, the handler inserts nothing without the spacing either.
    Make({Ch("ab")}, 0);
    CQMToken direct(0x009D);
    EXPECT_NE(CmdInsertFormatMeasureCode(&direct), 0);
    ExpectText({Ch("ab")});
}

// Each command sent without parameters through the executor: the ones whose value is required
// are refused, MarginLeft only reports; none of them changes the text or the settings in force.
TEST_F(MeasureCodes, SettingCommandsWithoutParametersLeaveTextAndLayoutAlone)
{
    struct ROW {
        const char* name;
        WORD wNumber;
        int iResult;
    } rows[] = {
        {"LineSpacing", 0x009D, kExecBadParams},
        {"LineHeight", 0x009C, kExecBadParams},
        {"Justification", 0x00A3, kExecBadParams},
        {"MarginLeft", 0x0099, kExecDone},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("ab")}, 1);
        const FMTSETTINGS before = g_fmt.settings;
        CQMToken tok(row.wNumber);
        EXPECT_EQ(TokExecProductCommand(&tok), row.iResult);
        ExpectText({Ch("ab")});
        const FMTSETTINGS& after = g_fmt.settings;
        EXPECT_EQ(after.dwLineSpacing, before.dwLineSpacing);
        EXPECT_EQ(after.wLineSpacingWord, before.wLineSpacingWord);
        EXPECT_EQ(after.wLineSpacingUnit, before.wLineSpacingUnit);
        EXPECT_EQ(after.wLineHeight, before.wLineHeight);
        EXPECT_EQ(after.wMarginLeft, before.wMarginLeft);
    }
}

TEST_F(MeasureCodes, ColumnsDefinitionStoresSharesAndFixedWidths)
{
    Make({Ch("ab")}, 0);
    CQMToken tok(0x009B);
    FillMeasureCells(tok, {{'i', 0}, {'i', 0}, {'m', 3600}, {'i', 0}, {'m', 600}, {'i', 1}, {'m', 3600}, {'i', 0}});
    EXPECT_EQ(TokExecProductCommand(&tok), kExecDone);
    // The cursor steps over the new definition (the text typed next is in its columns), so the
    // formatter has met it and marked its flags byte (0x40).
    ExpectText({W(0x02D2, 0x40, {0, 0, 0, 0, 0, 2, 0, 0x00, 0x80, 1, 0x58, 0x02, 0, 0x00, 0x80}), Ch("ab")});

    // Kind 2 stays 2, any other kind is a fixed width; a proportional width as large as the sum
    // is the whole.
    Make({Ch("ab")}, 0);
    CQMToken kinds(0x009B);
    FillMeasureCells(kinds, {{'i', 2}, {'j', 0x8000}, {'m', 3600}, {'i', 0}, {'m', 300}, {'i', 2}, {'m', 1200}, {'i', 7}});
    EXPECT_EQ(CmdColumnsDefinition(&kinds), 0);
    ExpectText({W(0x02D2, 0x40, {2, 0x00, 0x80, 0, 0, 2, 0, 0xFF, 0xFF, 2, 0x2C, 0x01, 1, 0xB0, 0x04}), Ch("ab")});

    Make({Ch("ab")}, 0);
    CQMToken few(0x009B);
    FillMeasureCells(few, {{'i', 0}, {'i', 0}});
    EXPECT_EQ(CmdColumnsDefinition(&few), 0);
    ExpectText({Ch("ab")});   // fewer than three parameters
}

TEST_F(MeasureCodes, ColumnsDefinitionAdvancesTheStatusDialogOnlyForItsSearch)
{
    const struct {
        const char* name;
        BYTE bMoveOptions;   // 0x01: the code goes in at the insertion point
        int cLock;
    } rows[] = {
        {"placed by the search", 0x00, 1},
        {"placed at the insertion point", 0x01, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("ab")}, 0);
        const BYTE bMove = g_eng.bMoveOptions;
        g_eng.bMoveOptions = row.bMoveOptions;
        CQMToken tok(0x009B);
        FillMeasureCells(tok, {{'i', 0}, {'i', 0}, {'m', 3600}, {'i', 0}, {'m', 600}, {'i', 1}, {'m', 3600}, {'i', 0}});
        EXPECT_EQ(CmdColumnsDefinition(&tok), 0);
        g_eng.bMoveOptions = bMove;
        EXPECT_EQ(g_vwWnd.cWindowLock, row.cLock) << "the windows are locked for the search";
        EXPECT_EQ(g_vwWnd.cLockPendingEnd, row.cLock) << "and the lock ends with the command's round of messages";
        EXPECT_FALSE(g_vwStatusBox.fStarted) << "the next long operation starts its own";
        g_vwWnd = VWWNDSTATE{.fIdleEnabled = TRUE};
    }
}

TEST_F(MeasureCodes, ColumnsOffInsertsTheDefinitionWithoutColumns)
{
    Make({Ch("ab")}, 0);
    g_eng.doc.bPlaceFlags = 0;
    CQMToken tok(0x0276);
    EXPECT_EQ(CmdColumnsOff(&tok), 0);
    ExpectText({W(0x02D2, 0, {0, 0, 0, 0, 0, 1}), Ch("ab")});
    EXPECT_EQ(g_eng.doc.bPlaceFlags, 0) << "the placement flag is raised only for the insert";
    EXPECT_EQ(g_eng.doc.wSelection, 0);
}

using ColumnsOffOverSelection = Selection;

TEST_F(ColumnsOffOverSelection, TheSelectionIsSwitchedOffFirst)
{
    Text({Ch("abcd")}, 1);
    ASSERT_EQ(Send(0x0003, {1}), 0);
    ExtendTo(3);
    ASSERT_NE(g_eng.doc.wSelection, 0);
    CQMToken tok(0x0276);
    EXPECT_EQ(CmdColumnsOff(&tok), 0);
    EXPECT_EQ(g_eng.doc.wSelection, 0);
    const BYTES t = InsTest::Text();
    const BYTES code = W(0x02D2, 0, {0, 0, 0, 0, 0, 1});
    EXPECT_EQ(std::count(t.begin(), t.end(), BYTE(0xD2)), 2) << "one definition, not one at each end";
    EXPECT_NE(std::search(t.begin(), t.end(), code.begin(), code.end()), t.end());
}

TEST_F(MeasureCodes, ColumnsOffIsAvailableOnlyWithColumnsOrInItsModes)
{
    g_edtTabSeams = EDTTABSEAMS{};
    CQMToken tok(0x0276);
    g_fmt.iColumn = 0;
    EXPECT_EQ(EdtColumnsOffState(&tok), 1);
    g_fmt.iColumn = 2;
    EXPECT_EQ(EdtColumnsOffState(&tok), 0);
    g_fmt.iColumn = 0;
    for (const BYTE bMode : {BYTE(0x10), BYTE(0x12)}) {
        g_edtTabSeams.bEngineMode = bMode;
        EXPECT_EQ(EdtColumnsOffState(&tok), 0) << int(bMode);
    }
    g_edtTabSeams = EDTTABSEAMS{};
}

TEST_F(MeasureCodes, EnvColumnDefineAnswersTheDefinitionInEffect)
{
    FMTPAGESTATE& s = g_fmtPg;
    FMTSTATE& f = g_fmt;
    f.pageBodyLeft = 1200;
    f.pageBodyRight = 9600;   // 8400 wide; two gutters of 600 leave 7200 to share
    f.iColumn = 1;
    s.colType = 1;
    s.columnSpacing = 0x18000;
    s.colCount = 3;
    const BYTE cols[] = {0, 0x00, 0x80, 1, 0x58, 0x02, 0, 0x00, 0x40, 1, 0x58, 0x02, 0, 0x00, 0x40};
    std::copy(std::begin(cols), std::end(cols), s.columnSpec);
    int n = 0;
    TOKENPARAM* p = EnvColumnDefine(0x402C, nullptr, 0, &n);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(n, 12) << "type, spacing, then five widths and kinds";
    EXPECT_EQ(p[0].GetValue(), 1);
    EXPECT_EQ(p[1].GetFixed(), 0x18000);
    EXPECT_EQ(p[2].GetValue(), (0x8000 * 7200 + 0x8000) >> 16);
    EXPECT_EQ(p[3].GetValue(), 0);
    EXPECT_EQ(p[4].GetValue(), 600);
    EXPECT_EQ(p[5].GetValue(), 1);
    EXPECT_EQ(p[6].GetValue(), (0x4000 * 7200 + 0x8000) >> 16);
    EngParamArrayFree(p);

    s.colType = 4;
    p = EnvColumnDefine(0x402C, nullptr, 0, &n);
    EXPECT_EQ(p, nullptr) << "a type above 3 answers nothing";
    EXPECT_EQ(n, 0);
    FmtPageStateReset();
}

} // namespace

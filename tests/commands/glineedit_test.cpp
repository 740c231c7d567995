// glineedit_test.cpp: the graphics-line edit on fixture documents: creating, editing, saving and
// cancelling lines with the line codes read back whole and the packets' use counts checked, the
// notices and the state function, the queries, and QuickLines making a real line.
#include "edittest.h"

#include "boxes/attrs/attrhandlers.h"
#include "commands/autoformat.h"
#include "commands/formatcodes.h"
#include "commands/glineedit.h"
#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "engine/markers.h"
#include "engine/proofcodes.h"
#include "engine/tokenparam.h"
#include "format/codestep.h"
#include "support/docpages.h"
#include "platform/maker/wds/wds.h"
#include "display/viewmake.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the graphics-line commands on small documents. The command numbers recur throughout: 0x0161
// creates a line, 0x0163 opens one by its number, 0x0166 writes the edited copy into the text, and
// 0x0167 ends the edit, saving with 1 and cancelling with 0. Just one line edit can be open at a
// time, held in g_eng.pGraphicsLine.
class GLineEdit : public ClipTest {
protected:
    void SetUp() override
    {
        ClipTest::SetUp();
        m_pSavedBound = g_eng.pfx.context.pArea;
        // The engine's context must point at the fixture's own packet area, or the commands would
        // make and count packets in another one. The old pointer is kept for TearDown.
        g_eng.pfx.context.pArea = m_pArea;
        g_eng.pGraphicsLine = nullptr;
    }
    void TearDown() override
    {
        // A test that stopped at a fatal assertion, or that leaves its edit open on purpose, is
        // cleaned up here. The edit is cancelled while the fixture's packet area is still bound.
        if (g_eng.pGraphicsLine != nullptr)
            EdtGraphicsLineEnd(FALSE);
        g_eng.bEditMode = 0;
        g_eng.bPassOn = 0;
        g_eng.doc.bDocMode = 0;
        g_eng.pfx.context.pArea = m_pSavedBound;
        ClipTest::TearDown();
    }
    // Passes the values as integers, in order from parameter 0. Lengths and positions that must
    // arrive as measures go through RunMeasures instead, since the parameter type is part of what
    // a command sees.
    static int Run(WORD wNumber, std::initializer_list<LONG> params = {})
    {
        CQMToken tok(wNumber);
        (void)tok.SetParamCount(UINT(params.size()));
        UINT i = 0;
        for (LONG l : params)
            (void)tok.SetParamInteger(i++, l);
        return EdtGraphicsLineCommand(&tok);
    }
    // The same as Run, but with measures, 1200 to the inch: 2400 stands for two inches.
    static int RunMeasures(WORD wNumber, std::initializer_list<LONG> params)
    {
        CQMToken tok(wNumber);
        (void)tok.SetParamCount(UINT(params.size()));
        UINT i = 0;
        for (LONG l : params)
            (void)tok.SetParamMeasure(i++, l);
        return EdtGraphicsLineCommand(&tok);
    }
    // The line code of a record as it stands in the text.
    static BYTES Code(const GLINE& line)
    {
        // Builds the expected bytes from the record, so a comparison with the text checks the
        // whole code and not single fields. The packet ids are passed apart from the data, style
        // first and line packet second, and the data begins 6 bytes into the buffer.
        const auto buf = EdtGraphicsLineBuffer(line);
        const WORD ids[2] = {line.wStyleId, line.wLinePacketId};
        VARCODEDEF def{kEdtLineGroup, kEdtLineSubgroup, kEdtLineFlags, ids, 2, buf.data() + 6, kEdtLineDataSize, 0};
        return EngVarCodeMake(def);
    }
    // The id of the area's graphics-line packet, or 0 when there is none. The tests use the 0 to
    // prove that the packet went away with the last line.
    DWORD LinePacket() const { return getPrefix(m_pArea, kEdtLinePacketType, 0); }
    LONG Uses(DWORD dwId) const { return getPrefixCount(m_pArea, dwId); }
    // The one cell of a query: its type and value; type 0 without a cell.
    static std::pair<DWORD, LONG> Query(WORD wNumber)
    {
        // An answer with other than one cell is treated as no answer, so {0, 0} also stands for a
        // query refused without a line edit. The returned array belongs to the caller and is freed
        // on both paths.
        int n = 0;
        TOKENPARAM* p = EdtGraphicsLineQuery(wNumber, nullptr, 0, &n);
        if (p == nullptr || n != 1) {
            if (p != nullptr)
                (void)EngParamArrayFree(p);
            return {0, 0};
        }
        // Type and value are copied out before the array is freed; reading them afterwards would
        // touch released memory.
        const std::pair<DWORD, LONG> r{p[0].dwType, p[0].GetValue()};
        (void)EngParamArrayFree(p);
        return r;
    }
    // A document "ab", an existing line made and saved, "cd"; the insertion point at the top.
    GLINE MakeSavedLine()
    {
        Make({Ch("ab"), Ch("cd")}, 1);
        EXPECT_EQ(Run(0x0161, {0}), 0);
        // The record has to be copied now: ending the edit resets g_eng.pGraphicsLine to null. The
        // checks use EXPECT because this function returns a value, and a fatal assertion needs a
        // void function.
        const GLINE line = g_eng.pGraphicsLine->line;
        EXPECT_EQ(Run(0x0167, {1}), 0);
        MoveTo(0);
        return line;
    }
    // A prefix area of its own for each row of a test.
    void FreshArea()
    {
        // Use counts start from nothing in the new area, so the counts of one row can't leak into
        // the next. All three pointers must move together; one left behind would point at the
        // freed area.
        freePrefixArea(m_pArea);
        m_pArea = newPrefixArea();
        g_eng.pfx.pArea = g_eng.pfx.context.pArea = m_pArea;
    }
    PFXAREA* m_pSavedBound = nullptr;
};

TEST_F(GLineEdit, CreatingInsertsADefaultLineAndSavingKeepsIt)
{
    // The type picks the placement: a horizontal line fills the width, a vertical one fills the
    // height. The document mode changes the thickness, which is 16 normally and 20 in a web
    // document.
    struct ROW {
        const char* name;
        LONG lType;
        BYTE bDocMode;
        BYTE bGeomFlags;
        BYTE bHorz;
        BYTE bVert;
        WORD wThickness;
    } rows[] = {
        {"horizontal", 0, 0, 0, kEdtPlaceFull, kEdtPlaceSpecial, 16},
        {"vertical", 1, 0, kEdtLineVertical, kEdtPlaceFirst, kEdtPlaceFull, 16},
        {"web document", 0, kEngDocModeWeb, 0, kEdtPlaceFull, kEdtPlaceSpecial, 20},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        FreshArea();
        Make({Ch("ab"), Ch("cd")}, 1);
        // Set before the create command, which reads the mode to choose the default thickness.
        g_eng.doc.bDocMode = row.bDocMode;
        EngSeamCallsClear();
        ASSERT_EQ(Run(0x0161, {row.lType}), 0);
        ASSERT_NE(g_eng.pGraphicsLine, nullptr);
        // A copy, since the record is gone once the edit is saved, and the checks after that still
        // need it.
        const GLINE line = g_eng.pGraphicsLine->line;
        EXPECT_EQ(line.bGeomFlags, row.bGeomFlags);
        EXPECT_EQ(line.bHorzPlace, row.bHorz);
        EXPECT_EQ(line.bVertPlace, row.bVert);
        EXPECT_EQ(line.wThickness, row.wThickness);
        EXPECT_EQ(line.wLength, 7800);
        EXPECT_EQ(line.wLinePacketId, LinePacket());
        EXPECT_NE(line.wStyleId, 0);
        EXPECT_EQ(getPrefixType(m_pArea, line.wStyleId), kPfxTypeLineStyle);
        // The code is already in the text while the edit is open, between the two pieces where the
        // insertion point stood. Saving has to leave the text the same.
        EXPECT_EQ(Text(), Txt({Ch("ab"), Code(line), Ch("cd")}));
        EXPECT_EQ(Code(line).size(), 56u);
        ASSERT_NE(BoxAttrHandlersTop(), nullptr);
        // While the edit is open the attribute handlers on top must be the line's own; ending the
        // edit has to take them off again.
        EXPECT_EQ(BoxAttrHandlersTop()->pfnCommand, EdtGraphicsLineCommand) << "its handlers pushed";
        EXPECT_EQ(Query(0x40DF), (std::pair<DWORD, LONG>{kTpTypeF, 1}));

        ASSERT_EQ(Run(0x0167, {1}), 0);
        EXPECT_EQ(g_eng.pGraphicsLine, nullptr);
        EXPECT_EQ(BoxAttrHandlersTop(), nullptr) << "its handlers removed";
        EXPECT_EQ(Text(), Txt({Ch("ab"), Code(line), Ch("cd")}));
        // For this line the offset is 2 for "ab" plus 56 for the code, 58 in all.
        EXPECT_EQ(Cursor(), 2 + Code(line).size()) << "just after the line's code";
        EXPECT_EQ(Uses(line.wLinePacketId), 1) << "one use per line code";
        // The open edit needs the style as well, so a count of 2 here would mean that it didn't
        // give its use back when it ended.
        EXPECT_EQ(Uses(line.wStyleId), 1) << "the code's use only";
        EXPECT_NE(g_eng.redraw.flags & 0x0004, 0);
        // Put back inside the loop, so that the next row's document is made in the normal mode.
        g_eng.doc.bDocMode = 0;
    }
}

TEST_F(GLineEdit, CancellingANewLineLeavesTheDocumentAsBefore)
{
    Make({Ch("ab"), Ch("cd")}, 1);
    const BYTES before = Text();
    ASSERT_EQ(Run(0x0161, {0}), 0);
    // The length command runs once without a parameter and once with one; both are accepted. The
    // update after them writes the changed line into the text, so the cancel has to remove a code
    // that is no longer the one first inserted.
    ASSERT_EQ(Run(0x016D, {}), 0);
    ASSERT_EQ(RunMeasures(0x016D, {2400}), 0);
    ASSERT_EQ(Run(0x0166, {}), 0);
    ASSERT_EQ(Run(0x0167, {0}), 0);
    EXPECT_EQ(g_eng.pGraphicsLine, nullptr);
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(LinePacket(), 0u) << "the graphics-line packet went with its only line";
}

TEST_F(GLineEdit, EditingChangesTheCopyAndSaveOrCancelDecides)
{
    const GLINE saved = MakeSavedLine();
    const BYTES before = Text();
    struct ROW {
        const char* name;
        LONG lState;
        bool fUpdate;
    } rows[] = {
        {"save", 1, false},
        {"cancel after an update", 0, true},
        {"cancel without an update", 0, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts again from the saved text, but in the same packet area. A use count left
        // too high or too low by one row would therefore show up in the next.
        MakeTextWith(before, 0);
        ASSERT_EQ(Run(0x0163, {1}), 0);
        ASSERT_NE(g_eng.pGraphicsLine, nullptr);
        EXPECT_EQ(g_eng.pGraphicsLine->line.wLength, saved.wLength);
        ASSERT_EQ(RunMeasures(0x016D, {3000}), 0);
        ASSERT_EQ(Run(0x0168, {1}), 0);
        EXPECT_EQ(Text(), before) << "attribute commands change the copy only";
        // The expected record goes through the same steps as the commands: length first, then the
        // type. EdtGraphicsLineSetType is used because changing the type may set more than one
        // field.
        GLINE changed = saved;
        changed.wLength = 3000;
        EdtGraphicsLineSetType(&changed, 1);
        // An update writes the copy into the text but leaves the edit open, so the cancel
        // afterwards must bring back the old code and not merely drop the copy.
        if (row.fUpdate) {
            ASSERT_EQ(Run(0x0166, {}), 0);
            EXPECT_EQ(Text(), Txt({Ch("ab"), Code(changed), Ch("cd")}));
        }
        ASSERT_EQ(Run(0x0167, {row.lState}), 0);
        // Without a save the text is byte for byte the old one, whether or not an update came
        // first.
        EXPECT_EQ(Text(), row.lState == 1 ? Txt({Ch("ab"), Code(changed), Ch("cd")}) : before);
        EXPECT_EQ(Uses(saved.wLinePacketId), 1);
        EXPECT_EQ(Uses(saved.wStyleId), 1);
    }
}

// The text colour picked while a line is edited colours the line: the copy takes red, green
// and blue and its own colour (no longer its style's), saving writes them into the line's code,
// and no colour code goes into the text. With the edit closed the same command puts a colour
// code at the insertion point.
TEST_F(GLineEdit, TextColorWhileALineIsEditedColoursTheLine)
{
    const GLINE saved = MakeSavedLine();
    const BYTES before = Text();
    ASSERT_EQ(Run(0x0163, {1}), 0);
    ASSERT_NE(g_eng.pGraphicsLine, nullptr);
    // Set by hand so that there is something to undo: the colour command must clear it, or the
    // line would go on drawing in its style's colour and the new numbers would have no effect.
    g_eng.pGraphicsLine->line.bColorFlags |= kEdtLineStyleColor;   // the line drew in its style's colour
    // Goes to EdtFormatCodeCommand and not to the graphics-line command: the point is that the
    // ordinary text colour is handed on to the open line. The values are 10, 20 and 30.
    const auto textColor = [] {
        CQMToken tok(kCmdTextColor);
        (void)tok.SetParamCount(3);
        for (UINT i = 0; i < 3; ++i)
            (void)tok.SetParamInteger(i, LONG(10 * (i + 1)));
        return EdtFormatCodeCommand(&tok);
    };
    ASSERT_EQ(textColor(), 0);
    EXPECT_EQ(Text(), before) << "no colour code in the text";
    EXPECT_EQ(Query(kCmdEnvGraphicsLineColorRed).second, 10);
    EXPECT_EQ(Query(kCmdEnvGraphicsLineUseColor).second, 1) << "the line's own colour";
    ASSERT_EQ(Run(0x0167, {1}), 0);
    // Starts from the record taken before the style flag was set, so the comparison also proves
    // that the flag isn't in the saved code.
    GLINE coloured = saved;
    coloured.bRed = 10;
    coloured.bGreen = 20;
    coloured.bBlue = 30;
    EXPECT_EQ(Text(), Txt({Ch("ab"), Code(coloured), Ch("cd")}));

    ASSERT_EQ(g_eng.pGraphicsLine, nullptr);
    // The insertion point goes to the top, so the colour code must appear before "ab" and can't be
    // mistaken for part of the line's code.
    MoveTo(0);
    ASSERT_EQ(textColor(), 0);
    EXPECT_EQ(Text(), Txt({W(0x18D4, 0, {10, 20, 30}, 3), Ch("ab"), Code(coloured), Ch("cd")}))
        << "without a line edit the colour is a code in the text";
}

TEST_F(GLineEdit, OpeningQueuesItsNoticesAndOpensNothing)
{
    MakeSavedLine();
    const BYTES good = Text();
    // The same line with the stored size of its colour block damaged.
    BYTES damaged = good;
    // The byte is at offset 46: 2 for "ab", then 12 and 32 into the line's code. The code is still
    // found as a line, but the size no longer matches, so opening it must be refused.
    damaged[2 + 12 + 32] = 6;
    struct ROW {
        const char* name;
        // A pointer, because several rows share the good text and just one uses the damaged copy.
        const BYTES* pText;
        LONG lLine;
        BYTE bEditMode;
        WORD wNotice;
    } rows[] = {
        {"no such line", &good, 2, 0, kGlNoticeNoLine},
        {"line 0", &good, 0, 0, kGlNoticeNoLine},
        {"damaged block size", &damaged, 1, 0, kGlNoticeNoLine},
        {"review mode", &good, 1, kEngEditModeReview, kGlNoticeReviewMode},
        {"revision marking", &good, 1, kEngEditModeRevisions, kGlNoticeRevisions},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        MakeTextWith(*row.pText, 0);
        (void)Notices();
        // The mode is set for this one call and cleared at once, so the checks below run in the
        // normal mode.
        g_eng.bEditMode = row.bEditMode;
        EXPECT_EQ(Run(0x0163, {row.lLine}), 0);
        g_eng.bEditMode = 0;
        EXPECT_EQ(g_eng.pGraphicsLine, nullptr);
        // The vector must hold exactly one notice: the refusal is reported once, and the reason
        // matches the row. The command itself still answers 0.
        EXPECT_EQ(Notices(), std::vector<WORD>{row.wNotice});
        EXPECT_EQ(Text(), *row.pText);
    }
}

TEST_F(GLineEdit, AttributeCommandsWithoutALineEditQueueNotice20)
{
    Make({Ch("ab")}, 0);
    // The commands for type, length, style, moving, cutting and copying. Without an open edit
    // there is no copy for them to work on, so they must leave the text alone and queue one notice
    // apiece.
    for (WORD w : {0x0168, 0x016D, 0x0170, 0x0171, 0x0183, 0x0184}) {
        SCOPED_TRACE(w);
        (void)Notices();
        EXPECT_EQ(Run(w, {1}), 0);
        EXPECT_EQ(Notices(), std::vector<WORD>{kGlNoticeNoLineEdit});
        EXPECT_EQ(Text(), Ch("ab"));
    }
}

TEST_F(GLineEdit, TheStateFunctionChecksTheEditAndTheValues)
{
    Make({Ch("ab")}, 0);
    auto State = [](WORD w, std::initializer_list<LONG> params) {
        CQMToken tok(w);
        (void)tok.SetParamCount(UINT(params.size()));
        UINT i = 0;
        for (LONG l : params)
            (void)tok.SetParamInteger(i++, l);
        return EdtGraphicsLineState(&tok);
    };
    // The answers depend on whether an edit is open. Creating is accepted here and refused in the
    // table below, once an edit exists, while type and end change the other way round.
    EXPECT_EQ(State(0x0161, {0}), 0) << "create without a line edit";
    EXPECT_NE(State(0x0168, {0}), 0) << "type needs a line edit";
    EXPECT_NE(State(0x0167, {1}), 0) << "end needs a line edit";
    ASSERT_EQ(Run(0x0161, {0}), 0);
    struct ROW {
        const char* name;
        WORD w;
        std::vector<LONG> params;
        // 0 accepts the token; the other values refuse it. Vertical placement 8 needs a position:
        // {8, 100} gives 0, {8} gives 2 and {8, 100, 1} gives 3. Placement 1 needs none.
        // Horizontal placement 9 needs both columns, so {9, 0} gives 2. Styles 9 and 126 are
        // accepted and 10 is refused.
        int iAnswer;
    } rows[] = {
        {"create refused", 0x0161, {0}, 1},
        {"edit refused", 0x0163, {1}, 1},
        {"edit next refused", 0x0164, {0}, 1},
        {"delete allowed", 0x0162, {1}, 0},
        {"end save", 0x0167, {1}, 0},
        {"end 2", 0x0167, {2}, 1},
        {"type 1", 0x0168, {1}, 0},
        {"type 2", 0x0168, {2}, 1},
        {"vertical set with a position", 0x0169, {8, 100}, 0},
        {"vertical set without one", 0x0169, {8}, 2},
        {"vertical set with too many", 0x0169, {8, 100, 1}, 3},
        {"vertical top", 0x0169, {1}, 0},
        {"horizontal between columns", 0x016A, {9, 0, 2}, 0},
        {"horizontal between columns short", 0x016A, {9, 0}, 2},
        {"colour numbers", 0x016E, {}, 0},
        {"a number where the colour's name stands", 0x016E, {5}, 1},
        {"use colour 1", 0x016F, {1}, 0},
        {"use colour 3", 0x016F, {3}, 1},
        {"style 9", 0x0170, {9}, 0},
        {"style 126", 0x0170, {126}, 0},
        {"style 10", 0x0170, {10}, 1},
        {"spacing", 0x016B, {1, 2}, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // No command runs in this loop, so the edit opened above stays open for all the rows;
        // TearDown cancels it.
        CQMToken tok(row.w);
        (void)tok.SetParamCount(UINT(row.params.size()));
        for (UINT i = 0; i < row.params.size(); ++i)
            (void)tok.SetParamInteger(i, row.params[i]);
        EXPECT_EQ(EdtGraphicsLineState(&tok), row.iAnswer);
    }
}

TEST_F(GLineEdit, QueriesAnswerTheEditsLine)
{
    Make({Ch("ab"), Ch("cd")}, 1);
    // This query answers without a line edit as well, with 0; the next one gives no cell at all.
    EXPECT_EQ(Query(0x40DF), (std::pair<DWORD, LONG>{kTpTypeF, 0}));
    EXPECT_EQ(Query(0x40E1).first, 0u) << "no cells without a line edit";
    ASSERT_EQ(Run(0x0161, {0}), 0);
    // The thickness comes back as an integer while the line takes it from its style. Once the
    // command below sets 48, the same query answers with a measure, so a caller must look at the
    // type before using the value.
    EXPECT_EQ(Query(0x40E9), (std::pair<DWORD, LONG>{kTpInteger, 2})) << "thickness from the style";
    ASSERT_EQ(RunMeasures(0x016C, {48}), 0);
    ASSERT_EQ(Run(0x0169, {2}), 0);
    ASSERT_EQ(Run(0x016A, {9, 0, 3}), 0);
    {
        // The colour's five parameters: no name, red, green, blue, shading.
        CQMToken colour(0x016E);
        (void)colour.SetParamCount(5);
        const LONG al[] = {0x11, 0x22, 0x33, 0x50};
        // Cell i goes to parameter i + 1: parameter 0 is the place of the colour's name and stays
        // unset, so the numbers decide.
        for (UINT i = 0; i < 4; ++i)
            (void)colour.SetParamInteger(i + 1, al[i]);
        ASSERT_EQ(EdtGraphicsLineCommand(&colour), 0);
    }
    ASSERT_EQ(Run(0x016F, {0}), 0);
    // The values set above come back through the queries: placement 9 with column 3, thickness 48,
    // the colour's three parts with shading 0x50, and 0 for the colour choice. The length of 7800
    // is still the default.
    struct ROW {
        WORD w;
        DWORD dwType;
        LONG lValue;
    } rows[] = {
        {0x40E0, kTpTypeF, 1},       {0x40E1, kTpInteger, 0},     {0x40E2, kTpInteger, 2},
        {0x40E3, kTpTypeX, 1200},    {0x40E4, kTpInteger, 9},     {0x40E6, kTpTypeF, 3},
        {0x40E9, kTpTypeX, 48},      {0x40EA, kTpTypeX, 7800},    {0x40EB, kTpInteger, 0x11},
        {0x40EC, kTpInteger, 0x22},  {0x40ED, kTpInteger, 0x33},  {0x40EE, kTpInteger, 0x50},
        {0x40EF, kTpInteger, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.w);
        EXPECT_EQ(Query(row.w), (std::pair<DWORD, LONG>{row.dwType, row.lValue}));
    }
    int n = 0;
    // The name is a string, which Query's number can't carry, so the array is read and freed here.
    // The count is asserted before the first cell is touched.
    TOKENPARAM* pName = EdtGraphicsLineQuery(0x40F0, nullptr, 0, &n);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(pName[0].dwType, DWORD(kTpString));
    (void)EngParamArrayFree(pName);
}

TEST_F(GLineEdit, StyleCommandMovesTheStyleUse)
{
    Make({Ch("ab")}, 1);
    ASSERT_EQ(Run(0x0161, {0}), 0);
    // The id is kept because the style command replaces it in the record, and the old style's use
    // count is needed at the end.
    const WORD wSingle = g_eng.pGraphicsLine->line.wStyleId;
    ASSERT_EQ(Run(0x0170, {1}), 0);
    const WORD wDouble = g_eng.pGraphicsLine->line.wStyleId;
    EXPECT_NE(wDouble, wSingle);
    EXPECT_EQ(g_eng.pGraphicsLine->style.segments.size(), 2u) << "the double line's record";
    ASSERT_EQ(Run(0x0167, {1}), 0);
    // The code inserted at creation named the single style. Saving puts the double style's code in
    // its place, so the old style falls to 0 uses and the new one has a single use.
    EXPECT_EQ(Uses(wSingle), 0) << "the single line's code went";
    EXPECT_EQ(Uses(wDouble), 1) << "the code's use only: the line edit let go of its own";
}

TEST_F(GLineEdit, DeleteAndCutRemoveTheLineCopyKeepsIt)
{
    struct ROW {
        const char* name;
        WORD w;
        bool fOpen;
        bool fGone;
    } rows[] = {
        {"delete line 1", 0x0162, false, true},
        {"delete the edited line", 0x0182, true, true},
        {"cut", 0x0183, true, true},
        {"copy", 0x0184, true, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The last lines of the loop compare use counts with 0 or 1, which holds only if no line
        // from an earlier row is counted.
        FreshArea();
        const GLINE line = MakeSavedLine();
        const BYTES withLine = Text();
        if (row.fOpen) {
            ASSERT_EQ(Run(0x0163, {1}), 0);
        }
        EXPECT_EQ(Run(row.w, {1}), 0);
        if (row.w == 0x0183 || row.w == 0x0184) {
            EXPECT_NE(g_edtClip.bKind, 0) << "the line's code went to the clipboard";
        }
        // Copy leaves the line edit open.
        EXPECT_EQ(g_eng.pGraphicsLine != nullptr, !row.fGone);
        if (g_eng.pGraphicsLine != nullptr)
            EdtGraphicsLineEnd(FALSE);
        EXPECT_EQ(Text(), row.fGone ? Txt({Ch("ab"), Ch("cd")}) : withLine);
        if (!row.fOpen) {
            EXPECT_EQ(Cursor(), 0u) << "the insertion point back where it was";
        }
        // Removing the code must give back its uses of both packets. Copying leaves the line in
        // the text, so its uses stay at 1.
        EXPECT_EQ(Uses(line.wLinePacketId), row.fGone ? 0 : 1);
        EXPECT_EQ(Uses(line.wStyleId), row.fGone ? 0 : 1);
    }
}

// Deleting by number while another line is being edited must not disturb that edit, its unsaved
// changes or its handlers. Just the row that deletes the edited line itself may close it.
TEST_F(GLineEdit, DeleteWhileALineIsEditedLeavesThatEditOpen)
{
    struct ROW {
        const char* name;
        LONG lOpen;      // the line the line edit is open on
        LONG lDelete;    // the line the delete command names
        bool fStaysOpen; // the line edit is still open afterwards
        // Two bits: in the first row the first line goes, so 2 is left; when nothing is deleted
        // both bits are set, giving 3.
        int nKept;       // the lines in the text after the edit is saved: 1 first, 2 second, 3 both
        std::vector<WORD> notices;
    } rows[] = {
        {"the edited line", 1, 1, false, 2, {}},
        {"the line after the edited one", 1, 2, true, 1, {}},
        {"the line before the edited one", 2, 1, true, 2, {}},
        {"no such line", 1, 3, true, 3, {kGlNoticeNoLine}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        FreshArea();
        // "ab", a line 7800 long, "cd", a line 5000 long.
        Make({Ch("ab"), Ch("cd")}, 1);
        ASSERT_EQ(Run(0x0161, {0}), 0);
        const GLINE first = g_eng.pGraphicsLine->line;
        ASSERT_EQ(Run(0x0167, {1}), 0);
        // The second line is made at the end of the text, behind "cd", so its number is 2. Its
        // length of 5000 tells the two codes apart.
        MoveTo(DWORD(Text().size()));
        ASSERT_EQ(Run(0x0161, {0}), 0);
        ASSERT_EQ(RunMeasures(0x016D, {5000}), 0);
        const GLINE second = g_eng.pGraphicsLine->line;
        ASSERT_EQ(Run(0x0167, {1}), 0);
        ASSERT_EQ(Text(), Txt({Ch("ab"), Code(first), Ch("cd"), Code(second)}));

        ASSERT_EQ(Run(0x0163, {row.lOpen}), 0);
        // Kept to show later that the open edit is the same object, not one closed and opened
        // again, which could have lost the unsaved spacing.
        GLINEEDIT* pOpen = g_eng.pGraphicsLine;
        ASSERT_NE(pOpen, nullptr);
        // A change made before the delete must survive it.
        ASSERT_EQ(RunMeasures(0x016B, {240, 360}), 0);
        const DWORD dwAt = Cursor();
        (void)Notices();
        EngSeamCallsClear();
        EXPECT_EQ(Run(0x0162, {row.lDelete}), 0);
        EXPECT_EQ(Notices(), row.notices);
        // When the deleted line stands before the edited one, the insertion point's offset drops
        // by the length of the removed code, 56 bytes. Otherwise nothing before it changes and the
        // offset stays.
        const DWORD dwGone = row.lDelete < row.lOpen ? DWORD(Code(first).size()) : 0;
        EXPECT_EQ(Cursor(), dwAt - dwGone) << "the insertion point back where it was";
        ASSERT_EQ(g_eng.pGraphicsLine != nullptr, row.fStaysOpen);
        if (row.fStaysOpen) {
            EXPECT_EQ(g_eng.pGraphicsLine, pOpen) << "the same line edit";
            ASSERT_NE(BoxAttrHandlersTop(), nullptr);
            EXPECT_EQ(BoxAttrHandlersTop()->pfnCommand, EdtGraphicsLineCommand) << "its hooks stay pushed";
            ASSERT_EQ(Run(0x0167, {1}), 0);
        }
        EXPECT_EQ(g_eng.pGraphicsLine, nullptr);
        // The spacing of 240 and 360 belongs to whichever line was edited, and the save above must
        // have written it. If that line was deleted, its expected record is simply not used.
        GLINE firstAfter = first;
        GLINE secondAfter = second;
        (row.lOpen == 1 ? firstAfter : secondAfter).wSpaceAbove = 240;
        (row.lOpen == 1 ? firstAfter : secondAfter).wSpaceBelow = 360;
        BYTES want = Txt({Ch("ab")});
        if ((row.nKept & 1) != 0)
            want = Txt({want, Code(firstAfter)});
        want = Txt({want, Ch("cd")});
        if ((row.nKept & 2) != 0)
            want = Txt({want, Code(secondAfter)});
        EXPECT_EQ(Text(), want);
        // Turns the bits into a number of lines: 3 gives 1 + 1 = 2, and 2 gives 0 + 1 = 1. Both
        // lines use the same line packet and the same style, so this one number is checked against
        // three counts.
        const LONG cKept = (row.nKept & 1) + ((row.nKept & 2) >> 1);
        EXPECT_EQ(EdtGraphicsLineCount(), cKept);
        EXPECT_EQ(Uses(first.wLinePacketId), cKept) << "one use per line code";
        EXPECT_EQ(Uses(first.wStyleId), cKept) << "the codes' uses of their one style only";
    }
}

TEST_F(GLineEdit, EditNextAndPreviousFindTheNearestLine)
{
    const GLINE line = MakeSavedLine();
    const BYTES text = Text();
    MakeTextWith(text, 0);
    ASSERT_EQ(Run(0x0164, {0}), 0);
    ASSERT_NE(g_eng.pGraphicsLine, nullptr);
    // Opening leaves the insertion point at the line's code, which begins after the 2 bytes of
    // "ab". The search backwards from the end must arrive at the same place.
    EXPECT_EQ(Cursor(), 2u);
    ASSERT_EQ(Run(0x0167, {0}), 0);
    // Starts behind the line, so the previous-line command has to search backwards to find it.
    MakeTextWith(text, DWORD(text.size()));
    ASSERT_EQ(Run(0x0165, {0}), 0);
    ASSERT_NE(g_eng.pGraphicsLine, nullptr);
    EXPECT_EQ(Cursor(), 2u);
    EXPECT_EQ(Query(0x40E0), (std::pair<DWORD, LONG>{kTpTypeF, 1}));
    ASSERT_EQ(Run(0x0167, {0}), 0);
    MakeTextWith(text, DWORD(text.size()));
    (void)Notices();
    // From the end of the text there is no line further on. The search must not wrap round to the
    // first one, but queue the notice and open nothing.
    ASSERT_EQ(Run(0x0164, {0}), 0);
    EXPECT_EQ(g_eng.pGraphicsLine, nullptr);
    EXPECT_EQ(Notices(), std::vector<WORD>{kGlNoticeNoLine});
    (void)line;
}

// PositionMove as the tests answer it: the point's cells and the insertion point it started from
// are kept, and the insertion point goes to the end of the text.
std::vector<LONG> g_droppedAt;
DWORD g_dwDropFrom = 0;
int RecordDrop(CQMToken* pToken)
{
    // Read before the insertion point is moved below, as the test compares it with the offset from
    // before the move command.
    g_dwDropFrom = EngTextCursorOffset();
    g_droppedAt.clear();
    for (UINT i = 0; i < pToken->m_cParams; ++i)
        g_droppedAt.push_back(pToken->ParamValue(i));
    (void)EngTextMoveForward(EngTextLength() - EngTextCursorOffset());
    return 0;
}

TEST_F(GLineEdit, MovePlacesATooLongLineAtTheMargin)
{
    // The move command, 0x0171, issues 0x0180 to set the insertion point at the dropped point.
    // This handler stands in for it while the test runs, so the cells it is given can be checked.
    CTokTestHandler drop(0x0180, RecordDrop);
    g_droppedAt.clear();
    Make({Ch("ab"), B(kCodeHardReturn), Ch("cd")}, 1);
    DocPageList pages;
    DSPPAGE* pPage = pages.Add();
    // The normal view's measure: the page view's top is another.
    pPage->absTopNormal = 50000;
    pPage->absTopPage = 70000;
    pPage->pageWidth = 10200;
    pPage->paperHeight = 13200;
    pPage->pageMarginLeft = pPage->pageMarginRight = pPage->topAreaHeight = pPage->bottomAreaHeight = 1200;
    ASSERT_EQ(Run(0x0161, {0}), 0);
    // The page is 10200 wide with 1200 at either side, which leaves 7800. A line of 9000 can't fit
    // wherever it is dropped, and that brings in the case under test.
    ASSERT_EQ(RunMeasures(0x016D, {9000}), 0);
    const DWORD dwBefore = Cursor();
    CQMToken move(0x0171);
    (void)move.SetParamCount(3);
    (void)move.SetParamInteger(0, 1);
    (void)move.SetParamMeasure(1, 3000);
    (void)move.SetParamMeasure(2, 2000);
    ASSERT_EQ(EdtGraphicsLineCommand(&move), 0);
    EXPECT_GT(g_dwDropFrom, dwBefore) << "one line down before the drop";
    EXPECT_EQ(g_droppedAt, (std::vector<LONG>{3000, 50000 + 2000})) << "the dropped point of the page";
    EXPECT_EQ(Cursor(), EngTextLength()) << "the insertion point at the dropped point";
    // The edit's end mark must follow the insertion point to the place of the drop, because the
    // work range now reaches that far.
    EXPECT_EQ(EngMarkCompare(g_eng.pGraphicsLine->hEnd), 2) << "the end of the work range is marked there";
    const GLINE& l = g_eng.pGraphicsLine->line;
    EXPECT_EQ(l.bHorzPlace, kEdtPlaceSet);
    // The line was dropped 3000 across but is put at the left margin, 1200, and shortened to 10200
    // - 1200 - 1 - 1200 = 7799. The vertical position stays at the 2000 it was dropped at, as just
    // the width was too large.
    EXPECT_EQ(l.wHorzPos, 1200);
    EXPECT_EQ(l.wLength, 10200 - 1200 - 1 - 1200);
    EXPECT_EQ(l.bVertPlace, kEdtPlaceSet);
    EXPECT_EQ(l.wVertPos, 2000);
}

TEST_F(GLineEdit, QuickLinesMakesARealLine)
{
    // Stands in for the hard return that QuickLines issues as a command: it inserts the code and
    // steps the formatter over it.
    CTokTestHandler hardReturn(0x0055, [](CQMToken*) {
        EngInsertByte(kCodeHardReturn);
        (void)FmtCodeAdvance();
        return 0;
    });
    struct ROW {
        const char* name;
        std::u16string typed;
        size_t cSegments;
    } rows[] = {
        {"single", u"----", 1},
        {"double", u"--==", 2},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        FreshArea();
        const std::string typed(row.typed.begin(), row.typed.end());
        // There are three pieces, so index 3 puts the insertion point at the end, just behind the
        // typed characters, where it would be when Enter is pressed.
        Make({Ch("ab"), B(kCodeHardReturn), Ch(typed)}, 3);
        // The setting is switched on just for the call, so neither building the document nor the
        // checks run with it.
        g_eng.bAutoFlags2 = kEngAuto2QuickLines;
        const BYTE hMark = EngMarkSave();
        EXPECT_EQ(EdtQuickLines(hMark, reinterpret_cast<LPCWSTR16>(row.typed.c_str()), kEdtLinesReasonEnter), 1);
        g_eng.bAutoFlags2 = 0;
        EngMarkFree(hMark);
        EXPECT_EQ(g_eng.pGraphicsLine, nullptr) << "the line edit was ended";
        EXPECT_EQ(EdtGraphicsLineCount(), 1);
        // The line code stands in the text with its style.
        MoveTo(0);
        // Opening the line from the top of the text proves that a real code was left there. Its
        // style then tells the rows apart: one segment for the dashes, two where the equals signs
        // follow.
        ASSERT_EQ(Run(0x0164, {0}), 0);
        ASSERT_NE(g_eng.pGraphicsLine, nullptr);
        EXPECT_EQ(g_eng.pGraphicsLine->style.segments.size(), row.cSegments);
        EdtGraphicsLineEnd(FALSE);
    }
}

}  // namespace

namespace {

TEST_F(GLineEdit, CountLeavesOutTheLinesOfHiddenTexts)
{
    Make({Ch("ab")}, 0);
    const GLINE line = EdtGraphicsLineDefaults(false, 0, 0);
    const BYTES code = Code(line);
    const BYTES open = {kCodeBracket, 0, 1, 0, kCodeBracket};
    const BYTES close = {kCodeBracket, 1, 1, 0, kCodeBracket};
    // A hidden text: one line at level 0, one inside a deletion bracket.
    BYTES text = Txt({Ch("x"), code, open, code, close});
    // These 6 bytes and the 4-byte length added below make a 10-byte header, which is also the
    // value stored at offset 2. The text follows right after it, and the length is written low
    // byte first.
    BYTES packet = {1, 0, 10, 0, 0, 0};
    const DWORD cb = DWORD(text.size());
    packet.insert(packet.end(), {BYTE(cb), BYTE(cb >> 8), 0, 0});
    packet.insert(packet.end(), text.begin(), text.end());
    const DWORD dwLines = newPrefix(m_pArea, kEdtLinePacketType, 0, 2);
    ASSERT_NE(dwLines, 0u);
    // The line packet claims 3 uses. The count starts from that number, so no line code is needed
    // in the main text.
    ASSERT_EQ(setPrefixCount(m_pArea, dwLines, 3), 0);
    const DWORD dwHidden = newPrefix(m_pArea, 8, 0x02, 0);
    ASSERT_EQ(writePrefixData(m_pArea, dwHidden, 0, packet.data(), LONG(packet.size())), LONG(packet.size()));
    // 3 uses less the hidden text's line at level 0 leaves 2. The line inside the bracket isn't
    // subtracted.
    EXPECT_EQ(EdtGraphicsLineCount(), 2);
    // A directory whose piece runs past the packet counts nothing.
    packet[6] = 0xFF;
    ASSERT_EQ(writePrefixData(m_pArea, dwHidden, 0, packet.data(), LONG(packet.size())), LONG(packet.size()));
    EXPECT_EQ(EdtGraphicsLineCount(), 3);
    // Inside a sub-document the lines of its text are counted.
    Make({Ch("a"), code, Ch("b"), code}, 0);
    // In a sub-document the count comes from the codes in the text itself, 2 here, and not from
    // the packet's 3 uses.
    g_eng.doc.wContextKind = 1;
    EXPECT_EQ(EdtGraphicsLineCount(), 2);
    g_eng.doc.wContextKind = 0;
}

TEST_F(GLineEdit, CreatingWithoutAPacketAreaThrowsAndOpensNothing)
{
    Make({Ch("ab")}, 1);
    g_eng.pfx.pArea = nullptr;
    // Calls the create function directly, so the exception arrives here and its code can be
    // checked. Coming back without one is reported as a failure.
    try {
        (void)EdtGraphicsLineCreate(0);
        ADD_FAILURE() << "no exception";
    } catch (const CQuillmarkException& ex) {
        EXPECT_EQ(ex.GetCode(), 1);
    }
    // Put back before the remaining checks, and for TearDown, which needs an area again.
    g_eng.pfx.pArea = m_pArea;
    EXPECT_EQ(g_eng.pGraphicsLine, nullptr);
    EXPECT_EQ(Text(), Ch("ab"));
}

TEST_F(GLineEdit, PassOnModeLeavesTheHooksAlone)
{
    Make({Ch("ab")}, 1);
    g_eng.bPassOn = 1;
    EngSeamCallsClear();
    ASSERT_EQ(Run(0x0161, {0}), 0);
    ASSERT_NE(g_eng.pGraphicsLine, nullptr);
    ASSERT_EQ(Run(0x0167, {1}), 0);
    EXPECT_EQ(g_eng.pGraphicsLine, nullptr) << "only the line edit is freed";
    // With bPassOn set the line edit opens and ends as usual, but the attribute handlers are
    // neither pushed on creation nor removed at the end.
    EXPECT_EQ(BoxAttrHandlersTop(), nullptr) << "nothing was pushed";
    g_eng.bPassOn = 0;
}

}  // namespace

namespace {

TEST_F(GLineEdit, OpeningScrollsTheLineIntoView)
{
    MakeSavedLine();
    DocPageList pages;
    DSPPAGE* pPage = pages.Add();
    // The page view's measure: the normal view's top is another.
    pPage->absTopNormal = 5000;
    pPage->absTopPage = 20000;
    pPage->pageWidth = 10200;
    pPage->pageMarginLeft = pPage->topAreaHeight = 1200;
    // In the page view the line lies at 20000 + 1200 = 21200. Measured from the normal view's top
    // it would be 6200, and scrolling there would fail the checks below.
    m_view.wViewMode = kVwViewPage;
    m_view.ops = &VwViewOpsTemplate();   // scrolling moves the positions
    m_view.lDocHeight = 100000;
    m_view.lDocWidth = 10200;
    m_view.lVisibleHeight = 3000;
    m_view.lVisibleWidth = 10200;
    // At the start the view shows 0 to 3000, so the line at 21200 is far out of sight and the
    // command has to scroll.
    m_view.lTopPos = 0;
    ASSERT_EQ(Run(0x0163, {1}), 0);
    ASSERT_NE(g_eng.pGraphicsLine, nullptr);
    // The line stands at the top margin of the page that starts 20000 down.
    EXPECT_LE(m_view.lTopPos, 21200);
    // The visible part must also reach past the line's lower edge, 21200 + 16 for its thickness,
    // so that the whole line shows and not just its top.
    EXPECT_GE(m_view.lTopPos + m_view.lVisibleHeight, 21200 + 16);
    EdtGraphicsLineEnd(FALSE);
    // The view goes back to having no operations and no mode, as it was given both just for this
    // test.
    m_view.ops = nullptr;
    m_view.wViewMode = 0;
}

}  // namespace

namespace {

// With every marker in use the insertion is refused: no line, no packet, no line edit.
TEST_F(GLineEdit, ARefusedInsertionLeavesNoLineAndNoPacket)
{
    Make({Ch("ab")}, 1);
    std::vector<BYTE> held;
    // Takes markers until the engine answers kEngMarkNone. They are kept in a list because each
    // has to be freed again at the end.
    for (BYTE h = EngMarkSave(); h != kEngMarkNone; h = EngMarkSave())
        held.push_back(h);
    // The answer of 1 reports the refusal; there is no exception here, unlike the case without a
    // packet area.
    EXPECT_EQ(EdtGraphicsLineCreate(0), 1);
    EXPECT_EQ(g_eng.pGraphicsLine, nullptr);
    EXPECT_EQ(Text(), Ch("ab"));
    EXPECT_EQ(LinePacket(), 0u) << "the packet made for the line went again";
    // The markers are shared engine state: without this the tests that follow would find none
    // free.
    for (BYTE h : held)
        EngMarkFree(h);
}

}  // namespace

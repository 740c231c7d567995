// validators_test.cpp: the parameter validators of product commands: their rules by row, the
// reading of cells a token does not carry or that hold texts and pointers, the data that names
// them, and that running them changes and reports nothing.
#include "core/validators.h"

#include "boxes/boxcheck.h"
#include "commands/seams.h"
#include "core/cmdspace.h"
#include "core/cmdtables.h"
#include "core/errreport.h"
#include "engine/engstate.h"
#include "format/breaks/tblstate.h"
#include "tables/seams.h"
#include "valtest.h"

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace {

// Commands without a usable name are written as hexadecimal numbers in the tables below. Only a
// lower-case "0x" prefix is recognised, as in "0x01CB", which becomes 459; other text is looked up
// as a command name.
WORD ResolveCmd(const char* psz)
{
    if (psz[0] == '0' && psz[1] == 'x')
        return static_cast<WORD>(std::strtoul(psz, nullptr, 16));
    return CmdNumber(psz);
}

// The validator the command data gives a product command; the test fails without one.
int RunValidator(const char* pszCmd, std::initializer_list<TESTCELL> cells)
{
    const WORD w = ResolveCmd(pszCmd);
    // The validator is called directly through the command's entry, without dispatching the token,
    // so the command itself does not run. The token still carries the command's own number.
    const CMDENTRY* pEntry = TokProductEntry(w);
    if (pEntry == nullptr || pEntry->pfnValidator == nullptr) {
        // ADD_FAILURE is used because the ASSERT macros return without a value and cannot stand in
        // a function that returns int. No row expects -1, so the caller's comparison fails as well
        // and its trace names the row.
        ADD_FAILURE() << pszCmd << " has no validator";
        return -1;
    }
    CQMToken tok(w);
    FillToken(tok, cells);
    return pEntry->pfnValidator(&tok);
}

class Validators : public ::testing::Test {
protected:
    // Puts back the state that decides some validators' answers: the selection, the sub-structure
    // edit and the two seam blocks. It does not touch the selection anchor, the table state bits
    // or g_fmtTbl, so a test that changes those must restore them itself.
    void SetUp() override
    {
        g_eng.doc.wSelection = 0;
        g_eng.bSubstructEdit = 0;
        g_tblSeams = {};
        g_edtSeams = {};
    }
    // Running the same reset afterwards keeps a selection or an open edit from reaching tests
    // outside this fixture.
    void TearDown() override { SetUp(); }
};

struct VALROW {
    const char* name;
    const char* cmd;
    // An initializer_list only refers to its elements. They live as long as the rows array because
    // that array is brace-initialised in place; a VALROW copied out of it would not keep them
    // alive.
    std::initializer_list<TESTCELL> cells;
    // 0 means accepted. Otherwise the value commonly is the index of the refused cell plus one, as
    // 9 for cell 8 of DocInitialFont. Some validators answer for a group instead:
    // TableCellFillColors gives 1 although the bad cell is cell 6.
    int nExpected;
};

TEST_F(Validators, RulesByRow)
{
    // Several rows pin how a value is narrowed before its range is checked. TableCreate keeps 16
    // bits: 0x10040 becomes 64 and passes, 0x10000 becomes 0 and is refused as cell 1, giving 2.
    // The digits commands keep the low byte, so 0x10F counts as 15 and passes where 16 fails. The
    // skew drops the fraction: 70.9 becomes 70 and passes, -71.2 becomes -71 and fails. An
    // unfilled cell can read as 0, which Justification accepts and PosFunction refuses, while a
    // missing cell is fine for PageNumberMethod but not for SearchWrap.
    const VALROW rows[] = {
        {"StyleCreate p1 0", "StyleCreate", {CI(0), CI(0)}, 2},
        {"StyleCreate p1 3 alone", "StyleCreate", {CI(0), CI(3)}, 0},
        {"StyleCreate optional p3 out", "StyleCreate", {CI(0), CI(3), CI(1), CI(3)}, 4},
        {"StyleCreate too short", "StyleCreate", {CI(0)}, 2},
        {"Appearance none", "AttributeAppearanceOn", {}, 1},
        {"Appearance 8 20", "AttributeAppearanceOn", {CI(8), CI(20)}, 2},
        {"Appearance 7 16", "AttributeAppearanceToggle", {CE(7), CI(16)}, 0},
        {"Appearance enum", "AttributeAppearanceOff", {CI(9), CC(9)}, 2},
        {"Appearance unfilled", "AttributeAppearanceOn", {CNone()}, 1},
        {"Note method 0", "FootnoteNumberMethod", {CI(0)}, 0},
        {"Note method 69", "FootnoteNumberMethod", {CI(69)}, 0},
        {"Note method 196", "EndnoteNumberMethod", {CI(196)}, 0},
        {"Note method 6", "FootnoteNumberMethod", {CI(6)}, 1},
        {"Note method 131", "FootnoteNumberMethod", {CI(131)}, 1},
        {"Page method absent", "PageNumberMethod", {}, 0},
        {"Page method 131", "PageNumberMethod", {CI(131)}, 1},
        {"Skew -70", "TableSkewRow", {CI(-70)}, 0},
        {"Skew 71", "TableSkewRow", {CI(71)}, 1},
        {"Skew text", "TableSkewRow", {CQ(kTestTextFive)}, 1},
        {"Skew real is not a range type", "TableSkewRow", {CJ(5.0)}, 1},
        {"Skew centimetres truncated", "TableSkewRow", {CD(70.9)}, 0},
        {"Skew centimetres -71", "TableSkewRow", {CD(-71.2)}, 1},
        {"Skew not a number", "TableSkewRow", {CD(std::numeric_limits<double>::quiet_NaN())}, 1},
        {"Skew huge", "TableSkewRow", {CD(1e12)}, 1},
        {"Skew missing", "TableSkewRow", {}, 1},
        {"Skew column p1", "TableSkewColumn", {CI(1), CI(-71)}, 2},
        {"Shade 100", "TextShade", {CU(100)}, 0},
        {"Sort two", "Sort", {CI(1), CI(1)}, 0},
        {"Sort p2 2", "Sort", {CI(1), CI(1), CI(2)}, 3},
        {"TableCreate 65", "TableCreate", {CI(65), CI(1)}, 1},
        {"TableCreate 64 0", "TableCreate", {CI(64), CI(0)}, 2},
        {"TableCreate 64 3", "TableCreate", {CI(64), CI(3)}, 0},
        {"TableCreate 16-bit cut", "TableCreate", {CI(0x10040), CI(0x10000)}, 2},
        {"TableCreate one cell", "TableCreate", {CI(5)}, 2},
        {"SelectOn 3", "SelectOn", {CI(3)}, 1},
        {"SelectOn 256", "SelectOn", {CI(256)}, 0},
        {"SelectOn nothing", "SelectOn", {}, 1},
        {"SelectOn pointer", "BlockOn", {CP()}, 1},
        {"PosFunction 128", "PosFunction", {CI(128)}, 0},
        {"PosFunction 224", "PosFunction", {CI(224)}, 0},
        {"PosFunction 130", "PosFunction", {CI(130)}, 1},
        {"PosFunction unfilled reads 0", "PosFunction", {CNone()}, 1},
        {"MergeCode 29", "MergeCode", {CI(29)}, 0},
        {"MergeCode 30", "MergeCode", {CI(30)}, 1},
        {"MergeCode 32", "MergeCode", {CI(32)}, 0},
        {"MergeCode 148", "MergeCode", {CI(148)}, 0},
        {"MergeCode 49", "MergeCode", {CI(49)}, 1},
        {"MergeCode 150", "MergeCode", {CI(150)}, 1},
        {"Attr on 15", "TableAttributeOn", {CI(15)}, 0},
        {"Attr on 16", "TableCellAttributeOn", {CI(0), CI(16)}, 2},
        {"Attr off 16", "TableAttributeOff", {CI(16)}, 0},
        {"Attr off 17", "TableColumnAttributeOff", {CI(17)}, 1},
        {"Digits low byte 15", "TableNumberDecimalDigits", {CI(0x10F)}, 0},
        {"Digits 16", "TableNumberDecimalDigits", {CI(16)}, 1},
        {"Digits text", "TableNumberDecimalDigits", {CQ(kTestTextA)}, 1},
        {"Date 17", "TableNumberDateFormat", {CI(17)}, 0},
        {"Date 18", "TableNumberDateFormat", {CI(18)}, 1},
        {"Formula 4 text", "TableCopyFormula", {CI(4), CQ(kTestTextA)}, 0},
        {"Formula 4 number", "TableCopyFormula", {CI(4), CI(1)}, 2},
        {"Formula 2 zero", "TableCopyFormula", {CI(2), CI(0)}, 2},
        {"Formula 2 one", "TableCopyFormula", {CI(2), CI(1)}, 0},
        {"Formula 2 missing p1", "TableCopyFormula", {CI(2)}, 2},
        {"Formula 5", "TableCopyFormula", {CI(5), CI(1)}, 1},
        {"Formula text kind", "TableCopyFormula", {CQ(kTestTextA)}, 1},
        {"Line colour group", "TableCellLineColor", {CQ(kTestTextA), CC(1), CNone(), CC(3)}, 0},
        {"Line colour not text", "TableDefaultLineColor", {CI(1)}, 1},
        {"Line colour not enum", "TableCellLineColor", {CQ(kTestTextA), CI(3)}, 1},
        {"Fill colours both", "TableCellFillColors", {CQ(kTestTextA), CC(1), CC(1), CC(1), CC(1), CQ(kTestTextA), CC(2)}, 0},
        {"Fill colours second bad", "TableCellFillColors", {CNone(), CNone(), CNone(), CNone(), CNone(), CNone(), CI(2)}, 1},
        {"Second fill, no edit open", "TableSecondFillColors", {}, 1},
        {"Style delete", "StyleDelete", {CE(17), CI(4)}, 0},
        {"Style delete style 200", "StyleDelete", {CE(200), CI(4)}, 1},
        {"Style delete style by enum", "StyleDelete", {CC(200), CI(4)}, 0},
        {"Style delete p1 6", "StyleDelete", {CI(236), CI(6)}, 2},
        {"Style off p1 not 1", "StyleOff", {CI(0), CI(2)}, 2},
        {"Pos page p4 2", "PosPage", {CI(0), CI(0), CI(0), CI(0), CI(2)}, 5},
        {"Pos page p4 unfilled", "PosPage", {CI(0), CI(0), CI(0), CI(0), CNone()}, 0},
        {"Justification unfilled reads 0", "Justification", {CNone()}, 0},
        {"Justification 6", "Justification", {CI(6)}, 1},
        {"Justification pointer", "Justification", {CP()}, 1},
        {"Flag 1", "SearchWrap", {CI(1)}, 0},
        {"Flag 2", "SearchWrap", {CI(2)}, 1},
        {"Flag missing", "SearchWrap", {}, 1},
        {"Initial font p8 83", "DocInitialFont", {CNone(), CNone(), CI(5), CNone(), CNone(), CNone(), CNone(), CNone(), CI(83)}, 0},
        {"Initial font p8 84", "DocInitialFont", {CNone(), CNone(), CI(5), CNone(), CNone(), CNone(), CNone(), CNone(), CI(84)}, 9},
        {"0x01CB p4", "0x01CB", {CI(0), CNone(), CI(4), CNone(), CI(5)}, 5},
        {"Print options 0x00FD p6", "0x00FD", {CNone(), CNone(), CNone(), CNone(), CNone(), CI(2), CI(2)}, 7},
        {"Line kind 847", "0x00ED", {CI(0), CI(847)}, 0},
        {"Line kind 848", "0x00ED", {CI(0), CI(848)}, 2},
        {"Character a", "PosCharacter", {CQ(kTestTextA)}, 0},
        {"Character empty text", "PosCharacter", {CQ(kTestTextEmpty)}, 1},
        {"Character from a number", "0x00AD", {CI(65)}, 1},
        {"Character unfilled", "0x0278", {CNone()}, 1},
        {"Character no cell", "0x00AE", {}, 1},
        {"Typed pair", "0x00C4", {CQ(kTestTextA), CC(1)}, 0},
        {"Typed pair p1 not enum", "0x00C4", {CQ(kTestTextA), CI(1)}, 2},
        {"Typed pair one cell", "0x00C4", {CQ(kTestTextA)}, 1},
        {"Typed pair number", "0x00C4", {CI(97), CC(1)}, 1},
    };
    for (const VALROW& row : rows) {
        SCOPED_TRACE(row.name);
        // EXPECT lets the remaining rows run after a mismatch, and the trace adds the failing
        // row's name to the message.
        EXPECT_EQ(RunValidator(row.cmd, row.cells), row.nExpected);
    }
}

TEST_F(Validators, StateRules)
{
    // Nothing to leave while no sub-structure is edited.
    EXPECT_EQ(RunValidator("SubstructureExit", {}), 1);
    // With an edit open the cells decide. No cell at all or 15 passes and 2 is refused. The type
    // counts too: a CE cell holding 1 is refused as the first cell, whereas CI(1) there gets past
    // it and the answer 2 points at the second cell.
    g_eng.bSubstructEdit = 1;
    EXPECT_EQ(RunValidator("SubstructureExit", {}), 0);
    EXPECT_EQ(RunValidator("SubstructureExit", {CI(1), CI(1)}), 2);
    EXPECT_EQ(RunValidator("SubstructureExit", {CI(15)}), 0);
    EXPECT_EQ(RunValidator("SubstructureExit", {CI(2)}), 1);
    EXPECT_EQ(RunValidator("SubstructureExit", {CE(1)}), 1);

    // The same command is refused in RulesByRow while no fill edit is open. Opening one does not
    // switch off the cell checks, as the plain number in the second call shows.
    g_tblSeams.fFillEditOpen = TRUE;
    EXPECT_EQ(RunValidator("TableSecondFillColors", {CQ(kTestTextA), CC(1)}), 0);
    EXPECT_EQ(RunValidator("TableSecondFillColors", {CI(1)}), 1);

    // A named region: the selection begun in table 7 and the insertion point in table 9, then
    // in table 7, then outside every table; begun outside a table with the insertion point out
    // too.
    g_eng.doc.selAnchor.fInTable = 1;
    g_eng.doc.selAnchor.wCellId = 7;
    // The insertion point's place is held in two parts: the kEngTableIn bit says whether it is in
    // a table, and packetIds[0] says in which. The anchor has the same pair in fInTable and
    // wCellId.
    g_eng.doc.bTableState |= kEngTableIn;
    g_fmtTbl.packetIds[0] = 9;
    EXPECT_EQ(RunValidator("InsertNamedRegion", {}), 0);   // nothing selected
    // From here on the two places are compared. Table 7 against table 9 is refused, although the
    // same pair passed one line earlier with no selection.
    g_eng.doc.wSelection = 1;
    EXPECT_EQ(RunValidator("InsertNamedRegion", {}), 1);
    g_fmtTbl.packetIds[0] = 7;
    EXPECT_EQ(RunValidator("InsertNamedRegion", {}), 0);
    // packetIds[0] keeps the 7 that equals the anchor's table. The refusal therefore has to come
    // from the cleared bit, not from comparing the ids.
    g_eng.doc.bTableState &= BYTE(~kEngTableIn);
    EXPECT_EQ(RunValidator("InsertNamedRegion", {}), 1) << "the selection leaves its table";
    // Now neither end is in a table, so the region is accepted even though packetIds[0] still
    // holds 7 and the anchor's id is 0.
    g_eng.doc.selAnchor.fInTable = 0;
    g_eng.doc.selAnchor.wCellId = 0;
    EXPECT_EQ(RunValidator("InsertNamedRegion", {}), 0);
    // The fixture's reset leaves this id alone, so it is put back by hand, as the anchor and the
    // table bit were above.
    g_fmtTbl.packetIds[0] = 0;
}

// The commands of one row share one validator, which is not the per-box one.
TEST(ValidatorData, RowsShareTheirValidator)
{
    // Each string is one group, its names separated by exactly one space; a doubled space would
    // produce an empty name and look that up. The last group is three literals joined by the
    // compiler, so the space at the end of the first two pieces is needed: without it
    // BorderTopLine and BorderBottomLine would run together into one unknown name.
    const char* const groups[] = {
    "0x00C4",
    "AttributeAppearanceOn AttributeAppearanceOff AttributeAppearanceToggle",
    "PosCharacter 0x00AD 0x00AE 0x0278",
    "PosFunction",
    "PosPage",
    "FootnoteSeparatorLine",
    "CrossRefMarkReference",
    "FootnoteRestartEachPage FootnoteContinuedMessage FootnotePosition EndnotePlacement UnderlineSpaces UnderlineTabs PrinterCommand BoxStyleEnd 0x0121 BoxStaysOnPage BoxOverlap BoxContentPreserveAspectRatio BoxChangeLineHeight BoxImageInvertColors BoxImageMonochrome BoxImageShowBackground BoxImageFlipX BoxImageFlipY BoxImageHalfToneOptions SortAction SortCaseOrder DisplayPitch MergeBlankField SearchWrap SearchCaseSensitive SearchFindWholeWordsOnly ReplaceConfirm SearchInSelection ReplaceWithCase SpreadsheetUpdateOnRetrieve SpreadsheetShowLinkCode TableHeader TableBorderEditEnd TableCellUseColumnAttribute TableCellUseColumnJust TableCellLock TableCellIgnoreCalculation TableColumnFixedWidth TableCellNumberRound TableCellNumberUseCommas TableCellNumberUseCurrency TableCellNumberAlignCurrency TableCellUseColumnNumberType TableColumnNumberRound TableColumnNumberUseCommas TableColumnNumberUseCurrency TableColumnNumberAlignCurrency TableNumberRound TableNumberUseCommas TableNumberUseCurrency TableNumberAlignCurrency TableColumnsFixedWidth TableRowNumberOfLines FloatingCellNumberRound FloatingCellNumberUseCommas FloatingCellNumberUseCurrency FloatingCellNumAlignCurrency TableDisableCellLocks OutlineStyleNumbersOnly OutlineStyleEditEnd SortUndo 0x034A TableInsertAutoRow SearchWordForms 0x038D 0x0396 0x0397 TableUpdateAssociatedCharts TableRowCanSpanPages TableSkewRowText TableSkewJoinCorners TableSkewColumnText 0x046A",
    "DocInitialFont",
    "AttributeRelativeSize AttributeRelativeSizeToggle Justification 0x00C2 TableCellJustification TableColumnJustification TableFormatJustification TableDeleteTable",
    "StyleOff",
    "StyleCreate",
    "StyleDelete",
    "OutlineStyleDelete StyleEditBegin",
    "StyleType",
    "StyleEnterKeySetting",
    "StyleRetrieve OutlineStyleRetrieve StyleSave OutlineStyleSave",
    "StyleCopy OutlineStyleCopy",
    "OutputOption",
    "OutputOptionsOffsetJogger",
    "0x00FB",
    "0x00FD",
    "PrintCopiesBy",
    "BoxStyleCopy",
    "LineStyleCopy FillStyleCopy",
    "BorderStyleCopy",
    "0x011E BoxCounter",
    "BoxCaptionPosition",
    "BoxContentPosition",
    "BoxAttachTo",
    "BoxHorizontalAlignment",
    "BoxVerticalAlignment",
    "BoxContentType",
    "BoxTextFlow",
    "BoxImageDitherMethod",
    "HypertextCreate HypertextEdit",
    "SortType TablePosition",
    "Sort",
    "IndexDefinition",
    "TOADefinition TOADefinitionCreate",
    "GenerateDoc",
    "DisplayMode",
    "MergeCode",
    "0x01CB",
    "ForcePage PrintInkColor BoxImageRetrieve BoxImageFill MergeSelect MergeCodesDisplayEdit MergeCodesDisplayRun PasteSpecial TableCellNumberNegativeNumber TableColumnNumberNegNumber TableNumberNegativeNumber TableRowHeight FloatingCellNumberNegNumber 0x0309",
    "MergeFileType",
    "0x01DD",
    "0x01DF",
    "0x01DB 0x01DC 0x01DE 0x01E0 0x01E1 0x01E2 0x01E3 0x01E5 0x01E6 0x01E7",
    "ListDefinition ListDefinitionCreate",
    "ListDefinitionEditBox",
    "ListDefinitionMode TOADefinitionMode",
    "TOADefinitionUnderline TOADefinitionCombine 0x0206 0x0465",
    "DoubleSidedPrint",
    "FootnoteNumberMethod EndnoteNumberMethod",
    "TableCellLine",
    "TableInsertColumn",
    "SetDocumentMapping TableInsertRow",
    "TableMove TableRetrieve",
    "TableCopy",
    "TableCellCopy",
    "TableCellVerticalAlignment",
    "TableNameAdd",
    "TableSelectOn",
    "OutlineStyleEditBegin",
    "ListDefinitionStyle TOADefinitionStyle OutlineStyleLevel",
    "TableApplyStyle",
    "Binding ColumnsDefinition PrintTextQuality PrintGraphicsQuality BoxCaptionRotation BoxTextAngle DocCompareRemoveRedline RedlineMethod TableConvertFrom TableAlternateFillSet TableCellDiagonalLine TableCellRotateContents",
    "TextShade ChangeWatermarkTextShade",
    "TableSkewRow",
    "TableSkewColumn",
    "TableSquareSkewedRow",
    "0x0466",
    "0x046B 0x046C",
    "AttributePosition AttributePositionToggle",
    "PageNumberMethod SecondaryPageNumberMethod ChapterNumberMethod VolumeNumberMethod 0x0080 LineNumberingMethod TotalPagesMethod",
    "InsertNamedRegion",
    "StyleCodes Hypertext CommentsDisplaySetup OutlineBarSetup TabLeft TabRight TabCenter TabDecimal Backup PrintSuppressedBoxes DisplaySuppressedBoxes 0x0468",
    "0x011C 0x011D",
    "BoxFill TableFill TableCellFillStyle TableDefaultLine TableSecondFill",
    "0x00ED 0x00EE 0x00F0",
    "BoxCaptionInitialStyle BoxCaptionNumberStyle BoxTextDefaultStyle OutlineBeginNew",
    "OutlineStyleSelect",
    "BoxStyleSave BoxStyleRetrieve LineStyleSave LineStyleRetrieve FillStyleSave FillStyleRetrieve BorderStyleSave BorderStyleRetrieve BoxStyleCreate OutlineStyleCreate TableStyleSave TableStyleRetrieve",
    "TableCellNumberFormat TableColumnNumberFormat TableNumberFormat FloatingCellNumberFormat",
    "TableCellNumberSelectCurrency TableColumnNumberSelCurrency TableNumberSelectCurrency FloatingCellNumSelectCurrency",
    "BoxBorder TableBorder",
    "SelectOn BlockOn SelectOnEmptyDoc",
    "StyleSystemOn",
    "BoxStyleEdit",
    "0x0119 BoxChangeStyle",
    "SubstructureExit",
    "TableCreate",
    "0x046D",
    "TableSplitColumn TableSplitRow TableDeleteColumn 0x02A3",
    "TableDefaultLineColor TableCellLineColor",
    "TableCellFillColors",
    "TableSecondFillColors",
    "TableCellAttributeOff TableColumnAttributeOff TableAttributeOff",
    "TableCellAttributeOn TableColumnAttributeOn TableAttributeOn",
    "TableColumnDecimalAlignDigits TableCellNumberDecimalDigits TableColumnNumberDecimalDigits TableNumberDecimalDigits TableDecimalAlignmentDigits FloatingCellNumberDecDigits",
    "TableCellNumberDateFormat TableColumnNumberDateFormat TableNumberDateFormat FloatingCellNumberDateFormat",
    "TableCopyFormula",
    "0x0161 0x0162 GraphicsLineUpdateDisplay 0x0167 GraphicsLineType GraphicsLineStyle 0x0171",
    "DeleteObject 0x0183 0x0184 FillColors FillSetQMG2 FillSetGradient BorderCornerRadius BorderSetSpacing "
    "BorderInsideSpacing BorderOutsideSpacing BorderDropShadow BorderLeftLine BorderRightLine BorderTopLine "
    "BorderBottomLine BorderSeparatorLine BorderColor BorderUseBorderColor BorderFillColors",
    };
    // One validator per group is enough here, because the loop compares the other commands of the
    // group with it.
    std::set<TOKVALIDATOR> seen;
    for (const char* pszGroup : groups) {
        SCOPED_TRACE(pszGroup);
        std::string strGroup(pszGroup);
        TOKVALIDATOR pfnRow = nullptr;
        size_t pos = 0;
        // For "BoxFill TableFill" the first space is at 7, which gives the name at 0 to 6 and
        // moves pos to 8. The second search finds no space, end becomes the length 17, and pos =
        // 18 ends the loop.
        while (pos < strGroup.size()) {
            size_t end = strGroup.find(' ', pos);
            // This must come before pos is moved on: npos + 1 wraps round to 0, and the loop would
            // start the group again without end.
            if (end == std::string::npos)
                end = strGroup.size();
            const std::string strName = strGroup.substr(pos, end - pos);
            pos = end + 1;
            const CMDENTRY* pEntry = TokProductEntry(ResolveCmd(strName.c_str()));
            // Both checks must stop the test rather than go on: the entry is dereferenced next,
            // and a null validator would leave pfnRow unset for the following name.
            ASSERT_NE(pEntry, nullptr) << strName;
            ASSERT_NE(pEntry->pfnValidator, nullptr) << strName;
            // The first name of a group sets the reference, so it is compared with itself; a
            // mismatch is reported against a later name even when the first one is the odd one
            // out.
            if (pfnRow == nullptr)
                pfnRow = pEntry->pfnValidator;
            EXPECT_EQ(pEntry->pfnValidator, pfnRow) << strName;
        }
        seen.insert(pfnRow);
    }
    // Box commands do occur in the groups, but each of those groups must have a validator of its
    // own kind rather than the general per-box function.
    EXPECT_EQ(seen.count(&BoxValidatePerBox), 0u);
    // Two style rows check their group's parameters and then ask the SGML layer: their own state.
    for (const auto& [pszRow, pszGroup] : {std::pair{"StyleEditEnd", "FootnoteRestartEachPage"},
                                           std::pair{"StyleLinkTo", "BoxCaptionInitialStyle"}}) {
        SCOPED_TRACE(pszRow);
        const CMDENTRY* pRow = TokProductEntry(ResolveCmd(pszRow));
        const CMDENTRY* pGroup = TokProductEntry(ResolveCmd(pszGroup));
        ASSERT_NE(pRow, nullptr);
        ASSERT_NE(pGroup, nullptr);
        ASSERT_NE(pRow->pfnValidator, nullptr);
        // Only the function pointers are compared. The group's command is a sample whose own
        // validator was tied to the rest of its group above.
        EXPECT_NE(pRow->pfnValidator, pGroup->pfnValidator);
    }
}

// A token's state as bytes: its fields, its cells, and the texts its cells point at.
std::vector<BYTE> TokenBytes(const CQMToken& tok)
{
    std::vector<BYTE> v;
    // Appends raw bytes. Fields are added one by one, so what the token holds beyond those named
    // here is not part of the comparison.
    auto add = [&v](const void* p, size_t cb) {
        const auto* pb = static_cast<const BYTE*>(p);
        v.insert(v.end(), pb, pb + cb);
    };
    add(&tok.m_dwOrigin, sizeof tok.m_dwOrigin);
    add(&tok.m_dwType, sizeof tok.m_dwType);
    add(&tok.m_dwFlagsA, sizeof tok.m_dwFlagsA);
    add(&tok.m_dwFlagsB, sizeof tok.m_dwFlagsB);
    add(&tok.m_lResult, sizeof tok.m_lResult);
    add(&tok.m_cParams, sizeof tok.m_cParams);
    add(&tok.m_wNumber, sizeof tok.m_wNumber);
    add(&tok.m_cbResult, sizeof tok.m_cbResult);
    add(&tok.m_pResult, sizeof tok.m_pResult);
    // The address of the cell array is recorded as well as its contents, so a validator that
    // swapped in an equal copy of the cells would still be noticed.
    add(&tok.m_pParams, sizeof tok.m_pParams);
    for (UINT i = 0; i < tok.m_cParams; ++i) {
        // The whole cell goes in, with its type, flags and value; for a text that covers the
        // pointer but not the characters behind it, which the next block adds.
        add(&tok.Param(i), sizeof(TOKENPARAM));
        // The order matters: the cell must be present and hold a string before its pointer may be
        // read as text. The terminating zero is not stored, so an empty text adds nothing.
        if (tok.HasParam(i) && tok.ParamIsString(i)) {
            const auto* pwz = static_cast<const WCHAR16*>(tok.ParamPointer(i));
            for (; *pwz != 0; ++pwz)
                add(pwz, sizeof *pwz);
        }
    }
    return v;
}

// Every validator the data names, over tokens of every shape, in every state it reads: the
// token, the engine state and the stand-ins stay byte for byte, and nothing is reported.
TEST_F(Validators, ChangeAndReportNothing)
{
    // Many commands share a validator, so the set counts distinct functions. It serves only the
    // size check below; the main loop goes by command number and runs a shared validator once for
    // each of its commands.
    std::set<TOKVALIDATOR> validators;
    for (const CMDENTRY& e : g_cmdEntries) {
        if (e.pfnValidator != nullptr)
            validators.insert(e.pfnValidator);
    }
    // Guards against an empty or badly shortened table, with which the loops below would check
    // little or nothing and still pass.
    ASSERT_GT(validators.size(), 100u);
    // The shapes go from no cells to ten, and take in unfilled cells, a pointer, fractional and
    // negative values, the two ends of the LONG range and empty texts. With eight shapes and two
    // states, each command that has a validator is run 16 times.
    const std::initializer_list<TESTCELL> shapes[] = {
        {},
        {CI(0)},
        {CI(1), CI(3), CI(1), CI(2), CI(4), CI(1), CI(1), CI(1), CI(1), CI(1)},
        {CQ(kTestTextA), CC(1), CC(2), CC(3), CC(4), CQ(kTestTextA)},
        {CNone(), CNone(), CNone()},
        {CP(), CD(2.5), CJ(-1.5), CU(7), CE(-70)},
        {CI(-1), CI(0x7FFFFFFF), CI(static_cast<LONG>(0x80000000))},
        {CQ(kTestTextEmpty), CQ(kTestTextEmpty)},
    };
    // Cleared first so that the -1 expected at the end speaks only for the validators run in
    // between.
    AppErrorClearFatal();
    for (int nState = 0; nState < 2; ++nState) {
        // The four switches move together, all 0 in the first pass and all 1 in the second; mixed
        // settings belong to StateRules.
        g_eng.doc.wSelection = static_cast<WORD>(nState);
        g_eng.bSubstructEdit = static_cast<BYTE>(nState);
        g_tblSeams.fFillEditOpen = nState;
        g_eng.doc.selAnchor.fInTable = static_cast<BYTE>(nState);
        // kTokProductLast must stay below 0xFFFF: a WORD counter wraps to 0 after that value and
        // the loop would never end. The entry is used without a null check, so each number in the
        // range needs one.
        for (WORD wNumber = kTokProductFirst; wNumber <= kTokProductLast; ++wNumber) {
            const CMDENTRY* pEntry = TokProductEntry(wNumber);
            if (pEntry->pfnValidator == nullptr)
                continue;
            for (const auto& cells : shapes) {
                // A fresh token for each run, so a change made by one validator cannot colour the
                // result of the next.
                CQMToken tok(wNumber);
                FillToken(tok, cells);
                // The snapshots are taken after the cells are filled and just before the call, so
                // the setting up does not count as a change.
                const std::vector<BYTE> before = TokenBytes(tok);
                std::vector<BYTE> engBefore(sizeof g_eng);
                std::memcpy(engBefore.data(), &g_eng, sizeof g_eng);
                const TBLSEAMS tblBefore = g_tblSeams;
                const int n = pEntry->pfnValidator(&tok);
                // These are EXPECTs, so one faulty validator does not hide others; the command's
                // number is printed in hexadecimal to match the tables above.
                EXPECT_GE(n, 0) << std::hex << wNumber;
                // A result can point past the cells a token has: StyleCreate with a single cell
                // answers 2. The bound therefore allows nine more than the count, up to 9 for the
                // empty token and up to 19 for the one with ten cells.
                EXPECT_LE(n, static_cast<int>(tok.m_cParams) + 9) << std::hex << wNumber;
                EXPECT_EQ(TokenBytes(tok), before) << std::hex << wNumber;
                EXPECT_EQ(std::memcmp(engBefore.data(), &g_eng, sizeof g_eng), 0) << std::hex << wNumber;
                EXPECT_EQ(std::memcmp(&tblBefore, &g_tblSeams, sizeof g_tblSeams), 0) << std::hex << wNumber;
            }
        }
    }
    // The fixture resets the other three switches but not this one, which the second pass left at
    // 1.
    g_eng.doc.selAnchor.fInTable = 0;
    EXPECT_EQ(AppErrorLastFatal(), -1);
}

}  // namespace

// selqueries_test.cpp: the selection's mode number, the selected text and its "Ex" forms, the
// conversion of codes to character values, and the selection by formatter positions.
#include "commands/seltest.h"

#include "format/codesearch.h"
#include "core/dispatch.h"
#include "engine/docoptions.h"
#include "engine/brackets.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using SelQueries = Selection;

// The cells a value function answered, as integers and texts.
struct CELLS {
    std::vector<LONG> values;
    std::u16string text;
};

// Runs one value function and copies its answer before the cells are freed, so a test holds no
// engine memory. Integer arguments are all it can pass, and the texts of several string cells
// would run together in one string.
CELLS Ask(TOKENPARAM* (*pfn)(WORD, TOKENPARAM*, int, int*), WORD wNumber, std::initializer_list<LONG> args = {})
{
    std::vector<TOKENPARAM> argCells(args.size());
    size_t i = 0;
    for (LONG l : args)
        (void)argCells[i++].SetInteger(l, 0);
    int cCells = 0;
    // With no arguments the function gets a null pointer and a count of 0, which is how the rows
    // below ask "without a parameter".
    TOKENPARAM* p = pfn(wNumber, argCells.empty() ? nullptr : argCells.data(), int(argCells.size()), &cCells);
    CELLS c;
    for (int k = 0; k < cCells; ++k) {
        if (p[k].IsString()) {
            // Copying ends at the first zero unit, so the terminator is not part of the text, and
            // a null pointer counts as an empty one.
            for (auto pw = static_cast<LPCWSTR16>(p[k].GetPointer()); pw != nullptr && *pw != 0; ++pw)
                c.text.push_back(char16_t(*pw));
        } else {
            c.values.push_back(p[k].GetValue());
        }
    }
    EngParamArrayFree(p);
    return c;
}

TEST_F(SelQueries, BlockActiveAnswersTheModeNumberOfEachKind)
{
    // The mode cannot be worked out from the bit: 0x0004 and 0x0100 share 4, while 0x0200 gives 3
    // and 0x0800 gives 256. The whole word must match, since two kinds at once (0x0600 = 0x0200 |
    // 0x0400) or a stray high bit (0x8001) give 0.
    const struct {
        WORD wKind;
        LONG lMode;
    } rows[] = {
        {0x0001, 1}, {0x0002, 2}, {0x0400, 2}, {0x0004, 4}, {0x0100, 4}, {0x0008, 8}, {0x0010, 16},
        {0x0020, 32}, {0x0040, 64}, {0x0080, 128}, {0x0200, 3}, {0x0800, 256}, {0, 0}, {0x0600, 0}, {0x8001, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.wKind);
        // The kind is planted directly, with no selection made, so the test has to clear it again
        // at the end.
        g_eng.doc.wSelection = row.wKind;
        EXPECT_EQ(Ask(EdtBlockActiveQuery, 0x4004).values, std::vector<LONG>{row.lMode});
    }
    g_eng.doc.wSelection = 0;
}

TEST_F(SelQueries, SelectedTextFitsItsBufferAndLeavesTheCursor)
{
    Text({Ch("abcdefghij")}, 2);
    EXPECT_EQ(Ask(EdtSelectedTextQuery, 0x4119).values, std::vector<LONG>{0}) << "no selection";
    ASSERT_EQ(Send(0x0378, {0}), 0);
    ASSERT_EQ(Send(0x0003, {1}), 0);
    ExtendTo(8);
    // The parameter is the room in bytes, terminator included, and cb is the size copied without
    // it. Room 8 holds four 16-bit units; one goes to the terminator, so "cde" fits and cb is 3 *
    // 2 = 6. Room 9 is cut to 8 and gives the same, and room 2 leaves an empty text.
    struct ROW {
        const char* name;
        std::initializer_list<LONG> args;
        LONG cb;
        std::u16string text;
    } rows[] = {
        {"512 bytes without a parameter", {}, 12, u"cdefgh"},
        {"room for three and the terminator", {8}, 6, u"cde"},
        {"an odd size loses its last byte", {9}, 6, u"cde"},
        {"room for the terminator only", {2}, 0, u""},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const CELLS c = Ask(EdtSelectedTextQuery, 0x4119, row.args);
        EXPECT_EQ(c.values, std::vector<LONG>{row.cb});
        EXPECT_EQ(c.text, row.text);
        // Reading the text must not leave the cursor elsewhere, or the next row would ask about a
        // different selection.
        EXPECT_EQ(Cursor(), 8u);
    }
    // The size is in bytes, 6 characters * 2. The two calls below go to one function, which picks
    // the end by the number it is asked under: 0x424F gives the start at 2, 0x424D the end at 8.
    EXPECT_EQ(Ask(EdtSelectionSizeExQuery, 0x424E).values, std::vector<LONG>{12});
    EXPECT_EQ(Ask(EdtSelectionEndExQuery, 0x424F).values, std::vector<LONG>{2});
    EXPECT_EQ(Ask(EdtSelectionEndExQuery, 0x424D).values, std::vector<LONG>{8});
}

// Deleted text kept hidden for undo inside the selection is not part of the selected text.
TEST_F(SelQueries, SelectedTextLeavesOutTextHeldOnlyForUndo)
{
    // The brackets enclose "xy", so the selection covers six characters but only "abcd" may come
    // back, and the size must be 4 * 2 = 8 bytes rather than 12.
    const std::initializer_list<BYTES> parts = {Ch("ab"), Br(kEngBrOpen, 5), Ch("xy"), Br(kEngBrClose, 5), Ch("cd")};
    Text(parts, 0);
    ASSERT_EQ(Send(0x0378, {0}), 0);
    ASSERT_EQ(Send(0x0003, {1}), 0);
    ExtendTo(At(parts, 5));
    const CELLS c = Ask(EdtSelectedTextQuery, 0x4119);
    EXPECT_EQ(c.text, u"abcd");
    EXPECT_EQ(c.values, std::vector<LONG>{8});
}

TEST_F(SelQueries, CodesReadAsTheirCharacterValues)
{
    // In the two-byte codes the low byte is the group and the high byte the subgroup, so W(0x30E0)
    // is group 0xE0, subgroup 0x30. A ch of 0 means that the code has no character value.
    struct ROW {
        const char* name;
        BYTES code;
        WCHAR16 ch;
    } rows[] = {
        {"a character", Ch("q"), u'q'},
        {"0x80", B(0x80), 32},
        {"0x81", B(0x81), 32},
        {"0xCF", B(0xCF), 32},
        {"0x84", B(0x84), 0xFB05},
        {"another single-byte code", B(0x82), 0},
        {"an extended character", Ext(0x0141), 0x0141},
        {"bold on (attribute 12)", F(kCodeAttrOn, {12}), 0xFC72},
        {"attribute 0 off", F(kCodeAttrOff, {0}), 0xFC76},
        {"0xE0 subgroup 0x30", W(0x30E0), 0xFC3C},
        {"0xE0 subgroup 0x38", W(0x38E0), 0xFC3D},
        {"a special 0xE0 code of 0x90-0x97", W(0x91E0), 0xFC47},
        {"another special 0xE0 code", W(0x10E0), 0xFC45},
        {"an ordinary 0xE0 code", W(0x41E0), 0},
        {"0xD0/0x01", W(0x01D0), 32},
        {"another variable-length code", W(0x5AD4), 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({row.code}, 0);
        EXPECT_EQ(EdtCodeToChar(EngCodePeek()), row.ch);
    }
}

TEST_F(SelQueries, TheExFormsReplaceTabsColoursAndBreaks)
{
    // The plain forms depend on this table: 0x201C is answered as 34 and 0x2019 as 39 because both
    // are listed here.
    g_eng.awSmartQuotes[0] = 0x2018;
    g_eng.awSmartQuotes[1] = 0x2019;
    g_eng.awSmartQuotes[2] = 0x201C;
    g_eng.awSmartQuotes[3] = 0x201D;
    Text({Ch("a"), W(0x10E0), W(0x1AD4), W(0x1BD4), W(0x18D4), B(0xCC), Ext(0x201C), Ext(0x2019), Ch("b")}, 0);
    EXPECT_EQ(Ask(EdtSelectionTextExQuery, 0x4251).text, (std::u16string{u'a', 9, 0xFB7A, 0xFB7B, 0xFC66, 10, 34, 39, u'b'}));
    EXPECT_EQ(Ask(EdtSelectionSizeExQuery, 0x424E).values, std::vector<LONG>{0}) << "no selection";
    ASSERT_EQ(Send(0x0378, {0}), 0);
    ASSERT_EQ(Send(0x0003, {1}), 0);
    // The offset is the length of the first seven pieces, so the selection ends behind 0x201C and
    // leaves out 0x2019 and the b.
    MoveTo(Txt({Ch("a"), W(0x10E0), W(0x1AD4), W(0x1BD4), W(0x18D4), B(0xCC), Ext(0x201C)}).size());
    EdtRefreshCursor();
    EXPECT_EQ(Ask(EdtSelectionTextExQuery, 0x4250).text, (std::u16string{u'a', 9, 0xFB7A, 0xFB7B, 0xFC66, 10, 0x201C}))
        << "the selection keeps its quotes";
    // Seven units were answered above, but the line feed that stands for 0xCC is not counted, so
    // the size is 6 * 2 = 12 bytes.
    EXPECT_EQ(Ask(EdtSelectionSizeExQuery, 0x424E).values, std::vector<LONG>{12}) << "the hard return counts for nothing";
    g_eng.awSmartQuotes[0] = g_eng.awSmartQuotes[1] = g_eng.awSmartQuotes[2] = g_eng.awSmartQuotes[3] = 0;
}

TEST_F(SelQueries, SetSelExSelectsBetweenFormatterPositions)
{
    Text({Ch("abcdefgh")}, 0);
    ASSERT_EQ(Send(0x0378, {0}), 0);
    // The values come in reverse order on purpose: the smaller one still becomes the anchor and
    // the larger one the cursor.
    EXPECT_EQ(Send(0x8696, {6, 2}), 0);
    EXPECT_EQ(g_eng.doc.wSelection, kSelChar);
    EXPECT_EQ(AnchorAt(), 2u);
    EXPECT_EQ(Cursor(), 6u);
    EXPECT_EQ(Send(0x8696, {3, 3}), 0);
    EXPECT_EQ(g_eng.doc.wSelection, 0) << "equal values turn the selection off";
    EXPECT_EQ(Cursor(), 3u);
    EXPECT_EQ(Send(0x8696, {1, 40}), -96) << "beyond the document";
}

}  // namespace

namespace {

TEST_F(SelQueries, AdjacentCharactersSkipTextHeldOnlyForUndo)
{
    const std::initializer_list<BYTES> parts = {Ch("a"), Br(kEngBrOpen, 5), Ch("xy"), Br(kEngBrClose, 5), Ch("b")};
    // The cursor stands behind the closing bracket, so the backward read has to cross the whole
    // run to find the a. The first argument picks the direction (0 back, 1 forward), the second
    // how many characters to pass over first.
    Make(parts, 4);
    EXPECT_EQ(EdtGetAdjacentChar(0, 0), u'a');
    EXPECT_EQ(EdtGetAdjacentChar(0, 1), 0) << "nothing before the a";
    EXPECT_EQ(Cursor(), At(parts, 4));
    Make(parts, 1);
    EXPECT_EQ(EdtGetAdjacentChar(1, 0), u'b');
    EXPECT_EQ(EdtGetAdjacentChar(1, 1), 0);
    Make(parts, 3);
    EXPECT_EQ(EdtGetAdjacentChar(0, 0), u'y') << "inside the run its own text is read";
}

}  // namespace

namespace {

// Each colour query answers its number's low byte, so the packing shows which were asked.
TOKENPARAM* AnswerLowByte(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    // Only 0x4056 answers three cells (0x56, 0x57, 0x58); the other numbers answer one.
    TOKENPARAM* p = EngParamCells(wNumber == 0x4056 ? 3 : 1, pnCount);
    for (int i = 0; i < *pnCount; ++i)
        (void)p[i].SetInteger(LONG(BYTE(wNumber) + i), 0);
    return p;
}

TEST_F(SelQueries, TheCurrentColourComesFromTheQueriesOfTheAskingCommand)
{
    // The handlers must outlive the loop below, so the vector owns them until the test ends.
    std::vector<std::unique_ptr<CTokTestHandler>> hooks;
    for (WORD w : {0x40DB, 0x40DC, 0x40DD, 0x4057, 0x4058, 0x4059, 0x423D, 0x423E, 0x423F, 0x4056})
        hooks.push_back(std::make_unique<CTokTestHandler>(w, ENVENTRY{&AnswerLowByte, 0, 0}));
    // The first answer lands in the low byte: 0x40DB, 0x40DC and 0x40DD pack to 0xDDDCDB. For the
    // underline the middle byte comes from 0x423F and the high one from 0x423E, hence 0x3E3F3D.
    struct ROW {
        const char* name;
        WORD wContext;
        LONG lColor;
    } rows[] = {
        {"the equation base font", 0x8045, 0xDDDCDB},
        {"the drop-cap font", 0x806B, 0x595857},
        {"the underline colour: green is 0x423F", 0x0436, 0x3E3F3D},
        {"any other: the three cells of 0x4056", 0x1234, 0x585756},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EdtGetCurrentColor(row.wContext), row.lColor);
    }
}

TEST_F(SelQueries, SelectionAttributesJoinTheAnchorTheRunningMaskAndTheAttributesSwitchedOnInside)
{
    const std::initializer_list<BYTES> parts = {Ch("a"), F(kCodeAttrOn, {12}), Ch("b"), F(kCodeAttrOn, {3}), Ch("c")};
    Text(parts, 0);
    g_fmt.wAttrMask = 0x0001;
    EXPECT_EQ(EdtGetSelectionAttrs(), 0x0001u) << "no selection: the running mask";
    ASSERT_EQ(Send(0x0378, {0}), 0);
    ASSERT_EQ(Send(0x0003, {1}), 0);
    // Each source adds its own bit: the running mask 0x0001, the anchor 0x0100 and attribute 12 as
    // 1 << 12 = 0x1000, together 0x1101. Attribute 3 would add 0x0008, but the cursor stops in
    // front of its code.
    g_eng.doc.selAnchor.dwAttrs = 0x0100;
    MoveTo(At(parts, 3));
    EdtRefreshCursor();
    g_fmt.wAttrMask = 0x0001;
    EXPECT_EQ(EdtGetSelectionAttrs(), 0x1101u) << "bold (12) is switched on inside; 3 lies beyond";
    EXPECT_EQ(g_eng.doc.awSelAttrCount[12], 1);
    // A count of 4 that no code in the text backs up; it can go only if the refresh clears the
    // counts before it counts again.
    g_eng.doc.awSelAttrCount[5] = 4;
    g_eng.doc.bSelFlags = kEngSelFlagRecount;
    EdtRefreshCursor();
    EXPECT_EQ(g_eng.doc.awSelAttrCount[5], 0) << "the recount flag counts afresh";
    EXPECT_EQ(g_eng.doc.bSelFlags & kEngSelFlagRecount, 0);

    g_fmt.wAttrMask = 0;
}

}  // namespace

namespace {

TEST_F(SelQueries, TheBackwardSkipsStopBehindTheirStoppingCodes)
{
    // Two of these lie between the stopping code and the cursor, so each walk has to cross
    // something before it can stop.
    const BYTES kPassed = W(0x3AD4);
    struct ROW {
        const char* name;
        BYTES stop;
        BYTE bOptions;
        bool bInTable;
        WORD wBack, wInText;   // the code reached by each skip; 'a' when the walk reached it
    } rows[] = {
        {"behind 0x82", B(0x82), 0, false, 0x82, 0x82},
        {"behind 0x80", B(0x80), 0, false, 0x80, 0x80},
        {"never past a hard return", B(0xCC), 0, false, 0xCC, 0xCC},
        {"behind a group 0xE0 code", W(0x10E0), 0, false, 0x10E0, 0x10E0},
        {"behind a group 0xDE code", W(0x05DE), 0, false, 0x05DE, 0x05DE},
        {"0x20E1 stops only the first without the options", W(0x20E1), 0, false, 0x20E1, 'a'},
        {"0x2BE1 stops both with an option bit", W(0x2BE1), 0x02, false, 0x2BE1, 0x2BE1},
        {"but not the second inside a table", W(0x2BE1), 0x01, true, 0x2BE1, 'a'},
        {"0x21E1 is passed", W(0x21E1), 0x03, false, 'a', 'a'},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_eng.bMoveOptions = row.bOptions;
        g_eng.doc.bTableState = row.bInTable ? kEngTableIn : 0;
        const std::initializer_list<BYTES> parts = {Ch("a"), row.stop, kPassed, kPassed};
        Make(parts, 4);
        EXPECT_EQ(EdtSkipCodesBack(), row.wBack);
        // The cursor ends directly behind the code that was reached: offset 1 behind the a,
        // otherwise behind the second piece.
        EXPECT_EQ(Cursor(), row.wBack == 'a' ? 1u : At(parts, 2));
        // The first skip has moved the cursor, so the text is built again for the second one.
        Make(parts, 4);
        EXPECT_EQ(EdtSkipCodesBackInText(), row.wInText);
    }
    g_eng.bMoveOptions = 0;
    g_eng.doc.bTableState = 0;
}

TEST_F(SelQueries, SpecialE0CodesAndWordCharacters)
{
    EXPECT_EQ(EdtIsSpecialE0Code(0x00E0), 1);
    EXPECT_EQ(EdtIsSpecialE0Code(0x10E0), 1);
    EXPECT_EQ(EdtIsSpecialE0Code(0x20E0), 1);
    EXPECT_EQ(EdtIsSpecialE0Code(0x41E0), 0);
    EXPECT_EQ(EdtIsSpecialE0Code(0x10D4), 0) << "another group";
    EXPECT_EQ(EdtIsDigit(u'7'), 1);
    EXPECT_EQ(EdtIsDigit(u'a'), 0);
    EXPECT_EQ(EdtIsWordChar(u'a'), 1);
    EXPECT_EQ(EdtIsWordChar(u'.'), 0);
}

}  // namespace

namespace {

TEST_F(SelQueries, ACodeIsReplacedByACharacterAndTheWholeTextReformatted)
{
    // The row decides the stored form: y goes in as a single mapped character, while 0x0141 needs
    // the extended code.
    struct ROW {
        const char* name;
        BYTES code;
        WCHAR16 ch;
        BYTES result;
    } rows[] = {
        {"a code by a mapped character", W(0x3AD4), u'y', Ch("y")},
        {"a character by one the map lacks", Ch("x"), 0x0141, Ext(0x0141)},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("a"), row.code, Ch("b")}, 1);
        g_eng.doc.bModified = 0;
        g_eng.doc.bFmtFlags = 0;
        EdtReplaceCodeWithChar(row.ch);
        ExpectText({Ch("a"), row.result, Ch("b")});
        EXPECT_EQ(g_eng.doc.bModified, 0) << "the document is not marked changed";
        EXPECT_NE(g_eng.doc.bFmtFlags & 0x08, 0);
        // A reformat from the top is recorded as the full text length, not as 0.
        EXPECT_EQ(g_eng.doc.dwDirtyStart, EngTextLength()) << "from the top";
    }
}

}  // namespace

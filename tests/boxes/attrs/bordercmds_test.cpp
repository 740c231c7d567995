// bordercmds_test.cpp: the border commands and queries through the text-border and table-border
// contexts, colour parameters, and the begin and end of border edits.
#include "engine/enginetest.h"

#include "boxes/attrs/attrhandlers.h"
#include "boxes/attrs/bordercmds.h"
#include "boxes/attrs/borderdata.h"
#include "boxes/attrs/colorparams.h"
#include "boxes/styles/fillstyle.h"
#include "cmdnumbers.h"
#include "core/exec.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "engine/enghooks.h"
#include "engine/pfxcontext.h"
#include "engine/tokenparam.h"
#include "support/linestylepackets.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// A parameter: absent, an integer, a measure or a text.
struct PARAM {
    // The kind picks the setter in Fill. An entry left at kNone, as kAbsent is, reaches no setter,
    // so it takes up a position in the token without a value being set there.
    enum { kNone, kInt, kMeasure, kText } kind = kNone;
    LONG l = 0;
    std::u16string text;
};
PARAM I(LONG l) { return {PARAM::kInt, l, {}}; }
PARAM M(LONG l) { return {PARAM::kMeasure, l, {}}; }
PARAM T(const std::u16string& s) { return {PARAM::kText, 0, s}; }
const PARAM kAbsent{};

// Sizes the token first and then sets the entries by index, so a gap keeps the later parameters at
// their own positions: {kAbsent, I(7)} gives two parameters with the 7 at index 1.
void Fill(CQMToken& tok, const std::vector<PARAM>& params)
{
    (void)tok.SetParamCount(UINT(params.size()));
    for (UINT i = 0; i < params.size(); ++i) {
        const PARAM& p = params[i];
        if (p.kind == PARAM::kInt)
            (void)tok.SetParamInteger(i, p.l);
        else if (p.kind == PARAM::kMeasure)
            (void)tok.SetParamMeasure(i, p.l);
        else if (p.kind == PARAM::kText)
            (void)tok.SetParamString(i, reinterpret_cast<LPCWSTR16>(p.text.c_str()));
    }
}

// Serves as the colour lookup hook and knows one name, compared with exact case. The result tells
// a hit (1) from a miss (0). The bytes are written either way, so a caller must go by the result
// and not by the colour.
int LookUp(LPCWSTR16 pwzName, BYTE abRgb[3])
{
    abRgb[0] = 0;
    abRgb[1] = 0;
    abRgb[2] = 255;   // what the colour list leaves for a name it does not know
    if (std::u16string(reinterpret_cast<const char16_t*>(pwzName)) != u"Teal")
        return 0;
    abRgb[0] = 0;
    abRgb[1] = 128;
    abRgb[2] = 128;
    return 1;
}

// Fixture that sends commands through the forwarding functions, state check first, and reads the
// outcome both from the records in g_eng and from the queries.
class BorderCmds : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The line style packets exist between the base SetUp and the base TearDown, so they are
        // made once the engine fixture stands and are gone before it is taken down.
        m_packets.emplace();
        g_engHooks.pfnColorByName = LookUp;
    }
    void TearDown() override
    {
        g_engHooks.pfnColorByName = nullptr;
        // Ends an edit that a test leaves open or that a failed ASSERT cuts short, so g_eng
        // carries none into the next test. The style edit goes first because it can stand over
        // another edit that is kept as the saved one.
        BoxEndBorderEdit(kBdEditStyle);
        BoxEndBorderEdit(kBdEditParagraph);
        m_packets.reset();
        EngineTest::TearDown();
    }
    // Runs the state function before the command, and a nonzero state gives -1 without the command
    // being called. A 0 from here therefore means that the command was both available and carried
    // out.
    static int Send(WORD w, const std::vector<PARAM>& params = {})
    {
        CQMToken tok(w);
        Fill(tok, params);
        if (BoxForwardAttrState(&tok) != 0)
            return -1;
        return BoxForwardAttrCommand(&tok);
    }
    // Asks the state function alone. 0 means available; the tests below tell the refusals 1 and 2
    // apart.
    static int StateOf(WORD w, const std::vector<PARAM>& params = {})
    {
        CQMToken tok(w);
        Fill(tok, params);
        return BoxForwardAttrState(&tok);
    }
    // The query's one cell as an integer; -1 for no cells.
    static LONG Ask(WORD w)
    {
        // The count starts at 0 and is tested together with the pointer, so p[0] is not read from
        // an empty answer.
        int n = 0;
        TOKENPARAM* p = BoxForwardAttrQuery(w, nullptr, 0, &n);
        if (p == nullptr || n == 0)
            return -1;
        // The value is taken out before the array is freed.
        const LONG l = p[0].GetValue();
        (void)EngParamArrayFree(p);
        return l;
    }
    // The edit is begun before the handlers that answer from it are pushed. A failed ASSERT here
    // leaves this helper and not the test that called it, so the handlers stay unpushed while the
    // test goes on.
    static void OpenTextBorder()
    {
        ASSERT_NE(BoxBeginBorderEdit(kBdEditParagraph), nullptr);
        BoxPushAttrHandlers(BoxTextBorderCommand, BoxTextBorderState, BoxTextBorderQuery);
    }
    std::optional<LineStylePackets> m_packets;
};

TEST_F(BorderCmds, ALineOf127RemovesTheSideAndItsQueryAnswers127)
{
    OpenTextBorder();
    ASSERT_EQ(Send(kCmdBorderLeftLine, {I(3)}), 0);
    // The edit record stays the same across the commands, so the pointer can be kept, while its
    // pData is made by the first command and not by the begin.
    BORDEREDIT* e = g_eng.pBorderEdit;
    ASSERT_NE(e->pData, nullptr) << "the first command gave the edit a border record";
    EXPECT_NE(e->pData->awLines[kBdLeft], 0);
    EXPECT_EQ(e->pData->bLineMask, kBdLineLeft);
    EXPECT_EQ(e->wPresentLines, kBdLineLeft);
    EXPECT_EQ(e->wChange, kBdChangeLines);
    EXPECT_EQ(Ask(kCmdEnvBorderLeftLine), 3) << "an unnamed predefined style answers its number";

    // 127 is the number for no line. It clears the side's id and both masks but still counts as a
    // change: wTouchedLines keeps the left bit, which tells a side set to nothing from a side that
    // was not set.
    ASSERT_EQ(Send(kCmdBorderLeftLine, {I(127)}), 0);
    EXPECT_EQ(e->pData->awLines[kBdLeft], 0);
    EXPECT_EQ(e->pData->bLineMask, 0);
    EXPECT_EQ(e->wPresentLines, 0);
    EXPECT_EQ(e->wTouchedLines, kBdLineLeft);
    EXPECT_EQ(Ask(kCmdEnvBorderLeftLine), 127);
    EXPECT_EQ(StateOf(kCmdBorderTopLine, {I(12)}), 1) << "not a line style";
}

TEST_F(BorderCmds, SpacingSwitchAndDropShadow)
{
    OpenTextBorder();
    ASSERT_EQ(Send(kCmdBorderInsideSpacing, {M(10), M(20), M(30), M(40)}), 0);
    BORDERDATA& d = *g_eng.pBorderEdit->pData;
    // The four measures go in the order left, right, top, bottom, so the 40 lands at the bottom
    // and the query for the right side answers 20.
    EXPECT_EQ(d.awInside[kBdBottom], 40);
    EXPECT_EQ(Ask(0x4086), 20) << "inside right";
    ASSERT_EQ(Send(kCmdBorderSetSpacing, {I(1)}), 0);
    EXPECT_EQ(d.awInside[kBdLeft], 0) << "the first State 1 zeroes the spacing";
    ASSERT_EQ(Send(kCmdBorderOutsideSpacing, {M(5)}), 0);
    // The 5 is stored while the switch is already 1. If a repeated State 1 zeroed the spacing
    // again, the outside left value would read 0 in the next check.
    ASSERT_EQ(Send(kCmdBorderSetSpacing, {I(1)}), 0);
    EXPECT_EQ(d.awOutside[kBdLeft], 5) << "the second leaves it";
    EXPECT_EQ(Ask(kCmdEnvBorderSetSpacing), 1);
    ASSERT_EQ(Send(kCmdBorderSetSpacing, {I(0)}), 0);
    // The two change bits are tested in one mask, so an override left behind on either the inside
    // or the outside fails the check.
    EXPECT_EQ(g_eng.pBorderEdit->wChange & (kBdChangeInside | kBdChangeOutside), 0) << "overrides dropped";
    EXPECT_EQ(StateOf(kCmdBorderSetSpacing, {I(2)}), 1);

    // Seven parameters: the vertical size is the size; eight: its own.
    ASSERT_EQ(Send(kCmdBorderDropShadow, {I(4), M(120), kAbsent, I(1), I(2), I(3), I(100)}), 0);
    EXPECT_EQ(d.bShadowLocation, 4);
    EXPECT_EQ(Ask(0x423C), 120);
    // Entry 2 is the place of the colour's name and is absent here, so entries 3 to 5 fill colour
    // bytes 0 to 2. The I(3) at entry 5 is therefore byte 2.
    EXPECT_EQ(d.abShadowColour[2], 3);
    ASSERT_EQ(Send(kCmdBorderDropShadow, {I(3), M(120), kAbsent, kAbsent, kAbsent, kAbsent, kAbsent, M(60)}), 0);
    // The five absent entries hold the places between the size at index 1 and the vertical size at
    // index 7. The 60 goes to the height and the 120 stays the size.
    EXPECT_EQ(Ask(0x423C), 60);
    EXPECT_EQ(Ask(0x408F), 120) << "the shadow size";
    EXPECT_NE(g_eng.pBorderEdit->wChange & kBdChangeShadowHeight, 0);
    EXPECT_EQ(StateOf(kCmdBorderDropShadow, {I(5)}), 1) << "location past 4";
    // The two refusals differ: 1 for a location out of range, 2 for a good location with a
    // parameter that does not go with it. Location 0 alone passes.
    EXPECT_EQ(StateOf(kCmdBorderDropShadow, {I(0), M(10)}), 2) << "location 0 with more";
    EXPECT_EQ(StateOf(kCmdBorderDropShadow, {I(0)}), 0);
}

TEST_F(BorderCmds, ColourNamesNumbersAndTheirChecks)
{
    OpenTextBorder();
    ASSERT_EQ(Send(kCmdBorderColor, {T(u"Teal"), I(9), I(9), I(9), I(50)}), 0);
    BORDERDATA& d = *g_eng.pBorderEdit->pData;
    EXPECT_EQ(d.abColour[1], 128) << "a named colour; its numbers are passed over";
    EXPECT_EQ(d.abColour[0], 0);
    // The shading is not among the three bytes a name supplies, so the 50 at entry 4 is stored
    // although the numbers beside it are not.
    EXPECT_EQ(d.abColour[3], 50);
    // A name not in the list counts as none: the numbers given apply, the rest keep their values.
    ASSERT_EQ(Send(kCmdBorderColor, {T(u"Tael"), I(7)}), 0);
    // Entry 1 is the one number given, so red becomes 7 while green and blue keep Teal's 128.
    // LookUp wrote 0, 0, 255 for the miss; a blue of 255 here would mean those bytes were used in
    // spite of its result of 0.
    EXPECT_EQ(d.abColour[0], 7);
    EXPECT_EQ(d.abColour[1], 128);
    EXPECT_EQ(d.abColour[2], 128) << "not the list's blue of an unknown name";
    EXPECT_EQ(Ask(kCmdEnvBorderColorRed), 7);
    EXPECT_EQ(Ask(kCmdEnvBorderUseBorderColor), -1) << "no cells while the colour is not used";
    ASSERT_EQ(Send(kCmdBorderUseBorderColor, {I(1)}), 0);
    EXPECT_EQ(Ask(kCmdEnvBorderUseBorderColor), 1);

    struct ROW {
        const char* name;
        std::vector<PARAM> params;
        int want;
    };
    // The positions are name, red, green, blue, shading. An absent entry passes, and so does a
    // name with nothing after it; a value of the wrong type in its position gives 1.
    const std::vector<ROW> rows = {
        {"numbers only", {kAbsent, I(1), I(2), I(3), I(4)}, 0},
        {"a name", {T(u"Teal")}, 0},
        {"a number where the name stands", {I(1)}, 1},
        {"text where a channel stands", {kAbsent, T(u"x")}, 1},
        {"a measure where the shading stands", {kAbsent, kAbsent, kAbsent, kAbsent, M(5)}, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // A new token for each row leaves no parameter of an earlier row behind.
        CQMToken tok(kCmdBorderColor);
        Fill(tok, row.params);
        EXPECT_EQ(BoxValidColorParams(tok, 0), row.want);
    }
}

TEST_F(BorderCmds, WithoutAnEditNothingIsAvailableAndQueriesAnswerNothing)
{
    // The handlers are pushed with no edit open, so the refusals below come from the handlers' own
    // check and not from an empty handler stack.
    BoxPushAttrHandlers(BoxTextBorderCommand, BoxTextBorderState, BoxTextBorderQuery);
    // Walks the whole number range of the family, so a command numbered between these two is
    // covered as well. The message prints the number that failed.
    for (WORD w = kCmdBorderCornerRadius; w <= kCmdBorderUseBorderColor; ++w)
        EXPECT_EQ(StateOf(w, {I(1)}), 1) << w;
    EXPECT_EQ(Ask(kCmdEnvBorder), -1);
    ASSERT_NE(BoxBeginBorderEdit(kBdEditParagraph), nullptr);
    EXPECT_EQ(Ask(kCmdEnvBorderCornerRadius), -1) << "an edit without its border record";
    // An edit is open by now, so these two are refused for another reason: the text border context
    // does not take them.
    EXPECT_EQ(StateOf(kCmdDeleteObject), 1);
    EXPECT_EQ(StateOf(kCmdBorderFillColors), 1);
    BoxPopAttrHandlers(BoxTextBorderCommand, BoxTextBorderState, BoxTextBorderQuery);
}

TEST_F(BorderCmds, AStyleEditInsideATableBorderEditAnswersUntilItEnds)
{
    BORDEREDIT* pTable = BoxBeginBorderEdit(kBdEditTable);
    ASSERT_NE(pTable, nullptr);
    // The handler pairs form a stack of their own beside the edits, and the pair pushed last
    // answers. The text handlers go on top of these later, so they must be popped first.
    BoxPushAttrHandlers(BoxTableBorderCommand, BoxTableBorderState, BoxTableBorderQuery);
    ASSERT_EQ(Send(kCmdBorderBottomLine, {I(2)}), 0);
    EXPECT_EQ(g_eng.bTableBorderChange, kTableBorderChanged);
    EXPECT_EQ(StateOf(kCmdBorderCornerRadius, {M(10)}), 1) << "never in a table";
    EXPECT_EQ(StateOf(kCmdBorderInsideSpacing, {M(10)}), 1);
    // Cleared by hand, so that the check for 0 after the separator command shows whether that
    // command marked the border as changed.
    g_eng.bTableBorderChange = 0;
    ASSERT_EQ(Send(kCmdBorderSeparatorLine, {I(2)}), 0);
    // A result of 0 does not prove a change in the table context: the separator command passes its
    // state check and returns 0, yet neither the line nor the change mark moves.
    EXPECT_EQ(pTable->pData->awLines[kBdSeparator], 0) << "accepted without effect";
    EXPECT_EQ(g_eng.bTableBorderChange, 0);

    // A border style edit (the other class) keeps the table's as the saved edit.
    BORDEREDIT* pStyle = BoxBeginBorderEdit(kBdEditStyle);
    ASSERT_NE(pStyle, nullptr);
    EXPECT_EQ(g_eng.pSavedBorderEdit, pTable);
    BoxPushAttrHandlers(BoxTextBorderCommand, BoxTextBorderState, BoxTextBorderQuery);
    // The table context refused this command a few lines above. That it is taken now shows that
    // the text handlers answer and that they work on the new style edit.
    ASSERT_EQ(Send(kCmdBorderCornerRadius, {M(90)}), 0);
    EXPECT_EQ(pStyle->pData->wCornerRadius, 90);
    EXPECT_EQ(Ask(kCmdEnvBorderBottomLine), 127) << "the style edit's own record answers";
    // There is room for the current edit and one saved edit. A third begin gives null and leaves
    // the style edit current.
    EXPECT_EQ(BoxBeginBorderEdit(kBdEditParagraph), nullptr) << "a saved edit exists already";

    BoxEndBorderEdit(kBdEditTable);
    EXPECT_EQ(g_eng.pBorderEdit, pStyle) << "an end of the other class frees nothing";
    BoxEndBorderEdit(kBdEditStyle);
    // Ending the edit brings back the table's record but does not touch the handlers. Without this
    // pop the bottom line query below would still go through the text handlers.
    BoxPopAttrHandlers(BoxTextBorderCommand, BoxTextBorderState, BoxTextBorderQuery);
    EXPECT_EQ(g_eng.pBorderEdit, pTable);
    EXPECT_EQ(g_eng.bBorderEditKind, kBdEditTable);
    EXPECT_EQ(Ask(kCmdEnvBorderBottomLine), 2) << "the table's record again (predefined line 2)";
    BoxEndBorderEdit(kBdEditTable);
    BoxPopAttrHandlers(BoxTableBorderCommand, BoxTableBorderState, BoxTableBorderQuery);
    EXPECT_EQ(g_eng.pBorderEdit, nullptr);
}

// In the table-border context the fill commands change the fill edit record that holds the
// table's fill and mark the table's fill changed; the fill queries answer from it, and 0x41D5 on
// from the second fill's record.
TEST_F(BorderCmds, TheTableBorderContextFillsTheTablesFillEdit)
{
    ASSERT_NE(BoxBeginBorderEdit(kBdEditTable), nullptr);
    BoxPushAttrHandlers(BoxTableBorderCommand, BoxTableBorderState, BoxTableBorderQuery);
    // Entries 0 to 4 are the foreground's name, channels and shading, and entries 5 to 9 the
    // background's. So the 3 becomes abFore[2] and the 80 becomes abBack[3].
    const std::vector<PARAM> colours = {kAbsent, I(1), I(2), I(3), I(40), kAbsent, I(5), I(6), I(7), I(80)};
    EXPECT_EQ(StateOf(kCmdFillColors, colours), 1) << "no fill edit record";
    EXPECT_EQ(Ask(kCmdEnvFill), -1);

    ASSERT_EQ(BoxPushFillEdit(kFillEditBorder), 1);
    FILLEDIT* pFill = g_eng.pFillEdit;
    ASSERT_NE(pFill, nullptr);
    // The test gives the pushed record its style. The negative name length stands for a predefined
    // fill, so -2 answers 2 in the queries below and the second record's -5 answers 5.
    pFill->pStyle = BoxNewFillStyle();
    ASSERT_NE(pFill->pStyle, nullptr);
    BoxFillStyleDefaults(pFill->pStyle, ENGCOUNTEDTEXT{-2, nullptr});
    // This record lives on the stack and is linked into g_eng by hand. The link must be cleared
    // before its style is freed and before the test returns, or g_eng would point at a dead
    // record.
    FILLEDIT second{};
    second.pStyle = BoxNewFillStyle();
    ASSERT_NE(second.pStyle, nullptr);
    BoxFillStyleDefaults(second.pStyle, ENGCOUNTEDTEXT{-5, nullptr});
    g_eng.pSecondFillEdit = &second;

    g_eng.bTableBorderChange = 0;
    ASSERT_EQ(Send(kCmdFillColors, colours), 0);
    EXPECT_EQ(pFill->pStyle->abFore[2], 3) << "the table's fill takes the colours";
    EXPECT_EQ(pFill->pStyle->abBack[3], 80);
    EXPECT_EQ(pFill->bChange & kFillChangeColours, kFillChangeColours);
    EXPECT_EQ(g_eng.bTableBorderChange, kTableFillChanged);
    EXPECT_EQ(Ask(kCmdEnvFill), 2) << "predefined fill 2";
    EXPECT_EQ(Ask(0x4071), 3) << "foreground blue";
    EXPECT_EQ(Ask(0x41D5), 5) << "the second fill's name: predefined fill 5";
    // The second fill's queries run parallel to the first's, at the same distance from their own
    // start. The 0 here against the 3 above shows that the command changed the first record alone.
    EXPECT_EQ(Ask(0x41D5 + (0x4071 - kCmdEnvFill)), 0) << "the second fill's own foreground blue";

    g_eng.pSecondFillEdit = nullptr;
    BoxFreeFillStyle(second.pStyle);
    BoxPopFillEdit(kFillEditBorder);
    EXPECT_EQ(Ask(0x41D5), -1) << "no second fill";
    BoxEndBorderEdit(kBdEditTable);
    BoxPopAttrHandlers(BoxTableBorderCommand, BoxTableBorderState, BoxTableBorderQuery);
}

TEST_F(BorderCmds, ABeginOfTheSameClassEndsTheCurrentEditAndAMissingStyleEndsItsOwn)
{
    BORDEREDIT* pFirst = BoxBeginBorderEdit(kBdEditPage);
    ASSERT_NE(pFirst, nullptr);
    // Page and column edits are of one class, so this begin ends the page edit instead of saving
    // it. pFirst must not be used from here on.
    BORDEREDIT* pSecond = BoxBeginBorderEdit(kBdEditColumn);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(g_eng.pSavedBorderEdit, nullptr) << "the page border edit ended";
    EXPECT_EQ(g_eng.bBorderEditKind, kBdEditColumn);
    // A style edit is of the other class, so the column edit would become the saved one. When the
    // style has no data the begin must undo that: the column edit is current again and nothing
    // stays saved.
    EXPECT_EQ(BoxBeginBorderEditWithStyle(kBdEditStyle, 77), nullptr) << "style 77 yields no data";
    EXPECT_EQ(g_eng.pBorderEdit, pSecond) << "the column edit answers again";
    EXPECT_EQ(g_eng.pSavedBorderEdit, nullptr);
    BoxEndBorderEdit(kBdEditColumn);
    EXPECT_EQ(g_eng.pBorderEdit, nullptr);
}

}  // namespace

namespace {

// The command tables send the family and its queries through the forwarding: a border command
// dispatched while a text border is open changes its record, and its query answers from it.
TEST_F(BorderCmds, TheCommandTablesForwardTheFamilyToTheOpenEdit)
{
    // These tokens go through TokDispatch and not through Send, so the entries in the command
    // tables are tested too.
    CQMToken refused(kCmdBorderCornerRadius);
    Fill(refused, {M(60)});
    EXPECT_NE(TokDispatch(&refused), 0) << "no edit open: the state function refuses";
    OpenTextBorder();
    CQMToken tok(kCmdBorderCornerRadius);
    Fill(tok, {M(60)});
    EXPECT_EQ(TokDispatch(&tok), 0);
    ASSERT_NE(g_eng.pBorderEdit->pData, nullptr);
    EXPECT_EQ(g_eng.pBorderEdit->pData->wCornerRadius, 60);
    int n = 0;
    // The value is read back through the query table as well, so the stored 60 must come out by
    // the same route a caller would use.
    TOKENPARAM* p = TokRunEnvQuery(kCmdEnvBorderCornerRadius, nullptr, 0, &n);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0].GetValue(), 60);
    (void)EngParamArrayFree(p);
    BoxPopAttrHandlers(BoxTextBorderCommand, BoxTextBorderState, BoxTextBorderQuery);
}

}  // namespace

namespace {

// A border style packet: ids of the sides in the mask, the name block, the fixed block of 33
// bytes (31 for an older packet without the shadow's vertical size).
std::vector<BYTE> BorderStylePacket(const std::vector<WORD>& ids, BYTE bMask, bool fWhole)
{
    std::vector<BYTE> b;
    // Words go in low byte first: 39 becomes 0x27, 0x00 and -3 becomes 0xFD, 0xFF.
    auto put = [&b](WORD w) {
        b.push_back(BYTE(w));
        b.push_back(BYTE(w >> 8));
    };
    // The count comes from the id list and not from the mask, which lets a caller build a damaged
    // packet with two sides in the mask and one id.
    put(WORD(ids.size()));
    for (WORD w : ids)
        put(w);
    put(2 + 37);   // rest size
    put(2);        // name field size
    b.push_back(0);
    b.push_back(0);
    put(WORD(-3));   // predefined style 3
    // The fixed block adds up as 1 + 1 + 2 + 16 + 4 + 1 + 2 + 4 + 2 = 33. Both sizes stay the same
    // for the older form, which simply ends two bytes earlier.
    put(33);
    b.push_back(bMask);
    // The flag is set in both forms. In the older one no value follows it, so the loader has to
    // clear the flag and use the size of 90 for the height.
    b.push_back(kBdOwnShadowHeight);
    put(50);   // corner radius
    // Both groups run left, right, top, bottom, so inside right is 2 and outside bottom is 8.
    for (WORD w : {1, 2, 3, 4, 5, 6, 7, 8})
        put(w);   // inside then outside spacing
    for (BYTE c : {10, 20, 30, 100})
        b.push_back(c);
    b.push_back(kBdShadowLowerRight);
    put(90);
    for (BYTE c : {0, 0, 0, 100})
        b.push_back(c);
    if (fWhole)
        put(45);
    return b;
}

TEST_F(BorderCmds, BorderStylePacketsLoadIntoTheEditWithTheirExtents)
{
    // This line style supplies the 10 in the extents checked below.
    m_packets->Put(2, LineStylePackets::OneLine(10));
    PFXAREA* pArea = PfxBoundArea();
    auto add = [pArea](const std::vector<BYTE>& b) {
        const DWORD id = newPrefix(pArea, kPfxTypeBorderStyle, 9, 0);
        // EXPECT is needed here because ASSERT returns without a value, which a lambda that
        // returns an id cannot do.
        EXPECT_EQ(writePrefixData(pArea, id, 0, b.data(), LONG(b.size())), LONG(b.size()));
        return WORD(id);
    };
    const WORD wWhole = add(BorderStylePacket({2, 2}, kBdLineLeft | kBdLineBottom, true));
    const WORD wOld = add(BorderStylePacket({2, 2}, kBdLineLeft | kBdLineBottom, false));
    const WORD wDamaged = add(BorderStylePacket({2}, kBdLineLeft | kBdLineBottom, true));

    BORDEREDIT* e = BoxBeginBorderEditWithStyle(kBdEditStyle, wWhole);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->pData, nullptr);
    const BORDERDATA& d = *e->pData;
    EXPECT_EQ(d.awLines[kBdLeft], 2);
    EXPECT_EQ(d.awLines[kBdBottom], 2) << "the ids follow the mask's sides in order";
    EXPECT_EQ(d.awLines[kBdRight], 0);
    EXPECT_EQ(d.wLineCount, 2);
    EXPECT_EQ(d.name.nLength, -3);
    EXPECT_EQ(d.awInside[kBdRight], 2);
    EXPECT_EQ(d.awOutside[kBdBottom], 8);
    EXPECT_EQ(d.wShadowHeight, 45);
    EXPECT_EQ(e->wStyleId, wWhole);
    // A side with a line takes its inside spacing, outside spacing and line width: 1 + 5 + 10 = 16
    // on the left, where a shadow at the lower right adds nothing. The bottom has 4 + 8 + 10 = 22
    // and the shadow's 45, together 67. On the right the spacings 2 and 6 drop out along with the
    // missing line.
    EXPECT_EQ(e->awExtents[kBdLeft], 1 + 5 + 10);
    EXPECT_EQ(e->awExtents[kBdBottom], 4 + 8 + 10 + 45) << "its own vertical shadow size below";
    EXPECT_EQ(e->awExtents[kBdRight], 90) << "no line: the shadow alone";
    BoxEndBorderEdit(kBdEditStyle);

    e = BoxBeginBorderEditWithStyle(kBdEditStyle, wOld);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->pData->wShadowHeight, 90) << "an older packet: the size both ways";
    EXPECT_EQ(e->pData->bFlags & kBdOwnShadowHeight, 0);
    BoxEndBorderEdit(kBdEditStyle);

    EXPECT_EQ(BoxBeginBorderEditWithStyle(kBdEditStyle, wDamaged), nullptr) << "a mask with more sides than ids";
    EXPECT_EQ(g_eng.pBorderEdit, nullptr);
}

}  // namespace

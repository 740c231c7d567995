// dropcap_test.cpp: drop caps made through their commands in a real document: one edit at a
// time, the code DropCapEnd writes and what the formatter reads of it, the horizontal
// adjustment's fraction, the rejected codes, border overrides dropped with their style, the state
// function, the use counts an edit gives back, and DropCapOff.
#include "e2e/e2etest.h"

#include "boxes/attrs/attrhandlers.h"
#include "boxes/dropcap/dropcap.h"
#include "cmdnumbers.h"
#include "core/token.h"
#include "engine/codes.h"
#include "engine/codewriter.h"
#include "engine/pfxcontext.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "engine/dropcaprec.h"
#include "format/fmtstate.h"
#include "platform/maker/wds/wds.h"

#include <vector>

namespace {

using BYTES = std::vector<BYTE>;

// One drop cap code as Caps() finds it in the text: its id list decoded to words, and the data
// bytes that follow the ids.
struct CAPCODE {
    std::vector<WORD> ids;
    BYTES data;
};

class DropCaps : public EndToEnd {
protected:
    // A test that stops at a failed ASSERT can leave its edit open, so it is closed here while the
    // engine is still up. The damaged codes test also calls this by hand between its rows.
    void TearDown() override
    {
        if (BoxDropCapEditing())
            (void)Command("DropCapEnd", {0});
        EndToEnd::TearDown();
    }
    // The text sits in a gap buffer. Joining the bytes before the gap to those after it gives one
    // run of offsets, so Caps() can parse without minding where the gap lies. It dereferences
    // pText, which must not be null here.
    static BYTES Text()
    {
        const TEXTBUF* t = g_eng.pText;
        BYTES v(t->pBufStart, t->pGapStart);
        v.insert(v.end(), t->pGapEnd, t->pBufEnd);
        return v;
    }
    // The drop cap codes of the text, in order; those in runs kept for undo (between the deletion
    // brackets 0xF1 of kinds 0 and 1) are deleted and left out.
    static std::vector<CAPCODE> Caps()
    {
        std::vector<CAPCODE> v;
        const BYTES t = Text();
        int nKept = 0;
        for (size_t i = 0; i < t.size();) {
            // A bracket takes five bytes with 0xF1 at both ends and its kind in the second. Kind 0
            // raises the depth, kind 1 lowers it, and other kinds are stepped over with the depth
            // unchanged.
            if (t[i] == 0xF1 && i + 4 < t.size() && t[i + 4] == 0xF1) {
                nKept += t[i + 1] == 0 ? 1 : t[i + 1] == 1 ? -1 : 0;
                i += 5;
                continue;
            }
            VARCODEVIEW c{};
            // A byte outside 0xD0 to 0xEF, or one where no code parses, moves the scan on by a
            // single byte.
            if (t[i] < 0xD0 || t[i] > 0xEF || !EngVarCodeParse(t.data() + i, t.size() - i, &c)) {
                ++i;
                continue;
            }
            if (nKept == 0 && WORD(c.bGroup | c.bSubgroup << 8) == kDropCapCode) {
                CAPCODE code{{}, BYTES(c.pData, c.pData + c.cbData)};
                // Ids are stored low byte first: the bytes 0x34 0x12 give 0x1234.
                for (UINT k = 0; k < c.nIds; ++k)
                    code.ids.push_back(WORD(c.pIds[2 * k] | c.pIds[2 * k + 1] << 8));
                v.push_back(code);
            }
            // Codes of other kinds and deleted ones are also passed whole, so bytes inside them
            // are not taken for the start of a code.
            i += c.cbTotal;
        }
        return v;
    }
    static UINT StackDepth() { return g_eng.pAttrHandlerStack != nullptr ? g_eng.pAttrHandlerStack->cCount : 0; }
    // A query's first cell as 16.16 (real cells) or its value.
    static LONG Query(WORD wNumber)
    {
        // The result stays -1 when the query returns no cells. The cell is copied out before the
        // array is freed.
        int n = 0;
        TOKENPARAM* p = BoxDropCapQuery(wNumber, nullptr, 0, &n);
        LONG l = -1;
        if (p != nullptr && n > 0)
            l = p[0].dwType == kTpReal ? p[0].GetFixed() : p[0].GetValue();
        (void)EngParamArrayFree(p);
        return l;
    }
    // Sends the command with one 16.16 parameter, so fractions can be given: 4 << 16 is 4.0 and
    // 0x8000 is 0.5.
    static int Real(WORD wNumber, LONG lFixed)
    {
        CQMToken tok(wNumber);
        (void)tok.SetParamCount(1);
        (void)tok.SetParamReal(0, lFixed);
        return tok.Send();
    }
    // Builds the same token as Real() but asks for its state instead of sending it, so the checks
    // below can try values without setting them. 0 means accepted and 1 refused.
    static int StateOf(WORD wNumber, LONG lFixed)
    {
        CQMToken tok(wNumber);
        (void)tok.SetParamCount(1);
        (void)tok.SetParamReal(0, lFixed);
        return BoxDropCapState(&tok);
    }
    // A failed ASSERT in here returns from this helper, not from the test that called it.
    static void Paragraph() { ASSERT_EQ(Typed("Wonder and wander over the wide wet world while words wait|"), 0); }
};

TEST_F(DropCaps, OneEditAtATimeAndOneCodeAPargraph)
{
    Paragraph();
    ASSERT_EQ(Command("PosLineBeg"), 0);
    ASSERT_EQ(Command("DropCapBegin"), 0);
    ASSERT_TRUE(BoxDropCapEditing());
    EXPECT_EQ(Query(kCmdEnvDropCapCharacterSize), 3 << 16) << "the defaults";
    EXPECT_EQ(Query(kCmdEnvDropCapCharacters), 1);
    ASSERT_EQ(Command("DropCapBegin"), 0);
    // A depth of 2 would mean that the first edit's handler was still on the stack.
    EXPECT_EQ(StackDepth(), 1u) << "the first edit was cancelled";
    // Two characters and four lines both differ from the defaults of 1 and 3, so the reopened edit
    // can show them only by reading the code.
    ASSERT_EQ(Command("DropCapCharacters", {2}), 0);
    ASSERT_EQ(Real(kCmdDropCapCharacterSize, 4 << 16), 0);
    ASSERT_EQ(Command("DropCapEnd", {1}), 0);
    EXPECT_FALSE(BoxDropCapEditing());
    EXPECT_EQ(StackDepth(), 0u);
    ASSERT_EQ(Caps().size(), 1u);
    // Opened again, the edit reads the code; saved again, the paragraph still has one code.
    ASSERT_EQ(Command("DropCapBegin"), 0);
    EXPECT_EQ(Query(kCmdEnvDropCapCharacters), 2);
    EXPECT_EQ(Query(kCmdEnvDropCapCharacterSize), 4 << 16);
    EXPECT_EQ(Query(kCmdEnvDropCapInParagraph), 1);
    ASSERT_EQ(Command("DropCapEnd", {1}), 0);
    const std::vector<CAPCODE> caps = Caps();
    ASSERT_EQ(caps.size(), 1u);
    // Without border overrides the code lists three ids; a changed left line adds a fourth in the
    // border test below.
    EXPECT_EQ(caps[0].ids.size(), 3u);
    // The formatter lays the cap out from the code.
    FormatDocument();
    // This has to stop the test, since back() on an empty vector is undefined.
    ASSERT_FALSE(g_fmt.dropCaps.empty());
    // The cap as last laid out: each layout of it takes a record of its own.
    const FMTDROPCAPREC& rec = g_fmt.dropCaps.back();
    EXPECT_EQ(rec.charCount, 2);
    EXPECT_EQ(rec.sizeLines, DWORD(4 << 16));
    EXPECT_GT(rec.capHeight, 0);
    ASSERT_EQ(Command("DropCapOff"), 0);
    EXPECT_TRUE(Caps().empty());
    EXPECT_EQ(Query(kCmdEnvDropCapInParagraph), 0);
}

TEST_F(DropCaps, WithoutATextAnEditOpensWithTheDefaults)
{
    Paragraph();
    TEXTBUF* pText = g_eng.pText;
    // The commands are called directly and their results kept in locals while the text is null. No
    // ASSERT may stand before the pointer is restored, because its early return would leave the
    // engine without a text for TearDown.
    g_eng.pText = nullptr;
    CQMToken begin(kCmdDropCapBegin);
    const int nBegin = BoxDropCapCommand(&begin);
    const bool bOpen = BoxDropCapEditing() != FALSE;
    const LONG lSize = Query(kCmdEnvDropCapCharacterSize);
    CQMToken end(kCmdDropCapEnd);
    (void)end.SetParamCount(1);
    (void)end.SetParamInteger(0, 1);
    const int nEnd = BoxDropCapCommand(&end);
    g_eng.pText = pText;
    EXPECT_EQ(nBegin, 0);
    EXPECT_TRUE(bOpen);
    EXPECT_EQ(lSize, 3 << 16);
    EXPECT_EQ(nEnd, 0);
    EXPECT_FALSE(BoxDropCapEditing());
    EXPECT_TRUE(Caps().empty()) << "nothing was written";
}

TEST_F(DropCaps, TheHorizontalAdjustmentIsAFractionOfTheCap)
{
    Paragraph();
    ASSERT_EQ(Command("DropCapBegin"), 0);
    // The percentage is stored in 65536ths: 25 gives 16384 and 50 gives 32768. 100 would give
    // 65536, one more than 16 bits hold, so 65535 is expected.
    struct ROW {
        LONG lPercent;
        LONG lStored;
    } rows[] = {{100, 65535}, {50, 32768}, {0, 0}, {25, 16384}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.lPercent);
        ASSERT_EQ(Real(kCmdDropCapHorizontalAdjustment, r.lPercent << 16), 0);
        EXPECT_EQ(BoxDropCapCurrent()->wHAdjust, r.lStored);
        EXPECT_EQ(Query(kCmdEnvDropCapHorizontalAdjustment), r.lStored) << "read back as stored / 65536";
    }
    // The last row left 25 percent set, so the full value is set again before the bound is
    // checked.
    ASSERT_EQ(Real(kCmdDropCapHorizontalAdjustment, 100 << 16), 0);
    EXPECT_LT(Query(kCmdEnvDropCapHorizontalAdjustment), 1 << 16) << "all of it reads just under 1.0";
}

TEST_F(DropCaps, TheStateFunctionBoundsItsValues)
{
    Paragraph();
    // 3.0 is a size that an open edit accepts, so the refusal here comes from there being no edit.
    EXPECT_EQ(StateOf(kCmdDropCapCharacterSize, 3 << 16), 1) << "no edit open";
    ASSERT_EQ(Command("DropCapBegin"), 0);
    // Rows sit on both sides of each limit. Sizes run from 1.0 to 50.0, and (50 << 16) + 1 is over
    // by 1/65536. The vertical adjustment runs from 0 to 50.0. The wrap and descender switches
    // refuse 2.0 and 0.5, and DropCapEnd refuses 3.0.
    struct ROW {
        WORD wNumber;
        LONG lFixed;
        int nState;
    } rows[] = {
        {kCmdDropCapCharacterSize, 0x8000, 1},    {kCmdDropCapCharacterSize, 1 << 16, 0},
        {kCmdDropCapCharacterSize, 50 << 16, 0},  {kCmdDropCapCharacterSize, (50 << 16) + 1, 1},
        {kCmdDropCapVerticalAdjustment, -1, 1},   {kCmdDropCapVerticalAdjustment, 0, 0},
        {kCmdDropCapVerticalAdjustment, 50 << 16, 0}, {kCmdDropCapVerticalAdjustment, 51 << 16, 1},
        {kCmdDropCapContourWrap, 2 << 16, 1},     {kCmdDropCapContourWrap, 1 << 16, 0},
        {kCmdDropCapNoWrap, 0, 0},                {kCmdDropCapIncludeDescender, 0x8000, 1},
        {kCmdDropCapEnd, 3 << 16, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.wNumber);
        SCOPED_TRACE(r.lFixed);
        EXPECT_EQ(StateOf(r.wNumber, r.lFixed), r.nState);
    }
    // A refused value changes nothing.
    EXPECT_NE(Real(kCmdDropCapCharacterSize, 51 << 16), 0);
    // StateOf() has set nothing, so the size is still the default 3.0, and a stored 51.0 would
    // show.
    EXPECT_EQ(Query(kCmdEnvDropCapCharacterSize), 3 << 16);
    // Without parameters (the availability test) every command is there while the edit is open.
    CQMToken bare(kCmdDropCapCharacterSize);
    EXPECT_EQ(BoxDropCapState(&bare), 0);
}

TEST_F(DropCaps, DamagedCodesAreRejectedAndTheEditKeepsItsDefaults)
{
    // A good code's image, then broken three ways.
    DROPCAP dc{};
    // Four characters and five lines differ from the defaults, which tells a code that was read
    // from one that was rejected.
    dc.bChars = 4;
    dc.lCharSize = 5 << 16;
    const BYTES good = BoxDropCapCodeBody(dc);
    // Three two-byte ids fill bytes 2 to 7 of the body, and the data starts at byte 8. Offsets
    // into data below count from there.
    const BYTES ids(good.begin() + 2, good.begin() + 8);
    const BYTES data(good.begin() + 8, good.end());
    DROPCAPCODE code{};
    ASSERT_TRUE(BoxDropCapReadCode(ids.data(), 3, data.data(), UINT(data.size()), &code));
    EXPECT_EQ(code.values.bChars, 4);
    BYTES overrideOne = data;
    // The override size is at offset 26. Both 1 and 9 must be refused: 9 runs past the end of this
    // data.
    overrideOne[26] = 1;
    BYTES overrideLong = data;
    overrideLong[26] = 9;
    BYTES blockLong = data;
    // The override flags are at offsets 28 and 29, low byte first, so these two bytes make 0x8000.
    blockLong[28] = 0x00;
    blockLong[29] = 0x80;   // a border block announced that is not there
    struct ROW {
        const char* name;
        UINT nIds;
        BYTES data;
        bool bReads = false;
    } rows[] = {
        {"the good code", 3, data, true},
        {"two ids", 2, data},
        {"a fixed part short of its counts", 3, BYTES(data.begin(), data.end() - 1)},
        {"an override size of 1", 3, overrideOne},
        {"an override size past the data", 3, overrideLong},
        {"an override block that is not there", 3, blockLong},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(BoxDropCapReadCode(ids.data(), r.nIds, r.data.data(), UINT(r.data.size()), &code), r.bReads);
        FMTDROPCAPREC rec{};
        // 9 is neither the good code's 4 nor the default 1, so a record that was written to shows
        // up.
        rec.charCount = 9;
        EXPECT_EQ(BoxDropCapDefRead(ids.data(), r.nIds, r.data.data(), UINT(r.data.size()), &rec) != FALSE, r.bReads);
        EXPECT_EQ(rec.charCount, r.bReads ? 4 : 9) << "a rejected code leaves the record";
        // In a paragraph of a document of its own, the edit opened on it starts from the defaults.
        TearDown();
        // SetUp() must follow the TearDown() by hand, so that the next row starts in a new
        // document and the framework's own TearDown() has one to close.
        SetUp();
        Paragraph();
        ASSERT_EQ(Command("PosLineBeg"), 0);
        // The bytes handed over are the id count, the ids at two bytes each, then the data. With a
        // count of 2, four id bytes are copied.
        BYTES src;
        src.push_back(BYTE(r.nIds));
        src.insert(src.end(), ids.begin(), ids.begin() + 2 * r.nIds);
        src.insert(src.end(), r.data.begin(), r.data.end());
        ASSERT_NE(EngPutVarCode(kDropCapCode, 0x80, src.data(), UINT(src.size())), nullptr);
        ASSERT_EQ(Command("DropCapBegin"), 0);
        EXPECT_EQ(Query(kCmdEnvDropCapCharacterSize), r.bReads ? 5 << 16 : 3 << 16);
        EXPECT_EQ(Query(kCmdEnvDropCapCharacters), r.bReads ? 4 : 1);
        ASSERT_EQ(Command("DropCapEnd", {0}), 0);
    }
}

TEST_F(DropCaps, ANewBorderStyleDropsTheBorderOverrides)
{
    Paragraph();
    ASSERT_EQ(Command("DropCapBegin"), 0);
    ASSERT_EQ(Command("DropCapBorderStyle", {1}), 0);
    ASSERT_NE(BoxDropCapCurrent()->wBorderId, 0);
    ASSERT_EQ(Command("BorderLeftLine", {3}), 0);
    // Changing a line of the border while the edit is open marks the border as overridden, which
    // the style change further down must clear.
    EXPECT_NE(BoxDropCapCurrent()->wOverride & kDropCapBorderOverride, 0);
    ASSERT_EQ(Command("DropCapEnd", {1}), 0);
    std::vector<CAPCODE> caps = Caps();
    ASSERT_EQ(caps.size(), 1u);
    EXPECT_EQ(caps[0].ids.size(), 4u) << "the left line's style is listed";
    // Offset 29 is the high byte of the flags, so 0x80 in it is 0x8000 in the word.
    EXPECT_NE(caps[0].data[29] & 0x80, 0) << "override flags 0x8000";

    ASSERT_EQ(Command("DropCapBegin"), 0);
    EXPECT_NE(BoxDropCapCurrent()->wOverride & kDropCapBorderOverride, 0) << "read back";
    ASSERT_EQ(Command("DropCapBorderStyle", {2}), 0);
    EXPECT_EQ(BoxDropCapCurrent()->wOverride & kDropCapBorderOverride, 0);
    ASSERT_EQ(Command("DropCapEnd", {1}), 0);
    caps = Caps();
    ASSERT_EQ(caps.size(), 1u);
    // Saving the edit replaced the code, and the left line's id went with the dropped override.
    EXPECT_EQ(caps[0].ids.size(), 3u);
    EXPECT_EQ(caps[0].data[29] & 0x80, 0) << "override flags without 0x8000";
}

TEST_F(DropCaps, AnEditGivesBackTheUsesItTook)
{
    Paragraph();
    ASSERT_EQ(Command("DropCapBegin"), 0);
    ASSERT_EQ(Command("DropCapBorderStyle", {1}), 0);
    ASSERT_EQ(Command("BorderLeftLine", {3}), 0);
    ASSERT_EQ(Command("DropCapEnd", {1}), 0);
    const std::vector<CAPCODE> caps = Caps();
    ASSERT_EQ(caps.size(), 1u);
    const std::vector<WORD> ids = caps[0].ids;
    std::vector<LONG> before;
    // An id of 0 has no packet to count. A 0 is still pushed for it so that before[i] stays in
    // step with ids[i].
    for (WORD w : ids)
        before.push_back(w != 0 ? getPrefixCount(PfxBoundArea(), w) : 0);
    // The edit is closed with 0, with 1, which saves, and with 0 again on the code just saved.
    // After each round the counts must equal those taken before the first, so a use kept or given
    // back twice shows at once.
    for (LONG lState : {0, 1, 0}) {
        SCOPED_TRACE(lState);
        ASSERT_EQ(Command("DropCapBegin"), 0);
        ASSERT_EQ(Command("DropCapEnd", {lState}), 0);
        ASSERT_EQ(Caps().size(), 1u);
        for (size_t i = 0; i < ids.size(); ++i)
            if (ids[i] != 0) {
                EXPECT_EQ(getPrefixCount(PfxBoundArea(), ids[i]), before[i]) << "packet " << ids[i];
            }
    }
}

} // namespace

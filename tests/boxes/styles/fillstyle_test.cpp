// fillstyle_test.cpp: fill style packets written and read back, the predefined fills, the fill
// style commands with their availability, the fill commands and queries through the attribute
// handler stack, the nesting of fill edits, and damaged packets.
#include "engine/enginetest.h"

#include "boxes/attrs/attrhandlers.h"
#include "boxes/model/boxlist.h"
#include "boxes/styles/fillstyle.h"
#include "boxes/styles/textborder.h"
#include "cmdnumbers.h"
#include "core/token.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "platform/maker/wds/wds.h"
#include "reference/namedsearch.h"
#include "support/linestylepackets.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// One parameter of a command token. The field l carries both whole numbers and 16.16 fixed values,
// so R(0x8000) is one half, and kind alone tells the two apart. A kNone entry holds a place in the
// list without giving a value.
struct PARAM {
    enum { kNone, kInt, kReal, kText } kind = kNone;
    LONG l = 0;
    std::u16string text;
};
PARAM I(LONG l) { return {PARAM::kInt, l, {}}; }
PARAM R(LONG lFixed) { return {PARAM::kReal, lFixed, {}}; }
PARAM T(const std::u16string& s) { return {PARAM::kText, 0, s}; }
const PARAM kAbsent{};

// The count is set from the whole list before any value, so an absent parameter still takes up its
// place: the token counts it but nothing is stored there. That is how a test leaves out a middle
// parameter and still gives the later ones.
void FillToken(CQMToken& tok, const std::vector<PARAM>& params)
{
    (void)tok.SetParamCount(UINT(params.size()));
    for (UINT i = 0; i < params.size(); ++i) {
        const PARAM& p = params[i];
        if (p.kind == PARAM::kInt)
            (void)tok.SetParamInteger(i, p.l);
        else if (p.kind == PARAM::kReal)
            (void)tok.SetParamReal(i, p.l);
        else if (p.kind == PARAM::kText)
            (void)tok.SetParamString(i, reinterpret_cast<LPCWSTR16>(p.text.c_str()));
    }
}

using HANDLER = int (*)(CQMToken*);

class FillStyles : public EngineTest {
protected:
    // The packets are made after the base fixture has set the engine up, and TearDown resets them
    // before the base takes it down, so they live wholly inside the engine's lifetime.
    void SetUp() override
    {
        EngineTest::SetUp();
        m_packets.emplace();
    }
    void TearDown() override
    {
        // A test may end with an edit open, or with one saved under another, so this pops until
        // none is left. The kind is read afresh on each pass because BoxPopFillEdit does nothing
        // when given a kind other than the current one, and the loop would then not end.
        while (g_eng.pFillEdit != nullptr) {
            BoxPopAttrHandlers(BoxFillStyleCommand, BoxFillStyleState, BoxFillStyleQuery);
            BoxPopFillEdit(g_eng.bFillEditKind);
        }
        m_packets.reset();
        EngineTest::TearDown();
    }
    static PFXAREA* Area() { return PfxBoundArea(); }
    // Runs a style command's state function, then (when it allows) its handler: the handler's
    // answer, or -1 when refused.
    static int Run(WORD w, HANDLER pfn, const std::vector<PARAM>& params)
    {
        CQMToken tok(w);
        FillToken(tok, params);
        if (BoxFillStyleCmdState(&tok) != 0)
            return -1;
        return pfn(&tok);
    }
    // The same two steps as Run, but through the forwarding functions of the attribute handler
    // stack, so the commands that change a fill reach the edit that is open. Both the state
    // function and the command are given the same token.
    static int Family(WORD w, const std::vector<PARAM>& params)
    {
        CQMToken tok(w);
        FillToken(tok, params);
        if (BoxForwardAttrState(&tok) != 0)
            return -1;
        return BoxForwardAttrCommand(&tok);
    }
    // The query's one cell; -1 for no cell.
    static LONG Ask(WORD w)
    {
        int n = 0;
        TOKENPARAM* p = BoxForwardAttrQuery(w, nullptr, 0, &n);
        if (p == nullptr || n == 0)
            return -1;
        // The value is taken out before the array is freed. The values these tests expect from a
        // cell are 0 or more, which leaves -1 free to mean no answer.
        const LONG l = p[0].GetValue();
        (void)EngParamArrayFree(p);
        return l;
    }
    // Copies the packet out of the engine's heap block and frees the block, so that snapshots
    // taken before and after a command can be compared byte for byte.
    static std::vector<BYTE> Bytes(WORD w)
    {
        LONG cb = 0;
        BYTE* p = PfxReadWholePacket(Area(), w, &cb);
        std::vector<BYTE> v(p, p + cb);
        EngHeapFree(p);
        return v;
    }
    std::optional<LineStylePackets> m_packets;
};

TEST_F(FillStyles, ThePredefinedFillsHaveTheirColoursAndShadings)
{
    struct ROW { SHORT n; BYTE abFore[4]; };
    // Each row is a predefined fill's number, zero or negative, with three colour bytes and a
    // shading. Fill 0 is black at 10, and the shading rises to 100 at -9; -10 is a light grey at
    // full shading and -11 is black at 5.
    const ROW rows[] = {
        {0, {0, 0, 0, 10}},  {-1, {0, 0, 0, 20}}, {-4, {0, 0, 0, 50}},        {-8, {0, 0, 0, 90}},
        {-9, {0, 0, 0, 100}}, {-10, {192, 192, 192, 100}}, {-11, {0, 0, 0, 5}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE("fill " + std::to_string(r.n));
        const WORD w = BoxResolveFillStyle(r.n, nullptr, FALSE);
        ASSERT_NE(w, 0);
        EXPECT_EQ(getPrefixFlags(Area(), w), kFillStylePacketFlags);
        // A predefined fill has no name text: the two bytes of the name length hold its number
        // instead, as the nLength check below shows. With 14 bytes of pattern data the packet is 2
        // + 14 + 10 = 26 bytes.
        EXPECT_EQ(getPrefixSize(Area(), w), 2 + kFillDataPattern + 10);
        FILLEDIT e{};
        ASSERT_EQ(BoxLoadFillStyle(&e, w), 0);
        EXPECT_EQ(std::vector<BYTE>(e.pStyle->abFore, e.pStyle->abFore + 4), std::vector<BYTE>(r.abFore, r.abFore + 4));
        EXPECT_EQ(std::vector<BYTE>(e.pStyle->abBack, e.pStyle->abBack + 4), (std::vector<BYTE>{255, 255, 255, 100}));
        EXPECT_EQ(e.pStyle->bKind, kFillKindPattern);
        EXPECT_EQ(e.pStyle->name.nLength, r.n);
        // Resolving the number a second time must find the packet made by the first call. A
        // different id here would mean a new packet on every use.
        EXPECT_EQ(BoxResolveFillStyle(r.n, nullptr, FALSE), w) << "made once";
        BoxFreeFillStyle(e.pStyle);
    }
    EXPECT_EQ(BoxResolveFillStyle(kFillStyleNone, nullptr, FALSE), 0);
    EXPECT_EQ(BoxResolveFillStyle(-12, nullptr, FALSE), 0) << "below -11 is not predefined";
}

TEST_F(FillStyles, PatternAndGradientFillsRoundTripThroughTheirPackets)
{
    const std::u16string name = u"Sunset";
    FILLSTYLE f{};
    // The name's length counts bytes, not characters: the six letters of Sunset give 12. The
    // buffer below is two bytes longer and zero filled, which leaves a terminator after the text.
    ENGCOUNTEDTEXT n{SHORT(2 * name.size()), nullptr};
    n.pwzText = static_cast<LPWSTR16>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, 2 * name.size() + 2));
    std::copy(name.begin(), name.end(), n.pwzText);
    BoxFillStyleDefaults(&f, n);
    f.bFlags1 = 7;
    f.bOption = 1;
    f.bKind = kFillKindGradient;
    f.bSetOrType = 0x23;
    f.wIndexOrSteps = 12;
    f.lAngle = 45 << 16;
    f.lX = 0x8000;
    // 0xFFFF is the largest value the stored 16 bits can hold. Read back with a sign it would
    // become -1, so the check on lY below fails if the parser widens the field wrongly.
    f.lY = 0xFFFF;
    const std::vector<BYTE> bytes = BoxBuildFillStylePacket(f);
    EXPECT_EQ(bytes.size(), 2 + name.size() * 2 + kFillDataGradient + 10);
    FILLSTYLE* g = BoxParseFillStyle(bytes.data(), LONG(bytes.size()));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->bFlags1, 7);
    EXPECT_EQ(g->bOption, 1);
    EXPECT_EQ(g->bKind, kFillKindGradient);
    EXPECT_EQ(g->wFillDataLength, kFillDataGradient);
    EXPECT_EQ(g->bSetOrType, 0x23);
    EXPECT_EQ(g->wIndexOrSteps, 12);
    EXPECT_EQ(g->lAngle, 45 << 16);
    EXPECT_EQ(g->lX, 0x8000);
    EXPECT_EQ(g->lY, 0xFFFF) << "read back without sign";
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(g->name.pwzText), name.size()), name);
    BoxFreeFillStyle(g);

    // The same record as a pattern: 14 bytes of fill data.
    f.bKind = kFillKindPattern;
    // These two fields are shared by both kinds of fill. For a gradient they held the type and the
    // steps; for a pattern they hold the pattern set and the index, so both are given new values
    // when the kind changes.
    f.bSetOrType = 2;
    f.wIndexOrSteps = 9;
    const std::vector<BYTE> pattern = BoxBuildFillStylePacket(f);
    EXPECT_EQ(pattern.size(), 2 + name.size() * 2 + kFillDataPattern + 10);
    g = BoxParseFillStyle(pattern.data(), LONG(pattern.size()));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->bKind, kFillKindPattern);
    EXPECT_EQ(g->bSetOrType, 2);
    EXPECT_EQ(g->wIndexOrSteps, 9);
    BoxFreeFillStyle(g);
    EngHeapFree(f.name.pwzText);

    // Damaged: each cut or wrong size reads as nothing.
    for (size_t cb = 0; cb < pattern.size(); ++cb)
        EXPECT_EQ(BoxParseFillStyle(pattern.data(), LONG(cb)), nullptr) << "cut to " << cb;
    std::vector<BYTE> odd = pattern;
    // The name length stands at offset 8, after the fixed header. The name is made of two-byte
    // characters, so a length of 3 would cut one in half, and the parser must refuse it though the
    // packet's total size is unchanged.
    WdsPutU16(odd.data() + 8, 3);
    EXPECT_EQ(BoxParseFillStyle(odd.data(), LONG(odd.size())), nullptr) << "an odd name length";
    std::vector<BYTE> kind = pattern;
    // The kind byte stands 11 bytes past the name. For Sunset that is 8 + 2 + 12 + 11 = 33, inside
    // the 38-byte pattern packet. Only the kind changes, so the stored data length no longer fits
    // it.
    kind[8 + 2 + name.size() * 2 + 11] = kFillKindGradient;
    EXPECT_EQ(BoxParseFillStyle(kind.data(), LONG(kind.size())), nullptr) << "a gradient with a pattern's data";
}

TEST_F(FillStyles, CreateOpensANewOrExistingStyleAndEndWritesOnlyOnSave)
{
    ASSERT_EQ(Run(kCmdFillStyleCreate, FillStyleCreate, {I(10)}), 0);
    ASSERT_NE(g_eng.pFillEdit, nullptr);
    EXPECT_EQ(g_eng.bFillEditKind, kFillEditStyle);
    const WORD w = g_eng.pFillEdit->wStyleId;
    EXPECT_EQ(Ask(0x406F), 192) << "light grey foreground";
    EXPECT_EQ(Ask(0x4072), 100);
    EXPECT_EQ(Ask(kCmdEnvFillType), 0);
    EXPECT_EQ(Ask(kCmdEnvFill), 10);
    EXPECT_EQ(Run(kCmdFillStyleCreate, FillStyleCreate, {I(3)}), -1) << "a second fill style edit";
    // Create has already written the packet when the edit opens, so these bytes are the state that
    // a cancel must leave behind.
    const std::vector<BYTE> created = Bytes(w);

    // Cancelled changes leave the packet as created.
    ASSERT_EQ(Family(kCmdFillSetQMG2, {I(1), I(4)}), 0);
    // State 2 is refused before the handler runs, so the edit is still open and the cancel on the
    // next line can succeed.
    EXPECT_EQ(Run(kCmdFillStyleEnd, FillStyleEnd, {I(2)}), -1);
    ASSERT_EQ(Run(kCmdFillStyleEnd, FillStyleEnd, {I(0)}), 0);
    EXPECT_EQ(g_eng.pFillEdit, nullptr);
    EXPECT_EQ(Bytes(w), created);
    EXPECT_EQ(Run(kCmdFillStyleEnd, FillStyleEnd, {I(1)}), -1) << "no edit to end";

    // Create with the name of the existing style opens it unchanged; a save writes the changes.
    ASSERT_EQ(Run(kCmdFillStyleCreate, FillStyleCreate, {I(10)}), 0);
    // Creating fill 10 again must find the packet of the cancelled edit rather than make another,
    // so both the id and the bytes are the same as before.
    EXPECT_EQ(g_eng.pFillEdit->wStyleId, w);
    EXPECT_EQ(Bytes(w), created);
    ASSERT_EQ(Family(kCmdFillSetQMG2, {I(1), I(4)}), 0);
    EXPECT_EQ(Ask(kCmdEnvFillQMG2Pattern), 4);
    ASSERT_EQ(Run(kCmdFillStyleEnd, FillStyleEnd, {I(1)}), 0);
    FILLEDIT e{};
    ASSERT_EQ(BoxLoadFillStyle(&e, w), 0);
    EXPECT_EQ(e.pStyle->bSetOrType, 1);
    EXPECT_EQ(e.pStyle->wIndexOrSteps, 4);
    // The foreground was not touched by the pattern command, so saving has to carry it over from
    // the style as it was loaded.
    EXPECT_EQ(e.pStyle->abFore[0], 192);
    BoxFreeFillStyle(e.pStyle);
}

// A saved fill style drops the taken-up boxes that use it, so they are read again with it; a
// cancelled edit keeps them.
TEST_F(FillStyles, ASavedStyleDropsTheTakenUpBoxesThatUseIt)
{
    ASSERT_EQ(Run(kCmdFillStyleCreate, FillStyleCreate, {T(u"Sky")}), 0);
    const WORD w = g_eng.pFillEdit->wStyleId;
    // The lists are emptied first so that the node added below is the head, which the checks read
    // through pHead.
    BoxListsFree();
    BOXINST* pBox = BoxInstNew();
    pBox->working.fill.wStyleId = w;
    (void)BoxListNode(1, 0, BOXPOS{0, 0}, pBox);
    ASSERT_EQ(Run(kCmdFillStyleEnd, FillStyleEnd, {I(0)}), 0);
    EXPECT_EQ(BoxLists().pHead->pBox, pBox) << "cancelled: the box stays taken up";
    // Edit finds the style by name even though its creating edit was cancelled, because Create
    // wrote the packet at once. No change is made before the save: saving alone is enough to drop
    // the box.
    ASSERT_EQ(Run(kCmdFillStyleEdit, FillStyleEdit, {T(u"Sky")}), 0);
    ASSERT_EQ(Run(kCmdFillStyleEnd, FillStyleEnd, {I(1)}), 0);
    EXPECT_EQ(BoxLists().pHead->pBox, nullptr) << "saved: the box is read again from its code";
    BoxListsFree();
}

TEST_F(FillStyles, ANameInUseIsRefusedAndANewOneIsTaken)
{
    ASSERT_EQ(Run(kCmdFillStyleCreate, FillStyleCreate, {T(u"Sky")}), 0);
    const WORD wSky = g_eng.pFillEdit->wStyleId;
    ASSERT_EQ(Run(kCmdFillStyleEnd, FillStyleEnd, {I(1)}), 0);
    // This edit opens the predefined fill 2 and then gives it a user name. The id stays the same
    // through the renaming, so the search for Sea below must return w and not a new packet.
    ASSERT_EQ(Run(kCmdFillStyleCreate, FillStyleCreate, {I(2)}), 0);
    const WORD w = g_eng.pFillEdit->wStyleId;
    EXPECT_EQ(Run(kCmdFillStyleName, FillStyleName, {T(u"Sky")}), -1) << "another style's name";
    EXPECT_EQ(Run(kCmdFillStyleName, FillStyleName, {I(4)}), -1) << "not a user name";
    ASSERT_EQ(Run(kCmdFillStyleName, FillStyleName, {T(u"Sea")}), 0);
    ASSERT_EQ(Run(kCmdFillStyleEnd, FillStyleEnd, {I(1)}), 0);
    const std::u16string sea = u"Sea";
    // The search takes the name's length in bytes: three characters of two bytes make 6.
    EXPECT_EQ(RefFindNamedPacket(Area(), 6, reinterpret_cast<LPCWSTR16>(sea.c_str()), kPfxTypeFillStyle), w);
    EXPECT_NE(w, wSky);
    EXPECT_EQ(Run(kCmdFillStyleEdit, FillStyleEdit, {T(u"Nowhere")}), -1) << "no style of that name";
    EXPECT_EQ(Run(kCmdFillStyleEdit, FillStyleEdit, {T(u"Sea"), T(u"x")}), -1) << "a library that is not a number";
    ASSERT_EQ(Run(kCmdFillStyleEdit, FillStyleEdit, {T(u"Sea")}), 0);
    // The edit is still open when the test ends. TearDown pops it with its handlers.
    EXPECT_EQ(g_eng.pFillEdit->wStyleId, w);
}

TEST_F(FillStyles, GradientParametersAreStoredInTheirForms)
{
    ASSERT_EQ(Run(kCmdFillStyleCreate, FillStyleCreate, {I(0)}), 0);
    struct ROW {
        const char* name;
        std::vector<PARAM> params;
        LONG lType, lAngle, lX, lY, lSteps;
    };
    // The rows build on each other, since an absent parameter keeps what the row before left. In
    // the first, -90 degrees is stored as 270, the fraction 0x10000 is capped at 0xFFFF, and type
    // 2 with automatic steps gives 0x22. The second turns 720 into 0 and keeps the rest. In the
    // last, -30 plus one half is -29.5 degrees, stored as 330.5, and the negative fraction becomes
    // 0.
    const std::vector<ROW> rows = {
        {"all given", {I(2), I(-90), R(0x8000), R(0x10000), I(16), I(1)}, 0x22, 270 << 16, 0x8000, 0xFFFF, 16},
        {"a whole turn twice", {kAbsent, I(720)}, 0x22, 0, 0x8000, 0xFFFF, 16},
        {"state 0 clears the automatic steps", {I(3), kAbsent, kAbsent, kAbsent, kAbsent, I(0)}, 0x03, 0, 0x8000, 0xFFFF, 16},
        {"a fraction below 0 is 0", {kAbsent, R((-30 << 16) + 0x8000), R(-5)}, 0x03, (330 << 16) + 0x8000, 0, 0xFFFF, 16},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(Family(kCmdFillSetGradient, r.params), 0);
        EXPECT_EQ(Ask(kCmdEnvFillType), 1);
        EXPECT_EQ(Ask(kCmdEnvFillGradientType), r.lType);
        EXPECT_EQ(Ask(0x4079), r.lAngle);
        EXPECT_EQ(Ask(0x407A), r.lX);
        EXPECT_EQ(Ask(0x407B), r.lY);
        EXPECT_EQ(Ask(kCmdEnvFillGradientSteps), r.lSteps);
        EXPECT_EQ(Ask(kCmdEnvFillQMG2Pattern), -1) << "no pattern while a gradient";
    }
    // Four gradient commands have run and no colour command, so just the kind is marked as
    // changed. The colour command further down adds its bit without clearing this one.
    EXPECT_EQ(g_eng.pFillEdit->bChange, kFillChangeKind);
    ASSERT_EQ(Family(kCmdFillSetQMG2, {I(0), I(5)}), 0);
    EXPECT_EQ(Ask(kCmdEnvFillGradientSteps), -1) << "no gradient while a pattern";
    EXPECT_EQ(Family(kCmdFillSetQMG2, {I(0)}), -1) << "two parameters";
    EXPECT_EQ(Family(kCmdFillSetGradient, {T(u"x")}), -1) << "a gradient that is not a number";
    // Places 0 and 5 are left empty. The foreground takes 1, 2, 3 and 40 from places 1 to 4, and
    // the background takes 5, 6, 7 and 80 from places 6 to 9.
    ASSERT_EQ(Family(kCmdFillColors, {kAbsent, I(1), I(2), I(3), I(40), kAbsent, I(5), I(6), I(7), I(80)}), 0);
    EXPECT_EQ(Ask(0x4071), 3);
    EXPECT_EQ(Ask(0x4073), 5);
    EXPECT_EQ(Ask(0x4076), 80);
    EXPECT_EQ(g_eng.pFillEdit->bChange, kFillChangeKind | kFillChangeColours);
}

TEST_F(FillStyles, FillEditsNestOneLevel)
{
    ASSERT_EQ(BoxPushFillEdit(kFillEditBorder), 1);
    FILLEDIT* pBorder = g_eng.pFillEdit;
    ASSERT_EQ(BoxPushFillEdit(kFillEditStyle), 1);
    EXPECT_EQ(g_eng.pSavedFillEdit, pBorder);
    // There is one place for a saved edit and the border edit already holds it. Another push of a
    // different kind has nowhere to put the current edit, so it is refused and the current edit
    // stays as it was.
    EXPECT_EQ(BoxPushFillEdit(kFillEditBorder), 0) << "another kind while one is saved";
    EXPECT_EQ(g_eng.bFillEditKind, kFillEditStyle);
    // Pushing the current kind replaces the current edit instead of nesting under it, so the saved
    // border edit is left alone and one pop of the style kind is enough to bring it back.
    ASSERT_EQ(BoxPushFillEdit(kFillEditStyle), 1) << "the same kind ends the current one first";
    EXPECT_EQ(g_eng.pSavedFillEdit, pBorder);
    BoxPopFillEdit(kFillEditBorder);
    EXPECT_EQ(g_eng.bFillEditKind, kFillEditStyle) << "a pop of another kind does nothing";
    BoxPopFillEdit(kFillEditStyle);
    EXPECT_EQ(g_eng.pFillEdit, pBorder);
    EXPECT_EQ(g_eng.pSavedFillEdit, nullptr);
    BoxPopFillEdit(kFillEditBorder);
    EXPECT_EQ(g_eng.pFillEdit, nullptr);
}

TEST_F(FillStyles, TheOverrideFormCarriesWhatChanged)
{
    FILLEDIT e{};
    ASSERT_EQ(BoxLoadFillStyle(&e, BoxResolveFillStyle(-2, nullptr, FALSE)), 0);
    struct ROW { const char* name; BYTE bChange; BYTE bKind; UINT cb; };
    // The sizes add up from parts: 4 bytes for the size word and the style id, 8 for the two
    // colours, 3 for a pattern or 12 for a gradient. A gradient with its colours is therefore 4 +
    // 8 + 12 = 24.
    const ROW rows[] = {
        {"nothing changed", 0, kFillKindPattern, 4},
        {"the colours", kFillChangeColours, kFillKindPattern, 12},
        {"a pattern", kFillChangeKind, kFillKindPattern, 7},
        {"a gradient and the colours", kFillChangeKind | kFillChangeColours, kFillKindGradient, 24},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        e.bChange = r.bChange;
        e.pStyle->bKind = r.bKind;
        e.pStyle->abFore[0] = 99;
        e.pStyle->wIndexOrSteps = 6;
        e.pStyle->lAngle = 30 << 16;
        ASSERT_EQ(BoxFillOverrideSize(&e), r.cb);
        std::vector<BYTE> v(r.cb + 4, 0xEE);
        EXPECT_EQ(BoxFillOverrideWrite(v.data(), &e), v.data() + r.cb);
        // The size word does not count itself, so the 12-byte block with the colours stores 10.
        EXPECT_EQ(WdsGetU16(v.data()), r.cb - 2);
        EXPECT_EQ(WdsGetU16(v.data() + 2), e.wStyleId);
        FILLSTYLE g{};
        BoxFillStyleDefaults(&g, ENGCOUNTEDTEXT{0, nullptr});
        // The reader gets the block without its size word and style id, that is 0, 8, 3 or 20
        // bytes for these rows. It has to work out from that length alone which parts are present.
        ASSERT_TRUE(BoxFillApplyOverride(&g, v.data() + 4, r.cb - 4));
        // The edit's colour is 99 in every row, but it may appear in the result only when the
        // colours were marked as changed. Otherwise the default 0 must remain.
        EXPECT_EQ(g.abFore[0], (r.bChange & kFillChangeColours) != 0 ? 99 : 0);
        EXPECT_EQ(g.bKind, (r.bChange & kFillChangeKind) != 0 ? r.bKind : kFillKindPattern);
        if ((r.bChange & kFillChangeKind) != 0) {
            EXPECT_EQ(g.wIndexOrSteps, 6);
            // The edit holds an angle of 30 degrees in every row. The pattern part has no room for
            // it, so after a pattern override the angle is still the default 0.
            EXPECT_EQ(g.lAngle, r.bKind == kFillKindGradient ? 30 << 16 : 0);
        }
    }
    FILLSTYLE g{};
    // The parts can make up 0, 3, 8, 11, 12 or 20 bytes, so 5 matches none of them. The data
    // pointer is null, so the refusal has to come from the size, before any byte is read.
    EXPECT_FALSE(BoxFillApplyOverride(&g, nullptr, 5)) << "a size that fits no part";
    BoxFreeFillStyle(e.pStyle);
}

}  // namespace

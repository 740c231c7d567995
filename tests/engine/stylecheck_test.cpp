// stylecheck_test.cpp: the style in effect at the cursor and the redirection of inserted codes.
#include "engine/areatest.h"

#include "engine/cursorstate.h"
#include "engine/namedpackets.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/predicates.h"
#include "engine/stylecheck.h"
#include "engine/codetext.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "engine/varseams.h"
#include "format/fmtstate.h"
#include "platform/maker/wds/wds.h"

namespace {

constexpr WORD kCode = 0xF2;   // an attribute code: the bracket rule takes it

// Fixture for tests that write style packets into the area and steer the checks through globals.
// Its own TearDown clears only the cursor snapshot and the selection, so a test that changes the
// scan state or the open style puts it back before it ends.
class StyleCheck : public AreaTest {
protected:
    void TearDown() override
    {
        g_engCursorState = {};
        g_eng.doc.wSelection = 0;
        AreaTest::TearDown();
    }
    // A style packet of a kind and flag byte, first met at lPosition (-1: not met).
    DWORD AddStyle(BYTE bKind, BYTE bFlags, LONG lPosition)
    {
        BYTE style[34] = {};
        style[26] = bKind;
        style[27] = bFlags;
        // The flag byte goes in twice: as the packet's flags here and as byte 27 of its data.
        const DWORD id = newPrefix(m_pArea, '0', bFlags, 0);
        EXPECT_NE(id, 0u);
        EXPECT_EQ(writePrefixData(m_pArea, id, 0, style, sizeof style), LONG(sizeof style));
        PFXCACHEENTRY* p = PfxCacheGet(id);
        EXPECT_NE(p, nullptr);
        // EXPECT_NE reports a missing entry but lets the function run on, so the pointer still
        // needs this guard. The position is set in the cache entry, which can be done only once
        // the packet exists.
        if (p != nullptr)
            p->lPosition = lPosition;
        return id;
    }
};

TEST_F(StyleCheck, FirstUseSetsThePositionOnceAndTheScanBits)
{
    Make({BYTES{'a', 'b', 'c'}, BYTES{'d'}}, 1);
    struct ROW { const char* name; BYTE bKind; BYTE bFlags; LONG lPos; BYTE bScanBefore; int want; LONG wantPos;
                 BYTE bScanAfter; };
    // The scan byte is compared whole, so bits that must survive are checked too. With kind 2 in
    // effect 0x41 becomes 0x21: 0x40 goes, 0x20 comes, 0x01 stays. Another kind in effect turns
    // 0x40 into 0x50. An unset position becomes 3, the length of the first part.
    const ROW rows[] = {
        {"kind 2 in effect", 2, 0x40, -1, 0x41, 0, 3, 0x21},
        {"kind 2 not in effect clears 0x20 and 0x40", 2, 0x00, -1, 0x71, 0, 3, 0x11},
        {"another kind in effect", 1, 0x40, -1, 0x40, 0, 3, 0x50},
        {"already met: position kept", 1, 0x00, 7, 0x04, 1, 7, 0x04},
        {"already met still sets the scan bit", 2, 0x40, 9, 0x00, 1, 9, 0x20},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const DWORD id = AddStyle(r.bKind, r.bFlags, r.lPos);
        g_eng.bScanState = r.bScanBefore;
        EXPECT_EQ(PfxStyleNoteFirstUse(id), r.want);
        EXPECT_EQ(PfxCacheGet(id)->lPosition, r.wantPos);
        EXPECT_EQ(g_eng.bScanState, r.bScanAfter);
    }
    g_eng.bScanState = 0x40;
    // An id without a cache entry answers 1, just like a style already met, so a 1 does not prove
    // that an entry exists.
    EXPECT_EQ(PfxStyleNoteFirstUse(999), 1) << "no entry";
    EXPECT_EQ(g_eng.bScanState, 0x40) << "nothing changed without an entry";
    g_eng.bScanState = 0;
}

TEST_F(StyleCheck, PickAndStyleInEffect)
{
    const DWORD a = AddStyle(2, 0x40, 500);
    const DWORD b = AddStyle(2, 0x40, 120);
    AddStyle(2, 0x40, 0);      // met at offset 0: never picked
    AddStyle(3, 0x40, 900);    // not kind 2
    DWORD id = 0;
    ASSERT_EQ(PfxPickFontPacket(&id), 0);
    // The highest position wins among the kind 2 packets, 500 over 120; the 900 belongs to kind 3
    // and does not compete.
    EXPECT_EQ(id, a);
    EXPECT_EQ(PfxStyleInEffect(1), a);
    g_eng.wOpenStyle = WORD(b);
    EXPECT_EQ(PfxStyleInEffect(1), a) << "the open style met earlier loses";
    EXPECT_EQ(PfxStyleInEffect(2), b) << "mode 2 takes the open style";
    const DWORD c = AddStyle(2, 0x40, -1);
    g_eng.wOpenStyle = WORD(c);
    EXPECT_EQ(PfxStyleInEffect(1), c) << "an unset position counts as the latest";
    const DWORD d = AddStyle(2, 0x00, -1);
    g_eng.wOpenStyle = WORD(d);
    // Mode 2 does not fall back on another packet: a still carries flag 0x40 at position 500, yet
    // the answer is 0.
    EXPECT_EQ(PfxStyleInEffect(2), 0) << "without flag 0x40 no style is in effect";
    g_eng.wOpenStyle = 0;
}

TEST_F(StyleCheck, NoRedirectionWithoutAStyleToGoTo)
{
    Make({Ch("abc")}, 1);
    const DWORD s = AddStyle(2, 0x40, 10);
    // If the bracket rule did not take this code, the zeros expected below would prove nothing
    // about the style check, so the test stops here in that case.
    ASSERT_NE(EngBracketKeepRule(kCode, 0, 1, 0), 0);
    // No selection, neither scan report: 0 whatever the style in effect.
    EXPECT_EQ(EngInsertStyleCheck(kCode), 0);
    g_eng.bScanState = kEngScanStyleMet;
    // This is the control for the two held cases: with the same scan state, the style is returned
    // until bStyleEval or the hold count is raised.
    EXPECT_EQ(EngInsertStyleCheck(kCode), s);
    // Held: while a style is evaluated, or while the redirection hold count is raised.
    g_eng.bStyleEval = kEngStyleEvaluating;
    EXPECT_EQ(EngInsertStyleCheck(kCode), 0);
    g_eng.bStyleEval = 0;
    g_eng.cStyleRedirectHold = 1;
    EXPECT_EQ(EngInsertStyleCheck(kCode), 0);
    g_eng.cStyleRedirectHold = 0;
    g_eng.bScanState = 0;

    // A selection whose snapshot holds no style on either side.
    const BYTE hAnchor = EngMarkSave();
    EngTextMoveForward(1);
    g_eng.doc.hSavedInsertMark = EngMarkSave();
    g_eng.doc.hSelAnchor = hAnchor;
    g_eng.doc.wSelection = 1;
    EXPECT_EQ(EngInsertStyleCheck(kCode), 0);
}

TEST_F(StyleCheck, ASelectionTakesTheStylesFoundBothWaysThatTheSnapshotHolds)
{
    // "ab" selected from the top; the insertion point stands between two style codes.
    const DWORD s = AddStyle(2, 0x40, 10);
    Make({Ch("ab"), W(0x01DD), W(0x00DD)}, 0);
    const BYTE hAnchor = EngMarkSave();
    // Moves past the two letters and the 0x01DD code, so that one style code lies behind the
    // insertion point and the 0x00DD code ahead of it.
    EngTextMoveForward(DWORD(2 + W(0x01DD).size()));
    g_eng.doc.hSelAnchor = hAnchor;
    g_eng.doc.wSelection = 1;
    g_eng.wOpenStyle = WORD(s);
    struct ROW {
        const char* name;
        WORD wBefore, wAfter;
        // Bit 0x04 suppresses the answer only when it is set both now and in the snapshot; set now
        // alone, the style is still returned.
        BYTE bCodeState, bSnapCodeState;
        WORD want;
    } rows[] = {
        {"both found and held by the snapshot before the insertion point", WORD(s), 0, 0, 0, WORD(s)},
        {"held only after the insertion point", 0, WORD(s), 0, 0, WORD(s)},
        {"a style the snapshot does not hold counts as not found", 77, 78, 0, 0, 0},
        {"code-state bit 0x04 now and at the snapshot", WORD(s), WORD(s), 0x04, 0x04, 0},
        {"code-state bit 0x04 only now", WORD(s), WORD(s), 0x04, 0, WORD(s)},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_engCursorState = {};
        g_engCursorState.wStyleBefore = row.wBefore;
        g_engCursorState.wStyleAfter = row.wAfter;
        g_engCursorState.bCodeState = row.bSnapCodeState;
        g_fmt.bCodeState = row.bCodeState;
        const DWORD dwAt = Cursor();
        g_eng.doc.hSavedInsertMark = EngMarkSave();
        EXPECT_EQ(EngInsertStyleCheck(kCode), row.want);
        EXPECT_EQ(Cursor(), dwAt) << "the cursor returns to the insertion point";
        // Each row saves its own insertion mark, so it is freed here and the rows do not pile up
        // markers.
        EngMarkFree(g_eng.doc.hSavedInsertMark);
    }
    g_fmt.bCodeState = 0;
    g_eng.wOpenStyle = 0;
}

// The markers in use.
int MarkersInUse()
{
    int n = 0;
    for (const ENGMARK& m : g_eng.pfx.marks.aMarks)
        n += (m.bFlags & kEngMarkInUse) != 0 ? 1 : 0;
    return n;
}

TEST_F(StyleCheck, TheLineOfTheOpeningStyleCodeIsAskedOnlyInsideAStyle)
{
    const struct {
        const char* name;
        WORD wOpenStyle;
        BYTE bLineFlags;
        int nAnswer;
    } rows[] = {
        {"outside a style", 0, 0x10, 0},
        {"inside, the line flagged", 5, 0x10, 1},
        {"inside, the line flagged among others", 5, 0x31, 1},
        {"inside, the line not flagged", 5, 0x21, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Make({BYTES{'a'}, W(0x04DD, 0x80, {1, 5, 0}), BYTES{'b', 'c'}}, 0);
        // One byte for 'a', the whole 0x04DD code, then one for 'b': the cursor stands between 'b'
        // and 'c', with the code behind it.
        const DWORD dwAt = DWORD(1 + W(0x04DD, 0x80, {1, 5, 0}).size() + 1);
        EngTextMoveRawTo(dwAt);
        // The open style is read from g_fmt in this test, whereas the tests above set the field of
        // the same name in g_eng.
        g_fmt.wOpenStyle = r.wOpenStyle;
        g_engVarSeams.bLineFlags = r.bLineFlags;
        const int nMarks = MarkersInUse();
        EXPECT_EQ(EngFindPrev04DDFlagged(), r.nAnswer);
        EXPECT_EQ(EngTextCursorOffset(), dwAt) << "the cursor comes back";
        // Compared with the count taken just before the call, not with zero, so markers already in
        // use do not matter.
        EXPECT_EQ(MarkersInUse(), nMarks) << "no marker left in use";
    }
    g_fmt.wOpenStyle = 0;
    g_engVarSeams = ENGVARSEAMS{};
}

}  // namespace

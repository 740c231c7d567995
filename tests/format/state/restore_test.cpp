// restore_test.cpp: the backward restore: a setting code stepped over forward and back gives
// every field it set back; the single-byte cases; the attribute, highlight and break codes;
// codes that are ignored, damaged or too short change nothing.
#include "format/state/steptest.h"

#include "engine/brackets.h"
#include "engine/breaks.h"
#include "engine/codeover.h"
#include "engine/enginetest.h"
#include "engine/engstate.h"
#include "engine/inshandlers.h"
#include "engine/listtable.h"
#include "engine/liststep.h"
#include "display/lines/dsplists.h"
#include "support/seamcalls.h"
#include "format/codestep.h"
#include "format/interp/interp.h"
#include "format/breaks/tblstate.h"
#include "format/state/codestack.h"
#include "format/state/restore.h"
#include "format/breaks/linemeasure.h"
#include "format/state/restoretables.h"
#include "engine/fmtsettings.h"
#include "format/state/widewidth.h"
#include "platform/win/heap.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

namespace {

using FmtRestore = StepTest;

// One value the forward step of a setting code wrote into the saved area (at wSaved) before it
// made the code's own value current.
struct FIELD {
    WORD wSaved;
    UINT cb;
    size_t off;
};
#define FLD(at, f) FIELD{at, sizeof(FMTSETTINGS::f), offsetof(FMTSETTINGS, f)}

BYTE* SettingsAt(size_t off)
{
    return reinterpret_cast<BYTE*>(&g_fmt.settings) + off;
}

// Settings in which every byte differs from its neighbours, with the derived fields consistent
// and the bytes that some rows clear on the way back already clear.
FMTSETTINGS BeforeSettings()
{
    FMTSETTINGS s;
    auto* p = reinterpret_cast<BYTE*>(&s);
    for (size_t i = 0; i < sizeof s; ++i)
        p[i] = BYTE(i * 7 + 1);
    s.wLineSpacingUnit = FmtLineUnitB(s.dwLineSpacing);
    s.wParaSpacingUnit = FmtLineUnitA(s.dwParaSpacing);
    s.abLanguage[2] = 0;
    s.bDisplayFlags &= BYTE(~0x04);
    s.wCharSet &= 0xFF;               // a byte widened
    s.bPageState &= BYTE(~kFmtPageStateMargins);
    s.bMarginFlags = 0;
    return s;
}

// Stepping forward over a setting code (its saved area filled and its values made current, as
// the forward handler does) and back again gives back every field the code set and changes no
// other setting.
TEST_F(FmtRestore, ASettingCodeSteppedBackGivesBackEveryFieldItSet)
{
    struct ROW {
        const char* name;
        WORD wCode;
        std::vector<FIELD> fields;
    };
    const ROW rows[] = {
        {"top margin", 0x00D1, {FLD(0, wMarginTop)}},
        {"suppress", 0x02D1, {FLD(0, bSuppress)}},
        {"center pages", 0x05D1, {FLD(0, bCenterPages)}},
        {"endnote spacing", 0x08D1, {FLD(0, wEndnoteSpace)}},
        {"footnote continued", 0x0CD1, {FLD(0, bFootnoteContinued)}},
        {"binding", 0x0FD1, {FLD(0, bBindingEdge), FLD(1, wBindingWidth)}},
        {"paper definition", 0x11D1,
         {FLD(0, abPageDef), FLD(163, abFormDesc), FLD(244, awPageNumberBase[0]),
          FLD(246, awPageNumberBase[1])}},
        {"double-sided", 0x13D1, {FLD(0, bDoubleSided)}},
        {"subdivided page", 0x14D1,
         {FLD(0, abSubdivide[0]), FLD(1, abSubdivide[1]), FLD(2, awPageNumberBase[0])}},
        {"footer distance", 0x1BD1, {FLD(0, wFooterDistance)}},
        {"page setting 0x1E", 0x1ED1, {FLD(0, wPageSetting1E)}},
        {"left margin", 0x00D2, {FLD(0, wMarginLeft)}},
        {"right margin", 0x01D2, {FLD(0, wMarginRight)}},
        {"line height", 0x00D3, {FLD(0, wLineHeight), FLD(2, wLineHeight2)}},
        {"line spacing", 0x01D3,
         {FLD(0, dwLineSpacing), FLD(4, wLineSpacingWord), {0xFFFF, 2, offsetof(FMTSETTINGS, wLineSpacingUnit)}}},
        {"hyphenation zone left", 0x02D3, {FLD(0, bHyphZoneLeft)}},
        {"leading", 0x07D3, {FLD(0, wLeading)}},
        {"paragraph spacing", 0x0AD3,
         {FLD(0, wParaSpacing2), FLD(2, dwParaSpacing), FLD(6, wParaSpacingWord),
          {0xFFFF, 2, offsetof(FMTSETTINGS, wParaSpacingUnit)}}},
        {"first-line indent", 0x0BD3, {FLD(0, sFirstIndent)}},
        {"packet and its block", 0x10D3, {FLD(0, wStylePacket), FLD(2, abStyleBlock)}},
        {"setting 0x11", 0x11D3, {FLD(0, bSetting11)}},
        {"line numbering", 0x12D3, {FLD(0, abLineNumbering)}},
        {"definition packet", 0x16D3, {FLD(0, wDefinitionPacket)}},
        {"decimal character", 0x00D4, {FLD(0, wDecimalChar)}},
        {"underline tabs", 0x03D4, {FLD(0, bUnderlineTabs)}},
        {"list mark end", 0x0DD4, {FLD(0, wListMark)}},
        {"kerning", 0x16D4, {FLD(0, bKerning)}},
        {"text colour", 0x18D4, {FLD(0, abTextColor[0]), FLD(1, abTextColor[1]), FLD(2, abTextColor[2])}},
        {"text shade", 0x19D4, {FLD(0, bTextShade)}},
        {"language", 0x1CD4,
         {FLD(0, abLanguage[0]), FLD(1, abLanguage[1]), FLD(2, wDecimalChar), FLD(4, wThousandsChar)}},
        {"setting 0x1E", 0x1ED4, {FLD(0, wSetting1E), FLD(2, bSetting1E)}},
        {"word and letter spacing", 0x23D4, {FLD(0, wSpacingChar), FLD(2, wSpacingSpace)}},
        {"justification limits", 0x24D4, {FLD(0, wJustifyLimitLow), FLD(2, wJustifyLimitHigh)}},
        {"block protect", 0x27D4, {FLD(0, wProtectA), FLD(2, bProtect), FLD(3, wProtectB)}},
        {"proofwell", 0x2DD4, {FLD(0, bProofwellDisable)}},
        {"spacing word", 0x5BD4, {FLD(0, wSpacing)}},
        {"underline style", 0x62D4, {FLD(0, bUnderlineStyle)}},
        {"underline colour", 0x63D4, {FLD(0, abUnderlineColor)}},
        {"page-event margins", 0x00E2,
         {FLD(0, awMargins[0]), FLD(2, awMargins[1]), FLD(4, awMargins[2]), FLD(6, awMargins[3])}},
        {"marker word", 0x0AE2, {FLD(0, wMarkerWord)}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        const FMTSETTINGS before = BeforeSettings();
        std::memcpy(&g_fmt.settings, &before, sizeof before);
        // The forward step: the values in force go into the saved area, the code's own become
        // current (here: the bytes inverted); derived fields change with them.
        UINT cbSaved = 0;
        for (const FIELD& f : r.fields)
            if (f.wSaved != 0xFFFF)
                cbSaved = std::max(cbSaved, UINT(f.wSaved + f.cb));
        BYTES saved(cbSaved, 0);
        for (const FIELD& f : r.fields) {
            if (f.wSaved != 0xFFFF)
                std::memcpy(saved.data() + f.wSaved, SettingsAt(f.off), f.cb);
            for (UINT i = 0; i < f.cb; ++i)
                SettingsAt(f.off)[i] = BYTE(~SettingsAt(f.off)[i]);
        }
        EXPECT_EQ(FmtRestoreSavedLength(BYTE(r.wCode), BYTE(r.wCode >> 8)), cbSaved);
        const BYTES code = WS(r.wCode, saved);
        Make({Ch("a"), code}, DWORD(1 + code.size()));
        EXPECT_EQ(FmtCodeRetreat(), r.wCode);
        EXPECT_EQ(Cursor(), 1u);
        for (const FIELD& f : r.fields)
            EXPECT_EQ(std::memcmp(SettingsAt(f.off), reinterpret_cast<const BYTE*>(&before) + f.off, f.cb), 0)
                << "field at " << f.off;
        EXPECT_EQ(std::memcmp(&g_fmt.settings, &before, sizeof before), 0) << "another setting changed";
    }
}

// A code that is marked ignored, damaged, or whose saved area is shorter than its row reads is
// crossed with no effect.
TEST_F(FmtRestore, IgnoredDamagedAndShortCodesChangeNothing)
{
    struct ROW {
        const char* name;
        BYTES code;
        WORD wAnswer;
    };
    BYTES damaged = WS(0x00D3, {1, 2, 3, 4});
    damaged[damaged.size() - 3] ^= 0x01;   // the trailing size no longer matches the leading one
    const ROW rows[] = {
        {"ignored", WS(0x00D3, {1, 2, 3, 4}, kVarFlagDisabled), 0x00D3},
        {"one byte short", WS(0x00D3, {1, 2, 3}), 0x00D3},
        {"paper code short of its page-number bases", WS(0x11D1, BYTES(247, 9)), 0x11D1},
        {"no saved area", WS(0x07D3, {}), 0x07D3},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        const FMTSETTINGS before = BeforeSettings();
        std::memcpy(&g_fmt.settings, &before, sizeof before);
        g_fmt.fmtChangeCount = 3;
        Make({Ch("a"), r.code}, DWORD(1 + r.code.size()));
        EXPECT_EQ(FmtCodeRetreat(), r.wAnswer);
        EXPECT_EQ(std::memcmp(&g_fmt.settings, &before, sizeof before), 0);
        EXPECT_EQ(g_fmt.fmtChangeCount, 3);
    }
    // A damaged code is moved over by its size words all the same, and the restore reads none of it.
    TearDown();
    SetUp();
    const FMTSETTINGS before = BeforeSettings();
    std::memcpy(&g_fmt.settings, &before, sizeof before);
    Make({Ch("a"), damaged}, DWORD(1 + damaged.size()));
    FmtCodeRetreat();
    EXPECT_EQ(std::memcmp(&g_fmt.settings, &before, sizeof before), 0);
}

// Rows that do more than take fields back: the counters, the handler, the notices, the change
// count and the line limits.
TEST_F(FmtRestore, RowsRunTheirRoutinesHandlersAndNotices)
{
    FMTSETTINGS& s = g_fmt.settings;
    g_fmt.fmtChangeCount = 2;
    BYTES code = WS(0x00D1, {0x34, 0x12});
    Make({code}, DWORD(code.size()));
    FmtCodeRetreat();
    EXPECT_EQ(s.wMarginTop, 0x1234);
    EXPECT_EQ(g_fmt.fmtChangeCount, 1);

    // Handler rows go to the handler's backward entry with the code word: the page border's
    // takes its kinds, positions, extents and record number back out of the saved area.
    EngSeamCallsClear();
    code = WS(0x10D1, {0x01, 0, 0x34, 0x12, 0x78, 0x56, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 9, 0, 0, 0});
    Make({code}, DWORD(code.size()));
    FmtCodeRetreat();
    EXPECT_EQ(g_fmt.paraBorderState, 0x01);
    EXPECT_EQ(g_fmt.vPos, 0x1234);
    EXPECT_EQ(g_fmt.vPos2, 0x5678);
    EXPECT_EQ(g_fmt.pageBorderExtents, (std::array<WORD, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(g_fmt.pageBorderId, 9u);

    // Notices go out in the row's order, each with the code word; the SGML suppression word falls
    // before the handler (the nested run's own backward entry, no stand-in) and the notice that
    // the element is left.
    // The page settings notice is taken by the line limits: they follow the margin restored (the
    // limits the code had set, 0x7777 here, go), where the page block's neighbour is still told.
    EngSeamCallsClear();
    g_fmt.wParaLeft = g_fmt.wParaRight = g_fmt.wColLeft = g_fmt.wColRight = 0x7777;
    code = WS(0x01D2, {7, 0});
    Make({code}, DWORD(code.size()));
    FmtCodeRetreat();
    EXPECT_EQ(s.wMarginRight, 7);
    EXPECT_EQ(SeamValues("FmtRestoreNotice"), (std::vector<LONG>{LONG(kRnPageBlock) << 16 | 0x01D2}));
    WORD wBodyWidth = 0, wBodyLeft = 0, wBodyRight = 0;
    FmtPageBodyLimits(&wBodyWidth, &wBodyLeft, &wBodyRight);
    EXPECT_EQ(g_fmt.wColLeft, wBodyLeft);
    EXPECT_EQ(g_fmt.wParaLeft, wBodyLeft);
    EXPECT_NE(g_fmt.wParaRight, 0x7777);
    EngSeamCallsClear();
    s.wSgmlSuppress = 2;
    code = WS(0x0ED4, {});
    Make({code}, DWORD(code.size()));
    FmtCodeRetreat();
    EXPECT_EQ(s.wSgmlSuppress, 1);
    EXPECT_EQ(SeamCallNames(), (std::vector<std::string>{"FmtRestoreNotice"}));

    // 0xD4/0x42 closes the hidden flag and 0xD4/0x43 opens it again; the block nesting goes back
    // only for the paired kind (3), whose forward step changed it.
    struct REGIONROW {
        const char* name;
        WORD wCode;
        BYTE bFlags;
        BYTE bNestingBefore;
        BYTE bRegionAfter, bNestingAfter;
    };
    const REGIONROW regions[] = {
        {"a paired begin", 0x42D4, 3, 2, 0, 1},
        {"a plain begin", 0x42D4, 1, 2, 0, 2},
        {"a paired begin at nesting 0", 0x42D4, 3, 0, 0, 0},
        {"a paired end", 0x43D4, 3, 1, 0x01, 2},
        {"a plain end", 0x43D4, 1, 1, 0x01, 1},
    };
    for (const REGIONROW& r : regions) {
        SCOPED_TRACE(r.name);
        s.bRegionFlags = r.wCode == 0x42D4 ? 0x01 : 0;
        s.bBlockNesting = r.bNestingBefore;
        code = WS(r.wCode, {}, r.bFlags);
        Make({code}, DWORD(code.size()));
        FmtCodeRetreat();
        EXPECT_EQ(s.bRegionFlags, r.bRegionAfter);
        EXPECT_EQ(s.bBlockNesting, r.bNestingAfter);
    }

    // 0xD4/0x29 takes the overstrike's widths and count back off the line.
    g_fmt.lineWidth = 500;
    g_fmt.lineWidth2 = 400;
    g_fmt.lineChars = 9;
    g_fmt.lineTextChars = 4;
    code = WS(0x29D4, {100, 0, 50, 0, 3, 0});
    Make({code}, DWORD(code.size()));
    g_eng.doc.bFmtFlags = 0;
    FmtCodeRetreat();
    EXPECT_EQ(g_fmt.lineWidth, 400);
    EXPECT_EQ(g_fmt.lineWidth2, 350);
    EXPECT_EQ(g_fmt.lineChars, 6);
    EXPECT_EQ(g_fmt.lineTextChars, 3);
    EXPECT_EQ(g_eng.doc.bFmtFlags & kEngFmtMovedRaw, kEngFmtMovedRaw) << "the line is re-established";

    // The page-event margins set fmtMode 0x04 and clear page-state bit 0x02 and the margin flags.
    s.bPageState = kFmtPageStateMargins | kFmtPageStateMark;
    s.bMarginFlags = 0x0F;
    code = WS(0x00E2, {1, 0, 2, 0, 3, 0, 4, 0});
    Make({code}, DWORD(code.size()));
    FmtCodeRetreat();
    EXPECT_EQ(s.awMargins[0], 1);
    EXPECT_EQ(s.awMargins[3], 4);
    EXPECT_EQ(s.bPageState, kFmtPageStateMark);
    EXPECT_EQ(s.bMarginFlags, 0);
    EXPECT_NE(g_fmt.fmtMode & kFmtModeSeekEnd, 0);

    // The soft-hyphen state swaps the saved byte with the current one while it is tracked.
    s.bSoftHyphTracking = 1;
    s.bSoftHyph = 0x22;
    code = WS(0x0CE2, {0x11});
    Make({code}, DWORD(code.size()));
    FmtCodeRetreat();
    EXPECT_EQ(s.bSoftHyph, 0x11);
    EXPECT_EQ(s.fSoftHyphChanged, 1);
    EXPECT_EQ(Text(), WS(0x0CE2, {0x22})) << "the code now keeps the value it replaced";
    s.bSoftHyphTracking = 0;
    s.fSoftHyphChanged = 0;
    Make({code}, DWORD(code.size()));
    FmtCodeRetreat();
    EXPECT_EQ(s.bSoftHyph, 0x11);
    EXPECT_EQ(s.fSoftHyphChanged, 0);
}

// The single-byte codes 0x81-0xCF by their cases.
TEST_F(FmtRestore, SingleByteCodesUndoTheirCase)
{
    struct ROW {
        const char* name;
        BYTE bCode;
        void (*setUp)();
        void (*check)(WORD wAnswer);
    };
    const ROW rows[] = {
        {"0x81 retreats a space", 0x81, [] { g_fmt.lineWidth = 100; },
         [](WORD) { EXPECT_EQ(g_fmt.lineWidth, 100 - 25); }},
        {"0x82 lowers the break points", 0x82, [] { g_fmt.lineBreakPoints = 2; },
         [](WORD) { EXPECT_EQ(g_fmt.lineBreakPoints, 1); }},
        {"0x84 lowers the break points and retreats a hyphen", 0x84,
         [] { g_fmt.lineBreakPoints = 2; g_fmt.lineWidth = 300; },
         [](WORD) {
             EXPECT_EQ(g_fmt.lineBreakPoints, 1);
             EXPECT_EQ(g_fmt.lineWidth, 300 - FmtWideWidth(0x2D));
         }},
        {"0x85 only retreats a hyphen", 0x85, [] { g_fmt.lineBreakPoints = 2; g_fmt.lineWidth = 300; },
         [](WORD) {
             EXPECT_EQ(g_fmt.lineBreakPoints, 2);
             EXPECT_EQ(g_fmt.lineWidth, 300 - FmtWideWidth(0x2D));
         }},
        {"0x88 with full justification", 0x88, [] { g_fmt.justifyKind = 5; },
         [](WORD) {
             EXPECT_EQ(g_fmt.alignState, 0xD1);
             EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtMovedRaw, 0);
         }},
        {"0x89 otherwise", 0x89, [] { g_fmt.justifyKind = 1; },
         [](WORD) { EXPECT_EQ(g_fmt.alignState, 0xFF); }},
        {"0x8A does nothing", 0x8A, [] { g_fmt.lineBreakPoints = 2; },
         [](WORD) {
             EXPECT_EQ(g_fmt.lineBreakPoints, 2);
             EXPECT_EQ(g_eng.doc.bFmtFlags & kEngFmtMovedRaw, 0);
         }},
        {"0x8C toggles the display bit", 0x8C, [] { g_fmt.bDisplayAttr = 0x31; },
         [](WORD) { EXPECT_EQ(g_fmt.bDisplayAttr, 0x21); }},
        {"0x8D is unbalanced", 0x8D, [] {},
         [](WORD w) {
             EXPECT_EQ(w, 0xFFFF);
             EXPECT_EQ(SeamValues("EngUnbalancedRecovery").size(), 1u);
         }},
        {"0x8F is unbalanced", 0x8F, [] {}, [](WORD w) { EXPECT_EQ(w, 0xFFFF); }},
        {"0x8F with step flag 0x80 is not", 0x8F, [] { g_eng.doc.bFmtFlags = 0x80; },
         [](WORD w) { EXPECT_EQ(w, 0x8F); }},
        {"0x93 lowers lineChars", 0x93, [] { g_fmt.lineChars = 5; },
         [](WORD) { EXPECT_EQ(g_fmt.lineChars, 4); }},
        {"0xA0 re-establishes the line", 0xA0, [] {},
         [](WORD) { EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtMovedRaw, 0); }},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        Make({Ch("a"), B(r.bCode)}, 2);
        EngSeamCallsClear();
        r.setUp();
        const WORD w = FmtCodeRetreat();
        r.check(w);
        EXPECT_EQ(g_fmt.interpDepth, 0);
    }
}

// 0xF2 and 0xF3 stepped back undo their counter, mask bit and attribute word; an attribute-on
// code whose counter is 0 goes to the unbalanced-code recovery.
TEST_F(FmtRestore, AttributeCodesUndoTheirCountsAndTheAttributeWord)
{
    DOCSTATE& d = g_eng.doc;
    const BYTES on10 = F(0xF2, {10});
    d.attrOnCount[10] = 1;
    d.attrOnMask = 1u << 10;
    d.attrTrackCount[10] = 2;
    g_fmt.wAttrMask = 1u << 10;
    g_fmt.docCharCount = 7;
    Make({Ch("a"), on10}, 1 + DWORD(on10.size()));
    EXPECT_EQ(FmtCodeRetreat(), 0x0AF2);
    EXPECT_EQ(d.attrOnCount[10], 0);
    EXPECT_EQ(d.attrOnMask, 0);
    EXPECT_EQ(d.attrTrackCount[10], 1);
    EXPECT_EQ(g_fmt.wAttrMask, 0);
    EXPECT_EQ(g_fmt.settings.bAttrFlags, 0x02) << "bit 0x400 of the attribute word changed";
    EXPECT_EQ(g_fmt.docCharCount, 6u);

    // With the counter 0 the step answers 0xFFFF through the recovery and changes nothing.
    Make({Ch("a"), on10}, 1 + DWORD(on10.size()));
    EngSeamCallsClear();
    EXPECT_EQ(FmtCodeRetreat(), 0xFFFF);
    EXPECT_EQ(SeamValues("EngUnbalancedRecovery").size(), 1u);
    EXPECT_EQ(g_fmt.docCharCount, 6u);

    // An ignored attribute code (data bit 0x80) inside deleted text kept for undo, which the
    // forward step did not count, is crossed without effect.
    const BYTES ignored = F(0xF3, {0x80 | 9});
    Make({Ch("a"), ignored}, 1 + DWORD(ignored.size()));
    EngKeptDepthStep(kEngBrOpen, true);
    FmtCodeRetreat();
    EngKeptDepthReset();
    EXPECT_EQ(d.attrOnCount[9], 0);
    // Outside a kept run the mark says only that the code changed nothing (an off code inside a
    // nested run): the forward step counted it, and the step back takes it back.
    Make({Ch("a"), ignored}, 1 + DWORD(ignored.size()));
    FmtCodeRetreat();
    EXPECT_EQ(d.attrOnCount[9], 1);
    d.attrOnCount[9] = 0;
    d.attrOnMask = 0;
    g_fmt.wAttrMask = 0;
    g_fmt.docCharCount = 6;

    // Attribute off undone: the counter rises; at 1 the bit is set and the word derived again.
    const BYTES off9 = F(0xF3, {9});
    Make({Ch("a"), off9}, 1 + DWORD(off9.size()));
    g_fmt.settings.bAttrFlags = 0;
    FmtCodeRetreat();
    EXPECT_EQ(d.attrOnCount[9], 1);
    EXPECT_EQ(d.attrOnMask, 1u << 9);
    EXPECT_EQ(g_fmt.wAttrMask, 1u << 9);
    EXPECT_EQ(g_fmt.settings.bAttrFlags, 0x01) << "bit 0x200 of the attribute word changed";
    EXPECT_EQ(g_fmt.docCharCount, 5u);

    // Attributes 16 to 63 keep a count but no bit.
    const BYTES off40 = F(0xF3, {40});
    Make({Ch("a"), off40}, 1 + DWORD(off40.size()));
    FmtCodeRetreat();
    EXPECT_EQ(d.attrOnCount[40], 1);
    EXPECT_EQ(d.attrOnMask, 1u << 9);
    EXPECT_EQ(g_fmt.docCharCount, 5u);

    // The undo-group marker 0xF1 takes nothing back, whatever its kind.
    d.attrTrackCount[9] = 1;
    const BYTES mark = Br(0x02, 0x0909);
    Make({Ch("a"), mark}, 1 + DWORD(mark.size()));
    FmtCodeRetreat();
    EXPECT_EQ(d.attrOnCount[9], 1);
    EXPECT_EQ(d.attrTrackCount[9], 1);
    EXPECT_EQ(g_fmt.docCharCount, 5u);
}

// 0xFC stepped back reopens the highlight with its colour and pushes 0xFB; 0xFB stepped back
// closes it and takes 0xFB off the stack.
TEST_F(FmtRestore, HighlightCodesUndoTheHighlightAndTheCodeStack)
{
    DOCSTATE& d = g_eng.doc;
    const BYTES off = F(0xFC, {1, 2, 3, 4});
    const BYTES on = F(0xFB, {1, 2, 3, 4});
    Make({Ch("ab"), on, Ch("c"), off}, DWORD(Txt({Ch("ab"), on, Ch("c"), off}).size()));
    EXPECT_EQ(FmtCodeRetreat(), EngMakeCodeWord(0xFC, 1));   // lead byte and the first colour byte
    EXPECT_EQ(d.highlightOn, 1);
    EXPECT_EQ(BYTES(d.highlightOpenColor, d.highlightOpenColor + 4), (BYTES{1, 2, 3, 4}));
    ASSERT_EQ(g_fmt.codeStack.cEntries, 1u);
    EXPECT_EQ(g_fmt.codeStack.aEntries[0].wCode, 0xFB);
    EXPECT_EQ(g_fmt.codeStack.aEntries[0].dwOffset, 9u);
    FmtCodeRetreat();   // 'c'
    EXPECT_EQ(FmtCodeRetreat(), EngMakeCodeWord(0xFB, 1));
    EXPECT_EQ(d.highlightOn, 0);
    EXPECT_EQ(BYTES(d.highlightOpenColor, d.highlightOpenColor + 4), (BYTES{0, 0, 0, 0xFF}));
    EXPECT_EQ(g_fmt.codeStack.cEntries, 0u);

    EXPECT_EQ(FmtCodeStackRemove(0xFB), -1);
}

// The style runs and the codes of pairing kind 2 keep their openings on the stack; a closing
// form (its opening's word plus 256) takes its opening off; other codes leave the stack alone.
TEST_F(FmtRestore, PairedCodesRecordAndTakeTheirOpenings)
{
    struct ROW {
        const char* name;
        WORD wOpen;
        BYTE bKind;
        bool bKept;
    };
    const ROW rows[] = {
        {"the style run 221", 221, 0, true},
        {"the style run 733", 733, 0, true},
        {"a code of pairing kind 2", 0x05D4, 2, true},
        {"a code of another kind", 0x05D4, 1, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmt.codeStack = FMTCODESTACK{};
        EXPECT_EQ(FmtCodeStackRecord(r.wOpen, r.bKind, 40), r.bKept ? 0 : 1);
        ASSERT_EQ(g_fmt.codeStack.cEntries, r.bKept ? 1u : 0u);
        if (r.bKept) {
            EXPECT_EQ(g_fmt.codeStack.aEntries[0].wCode, r.wOpen);
            EXPECT_EQ(g_fmt.codeStack.aEntries[0].dwOffset, 40u);
        }
        EXPECT_EQ(FmtCodeStackTake(WORD(r.wOpen + 256), r.bKind), r.bKept ? 0 : 1);
        EXPECT_EQ(g_fmt.codeStack.cEntries, 0u);
    }
    EXPECT_EQ(FmtCodeStackTake(0x00DD, 2), 1) << "a word below 256 has no opening";
}

// A full window of open codes gives its oldest entry to the document's stack, which grows on the
// engine heap; when that stack cannot grow the push is refused and nothing changes.
TEST_F(FmtRestore, AFullCodeStackOverflowsIntoTheDocumentStack)
{
    DOCSTATE& d = g_eng.doc;
    const OPENCODE given[] = {{0x05D4, 7}};
    d.pOpenCodes = given;
    d.cOpenCodes = 1;
    d.pOpenOwned = nullptr;
    for (UINT i = 0; i < kFmtCodeStackMax; ++i)
        ASSERT_EQ(FmtCodeStackPush(WORD(0x10 + i), i), 0);

    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(FmtCodeStackPush(0xFB, 99), -1) << "the document stack cannot grow";
    PlatHeapFailReset();
    EXPECT_EQ(g_fmt.codeStack.cEntries, kFmtCodeStackMax);
    EXPECT_EQ(d.cOpenCodes, 1u);

    ASSERT_EQ(FmtCodeStackPush(0xFB, 99), 0);
    EXPECT_EQ(g_fmt.codeStack.cEntries, kFmtCodeStackMax);
    EXPECT_EQ(g_fmt.codeStack.aEntries[0].wCode, 0x11);
    EXPECT_EQ(g_fmt.codeStack.aEntries[kFmtCodeStackMax - 1].wCode, 0xFB);
    ASSERT_EQ(d.cOpenCodes, 2u);
    EXPECT_EQ(given[0].wCode, 0x05D4) << "a stack given from outside is copied, never written";
    DWORD dwValue = 0;
    EXPECT_EQ(EngCodeStackFind(0x10, &dwValue, nullptr), 4) << "the oldest entry, now the document's";
    EXPECT_EQ(dwValue, 0u);
    EXPECT_EQ(EngCodeStackFind(0x05D4, nullptr, nullptr), 4);
    EXPECT_EQ(EngCodeStackFind(0xFB, nullptr, nullptr), 2);

    // Removing from the middle of the window closes the gap; an entry the window gave up is
    // removed from the document's stack.
    EXPECT_EQ(FmtCodeStackRemove(0x12), 0);
    EXPECT_EQ(g_fmt.codeStack.cEntries, kFmtCodeStackMax - 1);
    EXPECT_EQ(g_fmt.codeStack.aEntries[1].wCode, 0x13);
    EXPECT_EQ(FmtCodeStackRemove(0x10), 0);
    EXPECT_EQ(d.cOpenCodes, 1u);
    EXPECT_EQ(EngCodeStackFind(0x10, nullptr, nullptr), 1);
    EXPECT_EQ(FmtCodeStackRemove(0x10), -1);

    EngHeapFree(d.pOpenOwned);
    d.pOpenCodes = d.pOpenOwned = nullptr;
    d.cOpenCodes = 0;
}

// A break code's break data is stepped back from its last sub-code to its first: the
// terminator steps the line back first; what follows the break data (the line-break command's
// mark) is not walked. Damaged break data runs no sub-code and steps the line back as a break
// without data.
TEST_F(FmtRestore, BreakDataIsWalkedBackwardWithinItsLength)
{
    struct ROW {
        const char* name;
        BYTES data;
        WORD cellWord2;             // what the table sub-codes put back
        BYTES formula;
        BYTE headerByte;
    };
    const ROW rows[] = {
        {"the terminator alone", {1, 0, 0x20}, 0, {}, 0},
        {"two table sub-codes, last first", {9, 0, 0x08, 1, 0, 0x08, 0x08, 2, 0, 0x08, 0x20}, 1, {}, 0},
        {"a size stored in the stream", {11, 0, 0x09, 10, 0, 2, 0, 30, 5, 10, 0, 0x09, 0x20}, 0, {30, 5}, 0},
        {"the mark after the break data", {1, 0, 0x20, 0x8D}, 0, {}, 0},
        {"a size past the data", {4, 0, 0x1D, 1, 0x1D, 0x20}, 0, {}, 0},
        {"type bytes that differ", {6, 0, 0x0B, 1, 2, 3, 0x1D, 0x20}, 0, {}, 0},
        {"a stored size of 0", {6, 0, 0x09, 0, 0, 0x09, 0x1D, 0x20}, 0, {}, 0},
        {"no terminator", {2, 0, 0x1D, 0x1D}, 0, {}, 0},
        {"no break data", {0, 0}, 0, {}, 0},
        {"a length longer than the data", {9, 0, 0x20}, 0, {}, 0},
        {"the header sub-code", {2, 0, 0x1D, 0x20}, 0, {}, kFmtTblHeaderRow},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        FmtTableStateReset();
        const BYTES code = W(0x02D0, 0, r.data);
        Make({Ch("a"), code}, DWORD(1 + code.size()));
        // Two lines: stepping the line back takes the first line's record up again.
        ASSERT_EQ(EngInitDocLists(g_eng.doc.aLists, g_eng.doc.adwLockParams), 1);
        static_cast<DSPLINE*>(EngListSeek(&g_eng.doc.aLists[kDspListLines], 0))->lineNumber = 7;
        EngListSeek(&g_eng.doc.aLists[kDspListLines], 1);
        g_fmt.lineRec.lineNumber = 9;
        EXPECT_EQ(FmtCodeRetreat(), 0x02D0);
        EXPECT_EQ(g_fmtTbl.cellWord2, r.cellWord2);
        EXPECT_EQ(BYTES(g_fmtTbl.formula.begin(), g_fmtTbl.formula.end()), r.formula);
        EXPECT_EQ(g_fmtTbl.headerByte, r.headerByte);
        EXPECT_EQ(g_fmt.lineRec.lineNumber, 7) << "the line steps back";
    }
}

// Stepping back over a hard return lowers docCharCount; over a soft break it does not.
TEST_F(FmtRestore, ALineStepBackCountsAHardReturn)
{
    WORD wHard = 0;
    WORD wSoft = 0;
    for (BYTE b = 0xAE; b <= 0xCF; ++b) {
        const BYTE bKind = EngBreakKind(EngBreakIndex(b));
        if ((bKind & kEngBreakKindHard) != 0 && wHard == 0)
            wHard = b;
        if ((bKind & kEngBreakKindHard) == 0 && (EngBreakFlags(EngBreakIndex(b)) & 0x15) != 0x15 && wSoft == 0)
            wSoft = b;
    }
    ASSERT_NE(wHard, 0);
    ASSERT_NE(wSoft, 0);
    for (WORD w : {wHard, wSoft, WORD(0x01D0)}) {
        SCOPED_TRACE(w);
        TearDown();
        SetUp();
        const BYTES code = w < 0x100 ? B(BYTE(w)) : W(w, 0, {0, 0});
        Make({Ch("a"), code}, DWORD(1 + code.size()));
        g_fmt.docCharCount = 10;
        FmtCodeRetreat();
        EXPECT_EQ(g_fmt.docCharCount, w == wSoft ? 10u : 9u);
        EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtMovedRaw, 0);
    }
}

TEST_F(FmtRestore, LineUnitsRoundTheHighWordAndAreNeverZero)
{
    struct ROW {
        DWORD dwValue;
        WORD wUnit;
    };
    const ROW rows[] = {{0, 1}, {0x7FFF, 1}, {0x8000, 1}, {0x17FFF, 1}, {0x18000, 2},
                        {0x00030000, 3}, {0xFFFF7FFF, 0xFFFF}, {0xFFFF8000, 1}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.dwValue);
        EXPECT_EQ(FmtLineUnitA(r.dwValue), r.wUnit);
        EXPECT_EQ(FmtLineUnitB(r.dwValue), r.wUnit);
    }
}

}  // namespace

namespace {

// The attribute and highlight state that the codes 0xF2, 0xF3, 0xFB and 0xFC change.
auto AttrState()
{
    const DOCSTATE& d = g_eng.doc;
    return std::make_tuple(BYTES(d.attrOnCount, d.attrOnCount + 64),
                           std::vector<WORD>(d.attrTrackCount, d.attrTrackCount + 64), d.attrOnMask,
                           d.highlightOn, BYTES(d.highlightOpenColor, d.highlightOpenColor + 4),
                           g_fmt.wAttrMask, g_fmt.docCharCount, g_fmt.codeStack.cEntries);
}

// Each code is interpreted forward (outside the reformat range, so that it is kept) and stepped
// back over: the attribute and highlight state is what it was, and the forward step changed it.
TEST_F(FmtRestore, AttributeAndHighlightCodesInterpretedAndSteppedBackLeaveTheStateAsItWas)
{
    struct ROW {
        const char* name;
        BYTES code;
        void (*setUp)();
    };
    const ROW rows[] = {
        {"attribute on", F(0xF2, {3}), [] {}},
        {"attribute on, tracked", F(0xF2, {3}), [] { g_eng.doc.wTrackWord = 1; }},
        {"attribute on, nested", F(0xF2, {3}),
         [] {
             g_eng.doc.attrOnCount[3] = 1;
             g_eng.doc.attrOnMask = g_fmt.wAttrMask = 1u << 3;
         }},
        {"attribute on without a bit", F(0xF2, {40}), [] {}},
        {"attribute off", F(0xF3, {12}),
         [] {
             g_eng.doc.attrOnCount[12] = 1;
             g_eng.doc.attrOnMask = g_fmt.wAttrMask = 1u << 12;
         }},
        {"attribute off, nested", F(0xF3, {12}), [] { g_eng.doc.attrOnCount[12] = 2; }},
        {"highlight on", F(0xFB, {1, 2, 3, 4}), [] {}},
        {"highlight off", F(0xFC, {1, 2, 3, 4}),
         [] {
             DOCSTATE& d = g_eng.doc;
             d.highlightOn = 1;
             std::copy_n(BYTES{1, 2, 3, 4}.data(), 4, d.highlightOpenColor);
             ASSERT_EQ(FmtCodeStackPush(kFmtStackHighlight, 1), 0);
         }},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        Make({Ch("a"), r.code, Ch("b")}, 1);
        // The reformat range is a point at the top: the whole text lies beyond it (replay).
        g_eng.doc.dwDirtyStart = EngTextLength();
        g_eng.doc.dwDirtyExtent = 0;
        r.setUp();
        ASSERT_EQ(FmtReplayNow(), 1);
        const auto before = AttrState();
        const BYTES text = Text();
        ASSERT_NE(FmtCodeAdvance(), 0);
        ASSERT_EQ(Cursor(), 1 + r.code.size()) << "the code was moved over";
        EXPECT_NE(AttrState(), before) << "the forward step changed the state";
        FmtCodeRetreat();
        EXPECT_EQ(Cursor(), 1u);
        EXPECT_EQ(AttrState(), before);
        EXPECT_EQ(Text(), text);
        g_eng.doc.wTrackWord = 0;
    }
}

// A bracketed run (0x8D ... 0x8E) outside the reformat range is crossed in one forward step
// without its codes being interpreted; the step back over its closing code crosses it back to
// the opening code, so that no code inside is undone that was never applied.
TEST_F(FmtRestore, ABracketedRunSteppedBackIsCrossedWhole)
{
    struct ROW {
        const char* name;
        std::vector<BYTES> run;   // the codes between "a" and "b"
        DWORD dwOpen;              // where the step back leaves the cursor
        WORD wAnswer;              // what the step back answers
    };
    const ROW rows[] = {
        {"a run of text and an attribute", {B(0x8D), Ch("xy"), F(0xF2, {3}), B(0x8E)}, 1, 0x8D},
        {"a run with a run nested in it",
         {B(0x8D), Ch("x"), B(0x8D), F(0xF2, {4}), B(0x8E), Ch("y"), B(0x8E)}, 1, 0x8D},
        {"a run with a setting code in it", {B(0x8D), V(0xD1, 0x00, 0, {1, 2}, 2), B(0x8E)}, 1, 0x8D},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        BYTES text = Ch("a");
        for (const BYTES& part : r.run)
            text.insert(text.end(), part.begin(), part.end());
        const DWORD dwClose = DWORD(text.size());
        const BYTES tail = Ch("b");
        text.insert(text.end(), tail.begin(), tail.end());
        MakeTextWith(text, 1);
        g_eng.doc.bFmtFlags = 0;
        g_eng.doc.dwDirtyStart = EngTextLength();
        g_eng.doc.dwDirtyExtent = 0;
        ASSERT_EQ(FmtReplayNow(), 1);
        const auto attrs = AttrState();
        const auto measures = Measures();
        const FMTSETTINGS settings = g_fmt.settings;
        ASSERT_NE(FmtCodeAdvance(), 0);
        ASSERT_EQ(Cursor(), dwClose) << "the forward step crossed the whole run";
        EXPECT_EQ(FmtCodeRetreat(), r.wAnswer);
        EXPECT_EQ(Cursor(), r.dwOpen);
        EXPECT_EQ(AttrState(), attrs);
        EXPECT_EQ(Measures(), measures);
        EXPECT_EQ(std::memcmp(&g_fmt.settings, &settings, sizeof settings), 0);
        EXPECT_EQ(Text(), text);
    }
}

// A revision mark stepped back over gives the open revision bits back as they were before it; so
// a view that hides the marks, formatting the mark again inside the reformat range, keeps it
// rather than taking it for a repeat of an open mark.
TEST_F(FmtRestore, ARevisionMarkSteppedBackGivesBackItsOpenBits)
{
    struct ROW {
        const char* name;
        BYTE bKind;
        BYTE bOpen1Before, bOpen2Before;
    };
    const ROW rows[] = {
        {"an opening mark", 5, 0x01, 0},
        {"a closing mark", 4, 0x05, 0},
        {"a second kind's opening mark", 3, 0, 0x02},
        {"a second kind's closing mark", 2, 0, 0x06},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        const BYTES mark = W(0x5FD4, 0, {r.bKind, 0, 0, 0, 0, 0x04});
        Make({Ch("a"), mark, Ch("b")}, 1);
        // Inside the reformat range, in a view that hides the marks.
        g_eng.doc.dwDirtyStart = g_eng.doc.dwDirtyExtent = EngTextLength();
        ASSERT_EQ(FmtReplayNow(), 0);
        FMTGROUPSTATE& g = g_fmt.grp;
        g.bRevView = 0;
        g.bRevOpen1 = r.bOpen1Before;
        g.bRevOpen2 = r.bOpen2Before;
        const BYTES text = Text();
        ASSERT_NE(FmtCodeAdvance(), 0);
        ASSERT_EQ(Text(), text) << "the mark was taken forward";
        FmtCodeRetreat();
        EXPECT_EQ(Cursor(), 1u);
        EXPECT_EQ(g.bRevOpen1, r.bOpen1Before);
        EXPECT_EQ(g.bRevOpen2, r.bOpen2Before);
        ASSERT_NE(FmtCodeAdvance(), 0);
        EXPECT_EQ(Text(), text) << "met again, the mark stays";
        g.bRevView = 0x02;
    }
}

// A closing code with no opening code before it was taken as nothing: the step back over it
// leaves the cursor just before it and the state as it was.
TEST_F(FmtRestore, AClosingCodeWithoutItsRunStandsAlone)
{
    const BYTES attr = F(0xF2, {3});
    const DWORD dwClose = DWORD(1 + attr.size());
    Make({Ch("a"), attr, B(0x8E), Ch("b")}, dwClose + 1);
    g_eng.doc.attrOnCount[3] = 1;
    const auto attrs = AttrState();
    EXPECT_EQ(FmtCodeRetreat(), 0x8E);
    EXPECT_EQ(Cursor(), dwClose);
    EXPECT_EQ(AttrState(), attrs);
    EXPECT_EQ(FmtScanAttrBack(kFmtScanAttrFind, 0x8D), 1);
    EXPECT_EQ(Cursor(), dwClose);
}

}  // namespace

namespace {

using FmtRestoreKept = StepTest;

// Deleted text kept for undo holds attribute codes that switch nothing: laid out forward (the
// layout marks them ignored) and stepped back over, the run leaves the attribute state as it was
// at the run, whatever it holds.
TEST_F(FmtRestoreKept, AttributeCodesInAKeptRunLaidOutAndSteppedBackChangeNothing)
{
    struct ROW {
        const char* name;
        BYTES before;   // live codes between "a" and the run
        BYTES run;      // the codes between the run's brackets
    };
    const ROW rows[] = {
        {"a bold pair", {}, Txt({F(0xF2, {12}), Ch("xy"), F(0xF3, {12})})},
        {"an on code alone", {}, Txt({F(0xF2, {12}), Ch("x")})},
        {"an off code inside bold", F(0xF2, {12}), Txt({Ch("x"), F(0xF3, {12})})},
        {"an attribute without a bit", {}, Txt({F(0xF2, {40}), F(0xF3, {40})})},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        const BYTES text = Txt({Ch("a"), r.before, Br(0, 7), r.run, Br(1, 7), Ch("b")});
        const DWORD dwRun = DWORD(1 + r.before.size());
        const DWORD dwEnd = DWORD(text.size() - 1);
        MakeTextWith(text, 1);
        g_eng.doc.bFmtFlags = 0;
        g_eng.doc.dwDirtyStart = EngTextLength();
        g_eng.doc.dwDirtyExtent = 0;
        g_eng.doc.wTrackWord = 1;
        while (Cursor() < dwRun)
            ASSERT_NE(FmtCodeAdvance(), 0);
        const auto atRun = AttrState();
        const DWORD cDocChars = g_fmt.docCharCount;
        while (Cursor() < dwEnd)
            ASSERT_NE(FmtCodeAdvance(), 0);
        // The kept characters are carried and counted; the codes switched nothing.
        const DWORD cAtEnd = g_fmt.docCharCount;
        g_fmt.docCharCount = cDocChars;
        EXPECT_EQ(AttrState(), atRun) << "the kept codes switched nothing forward";
        g_fmt.docCharCount = cAtEnd;
        ASSERT_EQ(EngKeptDepth(), 0);
        EngSeamCallsClear();
        while (Cursor() > dwRun)
            FmtCodeRetreat();
        EXPECT_TRUE(SeamValues("EngUnbalancedRecovery").empty()) << "a step back found a count off";
        EXPECT_EQ(Cursor(), dwRun);
        EXPECT_EQ(AttrState(), atRun);
        EXPECT_EQ(EngKeptDepth(), 0);
    }
}

using FmtRestoreNested = StepTest;

// An attribute switched on (or off) where it changes nothing is counted forward and marked
// ignored; the step back takes back what the step forward counted. A relayout that starts inside
// the nested run (the line laid out again from a cursor between the two codes) steps back over
// one code of the pair alone: round after round, the counts at the top stay as they began and the
// outer code is never found changing nothing. Before, the step back skipped every code marked
// ignored, and each round raised bold's count by one.
TEST_F(FmtRestoreNested, ACodeThatChangedNothingIsTakenBackAsCounted)
{
    struct ROW {
        const char* name;
        BYTES text;
        DWORD dwStop;   // where each round's forward walk stops, inside the nested run
    };
    const ROW rows[] = {
        {"bold on inside bold", Txt({F(0xF2, {12}), Ch("a"), F(0xF2, {12}), Ch("b"), F(0xF3, {12}), Ch("c")}), 8},
        {"bold on twice, off twice", Txt({F(0xF2, {12}), F(0xF2, {12}), Ch("a"), F(0xF3, {12}), F(0xF3, {12}), Ch("b")}), 7},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        MakeTextWith(r.text, 0);
        g_eng.doc.bFmtFlags = 0;
        g_eng.doc.dwDirtyStart = EngTextLength();
        g_eng.doc.dwDirtyExtent = EngTextLength();   // all of it in the reformat range: laid out, not replayed
        const auto atTop = AttrState();
        for (int iRound = 0; iRound < 3; ++iRound) {
            SCOPED_TRACE(iRound);
            while (Cursor() < r.dwStop)
                ASSERT_NE(FmtCodeAdvance(), 0);
            EXPECT_EQ(g_eng.doc.attrOnCount[12], 2) << "bold's two uses inside the nested run";
            EXPECT_EQ(Text().at(1) & 0x80, 0) << "the outer bold code changed the look";
            EngSeamCallsClear();
            while (Cursor() > 0)
                FmtCodeRetreat();
            EXPECT_TRUE(SeamValues("EngUnbalancedRecovery").empty()) << "a step back found a count off";
            EXPECT_EQ(AttrState(), atTop) << "the step back took back what the step forward counted";
        }
    }
}

}  // namespace

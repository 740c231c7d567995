// groups_test.cpp: the group-code rows of the interpreter on the formatting fixture: every
// setting row forward and back, the margin, ForcePage, mark, paper, binding, spacing, inline
// item, hypertext, language, revision, marker, note, numbering, region and block rows.
#include "format/interp/interptest.h"

#include "engine/codes.h"
#include "engine/enginetest.h"
#include "engine/internal.h"
#include "support/seamcalls.h"
#include "engine/textstore.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplinedefs.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "format/cmdseams.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/interp/alignrun.h"
#include "format/handlers/structstate.h"
#include "format/interp/codetable.h"
#include "format/interp/groups.h"
#include "format/interp/interp.h"
#include "format/interp/papercode.h"
#include "format/state/restore.h"
#include "engine/fmtsettings.h"
#include "format/state/widewidth.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/oft/oft.h"
#include "print/printsettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

class Groups : public InterpTest {
protected:
    // Makes the text from the parts with the cursor at the start, inside the range, and interprets.
    int Run(std::initializer_list<BYTES> parts, bool bInside = true)
    {
        Make(parts, 0);
        if (bInside)
            InsideRange();
        else
            BeyondRange();
        return Interpret();
    }
};

BYTE* SettingsBytes()
{
    return reinterpret_cast<BYTE*>(&g_fmt.settings);
}

// Settings in which every byte differs from its neighbours.
void PatternSettings()
{
    BYTE* p = SettingsBytes();
    for (size_t i = 0; i < sizeof(FMTSETTINGS); ++i)
        p[i] = BYTE(i * 7 + 1);
}

// The saved area of the variable-length code at the start of the text.
BYTES SavedOf(const BYTES& text)
{
    VARCODEVIEW v{};
    if (!EngVarCodeParse(text.data(), text.size(), &v))
        return {};
    return BYTES(v.pData + v.cbData, v.pData + v.cbData + v.cbExtra);
}

// ---- Every setting row --------------------------------------------------------------------

// A setting code with new values, inside the range: the values in force go into exactly as many
// saved bytes as the code table gives, the new values become current, and the backward restore
// gives every setting back. The same code repeating the values in force is deleted inside the
// range and kept beyond it (the rows that never delete keep it everywhere).
TEST_F(Groups, EverySettingRowSavesAppliesAndStepsBack)
{
    UINT nRows = 0;
    const GROUPROW* pRows = FmtGroupRows(&nRows);
    int cTried = 0;
    for (UINT i = 0; i < nRows; ++i) {
        const GROUPROW& r = pRows[i];
        if (r.kind != kGrSetting)
            continue;
        const WORD wCode = EngMakeCodeWord(r.bGroup, r.bSub);
        SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << wCode);
        ++cTried;
        TearDown();
        SetUp();
        PatternSettings();
        FMTSETTINGS before;
        std::memcpy(&before, &g_fmt.settings, sizeof before);

        // New values: every byte of each field inverted, laid out at the field's data offset.
        UINT cbData = 0;
        for (UINT k = 0; k < r.nFields; ++k)
            cbData = std::max<UINT>(cbData, r.aFields[k].bData + r.aFields[k].cb);
        BYTES data(cbData, 0);
        for (UINT k = 0; k < r.nFields; ++k) {
            const GROUPFIELD& f = r.aFields[k];
            for (UINT b = 0; b < f.cb; ++b)
                data[f.bData + b] = BYTE(~SettingsBytes()[f.wTarget + b]);
        }
        const BYTES code = W(wCode, 0, data);
        Run({code, Ch("z")});
        const BYTES after = Text();
        const BYTES saved = SavedOf(after);
        ASSERT_EQ(int(saved.size()), FmtCodeTableSavedLength(r.bGroup, r.bSub)) << "the code table's length";
        for (UINT k = 0; k < r.nFields; ++k) {
            const GROUPFIELD& f = r.aFields[k];
            EXPECT_EQ(std::memcmp(saved.data() + f.bSaved, reinterpret_cast<const BYTE*>(&before) + f.wTarget, f.cb), 0)
                << "the value in force is kept at saved offset " << int(f.bSaved);
            EXPECT_EQ(std::memcmp(SettingsBytes() + f.wTarget, data.data() + f.bData, f.cb), 0)
                << "the code's value is current";
        }
        // Back over it: every setting as before.
        EXPECT_EQ(FmtCodeRetreat(), wCode);
        EXPECT_EQ(std::memcmp(&g_fmt.settings, &before, sizeof before), 0) << "the restore gives every field back";

        // The same code again, now repeating the values in force.
        const bool bKeeps = (r.flags & kGrNeverDelete) != 0;
        std::memcpy(&g_fmt.settings, &before, sizeof before);
        BYTES same(cbData, 0);
        for (UINT k = 0; k < r.nFields; ++k)
            std::memcpy(same.data() + r.aFields[k].bData, SettingsBytes() + r.aFields[k].wTarget, r.aFields[k].cb);
        const BYTES redundant = W(wCode, 0, same);
        Run({redundant, Ch("z")}, /*bInside=*/true);
        EXPECT_EQ(Text().size() > 1, bKeeps) << "inside the range";
        std::memcpy(&g_fmt.settings, &before, sizeof before);
        Run({redundant, Ch("z")}, /*bInside=*/false);
        EXPECT_EQ(Text(), Txt({redundant, Ch("z")})) << "beyond the range nothing is written";
    }
    EXPECT_GE(cTried, 30);
}

// The rows that apply their codes themselves give every setting back when stepped back over too.
TEST_F(Groups, HandlerRowsStepBackToTheSettingsTheyFound)
{
    struct ROW {
        const char* name;
        BYTES code;
        void (*prepare)();
    } rows[] = {
        {"binding", W(0x0FD1, 0, {1, 0x34, 0x12, 0}), nullptr},
        {"line spacing", W(0x01D3, 0, {0x00, 0x80, 0x02, 0x00}), nullptr},
        {"paragraph spacing", W(0x0AD3, 0, {0x00, 0x00, 0x03, 0x00, 0x07, 0x00}), nullptr},
        {"language", W(0x1CD4, 0, {'Q', 'Q'}), nullptr},
        {"TOC mark end", W(0x0BD4, 0, {0x4B}), [] { g_fmt.settings.bTocLevel = 0x4B; }},
        {"list mark end", W(0x0DD4, 0, {0x21}), [] { g_fmt.settings.wListMark = 0x21; }},
        // Tracked: the count the code raises is lowered again on the way back.
        {"hypertext end", W(0x36D4), [] {
             g_fmt.settings.bHypertext = 0x03;
             g_eng.doc.wTrackWord = 1;
         }},
        {"line numbering", W(0x12D3, 0, BYTES(25, 0x01)), nullptr},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        PatternSettings();
        FMTSETTINGS& s = g_fmt.settings;
        s.wLineSpacingUnit = FmtLineUnitB(s.dwLineSpacing);
        s.wParaSpacingUnit = FmtLineUnitA(s.dwParaSpacing);
        s.abLanguage[2] = 0;
        s.bDisplayFlags &= BYTE(~0x04);
        if (r.prepare != nullptr)
            r.prepare();
        FMTSETTINGS before;
        std::memcpy(&before, &s, sizeof before);
        Run({r.code, Ch("z")});
        ASSERT_GT(Text().size(), 1u) << "the code stays";
        EXPECT_NE(std::memcmp(&s, &before, sizeof before), 0) << "the code changed a setting";
        EXPECT_EQ(FmtCodeRetreat(), WORD(r.code[0] | r.code[1] << 8));
        EXPECT_EQ(std::memcmp(&s, &before, sizeof before), 0) << "every setting back";
    }
}

// ---- Margins -----------------------------------------------------------------------------

TEST_F(Groups, AMarginInTheMiddleOfALineBreaksFirst)
{
    const BYTES code = W(0x00D2, 0, {0x60, 0x09});   // 2400
    // The line has text: the break 0xB9 goes in front and the step restarts.
    Make({code, Ch("z")}, 0);
    InsideRange();
    g_fmt.lineTextChars = 1;
    EngSeamCallsClear();
    Interpret();
    const BYTES text = Text();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text[0], 0xB9);
    EXPECT_NE(g_fmt.bStepByte2 & 0x08, 0);

    // At the start of a line the margin applies at once.
    TearDown();
    SetUp();
    Run({code, Ch("z")});
    EXPECT_EQ(g_fmt.settings.wMarginLeft, 2400);
    EXPECT_EQ(SavedOf(Text()), (BYTES{0, 0})) << "the margin in force before";
    EXPECT_EQ(g_fmt.bStepByte2 & 0x08, 0);

    // The web view lays out without margins; the page view, whose view flag bit 0x01 is set
    // too, keeps them.
    for (const bool bWeb : {true, false}) {
        SCOPED_TRACE(bWeb ? "web view" : "page view");
        TearDown();
        SetUp();
        g_fmt.bViewFlags = 0x01;
        if (bWeb)
            g_eng.doc.bDocMode |= kEngDocModeWeb;
        Make({code, Ch("z")}, 0);
        InsideRange();
        (void)Interpret();
        g_eng.doc.bDocMode &= ~DWORD(kEngDocModeWeb);
        g_fmt.bViewFlags = 0;
        EXPECT_EQ(g_fmt.settings.wMarginRight, 0);
        EXPECT_EQ(g_fmt.settings.wMarginLeft, bWeb ? 0 : 2400);
    }

    // In a note while columns are on the code is ignored.
    TearDown();
    SetUp();
    g_eng.doc.wContextKind = 1;
    g_fmt.iColumn = 1;
    Run({code, Ch("z")});
    EXPECT_EQ(g_fmt.settings.wMarginLeft, 0);
    EXPECT_NE(Text()[kVarOffFlags] & kVarFlagDisabled, 0) << "marked ignored";
}

// ---- ForcePage ---------------------------------------------------------------------------

TEST_F(Groups, ForcePageBreaksUnlessTheParityAlreadyMatches)
{
    struct ROW {
        const char* name;
        BYTE bValue;
        BYTE bParity;
        BYTE bBreakState;   // the break-state byte: 0x04 a page re-check runs
        bool bBreaks;
    } rows[] = {
        {"odd wanted on an odd page", 1, kDp2OddPage, 0, false},
        {"odd wanted on an even page", 1, 0x00, 0, true},
        {"even wanted on an odd page", 0, kDp2OddPage, 0, true},
        {"even wanted on an even page", 0, 0x00, 0, false},
        {"a new page", 2, 0x00, 0, true},
        {"a new page while a page re-check runs", 2, 0x00, 0x04, false},
        {"odd wanted without pages: the first page", 1, 0xFF, 0, false},
        {"even wanted without pages", 0, 0xFF, 0, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        // The current page record says whether the page is odd; 0xFF: no page list.
        DSPPAGE page{};
        page.pageFlags2 = BYTE((row.bParity & kDp2OddPage) | kDp2TwoSidedMask);
        g_fmt.breakState = row.bBreakState;
        const BYTES code = W(0x13D3, 0, {row.bValue});
        Make({code, Ch("z")}, 0);
        InsideRange();
        auto& pCurrent = g_eng.doc.aLists[kDspListPages].pCurrent;
        auto* const pBefore = pCurrent;
        pCurrent = row.bParity == 0xFF ? nullptr : reinterpret_cast<BYTE*>(&page);
        Interpret();
        pCurrent = pBefore;
        const BYTES text = Text();
        const bool bHasBreak = std::find(text.begin(), text.end(), BYTE(0xB4)) != text.end();
        EXPECT_EQ(bHasBreak, row.bBreaks);
        if (row.bBreaks) {
            EXPECT_EQ(text[0], 0xB4) << "the page break stands in front of the code";
        }
    }
}

// ---- Marks -------------------------------------------------------------------------------

TEST_F(Groups, MarksThatDoNotPairAreDeleted)
{
    FMTSETTINGS& s = g_fmt.settings;
    // A TOC mark end of another level than the open mark's.
    s.bTocLevel = 2;
    Run({W(0x0BD4, 0, {3}), Ch("z")});
    EXPECT_EQ(Text(), Ch("z"));
    EXPECT_EQ(s.bTocLevel, 2);
    // Of the same level it closes the mark and keeps the level.
    Run({W(0x0BD4, 0, {2}, 1), Ch("z")});
    EXPECT_EQ(s.bTocLevel, 0xFF);
    EXPECT_EQ(SavedOf(Text()), BYTES{2});
    // A begin while a mark is open.
    s.bTocLevel = 1;
    Run({W(0x0AD4, 0, {3}), Ch("z")});
    EXPECT_EQ(Text(), Ch("z"));

    // A list mark begin while a list mark is open; an end of another list; an end with none open.
    s.wListMark = 4;
    Run({W(0x0CD4, 0, {5}), Ch("z")});
    EXPECT_EQ(Text(), Ch("z"));
    Run({W(0x0DD4, 0, {5}), Ch("z")});
    EXPECT_EQ(Text(), Ch("z"));
    EXPECT_EQ(s.wListMark, 4);
    Run({W(0x0DD4, 0, {4}), Ch("z")});
    EXPECT_EQ(s.wListMark, 0xFFFF);
    EXPECT_EQ(SavedOf(Text()), (BYTES{4, 0}));
    Run({W(0x0DD4, 0, {4}), Ch("z")});
    EXPECT_EQ(Text(), Ch("z")) << "no list mark open";

    // Replayed, a list mark begin takes the number its saved area keeps.
    Make({WS(0x0CD4, {9}, 0, {5}), Ch("z")}, 0);
    BeyondRange();
    Interpret();
    EXPECT_EQ(s.wListMark, 9);
}

// ---- Paper definition ---------------------------------------------------------------------

// The data of a paper-size code: sizes as the sheet lies, type 1, the landscape byte and a name.
BYTES PaperData(const char* pszName, WORD wLength, WORD wWidth, BYTE bLandscape)
{
    BYTES d(kFmtPaperDataBytes, 0);
    d[kFmtPaperIndex] = 0x27;   // an entry the empty table does not have
    WdsPutU16(d.data() + kFmtPaperLength, wLength);
    WdsPutU16(d.data() + kFmtPaperWidth, wWidth);
    d[kFmtPaperType] = 1;
    d[kFmtPaperLandscape] = bLandscape;
    d[kFmtPaperNameLength] = BYTE(std::strlen(pszName));
    for (UINT i = 0; pszName[i] != 0; ++i)
        d[kFmtPaperName + 2 * i] = BYTE(pszName[i]);
    return d;
}

// The data of the variable-length code at the start of the text.
BYTES DataOf(const BYTES& text)
{
    VARCODEVIEW v{};
    if (!EngVarCodeParse(text.data(), text.size(), &v))
        return {};
    return BYTES(v.pData, v.pData + v.cbData);
}

TEST_F(Groups, APaperDefinitionKeepsTheOldOneResolvesItsPaperAndCachesTheFormsMetrics)
{
    FMTSETTINGS& s = g_fmt.settings;
    g_fmtPaperTable = FMTPAPERTABLE{};
    PrnReleaseProgramSettings();   // the built-in printer's forms, Letter among them
    g_eng.doc.wContextKind = 16;   // a sub-document: the page definition check puts no page break first
    PatternSettings();
    s.abPageDef[0] = 3;
    const FMTSETTINGS before = s;
    ScopedPageCounter pageCounter(12);
    g_fmt.grp.awMetrics[0] = 0x7777;   // not a margin the printer gives
    COFTDocument doc{nullptr, nullptr};
    g_eng.fontSel.curFontDoc = &doc;
    Run({W(0x11D1, 0, PaperData("Letter", 13200, 10200, 0)), Ch("z")});
    EXPECT_EQ(doc.Orientation(), 0) << "the font document follows the descriptor's landscape byte";
    const BYTES saved = SavedOf(Text());
    const BYTES data = DataOf(Text());
    ASSERT_EQ(saved.size(), 248u);
    ASSERT_EQ(data.size(), kFmtPaperDataBytes);
    EXPECT_TRUE(std::equal(before.abPageDef, before.abPageDef + kFmtPageDefBytes, saved.begin()));
    EXPECT_TRUE(std::equal(before.abFormDesc, before.abFormDesc + kFmtFormDescBytes, saved.begin() + 163));
    EXPECT_EQ(WdsGetU16(saved.data() + 244), before.awPageNumberBase[0]);
    EXPECT_EQ(WdsGetU16(saved.data() + 246), before.awPageNumberBase[1]);
    // The paper was resolved: the first entry of the table, its checksum in the code, the
    // descriptor in the saved area and current.
    EXPECT_EQ(data[kFmtPaperIndex], 0);
    EXPECT_EQ(g_fmtPaperTable.cEntries, 1);
    const BYTE* pDesc = saved.data() + kFmtPaperDescSaved;
    EXPECT_EQ(WdsGetU16(data.data() + kFmtPaperChecksum), FmtPaperChecksum(pDesc));
    EXPECT_EQ(pDesc[kFmtPaperDescFlags], 1);
    EXPECT_EQ(WdsGetU16(pDesc + kFmtPaperDescLength), 13200);
    EXPECT_EQ(WdsGetU16(pDesc + kFmtPaperDescWidth), 10200);
    EXPECT_EQ(pDesc[kFmtPaperDescNameLength], 6);
    EXPECT_TRUE(std::equal(pDesc, pDesc + kFmtPaperDescBytes, s.abFormDesc));
    EXPECT_TRUE(std::equal(data.begin(), data.end(), s.abPageDef));
    EXPECT_EQ(s.awPageNumberBase[0], 12);
    EXPECT_EQ(s.awPageNumberBase[1], 12);
    // The form changed: its metrics are computed (the built-in printer has no unprintable
    // margins) and cached with it.
    EXPECT_EQ(g_fmt.grp.wMetricsForm, 0);
    EXPECT_EQ(g_fmt.grp.awMetrics[0], 0);

    // The same definition again (data size 82) is current and deleted inside the range.
    Run({W(0x11D1, 0, data), Ch("z")});
    EXPECT_EQ(Text(), Ch("z"));
    EXPECT_EQ(g_fmtPaperTable.cEntries, 1);

    // A paper whose descriptor sums the same (the checksum covers the sizes, not the name) takes
    // the same entry: with print reduction the cached metrics of that form go into the view
    // block, and the form in force at entry being the same, nothing is computed again.
    g_fmt.grp.bPrintReduction = 1;
    g_fmt.grp.awMetrics[0] = 250;   // a cached value, which a computation would overwrite
    Run({W(0x11D1, 0, PaperData("letter", 13200, 10200, 0)), Ch("z")});
    EXPECT_EQ(DataOf(Text())[kFmtPaperIndex], 0);
    EXPECT_EQ(g_fmtPaperTable.cEntries, 1);
    EXPECT_EQ(g_fmt.grp.awViewMetrics[0], 250);
    EXPECT_EQ(g_fmt.grp.awMetrics[0], 250);

    // A landscape Letter as the paper-size command writes it: a second entry, the descriptor
    // upright and landscape, matched (flags 0); the font document turns.
    Run({W(0x11D1, 0, PaperData("Letter Landscape", 10200, 13200, 1)), Ch("z")});
    const BYTES turned = SavedOf(Text());
    EXPECT_EQ(DataOf(Text())[kFmtPaperIndex], 1);
    EXPECT_EQ(g_fmtPaperTable.cEntries, 2);
    EXPECT_EQ(turned[kFmtPaperDescSaved + kFmtPaperDescFlags], 0);
    EXPECT_EQ(turned[kFmtPaperDescSaved + kFmtPaperDescLandscape], 1);
    EXPECT_EQ(WdsGetU16(turned.data() + kFmtPaperDescSaved + kFmtPaperDescLength), 13200);
    EXPECT_EQ(doc.Orientation(), 1);
    g_eng.fontSel.curFontDoc = nullptr;
    g_fmtPaperTable = FMTPAPERTABLE{};
}

// ---- Binding, subdivided page ---------------------------------------------------------------

TEST_F(Groups, BindingChecksItsEdgeAndKeepsTheOptionalBit)
{
    FMTSETTINGS& s = g_fmt.settings;
    Run({W(0x0FD1, 0, {4, 0x10, 0x00}), Ch("z")});
    EXPECT_NE(Text()[kVarOffFlags] & kVarFlagDisabled, 0) << "an edge above 3 is ignored";
    EXPECT_EQ(s.wBindingWidth, 0);

    Run({W(0x0FD1, 0, {2, 0x10, 0x00}), Ch("z")});
    EXPECT_EQ(s.bBindingEdge, 2 | 0x04) << "no optional flag: the bit is set";
    EXPECT_EQ(s.wBindingWidth, 0x10);
    EXPECT_EQ(SavedOf(Text()), (BYTES{0, 0, 0}));

    // Unchanged (the bit aside) and the same width: deleted after the notifier.
    EngSeamCallsClear();
    const BYTE bCountBefore = g_fmt.fmtChangeCount;
    Run({W(0x0FD1, 0, {2, 0x10, 0x00, 0}), Ch("z")});
    EXPECT_EQ(Text(), Ch("z"));
    EXPECT_EQ(g_fmt.fmtChangeCount, bCountBefore + 1) << "the notifier ran";

    Run({W(0x0FD1, 0, {3, 0x10, 0x00, 0}), Ch("z")});
    EXPECT_EQ(s.bBindingEdge, 3) << "the optional flag 0 clears the bit";
}

TEST_F(Groups, ASubdividedPageResetsTheNumberBase)
{
    FMTSETTINGS& s = g_fmt.settings;
    g_eng.doc.wContextKind = 16;   // a sub-document: the page definition check puts no page break first
    s.awPageNumberBase[0] = 40;
    ScopedPageCounter pageCounter(7);
    Run({W(0x14D1, 0, {2, 3}), Ch("z")});
    EXPECT_EQ(s.abSubdivide[0], 2);
    EXPECT_EQ(s.abSubdivide[1], 3);
    EXPECT_EQ(s.awPageNumberBase[0], 7);
    EXPECT_EQ(SavedOf(Text()), (BYTES{0, 0, 40, 0}));
    EXPECT_NE(g_fmt.grp.bPageLayout & 0x01, 0);
    Run({W(0x14D1, 0, {2, 3}), Ch("z")});
    EXPECT_EQ(Text(), Ch("z")) << "the pair in force again";
    // Stepped back over, the code gives the base and the pair back.
    const BYTES code = WS(0x14D1, {0, 0, 40, 0}, 0, {2, 3});
    Make({code, Ch("z")}, DWORD(code.size()));
    EXPECT_EQ(FmtCodeRetreat(), 0x14D1);
    EXPECT_EQ(s.awPageNumberBase[0], 40);
    EXPECT_EQ(s.abSubdivide[0], 0);
}

// ---- Line settings ------------------------------------------------------------------------

TEST_F(Groups, LineAndParagraphSpacingKeepTheirMultipliers)
{
    FMTSETTINGS& s = g_fmt.settings;
    // 1.5 lines round to 2; a value below one half gives at least 1.
    Run({W(0x01D3, 0, {0x00, 0x80, 0x01, 0x00}), Ch("z")});
    EXPECT_EQ(s.dwLineSpacing, 0x18000u);
    EXPECT_EQ(s.wLineSpacingUnit, 2);
    Run({W(0x01D3, 0, {0x00, 0x40, 0x00, 0x00}), Ch("z")});
    EXPECT_EQ(s.wLineSpacingUnit, 1);
    EXPECT_EQ(FmtCodeRetreat(), 0x01D3);
    EXPECT_EQ(s.dwLineSpacing, 0x18000u);
    EXPECT_EQ(s.wLineSpacingUnit, 2);

    // A paragraph spacing with a 16-bit value carries the spacing in force instead of its own.
    s.dwParaSpacing = 0x20000;
    Run({W(0x0AD3, 0, {0x00, 0x00, 0x05, 0x00, 0x30, 0x00}), Ch("z")});
    const BYTES text = Text();
    VARCODEVIEW v{};
    ASSERT_TRUE(EngVarCodeParse(text.data(), text.size(), &v));
    EXPECT_EQ(WdsGetU32(v.pData), 0x20000u) << "the code's own value replaced";
    EXPECT_EQ(s.dwParaSpacing, 0x20000u);
    EXPECT_EQ(s.wParaSpacing2, 0x30);
    EXPECT_EQ(s.wParaSpacingUnit, 2);

    // A line height is redundant only when both words repeat.
    s.wLineHeight = 100;
    s.wLineHeight2 = 0;
    Run({W(0x00D3, 0, {100, 0, 5, 0}), Ch("z")});
    EXPECT_EQ(s.wLineHeight2, 5);
    Run({W(0x00D3, 0, {100, 0}), Ch("z")});
    EXPECT_EQ(s.wLineHeight2, 0) << "a code of 2 bytes carries 0 as its second word";
    Run({W(0x00D3, 0, {100, 0}), Ch("z")});
    EXPECT_EQ(Text(), Ch("z"));
}

// ---- Inline items and characters added by a wrap ------------------------------------------

TEST_F(Groups, ABarCodeMeasuresOntoTheLine)
{
    FMTSTATE& f = g_fmt;
    Run({W(0x30D4, 0, {1, 0, 0, 200, 0, 0x2C, 0x01}), Ch("z")});
    EXPECT_NE(Text()[kVarOffFlags] & kVarFlagDisabled, 0) << "a nonzero first byte: ignored";
    EXPECT_EQ(f.lineWidth, 0);

    f.lineWidth = 100;
    f.lineWidth2 = 50;
    Run({W(0x30D4, 0, {0, 0, 0, 200, 0, 0x2C, 0x01}), Ch("z")});
    EXPECT_EQ(f.lineWidth, 300);
    EXPECT_EQ(f.lineWidth2, 250);
    EXPECT_EQ(f.lineChars, 1);
    EXPECT_EQ(f.lineTextChars, 1);
    EXPECT_EQ(f.lineAscent, 300 + 48);
    EXPECT_EQ(f.lineDescent, 48);

    // A width that wraps the 16-bit sum asks for the line wrap, as a character does.
    f.lineWidth = 0xFF00;
    Run({W(0x30D4, 0, {0, 0, 0, 0x00, 0x02, 10, 0}), Ch("z")});
    EXPECT_EQ(f.fWrapPending, 1);
    f.fWrapPending = 0;
}

TEST_F(Groups, CharactersAddedByAWrapGoWhenNoWrapRuns)
{
    FMTSTATE& f = g_fmt;
    Run({W(0x38D4, 0, {'a', 0}), Ch("z")});
    EXPECT_EQ(Text(), Ch("z"));
    f.bWrapState = 0x04;
    Run({W(0x38D4, 0, {'a', 0}), Ch("z")});
    EXPECT_EQ(f.lineWidth, FmtWideWidth('a')) << "the width of the character";
    EXPECT_NE(f.fmtMode & kFmtModeRaw, 0);
    f.fmtMode = 0;
    f.lineWidth = 0;
    Run({W(0x39D4, 0, {}), Ch("z")});
    EXPECT_EQ(f.lineWidth, 0) << "no character to add";
    EXPECT_EQ(f.fmtMode & kFmtModeRaw, 0);
}

// ---- Hypertext ----------------------------------------------------------------------------

TEST_F(Groups, HypertextRunsOpenOnceAndCloseWhenOpen)
{
    FMTSETTINGS& s = g_fmt.settings;
    Run({W(0x34D4, 0, {0, 2, 0, 0, 0, 0}), Ch("z")});
    EXPECT_EQ(Text(), Ch("z")) << "both target words 0";
    Run({W(0x36D4, 0, {}), Ch("z")});
    EXPECT_EQ(Text(), Ch("z")) << "an end without a run";

    g_eng.doc.wTrackWord = 1;
    Run({W(0x34D4, 0, {0, 2, 5, 0, 0, 0}), Ch("z")});
    EXPECT_EQ(s.bHypertext, 0x01 | 0x04);
    EXPECT_EQ(s.bHyperCount1, 1);
    Run({W(0x34D4, 0, {0, 1, 5, 0, 0, 0}), Ch("z")});
    EXPECT_EQ(Text(), Ch("z")) << "a run is open";
    Run({W(0x35D4, 0, {}), Ch("z")});
    EXPECT_EQ(s.bHyperCount2, 1);
    Run({W(0x36D4, 0, {}, 1), Ch("z")});
    EXPECT_EQ(s.bHypertext, 0);
    EXPECT_EQ(SavedOf(Text()), BYTES{0x05});
    EXPECT_EQ(FmtCodeRetreat(), 0x36D4);
    EXPECT_EQ(s.bHypertext, 0x05) << "stepping back opens the run again";
}

// Enter on a link jumps: the cursor stands on the link from the begin code to the end code, in
// both directions.
TEST_F(Groups, TheCursorIsOnALinkBetweenItsCodes)
{
    const std::initializer_list<BYTES> parts = {Ch("a"), W(0x34D4, 0, {0, 2, 5, 0, 0, 0}), Ch("bc"), W(0x36D4, 0, {}, 1),
                                                Ch("d")};
    Make(parts, 0);
    InsideRange();   // laid out for the first time: the end code keeps the run it closed
    // After each forward step: "a", the begin code, "b", "c", the end code, "d".
    const int want[] = {0, 1, 1, 1, 0, 0};
    EXPECT_EQ(FmtAtHypertext(), 0) << "at the top";
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(FmtCodeAdvance(), 0);
        EXPECT_EQ(FmtAtHypertext(), want[i]);
    }
    for (size_t i = std::size(want) - 1; i > 0; --i) {
        SCOPED_TRACE(i);
        ASSERT_NE(FmtCodeRetreat(), 0);
        EXPECT_EQ(FmtAtHypertext(), want[i - 1]) << "back";
    }
}

// The decimal-alignment character the alignment box shows is the one the last decimal code set,
// and comes back to the one before it when the cursor steps back over the code.
TEST_F(Groups, TheDecimalAlignmentCharacterInForceIsTheCodes)
{
    g_fmt.settings.wDecimalChar = '.';
    g_fmt.grp.bDecimalFlag = 0;
    Run({W(0x00D4, 0, {',', 0}), Ch("z")});
    WORD wChar = 0;
    BYTE bFlags = 0xFF;
    FmtDecimalAlignment(&wChar, &bFlags);
    EXPECT_EQ(wChar, WORD(','));
    EXPECT_EQ(bFlags, 0);
    ASSERT_NE(FmtCodeRetreat(), 0);
    FmtDecimalAlignment(&wChar, &bFlags);
    EXPECT_EQ(wChar, WORD('.')) << "back before the code";
}

// ---- Language -----------------------------------------------------------------------------

TEST_F(Groups, ALanguageKeepsItsSymbolsInTheSavedArea)
{
    FMTSETTINGS& s = g_fmt.settings;
    s.abLanguage[0] = 'U';
    s.abLanguage[1] = 'S';
    s.abLanguage[2] = 7;
    s.wDecimalChar = '.';
    s.wThousandsChar = ',';
    s.bDisplayFlags = 0x04;
    Run({W(0x1CD4, 0, {'Z', 'Z'}), Ch("z")});
    EXPECT_EQ(SavedOf(Text()), (BYTES{'U', 'S', '.', 0, ',', 0}));
    EXPECT_EQ(s.abLanguage[0], 'Z');
    EXPECT_EQ(s.abLanguage[2], 0);
    EXPECT_EQ(s.bDisplayFlags & 0x04, 0);
    // A language the locale does not know leaves the symbols as they are.
    EXPECT_EQ(s.wDecimalChar, '.');
    EXPECT_EQ(s.wThousandsChar, ',');
    Run({W(0x1CD4, 0, {'Z', 'Z'}), Ch("z")});
    EXPECT_EQ(Text(), Ch("z")) << "the same language again";
}

// ---- Revision marks -----------------------------------------------------------------------

BYTES Revision(BYTE bKind, WORD wSerial, BYTE bBits)
{
    return W(0x5FD4, 0, {bKind, BYTE(wSerial), BYTE(wSerial >> 8), 0, 0, bBits});
}

TEST_F(Groups, RevisionMarksOpenAndCloseTheReviewersBits)
{
    FMTGROUPSTATE& g = g_fmt.grp;
    EXPECT_NE(g.bRevView & 0x02, 0) << "marks are shown until a view hides them";
    // Shown, nothing is deleted.
    Run({Revision(4, 1, 0x02), Ch("z")});
    EXPECT_EQ(Text().size(), Revision(4, 1, 0x02).size() + 1);

    g.bRevView = 0;
    Run({Revision(0, 9, 0), Ch("z")});
    EXPECT_EQ(g.wRevisionSerial, 9);
    Run({Revision(5, 3, 0x02), Ch("z")});
    EXPECT_EQ(Text(), Ch("z")) << "a serial below the last";
    Run({Revision(5, 9, 0x02), Ch("z")});
    EXPECT_EQ(g.bRevOpen1, 0x02);
    Run({Revision(5, 9, 0x02), Ch("z")});
    EXPECT_EQ(Text(), Ch("z")) << "already open";
    Run({Revision(4, 9, 0x04), Ch("z")});
    EXPECT_EQ(Text(), Ch("z")) << "not open";
    Run({Revision(4, 9, 0x02), Ch("z")});
    EXPECT_EQ(g.bRevOpen1, 0);
    Run({Revision(3, 12, 0x01), Ch("z")});
    EXPECT_EQ(g.bRevOpen2, 0x01);
    EXPECT_EQ(g.wRevisionSerial, 12);
    Run({Revision(2, 12, 0x01), Ch("z")});
    EXPECT_EQ(g.bRevOpen2, 0);
    EXPECT_EQ(g.bRevLine, 0x01);
    Run({Revision(7, 12, 0x01), Ch("z")});
    EXPECT_EQ(Text().size(), Revision(7, 12, 0x01).size() + 1) << "other kinds do nothing";
}

// ---- Formatter markers --------------------------------------------------------------------

TEST_F(Groups, FormatterMarkersStayOnlyWhereTheyAreNeeded)
{
    FMTSTATE& f = g_fmt;
    struct ROW {
        const char* name;
        WORD wCode;
        BYTE bStep2;
        WORD wMode;
        bool bInside;
        bool bKept;
    } rows[] = {
        {"reformat marker", 0x02E2, 0, 0, true, false},
        {"reformat marker, kept by the step byte", 0x02E2, 0x04, 0, true, true},
        {"reformat marker in replay", 0x02E2, 0, 0, false, true},
        {"SGML position marker", 0x09E2, 0, 0, true, false},
        {"SGML position marker, pending", 0x09E2, 0, kFmtModeSgmlPending, true, true},
        {"drop-cap closing marker", 0x08E2, 0, 0, true, false},
        {"view marker", 0x0DE2, 0, 0, true, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        f.bStepByte2 = r.bStep2;
        f.fmtMode = r.wMode;
        Run({W(r.wCode), Ch("z")}, r.bInside);
        EXPECT_EQ(Text().size() > 1, r.bKept);
        EXPECT_EQ(f.fmtMode & kFmtModeSgmlPending, 0) << "the marker takes the pending notice";
    }
    // The drop-cap closing marker replayed clears the drop-cap bits.
    f.fmtMode = kFmtModeDropCapEnd;
    f.bDropCapState = 0x40;
    Run({W(0x08E2), Ch("z")}, /*bInside=*/false);
    EXPECT_EQ(f.fmtMode & kFmtModeDropCapEnd, 0);
    EXPECT_EQ(f.bDropCapState & 0x40, 0);
}

// ---- Notes, line numbering ----------------------------------------------------------------

TEST_F(Groups, ANoteWithoutAStyleBecomesItsPlainForm)
{
    Run({W(0x01D7), Ch("z")});
    const BYTES text = Text();
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text[0], 0xD7);
    EXPECT_EQ(text[1], 0x10) << "rewritten and read again";

    g_fmt.settings.bNoteState = 0x0C;
    Make({W(0x00DD), W(0x03D7), Ch("z")}, DWORD(W(0x00DD).size()));
    InsideRange();
    Interpret();
    EXPECT_EQ(Text()[W(0x00DD).size() + 1], 0x03) << "after a style code it stays";
    EXPECT_EQ(g_fmt.settings.bNoteState, 0x08);
}

TEST_F(Groups, AStyleRunCodeIsWhereTheStyleEndLooksSecond)
{
    g_fmtStruct.dwStyleRunStart = 0;
    const BYTES lead = Ch("ab");
    Make({lead, W(0x06DD), Ch("z")}, DWORD(lead.size()));
    InsideRange();
    Interpret();
    EXPECT_EQ(g_fmtStruct.dwStyleRunStart, lead.size()) << "the offset of the open style code";
    ASSERT_FALSE(EngSeamCalls().empty());
    EXPECT_STREQ(EngSeamCalls().back().pszName, "EngApplyStyleCode") << "the engine applies it";
    g_fmtStruct.dwStyleRunStart = 0;
}

// A line-numbering code turning numbering on: a code without its own appearance takes the
// document's record in force, one with it keeps its own; either way its options, distance, first
// number and interval become the formatter's, the count restarts, the line closes with a new
// numbering record, and stepping back gives the numbering that was in force.
TEST_F(Groups, LineNumberingReachesTheFormatterAndStepsBack)
{
    struct ROW {
        const char* name;
        bool bOwnAppearance;
        WORD wAttrWord;   // the attribute word the numbers get
        BYTE bRed;        // their red
    } rows[] = {
        {"the document's appearance", false, 0x2222, 9},
        {"the code's own appearance", true, 0x0440, 200},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        FMTSTATE& f = g_fmt;
        f.docLineNumDef.attributes = 0x2222;
        f.docLineNumDef.color[0] = 9;
        f.lineNumber = 40;
        BYTES data(25, 0);
        data[2] = row.bOwnAppearance ? 0x01 : 0x00;
        data[7] = kLnOn | kLnCountBlank | kLnDistanceLeft;
        WdsPutU16(data.data() + 8, 600);   // distance
        WdsPutU16(data.data() + 10, 5);    // first number printed
        data[12] = 3;                      // every third
        WdsPutU16(data.data() + 13, 0xFFFF);
        WdsPutU16(data.data() + 17, 0x0440);
        data[21] = 200;
        data[24] = 100;
        Run({W(0x12D3, 0, data), Ch("z")});
        const BYTES text = Text();
        VARCODEVIEW v{};
        ASSERT_TRUE(EngVarCodeParse(text.data(), text.size(), &v));
        EXPECT_EQ(WdsGetU16(v.pData + 15), row.wAttrWord) << "the attribute word the numbers get";
        EXPECT_EQ(WdsGetU16(v.pData + 17), row.wAttrWord);
        EXPECT_EQ(v.pData[21], row.bRed);
        EXPECT_EQ(v.cbExtra, kFmtLineNumberingBytes);
        EXPECT_EQ(std::memcmp(f.settings.abLineNumbering, v.pData + 2, kFmtLineNumberingBytes), 0);

        EXPECT_EQ(f.lineNumber, f.lineNumRestart) << "numbering turned on restarts the count";
        EXPECT_EQ(f.lineNumFlags, kLnOn | kLnCountBlank | kLnDistanceLeft);
        EXPECT_EQ(f.lineNumInterval, 3);
        EXPECT_EQ(f.docLineNumFirst, 5);
        EXPECT_EQ(f.docLineNumDef.distance, 600);
        EXPECT_EQ(f.docLineNumDef.attributes, row.wAttrWord);
        EXPECT_EQ(f.docLineNumDef.color[0], row.bRed);
        EXPECT_NE(f.lineKindBits & kDlLineNumDef, 0) << "the line closes with a new numbering record";
        EXPECT_NE(f.bPageEvent & 0x80, 0);

        f.lineKindBits = 0;
        EXPECT_EQ(FmtCodeRetreat(), 0x12D3);
        EXPECT_EQ(f.lineNumFlags & kLnOn, 0) << "back over it numbering is off again";
        EXPECT_EQ(f.docLineNumDef.distance, 0);
        EXPECT_EQ(f.lineKindBits & kDlLineNumDef, 0) << "stepping back writes no record";
    }
}

// ---- Regions and blocks ------------------------------------------------------------------

TEST_F(Groups, RegionsAndBlocksPairUp)
{
    FMTSETTINGS& s = g_fmt.settings;
    Run({W(0x11D4), Ch("z")});
    EXPECT_EQ(Text(), Ch("z")) << "a block end with no block open";

    // A region begin of the wrong kind is given the expected one.
    Run({W(0x42D4, 0), Ch("z")});
    EXPECT_EQ(Text()[kVarOffFlags] & kVarFlagKindMask, 1);
    EXPECT_NE(s.bRegionFlags & 0x01, 0);
    Run({W(0x42D4, 1), Ch("z")});
    EXPECT_EQ(Text(), Ch("z")) << "a region is open";

    s.bBlockNesting = 1;
    Run({W(0x11D4), Ch("z")});
    EXPECT_EQ(Text(), Ch("z")) << "the last block while a region is open";
    Run({W(0x43D4, 1), Ch("z")});
    EXPECT_EQ(s.bRegionFlags & 0x01, 0);
    Run({W(0x11D4), Ch("z")});
    EXPECT_EQ(s.bBlockNesting, 0);
    Run({W(0x43D4, 1), Ch("z")});
    EXPECT_EQ(Text(), Ch("z")) << "a region end with none open";
}

// ---- Definitions --------------------------------------------------------------------------

TEST_F(Groups, DefinitionsActInTheMainTextAndBreakFirst)
{
    struct ROW {
        const char* name;
        WORD wKind;
        WORD wLineText;
        BYTE bBreakPending;
        bool bIgnored;
        bool bBreak;
    } rows[] = {
        {"main text, start of a line", 0, 0, 0, false, false},
        {"main text after text: a break first", 0, 1, 0, false, true},
        {"a pending break goes in even at the line start", 0, 0, 1, false, true},
        {"sub-document kind 11", 11, 0, 0, false, false},
        {"a footnote", 1, 0, 0, true, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        g_eng.doc.wContextKind = r.wKind;
        g_fmt.lineTextChars = r.wLineText;
        g_fmt.grp.bBreakPending = r.bBreakPending;
        g_fmt.bStyleTrack = kFmtStyleTracking;
        Run({W(0x16D3, 0, {1, 0}), Ch("z")});
        const BYTES text = Text();
        EXPECT_EQ(text[0] == 0xB9, r.bBreak);
        if (!r.bBreak) {
            EXPECT_EQ((text[kVarOffFlags] & kVarFlagDisabled) != 0, r.bIgnored);
            EXPECT_EQ(g_fmt.grp.bGenerateNeeded != 0, !r.bIgnored) << "a generation is needed";
        }
    }
}

TEST_F(Groups, ACharacterAddedByAWrapThatOverflowsTheWidthWrapsTheLine)
{
    FMTSTATE& f = g_fmt;
    f.bWrapState = 0x04;
    f.lineWidth = 0xFFFF;
    Run({W(0x39D4, 0, {'a', 0}), Ch("z")});
    EXPECT_EQ(f.fWrapPending, 1) << "the 16-bit sum wrapped: the line is wrapped after the code";
    f.fWrapPending = 0;
}

}  // namespace

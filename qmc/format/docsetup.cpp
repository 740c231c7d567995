// docsetup.cpp: the formatter's and the font layer's part in creating a document, in its scan
// contexts and in its release.
#include "format/docsetup.h"

#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/liststep.h"
#include "engine/namedpackets.h"
#include "engine/pfxcontext.h"
#include "engine/stylepackets.h"
#include "engine/textstore.h"
#include "engine/seamlog.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplists.h"
#include "display/lines/lineattr.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/linereset.h"
#include "format/breaks/linerecord.h"
#include "format/breaks/linestart.h"
#include "format/breaks/pagestate.h"
#include "format/breaks/pagetrans.h"
#include "format/breaks/tblstate.h"
#include "format/handlers/structstate.h"
#include "format/handlers/columndef.h"
#include "format/handlers/justify.h"
#include "format/handlers/pagecodes.h"
#include "format/fmtstate.h"
#include "format/fonts/actualfont.h"
#include "format/handlers/tabset.h"
#include "format/interp/extremes.h"
#include "format/interp/groups.h"
#include "format/state/cursor.h"
#include "format/state/docend.h"

#include <algorithm>
#include <vector>

FMTDOCSEAMS g_fmtDocSeams{};

// The current document's initial fonts: the map cache emptied, then the main font and the
// second font set up from the device's defaults (packets 37 and 53 written).
int FmtFontSetupDefault()
{
    FONTCACHE cache = FntCacheOfLists(&g_eng.pfx.fonts);
    FntResetMapCache(&cache);
    if (FntSetupInitialFont(&g_eng.pfx.fonts) == 0)
        return 0;
    // Without a second font the document measures with its main font alone.
    (void)FntSetupInitialFont2(&g_eng.pfx.fonts, FALSE);
    return 1;
}

// SEAM: records the call; the formatter will give the new document its SGML element data.
void FmtSgmlDocumentSetup()
{
    EngSeamRecord("FmtSgmlDocumentSetup");
}

void FmtResetDocFormatting()
{
    FMTSTATE& f = g_fmt;
    FmtResetColumnState();
    // The formatter's running state is one for all documents: the text's first line is
    // left-aligned, with no aligned run open and no segment records before it, whatever the
    // text laid out before ended with.
    f.justifyKind = 0;
    f.alignState = 0;
    f.grp.align = FMTALIGNRUN{};
    f.segmentTotal = 0;
    // Nor inside a table: a text whose layout stopped in a table cell leaves the cell's limits,
    // the table position and the table's column definitions behind, and the text's first lines
    // would be laid out (and their tabs placed) against that cell.
    // Nor inside a paragraph style: a text that ended in a list's item left the item's level
    // style open, and a table made in the new text was laid out under it (its cells lost their
    // lines).
    f.wOpenStyle = 0;
    g_fmtStruct.bStyleLine = 0;
    f.lTablePos = kFmtTablePosUnset;
    f.iCellRow = -1;
    f.iCellColumn = -1;
    // No table was passed before its top (a table definition's saved area is sized by the
    // columns of the table before it).
    f.cTableColumns = 0;
    FmtTableStateReset();
    // The line in hand is the text's first line: a sub-document opened from a text took that
    // text's current line record along, and laid its own first line out in it (a note's first
    // line stood at its parent line's top and broke after the first character typed).
    f.lineRec = DSPLINE{};
    f.cLines = 0;
    // Nothing is measured on that line yet: with the counts the text before left, its line limits
    // kept the running widths where that text's last line ended, and the cursor stood there.
    f.lineTextChars = f.lineChars = f.lineCodeChars = 0;
    f.lineSpaces = 0;
    f.lineSpaceWidth = 0;
    // Nor with the attributes and the line heights of that text's last line: its first line
    // starts plain, and as high as its own text (a text after a large heading had its first line
    // as high as the heading's).
    f.bAttr = 0;
    f.wAttrMask = 0;
    FmtResetLineExtremes();
    const DAMLIST& lines = g_eng.doc.aLists[kDspListLines];
    if (lines.cbRecord >= sizeof(DSPLINE) && lines.cRecords != 0)
        (void)FmtMakeLineCurrent(0);
}

// The new text starts on its first page: the page is set up from the page definition in force and
// the formatter stands at its body's top, so the first line is laid out on a real page.
void FmtFirstPass()
{
    FmtResetTopSettings();
    FmtBeginFirstPage();
}

void FmtStartTextAgain()
{
    FmtFirstPass();
    FmtForgetLaidOutLinesFromHere();
    // An empty text has nothing a reformat would lay out: its one line is closed now, where its
    // settings put it, as the end of the text closes it.
    if (EngTextLength() == 0)
        FmtCompleteDocumentEnd();
}

void FmtResetTopSettings()
{
    // Before a text's first code no page centring, no margins, no tab set and no line numbering
    // of its own are in force, whatever the text formatted before set or the place the cursor
    // came from: its tabs are the default stops. (The ruler reads the margins of the current
    // document's own lines, not these running settings, which a document made after the one on
    // the screen starts afresh.) A text's margin codes then save these as the values they replace.
    // Nor any of the on/off switches its codes set: widow and orphan control, the notes' page
    // rules, underlined spaces and tabs, kerning; each is off until a code of this text turns it
    // on (and a code taken out again leaves it off).
    // FIXME: the rest of the settings record (the page definition, the note spacing, the font and
    // measures) still starts as the text formatted before left it.
    FMTSTATE& f = g_fmt;
    const FMTSETTINGS kNone{};
    f.settings.bCenterCurrentPage = kNone.bCenterCurrentPage;
    f.settings.bCenterPages = kNone.bCenterPages;
    f.settings.bWidowOrphan = kNone.bWidowOrphan;
    f.settings.bFootnoteRestart = kNone.bFootnoteRestart;
    f.settings.bFootnoteContinued = kNone.bFootnoteContinued;
    f.settings.bFootnotePosition = kNone.bFootnotePosition;
    f.settings.bUnderlineSpaces = kNone.bUnderlineSpaces;
    f.settings.bUnderlineTabs = kNone.bUnderlineTabs;
    f.settings.bKerning = kNone.bKerning;
    // Nor a protected block: a block the text before left open ends with that text (the Block
    // Protect item read on in the new text, and its first use there wrote a stray end).
    f.settings.bProtect = kNone.bProtect;
    f.settings.wProtectA = kNone.wProtectA;
    f.settings.wProtectB = kNone.wProtectB;
    f.settings.wMarginLeft = kNone.wMarginLeft;
    f.settings.wMarginRight = kNone.wMarginRight;
    f.settings.wMarginTop = kNone.wMarginTop;
    f.settings.wMarginBottom = kNone.wMarginBottom;
    // Nor the header and footer distances: a text's areas keep the default gap to its body until
    // a code of its own (or its initial codes) sets one.
    f.settings.wHeaderDistance = kNone.wHeaderDistance;
    f.settings.wFooterDistance = kNone.wFooterDistance;
    // Nor hyphenation: it is off until a code of the text (or the document's initial codes) turns
    // it on, whatever the text formatted before left.
    f.hyphenation = 0;
    // The hyphenation zones are the language's until a code of the text sets them.
    f.settings.bHyphZoneLeft = g_fmtHyphZoneDefaults.bLeft;
    f.settings.bHyphZoneRight = g_fmtHyphZoneDefaults.bRight;
    FmtDefaultTabSet();
    // Nor a date format: the text's first date code draws in its language's format until a
    // DateFormat code of its own sets one (the key no language has makes the language's reload).
    f.dateFormatKey = 0xFFFF;
    f.dateFormat.fill(0);
    // Nor any line numbering: the numbering record goes back to the settings' own (off), and the
    // count starts again.
    std::copy_n(kNone.abLineNumbering, kFmtLineNumberingBytes, f.settings.abLineNumbering);
    FmtLineNumberingRefresh(/*bNewSetting=*/false);
    f.lineNumber = f.lineNumRestart;
    f.lineKindBits &= WORD(~kDlLineNumDef);
    // Nor any border: the page, paragraph and column borders of the text before end with it, and
    // the border references are numbered afresh.
    f.paraBorderState = 0;
    f.borderSerial = 0;
    f.pageBorderId = f.paragraphBorderId = f.columnBorderId = 0;
    f.pageBorderExtents.fill(0);
    f.paragraphBorderExtents.fill(0);
    f.columnBorderExtents.fill(0);
    g_fmtPg.borderOffsetFlags &= BYTE(~(kFmtBorderOffsetPara | kFmtBorderOffsetColumn));
    // The main text then starts with its document's initial codes in force.
    if (g_eng.doc.wContextKind == 0 && g_eng.doc.wTextId == 0)
        FmtApplyInitialCodes();
}

namespace {

constexpr BYTE kInitialJustification = 0x05;   // 0xD3 subgroups of the kinds kept in the state
constexpr BYTE kInitialHyphenation = 0x06;

// One variable-length code of the initial codes, its data (cbData bytes at pData, a copy of its
// own) made the setting in force as the code would make it at the text's top.
void ApplyInitialCode(BYTE bGroup, BYTE bSubgroup, BYTE bFlags, BYTE* pData, UINT cbData)
{
    FMTSTATE& f = g_fmt;
    if (bGroup == 0xD1) {
        if (WORD* pField = FmtPageMarginField(bSubgroup); pField != nullptr) {
            if (cbData >= 2)
                *pField = WORD(pData[0] | (pData[1] << 8));
            return;
        }
    }
    if (bGroup == 0xD2 && (bSubgroup == 0x00 || bSubgroup == 0x01)) {
        (void)FmtApplyMarginCode(/*replay=*/1, pData, cbData, nullptr, 0,
                                 bSubgroup == 0x00 ? &f.settings.wMarginLeft : &f.settings.wMarginRight);
        return;
    }
    if (bGroup == 0xD3 && bSubgroup == kInitialJustification) {
        if (cbData >= 1)
            FmtSetJustificationKind(pData[0]);
        return;
    }
    if (bGroup == 0xD3 && bSubgroup == kInitialHyphenation) {
        if (cbData >= 1)
            FmtSetHyphenation(pData[0]);
        return;
    }
    const GROUPROW* pRow = FmtGroupRow(bGroup, bSubgroup);
    if (pRow == nullptr)
        return;
    GROUPCALL c{/*replay=*/1, nullptr, &bFlags, pData, cbData, nullptr, 0, WORD(bGroup | (bSubgroup << 8)), bSubgroup};
    if (pRow->kind == kGrSetting) {
        // The page is set up from these settings after them: nothing to tell it yet.
        GROUPROW row = *pRow;
        if ((row.flags & kGrNotify) != 0) {
            row.flags = BYTE(row.flags & ~kGrNotify);
            row.pfn = nullptr;
        }
        (void)FmtGroupApplyFields(c, row);
    } else if (bGroup == 0xD4 && bSubgroup == 0x1C && pRow->pfn != nullptr) {
        (void)pRow->pfn(c);   // the language reads its data alone
    }
}

}  // namespace

void FmtApplyInitialCodes()
{
    const WORD wStyle = EngSystemStyleId(kPfxInitialCodesStyle);
    if (wStyle == 0)
        return;
    std::vector<BYTE> codes = PfxStyleOnCodes(PfxBoundArea(), wStyle);
    size_t off = 0;
    while (off < codes.size()) {
        BYTE* pCode = codes.data() + off;
        const UINT cbCode = EngRawCodeSize(pCode, codes.size() - off);
        if (cbCode == 0)
            return;   // a damaged code ends them
        off += cbCode;
        VARCODEVIEW v{};
        if (EngCodeClass(pCode[0]) != kCodeClassVar || !EngVarCodeParse(pCode, cbCode, &v) || v.cbData == 0)
            continue;
        BYTE* pData = pCode + (v.pData - pCode);
        ApplyInitialCode(v.bGroup, v.bSubgroup, v.bFlags, pData, v.cbData);
    }
}

void FmtBeginFirstPage()
{
    FmtResetPageList();
    // The text's first lines are drawn from the line attributes in force at its top, the
    // document's own fonts set up: the reset that wrote the first record ran before they were,
    // with the fonts the text laid out before ended in.
    if (DAMLIST* pAttrs = &g_eng.doc.aLists[kDspListLineAttrs]; pAttrs->cRecords != 0) {
        if (auto* pTop = static_cast<LINEATTRREC*>(EngListSeek(pAttrs, 0)); pTop != nullptr)
            FmtBuildLineAttr(pTop);
    }
    FmtSetLineLimits();
    // The first line opens at the body's top, as every later line opens where the one before
    // ended: its record takes its top from there when the line is closed.
    DSPLINE& r = g_fmt.lineRec;
    r.topPage = SHORT(g_fmt.vPos);
    r.nextTopPage = g_fmt.vPos;
    r.topNormal = SHORT(g_fmt.vPos2);
    r.nextTopNormal = g_fmt.vPos2;
    g_fmt.pageState |= kFmtPsPageBegun;
}

// SEAM: records the call; the formatter will read the record's percentage and rebuild the
// record from the line it describes when it is not 100.
void FmtScanRebuildFirst(SCANCTX* /*pScan*/)
{
    EngSeamRecord("FmtScanRebuildFirst");
}

// SEAM: records the call with the kind and answers the test's choice; the formatter will mark
// the working record (flag 0x80, id cleared) and set the context's two position words from it.
BOOL FmtPrepareScanContext(SCANCTX* /*pScan*/, int kind)
{
    EngSeamRecord("FmtPrepareScanContext", kind);
    return !g_fmtDocSeams.fFailScanPrepare;
}

// The font list of the current prefix context: the first of its font lists, null while it has
// none.
DAMLIST* FntDocumentFontList()
{
    return g_eng.pfx.fonts.apLists[0];
}

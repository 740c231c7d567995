// docend.cpp: completing the end of the document, and the pass through a loaded document.
#include "format/state/docend.h"

#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "engine/deletion.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "format/breaks/justify.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/linerecord.h"
#include "format/breaks/pagestate.h"
#include "format/interp/extremes.h"
#include "format/breaks/pagetrans.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/fonts/fmtlists.h"
#include "format/markgoto.h"
#include "format/state/linewalk.h"

#include <cstring>

namespace {

// The column a text in newspaper columns ends in is closed by an inserted column break (0xB6).
// The single byte 0xBF is the end of a table: stepping back over it entered a table that is not
// there, and every later line of the columns was laid out in a cell of no width.
constexpr BYTE kDocEndColumnEnd = 0xB6;
constexpr BYTE kDocEndHardPage = 0xC7;
// The steps of the pass over the closing codes: each moves over one code.
constexpr int kDocEndPassBudget = 64;

// The text's last line has no end of its own: the closing codes that ended it for the
// completion are taken out again. Its record does not hold a finished line, so the next layout
// decides its codes and its end (a wrap, a typed return) instead of replaying them.
// The records after it are no lines of the text: the closing pass laid them out (the empty line
// a column break opened in the next column, the line the page break ended), or a longer text
// did. Unmarked, a line typed on later is decided where it stands; marked, its line end would
// replay the record and the line would keep that record's column.
// The line is opened, not laid out anew: a page that it opens keeps the centring the codes on it
// gave it (forgetting the laid-out lines from a page's first line puts the page's centring back
// to that of the settings it opened in, so a one-line last page lost its own).
void DocEndOpenLastLine()
{
    DSPPAGE* pPage = FmtCurrentPage();
    const BYTE bCentred = pPage != nullptr ? BYTE(pPage->pageFlags2 & kDp2Centred) : BYTE(0);
    FmtForgetLaidOutLines(g_eng.doc.aLists[kDspListLines].iCurrent);
    if (pPage != nullptr)
        pPage->pageFlags2 = BYTE((pPage->pageFlags2 & ~kDp2Centred) | bCentred);
}

// The current line record into its place in the line list.
void DocEndStoreLine()
{
    DocEndOpenLastLine();
    if (void* pLine = g_eng.doc.aLists[kDspListLines].pCurrent; pLine != nullptr)
        std::memcpy(pLine, &g_fmt.lineRec, sizeof(DSPLINE));
}

// kFmtStepDocEnd for the completion, given back on every return.
struct DOCENDGUARD {
    DOCENDGUARD() { g_eng.doc.bFmtFlags |= kFmtStepDocEnd; }
    ~DOCENDGUARD() { g_eng.doc.bFmtFlags &= BYTE(~kFmtStepDocEnd); }
    DOCENDGUARD(const DOCENDGUARD&) = delete;
    DOCENDGUARD& operator=(const DOCENDGUARD&) = delete;
};

}  // namespace

void FmtCompleteDocumentEnd()
{
    DOCSTATE& d = g_eng.doc;
    if ((d.bFmtFlags & kFmtStepDocEnd) != 0)
        return;
    if (EngCallHook(g_engHooks.pfnSgmlDocument, FALSE) != FALSE)
        EngCallHook(g_engHooks.pfnSgmlCloseOpenElements);
    const DOCENDGUARD guard;
    if (d.aLists[kDspListLines].cPerBlock == 0)
        return;
    if (d.dwDirtyStart == 0) {
        // The text's last line ends with the text: it is measured and closed as a line that a
        // hard return ends, so that it is drawn with its height and baseline.
        FmtUpdateLineExtremes();
        // Aligned like every line a hard return ends: a centred or right-aligned last line
        // keeps its offset.
        FmtJustifyLine(kFmtKindHard);
        FmtCloseLine(kFmtKindHard, 0);
        // As every closed line of a bordered paragraph, it makes room for the border's sides.
        FmtBorderInsets();
        d.dwDirtyExtent = 0;
        DocEndStoreLine();
        FmtEndPageLinesHere();
        FmtMarkLastPage();
        return;
    }
    // FIXME: a table still open at the end gets its row and cell ends, and notes whose page
    // counts differ their page break and note codes, when the table and note completion is laid
    // out; the text's own closing break serves until then.
    BYTE abCodes[2];
    DWORD cCodes = 0;
    if (g_fmt.iColumn != 0)
        abCodes[cCodes++] = kDocEndColumnEnd;
    abCodes[cCodes++] = kDocEndHardPage;
    const BYTE hEnd = EngMarkSave();
    if (hEnd == kEngMarkNone)
        return;
    const FMTMARKHOLD hold(hEnd);
    EngInsertBytes(abCodes, cCodes, 0);
    for (int i = 0; i < kDocEndPassBudget && !EngTextCursorAtEnd(); ++i)
        (void)FmtCodeAdvance();
    // Back to where the text ended, the closing codes undone step by step; what they became
    // (a break with its break data) is taken out.
    EngMarkGoto(hEnd);
    EngDeleteBytesChunked(EngTextLength() - EngTextCursorOffset());
    d.dwDirtyStart = 0;
    d.dwDirtyExtent = 0;
    DocEndOpenLastLine();
    // The page's lines end with the text's last one: the closing break had moved the page's
    // end below it, and lines of a longer layout may follow it.
    FmtEndPageLinesHere();
    // The closing break ended the page one line below the text (its line end had moved the
    // running depth on): the page ends with the text's last line again, so that a page whose
    // text became shorter (lines joined, text deleted) is erased below its new end.
    FmtClosePage(kFmtKindHard, 0);
    // The walk back ends on the text's last page.
    FmtMarkLastPage();
}

int FmtFinishLoad(BYTE bFlags)
{
    constexpr BYTE kDocAtTop = 0x40;   // DOCSTATE::bDocFlags: the cursor reached the top
    int iResult = 0;
    if ((bFlags & kFmtLoadNoPass) == 0) {
        if (EngTextLength() == 0) {
            g_eng.doc.bDocFlags |= kDocAtTop;
        } else {
            // Each step moves over at least a byte or a code the formatter puts in (a break's
            // data, a page code): four steps a byte is more than any text needs.
            const DWORD dwBudget = 4 * EngTextLength() + kDocEndPassBudget;
            DWORD i = 0;
            while (i < dwBudget && FmtRetreatLine() != 0)
                ++i;
            while (i < dwBudget && !EngTextCursorAtEnd()) {
                (void)FmtCodeAdvance();
                ++i;
            }
            if (EngTextCursorAtEnd())
                (void)FmtCodeAdvance();   // the step at the end completes the document
            else
                iResult = 1;
        }
    }
    FmtFreeTempBlock();
    g_fmtPg.loadDone = 1;
    if ((g_fmt.fmtMode & kFmtModePageB) != 0)
        g_fmt.bPageFlags |= kFmtPageLayoutPending;
    return iResult;
}

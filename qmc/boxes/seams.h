// seams.h: stand-ins for the box engine's records and routines whose own work is not built
// yet: the boxes a command will change, the box queries, the box dialog and frame tests.
#pragma once

#include "boxes/boxrecord.h"
#include "boxes/styles/records.h"

#include "boxes/families/families.h"
#include "boxes/model/boxlist.h"
#include "boxes/model/boxstate.h"
#include "cmdnumbers.h"
#include "format/breaks/boxwork.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

class CQMToken;
struct TOKENPARAM;
struct DOCSTATE;
struct DRAWCTX;
struct FILLREC;
struct VIEWOPS;

inline constexpr int kBoxSeamTargets = 8;


// What the stand-ins answer from; tests set it.
struct BOXSEAMS {
    int cPageBoxes;                        // the boxes anchored on the page being formatted
    BOXRECORD aPageBoxes[kBoxSeamTargets];
    BOXRECORD* pCodeBox;                   // a record handed to the formatter in place of the
                                           // one made from the box code at the cursor, or null
    BOOL fListsRefused;                    // the box engine's block lists get no block
};
extern BOXSEAMS g_boxSeams;

// The current box of the current document or, while a sub-document of it is current, of the
// nearest document above that has one; null when none.
[[nodiscard]] BOXINST* BoxCurrentInstance();

// The content queries of the current box (envBoxContentInternal, envBoxContentFilename,
// envBoxTextAngle, envBoxTextDefaultStyle) from its content family, as BoxContentQuery answers
// them by the content's type; null and count 0 when there is no current box or its content
// gives no answer. Defined with the content commands (boxes/content/contentcmds.cpp).
TOKENPARAM* BoxCurrentContentQuery(WORD wNumber, int* pnCount);


// BoxEditedGraphicsLink and BoxCodeHasLinkTarget are the hyperlink family's
// (boxes/families/families.h).
// The box engine's handler of a variable-length code that the pair-matching test claimed while
// the cursor steps over it without widths (EngStepCodeQuick): the cursor passes the code; for a
// box code the list's node at it takes the position in the form the text store gives now and
// the page at the cursor. Answers the code word, the step's result.
WORD BoxQuickCodeHandler(WORD wCode);

// The box engine's owner routine of the box code wCode (group 0xDF) after the cursor, which the
// engine asks whether the code may be entered (EngCodeHandlerAllows): a box of text content with
// a text of its own has that text opened as the current box text (kind 10) and answers 1; a box
// with no text to enter answers 1 with nothing opened (nothing objects, the caller passes over
// the code); a code that gives no box, or a text that cannot be opened, answers 0 (the box
// refuses). Defined with the box text commands (boxes/content/boxtexts.cpp).
[[nodiscard]] int BoxEnterCodeText(WORD wCode);

// BoxQueryValue, the box queries of the availability tests and their envBox cells:
// boxes/queries/boxqueries.h.
// BoxHasFrame, whether the edited box has a caption or a border: boxes/queries/boxqueries.h.

// SEAM: the boxes anchored on a page: *pcBoxes records from the answer. The box engine will
// answer its own page lists; the stand-in answers g_boxSeams.aPageBoxes for every page.
const BOXRECORD* BoxPageBoxes(WORD wPage, int* pcBoxes);
// A linked graphics file's content (kind 3 of EngDispatchByKind) or an equation's content (kind 4)
// taken by the box under edit: the data is the image's or the equation's full form, read into
// that content's record (boxes/content/contentcmds.cpp, BoxContentTakeData). 0; 1 without a box
// of that content under edit; 3 for data that does not hold the form.
int BoxTakeLinkedFileData(const BYTE* pData, DWORD cbData);
int BoxTakeEquationData(const BYTE* pData, DWORD cbData);

// Opens the box's text content for typing (a box text sub-document with the packet's text) and
// makes it current: 1, or 0 when the box has no text or it cannot be opened.
[[nodiscard]] int BoxEnterText(BOXRECORD* pBox);

// SEAM: the box engine's layers of a box drawn through the view operations: its content (with
// the content flags), its border and its caption. Each answer's bit 0x01 ends the drawing. The
// stand-ins record their calls and answer g_boxRenderSeams.aiResult[0 to 2]; drawn into a
// bounds view (the current view's device a CGIBOUND), the content marks
// g_boxRenderSeams.rcContentPaint.
[[nodiscard]] int BoxRenderContent(BOXRECORD* pBox, const VIEWOPS* pOps, DRAWCTX* pCtx, WORD wFlags);
[[nodiscard]] int BoxRenderBorder(BOXRECORD* pBox, const VIEWOPS* pOps, DRAWCTX* pCtx);
[[nodiscard]] int BoxRenderCaption(BOXRECORD* pBox, const VIEWOPS* pOps, DRAWCTX* pCtx);
struct BOXRENDERSEAMS {
    int aiResult[3];           // content, border, caption
    SHORT nPassSeen;           // the box's drawing pass at the last call
    RECT rcContentPaint;       // cells the content paints into a bounds collector; empty none
};
extern BOXRENDERSEAMS g_boxRenderSeams;

// BoxEscalateRedraw, the whole-area redraw for a changed box text flows around:
// boxes/select/overlaps.h.

// SEAM: sets up the next text segment of the context's current line from its segment record
// (list 12, LINESTATE word 5 plus the context's segmentIndex); records its call. The box
// engine's segment service will build it.
void BoxSegmentSetup(DRAWCTX* pCtx);

// ---- Border-style and fill records of the border and fill codes: boxes/styles/records.h ----

// ---- The box instances of box codes, for the formatter ----

// The formatter's record of the box code at the cursor and its release (BoxGetRefAtCursor,
// BoxRecordFree): boxes/layout/coderecord.h.
// SEAM: the box engine's block lists.
// Gives the box engine's two block lists a block: 0 (and notice 1) while g_boxSeams.fListsRefused.
[[nodiscard]] int BoxEnsureBlockLists();
// The formatter's stale drawing box (a record of its code, BoxGetRefAtCursor): the box behind
// the record is made current for the call and its picture regenerated from its drawing object
// (boxes/drawobj/regen.cpp); the box that was current is current again after. Answers the new
// image packet, 0 when the record has no drawing box behind it or no picture was made; the
// record is no longer stale either way.
WORD BoxRegenerateShapeGraphic(BOXRECORD* pBox);
// The placement by the anchor's rule and the deferred placement: boxes/layout/placerule.h.

// The colour of a fill record (its foreground red, green and blue) in *pcr: TRUE when the record
// is given and has a fill style. The page display reaches it through g_engHooks.pfnFillRecColor
// (boxes/enginelink.h); a raised frame without one takes the tool-tip colour.
[[nodiscard]] BOOL DspFillRecColor(const FILLREC* pFill, COLORREF* pcr);

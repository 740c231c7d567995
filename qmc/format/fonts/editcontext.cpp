// editcontext.cpp: the editing-context classification of the caret's place.
#include "format/fonts/editcontext.h"

#include "engine/ctxseams.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "format/fmtstate.h"

namespace {

// Code words of the structures that own a context.
constexpr WORD kCodeNote = 0x00D7;
constexpr WORD kCodeNoteB = 0x02D7;
constexpr WORD kCodeHeaderA = 0x00D6;
constexpr WORD kCodeBox = 0x00DF;
constexpr WORD kCodeComment = 0x1DD4;
constexpr WORD kCodeWatermarkC = 0x06D6;
constexpr WORD kCodeTableCell = 0x2AD4;

constexpr WORD kSelCellBits = 0x0700;
// The kind byte of the page definition (the byte before its orientation) and the kind that
// gives its own context.
constexpr size_t kPageDefKindOffset = 7;
constexpr BYTE kPageDefKindContext = 5;

bool SgmlVariant()
{
    if (!EngCallHook(g_engHooks.pfnSgmlDocument, FALSE))
        return false;
    if (EngBlockMoving())
        return false;
    if ((g_fmt.wViewBits & 0x2080) != 0 || (EngViewFlags() & 0x0A) != 0)
        return false;
    return !EngCallHook(g_engHooks.pfnOutlineMode, FALSE);
}

}  // namespace

WORD FmtGetEditContext(WORD* pwCode)
{
    const bool fSgml = SgmlVariant();
    auto pick = [fSgml](WORD wPlain, WORD wSgml) { return fSgml ? wSgml : wPlain; };
    const bool fInTable = (g_eng.doc.bTableState & kEngTableIn) != 0;
    WORD wCode = 0;
    WORD wContext = kFmtContextUndecided;
    *pwCode = 0;

    // 1. The sub-document being edited.
    const WORD wKind = g_eng.doc.wContextKind;
    switch (wKind) {
    case 1:
        wCode = kCodeNote;
        wContext = pick(6, 40);
        break;
    case 2:
    case 14:
        if (wKind == 2)
            wCode = kCodeNoteB;
        if (fInTable) {
            *pwCode = kCodeTableCell;
            return 25;
        }
        wContext = pick(7, 41);
        break;
    case 3: case 4: case 5: case 6: case 7: case 8:
        // Headers, footers and watermarks: subgroups 0 to 5 of group 0xD6, by kind.
        wCode = WORD(kCodeHeaderA | ((wKind - 3) << 8));
        wContext = wKind <= 4 ? pick(4, 38) : wKind <= 6 ? pick(5, 39) : pick(9, 42);
        break;
    case 10:
    case 11:
        wContext = pick(46, 47);
        break;
    case 12:
        wCode = kCodeBox;
        wContext = 1;
        break;
    case 13:
        wCode = kCodeComment;
        wContext = 10;
        break;
    case 21:
        wCode = kCodeWatermarkC;
        wContext = 9;
        break;
    default:
        break;
    }

    // 2. Drop-capital editing.
    if (EngDropCapEditing())
        wContext = 16;

    // 3. A web document's own text answers at once with the web contexts (19 its text, 25 a
    // table, 26 and 27 graphic editing, 28 and 29 a selected object); its notes, comments and
    // other sub-documents keep theirs.
    const int nGraphic = EngCallHook(g_engHooks.pfnGraphicEditMode, 0);
    if ((g_eng.doc.bDocMode & kEngDocModeWeb) != 0 && wContext == kFmtContextUndecided) {
        wContext = 19;
        if (fInTable) {
            wContext = 25;
            wCode = kCodeTableCell;
        }
        if (nGraphic == 1 || nGraphic == 2) {
            wCode = kCodeBox;
            wContext = nGraphic == 1 ? 26 : 27;
        }
        if (EngObjectSelected())
            wContext = (g_eng.doc.wSelection & kSelCellBits) != 0 ? 29 : 28;
        *pwCode = wCode;
        return wContext;
    }

    // 4. Graphic editing: a line, a drawing layer or the box itself.
    if (nGraphic != 0) {
        *pwCode = kCodeBox;
        if (nGraphic == 1)
            return 14;
        BOOL fLineObject = FALSE;
        BOOL fHasLayer = FALSE;
        BOOL fObjectHit = FALSE;
        EngCallHook(g_engHooks.pfnDrawLayerFlags, &fLineObject, &fHasLayer, &fObjectHit);
        if (fLineObject)
            return pick(13, 36);
        if (fHasLayer)
            return fObjectHit ? pick(20, 44) : pick(21, 45);
        return pick(3, 35);
    }

    // 5. Tables.
    if (fInTable) {
        wCode = kCodeTableCell;
        if ((g_eng.doc.wSelection & kSelCellBits) != 0 && !EngTableMoveActive())
            wContext = EngCellSelectionWhole() ? 24 : 17;
        else if (wContext != 16)
            wContext = pick(2, 34);
    }
    if ((g_eng.doc.bTableState & kEngTableFloatingCell) != 0 && wContext != 16)
        wContext = pick(2, 34);

    // 6. Outline and list paragraphs; a selected object.
    if (EngListParagraphAtCursor()) {
        g_engCtxSeams.bContextFlags |= 0x01;
        if (wContext != 16)
            wContext = pick(8, 43);
    } else {
        g_engCtxSeams.bContextFlags &= BYTE(~0x01);
    }
    if (EngObjectSelected() && wContext != 16)
        wContext = 15;

    // 7. A selection.
    if (g_eng.doc.wSelection != 0 && (g_eng.doc.wSelection & kEngSelTabular) == 0 && !EngTableMoveActive()) {
        const bool fKept = wContext == 8 || wContext == 17 || wContext == 24 || wContext == 43;
        if (!fKept && !EngSelectionCollapsed())
            wContext = pick(12, 37);
    }

    // 8. Still undecided: the window's view mode, the page definition's kind, plain text.
    if (wContext == kFmtContextUndecided) {
        if (EngCallHook(g_engHooks.pfnWindowViewMode, WORD(0)) == 1)
            wContext = 31;
        else if (g_fmt.settings.abPageDef[kPageDefKindOffset] == kPageDefKindContext)
            wContext = 23;
        else
            wContext = pick(0, 11);
    }
    *pwCode = wCode;
    return wContext;
}

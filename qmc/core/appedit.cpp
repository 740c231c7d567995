// appedit.cpp: the word replacement of the writing tools and the close of an embedded part tree.
#include "core/appservices.h"

#include "core/notes.h"
#include "display/dspseams.h"
#include "engine/docselect.h"
#include "engine/editseams.h"
#include "engine/toolpair.h"
#include "engine/windowglue.h"
#include "engine/markers.h"
#include "format/fmtstate.h"
#include "format/wordmove.h"
#include "objects/partseams.h"
#include "tools/asyougo.h"

int AppReplaceWordText(void* pContext, PRFWORD* pWord, const BYTE* pReplacement, int nLength)
{
    const BYTE hMark = EngMarkHere();
    FmtMoveToWord(pContext, pWord);
    int nError = 0;
    if (nLength > 0) {
        nError = EngDeleteChars(nLength);
        pWord->cChars -= nLength;
    }
    const int cReplacement = pReplacement != nullptr ? static_cast<int16_t>(pReplacement[0] | (pReplacement[1] << 8)) : 0;
    if (cReplacement > 0) {
        const int nInsertError = EngInsertCountedText(pReplacement);
        if (nError == 0)
            nError = nInsertError;
        pWord->cChars += cReplacement;
    }
    EngRemoveCode5FD4Pair(0);
    DspUpdateDisplay();
    EngMarkReturn(hMark);
    FmtRefreshAtCursor(0);
    return nError;
}

namespace {

// The part's own close, once: children first (a link's children are not its own), then its data.
void ObjClosePartOnce(OBJPART* pPart)
{
    if (pPart->fClosed)
        return;
    pPart->fClosed = TRUE;
    if (!pPart->fLink) {
        for (OBJPART* pChild : pPart->children)
            ObjClosePartTree(pChild);
    }
    if (pPart->fUnsaved) {
        if (pPart->hNotesRecord != nullptr)
            NotesSaveDocument(pPart->hNotesRecord);
        if (pPart->fHasObject) {
            DOCSTATE* hPrevious = g_eng.hDocCurrent;
            (void)EngActivateDocWindow(pPart->hWndDoc, /*fFocus=*/FALSE);
            ObjPartCloseObject(pPart, 1);
            ObjPartCloseObject(pPart, 2);
            ObjPartReleaseClient(pPart);
            EngSelectDocument(hPrevious);
        }
        pPart->fUnsaved = FALSE;
    }
    if (pPart->fExtraRef)
        ObjPartReleaseExtra(pPart);
}

} // namespace

void ObjClosePartTree(OBJPART* pPart)
{
    if (pPart == nullptr)
        return;
    // The site is held so that a child's close cannot release it under this call.
    ObjPartSiteAddRef(pPart);
    if (pPart->fActive && pPart->fViewOpen) {
        ObjPartDeactivate(pPart);
        pPart->fViewOpen = FALSE;
    } else {
        ObjClosePartOnce(pPart);
    }
    ObjPartSiteRelease(pPart);
}

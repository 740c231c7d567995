// handlercode.cpp: reading the code after the cursor for the code handlers.
#include "format/handlers/handlercode.h"
#include "format/breaks/linemeasure.h"

#include "engine/adoption.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "format/interp/codeview.h"
#include "format/interp/savedarea.h"

#include <algorithm>

// Decodes the variable-length code after the cursor into its flags, ids, data and saved area, and
// changes it in the text. A handler reads the code first; remaking builds a new image from that
// reading, and replacing puts the image in the text. The fields point into the code itself, so
// after a change they hold only once the code is read again.
std::vector<WORD> FmtHandlerCodeIds(const FMTHCODE& c)
{
    std::vector<WORD> ids(c.nIds);
    for (UINT i = 0; i < c.nIds; ++i)
        ids[i] = FmtGetWord(c.pIds + 2 * i);
    return ids;
}

std::vector<BYTE> FmtHandlerCodeRemake(const FMTHCODE& c, BYTE bFlags, const std::vector<WORD>& ids,
                                       const std::vector<BYTE>& data)
{
    VARCODEDEF def{BYTE(c.wCode), BYTE(c.wCode >> 8), bFlags};
    def.pIds = ids.data();
    def.nIds = UINT(ids.size());
    def.pData = data.data();
    def.cbData = UINT(data.size());
    def.cbExtra = c.cbSaved;
    std::vector<BYTE> code = EngVarCodeMake(def);
    // The saved area lies right before the trailer, so its place is counted back from the end;
    // cbExtra above made the room.
    if (!code.empty() && c.cbSaved != 0)
        std::copy(c.pSaved, c.pSaved + c.cbSaved, code.end() - kVarTrailerSize - ptrdiff_t(c.cbSaved));
    return code;
}

bool FmtHandlerCodeReplace(const FMTHCODE& c, const std::vector<BYTE>& code)
{
    // The bytes from the flags to the trailer change; the replacement corrects both size words.
    BYTE* pPos = c.pFlags;
    // Both lengths leave out the bytes before the flags and the trailer, so the image must not be
    // empty, or cbNew would wrap.
    const UINT cbOld = c.cbTotal - kVarOffFlags - kVarTrailerSize;
    const UINT cbNew = UINT(code.size()) - kVarOffFlags - kVarTrailerSize;
    return EngReplaceCodeData(code.data() + kVarOffFlags, &pPos, cbNew, cbOld) == 0;
}

bool FmtHandlerCode(FMTHCODE* pCode)
{
    *pCode = FMTHCODE{};
    FMTCODEVIEW v{};
    if (!FmtDecodeAfter(&v) || !v.fVar || !v.fWhole)
        return false;
    VARCODEVIEW view{};
    if (EngVarCodeParse(v.pCode, v.cbSize, &view) == FALSE)
        return false;
    FMTHCODE& c = *pCode;
    c.wCode = v.wWord;
    c.pFlags = v.pFlags;
    c.nIds = view.nIds;
    c.pIds = const_cast<BYTE*>(view.pIds);
    c.pData = v.pData;
    c.cbData = v.cbData;
    c.pSaved = v.pData + v.cbData;
    c.cbSaved = v.cbSaved;
    c.cbTotal = v.cbSize;
    return true;
}

bool FmtHandlerSizeSaved(FMTHCODE* pCode, UINT cbSaved)
{
    UINT cb = cbSaved;
    FmtResizeSavedArea(&cb, &pCode->pFlags, &pCode->pData);
    // Resizing can move the code, so every pointer in *pCode is read anew before the caller writes
    // through it.
    return FmtHandlerCode(pCode) && pCode->cbSaved >= cbSaved;
}

bool FmtSteppingBack()
{
    return (g_eng.doc.bFmtFlags & kFmtStepBackward) != 0;
}

bool FmtHandlerCode(FMTCODEVIEW* pView, UINT cbSaved, int replay)
{
    if (!FmtDecodeAfter(pView) || !pView->fWhole || pView->pFlags == nullptr)
        return false;
    // An area of any other size is resized, even a larger one, which FmtHandlerSizeSaved would
    // accept.
    if (cbSaved == 0 || replay != 0 || pView->cbSaved == cbSaved)
        return true;
    BYTE* pFlags = pView->pFlags;
    BYTE* pData = pView->pData;
    FmtSetSavedAreaLength(cbSaved, &pFlags, &pData);
    return FmtDecodeAfter(pView) && pView->fWhole && pView->pFlags != nullptr;
}

// stylecontent.cpp: a style's content read into the work buffer and sized again.
#include "commands/stylecontent.h"

#include "codes/stylelib.h"
#include "codes/stylerecord.h"
#include "commands/stylerefreshedit.h"
#include "engine/codes.h"
#include "engine/codewriter.h"
#include "engine/insertion.h"
#include "engine/namedpackets.h"
#include "engine/docslots.h"
#include "engine/stylecheck.h"
#include "engine/stylerefresh.h"
#include "engine/subdocopen.h"
#include "engine/textstore.h"
#include "engine/worddelete.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "engine/notices.h"
#include "format/stylesections.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/pfxcontext.h"
#include "engine/stylepackets.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "sgml/seams.h"

#include <vector>

namespace {

// Sums in 64 bits, so that sizes from a damaged file cannot wrap.
unsigned long long StyleSectionBytes(const STYRECORD& r, size_t n)
{
    unsigned long long cb = 0;
    for (size_t i = 0; i < n; ++i)
        cb += r.acbSection[i];
    return cb;
}

} // namespace

int EdtReadStyleContent(WORD wId, const STYRECORD* pEntry)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr || g_eng.pWorkBuffer == nullptr)
        return 1;
    const unsigned long long cbContent = StyleSectionBytes(*pEntry, kStyRecordSections);
    if (cbContent > kEngWorkBufferSize)
        return 1;
    const unsigned long long llAt = (unsigned long long)pEntry->cbName + kPfxStyleHeaderBytes;
    const LONG lPacket = getPrefixSize(pArea, wId);
    if (lPacket < 0 || llAt + cbContent > (unsigned long long)lPacket)
        return 1;
    if (cbContent == 0)
        return 0;
    if (readPrefixData(pArea, wId, LONG(llAt), g_eng.pWorkBuffer, LONG(cbContent)) != LONG(cbContent))
        return kWioErrIo;
    return 0;
}

BOOL EdtStyleContentSizes(STYRECORD* pEntry, DWORD cbContent)
{
    const unsigned long long cbFirst = StyleSectionBytes(*pEntry, kStyRecordSections - 1);
    if (cbFirst > cbContent)
        return FALSE;
    pEntry->bFlags |= kEdtStyleContentRead;
    pEntry->acbSection[kStyRecordSections - 1] = DWORD(cbContent - cbFirst);
    return TRUE;
}

namespace {

// The ids retrieved in this operation, with what each answered: 6-byte nodes {id, answer, 0}.
struct STYLERETRIEVED {
    WORD wId;
    WORD wAnswer;
    WORD wSpare;
};
std::vector<STYLERETRIEVED> s_styleRetrieved;

// Moves forward from the top of the content to the first code with word wCode; false at the end.
bool StyleFindCodeForward(WORD wCode)
{
    for (;;) {
        const WORD w = EngCodePeek();
        if (w == 0)
            return false;
        if (w == wCode)
            return true;
        if (FmtCodeAdvance() == 0)
            return false;
    }
}

// The edit inside the content's sub-document, with the style-state bits raised as for the
// style's evaluation (so that the insertion does not turn to a style again); the sizes and the
// text go back into the record and the work buffer. 0 or 1.
int StyleEditContent(int nMode, STYRECORD* pRec, BYTE bGroup, BYTE bSubgroup, UINT wSizeArg, BYTE* pData,
                void (*pfnHook)(void*), void* pArg)
{
    const BYTE bEvalWas = g_eng.bStyleEval;
    g_eng.bStyleEval = BYTE(bEvalWas | kEngStyleEvaluating);
    g_fmt.bCodeState |= kFmtCodeStateStyleText;
    int nErr = PfxStyleApplyText(pRec);
    if (nErr == 0 && nMode == kEdtStyleCodeInsert) {
        (void)StyleFindCodeForward(kEdtStyleInsertBefore);
        nErr = EngInsertCode(bGroup, bSubgroup, wSizeArg, pData, pfnHook, pArg);
    } else if (nErr == 0 && StyleFindCodeForward(EngMakeCodeWord(bGroup, bSubgroup))) {
        (void)EngDeleteNextCodeQuiet();
    }
    BYTE bFlags = 0;
    if (nErr == 0)
        nErr = PfxStyleMeasureSections(pRec, &bFlags);
    FmtSectionBoundsFree();
    g_fmt.bCodeState = BYTE(g_fmt.bCodeState & ~kFmtCodeStateStyleText);
    g_eng.bStyleEval = bEvalWas;
    // The record's own flags stay; the text goes into the work buffer and section 4 is sized.
    if (nErr == 0)
        nErr = EdtStyleRefreshWrite(pRec, pRec->bFlags);
    if (nErr == 0 && !EdtStyleContentSizes(pRec, EngTextLength()))
        nErr = 1;
    return nErr == 0 ? 0 : 1;
}

} // namespace

namespace {

// Looks up the style named like document style wStyle in the default template, else in the
// additional one, and leaves the document context of the template that has it pushed, its slot
// in *piSlot: that template's id of the style, or 0 with nothing pushed. A template that is not
// open has no context to push; the notice that push queues is dropped, as is its absence.
WORD StyleEnterTemplate(WORD wStyle, int* piSlot)
{
    WCHAR16 wzName[kPfxNameBuffer] = {};
    PFXAREA* pOwn = PfxBoundArea();
    if (pOwn == nullptr || PfxFontRecordGet(wStyle, wzName) == 0)
        return 0;
    const int nType = getPrefixType(pOwn, wStyle);
    for (const BYTE bKey : {BYTE(kPfxKeyDefaultTemplate), BYTE(kPfxKeyDocTemplate)}) {
        const WORD cNotices = g_eng.cNotices;
        if (EngPushDocumentContext(bKey) != 0) {
            EngDropNoticesTo(cNotices);
            continue;
        }
        const WORD wId = PfxFindFontByName(wzName);
        if (wId != 0 && getPrefixType(PfxBoundArea(), wId) == nType) {
            *piSlot = EngSlotOfKey(bKey);
            return wId;
        }
        EngPopDocumentContext();
    }
    return 0;
}

// Steps 3 on of EdtPutCodeInStyle over style wStyle of the bound area, whose entry is rec: the
// content read into the work buffer (one made here is freed again), edited in a sub-document of
// kind 16 at the insertion point, and written back into the style packet.
int StylePutCodeInContent(int nMode, WORD wStyle, STYRECORD* pRec, BYTE bGroup, BYTE bSubgroup, UINT wSizeArg,
                          BYTE* pData, void (*pfnHook)(void*), void* pArg)
{
    const bool fOwnBuffer = g_eng.pWorkBuffer == nullptr;
    if (fOwnBuffer && EngAllocWorkBuffer() != 0)
        return 1;
    int nErr = EdtReadStyleContent(wStyle, pRec);
    DOCSTATE* const hDoc = g_eng.hDocCurrent;
    if (nErr == 0 && (hDoc == nullptr || EngSubDocOpenHere(wStyle, kEngKindStyle) == nullptr))
        nErr = 1;
    if (nErr == 0) {
        nErr = StyleEditContent(nMode, pRec, bGroup, bSubgroup, wSizeArg, pData, pfnHook, pArg);
        // The packet is written from the record and the work buffer, not from the sub-document.
        if (EngSubDocLeaveToParent(/*bSave=*/false) == 0 || g_eng.hDocCurrent != hDoc)
            nErr = 1;
    }
    if (nErr == 0) {
        WORD wId = wStyle;
        nErr = PfxStyleWrite(wStyle, pRec, &wId, FALSE);
    }
    if (fOwnBuffer)
        EngFreeWorkBuffer();
    return nErr;
}

} // namespace

int EdtPutCodeInStyle(int nMode, WORD wStyle, BYTE bGroup, BYTE bSubgroup, UINT wSizeArg, BYTE* pData,
                      void (*pfnHook)(void*), void* pArg)
{
    STYRECORD rec{};
    const int nRead = PfxReadEntryDescriptor(wStyle, &rec);
    if (nRead != 0)
        return nRead;
    if ((rec.bFlags & kEdtStyleInTemplate) != 0 && SgcIsSgmlDocument()) {
        // The template's own style is edited, in the template's document context.
        int iSlot = -1;
        const WORD wTemplateStyle = StyleEnterTemplate(wStyle, &iSlot);
        if (wTemplateStyle == 0)
            return 1;
        rec = STYRECORD{};
        int nErr = PfxReadEntryDescriptor(wTemplateStyle, &rec);
        if (nErr == 0)
            nErr = StylePutCodeInContent(nMode, wTemplateStyle, &rec, bGroup, bSubgroup, wSizeArg, pData, pfnHook, pArg);
        if (nErr == 0 && iSlot >= 0 && iSlot < kEngDocSlots)
            EngDocSlotTable()[iSlot].fChanged = 1;
        EngPopDocumentContext();
        return nErr;
    }
    WORD wRetrieved = 0;
    if ((rec.bFlags & kEdtStyleInTemplate) != 0)
        wRetrieved = EdtRetrieveStyleOnce(wStyle);
    const int nErr = StylePutCodeInContent(nMode, wStyle, &rec, bGroup, bSubgroup, wSizeArg, pData, pfnHook, pArg);
    if (nErr == 0 && wRetrieved != 0)
        EngPutCode54D4(wStyle, wRetrieved);
    return nErr;
}

WORD EdtRetrieveStyleOnce(WORD wId)
{
    for (const STYLERETRIEVED& r : s_styleRetrieved) {
        if (r.wId == wId)
            return r.wAnswer;
    }
    PFXAREA* pArea = PfxBoundArea();
    // The template's style of the same name, found while the document's style still has it.
    int iSlot = -1;
    const WORD wTemplateStyle = pArea != nullptr ? StyleEnterTemplate(wId, &iSlot) : 0;
    PFXAREA* pTemplate = nullptr;
    if (wTemplateStyle != 0) {
        pTemplate = PfxBoundArea();
        EngPopDocumentContext();
    }
    // The document's style is set aside meanwhile, so that the copy does not stand in for it.
    const int nType = pArea != nullptr ? getPrefixType(pArea, wId) : 0;
    if (nType != 0)
        (void)setPrefixType(pArea, wId, kEdtStyleRetrievingType);
    WORD wAnswer = 0;
    if (pTemplate != nullptr && pTemplate != pArea &&
        StyRetrieveFromFile(pTemplate, nullptr, wTemplateStyle, pArea, kStyCopyRetrieve, TRUE, nullptr, &wAnswer) != 0)
        wAnswer = 0;
    if (nType != 0)
        (void)setPrefixType(pArea, wId, nType);
    s_styleRetrieved.push_back(STYLERETRIEVED{wId, wAnswer, 0});
    return wAnswer;
}

void EdtRetrieveStyleReset()
{
    s_styleRetrieved.clear();
}

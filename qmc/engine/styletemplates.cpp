// styletemplates.cpp: styles and outline definitions imported from the templates by name.
#include "engine/styletemplates.h"

#include "engine/docslots.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/namedpackets.h"
#include "engine/outlinepackets.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/pfxlayout.h"
#include "engine/stylemarks.h"
#include "engine/stylepackets.h"
#include "engine/stylerefresh.h"
#include "engine/notices.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wds/wds.h"

namespace {

inline constexpr BYTE kNamedTypes[] = {kPfxTypeStyle, kPfxTypeOutline};

// The name of a style or outline definition of a template's area into pwzOut (kPfxNameBuffer
// characters): false when it cannot be read or has no terminator within 20 characters.
bool TemplateName(PFXAREA* pArea, DWORD dwId, WCHAR16* pwzOut)
{
    const LONG lAt = getPrefixType(pArea, dwId) == kPfxTypeOutline ? LONG(kOutlineNameAt) : LONG(kStyleNameAt);
    BYTE ab[2 * kPfxNameBuffer] = {};
    const LONG cb = readPrefixData(pArea, dwId, lAt, ab, LONG(sizeof ab));
    for (LONG i = 0; 2 * i + 1 < cb; ++i) {
        pwzOut[i] = WdsGetU16(ab + 2 * i);
        if (pwzOut[i] == 0)
            return true;
    }
    return false;
}

// The companion of template definition dwDefinition in the template's area; 0 when none.
DWORD TemplateCompanion(PFXAREA* pArea, DWORD dwDefinition)
{
    const BYTE type[] = {kPfxTypeOutlineCompanion};
    for (DWORD id = getPrefixList(pArea, type, 1, 1); id != 0; id = getPrefixList(pArea, type, 1, id + 1)) {
        BYTE ab[4] = {};
        if (readPrefixData(pArea, id, 0, ab, 4) == 4 && WdsGetU16(ab + 2) == dwDefinition)
            return id;
    }
    return 0;
}

// The open template nTemplate's slot (1 the default template, 2 the additional one); null when
// it is not open.
DOCSLOT* OpenTemplateSlot(int nTemplate)
{
    if (nTemplate != kPfxTemplateDefault && nTemplate != kPfxTemplateSecond)
        return nullptr;
    DOCSLOT* pSlot = &EngDocSlotTable()[nTemplate - 1];
    return pSlot->wDataStore != 0 && pSlot->pArea != nullptr ? pSlot : nullptr;
}

// The style or outline definition of the template's area named pwzName; 0 when none.
DWORD TemplateNamedPacket(PFXAREA* pArea, LPCWSTR16 pwzName)
{
    for (DWORD id = getPrefixList(pArea, kNamedTypes, 2, 1); id != 0;
         id = getPrefixList(pArea, kNamedTypes, 2, id + 1)) {
        WCHAR16 wzName[kPfxNameBuffer] = {};
        if (TemplateName(pArea, id, wzName) && wwstrcmp(wzName, pwzName) == 0)
            return id;
    }
    return 0;
}

}   // namespace

std::vector<BYTE> PfxTemplateInitialCodes(int nTemplate)
{
    DOCSLOT* pSlot = OpenTemplateSlot(nTemplate);
    if (pSlot == nullptr)
        return {};
    WCHAR16 wzName[kPfxNameBuffer] = {};
    PfxSystemNameText(kPfxInitialCodesStyle, wzName);
    const DWORD id = TemplateNamedPacket(pSlot->pArea, wzName);
    if (id == 0 || id > 0xFFFF || getPrefixType(pSlot->pArea, id) != kPfxTypeStyle)
        return {};
    return PfxStyleOnCodes(pSlot->pArea, WORD(id));
}

WORD PfxStyleFromTemplateFile(int nTemplate, LPCWSTR16 pwzName, int nOrder)
{
    DOCSLOT* pSlot = OpenTemplateSlot(nTemplate);
    if (pSlot == nullptr || pwzName == nullptr)
        return 0;
    PFXAREA* pArea = pSlot->pArea;
    if (const DWORD id = TemplateNamedPacket(pArea, pwzName); id != 0) {
        const bool bOutline = getPrefixType(pArea, id) == kPfxTypeOutline;
        DWORD dwDoc = id;
        if (EngCallHook(g_engHooks.pfnUpdatePacketFrom, 1, pSlot, nullptr, &dwDoc, nOrder, kEdtUpdateImport) != 0 || dwDoc > 0xFFFF)
            return 0;
        if (bOutline) {
            if (DWORD dwCompanion = TemplateCompanion(pArea, id); dwCompanion != 0)
                (void)EngCallHook(g_engHooks.pfnUpdatePacketFrom, 1, pSlot, nullptr, &dwCompanion, nOrder,
                                      kEdtUpdateImport);
        }
        return WORD(dwDoc);
    }
    return 0;
}

int PfxStyleFromTemplates(LPCWSTR16 pwzName, int nOrder, WORD* pwId)
{
    *pwId = 0;
    if (g_eng.doc.wContextKind != 0)
        return g_eng.doc.wContextKind;
    // A buffer made here is freed again, one the caller holds is kept.
    const bool fOwnBuffer = g_eng.pWorkBuffer == nullptr;
    if (EngAllocWorkBuffer() != 0)
        return 0;
    const WORD cNotices = g_eng.cNotices;
    WORD wId = PfxStyleFromTemplateFile(kPfxTemplateDefault, pwzName, nOrder);
    if (wId == 0)
        wId = PfxStyleFromTemplateFile(kPfxTemplateSecond, pwzName, nOrder);
    EngDropNoticesTo(cNotices);
    if (wId != 0) {
        const PFXCACHEENTRY* e = PfxCacheGet(wId);
        if (e != nullptr && e->bKind != kPfxKindOutline) {
            (void)EngResetStyleMarks();
            PfxStyleRefresh(wId);
        }
    }
    if (fOwnBuffer)
        EngFreeWorkBuffer();
    *pwId = wId;
    return 0;
}

WORD PfxStyleFromTemplatesByNumber(UINT uNumber, int nOrder)
{
    WCHAR16 wzName[kPfxNameBuffer] = {};
    PfxSystemNameText(uNumber, wzName);
    WORD wId = 0;
    if (wzName[0] == 0 || PfxStyleFromTemplates(wzName, nOrder, &wId) != 0)
        return 0;
    return wId;
}

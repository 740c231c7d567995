// docvars.cpp: document variables (see docvars.h).
#include "codes/docvars.h"

#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/pfxlayout.h"
#include "engine/stylepackets.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wds/wds.h"

BOOL StyVarIsVariable(WORD wId)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr || wId == 0 || getPrefixType(pArea, wId) != kPfxStyleType)
        return FALSE;
    BYTE bFlags = 0;
    if (readPrefixData(pArea, wId, kStyleFlagsAt, &bFlags, 1) != 1)
        return FALSE;
    return (bFlags & kStyVarFlag) != 0 ? TRUE : FALSE;
}

WORD StyVarFindByName(LPCWSTR16 pwzName)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr || pwzName == nullptr || pwzName[0] == 0)
        return 0;
    for (DWORD id = getPrefix(pArea, kPfxStyleType, 1); id != 0 && id <= 0xFFFF;
         id = getPrefix(pArea, kPfxStyleType, id + 1)) {
        if (!StyVarIsVariable(WORD(id)))
            continue;
        const PFXCACHEENTRY* e = PfxCacheGet(id);
        if (e != nullptr && wwstricmp(e->szName, pwzName) == 0)
            return WORD(id);
    }
    return 0;
}

WORD StyVarLookup(LPCWSTR16 pwzName, WORD* pwId)
{
    *pwId = StyVarFindByName(pwzName);
    return *pwId != 0 ? WORD(0) : kStyNoticeNoVariable;
}

int StyVarExists(LPCWSTR16 pwzName)
{
    return StyVarFindByName(pwzName) != 0 ? 1 : 0;
}

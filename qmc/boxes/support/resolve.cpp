// resolve.cpp: resolving a border style name to its packet, creating it when the document lacks it.
#include "boxes/support/support.h"

#include "boxes/attrs/borderdata.h"
#include "boxes/styles/borderstyle.h"
#include "engine/engstate.h"
#include "engine/pfxcontext.h"
#include "files/namedstyles.h"
#include "reference/namedsearch.h"

WORD BoxResolveBorderStyle(SHORT nLength, LPCWSTR16 pwzName, BOOL bTemplates)
{
    if (nLength == kBorderStyleNone)
        return 0;
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return 0;
    const WORD wFound = bTemplates ? FilLookupNamedPacket(nLength, pwzName, kPfxTypeBorderStyle, kFilNamedFromDocument)
                                   : RefFindNamedPacket(pArea, nLength, pwzName, kPfxTypeBorderStyle);
    if (wFound != 0)
        return wFound;
    // FIXME: a name of the graphics style list's predefined named border styles is not yet made
    // from its row; it is created with the defaults below.
    // The edits in progress are set aside while the style is made through a kind-5 edit.
    BORDEREDIT* pCurrent = g_eng.pBorderEdit;
    BORDEREDIT* pSaved = g_eng.pSavedBorderEdit;
    const BYTE bKind = g_eng.bBorderEditKind;
    const BYTE bSavedKind = g_eng.bSavedBorderEditKind;
    g_eng.pBorderEdit = g_eng.pSavedBorderEdit = nullptr;
    g_eng.bBorderEditKind = g_eng.bSavedBorderEditKind = kBdEditNone;
    const ENGCOUNTEDTEXT name{nLength, const_cast<LPWSTR16>(pwzName)};
    const WORD wMade = BoxCreateBorderStyle(name);
    if (wMade != 0)
        BoxEndBorderEdit(kBdEditStyle);
    g_eng.pBorderEdit = pCurrent;
    g_eng.pSavedBorderEdit = pSaved;
    g_eng.bBorderEditKind = bKind;
    g_eng.bSavedBorderEditKind = bSavedKind;
    if (wMade == 0)
        return 0;
    return RefFindNamedPacket(PfxBoundArea(), nLength, pwzName, kPfxTypeBorderStyle);
}

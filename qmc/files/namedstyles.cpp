// namedstyles.cpp: the named style packets a document takes from the template libraries.
#include "files/namedstyles.h"

#include "boxes/edit/editcycle.h"
#include "boxes/model/boxlist.h"
#include "boxes/namedstyleseams.h"
#include "boxes/tablecolseams.h"
#include "codes/libseams.h"
#include "codes/stylelib.h"
#include "commands/packetnoteseams.h"
#include "core/charmap.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "display/driver/errstack.h"
#include "engine/engstate.h"
#include "engine/linestyles.h"
#include "engine/notifyseams.h"
#include "engine/pfxcontext.h"
#include "engine/notices.h"
#include "reference/namedsearch.h"
#include "tables/tblstyles.h"

namespace {

// The families' packet types.
constexpr BYTE kNsTypeBoxStyle = 'A';
constexpr BYTE kNsTypeLineStyle = 'B';
constexpr BYTE kNsTypeAttrFamily = 'C';
constexpr BYTE kNsTypeBorderStyle = 'D';
constexpr BYTE kNsTypeTableStyle = 'i';

// What is pending when a step begins, so that what the step raised can be dropped.
struct NsPENDING {
    DWORD cNotices;
    WORD cErrors;
};

NsPENDING NsPending() { return {g_eng.noticeList.cRecords, DspErrorCount()}; }

// Drops every notice and error raised since the count was taken.
void NsDropSince(const NsPENDING& p)
{
    while (g_eng.noticeList.cRecords > p.cNotices && EngPopNotice(nullptr, nullptr, 0, FALSE) != 0) {
    }
    while (DspErrorCount() > p.cErrors && DspPopError(nullptr, 0) != 0) {
    }
}

// A token whose one parameter is the integer n.
bool NsLibraryToken(CQMToken& token, int n)
{
    return token.SetParamCount(1) != 0 && token.SetParamInteger(0, n) != 0;
}

// Copies a library's packet into the document and answers the document's packet of the name.
WORD NsCopyIn(WORD wLibraryPacket, int nLibrary, int nStartLibrary, SHORT nLength, LPCWSTR16 pwzName, BYTE bType)
{
    const NsPENDING p = NsPending();
    StyCopyLibraryPacket(wLibraryPacket, nLibrary, nStartLibrary);
    // A style asked for from a library on purpose shows at once.
    if (nStartLibrary != kFilNamedFromDocument)
        EngRefreshView(1, 0);
    const WORD wFound = RefFindNamedPacket(PfxBoundArea(), nLength, pwzName, bType);
    if (wFound != 0)
        CmdNotePacket(wFound);
    NsDropSince(p);
    return wFound;
}

// The predefined style of the family made in the current area: its packet, 0 when none.
WORD NsMakePredefined(SHORT nLength, LPCWSTR16 pwzName, BYTE bType)
{
    switch (bType) {
    case kNsTypeBoxStyle: {
        // Making an instance of the box style writes the predefined style's packet into the
        // current area; the instance itself is not wanted. A style that cannot be made is none.
        try {
            BoxInstFree(BoxNewFromStyle(nLength, pwzName, FALSE, FALSE));
        } catch (const CQuillmarkException&) {
            return 0;
        }
        return RefFindNamedPacket(PfxBoundArea(), nLength, pwzName, bType);
    }
    case kNsTypeLineStyle:
        return WORD(PfxGetTypeBPacket(nLength, pwzName, FALSE));
    case kNsTypeAttrFamily:
        return BoxGetNamedAttrFamily(nLength, pwzName, 0);
    case kNsTypeBorderStyle:
        return BoxResolveBorderStyle(nLength);
    case kNsTypeTableStyle:
        return TblStyleResolve(nLength, pwzName, FALSE);
    default:
        return 0;
    }
}

// Step 3: the default template exists but lacks a predefined style: the family makes it there,
// and it is copied into the document when the selection moved to another area.
WORD NsMakeInDefaultTemplate(SHORT nLength, LPCWSTR16 pwzName, BYTE bType, int nStartLibrary)
{
    const NsPENDING p = NsPending();
    const BYTE cStackBefore = g_eng.pfxStack.cEntries;
    CQMToken token(0);
    if (!NsLibraryToken(token, kFilNamedFromDefault) || CmdSelectStyleLibrary(0, &token) != 0) {
        NsDropSince(p);
        return 0;
    }
    PFXAREA* pMadeIn = PfxBoundArea();
    const WORD wMade = NsMakePredefined(nLength, pwzName, bType);
    g_eng.doc.bPfxChange |= kEngPfxChanged;
    // Only a context the selection pushed is popped: the caller's own stay.
    if (g_eng.pfxStack.cEntries > cStackBefore)
        EngPopDocumentContext();
    if (wMade == 0 || PfxBoundArea() == pMadeIn)
        return wMade;
    return NsCopyIn(wMade, kFilNamedFromDefault, nStartLibrary, nLength, pwzName, bType);
}

}  // namespace

WORD FilLookupNamedPacket(SHORT nLength, LPCWSTR16 pwzName, BYTE bType, int nStartLibrary)
{
    if (nLength > 0 && pwzName == nullptr)
        return 0;
    int nLibrary = nStartLibrary;
    if (nStartLibrary <= kFilNamedFromDocument) {
        if (const WORD w = RefFindNamedPacket(PfxBoundArea(), nLength, pwzName, bType); w != 0)
            return w;
        nLibrary = kFilNamedFromDefault;
    }
    bool fDefaultLacks = false;
    for (; nLibrary <= kFilNamedFromAdditional; ++nLibrary) {
        CQMToken token(0);
        if (!NsLibraryToken(token, nLibrary))
            return 0;
        CHARMAP* pMap = nullptr;
        PFXAREA* pLibrary = EngSavePrefixAreaFile(&token, 0, &pMap, /*fCreate=*/0);
        if (pLibrary == nullptr)
            continue;
        const WORD wInLibrary = RefFindNamedPacket(pLibrary, nLength, pwzName, bType);
        if (wInLibrary == 0) {
            PfxReleaseAreaIfUnused(pLibrary, pMap);
            if (nLibrary == kFilNamedFromDefault)
                fDefaultLacks = true;
            continue;
        }
        const WORD wFound = NsCopyIn(wInLibrary, nLibrary, nStartLibrary, nLength, pwzName, bType);
        PfxReleaseAreaIfUnused(pLibrary, pMap);
        return wFound;
    }
    if (fDefaultLacks && nLength < 1)
        return NsMakeInDefaultTemplate(nLength, pwzName, bType, nStartLibrary);
    return 0;
}

// masterdoc.cpp: expanding the subdocument links of a master document.
#include "commands/masterdoc.h"

#include "commands/subdoclinks.h"
#include "core/filname.h"
#include "core/token.h"
#include "engine/codeat.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "files/samename.h"
#include "files/namesetter.h"
#include "format/codefind.h"
#include "format/codestep.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"

namespace {

// The file-name packet of the subdocument code that the cursor has just passed; the cursor
// stands before the code afterwards. 0 for a code without ids.
WORD PacketOfCodePassed()
{
    FmtCodeRetreat();
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v) || v.nIds == 0)
        return 0;
    return WdsGetU16(v.pIds);
}

// Whether the link's file name (its packet) is one of the token's file-name parameters.
bool LinkNamed(WORD wPacket, const CQMToken& t)
{
    for (UINT i = 0; i < t.m_cParams; ++i) {
        if (EngSubdocNamedBy(wPacket, t, i))
            return true;
    }
    return false;
}

// Whether any parameter names a file.
bool NamesFiles(const CQMToken* pToken)
{
    for (UINT i = 0; pToken != nullptr && i < pToken->m_cParams; ++i) {
        if (pToken->ParamIsFileName(i) || pToken->ParamIsString(i))
            return true;
    }
    return false;
}

// Moves on past the end code of the subdocument of wPacket; at the end of the text when none.
void PassEndOf(WORD wPacket)
{
    while (EngFindCodeForward(kEngCodeSubdocEnd) == 0) {
        const WORD wEnd = PacketOfCodePassed();
        FmtCodeAdvance();
        if (wEnd == wPacket)
            return;
    }
}

}  // namespace

bool EngSubdocNamedBy(WORD wPacket, const CQMToken& t, UINT i)
{
    if (i >= t.m_cParams || (!t.ParamIsFileName(i) && !t.ParamIsString(i)) || t.ParamPointer(i) == nullptr)
        return false;
    FILNAMEHOLDER holder{};
    FilNameConstruct(&holder);
    bool fNamed = false;
    if (FilNameLoadFromPacket(&holder, g_eng.pfx.pArea, wPacket) && holder.pName != nullptr) {
        if (t.ParamIsFileName(i)) {
            fNamed = FilSameFileName(holder.pName, static_cast<const QMFNAME*>(t.ParamPointer(i))) != FALSE;
        } else {
            QMFNAME* pName = WioQMFNameAlloc(kQmfnWide, t.ParamPointer(i));
            fNamed = pName != nullptr && FilSameFileName(holder.pName, pName) != FALSE;
            WioQMFNameFree(pName);
        }
    }
    FilNameDestroy(&holder);
    return fNamed;
}

int MasterDocExpand(CQMToken* pToken)
{
    if (g_eng.hDocCurrent == nullptr)
        return 0;
    const bool fFiltered = NamesFiles(pToken);
    const BYTE hMark = EngMarkSave();
    EngGotoTop();
    int nResult = 0;
    while (EngFindCodeForward(kEngCodeSubdocLink) == 0) {
        const WORD wPacket = PacketOfCodePassed();
        if (fFiltered && !LinkNamed(wPacket, *pToken)) {
            FmtCodeAdvance();
            continue;
        }
        nResult = EdtExpandSubdoc(/*nLevel=*/0);
        if (nResult != 0)
            break;
        // The expansion leaves the cursor before its start code, which names the file it was
        // found under: the search goes on after that subdocument's end code.
        VARCODEVIEW v{};
        PassEndOf(EngVarCodeAtCursor(&v) && v.nIds != 0 ? WdsGetU16(v.pIds) : wPacket);
    }
    EngMarkReturn(hMark);
    return nResult;
}

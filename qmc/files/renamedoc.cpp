// renamedoc.cpp: the current document's window and its template: a new name (a followed link's
// target) and a change of the engine's editing context.
#include "files/renamedoc.h"

#include "commands/cmdseams.h"
#include "core/startdocs.h"
#include "core/wndhelpers.h"
#include "engine/engstate.h"
#include "files/namesetter.h"
#include "files/openstate.h"
#include "files/templatestores.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "sgml/seams.h"
#include "display/dspstate.h"

namespace {
constexpr int kRnNameBytes = 300;
// The editing contexts of a box's text, in which a web page shows as an ordinary document.
constexpr WORD kRnBoxTextKindA = 10;
constexpr WORD kRnBoxTextKindB = 11;
}

void FilRenameCurrentDocument(const QMFNAME* pName)
{
    if (pName == nullptr)
        return;
    // The holder borrows the record, so a namespace item answers its path too.
    FILNAMEHOLDER holder;
    FilNameConstruct(&holder);
    (void)FilNameAttach(&holder, const_cast<QMFNAME*>(pName));
    char szName[kRnNameBytes] = {};
    const BOOL fNamed = FilNameToAnsi(&holder, szName, sizeof szName);
    FilNameDestroy(&holder);
    if (fNamed == FALSE || szName[0] == '\0')
        return;
    AppDrawFileNameText(szName, 1, kIdsMainTextSuffix, 0);
    if (DOCWNDINFO* pInfo = FrmCurDocWndInfo(); pInfo != nullptr) {
        pInfo->fileName = szName;
        pInfo->fileFormat = g_filOpenState.wFormatCode;
    }
    (void)FilAssociateTemplateFromFile(szName, SgcIsSgmlDocument());
}

void FilRefreshTemplateOnState()
{
    if (g_eng.hDocCurrent == nullptr || g_dsp.pView == nullptr)
        return;
    if (DOCWNDINFO* pInfo = FrmCurDocWndInfo(); pInfo != nullptr)
        pInfo->subdocKind = g_eng.doc.wContextKind;
    const WORD wKind = g_eng.doc.wContextKind;
    if ((g_eng.doc.bDocMode & kEngDocModeWeb) == 0 || (wKind != kRnBoxTextKindA && wKind != kRnBoxTextKindB))
        return;
    g_eng.doc.bDocMode = (g_eng.doc.bDocMode & ~DWORD(kEngDocModeWeb)) | kEngDocModeWebHeld;
    (void)FilAssociateTemplateFromFile(nullptr, FALSE);
    EdtRefreshPrefixList();
}

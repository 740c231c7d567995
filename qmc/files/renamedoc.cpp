// renamedoc.cpp: the current document taking another file's name (a followed link's target).
#include "files/renamedoc.h"

#include "core/startdocs.h"
#include "core/wndhelpers.h"
#include "files/namesetter.h"
#include "files/openstate.h"
#include "files/templatestores.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "sgml/seams.h"

namespace {
constexpr int kRnNameBytes = 300;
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

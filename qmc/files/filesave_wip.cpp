// filesave_wip.cpp: minimal definitions of routines other branches own (the save preparation of
// files/saveprep.h, the document object's path change), so that this branch links on its own.
// It goes when those branches are merged; no test reaches through it.
#include "files/saveprep.h"

int ObjSetDocumentPath(HWND /*hFrame*/, const char* /*pszPath*/)
{
    return 0;
}

int FilPrepareObjects(WFILE* /*pFile*/, BOOL /*fTimedBackup*/, HWND /*hWnd*/, BOOL /*fFonts*/, BOOL* pfHeldOut,
                      FILHOLDLIST* /*pList*/)
{
    if (pfHeldOut != nullptr)
        *pfHeldOut = FALSE;
    return 0;
}

int FilPrepareCompoundObjects(WFILE* /*pFile*/, WORD /*cbPassword*/, BOOL /*fTimedBackup*/, HWND /*hWnd*/)
{
    return 0;
}

void FilRestoreObjects(PFXAREA* /*pArea*/, FILHOLDLIST* pList, BOOL /*fRestore*/)
{
    if (pList != nullptr)
        pList->RemoveAll();
}

void FilRestoreFontPackets() {}

int FilSetHeaderMinor(WFILE* pFile, BYTE /*bMinor*/)
{
    return pFile == nullptr ? 1 : 0;
}

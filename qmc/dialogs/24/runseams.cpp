// runseams.cpp: stand-ins for the repeat-value and select-by dialogs.
// SEAM: each records its call and answers what the test scripted; the dialog classes will run
// their templates modally through the dialog framework.
#include "dialogs/24/runseams.h"

#include "dialogs/21/runseams.h"
#include "engine/seamlog.h"

INT_PTR CRepeatValueDlg::DoModal()
{
    EngSeamRecord("CRepeatValueDlg", 192);
    return g_dlgRunSeams.nResult;
}

INT_PTR CSelectDlg::DoModal()
{
    EngSeamRecord("CSelectDlg", 51);
    m_nKind = g_dlgRunSeams.nSelectKind;
    m_nUnit = g_dlgRunSeams.nSelectUnit;
    m_lFirst = g_dlgRunSeams.lSelectFirst;
    m_lSecond = g_dlgRunSeams.lSelectSecond;
    return g_dlgRunSeams.nResult;
}

INT_PTR CUndoRedoHistNewDlg::DoModal()
{
    EngSeamRecord("CUndoRedoHistNewDlg", 374);
    return g_dlgRunSeams.nResult;
}

INT_PTR CFnoteLineDlg::DoModal()
{
    EngSeamRecord("CFnoteLineDlg", 93);
    return g_dlgRunSeams.nResult;
}

INT_PTR CListVarDlg::DoModal()
{
    EngSeamRecord("CListVarDlg");
    return g_dlgRunSeams.nResult;
}

// SEAM: see runseams.h.
BOOL g_fDlgVarsEditorOpen = FALSE;

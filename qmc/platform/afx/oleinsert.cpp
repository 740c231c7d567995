// oleinsert.cpp: the client item and the headless insert-object dialog.
#include "platform/afx/oleinsert.h"

#include "platform/seamhook.h"
#include "platform/win/msgbox.h"

IMPLEMENT_DYNAMIC(COleClientItem, CObject)

AFXOLEINSERTSEAMS g_afxOleInsertSeams{IDCANCEL, FALSE, 0};

// No object server runs here: the verb is recorded and counts as run.
BOOL COleClientItem::DoVerb(LONG nVerb, CView* /*pView*/)
{
    EngSeamRecord("COleClientItem::DoVerb", nVerb);
    return TRUE;
}

void COleClientItem::Delete(BOOL bAutoDelete)
{
    EngSeamRecord("COleClientItem::Delete", bAutoDelete);
    if (bAutoDelete)
        delete this;
}

BOOL COleClientItem::SetItemRects(LPCRECT lpPosRect, LPCRECT lpClipRect)
{
    if (lpPosRect != nullptr)
        m_rectPos = *lpPosRect;
    if (lpClipRect != nullptr)
        m_rectClip = *lpClipRect;
    return TRUE;
}

COleInsertDialog::COleInsertDialog(DWORD /*dwFlags*/, CWnd* /*pParentWnd*/) {}

// SEAM: the dialog will list the registered object servers; the answer comes from the test.
INT_PTR COleInsertDialog::DoModal()
{
    EngSeamRecord("COleInsertDialog::DoModal");
    return g_afxOleInsertSeams.nResult;
}

BOOL COleInsertDialog::CreateItem(COleClientItem* /*pItem*/)
{
    EngSeamRecord("COleInsertDialog::CreateItem");
    return g_afxOleInsertSeams.fCreates;
}

UINT COleInsertDialog::GetSelectionType() const
{
    return g_afxOleInsertSeams.uSelectionType;
}

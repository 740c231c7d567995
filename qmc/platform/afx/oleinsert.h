// oleinsert.h: the container side of embedded objects as the framework offers it: a client
// item (COleClientItem) and the insert-object dialog that makes one. Headless: the dialog
// answers as the program's tests set it.
#pragma once

#include "platform/afx/object.h"
#include "platform/win/wintypes.h"

class CDocument;
class CView;
class CWnd;

inline constexpr UINT ID_OLE_INSERT_NEW = 0xE100;
inline constexpr LONG OLEIVERB_SHOW = -1;

// One embedded object in a container document. The container's own item class derives from it.
class COleClientItem : public CObject {
    DECLARE_DYNAMIC(COleClientItem)
public:
    explicit COleClientItem(CDocument* pContainerDoc = nullptr) : m_pDocument(pContainerDoc) {}
    ~COleClientItem() override = default;
    // Runs a verb of the object in the view; TRUE when it ran.
    virtual BOOL DoVerb(LONG nVerb, CView* pView);
    // Lets go of the object and, with bAutoDelete, deletes this item.
    void Delete(BOOL bAutoDelete = TRUE);
    CDocument* GetDocument() const { return m_pDocument; }
    // Tells the object where it lies in its container's window and what of it shows there; a
    // null rectangle keeps the one it had. No object server runs here: the item keeps them.
    virtual BOOL SetItemRects(LPCRECT lpPosRect = nullptr, LPCRECT lpClipRect = nullptr);
    RECT m_rectPos{};    // the object's position, client coordinates of the container's view
    RECT m_rectClip{};   // the part of the view the object may draw in

protected:
    CDocument* m_pDocument;
};

// What the headless dialog answers; tests set it.
struct AFXOLEINSERTSEAMS {
    INT_PTR nResult;         // DoModal's answer
    BOOL fCreates;           // CreateItem succeeds
    UINT uSelectionType;     // 0 a new object, 1 from a file, 2 a link
};
extern AFXOLEINSERTSEAMS g_afxOleInsertSeams;

class COleInsertDialog {
public:
    explicit COleInsertDialog(DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    // IDOK or IDCANCEL, as g_afxOleInsertSeams says: no object server can be chosen here.
    INT_PTR DoModal();
    // Makes the chosen object in pItem; FALSE when it cannot be made.
    BOOL CreateItem(COleClientItem* pItem);
    UINT GetSelectionType() const;
};

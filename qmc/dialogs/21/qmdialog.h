// qmdialog.h: the base of the program's dialogs: the class library's dialog with the template
// identifier kept (it is also the help context and the modeless registry's key) and a modal run
// that counts itself in the modal depth, so that the application's message pre-translation leaves
// a running dialog's keys (Tab, Enter, the editing keys of its fields) to the dialog instead of
// the document's keyboard.
#pragma once

#include "platform/afx/dialog.h"
#include "platform/afx/propsheet.h"

class CQMDialog : public CDialog {
    DECLARE_DYNAMIC(CQMDialog)
public:
    explicit CQMDialog(UINT nIDTemplate, CWnd* pParent = nullptr);

    // Runs the dialog modally with the modal depth raised around the run (the modeless flag
    // cleared first); the class library's result.
    int DoModal() override;

    UINT m_nTemplateId = 0;   // the template identifier
    BOOL m_fModeless = FALSE; // the dialog runs modeless
};

// The program's property sheet: the class library's sheet with a modal run counted in the modal
// depth, as CQMDialog's, so that the keys of a page's fields reach the page.
class CQMPropSheet : public CPropertySheet {
    DECLARE_DYNAMIC(CQMPropSheet)
public:
    explicit CQMPropSheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0)
        : CPropertySheet(pszCaption, pParentWnd, iSelectPage)
    {
    }
    int DoModal() override;
};

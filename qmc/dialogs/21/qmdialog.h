// qmdialog.h: the base of the program's dialogs: the class library's dialog with the template
// identifier kept (it is also the help context and the modeless registry's key) and a modal run
// that counts itself in the modal depth, so that the application's message pre-translation leaves
// a running dialog's keys (Tab, Enter, the editing keys of its fields) to the dialog instead of
// the document's keyboard.
#pragma once

#include "platform/afx/dialog.h"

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

// dialog.h: CDialog, a window made from a dialog template of the language resource library.
// Modal: DoModal disables the owner, runs the framework's modal loop (so PreTranslateMessage
// and the keyboard interface work) until EndDialog and answers its code. Modeless: Create.
// OnInitDialog fills the controls from the members (UpdateData(FALSE)); OnOK reads them back
// with validation and ends the dialog only when every value was accepted.
//
// Ownership: a modal dialog lives on its caller's stack; a modeless one belongs to whoever
// made it, and a class that allocates itself deletes itself in PostNcDestroy.
#pragma once

#include "platform/afx/wnd.h"
#include "platform/win/dialog.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modeless dialogs from a template resource or a template in memory; FALSE when the
    // template is missing or damaged or the window cannot be made.
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL CreateIndirect(LPCDLGTEMPLATEA lpDialogTemplate, CWnd* pParentWnd = nullptr);
    // Makes DoModal use a template in memory instead of a resource.
    BOOL InitModalIndirect(LPCDLGTEMPLATEA lpDialogTemplate, CWnd* pParentWnd = nullptr);

    // Runs the dialog modally; answers EndDialog's code, or -1 when it could not be made.
    virtual int DoModal();
    // Ends a modal dialog with nResult; a modeless one is hidden (its owner destroys it).
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The focus to the next, previous or given control, as the keyboard would move it.
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT lpRect) const;

    LPCTSTR m_lpszTemplateName = nullptr;    // a number through MAKEINTRESOURCE, or a name
    LPCDLGTEMPLATEA m_lpDialogTemplate = nullptr;
    UINT m_nIDHelp = 0;                      // the template number: the dialog's help id
    CWnd* m_pParentWnd = nullptr;

protected:
    virtual void OnOK();
    virtual void OnCancel();
    // Called before OnInitDialog, once the controls exist.
    virtual void PreInitDialog() {}
    // The owner a modal dialog disables: the parent's top-level window, else the main window.
    HWND PreModal();

    friend INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

// The dialog procedure of every framework dialog: WM_INITDIALOG to OnInitDialog.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Makes pWnd's window from a template through the dialog manager; TRUE when it exists.
BOOL AfxCreateDlgIndirect(CWnd* pWnd, LPCDLGTEMPLATEA lpTemplate, CWnd* pParentWnd);
// The owner a modal window disables: pParent's top-level window, else the main window's; null
// when there is none.
HWND AfxModalOwner(CWnd* pParent);
// Runs pWnd modally from lpTemplate: disables hWndOwner, makes the window, lets pfnStarted
// finish it (it answers the modal loop's MLF_* flags), runs the loop unless the window has
// already ended, then hides and destroys the window and gives the owner back its input and
// the activation. Answers the modal result: -1 when the window could not be made.
int AfxRunModalIndirect(CWnd* pWnd, LPCDLGTEMPLATEA lpTemplate, HWND hWndOwner, DWORD (*pfnStarted)(CWnd* pWnd));
// The bytes of a dialog template resource of the language resource library (their count in
// *pcb when asked), or null.
LPCDLGTEMPLATEA AfxLoadDialogTemplate(LPCTSTR lpszTemplateName, DWORD* pcb = nullptr);

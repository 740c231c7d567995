// newdocdlg.h: the new-document component (the "File New" dialog: the templates of both
// template folders, a blank document, opening a file by name or through the open dialog, and
// making or editing a template), published in the process's class table, and CSysNewDocDialog,
// the holder through which the new-document command runs it.
#pragma once

#include "platform/com/comobj.h"
#include "platform/com/comtypes.h"
#include "platform/win/wintypes.h"

// Identifiers of the component (the program's own choice; docs/components.md).
inline constexpr CLSID kClsidSysNewDocDialog = {0x5A1C3E09, 0x7B2D, 0x4C10, {0x9A, 0x11, 0x51, 0x55, 0x49, 0x4C, 0x4C, 0x01}};
inline constexpr IID kIidSysNewDocDialog = {0x5A1C3E0A, 0x7B2D, 0x4C10, {0x9A, 0x11, 0x51, 0x55, 0x49, 0x4C, 0x4C, 0x01}};

// The dialog's template (res/en/dialogs.txt) and its controls. The Open button's id is the
// answer it gives.
inline constexpr UINT kDlgNewDocument = 4521;
inline constexpr int kNewDocIdTemplates = 1001;   // list box: the templates, data their paths
inline constexpr int kNewDocIdShowAtStartup = 1002;
inline constexpr int kNewDocIdBlank = 1003;       // a blank document (choice 2, "/newdoc")
inline constexpr int kNewDocIdCreateTemplate = 1004;   // choice 3
inline constexpr int kNewDocIdEditTemplate = 1005;     // choice 4 with the selected template
inline constexpr int kNewDocIdFileName = 1006;    // edit: a file to open by name
inline constexpr int kNewDocIdOpenFile = 1007;    // choice 0 with the name
inline constexpr int kNewDocIdOpenConvert = 1008; // choice 1 with the name
inline constexpr int kNewDocIdOpenDialog = 110;   // the Open button: answer 110
// IDOK makes a document on the selected template (choice 2 with its path); IDCANCEL ends with
// answer IDCANCEL and no choice.

// The component's interface (slot numbers count IUnknown's three).
struct ISysNewDocDialog : IUnknown {
    // Slot 3: the language (two letters) and the product the dialog serves.
    virtual HRESULT Init(LPCSTR pszLanguage, LPCSTR pszProduct) = 0;
    // Slot 4: shows the dialog modally on hOwner. *pdwShowAtStartup is the check box's value in
    // and out; *ppszText gets the chosen text in task memory (null when none), *plChoice the
    // choice (unchanged without one) and *plAnswer the answer: 0 a choice, 110 Open, IDCANCEL.
    // E_FAIL when the dialog cannot be shown.
    virtual HRESULT Run(HWND hOwner, DWORD* pdwShowAtStartup, LPCSTR pszProduct, LPSTR* ppszText, LONG* plChoice,
                        LONG* plAnswer) = 0;
protected:
    ~ISysNewDocDialog() = default;
};

// Publishes the component's class object in the class table of this thread's component
// library (S_FALSE when it is published already).
HRESULT SysNewDocPublish();
// Withdraws it.
void SysNewDocRevoke();

// The holder of the new-document component: made once with the language and the product name,
// it keeps the component's interface and the last result code. The new-document command keeps
// the holder for the life of the program.
class CSysNewDocDialog {
public:
    CSysNewDocDialog(LPCSTR pszLanguage, LPCSTR pszProduct);
    ~CSysNewDocDialog();
    CSysNewDocDialog(const CSysNewDocDialog&) = delete;
    CSysNewDocDialog& operator=(const CSysNewDocDialog&) = delete;

    // Runs the component's dialog; answers its answer (0 a choice, 110 Open, IDCANCEL), or the
    // failure code (negative) of the component's creation or run.
    LONG Run(HWND hOwner, DWORD* pdwShowAtStartup, LPCSTR pszProduct, LPSTR* ppszText, int* pnChoice);

    ISysNewDocDialog* m_pDialog = nullptr;
    HRESULT m_hrLast = S_OK;
};

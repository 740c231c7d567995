// newdocdlg.cpp: the new-document component and its holder. The component is ours: a class
// object published in the process's class table, whose object shows the "File New" dialog
// (template kDlgNewDocument) filled with the templates of both folders by the file layer.
#include "core/newdocdlg.h"

#include "files/templatelists.h"
#include "platform/com/comalloc.h"
#include "platform/com/comclass.h"
#include "platform/com/comobj.h"
#include "platform/win/dialog.h"
#include "platform/win/winuser.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

namespace {

// A copy of the text in task memory; null for null or when no memory.
LPSTR NdTaskCopy(const std::string& str)
{
    // The extra byte holds the terminating null, which the copy below takes along from c_str():
    // "abc" needs 4 bytes.
    auto* psz = static_cast<char*>(CoTaskMemAlloc(str.size() + 1));
    if (psz != nullptr)
        std::memcpy(psz, str.c_str(), str.size() + 1);
    return psz;
}

// What one run of the dialog gives back.
struct NdNEWDOCRUN {
    DWORD dwShowAtStartup = 0;
    LONG lChoice = 0;
    // Tells a choice from none, because 0 in lChoice is itself a choice (opening a file by name).
    bool fChose = false;
    std::string strText;
};

// The path of the selected template, empty without one.
std::string NdSelectedTemplate(HWND hDlg)
{
    const HWND hList = GetDlgItem(hDlg, kNewDocIdTemplates);
    // LB_GETCURSEL gives LB_ERR, which is -1, when nothing is selected.
    const LRESULT i = SendMessageA(hList, LB_GETCURSEL, 0, 0);
    if (i < 0)
        return {};
    // The item's data is a pointer to its path. The return below copies the text, so the result
    // outlives the list's data, which WM_DESTROY frees.
    const LRESULT l = SendMessageA(hList, LB_GETITEMDATA, WPARAM(i), 0);
    if (l == 0 || l == LB_ERR)
        return {};
    return reinterpret_cast<const char*>(l);
}

// The text of the file name box, empty when the box is. GetDlgItemTextA cuts a longer text to
// MAX_PATH - 1 characters and terminates it.
std::string NdFileNameText(HWND hDlg)
{
    char sz[MAX_PATH] = {};
    GetDlgItemTextA(hDlg, kNewDocIdFileName, sz, sizeof sz);
    return sz;
}

// Ends the dialog with a choice and its text, keeping the check box's value.
void NdChoose(HWND hDlg, NdNEWDOCRUN* pRun, LONG lChoice, std::string strText)
{
    // The results go into the record that the component's Run holds on its stack and reads once
    // the modal call returns. The 0 passed to EndDialog is the answer that stands for a choice.
    pRun->fChose = true;
    pRun->lChoice = lChoice;
    pRun->strText = std::move(strText);
    EndDialog(hDlg, 0);
}

INT_PTR CALLBACK NdNewDocDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG has stored the pointer, as Windows sends a dialog some messages
    // before that one.
    auto* pRun = reinterpret_cast<NdNEWDOCRUN*>(GetWindowLongPtrA(hDlg, DWLP_USER));
    switch (uMsg) {
    case WM_INITDIALOG:
        pRun = reinterpret_cast<NdNEWDOCRUN*>(lParam);
        SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
        (void)FilFillTemplateList(hDlg, kNewDocIdTemplates, /*fCombo=*/FALSE, /*fSkipReadOnly=*/FALSE);
        CheckDlgButton(hDlg, kNewDocIdShowAtStartup, pRun->dwShowAtStartup != 0 ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
    case WM_COMMAND: {
        if (pRun == nullptr)
            return FALSE;
        // Read before the command is told apart, so the box's value is also kept on Cancel and
        // Open: ticking it and then cancelling still hands back 1.
        pRun->dwShowAtStartup = IsDlgButtonChecked(hDlg, kNewDocIdShowAtStartup) == BST_CHECKED ? 1 : 0;
        switch (LOWORD(wParam)) {
        case IDOK: {
            // Without a template to make the document on, a blank one is made.
            const std::string strPath = NdSelectedTemplate(hDlg);
            // The path is empty when no template is selected, so OK then does the same as the
            // blank document button.
            NdChoose(hDlg, pRun, kFilNewDocTemplate, strPath.empty() ? std::string(kFilNewDocBlank) : strPath);
            return TRUE;
        }
        case kNewDocIdBlank:
            NdChoose(hDlg, pRun, kFilNewDocTemplate, kFilNewDocBlank);
            return TRUE;
        case kNewDocIdCreateTemplate:
            NdChoose(hDlg, pRun, kFilNewDocCreateTemplate, {});
            return TRUE;
        case kNewDocIdEditTemplate: {
            const std::string strPath = NdSelectedTemplate(hDlg);
            // With no template selected the command counts as handled, but the dialog stays open.
            if (!strPath.empty())
                NdChoose(hDlg, pRun, kFilNewDocEditTemplate, strPath);
            return TRUE;
        }
        // Both buttons take the name from the same box and differ just in the choice they record;
        // an empty name leaves the dialog open.
        case kNewDocIdOpenFile:
        case kNewDocIdOpenConvert: {
            const std::string strName = NdFileNameText(hDlg);
            if (!strName.empty())
                NdChoose(hDlg, pRun, LOWORD(wParam) == kNewDocIdOpenFile ? kFilNewDocOpenFile : kFilNewDocOpenChoice,
                       strName);
            return TRUE;
        }
        case kNewDocIdOpenDialog:
            // Ends without NdChoose, so fChose stays false and the caller's choice is left alone;
            // the button's id becomes the answer.
            EndDialog(hDlg, kFilNewDocOpen);
            return TRUE;
        case IDCANCEL:
            EndDialog(hDlg, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    }
    // A window gets WM_DESTROY before its children are destroyed, so the list box and its item
    // data can still be reached here.
    case WM_DESTROY:
        FilFreeTemplateListData(GetDlgItem(hDlg, kNewDocIdTemplates), /*fCombo=*/FALSE);
        return FALSE;
    default:
        return FALSE;
    }
}

// The component's object: its language and product, and the dialog.
class NdCNewDocComponent final : public ISysNewDocDialog {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == kIidSysNewDocDialog) {
            *ppv = static_cast<ISysNewDocDialog*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_cRefs; }
    ULONG Release() override
    {
        // The count is kept in a local because the object, and m_cRefs with it, may be gone by the
        // return.
        const ULONG c = --m_cRefs;
        if (c == 0)
            delete this;
        return c;
    }
    HRESULT Init(LPCSTR pszLanguage, LPCSTR pszProduct) override
    {
        // A std::string must not be assigned a null pointer, so null becomes an empty text.
        m_strLanguage = pszLanguage != nullptr ? pszLanguage : "";
        m_strProduct = pszProduct != nullptr ? pszProduct : "";
        return S_OK;
    }
    HRESULT Run(HWND hOwner, DWORD* pdwShowAtStartup, LPCSTR /*pszProduct*/, LPSTR* ppszText, LONG* plChoice,
                LONG* plAnswer) override
    {
        // Cleared first, so the caller finds null after a failure or a run without a text.
        if (ppszText != nullptr)
            *ppszText = nullptr;
        NdNEWDOCRUN run;
        run.dwShowAtStartup = pdwShowAtStartup != nullptr ? *pdwShowAtStartup : 0;
        // The call is modal and returns after the dialog has ended, so the dialog procedure can
        // safely hold the address of the local run.
        const INT_PTR nResult =
            DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kDlgNewDocument), hOwner, NdNewDocDlgProc, LPARAM(&run));
        if (nResult == -1)
            return E_FAIL;
        if (pdwShowAtStartup != nullptr)
            *pdwShowAtStartup = run.dwShowAtStartup;
        if (run.fChose && plChoice != nullptr)
            *plChoice = run.lChoice;
        // Making a template records an empty text, so the pointer stays null for it. The caller
        // owns the copy and frees it with CoTaskMemFree.
        if (run.fChose && !run.strText.empty() && ppszText != nullptr)
            *ppszText = NdTaskCopy(run.strText);
        if (plAnswer != nullptr)
            *plAnswer = LONG(nResult);
        return S_OK;
    }

private:
    // Starts at 1, the reference of whoever creates the object.
    std::atomic<ULONG> m_cRefs{1};
    std::string m_strLanguage;
    std::string m_strProduct;
};

// A new component's interface riid.
HRESULT NdMakeComponent(REFIID riid, void** ppv)
{
    auto* pObject = new (std::nothrow) NdCNewDocComponent;
    if (pObject == nullptr)
        return E_OUTOFMEMORY;
    // On success the count goes from 1 to 2 and the Release below brings it back to 1, the
    // caller's reference. If the interface is refused, that same Release takes it to 0 and deletes
    // the object.
    const HRESULT hr = pObject->QueryInterface(riid, ppv);
    pObject->Release();
    return hr;
}

// Registered by address in SysNewDocPublish, so it has static storage and outlasts the
// registration.
CComMakerFactory g_ndFactory(NdMakeComponent);
std::mutex g_ndLock;
DWORD g_dwNdCookie = 0;

}  // namespace

HRESULT SysNewDocPublish()
{
    std::lock_guard<std::mutex> guard(g_ndLock);
    // A cookie alone does not prove that the class is still registered, so the class table is
    // asked as well.
    if (g_dwNdCookie != 0) {
        // The publishing thread's last CoUninitialize revokes the class: publish again then.
        IClassFactory* pFactory = nullptr;
        if (SUCCEEDED(CoGetClassObject(kClsidSysNewDocDialog, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                                       reinterpret_cast<void**>(&pFactory)))) {
            // The factory was fetched just to see that it is there; its reference is given back at
            // once.
            pFactory->Release();
            return S_FALSE;
        }
    }
    DWORD dwCookie = 0;
    // REGCLS_MULTIPLEUSE lets one registration serve repeated creations. The cookie is stored on
    // success alone, as SysNewDocRevoke needs it to withdraw the class.
    const HRESULT hr = CoRegisterClassObject(kClsidSysNewDocDialog, &g_ndFactory, CLSCTX_INPROC_SERVER,
                                             REGCLS_MULTIPLEUSE, &dwCookie);
    if (SUCCEEDED(hr))
        g_dwNdCookie = dwCookie;
    return hr;
}

void SysNewDocRevoke()
{
    std::lock_guard<std::mutex> guard(g_ndLock);
    if (g_dwNdCookie != 0)
        (void)CoRevokeClassObject(g_dwNdCookie);
    // Cleared whatever the revocation returned, so a second call does nothing and the next publish
    // registers afresh.
    g_dwNdCookie = 0;
}

CSysNewDocDialog::CSysNewDocDialog(LPCSTR pszLanguage, LPCSTR pszProduct)
{
    void* pv = nullptr;
    // The class must have been published before this runs. On failure m_pDialog stays null and
    // m_hrLast keeps the code that Run later answers.
    m_hrLast = CoCreateInstance(kClsidSysNewDocDialog, nullptr, CLSCTX_INPROC_SERVER, kIidSysNewDocDialog, &pv);
    if (FAILED(m_hrLast))
        return;
    m_pDialog = static_cast<ISysNewDocDialog*>(pv);
    m_hrLast = m_pDialog->Init(pszLanguage, pszProduct);
}

CSysNewDocDialog::~CSysNewDocDialog()
{
    if (m_pDialog != nullptr)
        m_pDialog->Release();
}

LONG CSysNewDocDialog::Run(HWND hOwner, DWORD* pdwShowAtStartup, LPCSTR pszProduct, LPSTR* ppszText, int* pnChoice)
{
    if (ppszText != nullptr)
        *ppszText = nullptr;
    // No component was made, so m_hrLast still holds the creation's failure, a negative value that
    // cannot be mistaken for an answer.
    if (m_pDialog == nullptr)
        return LONG(m_hrLast);
    // Starts from the caller's value because the component leaves the choice alone when none is
    // made: with 3 passed in and Cancel pressed, 3 is written back and the answer is IDCANCEL.
    LONG lChoice = pnChoice != nullptr ? *pnChoice : 0;
    LONG lAnswer = 0;
    m_hrLast = m_pDialog->Run(hOwner, pdwShowAtStartup, pszProduct, ppszText, &lChoice, &lAnswer);
    if (FAILED(m_hrLast))
        return LONG(m_hrLast);
    if (pnChoice != nullptr)
        *pnChoice = int(lChoice);
    return lAnswer;
}

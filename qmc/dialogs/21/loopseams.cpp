// loopseams.cpp: the list of modeless dialogs the message filter offers messages to.
#include "dialogs/21/loopseams.h"

#include <algorithm>
#include <vector>

// Keeps the registered modeless dialogs in one list, in registration order and without nulls or
// duplicates, which callers read by index until they get null.
HWND g_hDlgFindReplace = nullptr;

namespace {
std::vector<CWnd*>& DlgModelessList()
{
    static std::vector<CWnd*> s_list;
    return s_list;
}
} // namespace

void DlgRegisterModeless(CWnd* pDlg)
{
    std::vector<CWnd*>& list = DlgModelessList();
    if (pDlg == nullptr || std::find(list.begin(), list.end(), pDlg) != list.end())
        return;
    list.push_back(pDlg);
}

void DlgUnregisterModeless(CWnd* pDlg)
{
    std::vector<CWnd*>& list = DlgModelessList();
    // Removal shifts later entries down, so an index walk continued afterwards can pass over one.
    list.erase(std::remove(list.begin(), list.end(), pDlg), list.end());
}

CWnd* DlgModelessAt(size_t i)
{
    const std::vector<CWnd*>& list = DlgModelessList();
    return i < list.size() ? list[i] : nullptr;
}

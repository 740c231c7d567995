// ofobhooks.h: what the object broker asks of the program that uses it, through a record of
// routine pointers the program fills at start-up: the file dialog's user interface (shown by
// the dialog object's run) and the resolution of names to item-ID lists and back (a broker
// item's name). An empty slot answers as its comment says.
#pragma once

#include "platform/maker/ofob/ofob.h"
#include "platform/win/shell/shell.h"

#include <string>
#include <vector>

// One chosen item of a file dialog's run: its full plain path, and the name as the user typed
// it (the default extension added), empty when it was picked from the list.
struct FILBROKERCHOICE {
    std::u16string wsPath;
    std::u16string wsTyped;
};

struct OFOBHOOKS {
    // Shows the dialog the object's properties describe (FilRunBrokerDialog, files/brokerui.h):
    // 1 with the chosen items, 0 when cancelled, -1 when the dialog could not be made (also from
    // an empty slot).
    LONG (*pfnRunFileDialog)(IOfobFileDialog* pDialog, HWND hWndOwner, DWORD dwMode,
                             std::vector<FILBROKERCHOICE>& chosen);
    // A virtual or plain path's item-ID list and its cut-off tail, and a list's path
    // (SysIdListFromPath and SysNamespacePathFromIdList, core/namespaces.h); E_NOTIMPL from an
    // empty slot.
    HRESULT (*pfnIdListFromPath)(LPCWSTR pszPath, LPITEMIDLIST* ppidl, LPWSTR* ppszTail);
    HRESULT (*pfnPathFromIdList)(LPCITEMIDLIST pidl, LPCWSTR pszAppend, LPWSTR* ppszOut, BOOL bPlain);
};

inline OFOBHOOKS g_ofobHooks{};

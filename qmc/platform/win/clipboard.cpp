// clipboard.cpp: the clipboard: a process-wide list of formats with their data in the order
// they were put there, the window that has it open and the window that owns its contents.
#include "platform/win/clipboard.h"

#include "platform/win/globalmem.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "platform/win/wndobj.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct CLIPFORMAT {
    UINT uFormat;
    HANDLE hData;              // null while the format waits for delayed rendering
};

struct CLIPBOARD {
    std::mutex lock;
    bool bOpen = false;
    HWND hWndOpen = nullptr;   // the window that opened it; null for the task itself
    HWND hWndOwner = nullptr;
    std::vector<CLIPFORMAT> formats;
    HWND hWndViewer = nullptr;  // the first window of the clipboard-viewer chain
    bool bChanged = false;      // the contents changed since the clipboard was opened
};

// Tells the chain's first viewer that the contents changed (outside the lock: the viewer reads
// the clipboard).
void ClipNotifyViewer(HWND hWndViewer)
{
    if (hWndViewer != nullptr && IsWindow(hWndViewer))
        SendMessageA(hWndViewer, WM_DRAWCLIPBOARD, 0, 0);
}

CLIPBOARD& Clip()
{
    static CLIPBOARD s_clip;
    return s_clip;
}

// Frees a format's data the way its kind is held: GDI objects by DeleteObject, every other
// format as a global memory block.
void ClipFreeData(UINT uFormat, HANDLE h)
{
    if (h == nullptr)
        return;
    if (uFormat == CF_BITMAP || uFormat == CF_PALETTE) {
        DeleteObject(static_cast<HGDIOBJ>(h));
        return;
    }
    GlobalFree(static_cast<HGLOBAL>(h));
}

CLIPFORMAT* ClipFind(CLIPBOARD& c, UINT uFormat)
{
    auto it = std::find_if(c.formats.begin(), c.formats.end(),
                           [uFormat](const CLIPFORMAT& f) { return f.uFormat == uFormat; });
    return it == c.formats.end() ? nullptr : &*it;
}

}  // namespace

BOOL WINAPI OpenClipboard(HWND hWndNewOwner)
{
    CLIPBOARD& c = Clip();
    std::lock_guard<std::mutex> guard(c.lock);
    if (c.bOpen && c.hWndOpen != hWndNewOwner) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    c.bOpen = true;
    c.hWndOpen = hWndNewOwner;
    return TRUE;
}

BOOL WINAPI CloseClipboard()
{
    CLIPBOARD& c = Clip();
    HWND hWndNotify = nullptr;
    {
        std::lock_guard<std::mutex> guard(c.lock);
        if (!c.bOpen) {
            SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
            return FALSE;
        }
        c.bOpen = false;
        c.hWndOpen = nullptr;
        if (c.bChanged)
            hWndNotify = c.hWndViewer;
        c.bChanged = false;
    }
    ClipNotifyViewer(hWndNotify);
    return TRUE;
}

HWND WINAPI SetClipboardViewer(HWND hWndNewViewer)
{
    CLIPBOARD& c = Clip();
    HWND hWndNext = nullptr;
    {
        std::lock_guard<std::mutex> guard(c.lock);
        hWndNext = c.hWndViewer;
        c.hWndViewer = hWndNewViewer;
    }
    ClipNotifyViewer(hWndNewViewer);
    return hWndNext;
}

BOOL WINAPI ChangeClipboardChain(HWND hWndRemove, HWND hWndNewNext)
{
    CLIPBOARD& c = Clip();
    HWND hWndFirst = nullptr;
    {
        std::lock_guard<std::mutex> guard(c.lock);
        if (c.hWndViewer == hWndRemove) {
            c.hWndViewer = hWndNewNext;
            return TRUE;
        }
        hWndFirst = c.hWndViewer;
    }
    if (hWndFirst != nullptr && IsWindow(hWndFirst))
        SendMessageA(hWndFirst, WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(hWndRemove),
                     reinterpret_cast<LPARAM>(hWndNewNext));
    return TRUE;
}

HWND WINAPI GetClipboardViewer()
{
    CLIPBOARD& c = Clip();
    std::lock_guard<std::mutex> guard(c.lock);
    return c.hWndViewer;
}

BOOL WINAPI EmptyClipboard()
{
    CLIPBOARD& c = Clip();
    HWND hWndOldOwner = nullptr;
    {
        std::lock_guard<std::mutex> guard(c.lock);
        if (!c.bOpen) {
            SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
            return FALSE;
        }
        for (const CLIPFORMAT& f : c.formats)
            ClipFreeData(f.uFormat, f.hData);
        c.formats.clear();
        hWndOldOwner = c.hWndOwner;
        c.hWndOwner = c.hWndOpen;
        c.bChanged = true;
    }
    // Sent outside the lock: the old owner's procedure may itself look at the clipboard.
    if (hWndOldOwner != nullptr && IsWindow(hWndOldOwner))
        SendMessageA(hWndOldOwner, WM_DESTROYCLIPBOARD, 0, 0);
    return TRUE;
}

HANDLE WINAPI SetClipboardData(UINT uFormat, HANDLE hMem)
{
    CLIPBOARD& c = Clip();
    std::lock_guard<std::mutex> guard(c.lock);
    if (!c.bOpen) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    if (uFormat == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    CLIPFORMAT* pFormat = ClipFind(c, uFormat);
    if (pFormat != nullptr) {
        if (pFormat->hData != hMem)
            ClipFreeData(uFormat, pFormat->hData);
        pFormat->hData = hMem;
    } else {
        // A new format changes the contents; a delayed format's data filled in later does not.
        c.formats.push_back({uFormat, hMem});
        c.bChanged = true;
    }
    // A delayed format has no handle to answer; answer a non-null value so callers see success.
    return hMem != nullptr ? hMem : reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(uFormat));
}

HANDLE WINAPI GetClipboardData(UINT uFormat)
{
    CLIPBOARD& c = Clip();
    HWND hWndOwner = nullptr;
    {
        std::lock_guard<std::mutex> guard(c.lock);
        if (!c.bOpen) {
            SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
            return nullptr;
        }
        const CLIPFORMAT* pFormat = ClipFind(c, uFormat);
        if (pFormat == nullptr)
            return nullptr;
        if (pFormat->hData != nullptr)
            return pFormat->hData;
        hWndOwner = c.hWndOwner;
    }
    // Delayed rendering: the owner puts the data there with SetClipboardData while it handles
    // the message, without opening the clipboard itself.
    if (hWndOwner == nullptr || !IsWindow(hWndOwner))
        return nullptr;
    SendMessageA(hWndOwner, WM_RENDERFORMAT, uFormat, 0);
    std::lock_guard<std::mutex> guard(c.lock);
    const CLIPFORMAT* pFormat = ClipFind(c, uFormat);
    return pFormat != nullptr ? pFormat->hData : nullptr;
}

BOOL WINAPI IsClipboardFormatAvailable(UINT format)
{
    CLIPBOARD& c = Clip();
    std::lock_guard<std::mutex> guard(c.lock);
    return ClipFind(c, format) != nullptr ? TRUE : FALSE;
}

int WINAPI CountClipboardFormats()
{
    CLIPBOARD& c = Clip();
    std::lock_guard<std::mutex> guard(c.lock);
    return static_cast<int>(c.formats.size());
}

UINT WINAPI EnumClipboardFormats(UINT uFormat)
{
    CLIPBOARD& c = Clip();
    std::lock_guard<std::mutex> guard(c.lock);
    if (uFormat == 0)
        return c.formats.empty() ? 0 : c.formats.front().uFormat;
    for (size_t i = 0; i + 1 < c.formats.size(); ++i) {
        if (c.formats[i].uFormat == uFormat)
            return c.formats[i + 1].uFormat;
    }
    return 0;
}

UINT WINAPI RegisterClipboardFormatA(LPCSTR lpszFormat)
{
    if (lpszFormat == nullptr || IS_INTRESOURCE(lpszFormat) || *lpszFormat == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Registered formats share the user atom table with registered messages, as the system's do.
    const ATOM a = WndAtomAdd(lpszFormat);
    if (a == 0)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return a;
}

HWND WINAPI GetClipboardOwner()
{
    CLIPBOARD& c = Clip();
    std::lock_guard<std::mutex> guard(c.lock);
    return c.hWndOwner;
}

HWND WINAPI GetOpenClipboardWindow()
{
    CLIPBOARD& c = Clip();
    std::lock_guard<std::mutex> guard(c.lock);
    return c.bOpen ? c.hWndOpen : nullptr;
}

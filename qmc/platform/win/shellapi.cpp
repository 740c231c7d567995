// shellapi.cpp: the shell's calls on windows: dropped files, the volume events and web
// addresses opened in the desktop's browser.
#include "platform/win/shellapi.h"

#include "platform/path.h"
#include "platform/win/present/present.h"
#include "platform/seamhook.h"
#include "platform/win/process.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace {

// One drop: the files in drop order and the point in the target's client coordinates.
struct DROPREC {
    std::vector<std::string> files;
    POINT pt;
};

// Guards s_drops. It is not recursive, so code that holds it must not call DragFinish or another
// function here that locks it.
std::mutex s_dropLock;
// The map owns each record until DragFinish erases it. A handle is only looked up as a key and not
// dereferenced, so an unknown one simply finds nothing.
std::map<HDROP, std::unique_ptr<DROPREC>> s_drops;   // the handle is the record's address

// The record behind a drop handle, or null when it is unknown or finished. Call with the lock.
DROPREC* DropFromHandle(HDROP hDrop)
{
    const auto it = s_drops.find(hDrop);
    return it == s_drops.end() ? nullptr : it->second.get();
}

}  // namespace

void WINAPI DragAcceptFiles(HWND hWnd, BOOL fAccept)
{
    if (!IsWindow(hWnd))
        return;
    const LONG lExStyle = GetWindowLongA(hWnd, GWL_EXSTYLE);
    const LONG lNew = fAccept ? (lExStyle | WS_EX_ACCEPTFILES) : (lExStyle & ~LONG(WS_EX_ACCEPTFILES));
    // The style is written only when the bit really changes, so a repeated call does not touch the
    // window.
    if (lNew != lExStyle)
        SetWindowLongA(hWnd, GWL_EXSTYLE, lNew);
}

UINT WINAPI DragQueryFileA(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch)
{
    std::lock_guard<std::mutex> lock(s_dropLock);
    const DROPREC* pDrop = DropFromHandle(hDrop);
    if (pDrop == nullptr)
        return 0;
    // This has to come before the range check, which would turn the count request away as an index
    // past the end.
    if (iFile == 0xFFFFFFFF)
        return static_cast<UINT>(pDrop->files.size());
    if (iFile >= pDrop->files.size())
        return 0;
    const std::string& str = pDrop->files[iFile];
    if (lpszFile == nullptr)
        return static_cast<UINT>(str.size());
    // Without this exit, cch - 1 below would wrap round to a huge unsigned length.
    if (cch == 0)
        return 0;
    // For a 10-byte name and cch 5, n is 4: four bytes are copied, the terminator goes to index 4
    // and 4 is answered.
    const size_t n = std::min<size_t>(str.size(), cch - 1);
    std::memcpy(lpszFile, str.data(), n);
    lpszFile[n] = '\0';
    return static_cast<UINT>(n);
}

BOOL WINAPI DragQueryPoint(HDROP hDrop, POINT* ppt)
{
    std::lock_guard<std::mutex> lock(s_dropLock);
    const DROPREC* pDrop = DropFromHandle(hDrop);
    if (pDrop == nullptr || ppt == nullptr)
        return FALSE;
    *ppt = pDrop->pt;
    return TRUE;
}

void WINAPI DragFinish(HDROP hDrop)
{
    std::lock_guard<std::mutex> lock(s_dropLock);
    // Erasing a handle that is not in the map does nothing.
    s_drops.erase(hDrop);
}

HDROP PlatDropFiles(HWND hWnd, const std::vector<std::string>& files, POINT pt)
{
    if (!IsWindow(hWnd) || files.empty())
        return nullptr;
    if ((GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) == 0)
        return nullptr;
    auto pDrop = std::make_unique<DROPREC>(DROPREC{files, pt});
    // The address is taken before the move into the map, which leaves pDrop null.
    auto hDrop = reinterpret_cast<HDROP>(pDrop.get());
    {
        // The record is entered before the message is posted, because the window's thread may
        // query the handle at once. The lock ends with this block, as DragFinish below takes it
        // again.
        std::lock_guard<std::mutex> lock(s_dropLock);
        s_drops.emplace(hDrop, std::move(pDrop));
    }
    // Once posted, the record stays until the receiver calls DragFinish. If posting fails nobody
    // else learns of the handle, so it is freed here.
    if (!PostMessageA(hWnd, WM_DROPFILES, reinterpret_cast<WPARAM>(hDrop), 0)) {
        DragFinish(hDrop);
        return nullptr;
    }
    return hDrop;
}

namespace {
// Null until a handler is set; setting null again makes PlatDropText answer FALSE.
PLATTEXTDROP s_pfnTextDrop = nullptr;
}

void PlatSetTextDropHandler(PLATTEXTDROP pfn) { s_pfnTextDrop = pfn; }

BOOL PlatDropText(POINT ptScreen, const std::string& strText)
{
    return s_pfnTextDrop != nullptr ? s_pfnTextDrop(ptScreen, strText) : FALSE;
}

size_t PlatOpenDropCount()
{
    std::lock_guard<std::mutex> lock(s_dropLock);
    return s_drops.size();
}

std::vector<std::string> PlatVolumeMounts(const void* pData)
{
    std::vector<std::string> mounts;
    // Type and size are read through the common header first; only a record that passes both
    // checks is read as a volume.
    const auto* pHdr = static_cast<const DEV_BROADCAST_HDR*>(pData);
    if (pHdr == nullptr || pHdr->dbch_devicetype != DBT_DEVTYP_VOLUME ||
        pHdr->dbch_size < sizeof(DEV_BROADCAST_VOLUME))
        return mounts;
    const auto* pVol = static_cast<const DEV_BROADCAST_VOLUME*>(pData);
    // Each step skips one path and its 0, so "/a", 0, "/b", 0, 0 yields "/a" and "/b". A null list
    // yields none.
    for (LPCSTR p = pVol->dbcv_pszMounts; p != nullptr && *p != '\0'; p += std::strlen(p) + 1)
        mounts.emplace_back(p);
    return mounts;
}

namespace {

// Carries the event through the single LPARAM of EnumWindows and brings the windows' verdict back.
struct BROADCAST {
    UINT uEvent;
    const DEV_BROADCAST_VOLUME* pVol;
    bool fDenied;
};

BOOL CALLBACK BroadcastOne(HWND hWnd, LPARAM lParam)
{
    auto* pB = reinterpret_cast<BROADCAST*>(lParam);
    // SendMessageA returns only after the window has answered, so the record and path list can
    // live on the caller's stack.
    const LRESULT lr = SendMessageA(hWnd, WM_DEVICECHANGE, pB->uEvent, reinterpret_cast<LPARAM>(pB->pVol));
    if (lr == BROADCAST_QUERY_DENY)
        pB->fDenied = true;
    // The enumeration goes on after a refusal, so the remaining windows still hear of the event.
    return TRUE;
}

}  // namespace

LRESULT PlatBroadcastVolumeEvent(UINT uEvent, const std::vector<std::string>& mounts)
{
    // Builds the form PlatVolumeMounts reads back. An empty path among the mounts would end the
    // list early for it.
    std::string strList;
    for (const std::string& m : mounts) {
        strList += m;
        strList += '\0';
    }
    strList += '\0';
    // c_str() is taken after the last append, since appending may move the buffer.
    const DEV_BROADCAST_VOLUME vol{sizeof(DEV_BROADCAST_VOLUME), DBT_DEVTYP_VOLUME, 0, strList.c_str(), 0};
    BROADCAST b{uEvent, &vol, false};
    EnumWindows(BroadcastOne, reinterpret_cast<LPARAM>(&b));
    if (uEvent == DBT_DEVICEQUERYREMOVE && b.fDenied)
        return BROADCAST_QUERY_DENY;
    return TRUE;
}

// ---- Web addresses ----


namespace {
std::vector<std::string> s_openedUrls;
}

BOOL PlatOpenUrl(LPCSTR pszUrl)
{
    if (pszUrl == nullptr || *pszUrl == '\0')
        return FALSE;
    // Recorded before any launch, so the list also holds addresses whose launch then fails.
    s_openedUrls.emplace_back(pszUrl);
    if (!PresentIsActive())
        return TRUE;
    // The address travels as one argument, so no shell splits or expands it.
    return PlatCreateProcessArgv("xdg-open", {pszUrl}, nullptr);
}

const std::vector<std::string>& PlatOpenedUrlsForTest()
{
    // This is the live list, not a copy: later calls to PlatOpenUrl or the reset change what the
    // caller sees.
    return s_openedUrls;
}

void PlatOpenedUrlsResetForTest()
{
    s_openedUrls.clear();
}

void WINAPI SHAddToRecentDocs(UINT uFlags, const void* /*pv*/)
{
    // Only the flags are recorded; the document pointer is not read.
    EngSeamRecord("SHAddToRecentDocs", LONG(uFlags));
}

HINSTANCE WINAPI ShellExecuteA(HWND, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                               INT)
{
    const auto result = [](ULONG_PTR n) { return reinterpret_cast<HINSTANCE>(n); };
    if (lpFile == nullptr || *lpFile == '\0')
        return result(SE_ERR_FNF);
    if (lpOperation != nullptr && std::strcmp(lpOperation, "open") != 0)
        return result(SE_ERR_NOASSOC);
    std::vector<std::string> args;
    std::string strWord;
    // The loop also handles the terminator, so the last word is stored before it breaks. Runs of
    // blanks give no empty arguments: "-a  b" becomes "-a" and "b". Quotes are ordinary characters
    // and do not join words.
    for (const char* p = lpParameters != nullptr ? lpParameters : ""; ; ++p) {
        if (*p == ' ' || *p == '\t' || *p == '\0') {
            if (!strWord.empty())
                args.push_back(std::move(strWord));
            // A moved-from string has unspecified contents, so it is cleared before the next word.
            strWord.clear();
            if (*p == '\0')
                break;
            continue;
        }
        strWord += *p;
    }
    std::string strProgram = lpFile;
    // A name that contains '/' is used as given, and lpDirectory is then ignored.
    if (lpDirectory != nullptr && *lpDirectory != '\0' && strProgram.find('/') == std::string::npos)
        strProgram = PathJoin(lpDirectory, strProgram);
    if (PlatCreateProcessArgv(strProgram.c_str(), args, nullptr))
        return result(33);
    // The last error is read straight after the failed start, before another call can change it.
    // Codes not listed are answered as a missing file.
    switch (GetLastError()) {
    case ERROR_ACCESS_DENIED:
        return result(SE_ERR_ACCESSDENIED);
    case ERROR_NOT_ENOUGH_MEMORY:
        return result(SE_ERR_OOM);
    default:
        return result(SE_ERR_FNF);
    }
}

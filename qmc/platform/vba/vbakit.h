// vbakit.h: the macro host layer: the host object that the application makes for its main
// window, the site through which the host calls the application back, the host-event sink,
// the message-loop component that takes part in the application's loops, and the project
// containers of the global macro document and of each document. No macro language runs
// behind it: a project holds no code, an event fired into it runs nothing, and the loop
// component lets every loop go on, takes no message and reports no idle work. What reaches the
// layer is kept in a record of calls that tests read.
#pragma once

#include "platform/com/comobj.h"
#include "platform/com/storage.h"
#include "platform/win/winuser.h"

#include <string>
#include <vector>

// The application's side, which the host's site calls. The application implements it.
struct IVbaHostSite {
    virtual void OnIdle() = 0;                 // the host gives the application idle time
    virtual void RunModalLoop() = 0;           // the host needs a modal message loop
    virtual void DisableModeless() = 0;
    virtual void EnableModeless() = 0;
    virtual void PreTranslateOff() = 0;        // the host wants messages dispatched directly
protected:
    ~IVbaHostSite() = default;
};

// The application's side that the host-event sink calls around a macro run.
struct IVbaHostEvents {
    virtual void OnRunStart() = 0;
    virtual void OnRunEnd() = 0;
protected:
    ~IVbaHostEvents() = default;
};

// Kinds of idle work the loop component is asked for.
enum : DWORD {
    kVbaIdlePeriodic = 1,
    kVbaIdleNonPeriodic = 2,
    kVbaIdlePriority = 4,
};

// The host's part in the application's message loops.
struct IVbaLoopComponent : IUnknown {
    // Whether the loop asking is to go on; nReason is its close-on-unwind argument.
    virtual BOOL ContinueLoop(LONG nReason) = 0;
    // The loop is about to wait for a message.
    virtual void OnLoopWait() = 0;
    // TRUE when the component took the message.
    virtual BOOL PreTranslate(MSG* pMsg) = 0;
    // Idle work of one kind; TRUE when it has more.
    virtual BOOL DoIdle(DWORD dwKind) = 0;
protected:
    ~IVbaLoopComponent() = default;
};

// The host's view: the project browser of the editor.
struct IVbaView : IUnknown {
    virtual HRESULT Reset(LONG nWhich) = 0;
protected:
    ~IVbaView() = default;
};

// One project container: the project of the global macro document or of a document.
struct IVbaProject : IUnknown {
    // Opens the project from a file (an empty path opens a new, empty project).
    virtual HRESULT Open(LPCSTR pszPath) = 0;
    // Fires the event with that member number into the project.
    virtual HRESULT FireEvent(LONG nDispId) = 0;
    // The project's document became the active one.
    virtual HRESULT BecameActive() = 0;
    virtual HRESULT Close() = 0;
    // Whether the project is open and not closed.
    virtual BOOL IsLive() = 0;
    // Whether the project has anything to save: S_OK yes, S_FALSE no.
    virtual HRESULT IsDirty() = 0;
    // Loads the project from a storage, and saves it into one. The layer reads and writes no
    // project in the kit's format: both answer E_NOTIMPL and leave the project and the storage
    // as they were.
    virtual HRESULT LoadFromStorage(IStorage* pStorage) = 0;
    virtual HRESULT SaveToStorage(IStorage* pStorage) = 0;
    // The save into a storage is over, whether or not the storage took it.
    virtual HRESULT SaveCompleted() = 0;
protected:
    ~IVbaProject() = default;
};

// A picture handed to the host: a bitmap, owned by the picture when fOwn is set.
struct VBAPICTURE {
    UINT cbSizeofstruct;          // sizeof(VBAPICTURE)
    UINT picType;                 // kVbaPicTypeBitmap
    HBITMAP hbitmap;
    BOOL fOwn;
};
inline constexpr UINT kVbaPicTypeBitmap = 1;

// The host object.
struct IVbaHost : IUnknown {
    // Makes the host for the window under the application's name; the site and sink are called
    // back for the host's life (they are not reference-counted: the application outlives it).
    virtual HRESULT Create(HWND hWnd, LPCSTR pszAppName, IDispatch* pAppDispatch, IVbaHostSite* pSite,
                           IVbaHostEvents* pEvents) = 0;
    virtual HRESULT SetAppPicture(const VBAPICTURE* pPicture) = 0;
    // Registers a kind of project item with its picture and mask colour.
    virtual HRESULT RegisterItemKind(LPCSTR pszKind, const VBAPICTURE* pPicture, COLORREF crMask) = 0;
    virtual HRESULT SetSecurityLevel(LONG nLevel) = 0;
    virtual HRESULT GetSecurityLevel(LONG* pnLevel) = 0;
    // The view, when the host has one (E_NOINTERFACE otherwise).
    virtual HRESULT GetView(IVbaView** ppView) = 0;
    // The message-loop component (one reference for the caller).
    virtual HRESULT GetLoopComponent(IVbaLoopComponent** ppLoop) = 0;
    // The host's own window, or null.
    virtual HWND GetHostWindow() = 0;
    // The host's registration with the component manager: a cookie to revoke, a count to drop.
    virtual HRESULT RegisterComponent(DWORD* pdwCookie) = 0;
    virtual HRESULT RevokeComponent(DWORD dwCookie) = 0;
    virtual ULONG ReleaseComponentManager() = 0;
    // A new project container of a registered item kind under a name.
    virtual HRESULT CreateProject(LPCSTR pszKind, LPCSTR pszName, IVbaProject** ppProject) = 0;
    // Registers a document's project with the host.
    virtual HRESULT RegisterDocument(IVbaProject* pProject) = 0;
    // The host's own message filter while its window is active; TRUE when it took the message.
    virtual BOOL FilterMessage(MSG* pMsg) = 0;
    // What the site and the sink are told (the host calls its application back through these).
    virtual IVbaHostSite* Site() = 0;
    virtual IVbaHostEvents* Events() = 0;
protected:
    ~IVbaHost() = default;
};

// The host layer's interfaces.
inline constexpr IID kIidVbaHost{0x6F1C2A51, 0x3B7D, 0x4E52, {0x9A, 0x10, 0x51, 0x4D, 0x56, 0x42, 0x41, 0x31}};
inline constexpr IID kIidVbaLoopComponent{0x6F1C2A52, 0x3B7D, 0x4E52, {0x9A, 0x10, 0x51, 0x4D, 0x56, 0x42, 0x41, 0x32}};
inline constexpr IID kIidVbaView{0x6F1C2A53, 0x3B7D, 0x4E52, {0x9A, 0x10, 0x51, 0x4D, 0x56, 0x42, 0x41, 0x33}};
inline constexpr IID kIidVbaProject{0x6F1C2A54, 0x3B7D, 0x4E52, {0x9A, 0x10, 0x51, 0x4D, 0x56, 0x42, 0x41, 0x34}};

// Publishes the runtime's class object under the program's class id for it in this thread's
// class table (the thread has started the component library); S_OK, or S_FALSE when it is
// published already.
HRESULT VbaKitPublishRuntime(REFCLSID rclsid);
// Withdraws it again; S_FALSE when it was not published.
HRESULT VbaKitWithdrawRuntime();

// ---- The record of calls and the test controls ----
// One call that reached the layer: its name and the one argument worth keeping.
struct VBAKITCALL {
    std::string strName;
    LONG lValue;
    std::string strText;
};
const std::vector<VBAKITCALL>& VbaKitCalls();
void VbaKitCallsClear();
// The names of the calls since the last clear, in order.
std::vector<std::string> VbaKitCallNames();

// What the layer answers from; tests set it, VbaKitTestReset puts the product's answers back.
struct VBAKITTEST {
    BOOL fFailCreate;          // IVbaHost::Create fails
    BOOL fFailOpen;            // IVbaProject::Open fails
    BOOL fNoView;              // the host has no view
    BOOL fEndLoop;             // ContinueLoop answers FALSE
    BOOL fTakeMessage;         // PreTranslate takes every message
    BOOL fFilterTakes;         // the host's filter takes every message
    DWORD dwIdleMore;          // the idle kinds that report more work
    HWND hWndHost;             // what GetHostWindow answers
    void (*pfnOnWait)();       // runs when a loop says it is about to wait (a test posts there)
};
extern VBAKITTEST g_vbaKitTest;
void VbaKitTestReset();
// The host made last, while it lives, else null (no reference is counted).
IVbaHost* VbaKitLiveHost();
// Objects of the layer alive now (hosts, loop components, views and projects).
LONG VbaKitLiveObjects();

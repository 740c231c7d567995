// cmdtarget.h: CCmdTarget, the base of every class that receives messages and commands, its
// message maps, and CCmdUI, through which a command's handler of state enables, checks or
// names the menu item or button that gives the command.
//
// A message map is a constant table per class, chained to its base class's table. Each entry
// says what it answers (a window message, a registered message, a command identifier or range
// with a notification code, a command's state, a WM_NOTIFY code) and holds a small function,
// written by the entry's macro, that unpacks the message into the handler's arguments.
#pragma once

#include "platform/afx/object.h"
#include "platform/win/winuser.h"

class CCmdTarget;
class CCmdUI;
struct IUnknown;

// The codes OnCmdMsg is called with, besides a control's own notification codes.
inline constexpr int CN_COMMAND = 0;                 // a command is to be carried out
inline constexpr int CN_UPDATE_COMMAND_UI = -1;      // a command's state is asked (pExtra: CCmdUI*)
// WM_NOTIFY packets reach OnCmdMsg with nCode MAKELONG(notification code, WM_NOTIFY) and
// pExtra pointing at an AFX_NOTIFY.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// Filled by OnCmdMsg, when asked, with the target that would handle a command, instead of
// calling the handler.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
};

// What an entry answers.
enum class AFXMSGKIND : UINT {
    End,
    Message,             // a window message
    Registered,          // a message number from RegisterWindowMessage, read from a variable
    Command,             // WM_COMMAND identifiers nID..nLastID with code nCode; handler returns nothing
    CommandEx,           // the same, but the handler answers whether it handled the command
    UpdateUI,            // the state of commands nID..nLastID
    Notify,              // WM_NOTIFY code nCode from controls nID..nLastID
    NotifyEx,            // the same, but the handler answers whether it handled the packet
};

// The message or command as an entry's function unpacks it.
struct AFX_MSGCALL {
    UINT nMessage;
    WPARAM wParam;
    LPARAM lParam;
    UINT nID;            // command, update and notify entries: the identifier
    void* pExtra;        // update entries: CCmdUI*; notify entries: AFX_NOTIFY*
};

using AFX_PMSGCALL = LRESULT (*)(CCmdTarget* pTarget, const AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY {
    AFXMSGKIND kind;
    UINT nMessage;                   // Message entries
    const UINT* pnMessage;           // Registered entries: the variable that holds the number
    UINT nCode;                      // Command and Notify entries
    UINT nID;
    UINT nLastID;
    AFX_PMSGCALL pfnCall;            // for Message and Registered entries its result is the message's
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Routes a command (or a command's state request, or a notification) to its handler in
    // this object's message map. Derived classes route further: a frame to its active view,
    // a view to its document, a frame to the application. TRUE when a handler took it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The object's own answer when an interface (piid: its IID) is asked of it, before its
    // interface maps; the base has none and answers null. No reference is counted.
    virtual IUnknown* GetInterfaceHook(const void* piid);

    // The wait cursor around a long operation.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

protected:
    // The first entry of the map chain that answers a window message, or null.
    static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage);
};

// A command's state, as its update handler sets it. The menu, toolbar or dialog that asks
// derives its own kind and applies the calls to its item.
class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);         // 0 clear, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    // Lets the next target in the route set the state as well.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks pTarget's route for the state; with no update handler and bDisableIfNoHandler set,
    // disables the item unless some target carries out the command. TRUE when a handler ran.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;                 // the item's position in its menu or bar
    HMENU m_hMenu = nullptr;           // the menu asked about, or null
    HMENU m_hSubMenu = nullptr;        // the item's submenu, or null
    void* m_pOther = nullptr;          // the bar or window asked about, or null
    UINT m_nIndexMax = 0;
    BOOL m_bEnableChanged = FALSE;     // Enable was called
    BOOL m_bContinueRouting = FALSE;
};

// --- Message maps -----------------------------------------------------------------------------

#define DECLARE_MESSAGE_MAP()                                   \
protected:                                                      \
    static const AFX_MSGMAP* GetThisMessageMap();               \
    const AFX_MSGMAP* GetMessageMap() const override;

// Each handler is called through a lambda written in the class's own static function, so
// protected handlers are reachable and a qualified name (CWinApp::OnFileNew) calls that class's.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                           \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }     \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                      \
    {                                                                                    \
        using ThisClass = theClass;                                                      \
        using TheBaseClass = baseClass;                                                  \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                \
            {AFXMSGKIND::End, 0, nullptr, 0, 0, 0, nullptr}                              \
        };                                                                               \
        static_assert(sizeof(ThisClass) > 0, "a message map of a complete class");           \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
        return &messageMap;                                                              \
    }

// An entry for window message msg whose call is body, with p the object and c the AFX_MSGCALL.
#define AFX_MSG_ENTRY(msg, body)                                                          \
    {AFXMSGKIND::Message, (msg), nullptr, 0, 0, 0,                                        \
     [](CCmdTarget* pTarget, const AFX_MSGCALL& c) -> LRESULT {                           \
         ThisClass* p = static_cast<ThisClass*>(pTarget);                                 \
         (void)c;                                                                         \
         body                                                                             \
     }},

#define ON_COMMAND(id, memberFxn)                                                          \
    {AFXMSGKIND::Command, WM_COMMAND, nullptr, UINT(CN_COMMAND), UINT(id), UINT(id),       \
     [](CCmdTarget* pTarget, const AFX_MSGCALL&) -> LRESULT {                             \
         static_cast<ThisClass*>(pTarget)->memberFxn();                                   \
         return TRUE;                                                                     \
     }},

#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                            \
    {AFXMSGKIND::Command, WM_COMMAND, nullptr, UINT(CN_COMMAND), UINT(id), UINT(idLast),   \
     [](CCmdTarget* pTarget, const AFX_MSGCALL& c) -> LRESULT {                           \
         static_cast<ThisClass*>(pTarget)->memberFxn(c.nID);                              \
         return TRUE;                                                                     \
     }},

#define ON_COMMAND_EX(id, memberFxn)                                                       \
    {AFXMSGKIND::CommandEx, WM_COMMAND, nullptr, UINT(CN_COMMAND), UINT(id), UINT(id),     \
     [](CCmdTarget* pTarget, const AFX_MSGCALL& c) -> LRESULT {                           \
         return static_cast<ThisClass*>(pTarget)->memberFxn(c.nID);                       \
     }},

#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)                                         \
    {AFXMSGKIND::CommandEx, WM_COMMAND, nullptr, UINT(CN_COMMAND), UINT(id), UINT(idLast), \
     [](CCmdTarget* pTarget, const AFX_MSGCALL& c) -> LRESULT {                           \
         return static_cast<ThisClass*>(pTarget)->memberFxn(c.nID);                       \
     }},

// A control's notification through WM_COMMAND (BN_CLICKED, EN_CHANGE, ...).
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                             \
    {AFXMSGKIND::Command, WM_COMMAND, nullptr, UINT(wNotifyCode), UINT(id), UINT(id),      \
     [](CCmdTarget* pTarget, const AFX_MSGCALL&) -> LRESULT {                             \
         static_cast<ThisClass*>(pTarget)->memberFxn();                                   \
         return TRUE;                                                                     \
     }},

#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                               \
    {AFXMSGKIND::Command, WM_COMMAND, nullptr, UINT(wNotifyCode), UINT(id), UINT(idLast),  \
     [](CCmdTarget* pTarget, const AFX_MSGCALL& c) -> LRESULT {                           \
         static_cast<ThisClass*>(pTarget)->memberFxn(c.nID);                              \
         return TRUE;                                                                     \
     }},

#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                \
    {AFXMSGKIND::UpdateUI, WM_COMMAND, nullptr, UINT(CN_UPDATE_COMMAND_UI), UINT(id), UINT(id), \
     [](CCmdTarget* pTarget, const AFX_MSGCALL& c) -> LRESULT {                           \
         static_cast<ThisClass*>(pTarget)->memberFxn(static_cast<CCmdUI*>(c.pExtra));     \
         return TRUE;                                                                     \
     }},

#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                  \
    {AFXMSGKIND::UpdateUI, WM_COMMAND, nullptr, UINT(CN_UPDATE_COMMAND_UI), UINT(id), UINT(idLast), \
     [](CCmdTarget* pTarget, const AFX_MSGCALL& c) -> LRESULT {                           \
         static_cast<ThisClass*>(pTarget)->memberFxn(static_cast<CCmdUI*>(c.pExtra));     \
         return TRUE;                                                                     \
     }},

#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                              \
    {AFXMSGKIND::Notify, WM_NOTIFY, nullptr, UINT(wNotifyCode), UINT(id), UINT(id),        \
     [](CCmdTarget* pTarget, const AFX_MSGCALL& c) -> LRESULT {                           \
         const AFX_NOTIFY* pNotify = static_cast<const AFX_NOTIFY*>(c.pExtra);            \
         static_cast<ThisClass*>(pTarget)->memberFxn(pNotify->pNMHDR, pNotify->pResult);  \
         return TRUE;                                                                     \
     }},

#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                \
    {AFXMSGKIND::Notify, WM_NOTIFY, nullptr, UINT(wNotifyCode), UINT(id), UINT(idLast),    \
     [](CCmdTarget* pTarget, const AFX_MSGCALL& c) -> LRESULT {                           \
         const AFX_NOTIFY* pNotify = static_cast<const AFX_NOTIFY*>(c.pExtra);            \
         static_cast<ThisClass*>(pTarget)->memberFxn(c.nID, pNotify->pNMHDR, pNotify->pResult); \
         return TRUE;                                                                     \
     }},

#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                           \
    {AFXMSGKIND::NotifyEx, WM_NOTIFY, nullptr, UINT(wNotifyCode), UINT(id), UINT(id),      \
     [](CCmdTarget* pTarget, const AFX_MSGCALL& c) -> LRESULT {                           \
         const AFX_NOTIFY* pNotify = static_cast<const AFX_NOTIFY*>(c.pExtra);            \
         return static_cast<ThisClass*>(pTarget)->memberFxn(c.nID, pNotify->pNMHDR, pNotify->pResult); \
     }},

// Any message, handled as LRESULT memberFxn(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn)                                                     \
    AFX_MSG_ENTRY(message, return p->memberFxn(c.wParam, c.lParam);)

// A message whose number RegisterWindowMessage gave; nMessageVariable holds it.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                 \
    {AFXMSGKIND::Registered, 0, &(nMessageVariable), 0, 0, 0,                              \
     [](CCmdTarget* pTarget, const AFX_MSGCALL& c) -> LRESULT {                           \
         return static_cast<ThisClass*>(pTarget)->memberFxn(c.wParam, c.lParam);          \
     }},

// A message posted to the thread, handled as void memberFxn(WPARAM, LPARAM).
#define ON_THREAD_MESSAGE(message, memberFxn)                                              \
    AFX_MSG_ENTRY(message, p->memberFxn(c.wParam, c.lParam); return 0;)

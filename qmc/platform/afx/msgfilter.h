// msgfilter.h: COleMessageFilter, a thread's answer to calls from other components while it is
// busy, and how long an outgoing call may wait before the user is told the other side does not
// respond. The thread's filter is made and registered by AfxOleInit.
#pragma once

#include "platform/afx/cmdtarget.h"

// How a busy thread answers an incoming call.
enum SERVERCALL { SERVERCALL_ISHANDLED = 0, SERVERCALL_REJECTED = 1, SERVERCALL_RETRYLATER = 2 };

class COleMessageFilter : public CCmdTarget {
public:
    COleMessageFilter() = default;
    ~COleMessageFilter() override;

    // Makes this the filter of the calling thread (replacing another one there, which counts as
    // revoked); FALSE when the thread has not started the component library.
    BOOL Register();
    // Stops being the thread's filter; nothing when it is not.
    void Revoke();
    BOOL IsRegistered() const { return m_bRegistered; }

    // While the busy count is above 0, incoming calls get the busy reply.
    virtual void BeginBusyState() { ++m_nBusyCount; }
    virtual void EndBusyState()
    {
        if (m_nBusyCount > 0)
            --m_nBusyCount;
    }
    BOOL IsBusy() const { return m_nBusyCount > 0; }
    void SetBusyReply(SERVERCALL nBusyReply) { m_nBusyReply = nBusyReply; }
    SERVERCALL GetBusyReply() const { return m_nBusyReply; }
    // The reply to an incoming call now: handled unless busy.
    SERVERCALL IncomingCallReply() const { return IsBusy() ? m_nBusyReply : SERVERCALL_ISHANDLED; }

    // Milliseconds an outgoing call may wait, with messages arriving, before the not-responding
    // dialog is offered.
    void SetMessagePendingDelay(DWORD nTimeout = 5000) { m_nTimeout = nTimeout; }
    DWORD GetMessagePendingDelay() const { return m_nTimeout; }
    void EnableBusyDialog(BOOL bEnableBusy = TRUE) { m_bEnableBusy = bEnableBusy; }
    void EnableNotRespondingDialog(BOOL bEnableNotResponding = TRUE) { m_bEnableNotResponding = bEnableNotResponding; }
    BOOL IsBusyDialogEnabled() const { return m_bEnableBusy; }
    BOOL IsNotRespondingDialogEnabled() const { return m_bEnableNotResponding; }
    // Whether an outgoing call that has waited dwElapsed milliseconds gets the not-responding
    // dialog: only with that dialog enabled and the delay reached.
    BOOL IsNotRespondingDue(DWORD dwElapsed) const { return m_bEnableNotResponding && dwElapsed >= m_nTimeout; }

protected:
    BOOL m_bRegistered = FALSE;
    LONG m_nBusyCount = 0;
    SERVERCALL m_nBusyReply = SERVERCALL_RETRYLATER;
    DWORD m_nTimeout = 5000;
    BOOL m_bEnableBusy = TRUE;
    BOOL m_bEnableNotResponding = TRUE;
};

// The filter registered on the calling thread, or null.
COleMessageFilter* AfxOleGetRegisteredFilter();

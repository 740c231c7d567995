// msgfilter.cpp: the thread's message filter and its registration.
#include "platform/afx/msgfilter.h"

#include "platform/com/comclass.h"

namespace {

thread_local COleMessageFilter* t_pFilter = nullptr;

}  // namespace

COleMessageFilter* AfxOleGetRegisteredFilter() { return t_pFilter; }

COleMessageFilter::~COleMessageFilter()
{
    Revoke();
}

BOOL COleMessageFilter::Register()
{
    // A filter belongs to a thread that has started the component library.
    if (ComInitCount() == 0)
        return FALSE;
    if (t_pFilter != nullptr && t_pFilter != this)
        t_pFilter->m_bRegistered = FALSE;
    t_pFilter = this;
    m_bRegistered = TRUE;
    return TRUE;
}

void COleMessageFilter::Revoke()
{
    if (!m_bRegistered)
        return;
    if (t_pFilter == this)
        t_pFilter = nullptr;
    m_bRegistered = FALSE;
}

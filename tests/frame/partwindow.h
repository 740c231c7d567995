// partwindow.h: the current document window made the window of a part that a container document
// embeds (the special kind of document window): its record's shared record holds a container
// with a part. Without a current window the scope installs a record of its own. Everything goes
// back as it was at the end of the scope.
#pragma once

#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "objects/partseams.h"

class CPartWindowScope {
public:
    CPartWindowScope()
    {
        m_pSavedCur = FrmCurDocWndInfo();
        m_pInfo = m_pSavedCur;
        if (m_pInfo == nullptr) {
            m_pInfo = &m_info;
            FrmSetCurDocWndInfo(&m_info);
        }
        m_pSavedBinding = m_pInfo->binding;
        if (m_pSavedBinding != nullptr)
            m_links = *m_pSavedBinding;
        m_container.pPart = &m_part;
        m_links.inPlaceContainer = &m_container;
        m_pInfo->binding = &m_links;
    }
    ~CPartWindowScope()
    {
        m_pInfo->binding = m_pSavedBinding;
        if (m_pSavedCur == nullptr)
            FrmSetCurDocWndInfo(nullptr);
    }
    CPartWindowScope(const CPartWindowScope&) = delete;
    CPartWindowScope& operator=(const CPartWindowScope&) = delete;

private:
    DOCWNDINFO* m_pSavedCur = nullptr;
    DOCWNDINFO* m_pInfo = nullptr;
    DOCWNDLINKS* m_pSavedBinding = nullptr;
    DOCWNDINFO m_info{};
    DOCWNDLINKS m_links{};
    OBJCONTAINER m_container{};
    OBJPART m_part{};
};

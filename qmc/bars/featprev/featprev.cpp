// featprev.cpp: the feature preview object pointer and its pause timer.
#include "bars/featprev/featprev.h"

#include "platform/maker/wtim/wtim.h"

// SEAM: the toolbar work will create the preview object and run the preview; the dispatcher
// only reads its state and sets its end flag.
CFeaturePreview* g_pFeaturePreview = nullptr;

void CFeaturePreview::RestartTimer()
{
    if ((m_dwState & kStateShowing) == 0)
        return;
    if (m_uTimer != 0 && m_hOwner != nullptr)
        VwKillTimer();
    if (m_hOwner == nullptr)
        return;
    m_uTimer = WtimSetTimer(m_hOwner, kTimerId, kTimerPeriodMs);
    m_dwState |= kStateTimer;
}

void CFeaturePreview::VwKillTimer()
{
    if ((m_dwState & kStateShowing) == 0 || m_uTimer == 0)
        return;
    (void)WtimKillTimer(m_hOwner, kTimerId);
    m_uTimer = 0;
    m_dwState &= ~kStateTimer;
}

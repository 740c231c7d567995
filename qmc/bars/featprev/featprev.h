// featprev.h: the real-time feature preview, as far as the dispatcher reads and ends it.
#pragma once

#include "platform/win/wintypes.h"

// The preview object's state and flags.
class CFeaturePreview {
public:
    enum : DWORD {
        kStateShowing = 0x2,     // a preview is shown
        kStateTimer = 0x4,       // the pause timer runs
        kFlagEndsNow = 0x10,     // the preview ends at the command that runs
        kStateApplying = 0x40,   // an apply step is under way: pointer moves are ignored
    };
    // The pause timer: its identifier on the owner window and its period.
    static constexpr UINT_PTR kTimerId = 10;
    static constexpr UINT kTimerPeriodMs = 222;

    // While a preview is shown: stops a running pause timer and starts it again on the owner
    // window (kStateTimer set), so that it fires only after the pointer rested on one choice.
    // Nothing without a preview or an owner window.
    void RestartTimer();
    // While a preview is shown and a timer is held: stops the pause timer on the owner window and
    // clears the handle and kStateTimer.
    void VwKillTimer();

    DWORD m_dwState = 0;
    DWORD m_dwFlags = 0;
    UINT_PTR m_uTimer = 0;       // what WtimSetTimer answered; 0 while no timer runs
    HWND m_hOwner = nullptr;     // the window that hears the pause timer; set when a preview opens
};
// The application's preview object; null when there is none.
extern CFeaturePreview* g_pFeaturePreview;

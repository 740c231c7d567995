// statusbox.h: the driver of the status box that long operations show, update and poll.
#pragma once

#include "platform/win/wintypes.h"

// CmdStatusDialogUpdate's flags.
inline constexpr DWORD kVwStatusPoll = 0x01;        // answer 1 (and clear) when cancelled
inline constexpr DWORD kVwStatusProgress = 0x02;    // the value is a progress of 0 to 65535
inline constexpr DWORD kVwStatusNumber = 0x04;      // the value is a number for control 12
inline constexpr DWORD kVwStatusResText = 0x10;     // the text is a resource string number
// The box's controls and the messages its text and progress take.
inline constexpr int kVwStatusTextCtl = 10;
inline constexpr int kVwStatusProgressCtl = 11;
inline constexpr int kVwStatusNumberCtl = 12;
inline constexpr UINT kVwStatusSetText = 0xBD1;     // lParam a 16-bit text
inline constexpr UINT kVwStatusSetPos = 0x784;      // wParam 0 to 100

// The driver's state.
struct VWSTATUSBOX {
    BOOL fStarted;             // the operation's first call ran
    BOOL fPendingCreate;       // the box is still to be made
    HWND hBox;                 // the box's window, or null
    BOOL fAppCancelCheck;      // the application's cancel check says no box
    BOOL fAssistantAllows;     // the assistant allows a box while the left button drags
};
extern VWSTATUSBOX g_vwStatusBox;

// Shows, updates, polls (flags 1) or finishes (flags 0) the status box; uText is a resource
// string number (flag 0x10) or an 8-bit text, 0 none. 1 when the user cancelled, else 0; a
// registered status callback's answer when there is one.
int CmdStatusDialogUpdate(DWORD dwFlags, ULONG_PTR uText, DWORD dwValue);

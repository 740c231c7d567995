// statusdialog.h: the editing commands' default status dialog around long operations.
#pragma once

#include "platform/win/wintypes.h"

// Bit of the engine's display option byte: the status dialog is not polled for a cancel.
inline constexpr BYTE kEngDisplayNoStatusPoll = 0x20;

// Flags of CmdStatusDialog.
inline constexpr DWORD kCmdStatusOpen = 0;   // open the operation's status handling
inline constexpr DWORD kCmdStatusPoll = 1;   // poll for a cancel

// Passes its arguments to the status box driver (CmdStatusDialogUpdate), with the poll bit
// (0x01) cleared while the engine's display options forbid polling. Non-zero in the low word
// when the user cancelled.
int CmdStatusDialog(DWORD dwFlags, ULONG_PTR uText, DWORD dwValue);

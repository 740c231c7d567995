// passworddlg.h: the password dialog a save asks for a new document password with: the password
// typed twice and, in mode 3, the kind of protection.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// The dialog's template and controls.
inline constexpr UINT kDlgPassword = 3990;
inline constexpr int kPwdIdPassword = 1001;       // the password (hidden characters)
inline constexpr int kPwdIdConfirm = 1002;        // the password again
inline constexpr int kPwdIdEnhanced = 1003;       // mode 3: enhanced protection (answer 2)
inline constexpr int kPwdIdStandard = 1004;       // mode 3: standard protection (answer 1)
inline constexpr int kPwdIdCompatible = 1005;     // mode 3: compatible protection (answer 3)
inline constexpr int kPwdIdKindGroup = 1006;      // the group box around the three kinds

// Messages of the dialog.
enum : UINT {
    kPwdMsgMismatch = 3991,   // the two passwords differ
    kPwdMsgEmpty = 3992,      // no password was typed
};

// The modes of FilAskPassword.
enum : int {
    kFilPasswordPlain = 0,    // the password only
    kFilPasswordKind = 3,     // the password and the kind of protection
};
// Answers of FilAskPassword in mode 3 (mode 0 answers 1).
enum : int {
    kFilPasswordStandard = 1,     // cipher mode 512
    kFilPasswordEnhanced = 2,     // cipher mode 768
    kFilPasswordCompatible = 3,   // cipher mode 512, readable by older versions
};

// Shows the password dialog (owner: the active window) and leaves the typed password as a 16-bit
// text in pwzPassword (cchMax units with the terminator; a longer password is refused in the
// dialog). Mode 0 asks for the password only and answers 1; mode 3 also asks for the kind of
// protection (enhanced preselected) and answers kFilPassword*. 0 when cancelled (the buffer is
// then emptied). Both fields must hold the same, non-empty text before OK ends the dialog.
int FilAskPassword(WCHAR16* pwzPassword, UINT cchMax, int nMode);

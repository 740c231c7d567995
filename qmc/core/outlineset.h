// outlineset.h: the outline settings last applied: a working copy and two remembered sets, and
// the restart of outline numbering.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// One set of outline settings, as OutlineApply takes them.
struct OUTLINESET {
    DWORD dwStyleId;           // the system style id of the outline definition (SystemStyleId)
    WCHAR16* pwzName;          // the definition's name (OutlineName); the working copy's lives on
                               // the private heap
    DWORD dwSysOrUser;         // 1 a system definition, 0 a user one; only the low byte counts
    BYTE bCreateOrResume;      // 1 a new outline, 0 resume
    DWORD dwSelector;          // 0 the first remembered set, else the second
};

// Unless fRememberOnly, sends OutlineApply with the settings (quietly, then the display is
// updated); then keeps them as the working copy (its own copy of the name) and in the set their
// selector names. Answers the selector.
DWORD EngOutlineSettingsApply(const OUTLINESET* pSettings, BOOL fRememberOnly);
// Copies the working settings into the set their selector names.
void EngOutlineSettingsStore();
// Copies a remembered set out: 1 the second, anything else the first. The name is the set's own
// copy, borrowed: valid until that set is stored again.
void EngOutlineSettingsGet(OUTLINESET* pOut, int nWhich);
// Restarts outline numbering at 1.
void EngOutlineRestartNumbering();
// Frees the names of the working copy and the sets (exit, tests).
void EngOutlineSettingsFree();

// usertheta.h: the menu library's user commands: a user function of a document's menu
// resources, found by its resource id and run.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <set>

inline constexpr WORD kQmidNoUserCommand = 0xFFFF;

// What the stand-ins answer; tests set it.
struct QMIDTHETASEAMS {
    WORD wThetaId;          // the user command a resource id resolves to, kQmidNoUserCommand: none
    BOOL fInvokeSucceeds;
};
extern QMIDTHETASEAMS g_qmidThetaSeams;

// The user command of resource id wResId in document slot dwSlot; kQmidNoUserCommand when none.
[[nodiscard]] WORD QmidUserThetaGetID(DWORD dwSlot, WORD wResId);
// Runs a user command; FALSE when it could not run.
BOOL QmidUserThetaInvoke(DWORD dwSlot, WORD wThetaId);

// SEAM: whether wCommand is one of the user items registered with the library (macros,
// keystrokes and programs the user placed on a menu); the stand-in answers whether the command
// is in g_qmidUserItemSeams. The library will look it up in its own user-item table.
[[nodiscard]] BOOL QmidUserItemRegistered(WORD wCommand);
extern std::set<WORD> g_qmidUserItemSeams;

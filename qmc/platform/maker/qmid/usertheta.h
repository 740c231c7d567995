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
    WORD wItemCommand;      // the command a user item's run answers (0: handled or failed)
    BOOL fItemFound;        // the library finds the user item's record
    WORD wItemKind;         // the kind word of that record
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

// A user item's record as the library hands it out; only its kind word is read.
struct QMIDTHETAITEM {
    BYTE abHead[36];
    WORD wKind;             // offset 36: 6 an item whose failed run the program explains
};
// SEAM: runs user item wItem (0xE000 to 0xE4FF) of the bar's resource file wResFile: a command
// the caller sends, or 0 when the library handled it or failed. The stand-in records the item
// and answers g_qmidThetaSeams.wItemCommand.
[[nodiscard]] WORD QmidUserItemInvoke(WORD wResFile, WORD wItem);
// SEAM: the record of user item wItem (texts from module uModule); null when there is none. The
// stand-in answers a record of kind wItemKind while fItemFound. Freed with QmidThetaDestroy.
[[nodiscard]] QMIDTHETAITEM* QmidThetaRetrieve(UINT uModule, int nReserved, WORD wItem, WORD wResFile);
void QmidThetaDestroy(QMIDTHETAITEM* pItem);

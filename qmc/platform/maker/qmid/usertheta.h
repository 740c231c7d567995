// usertheta.h: the menu library's user commands: a user function of a document's menu
// resources, found by its resource id and run.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <map>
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

// The association of a document event with a menu-library item: the item's word (kQmidNoItem:
// none) and the data-store item whose name the association holds.
inline constexpr WORD kQmidNoItem = 0xFFFF;
struct QMIDDOCREF {
    DWORD dwSlot;              // the document slot
    DWORD dwReserved;          // 0
};
struct QMIDASSOCIATION {
    WORD wItem;                // kQmidNoItem when the event has no association
    WORD wKind;
    DWORD dwNameItem;          // the data-store item holding the associated name
};
// What is asked of an event (QmidAssociationQuery's nKind): its macro (a user function), or the
// toolbar, menu or keyboard a feature shows.
enum : int {
    kQmidAskMacro = 1,
    kQmidAskToolbar = 2,
    kQmidAskMenu = 3,
    kQmidAskKeyboard = 4,
};
// What the association stand-in answers; tests set it.
struct QMIDASSOCSEAMS {
    WORD wItem = kQmidNoItem;
    DWORD dwNameItem = 0;      // the data-store item (WdsItem) whose name the association holds
    // Answers for single questions, keyed by QmidAssocSeamKey (kind, event); every other
    // question is answered by the two fields above.
    std::map<DWORD, QMIDASSOCIATION> byEvent;
};
extern QMIDASSOCSEAMS g_qmidAssocSeams;
constexpr DWORD QmidAssocSeamKey(int nKind, WORD wEvent)
{
    return (DWORD(nKind) << 16) | wEvent;
}
// Asks for the association of event wEvent in a document; nFields is how many fields of *pOut the
// caller reads. FALSE when the library cannot answer (pOut->wItem is then kQmidNoItem).
BOOL QmidAssociationQuery(int nKind, const QMIDDOCREF* pDoc, WORD wEvent, QMIDASSOCIATION* pOut, int nFields);

// SEAM: whether wCommand is one of the user items registered with the library (macros,
// keystrokes and programs the user placed on a menu); the stand-in answers whether the command
// is in g_qmidUserItemSeams. The library will look it up in its own user-item table.
[[nodiscard]] BOOL QmidUserItemRegistered(WORD wCommand);
extern std::set<WORD> g_qmidUserItemSeams;

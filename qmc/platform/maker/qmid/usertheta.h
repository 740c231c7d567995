// usertheta.h: the menu library's user commands: the user items kept in templates and placed on
// menus and bars, and the user functions of a document's macros.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>

inline constexpr WORD kQmidNoUserCommand = 0xFFFF;

// What the stand-ins of the macro user functions answer; tests set it.
struct QMIDTHETASEAMS {
    WORD wThetaId;          // the user command a resource id resolves to, kQmidNoUserCommand: none
    BOOL fInvokeSucceeds;
};
extern QMIDTHETASEAMS g_qmidThetaSeams;

// SEAM: the macro user functions of a document (a resource id that the macro system finds by
// name) and their run: the stand-ins record the calls and answer g_qmidThetaSeams; the macro
// system will keep those functions and run them. (The user items below run through
// QmidUserItemInvoke.)
// The user command of resource id wResId in document slot dwSlot; kQmidNoUserCommand when none.
[[nodiscard]] WORD QmidUserThetaGetID(DWORD dwSlot, WORD wResId);
// Runs a user command: a command to send, 0 when nothing is to be sent.
BOOL QmidUserThetaInvoke(DWORD dwSlot, WORD wThetaId);

// The user items (macros, keyboard scripts, submenus and program launches placed on menus and
// bars): a record made by QmidThetaCreate, kept in a template's store by QmidUserThetaAdd as a
// resource of type 0x800A under the item's internal name, and known to the program by a user
// command of 0xE000 to 0xE4FF that stays the same for that resource while the program runs.
inline constexpr WORD kQmidUserCommandFirst = 0xE000;
inline constexpr WORD kQmidUserCommandLast = 0xE4FF;
enum : WORD {
    kQmidThetaMacro = 2,
    kQmidThetaScript = 3,
    kQmidThetaSubMenu = 4,
    kQmidThetaProgram = 6,
};
inline constexpr size_t kQmidThetaNameChars = 64;

// A user item's record as the library hands it out.
struct QMIDTHETAITEM {
    WORD wKind = 0;             // kQmidTheta*
    std::u16string name;        // the internal name (letters and digits)
    std::u16string text;        // the text shown on the menu or bar
    std::u16string hint;        // the prompt
    std::u16string data;        // the macro name, the script or the program's path
};

// The internal name of a text: its letters and digits, a digit only after a first character, at
// most 64 characters; empty for a text shorter than 2 characters.
[[nodiscard]] std::u16string QmidThetaInternalName(const WCHAR16* pwzText);
// A new record of a kind the library keeps (2, 3, 4, 6), null for another kind; the texts may be
// null. Freed with QmidThetaDestroy unless handed on.
[[nodiscard]] QMIDTHETAITEM* QmidThetaCreate(WORD wKind, const WCHAR16* pwzText, const WCHAR16* pwzHint,
                                             const WCHAR16* pwzData);
// Keeps the item in data store wStore (a name already taken there gets a number after it) and
// answers its user command; kQmidNoUserCommand when the store refuses it or every user command
// is given. The record stays the caller's.
[[nodiscard]] WORD QmidUserThetaAdd(WORD wStore, const QMIDTHETAITEM* pItem);
// The user command of resource wId of store wStore, given to it now when it has none;
// kQmidNoUserCommand when the resource is not a user item.
[[nodiscard]] WORD QmidUserThetaCommandOf(WORD wStore, WORD wId);
// Where user command wCommand is kept: FALSE when it names no user item that still exists.
BOOL QmidUserThetaWhere(WORD wCommand, WORD* pwStore, WORD* pwId);

// Whether wCommand is a user item kept in a store that is open.
[[nodiscard]] BOOL QmidUserItemRegistered(WORD wCommand);
// Runs user item wItem (the resource file is the item's own store, which its command names): a
// keyboard script is typed, as its characters, into the window that has the focus; a program
// launch is not carried out (the caller explains kind 6); a submenu has nothing to run; a macro
// is the caller's to play. Answers a command the caller sends, 0 when the item was run here or
// could not be.
[[nodiscard]] WORD QmidUserItemInvoke(WORD wResFile, WORD wItem);
// The record of user item wItem (texts from module uModule); null when there is none. Freed with
// QmidThetaDestroy.
[[nodiscard]] QMIDTHETAITEM* QmidThetaRetrieve(UINT uModule, int nReserved, WORD wItem, WORD wResFile);
void QmidThetaDestroy(QMIDTHETAITEM* pItem);

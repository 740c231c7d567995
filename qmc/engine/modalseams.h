// modalseams.h: the engine's modal editing state, until the engine keeps it: the modal-edit
// word (non-zero while an edit holds the document in a mode of its own), the edit-lock word and
// the offer that asks a modal edit to end.
#pragma once

#include "platform/win/wintypes.h"

// Bit of the modal-edit word: the modal edit lets box editing end while it runs.
inline constexpr WORD kEngModalLetsBoxEnd = 0x04;
// Bit of the edit-lock word: a sub-document leave waits for the modal edit.
inline constexpr WORD kEngEditLockLeave = 0x02;

// What the stand-ins keep and answer; tests set it.
struct ENGMODALSEAMS {
    WORD wModalEdit;           // the modal-edit word
    WORD wEditLock;            // the edit-lock word
    BOOL fDeclinesEnd;         // the running modal edit declines to end when offered
};
extern ENGMODALSEAMS g_engModalSeams;

// SEAM: offers the running modal edit to end: TRUE when it ended (the modal-edit word is then
// 0), FALSE when it declined (g_engModalSeams.fDeclinesEnd). Records the call. The engine will
// ask the modal edit's owner.
[[nodiscard]] BOOL EngOfferModalEditEnd();

// backupbits.h: the bits of a document's state byte (DOCSTATE::bDocState) that the timed backup
// keeps: every change of the text sets the first, a backup written by this run of the program
// clears it and sets the second.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr BYTE kEngDocChangedSinceBackup = 0x01;
inline constexpr BYTE kEngDocBackedUp = 0x02;

// soundclips.h: sound clips kept in a document: the clip packet (type 87) with its description,
// kind and volumes, tied to a sound packet (type 88: the file's name, or the file itself), the
// sound codes in the text that offer it, the commands that make and change clips and the two
// queries of the sound dialogs.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

class CQMToken;
struct TOKENPARAM;

inline constexpr BYTE kFilPktSoundFile = 88;
inline constexpr LONG kFilSndHeaderBytes = 7;        // version, sound packet, kind, two volumes
inline constexpr LONG kFilSndDescriptionMax = 138;   // bytes of a description before its terminator
inline constexpr int kFilSndVolumeMin = -20;
inline constexpr int kFilSndVolumeMax = 20;
inline constexpr WORD kFilSndKindMaskDigital = 0x02;   // bit 1 << kind: 1 digital audio
// Notices of the clip commands.
enum : WORD {
    kFilSndNoticeDuplicate = 10,
    kFilSndNoticeMissing = 12,
    kFilSndNoticeBadQuery = 17,
    kFilSndNoticeWrite = 26,
    kFilSndNoticeCreate = 27,
};

// 0 when the command's token may run, else the number (from 1) of its first bad parameter:
// the description (1 to 138 bytes of 16-bit text) for every command, the volumes of
// SoundClipCreate (5, 6), the new description of SoundClipSetDescription (2), the 16-bit volumes
// of SoundClipSetAttributes (3, 4).
[[nodiscard]] int FilSndCheckParams(const CQMToken& tok);

// The commands 614 to 617 (parameters as the command table gives them). Each answers 0, or
// -95 when FilSndCheckParams refuses the token; a missing clip, a duplicate description and a
// packet that cannot be made or written are queued as notices (0 answered).
int SoundClipCreate(CQMToken* pToken);
int SoundClipAddInstance(CQMToken* pToken);
int SoundClipSetDescription(CQMToken* pToken);
int SoundClipSetAttributes(CQMToken* pToken);

// System variable 0x4137: the clip of the description (one 16-bit text cell): five cells, the
// document (pointer), the sound packet's number (16-bit), the kind (integer), the left and right
// volumes (byte cells). Notice 17 for a bad cell, 12 for an unknown clip; no cells then.
TOKENPARAM* FilSndClipInfo(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// System variable 0x4138: the clip records (the packet from byte 4 on) of every clip whose kind's
// bit (1 << kind) is in the mask (0: all), sorted by description: two cells, the count and the
// array of records (pointer; each record and the array on the private heap). Notice 17 for a bad
// cell.
TOKENPARAM* FilSndClipList(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// Frees what FilSndClipList answered in its array cell.
void FilSndFreeClipList(void* pArray, LONG cClips);

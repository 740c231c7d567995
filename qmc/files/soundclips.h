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

// The commands 614 to 619 (parameters as the command table gives them). Each answers 0, or
// -95 when FilSndCheckParams refuses the token; a missing clip, a duplicate description and a
// packet that cannot be made or written are queued as notices (0 answered).
int SoundClipCreate(CQMToken* pToken);
int SoundClipAddInstance(CQMToken* pToken);
int SoundClipSetDescription(CQMToken* pToken);
int SoundClipSetAttributes(CQMToken* pToken);
// Description, Filename, Location (0 on disk, 1 in the document): the new sound packet is
// written and tied to the clip before the old one is deleted, so a failed write keeps the clip's
// sound (notice 26).
int SoundClipSetFilename(CQMToken* pToken);
// Description: removes every sound code of the clip from the text (each removal dropping one use
// of the clip packet), then retypes the packet as deleted (46) when it is still there; asks for
// a whole-window redraw and marks the document changed. The cursor returns to its place.
int SoundClipDelete(CQMToken* pToken);
inline constexpr BYTE kFilPktDeleted = 46;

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

// ---- Playing clips: a thin layer over the multimedia devices (platform/win/mmsystem.h). Each
// answers the device's error code, 0 for success, and shows the text of any error at once. ----

inline constexpr WORD kFilSndDeviceWave = 522;   // any other kind opens the MIDI sequencer
inline constexpr DWORD kFilSndOpenDefault = 0x2202;   // type, element, wait

// Opens a device of the kind for the file: flags 0 take kFilSndOpenDefault; hwndNotify goes with
// the notify flag 1. *pId is the device (0 on failure).
DWORD FilSndOpen(WORD wKind, const char* pszFile, DWORD dwFlags, HWND hwndNotify, UINT* pId);
// Plays (pParams: from, to, callback, as the flags say); a failed play closes the device.
DWORD FilSndPlay(UINT uId, DWORD dwFlags, void* pParams);
// Stops the device only while it plays (526) or records (527): flags 1 with a window notify
// it, anything else waits. A device doing neither is sent nothing.
DWORD FilSndStop(UINT uId, DWORD dwFlags, HWND hwnd);
// Closes the device (0: nothing, 0 answered): flags 1 notify the window, anything else waits.
DWORD FilSndClose(UINT uId, DWORD dwFlags, HWND hwnd);
// Moves to dwTo (with flag 0x08) or as the flags say.
DWORD FilSndSeek(UINT uId, DWORD dwFlags, HWND hwnd, DWORD dwTo);
// The length in the device's time format (0 on error).
DWORD FilSndGetLength(UINT uId, DWORD* pdwLength);
// The position (the status-item flag is always added).
DWORD FilSndGetPosition(UINT uId, DWORD dwFlags, HWND hwnd, DWORD* pdwPosition);
// The mode (526 playing, 527 recording, 525 stopped; 0 on error).
DWORD FilSndGetMode(UINT uId, DWORD dwFlags, HWND hwnd, DWORD* pdwMode);
// The device's time format becomes milliseconds.
DWORD FilSndUseMilliseconds(UINT uId);
// Shows the system's text for the error (at most 256 characters) in an information box; nothing
// for a code without text.
void FilSndShowError(DWORD dwError);

// outlinepackets.h: outline definition packets (type '1'): the fix of over-long names at load.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

struct STYOUTLINEREC;

// Where an outline definition keeps the offsets of its second name and its eight level names.
inline constexpr LONG kOutlineSecondNameAt = 29;
inline constexpr LONG kOutlineLevelNamesAt = 31;
inline constexpr int kOutlineLevelNames = 8;
// A name longer than this many bytes is cut to kOutlineShortChars characters at load.
inline constexpr LONG kOutlineLongNameBytes = 24;
inline constexpr size_t kOutlineShortChars = 12;
// Load failures.
inline constexpr int kPfxLoadErrMemory = 1;
inline constexpr int kPfxLoadErrRead = 25;
inline constexpr int kPfxLoadErrWrite = 26;

// Cuts the name of every outline definition longer than 24 bytes to 12 characters; while another
// definition has that name, characters 11 and 12 become "01", "02" ... "99" (when "99" still
// clashes the name stays as it was). The rest of the packet moves up behind the name, the
// second-name and level-name offsets that lie behind it drop by the bytes removed, and the cache
// is refreshed. A definition whose name has no terminator inside the packet is left alone.
// 0, or kPfxLoadErrMemory, kPfxLoadErrRead or kPfxLoadErrWrite at the first failure.
int PfxShortenOutlineNames();

// The answer of the load's document check for which the level-style codes are left in place.
inline constexpr int kOutlineStripSkipCheck = 2;
// The code word that a level style of an outline definition loses at load.
inline constexpr BYTE kOutlineLevelCodeGroup = 0xDB;
inline constexpr BYTE kOutlineLevelCodeSubgroup = 0x06;

// Removes from every style of kind 1 or 2 that some outline definition names as a level style
// the first 0x06DB code of its first section, or else of its second: the rest of the packet moves
// up, that section's size drops by the code's size, and the checksum is recomputed with a cache
// refresh. Nothing happens when nDocumentCheck (the load's document check) is 2. A style whose
// sections lie outside the packet or whose codes are damaged is left alone. 0, or
// kPfxLoadErrMemory, kPfxLoadErrRead or kPfxLoadErrWrite at the first failure.
int PfxOutlineStripLevelCode(int nDocumentCheck);

// The companion packet's type, and how much of it a load reads.
inline constexpr BYTE kPfxTypeOutlineCompanion = '7';
inline constexpr LONG kOutlineCompanionBytes = 50;
// How much of a definition a load reads; the flag a loaded record gets.
inline constexpr LONG kOutlineLoadBytes = 543;
inline constexpr BYTE kOutlineFlagLoaded = 0x10;
inline constexpr BYTE kOutlineOptionMax = 3;

// Lays a definition out as its packet: 8 children (the level ids), flags at 18, header word at
// 19, the code bytes at 21, the second name's offset at 29, the level names' offsets at 31, the
// name from 47, then the second name and the eight level names, each terminated, then the eight
// option bytes. Answers the size: 55 + the names' bytes and terminators.
LONG PfxOutlineBuildPacket(const STYOUTLINEREC* pRec, std::vector<BYTE>* pBytes);
// The companion of a definition: the first type-'7' packet whose word at 2 is the id; 0 none.
[[nodiscard]] DWORD PfxOutlineFindCompanion(DWORD dwDefinition);
// Reads a definition back into a zero-filled record (flag 0x10 added): names cut at 20
// characters and ended at the packet's end; an offset outside the packet gives an empty name;
// the option bytes only when all eight are 3 or less and lie inside the packet. From the
// companion (up to 50 bytes) the ninth level's code, option and name and its word at 4. 0, or
// commonerr when the definition cannot be read.
int PfxLoadDefinitionPacket(DWORD dwId, STYOUTLINEREC* pRec);

// A new definition's type and flags; its companion's type byte (55) and flags and size.
inline constexpr BYTE kOutlineNewFlags = 9;
inline constexpr BYTE kOutlineCompanionFlags = 9;
// Flags (as a signed byte) from which levels without a style get their system style.
inline constexpr int kOutlineAutoLevels = 96;
// Errors of the writers: the services' last error, or this when no packet could be made.
inline constexpr int kPfxErrOutlineWrite = 26;

// Writes the companion of definition dwDefinition: 50 bytes, a child list of two (the
// definition, the record's companion word), the ninth level's code and option bytes and its
// name. A new one (type 55, flags 9) is made when the definition has none. 0, or an error.
int PfxOutlineWriteCompanion(DWORD dwDefinition, const STYOUTLINEREC* pRec);
// Writes a definition: with flags of 96 or more (signed) each level without a style gets the
// system style of its number (from FmtOutlineLevelBase, rising by one a level; the ninth
// through FntNinthLevelNumber), found or made by PfxFontGetOrAdd. *pwId 0 makes a new packet
// (type '1', flags 9) and stores its id. Then the companion is written, the cache refreshed and
// the document's packets marked changed. 0, or the error.
int PfxOutlineWrite(STYOUTLINEREC* pRec, WORD* pwId);

// The system outline definitions made current by EngSetCurrentOutline(0).
inline constexpr UINT kOutlineDefaultNumber = 51;
inline constexpr UINT kOutlineAltDefaultNumber = 45;   // under the alternative defaults
inline constexpr LONG kOutlineCurrentBytes = 29;

// Makes a definition current (0: system definition 51, or 45 under the alternative defaults):
// the engine state takes its id, flags, eight code bytes and eight level ids and, from its
// companion, the ninth level's code byte. Answers the companion's word at 4, 0 without a
// companion, 1 when the system definition is missing, or commonerr when the definition cannot
// be read (the current definition then stays).
int EngSetCurrentOutline(WORD wId);

// The outline style table of the current definition, levels 0 to 8 (the ninth level from its
// companion). The style id of a level; 0 for an empty entry or without a current definition.
[[nodiscard]] WORD EngOutlineLevelStyleId(int iLevel);
// The system style number that a level stands for when its entry is empty: the current
// definition's kind's style for the level (FmtOutlineLevelNumber), whatever its flags (the
// Headings outline, flags 0x00, stands for 68 on); 0 when no definition is current.
[[nodiscard]] BYTE EngOutlineLevelSystemNumber(int iLevel);
// Fills the engine state's ids of the system styles 18, 35 and 34 that it lacks, and makes the
// default outline definition current when none is.
void EngEnsureDefaultStyles();

// Prepares a zero-filled definition: every level's code byte (the ninth's too) takes bCode (255:
// the level has no numbering code yet) and the header word takes wHeader (32).
void PfxOutlineDefInit(STYOUTLINEREC* pRec, BYTE bCode, WORD wHeader);
// Recomputes what a definition derives from its levels after a change: a level without a number
// format has no numbering code (255), a level that has a format and no code gets code 0, and the
// leading zeros of every level are held at 3 or less (the packet reader drops larger ones).
void PfxOutlineDefRecompute(STYOUTLINEREC* pRec);

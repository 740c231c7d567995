// services.h: the engine services the formatter and its code handlers call everywhere: the
// status notifications, and the small routines the code handlers share.
#pragma once

#include "platform/win/wintypes.h"

// The optional object that receives busy notifications: two operations, each taking a flags
// word and answering the object's result.
struct ENGSTATUSOPS {
    int (*pfnNotifyA)(WORD wFlags);
    int (*pfnNotifyB)(WORD wFlags);
};
// Installs the status object (null removes it); the object must outlive its installation.
void EngSetStatusObject(const ENGSTATUSOPS* pOps);
// Flags word of a burst of commands the program sends itself.
inline constexpr WORD kEngStatusSelfSent = 1;
// Forward the flags to the first and to the second operation of the status object; 1 when none
// is installed.
int EngStatusNotifyA(WORD wFlags = 0);
int EngStatusNotifyB(WORD wFlags = 0);

// The letter of a level style kind: 52 and 59 'o', 60 and 67 'p', 82 and 89 'r', 90 and 97 's',
// 118 and 125 '~', any other 'q'.
[[nodiscard]] char FmtLevelLetter(BYTE bKind);
// Bit of the outline byte (FMTSTRUCTSTATE::bOutlineByte): outline levels are off.
inline constexpr BYTE kFmtOutlineLevelsOff = 0x04;
// The outline level (0 to 8) of the current outline definition that style packet wPacket stands
// for: the first level whose style is the packet, or whose style entry is empty while the
// packet's kind letter is the letter of the level's code byte (FmtLevelLetter). 0 with the level
// in *pbLevel; 1 (*pbLevel untouched) when outline levels are off, for packet 0, or when no
// level matches.
[[nodiscard]] int FmtOutlineLevelOf(WORD wPacket, BYTE* pbLevel);
// One entry of a key table.
struct FMTKEYENTRY {
    DWORD dwValue;
    WORD wKey;
};
// The value of the first entry with the key among the cEntries of pTable, else 0xFFFFFFFF.
[[nodiscard]] DWORD FmtKeyLookup(const FMTKEYENTRY* pTable, UINT cEntries, WORD wKey);
// For the line-end processing of a break code after the cursor: on a line with more than one
// text character and break flags with any of the bits 0x0F, steps over the break, deletes the
// soft breaks (breaks the formatter inserted) that follow it and inserts one deletable break
// after the cursor: 0xB9 when bit 0x01 of bKind is set, else 0xBC. Otherwise nothing.
void FmtCollapseSoftBreaks(BYTE bKind, BYTE bFlags);
// Writes the ten-byte SGML-position marker 0xE2/0x09 at the cursor and clears fmtMode 0x200.
void FmtWriteSgmlMarker();
// The page-event code 0xE2/0x00 (cbData bytes of data at pData): with replay 0 answers 1
// (ActDelete). Else data bit 0x01 sets page-event bit 0x01, line-flags bit 0x02 and fmtMode
// 0x04 (and second step bit 0x08 when text-state bit 0x02 is set, or a drop cap is collected
// without text-state bit 0x04); bit 0x02 sets text-state bit 0x08 and page-event bit 0x80; bit
// 0x04 sets text-state bit 0x80 and takes the page word at data offset 3. The four margin
// words after the flag byte are applied, fmtMode 0x400 set; answers 0. Data too short for a
// field leaves that field alone.
int FmtApplyPageEvent(int replay, const BYTE* pData, UINT cbData);
// Sets bit 0x02 of *pbOut when the code blocks an attribute run: 0xFB, variable-length codes of
// pairing kind 6, kinds 1 and 2 whose flag bit (0x01 for kind 1, 0x02 for kind 2) in bFlags is
// clear; 0xF2 never.
void FmtAttributeBlocks(BYTE bCode, BYTE bFlags, BYTE bKind, BYTE* pbOut);

// Decodes the code after the cursor into its pairing kind and block bits: 0xF2 and 0xF3 kind 0,
// 0xFB kind 7, 0xFC kind 6, a whole variable-length code its flags' kind, anything else kind 0.
// Kinds 0 and 3 answer 0 with *pbOut untouched; any other kind answers 1 after
// FmtAttributeBlocks has set the block bit in *pbOut. *pbKind receives the kind.
int FmtAttributeKind(BYTE* pbOut, BYTE* pbKind);

// One item of a measured row: its two leading words, the span and the extent after it.
struct FMTSPANITEM {
    WORD wFirst;
    WORD wSecond;
    WORD wSpan;
    WORD wExtent;              // wFirst + wSecond, plus the base width while a span is set
};
// Stores wValue in the item's span word and the extent: wFirst + wSecond, plus wBaseWidth when
// wValue is nonzero.
void FmtSetItemSpan(WORD wBaseWidth, FMTSPANITEM* pItem, WORD wValue);

// Writes the variable-length code wCode with packet ids at the cursor, which stays in front of
// it. The cbData bytes at pData hold the id list as the code stores it (count byte, 16-bit ids)
// and then the code's data. 0, or 1 when the list does not fit the bytes given or the code
// cannot be built.
int FmtPutPacketCode(WORD wCode, UINT cbData, const BYTE* pData);

// Moves the cursor with formatting to the text offset that the document's position table gives
// for the key: 0, or 0xFFFF with the cursor unmoved when the table holds no such key.
WORD FmtGotoKey(WORD wKey);

// One entry of the counter registry: the counter packet, its level count and per level the
// word 1, the numbering method and a word 0 (34 bytes).
struct FMTCOUNTERLEVEL {
    WORD wOne;
    WORD wMethod;
    WORD wZero;
};
inline constexpr UINT kFmtCounterLevels = 5;
struct FMTCOUNTERENTRY {
    WORD wPacket;
    WORD cLevels;
    FMTCOUNTERLEVEL aLevels[kFmtCounterLevels];
};
// Reads the counter packet wId (up to 198 bytes; the five method bytes lie at offsets 33 to 37)
// and registers it (FmtAddCounterEntry). 0, or 1 when the packet cannot be read that far or the
// registry cannot grow.
int FmtRegisterCounterPacket(WORD wId);

// Walks back from the cursor over the whole codes of the loaded text, by their sizes, looking
// for an earlier copy of the variable-length code word wCode. Answers the distance back to the
// start of the nearest copy, or 0 when the loaded text holds none; *pfAtTop (may be null)
// receives whether the walk covered the text back to the top of the document, so that a 0
// proves there is no copy.
DWORD FmtPairedCodeReach(WORD wCode, bool* pfAtTop);

// Re-reads the three international symbols of the document language (the decimal symbol 0xE3,
// the thousands separator 0x106 and the symbol 0xE6) and hands their first characters (0 for a
// missing or empty one) to the table engine's number writer; each copy read is freed.
void FmtRefreshLanguage();

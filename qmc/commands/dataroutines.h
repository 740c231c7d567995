// dataroutines.h: data helpers of the editing commands: the chunked stream read over a code
// reader, the packet table of the fonts and styles taken over from another file, the digit and
// address helpers of the format-as-you-go rules, and the table cell-range copy and fill over the
// formula engine's cell records.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

struct CODEREADER;
struct PFXIDMAP;
struct WFILE;

// Copies cb bytes from the reader's position into pDst, re-opening the reader at its next
// position each time its chunk is used up. Answers the bytes copied: fewer than cb only when the
// source ends (or a chunk cannot be had) first. The reader ends behind the bytes copied.
DWORD EdtReadStream(CODEREADER* pReader, DWORD cb, BYTE* pDst);

// The packet types of EdtFontStylePacketTable, in the order it lists them, and the table's first
// room.
inline constexpr BYTE kEdtFontStyleTypes[] = {'A', 'B', 'C', 'i', 'D', '0', '1'};
inline constexpr WORD kEdtFontStyleTableRoom = 15;
// A new remap table (engine heap) listing every packet of the current document of the types
// above, type by type and by id within a type, each mapped to itself with its flag byte. Null
// (notice 1) when memory runs out; an empty table for a document without such packets.
[[nodiscard]] PFXIDMAP* EdtFontStylePacketTable();

// Reads the decimal digits at *ppwz into *pwValue (16 bits, wrapping) and moves *ppwz behind
// them. TRUE when no digit was read (*pwValue 0, the pointer unmoved).
BOOL EdtParseDigits(LPCWSTR16* ppwz, WORD* pwValue);
// TRUE when the text holds two spaces after its first character: an address typed with spaces
// in it is no address.
BOOL EdtAddressHasTwoSpaces(LPCWSTR16 pwz);
// Turns every backslash of the text into a slash; TRUE when one was changed.
BOOL EdtSlashAddress(LPWSTR16 pwz);

// What EdtImportFilePackets takes from the file.
struct EDTIMPORT {
    const WORD* pwWanted = nullptr;   // the file ids wanted; null: every packet the filter passes
    UINT cWanted = 0;
    const BYTE* pbTypes = nullptr;    // the types the filter passes; null: every type
    UINT cTypes = 0;
    BOOL fHidden = FALSE;             // hidden packets (hidden uses only) pass too
};
// The answers of EdtImportFilePackets.
inline constexpr int kEdtImportDone = 2;
inline constexpr int kEdtImportKept = 4;   // the copier kept document packets asked about
// Takes packets of pFile's prefix area into the current document: the wanted ids (each marked
// with packet flag 0x08), or every packet of a type the filter passes (retired ones never, hidden
// ones only when asked). Each is copied and mapped in *ppMap first; then, from the last entry
// mapped back to the first, the references inside each new packet are renumbered through the
// map (EngAdoptPacketText, which imports what they name and is not mapped yet), and a new style
// packet ('0') is taken into the packet cache. The document is marked for a whole redraw.
// Answers kEdtImportDone, or kEdtImportKept when the copier's options say it kept packets
// (kPfxImportSaidKeep); 0 (nothing taken) without a file or a current prefix area, or when no
// map can be made for a null *ppMap (notice 1).
int EdtImportFilePackets(WFILE* pFile, const EDTIMPORT& what, PFXIDMAP** ppMap, DWORD* pdwOptions);

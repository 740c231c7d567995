// docpassword.h: password protection of a document file: the file record prepared for writing
// a protected file, and a password checked against a protected file before it is read.
#pragma once

#include "platform/win/wintypes.h"

struct WFILE;

inline constexpr UINT kEngPasswordMax = 64;           // bytes of a password and of its block
inline constexpr DWORD kEngProtectedStartLeast = 512;  // the protected area never starts earlier
inline constexpr DWORD kEngCipherUnit = 512;
inline constexpr DWORD kEngPasswordHeaderBad = 0x2090001;
// Bits of the protection flags.
enum : WORD {
    kEngProtectWholeFile = 0x01,    // the protected area carries a running check
    kEngProtectDropBuffer = 0x02,   // (with 0x08) the read buffer goes once the password matches
    kEngProtectSet = 0x08,
    kEngProtectWritten = 0x20,
};
inline constexpr BYTE kEngProtectPlainBuffer = 0x80;   // WFILE::bProtectState

// Prepares pFile to write a protected file: the password (cut at 64 bytes; in mode 512 read as
// 16-bit characters, low byte first, upper-cased in place) in a 64-byte block, a 128-byte check
// block and the cipher's context, the unit length 512, the protected-area start (the header's
// at offset 14 when the record has none, at least 512), the mode, and the flags with 0x08 and
// 0x20 added; then the cipher's password record with the expiry options wWord (days), b1 (hours)
// and b2 (minutes), and the file's reads and writes go through the cipher from then on (what the
// file holds past the protected-area start is enciphered in place; updateFileHeader finishes the
// file). Answers 0, or 1 with everything it took given back when an allocation fails, the cipher
// refuses the mode or its arguments, or the file cannot be protected. The position is kept.
int EngSetFilePassword(WFILE* pFile, const BYTE* pPassword, UINT cbPassword, WORD wFlags, WORD wWord, BYTE b1,
                       BYTE b2, WORD wMode);
// Checks a password against the protected file pFile and prepares the record to read it.
// Without a password on an unprotected file (header word 12 is 0): *pwFlags 0, *pwStatus 1,
// answer 0. Otherwise the header's protected-area start (at least 512), revision, check block
// (its offset checked against the file) and mode are read; a mode other than 512 or 768
// answers 0x2090006, a failed read 0x2090001. On a match the record keeps the flags (the
// header's from revision 5, else the record's) and the length, its reads decipher from then on,
// and with flag 0x01 the data from the protected-area start runs through the cipher's check
// (0x2090008 when it fails); *pwStatus is the record's still-valid flag. On a mismatch (the
// cipher's code) the record keeps no block or context. 1 when memory is short. The mode is
// stored in every case past the header checks.
DWORD EngOpenFilePassword(WFILE* pFile, const BYTE* pPassword, UINT cbPassword, WORD* pwFlags, WORD* pwStatus);
// The record's cipher mode (EngGetFileCipherMode is the same routine).
WORD EngFileCipherMode(const WFILE* pFile);
inline WORD EngGetFileCipherMode(const WFILE* pFile) { return EngFileCipherMode(pFile); }
// The record's 64-byte password block, or null.
BYTE* EngGetDocPasswordBlock(const WFILE* pFile);

struct PFXAREA;
inline constexpr LONG kEngPasswordPacketBytes = 198;
inline constexpr BYTE kEngPasswordCopyType = 44;   // the file's type-18 packet, copied in
inline constexpr BYTE kEngPasswordPacketType = 45;
// Writes the password packets of a protected document into pArea: the file's packet of type 18
// (when it has one) as type 44 with flag 0x08 cleared and one use, in *pdwCopy; then, when the
// record holds a password block, a type-45 packet of 198 bytes in *pdwPacket: the 68-byte
// password block, written as zeros so that no password can be recovered from the document,
// the mode word 512 at 68 and a 128-byte block at 70, zero too (the file keeps its own record).
// Answers 0 (also with nothing to write), or 1 when a packet cannot be made or written (a
// short type-45 packet is deleted).
int EngWritePasswordPacket(WFILE* pFile, PFXAREA* pArea, DWORD* pdwCopy, DWORD* pdwPacket);
// Reads a type-45 packet back: a packet shorter than 198 bytes leaves every output 0; a whole
// one gives a length of 0, a word of 0, 64 zero bytes and status 2 (it never deciphers: no
// password is kept in it).
void EngReadPasswordPacket(PFXAREA* pArea, DWORD dwId, BYTE* pcbLength, WORD* pwWord, WORD* pwStatus, BYTE* pBlock);

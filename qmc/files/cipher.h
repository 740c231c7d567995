// cipher.h: the document password cipher: the 128-byte password record of modes 512 and 768,
// the encipherment of a protected file's data and the running check value over it.
//
// A context belongs to one open protected file. FilCipherCreateRecord (writing) or
// FilCipherOpenRecord (reading, once the password fits) makes it ready; from then on
// FilCipherCrypt enciphers and deciphers data and FilCipherAddToCheck feeds the running check.
// Every entry answers 0 or one of the 32-bit codes below.
#pragma once

#include "platform/win/wintypes.h"

// Cipher modes: 512 compares passwords in any letter case (the caller upper-cases them before
// they get here), 768 exactly as given.
inline constexpr DWORD kFilCipherModeCase = 512;
inline constexpr DWORD kFilCipherModeExact = 768;

// Results.
inline constexpr DWORD kFilCipherDamaged = 0x2090001;    // the record's check word fails
inline constexpr DWORD kFilCipherNoArgument = 0x2090002; // a required argument is missing
inline constexpr DWORD kFilCipherMismatch = 0x2090003;   // wrong password
inline constexpr DWORD kFilCipherTooLong = 0x2090004;    // a password over 64 bytes
inline constexpr DWORD kFilCipherBadLength = 0x2090005;  // block size, data length or option refused
inline constexpr DWORD kFilCipherBadMode = 0x2090006;    // a mode other than 512 and 768
inline constexpr DWORD kFilCipherCheckFailed = 0x2090008; // the check value does not match
inline constexpr DWORD kFilCipherOtherMode = 0x2090009;  // the context was made for the other mode

inline constexpr UINT kFilCipherCheckBytes = 128;        // the password record
inline constexpr UINT kFilCipherPasswordMax = 64;

// Record flags the cipher itself looks at.
enum : WORD {
    kFilCipherFlagCheck = 0x01,      // mode 768: the record carries the data's check value
    kFilCipherFlagBlockSize = 0x08,  // the record carries a block size
    kFilCipherFlagRecord = 0x20,     // set in every record written
};

// The expiry options of a record, packed as the callers pass them: days (at most 366) in the
// low word, hours (at most 23) in bits 16 to 23, minutes (at most 59) in bits 24 to 31. All
// zero: the record never expires. The smallest unit set rules.
inline constexpr DWORD FilCipherOptions(WORD wDays, BYTE bHours, BYTE bMinutes)
{
    return DWORD(wDays) | (DWORD(bHours) << 16) | (DWORD(bMinutes) << 24);
}

// The mode every new password gets: 768.
[[nodiscard]] DWORD FilDefaultCipherMode();
// 0 for modes 512 and 768, else kFilCipherBadMode.
[[nodiscard]] DWORD FilCipherModeCheck(DWORD dwMode);
// A zeroed context carrying its mode (from the file layer's allocator), or null for another
// mode or when memory runs out.
[[nodiscard]] void* FilCipherNewContext(DWORD dwMode);
// Wipes and frees a context of mode 512 or 768; null, or another mode, does nothing.
void FilCipherFreeContext(DWORD dwMode, void* pContext);

// Makes the 128-byte record for a password (cbPassword bytes; null only with length 0) with the
// wall clock's time stamp, and readies pContext to encipher. wFlags gains 0x20; with
// kFilCipherFlagBlockSize the block size is kept and must be at least 64 and a multiple of 64
// (mode 768) or at least 16 and a multiple of 4 (mode 512), else kFilCipherBadLength.
[[nodiscard]] DWORD FilCipherCreateRecord(DWORD dwMode, UINT cbPassword, DWORD cbBlock, WORD wFlags, DWORD dwOptions,
                                          const BYTE* pPassword, BYTE* pRecord, void* pContext);
// Checks a password against a record. 0 when it fits: the context is ready, *pcbBlock and
// *pwFlags give the record's block size and flags, *pwValid is 1 while the record's expiry
// period has not run out (always 1 without one). kFilCipherDamaged for a record whose check
// word fails, kFilCipherMismatch for another password; the context is then not ready.
[[nodiscard]] DWORD FilCipherOpenRecord(DWORD dwMode, UINT cbPassword, DWORD* pcbBlock, WORD* pwFlags,
                                        const BYTE* pPassword, const BYTE* pRecord, void* pContext, WORD* pwValid);

// Enciphers (bEncipher 1) or deciphers (0) cb bytes in place. Each call stands alone, so a
// file enciphered in fixed pieces can be read back piece by piece in any order. Mode 768 takes
// at least 64 bytes in a multiple of 64, mode 512 at least 12 in a multiple of 4, else
// kFilCipherBadLength; a context that is not ready answers kFilCipherNoArgument.
[[nodiscard]] DWORD FilCipherCrypt(DWORD dwMode, int bEncipher, DWORD cb, BYTE* pData, void* pContext);

// Adds cb bytes of plain data (a multiple of 64 in mode 768, of 4 in mode 512) to the running
// check value; pCheck, when given, receives the value (64 or 16 bytes).
[[nodiscard]] DWORD FilCipherAddToCheck(DWORD dwMode, DWORD cb, const BYTE* pData, BYTE* pCheck, void* pContext);
// Starts the running check value again.
void FilCipherResetCheck(DWORD dwMode, void* pContext);
// Stores the enciphered running check value in the record, which is written again with its time
// stamp and everything else kept (mode 768 only when the record has kFilCipherFlagCheck).
[[nodiscard]] DWORD FilCipherStoreCheck(DWORD dwMode, BYTE* pRecord, void* pContext);
// Compares the enciphered running check value with the stored one: pStored (64 or 16 bytes)
// when given, else the one pRecord carries. 0, or kFilCipherCheckFailed; kFilCipherNoArgument
// when neither is given or a mode-768 record carries no check value.
[[nodiscard]] DWORD FilCipherVerifyCheck(DWORD dwMode, const BYTE* pStored, const BYTE* pRecord, void* pContext);

// Whether a record made at dwStamp (seconds since 1970) is still valid at tNow under the
// packed options, both moments taken as local time: with minutes, while year, day and hour agree
// and no more than the minutes have passed; with hours, while year and day agree; with days,
// while the year agrees; without options always.
[[nodiscard]] bool FilCipherExpiryCheck(DWORD dwStamp, DWORD dwOptions, long long tNow);

// One DES (FIPS 46) block. A block or key is held as two words w0 and w1: the standard's bit k
// (1 to 64, 1 the first) is bit k - 1 of w1 for k from 1 to 32 and bit k - 33 of w0 for k from
// 33 to 64 (bit 0 the least significant). pdwBlock[0] is w0, pdwBlock[1] w1; the key likewise.
// With kFilDesMakeSchedule the key schedule is computed from pdwKey into *pSchedule first,
// else the one already there is used (pdwKey may then be null).
struct FILDESKEYS {
    alignas(8) BYTE ab[128];   // the key schedule of the DES implementation
};
enum : UINT {
    kFilDesEncipher = 0x01,      // else decipher (subkeys in reverse order)
    kFilDesMakeSchedule = 0x02,
};
void FilCipherDesBlock(DWORD* pdwBlock, const DWORD* pdwKey, UINT uFlags, FILDESKEYS* pSchedule);

// convert.h: conversion between 8-bit texts (UTF-8, the platform's "ANSI" code page) and the
// engine's 16-bit texts, character by character through the character-set table.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// UTF-8 to engine text. Each Unicode character becomes its set and index; a character the sets
// hold no place for, and each byte that is not part of a well-formed UTF-8 sequence, becomes
// kQChReplacement. pwzDst needs room for strlen(pszSrc) + 1 characters (one UTF-8 byte never
// gives more than one character). Answers the number of characters written, without the
// terminator.
UINT Q6azTowz(LPWSTR16 pwzDst, LPCSTR pszSrc);
// The same, writing at most nMaxChars characters and then the terminator (pwzDst needs
// nMaxChars + 1 characters of room).
UINT Q6azTowzN(LPWSTR16 pwzDst, LPCSTR pszSrc, UINT nMaxChars);

// Engine text to UTF-8. A character that stands for no Unicode character (an index past its
// set, a set the table does not use) becomes U+FFFD. pszDst needs room for 3 * wstrlen(pwzSrc) + 1
// bytes. Answers the number of bytes written, without the terminator.
UINT Q6wzToaz(LPSTR pszDst, LPCWSTR16 pwzSrc);
// The same, writing at most nMaxBytes bytes of whole characters and then the terminator
// (pszDst needs nMaxBytes + 1 bytes of room).
UINT Q6wzToazN(LPSTR pszDst, LPCWSTR16 pwzSrc, UINT nMaxBytes);

// Fixes the control characters of an engine text in place, character for character. Mode 2
// makes plain controls engine codes: tab 0x09 kQChTab, line feed 0x0A kQChLineEnd, form feed
// 0x0C kQChPageEnd, carriage return 0x0D kQChParaEnd. Mode 1 makes them plain again. Every
// other character, and every character under another mode, stays; so mode 1 after mode 2 gives
// a plain text back unchanged. Answers the number of characters changed.
UINT Q6wzFix(LPWSTR16 pwz, int nMode);

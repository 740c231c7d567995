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

// Fixes the control characters of a 16-bit text in place, character for character. Mode 1
// makes the plain control characters U+0001 to U+001F that a macro's text may hold the engine's
// codes for them (0xF901 to 0xF91F: tab kQChTab, line end kQChLineEnd, ...), as Q6azTowz would
// make them; mode 2 makes those codes plain control characters again. Every other character,
// and every character under another mode, stays; so a text goes through mode 2 and then mode
// 1 as engine text, whichever form its controls had. Answers the number of characters changed.
UINT Q6wzFix(LPWSTR16 pwz, int nMode);

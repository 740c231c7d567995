// wcvt.h: the maker's conversion service: its table of formats, detection of a file's format from
// its first bytes, classes, names and error texts, the one conversion it makes (a native document
// to plain text), and its code-page set-up. The program's 8-bit texts are UTF-8, so a code page
// needs no tables; the library keeps which code pages were set up and for what.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>

struct WFILE;

// Format codes of the conversion service. One code per format; the table in wcvt.cpp holds
// every format the service knows, with its name, extension, class and what it converts.
enum : int {
    kWcvtUnknown = 0,
    kWcvtNative = 4,           // a document of this program
    kWcvtNativeCompound = 6,
    kWcvtText = 160,           // plain text
    kWcvtTextLines = 161,      // plain text, each line ended
    kWcvtHtml = 226,
    kWcvtWave = 417,           // a sound clip
    kWcvtMidi = 419,           // a sound clip
    kWcvtRtf = 421,
    kWcvtNativeGraphic = 551,  // a native document handed over as a conversion source
    kWcvtBmp = 555,
    kWcvtGif = 565,
    kWcvtJpeg = 573,
    kWcvtPng = 590,
    kWcvtAnyPicture = 1020,    // a picture source whose bytes tell its format
};

// Classes of formats (WcvtClassifyFile).
enum : int {
    kWcvtClassNone = 0,
    kWcvtClassNative = 1,
    kWcvtClassText = 2,        // plain text: opening it as a document is confirmed first
    kWcvtClassDocument = 3,    // another word processor's document
    kWcvtClassWeb = 4,
    kWcvtClassSound = 5,
    kWcvtClassGraphics = 8,
};

// What the service answers when it has no converter, and its conversion errors.
inline constexpr int kWcvtNoConverter = 0xFFFD;
enum : int {
    kWcvtErrCancelled = 33303,
    kWcvtErrWrite = 33309,      // the target could not be written
    kWcvtErrCannotConvert = 33311,
    kWcvtErrDamaged = 33318,    // the source document does not hold together
    kWcvtErrRead = 33322,       // the source could not be read
};

// How many leading bytes of a file detection looks at.
inline constexpr UINT kWcvtDetectBytes = 2048;

// The format of the bytes at pBuffer (at most their first 2,048 are looked at; pszPath is only
// the name they came from): the document signature 0xFF "QMC" gives 4, an HTML page 226, the
// GIF, JPEG, BMP and PNG signatures their graphics codes, RIFF/WAVE 417, MIDI 419, "{\rtf" 421,
// other bytes without a NUL 160; anything else, and no bytes, kWcvtUnknown.
[[nodiscard]] int WcvtDetectBufferFormat(const BYTE* pBuffer, UINT cb, LPCSTR pszPath);
// The format of the file of that name, from its first bytes whatever its extension;
// kWcvtUnknown when it cannot be read.
[[nodiscard]] int WcvtDetectFileFormat(LPCSTR pszFileName);
// The code when the service can take files of that format in, else kWcvtNoConverter.
[[nodiscard]] int WcvtImportDrvrIsAvail(int nFormat);
// The class of the format (kWcvtClass*); kWcvtClassNone for a code the service does not know.
[[nodiscard]] int WcvtClassifyFile(int nFormat);
// The text of a conversion error into pszBuffer (cbBuffer bytes, cut at a whole character);
// answers its length. An unknown code gets a general text with its number.
int WcvtQueryErrorString(int nError, LPSTR pszBuffer, int cbBuffer);
// The format's name ("HTML"), or its name and extension ("HTML (*.htm)"), into pszBuffer;
// answers the length, 0 (empty buffer) for an unknown code or a buffer too small.
int WcvtQueryTypeName(int nFormat, LPSTR pszBuffer, int cbBuffer);
int WcvtQueryTypeNameAndExt(int nFormat, LPSTR pszBuffer, int cbBuffer);
// The codes the service converts to (ToTypes) or takes in (FromTypes), in table order, into
// pwCodes (at most cMax); answers how many there are in all.
int WcvtQueryToTypes(WORD* pwCodes, int cMax);
int WcvtQueryFromTypes(WORD* pwCodes, int cMax);
// Converts the source file (format nFrom) into the target file (format nTo) from the target's
// position on. A native document (4, 6 or 551) becomes plain text (160 or 161): its characters,
// tabs and line ends as UTF-8, read by the reader the program installs
// (WcvtSetNativeTextReader). A picture (555, 565, 573, 590, or 1020 for any of them) becomes a
// BMP, GIF or JPEG (555, 565, 573) with the graphic options set last and the export options of
// pReserved, a CVTINFO block or null (WcvtConvertPicture, pictures.h); the vector format 551
// cannot be drawn here and answers kWcvtErrCannotConvert. 0, or an error: kWcvtErrCannotConvert
// for any other pair (and without a reader), the reader's error, kWcvtErrDamaged,
// kWcvtErrRead, kWcvtErrWrite.
[[nodiscard]] int WcvtConvertWFP(WFILE* pFrom, int nFrom, WFILE* pTo, int nTo, DWORD dwOptions, void* pReserved);
// WcvtConvertWFP between two files named by their paths: the source opened for reading, the
// target created (emptied when it exists). 0, or kWcvtErrRead when the source cannot be opened,
// kWcvtErrWrite when the target cannot be made, else WcvtConvertWFP's answer.
[[nodiscard]] int WcvtConvertFile(LPCSTR pszFrom, int nFrom, LPCSTR pszTo, int nTo, DWORD dwOptions, void* pReserved);
// Reads a native document file as plain UTF-8 text (its line ends "\r\n"): 0, or an error of
// the kWcvtErr* codes. The program's document layer installs it; null removes it.
using WCVTNATIVETEXTREADER = int (*)(WFILE* pFile, std::string* pText);
WCVTNATIVETEXTREADER WcvtSetNativeTextReader(WCVTNATIVETEXTREADER pfn);
// Whether the file is a compound native document (none are here: 0).
[[nodiscard]] int wIsDocFile(WFILE* pFile);
// The structured storage of a compound native document, or null: none here, since no file is
// one (wIsDocFile).
[[nodiscard]] void* wWFPtoOLEstg(WFILE* pFile);
// Old-style password records: none exist here. wPassword5 answers 0 (no password); wSetPassword5
// answers 1 (nothing set).
[[nodiscard]] int wPassword5(WFILE* pFile);
int wSetPassword5(WFILE* pFile, const BYTE* pPassword, UINT cbPassword);

// Sets up the conversion of a code page for a use (2: the keyboard's characters) with its
// parameters; 0 on success, 1 for code page 0.
int WcvtSetCodepage(UINT uCodePage, int nUse, DWORD dwParams);
// The code page last set up for a use, 0 when none was.
[[nodiscard]] UINT WcvtCodepageInUse(int nUse);
// Forgets every set-up and the graphic options (tests).
void WcvtReset();

// One character of a code page (set up with WcvtSetCodepage) as a document character. The
// window layer delivers every key as one Unicode character whatever the code page, so every
// code page converts as TpiAnsiToQm does.
[[nodiscard]] WCHAR16 WcvtNtvToQm(UINT uCodePage, UINT uChar);

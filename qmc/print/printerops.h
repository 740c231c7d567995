// printerops.h: the printer operations of the print view (the 38 slots of its view-operations
// table that turn the engine's drawing into print-job records), the graphics-record hooks that
// choose and play a picture's representation, the text-path hooks, and the link and object
// routines the page display and the box drawing call while printing. Every record goes through
// the program's print client (g_pAppPrintClient); without one an operation writes nothing and
// answers 0. Otherwise each answers the client's result (1 written).
#pragma once

#include "display/viewops.h"
#include "display/viewstate.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

struct DSPTEXTFONT;

inline constexpr int kPrnPrinterOps = 39;
// The 39 slots of a print view's table that the printer's operations fill. Slot 35, the page's
// rectangle fill, is the printer's too: the note separator's line is drawn with it, and the
// template's no-operation would leave it off the paper.
inline constexpr BYTE kPrnPrinterSlots[kPrnPrinterOps] = {0,  1,  12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                                          23, 24, 25, 26, 28, 29, 35, 38, 45, 47, 48, 49, 58, 59,
                                                          60, 61, 62, 66, 67, 70, 71, 73, 74, 75, 76, 77};
// A table whose printer slots hold the printer operations (slot 67 the template's, which the
// installer keeps); the other slots are null. FntInstallPrintViewOps copies the printer slots
// into its copy of the engine's template once.
[[nodiscard]] const VIEWOPS& PrnCallbackTable();

// ---- The state the operations keep for the run ----
inline constexpr LONG kPrnAngle360 = 0x1680000;   // 360 degrees in 16.16
struct PRNVOPSTATE {
    DWORD dwSavedDrawMode;   // the last slot 16 value: value in the high word, flags in the low
    DWORD adwLink[4];        // word 0: 1 inside a link; word 1: the link's active flag
    LONG nObjectNesting;     // object pairs (slots 58 and 59) open
    RECT rcViewport;         // the rectangle of the last slot 0 call, pictures are fitted to
};
[[nodiscard]] const PRNVOPSTATE& PrnVopState();
// Clears the link state and the nesting count; the print run calls it before drawing.
void PrnClearLinkState();

// ---- Operations with more than one record (their slots in the table) ----
// Bits of slot 16's two words.
inline constexpr UINT kPrnShadedText = 0x0400;       // flags: shaded text
inline constexpr UINT kPrnFlag0800 = 0x0800;
inline constexpr UINT kPrnFlag4000 = 0x4000;
inline constexpr UINT kPrnValueBits0E00 = 0x0E00;    // value: bits that split a first record 87
inline constexpr UINT kPrnValueShadeGrey = 0x10;     // value: shaded text drawn grey instead
inline constexpr BYTE kPrnOptionNoShade = 0x10;      // g_eng.bPrintOption: never shade text
inline constexpr BYTE kPrnShadeGrey = 230;           // the grey of shaded text without colour
// Slot 16: record 87 with the value in the high word and the flags in the low word, after the
// changes for shaded text (see printerops.cpp); keeps the drawing mode.
int PrnVopSetDrawMode(UINT uFlags, UINT uValue);
// Slot 17: defines the font in the job (once) and selects it (record 146 unless current).
int PrnVopSelectFont(CActualFont* pFont);
// Slot 45: record 102 with the form of the index (255 none), or a form of the page's size.
int PrnVopSelectForm(UINT uFormIndex, LONG lLength, LONG lWidth, UINT uOrientation);
// Slot 49: record 67 with the two-sided value of the page's bits, only while the settings'
// two-sided mode is 1 (the document's codes): bit 0 clear 1, bits 0 and 1 set 2, bit 0 alone 4.
int PrnVopSetDuplex(UINT uBits);
// Slots 58 and 59: an object pair (records 62 with kind 0 and 141); inside an active link the
// pair draws in the plain mode and the saved drawing mode comes back after the last one.
int PrnVopBeginObject();
int PrnVopEndObject(LONG x, LONG y, LONG width, LONG height, LONG lValue);

// ---- The graphics-record hooks ----
inline constexpr BYTE kPrnPicturePassthrough = 10;
inline constexpr BYTE kPrnPictureObject = 18;
inline constexpr BYTE kPrnPictureMetafile = 31;
inline constexpr BYTE kPrnPictureBitmap = 33;
inline constexpr BYTE kPrnPictureObject2 = 34;
inline constexpr DWORD kPrnPassthroughPiece = 10240;  // record 73 carries at most this much
inline constexpr UINT kPrnStrNoPassthrough1 = 2719;   // the notice drawn for passthrough data
inline constexpr UINT kPrnStrNoPassthrough2 = 2720;
inline constexpr UINT kPrnStrUnknownForm = 3182;      // the name of a paper the printer lacks
// The chooser for a printer without passthrough data and for one with it, and the player: a
// record's bytes begin with a 16-bit header length (the header's bytes after that word); kind
// 10's header starts with the picture's bounding rectangle (four 16.16 values) when it has 16
// bytes or more.
int PrnChooseRecordPlain(GFXRECORDREADER* pReader, const VWGFXALT* pAlts, int nAlts);
int PrnChooseRecordPassthrough(GFXRECORDREADER* pReader, const VWGFXALT* pAlts, int nAlts);
int PrnPlayRecord(GFXRECORDREADER* pReader, const VWGFXALT* pRecord, int nKind);
// The two-slot tables FntInstallPrintImageOps chooses between.
[[nodiscard]] const VWRECORDHOOKS* PrnRecordHooks(BOOL fPassthrough);

// ---- The text-path hooks of the printed document ----
// The placement values of a positioned text run (record 57), as the text path hands them.
struct PRNTEXTTRANSFORM {
    LONG alValue[3];
    float fValue;
};
inline constexpr int kPrnTextPathQuery = 878;
// Record 57: the run at (x, y) with the transform, and its character positions when given.
int PrnHookTextRun(LONG x, LONG y, const PRNTEXTTRANSFORM* pTransform, const WCHAR16* pwzText, UINT cch,
                   const WORD* pPositions);
// Defines the record's font as slot 17 does, its logical width kept, then record 56 with its
// scaled second and first sizes; nothing without an actual font (answers 1).
int PrnHookSelectFont(const DSPTEXTFONT* pFont);
// The four entries the print run installs in the printed document's record, in order.
struct PRNTEXTHOOKS {
    int (*pfnQuery)();
    int (*pfnTextRun)(LONG x, LONG y, const PRNTEXTTRANSFORM* pTransform, const WCHAR16* pwzText, UINT cch,
                      const WORD* pPositions);
    void* pReserved;
    int (*pfnSelectFont)(const DSPTEXTFONT* pFont);
};
[[nodiscard]] const PRNTEXTHOOKS& PrnTextPathHooks();

// ---- Links and objects of the printed page ----
// The split of a link target (record 93's and 62's name record): six zero-terminated 8-bit
// fields. Kept 1,152 bytes long, the name record's full size, of which the split fills 960.
inline constexpr size_t kPrnSplitSize = 1152;
inline constexpr size_t kPrnSplitServer = 0;      // 64 bytes
inline constexpr size_t kPrnSplitShare = 64;      // 64 bytes: the share, or the volume
inline constexpr size_t kPrnSplitFolder = 128;    // 256 bytes, separators turned into ':'
inline constexpr size_t kPrnSplitFolder2 = 384;   // 256 bytes
inline constexpr size_t kPrnSplitFile = 640;      // 256 bytes
inline constexpr size_t kPrnSplitKind = 896;      // 64 bytes: "URL", "UNC" or empty
// Splits a target name: an address (WebIsAddress) is kind "URL" with the whole text as file; a
// name beginning with two backslashes is kind "UNC" (server, share, folder, file); any other is
// split at its last separator into folder (without its leading separator) and file. Null or
// empty gives all zeros. Fields longer than their room are cut.
void PrnSplitLinkTarget(const char* pszName, BYTE abSplit[kPrnSplitSize]);
// A link begins (record 93): its target (null: none), its text and its values; the first value
// is the link's active flag, the first two the record's flags, the last three its bytes.
int PrnBeginLink(const char* pszTarget, const WCHAR16* pwzText, BOOL fActive, BOOL fFlag2, BYTE b1, BYTE b2,
                 BYTE b3);
// The link ends (record 94).
int PrnEndLink();
// Record 95 (with 1, 1, 0) and record 96 with the 16-bit text as 8-bit text.
int PrnLinkTargetPath(const WCHAR16* pwzText);
int PrnLinkTargetName(const WCHAR16* pwzText);
// An object tied to a file (record 62 with kind 2, the text, the file's split and four values).
int PrnBeginFileObject(const char* pszName, const WCHAR16* pwzText, BYTE b1, BYTE b2, BYTE b3, DWORD dwValue);
// Record 82 with the rectangle and its kind.
int PrnMarkRectangle(LONG left, LONG top, LONG width, LONG height, BYTE bKind);

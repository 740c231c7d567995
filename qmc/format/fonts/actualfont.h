// actualfont.h: actual-font records: filled from the font library's metrics, registered once per
// equal font, their attribute, orientation, set and script variants, and the default fonts.
#pragma once

#include "format/fonts/fontcache.h"
#include "platform/maker/qstr/qstrtypes.h"

#include <string>

struct QMFMAFC;

// Bit of ENGSTATE::bDisplayOptions: a font's ascent and descent are centred on its height.
inline constexpr BYTE kEngDisplayCentreFonts = 0x04;
// Fills a record from the library's metrics of font (in document units); with fVariants the
// variant tables are reset, and while the engine's display options centre fonts the ascent is
// (cap height - descent + height) / 2 and the descent the rest of the height. 0 for a null
// font, else 1.
int FntFillActualFont(AFONTREC* pRec, CActualFont* pFont, BOOL fVariants);
// Fills the display side of a record: the display font and its measures, the widths and
// units of the printer record, zoom 100.
void FntMakeScreenRecord(const AFONTREC& rec, AFONTSCREEN* pScreen);
// The number of a record with the same library font and size that is not private, or the
// list's count.
[[nodiscard]] WORD FntFindSameActualFont(const AFONTREC& rec, DAMLIST* pList);
// Folds bytes into a signature: h = rotate-left-1(h) xor byte.
[[nodiscard]] WORD FntSignatureFold(WORD h, const void* p, size_t cb);
// The signature of a descriptor: its packet id and 22 descriptor bytes, then the face-name
// bytes, then the low 16 bits of the device number.
[[nodiscard]] WORD FntDescSignature(WORD wPacketId, const BYTE* pDesc, const std::u16string& names, WORD wDevice);
// Registers a record (and its screen record): the number of an equal one (the library font's
// extra use dropped), or the new number. 0, or 1 when appending failed.
int FntAddActualFont(AFONTREC* pRec, AFONTSCREEN* pScreen, WORD* pwNumber, FONTCACHE* pCache);
// Registers a font the library has just answered (FntAddActualFont, with its screen record
// made here): the uses the answer added are dropped again when an equal record already holds
// the font or when appending fails. 0 with the number, or 1 when appending failed.
int FntAddNewActualFont(AFONTREC* pRec, WORD* pwNumber, FONTCACHE* pCache);
// Asks the library for a variant of font *pwFont; *pwFont becomes its number and *pnResult 1,
// or *pnResult 2 when the library has no distinct font (*pwFont unchanged). 0 on failure.
int FntRequestAFCFont(const QMFMAFC& req, const AFONTREC* pRec, FONTCACHE* pCache, WORD* pwFont, int nAttr,
                      int* pnResult);
// The variant of attribute 0 to 15: 2 when the library has no distinct font, 1 when it has
// one (*pwFont is its number), 0 on failure. Small capitals (15) of a font not paired yet pair
// it with the font the library gave (FntPairSmallCaps, over the current character map).
int EngAttributeFont(int nAttr, WORD* pwFont, FONTCACHE* pCache);
// Walks the attribute bits of *pwMask from 0 to 15 (see the file); answers the bits realised.
WORD FntApplyAttributeVariants(WORD* pwFont, WORD* pwMask, BOOL fAsk, FONTCACHE* pCache);
// The font for a character class and page orientation: orientation, set and script variants.
WORD FntApplyOrientAndSetVariants(WORD wFont, int nClass, int nOrientation, FONTCACHE* pCache);
// The first character set of the installation's script: 36, 83, 165 and 130 for countries 1
// to 4, else 0.
[[nodiscard]] int FntCountryScriptSet(int nCountry);
// The country's own face by country id 0 to 5 (UTF-8, without the "@" of its vertical-writing
// name); ids out of range count as the nearest.
std::string FntCountryFaceName(int nCountry);
// The face the default font of a channel asks for (UTF-8, empty for the library's default
// face) and its size in points (0 for the library's own): kind 0 main, 1 second font.
std::string FntDefaultFaceName(int nKind, int nCountry, const char* pszLanguage, DWORD dwCompat, float* pfPoints,
                               int* pnWeight);

struct FONTENTRY;

// The last try of the substitute chain: the first actual font of the cache whose face has the
// character, or 0xFFFF when none has.
[[nodiscard]] WORD FntDocFontForChar(FONTCACHE* pCache, WCHAR16 ch);

// ---- fontlife.cpp

struct ENGFONTREF;
struct FONTLISTS;
struct FONTSIZEENTRY;
struct PFXAREA;
struct VIEWSTATE;

// The entry's face name and style name joined by a space (the style only when it is not
// empty), cut at cchMax characters; read within the pool entry's length.
void FntJoinNames(const FONTENTRY& entry, WCHAR16* pwz, int cchMax);
// The font cache over a document's font lists: lists 1 to 3 and the lists' map entries.
[[nodiscard]] FONTCACHE FntCacheOfLists(FONTLISTS* pLists);
// Packet 53, the second initial font: laid out as packet 37 (ENGFONTREF).
inline constexpr BYTE kFntSecondFontPacket = 53;
// The flags of a new packet 37 or 53: a child list (its first words: one child, the font
// packet) and 0x08.
inline constexpr BYTE kFntInitialFontFlags = 0x09;
// Rewrites packet 37 or 53 (bType) of the area with {1, font packet id, size}: the area's
// packet of that type is deleted first (dropping its use of its font packet), the new one is
// made with flags 9, and when the font packet already existed (fExisted) it gains a use for
// the new reference (a packet just made holds that use already). The new packet's id, or 0
// when it cannot be made or written (nothing is then left of it and no use was added).
DWORD FntWriteInitialFontPacket(PFXAREA* pArea, BYTE bType, const ENGFONTREF& ref, BOOL fExisted);
// The initial main font of a new document in the lists (their area holds its packets): the
// device's default font of kind 0 (size 600 when the library gives none) is listed and given
// its font packet, packet 37 is rewritten to name it, and it becomes the font in effect at
// that size (EngFontMakeCurrent, which opens, registers and measures its actual font) with its
// width records built, and it is selected for the formatter (EngSelectCurrentFont). 1, or 0
// when there is no font document, no character map, no default font or a step fails.
int FntSetupInitialFont(FONTLISTS* pLists);
// The initial second font of the document in the lists: with fFromPacket the font packet 53
// names (a size of 0 rewritten as 600, the packet listed, its actual font found or opened);
// when there is no such packet, or it cannot be read (late notice 3 then), the device's default
// font of kind 1 (at the main font's size when a load found no packet 53:
// DOCSTATE::fSecondSizeFromMain), listed with its font packet and named by a rewritten packet
// 53. Its width
// records are built and it becomes the second font (ENGSTATE::curFont2). 1, or 0 when no second
// font can be had (the second font is then as it was).
int FntSetupInitialFont2(FONTLISTS* pLists, BOOL fFromPacket);
// Reads every font packet of the lists' area into their entries again (the entries and their
// size tables emptied first) and makes the main and second fonts in effect current again by
// their font packets. 0, or 1 when a packet could not be listed or a font not be had again.
int FntReloadFontPackets(FONTLISTS* pLists);
// Everything measured again after the initial font changed or a load, for the current
// document: to the top of the text with the whole text dirty (EngMarkDirtyHere), the page
// defaults reset, the width sources dropped, the font lists emptied (FntResetFontLists) and
// their font packets read again (FntReloadFontPackets, which selects the main font again), in
// an Asian installation the second font set up again from packet 53, the scan contexts of the
// document's two views opened again, the page defaults reset once more and a whole redraw
// requested. 0, or 1 when the document has no font lists or a step failed.
int FntResetAllFonts();
// After the printer's settings changed under the current document (its print quality): every
// font measured again through both print views (FntResetAllFonts), the whole text marked for
// reformatting and redrawn, and the cursor back where it stood with the formatting refreshed
// there. Nothing without a document's font lists.
void FmtReformatForPrinter();
// Frees the font layer's width tables of the lists (they go with the lists).
void FntListsBookkeepingFree(FONTLISTS* pLists);
// Sets up the font layer's bookkeeping of new font lists: their map cache is emptied.
void FntListsBookkeepingInit(FONTLISTS* pLists);
// Builds the font of entry iFont for a size and angle: the actual font opened with the
// attribute byte and flags (FntOpenActualFont), its signature started from the entry and the
// view's device number, registered with its screen record; the size entry takes the number as
// its font id and the display font's ascent, descent and scale 100 as its metrics. 0, or 1
// when the entry cannot be read, no font can be opened or the lists cannot grow.
[[nodiscard]] int FntBuildSizeFont(FONTLISTS* pLists, WORD iFont, WORD wSize, WORD wAttrs, WORD wAngle, WORD wFlags,
                                   VIEWSTATE* pView, FONTSIZEENTRY* pOut);

// Opens the actual font of a font-list entry at a size (1/3600 inch; 0 is 600) and angle: the
// library descriptor from the entry's names (face, then a space and the style when it has one,
// at most 128 characters) and its 22 header bytes; the named font, else the best fit. Fills
// *pOut with its variants reset. 1, or 0 when no font could be opened.
int FntOpenActualFont(const FONTENTRY& entry, WORD wSize, WORD wValue, WORD wAngle, AFONTREC* pOut, int nExtra);
// Fills a font-list entry from a library font: its descriptor's 22 bytes and its face and style
// names interned in the string pool (two empty texts after them), no packet, no sizes. 1, or 0
// when there is no font or the pool cannot take the names.
int FntDescFromActualFont(FONTENTRY* pEntry, CActualFont* pFont);
// The default font of a channel (kind 0 main, 1 second) on the current font document: the
// printer's stored default font of that kind when it has one, else the country's face
// (FntDefaultFaceName). Fills *pEntry (FntDescFromActualFont) and *pwSize (1/3600 inch) and
// answers the library font, or null.
CActualFont* FntGetDefaultFont(FONTENTRY* pEntry, WORD* pwSize, int nKind);
// Deletes the library font of every actual and screen record, frees every width table and
// empties the lists and the map cache.
void FntFreeFontLists(FONTCACHE* pCache);
// Empties the lists for a reformat: the width tables freed, and the font document's fonts
// deleted (DspDeleteDocumentFonts) unless another document shares it, whose fonts then stay
// and only this cache's own fonts go.
void FntResetFontLists(FONTCACHE* pCache);

// printcmds.h: the print-setting commands that macros use to read and change the print settings,
// the program's own print settings in the engine state (print quality, ink colour, output bins),
// and the hand-over of a chosen font to the settings object.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

class CQMToken;

// A text parameter of a command as 8-bit text: an 8-bit text as it is, a 16-bit one converted;
// false when parameter i is not set or is no text.
bool CmdTextParam(const CQMToken& tok, UINT i, std::string* ps);

// Bits of ENGSTATE::bPrintQuality: text quality in bits 0-1, graphics quality in bits 4-5.
inline constexpr BYTE kPrnTextQualityMask = 0x03;
inline constexpr BYTE kPrnGraphicsQualityMask = 0x30;
inline constexpr int kPrnGraphicsQualityShift = 4;
// Bits of ENGSTATE::bOutputBins.
inline constexpr BYTE kPrnOutSorted = 0x01;
inline constexpr BYTE kPrnOutGrouped = 0x02;
inline constexpr BYTE kPrnOutJogger = 0x04;
inline constexpr BYTE kPrnOutBins = 0x30;
inline constexpr BYTE kPrnOutNone = 64;   // the whole byte: no output option

// The font a font dialog chose, as PrnSetBlock405 hands it on.
struct PRNFONTCHOICE {
    char szFace[64];        // 8-bit, zero-terminated
    char szStyle[64];
    LONG alAttributes[2];   // two attribute values of the dialog's record
    DWORD adwValues[4];     // four 32-bit values of the dialog's record
};
// Where PrnSetBlock405 puts them in its 405-byte block (the rest is 0).
inline constexpr size_t kPrnBlockFaceAt = 0;
inline constexpr size_t kPrnBlockStyleAt = 128;
inline constexpr size_t kPrnBlockAttributesAt = 256;   // two 32-bit values
inline constexpr size_t kPrnBlockValuesAt = 264;       // four 32-bit values

// Copies the chosen font into a 405-byte block and hands selector, length, block and an out
// result to the settings object's SetBlock; answers that result (-96 with no settings object).
LONG PrnSetBlock405(const PRNFONTCHOICE& font, LONG nSelector);

// The print quality byte from a resolution's quality (0 to 3): the text quality takes it, and
// so does the graphics quality unless graphics are left out (fGraphicsOff); both are cleared first.
void PrnSetResolutionQuality(LONG lQuality, LONG fGraphicsOff);
// The print device takes the print quality and the document is formatted again for the printer.
void PrnApplyPrintQuality();
// The commands (query and set: the result is set to the current value first; one set parameter
// is then applied; 0 when the setter succeeded, else -96).
int PrintAction(CQMToken* pToken);                 // 34210
int PrintResolutionDpiX(CQMToken* pToken);         // 34211
int PrintResolutionDpiY(CQMToken* pToken);         // 34212
int PrintInColor(CQMToken* pToken);                // 34213
int PrintSourceFileName(CQMToken* pToken);         // 34214
int PrintAdvancedRangeData(CQMToken* pToken);      // 34215
int PrintSettings(CQMToken* pToken);               // 34217
int PrintUseTwoSidedDocCodes(CQMToken* pToken);    // 34221
int PrintBooklet(CQMToken* pToken);                // 34222
int PrintInReverseOrder(CQMToken* pToken);         // 34223
int PrintImageOffset(CQMToken* pToken);            // 34224
int PrintImageBinding(CQMToken* pToken);           // 34225
int PrintTwoSided(CQMToken* pToken);               // 34226
int PrintGraphically(CQMToken* pToken);            // 34227
int PrintDestination(CQMToken* pToken);            // 34228
int PrintSortOrder(CQMToken* pToken);              // 34229
int PrintCopies(CQMToken* pToken);                 // 34230
int PrintWithDocumentSummary(CQMToken* pToken);    // 34231
int PrintGraphics(CQMToken* pToken);               // 34232
int PrintResolution(CQMToken* pToken);             // 34233
int PrintRangeTo(CQMToken* pToken);                // 34234
int PrintRangeFrom(CQMToken* pToken);              // 34235
// Product commands.
int PrintInkColor(CQMToken* pToken);               // 245
int OutputOption(CQMToken* pToken);                // 246
int OutputOptionsOffsetJogger(CQMToken* pToken);   // 247
int PrintTextQuality(CQMToken* pToken);            // 254
int PrintGraphicsQuality(CQMToken* pToken);        // 255
int PrnSetCopiesProduct(CQMToken* pToken);         // 256
int PrintCopiesBy(CQMToken* pToken);               // 257

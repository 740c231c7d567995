// proofrun.h: the proofing run as the engine's proofing steps read and write it, and the
// proofing layer's answers to those steps.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

struct CODEREADER;

// A converter turns codes read through a CODEREADER into the text the writing tools read, one
// unit (a byte for ANSI text, a 16-bit word for the document's own text) at a time.
class PrfConverter {
public:
    virtual ~PrfConverter() = default;
    // Converts codes from r into pBuf, at most cRoom units: answers a result code (kPrfCvt*),
    // the units written and a flags word (kPrfCvtFlagPair; for kPrfCvtState a kind and a
    // serial, PrfCvtStateFlags).
    virtual int Convert(CODEREADER* r, void* pBuf, UINT cRoom, UINT* pcWritten, DWORD* pdwFlags) = 0;
    // Bytes of one unit.
    virtual UINT UnitSize() const = 0;
};

// Result codes of PrfConverter::Convert and what the engine does with each.
enum : int {
    kPrfCvtText = 0,          // units written
    kPrfCvtLast = 1,          // finish; the units of the step are dropped outside step kind 25
    kPrfCvtEnd = 2,           // finish
    kPrfCvtMore = 3,          // units written
    kPrfCvtFull = 4,          // finish
    kPrfCvtSkip = 5,          // go on
    kPrfCvtRestart = 6,       // the count starts again
    kPrfCvtStop = 7,          // finish
    kPrfCvtPairRegion = 8,    // with flags bit 0x01: the cursor leaves the paired region
    kPrfCvtState = 9,         // a state code: the flags carry its kind and serial
    kPrfCvtRegion11D4 = 10,   // the cursor walks over the 0x11D4 regions
};
inline constexpr DWORD kPrfCvtFlagPair = 0x01;
// The flags of a kPrfCvtState answer: the state code's kind in the low byte and its serial in
// the high word (a 16-bit flags word could not carry both).
constexpr DWORD PrfCvtStateFlags(BYTE bKind, WORD wSerial)
{
    return DWORD(bKind) | (DWORD(wSerial) << 16);
}
constexpr BYTE PrfCvtStateKind(DWORD dwFlags)
{
    return BYTE(dwFlags & 0xFF);
}
constexpr WORD PrfCvtStateSerial(DWORD dwFlags)
{
    return WORD(dwFlags >> 16);
}

// The proofing run record (the fields the engine reads and writes).
struct PRFRUN {
    BYTE bTools;               // the run's tools mask
    BYTE bState;               // the run's state mask
    WORD awSerial[2];          // the stored-serials pair
    BYTE fBusy;                // the run has written codes
    BYTE fNoWrite;             // the run may not write
    WORD wOptions;             // its low two bits are the run's tools when the mask is empty
    WORD wTextKind;            // 4 ANSI text, 16 the document's own text
    WORD wStatus;              // 9 done, 0 open
    BYTE fSubDocStep;          // the sub-document step flag
    WORD cSubDocSteps;         // and its counter
    BYTE fSecondCall;          // the box step's second call is due
    BYTE fBoxFlag;             // the box flag
    WORD wCursorMode;          // 1 by line, other values by word
    WORD cWords;               // the engine's word counter, copied at the run's start
    PrfConverter* pCvt;        // made from wTextKind at the run's start; the run owns it
    BYTE hMark;                // the run's marker (flag 0x40); 0 when none
    BYTE fMoved;               // the run's marker was moved to the reader's offset
    WORD wLanguage;            // the engine's language value, taken at each fill
    UINT cResult;              // the units of the last fill
    UINT cWordLength;          // the word length of the last context fill
};

// PRFRUN::wStatus.
inline constexpr WORD kPrfRunOpen = 0;
inline constexpr WORD kPrfRunDone = 9;

// What the stand-ins answer; tests set it.
struct PRFRUNSEAMS {
    int iCloseStretch;         // PrfCloseStretch's answer
    int iPageDialog;           // PrfPageDialog's answer
};

// One answer of the stand-in converter: it reads up to cbRead bytes (stopping at the end of the
// text), copies them into the buffer as far as the room goes, and answers iResult with dwFlags.
struct PRFCVTSTEP {
    int iResult;
    UINT cbRead;
    DWORD dwFlags;
};
// The stand-in converter's script; past its last answer the converter answers kPrfCvtEnd.
// Tests set it; every converter made reads it from its first row on.
extern std::vector<PRFCVTSTEP> g_prfCvtScript;
// Text kinds a converter is made for.
inline constexpr WORD kPrfTextAnsi = 4;
inline constexpr WORD kPrfTextOwn = 16;
// SEAM: makes the converter of a text kind (pwCvtAnsi for 4, pwCvtQmWord for 16; null for any
// other). The stand-in records the call and makes a converter that answers g_prfCvtScript with
// byte units; the proofing subsystem's converters will turn codes into the tools' text.
PrfConverter* PrfCreateConverter(WORD wTextKind);
extern PRFRUNSEAMS g_prfRunSeams;

// SEAM: the proofing layer closes the stretch at the cursor for the run; 0 when the engine is to
// skip codes on. The stand-in records the call and answers iCloseStretch.
int PrfCloseStretch(PRFRUN* pRun);
// SEAM: tells the proofing layer the run's mask at a box the run steps into; the stand-in
// records the call.
void PrfTellBoxMask(PRFRUN* pRun);
// SEAM: the proofing layer takes the run once the engine has set it up; the stand-in records the
// run's state mask.
void PrfRunTake(PRFRUN* pRun);
// SEAM: the proofing layer takes a serial of a kind 0 state code the scan met for a run that
// writes; the stand-in records the serial.
void PrfTakeSerial(PRFRUN* pRun, WORD wSerial);
// SEAM: the proofing layer takes the text offset of a kind 3 state code the scan met for a busy
// run; the stand-in records the offset.
void PrfTakePosition(PRFRUN* pRun, DWORD dwOffset);
// SEAM: asks the user for a number of pages in the writing-tools page dialog: the number, 0, or
// a negative answer when cancelled. The stand-in records the call and answers iPageDialog.
int PrfPageDialog(PRFRUN* pRun);

// proofrunrec.h: the proofing run record and its converter, as the engine's proofing steps read
// and write them: plain records over the platform, below the proofing layer that answers the
// steps (tools/proofrun.h).
#pragma once

#include "platform/win/wintypes.h"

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

// Text kinds a converter is made for.
inline constexpr WORD kPrfTextAnsi = 4;
inline constexpr WORD kPrfTextOwn = 16;

// prfrequest.h: the records through which the formatter asks the proofing component: the shared
// request block with its request numbers and answer flags, and the component's word converter.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// The shared proofing request block: the request number, the text asked about and what the
// component answers.
struct PRFREQUEST {
    WORD wRequest;             // kPrfRequestBounds or kPrfRequestOrdinal
    LPCWSTR16 pwzWord;         // the text asked about
    int cchWord;               // its length in characters
    int nOption;               // request 21: the bounds option
    int iStart, iEnd;          // request 21: the range asked about
    int iStartOut, iEndOut;    // request 21: the word's bounds found
    int nKind;                 // request 54: the check's kind
    int anArgs[4];             // request 54: its four arguments
    WORD wFlags;               // request 54: answer flags; 0x01 an ordinal suffix
    WORD wResult;              // the result word
    WCHAR16 achAround[7];      // request 56: four characters before the insertion point, three after
    DWORD dwAnswer;            // request 56: answer flags (kPrfAround*)
};
inline constexpr WORD kPrfRequestBounds = 21;
inline constexpr WORD kPrfRequestOrdinal = 54;
inline constexpr WORD kPrfRequestAround = 56;
// Answer flags of request 56.
inline constexpr DWORD kPrfAroundSentenceEnd = 0x80;      // a sentence ends before the spaces
inline constexpr DWORD kPrfAroundReplace = 0x20000;       // the word before is in the replacement list
inline constexpr DWORD kPrfAroundNoReplace = 0x80000;     // ... but is not to be replaced now
using PRFREQUESTPROC = void (*)(PRFREQUEST* pRequest);

// The proofing component's word converter: converts up to cchSrc source characters into pOut
// (cbOut bytes), writing how many it used to *pcchUsed; answers the bytes written, 0 when it
// cannot go on. A converter of kind kPrfConverterWide writes 16-bit characters, others 8-bit
// text in the platform's code page.
struct PRFCONVERTER;
using PRFCONVERTPROC = int (*)(const PRFCONVERTER* pConverter, LPCWSTR16 pwzSrc, int cchSrc, BYTE* pOut, int cbOut,
                               int* pcchUsed);
struct PRFCONVERTER {
    int nKind;
    PRFCONVERTPROC pfnConvert;
};
inline constexpr int kPrfConverterWide = 4;

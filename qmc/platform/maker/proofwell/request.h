// request.h: the request block the program exchanges with the writing tools' loader libraries
// (the hyphenation module's "HY_RQHandler" and the language module's "CC_RQHandler"), and the
// requests each of them serves.
#pragma once

#include "platform/win/wintypes.h"

// The requests both entries know.
enum : WORD {
    kHyRequestWorkSize = 0,
    kHyRequestOpen = 1,
    kHyRequestClose = 3,
    kHyRequestHyphenate = 9,      // the hyphenation module only
};

// The language module's class queries ("CC_RQHandler"). Each takes pInput (the characters) and
// writes its 32-bit answer to pOutput (a DWORD); the result word is 0 when it answered.
enum : WORD {
    kLngRequestCharClass = 36,    // pInput: one character; the class of the character alone
    kLngRequestSpaceRule = 37,    // no input; 1 when the language sets its words apart by spaces
    kLngRequestBoundary = 38,     // pInput: seven characters; the boundary between the 4th and 5th
    kLngRequestCharPair = 39,     // pInput: seven characters; the class of the 5th among the others
    kLngRequestTypingCheck = 41,  // pInput: seven characters around typed text; answers 0
};

// A text record of the open request: a 16-bit 0, then the text.
struct HYTEXTREC {
    WORD wZero;
    char* psz;
};

// One request to a module: a record between the program and a component of the same process,
// so its fields keep their order and take the native widths.
struct HYREQUEST {
    WORD wCode;           // the request in, the result out (0 = success)
    void* pWork;          // the module's work area; request 0 answers its size in the low 16 bits
    const void* pInput;   // request 9: the word; request 1: HYTEXTREC with a copy of the folder;
                          // the class queries: their characters
    WORD wValue1;         // request 9: the engine's first hyphenation value (inner limit)
    WORD wValue2;         // request 9: the engine's second hyphenation value (outer limit)
    LPCSTR pszFolder;     // request 1: the module's folder
    void* pOutput;        // request 9: the result; request 1: HYTEXTREC with a buffer for a file
                          // name; the class queries: the DWORD answer
    WORD wLanguage;       // request 1: the language code packed (first letter low); request 9: 60
};
using HYRQPROC = void (*)(HYREQUEST* pRequest);

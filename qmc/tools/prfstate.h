// prfstate.h: the program's proofing state as the engaging of tools on demand reads and writes
// it, the request for tools to the proofing component, and the tools' host with its registry
// key.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>

class CSysRegKey;

// Tool bits of the on-demand set and the requested-tools byte.
inline constexpr BYTE kPrfToolSpeller = 0x01;
inline constexpr BYTE kPrfToolGrammar = 0x02;
inline constexpr BYTE kPrfToolThesaurus = 0x04;
inline constexpr BYTE kPrfToolVuvuvIvovevo = 0x08;
// The prompt buffer's size in bytes.
inline constexpr size_t kPrfPromptBufferSize = 1024;

// SEAM: the fields of the proofing state that the engaging of tools reads and writes; the
// proofing tools will keep the rest of the record (pending checks, the engine object's use).
struct PRFSTATE {
    BYTE bBackground;          // background checks: 0x01 spelling, 0x02 grammar as you go
    BYTE bOnDemand;            // kPrfTool* engaged for use on demand
    void* pEngine;             // the proofing component's engine object, null until requested
    BYTE* pPromptBuffer;       // kPrfPromptBufferSize bytes (new[]) for the prompt lookups, or null
    BYTE bRequested;           // the on-demand bits already asked for under wLanguageStamp
    WORD wLanguageStamp;       // the language code under which bRequested holds
};
extern PRFSTATE g_prfState;

// What the request stand-in answers; tests set it.
struct PRFTOOLSEAMS {
    int nRequestAnswer;        // 0 granted, else the component's 16-bit failure code
    int cRequests;             // requests made
    BYTE bLastOnDemand;        // the on-demand set of the last request
};
extern PRFTOOLSEAMS g_prfToolSeams;

// SEAM: asks the proofing component for every tool the state needs (its on-demand and
// background bits) under the current language; 0 when granted. The stand-in counts the request
// and answers g_prfToolSeams.nRequestAnswer; the proofing tools will load the component's engine
// object and hand it the request word.
int PrfRequestProofTools(PRFSTATE* pState);

// SEAM: the proofing tools' host as its loading uses it: the key object of the tools' registry
// key, or null. The proofing tools will keep their component and dialect tables in it.
struct PRFTOOLSHOST {
    CSysRegKey* pKey;
};

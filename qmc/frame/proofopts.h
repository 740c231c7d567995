// proofopts.h: the opening of the proofing tools' registry key and the engaging of tools for use
// on demand (the prompt list, the text's context menu, correction while typing).
#pragma once

#include "platform/win/wintypes.h"

struct PRFSTATE;
struct PRFTOOLSHOST;

// Opens "HKEY_CURRENT_USER\Software\Tavix\Quillmark\10" (access 0x2001F) and from it the sub-key
// "Proofwell" into the host's key object (created when missing; a key the host held before is
// closed first), then closes the parent. 1 when the host now holds a key object, else 0.
int PrfOpenProofwellKey(PRFTOOLSHOST* pHost);

// Engages the tools bTools (kPrfTool* bits) for use on demand and makes sure the proofing
// component was asked for them under the current language (g_eng.wDocLanguage): a language
// other than the state's stamp forgets what was asked; the bits join the on-demand set, and a
// prompt buffer is made when the set is non-empty and none is held (CMemoryException when it
// cannot be). Bits 0, or bits all asked for already, answer 0 without asking and without
// touching the window in front. Otherwise the tools are requested: on success the stamp takes
// the language and the window that was in front comes back when another came forward meanwhile
// (0); on failure the passed bits leave the on-demand set and the requested byte (so a later
// call asks again) and the request's code is the answer.
int PrfEnableAutoProofOptions(PRFSTATE* pState, BYTE bTools);

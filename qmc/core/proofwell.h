// proofwell.h: the writing-tools library of the current language, as the engine asks for it,
// and the embedded objects re-established at their markers.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct APPPROOFWELL {
    int iLoadAnswer = 1;       // AppLoadProofwell's answer: 0 the library is there
};
extern APPPROOFWELL g_appProofwell;

// SEAM: loads the writing-tools library of the current language on first use; 0 when it is
// there. The stand-in loads nothing and answers g_appProofwell.iLoadAnswer ("not there" unless a
// test says otherwise).
[[nodiscard]] int AppLoadProofwell();
// SEAM: re-establishes each entry of the document's embedded-object list at its marker. The
// list is empty until embedded objects exist, so the stand-in only records its call.
void EngRunAtMark();

// varlookup.h: the style of a document variable, as the style commands look it up.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

inline constexpr WORD kStyNoticeNoVariable = 0x509E;

// What the stand-in answers; tests set it.
struct STYVARSEAMS {
    WORD wNotice = kStyNoticeNoVariable;   // 0: found, with wId
    WORD wId = 0;
};
extern STYVARSEAMS g_styVarSeams;

// SEAM: looks up the document variable pwzName and answers 0 with its style's packet id in *pwId,
// or the lookup's notice (0x509E no such variable). The document variables will search their
// packets; the stand-in answers g_styVarSeams and records the call.
[[nodiscard]] WORD StyVarLookup(LPCWSTR16 pwzName, WORD* pwId);

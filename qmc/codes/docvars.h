// docvars.h: document variables: named pieces of content kept as style packets of their own kind
// (type '0', descriptor flag 0x80), found by name apart from the styles.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

inline constexpr WORD kStyNoticeNoVariable = 0x509E;
// The descriptor flag that makes a style packet a variable, and the kind a variable has.
inline constexpr BYTE kStyVarFlag = 0x80;
inline constexpr BYTE kStyVarKind = 2;

// Whether packet wId of the bound area is a variable: a type '0' packet whose descriptor's flag
// byte has kStyVarFlag. FALSE for a missing packet or one too short to hold the byte.
[[nodiscard]] BOOL StyVarIsVariable(WORD wId);
// The first variable (lowest id) whose cached name equals pwzName, case ignored; 0 when none (or
// no area is bound, or the name is null or empty).
[[nodiscard]] WORD StyVarFindByName(LPCWSTR16 pwzName);
// Looks up variable pwzName: 0 with its packet id in *pwId, or kStyNoticeNoVariable with *pwId 0.
[[nodiscard]] WORD StyVarLookup(LPCWSTR16 pwzName, WORD* pwId);
// 1 when pwzName names a variable, else 0.
[[nodiscard]] int StyVarExists(LPCWSTR16 pwzName);

// outlineapply.h: the OutlineApply command: an outline definition applied at the cursor (selected
// by OutlineStyleSelect, the paragraph numbered by OutlineParagraphNumber) or over a selection.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

class CQMToken;

// OutlineApply's parameters.
enum : UINT {
    kOutlineApplyName = 0,
    kOutlineApplySysOrUser = 1,
    kOutlineApplySystemStyle = 2,
    kOutlineApplyCreateOrResume = 3,
    kOutlineApplyPrompt = 4,
    kOutlineApplyTabEvery = 5,
};
// The tab-set code: group 0xD3, subgroup 4; relative to the left margin; at most 40 stops.
inline constexpr BYTE kTabSetGroup = 0xD3;
inline constexpr BYTE kTabSetSubgroup = 0x04;
inline constexpr BYTE kTabSetRelative = 1;
inline constexpr size_t kTabSetMaxStops = 40;

// The data of a tab-set code with plain left stops at every multiple of wStep (the step itself
// first) while the position stays below 0xFFFF, at most 40: flag 0, origin relative, left margin
// 0, the count, then {type 0, position} each. No stops for a step of 0.
std::vector<BYTE> EngTabSetEvery(WORD wStep);
// The positions of those stops: every multiple of lStep (the step itself first) below lLimit, at
// most 40, in order. None for a step below 1.
std::vector<LONG> EngTabStopsEvery(LONG lStep, LONG lLimit);

// Sends OutlineStyleSelect for the definition OutlineApply's token names: by number (the
// SystemStyleId) with SysOrUser set, else by the OutlineName.
void EngSendOutlineStyleSelect(CQMToken* pToken);

// Bits of EdtOutlineResolve's answer.
inline constexpr int kEdtOutlineFound = 0x01;
inline constexpr int kEdtOutlineChanged = 0x04;   // the document's styles changed
// Whether the outline definition OutlineApply's parameters name exists in the bound area: by the
// packed SystemStyleId with SysOrUser set, else by the OutlineName. A system definition the
// document lacks is added from its defaults (kEdtOutlineChanged then). 0 when there is no such
// definition or the name is another kind of style.
[[nodiscard]] int EdtOutlineResolve(CQMToken* pToken);

// OutlineApply (0x0424): resolves the definition (EdtOutlineResolve; 0 fails with -96; bit 0x04
// marks the document's styles changed). Without a selection, or with CreateOrResume 2: a TabEvery
// measure above 0 first inserts a tab-set code of stops at that step before the cursor; then
// OutlineStyleSelect is sent (the SystemStyleId as an integer with SysOrUser set, else the
// OutlineName), and OutlineParagraphNumber. With a selection, its two ends in order, as markers
// with gravity, get the definition over the range (EdtApplyStyleBetweenMarks) and are freed.
int OutlineApply(CQMToken* pToken);

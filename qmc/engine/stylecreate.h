// stylecreate.h: the creation of a system style the document lacks, from the templates or from
// its built-in definition, with the system styles its codes refer to.
#pragma once

#include "platform/win/wintypes.h"

struct STYRECORD;
struct PFXSYSSTYLE;

// The code through which a style's codes refer to another system style; the number is its
// third data byte, 255 for none.
inline constexpr BYTE kPfxStyleRefGroup = 0xDD;
inline constexpr BYTE kPfxStyleRefSubgroup = 0x0A;
inline constexpr BYTE kPfxStyleRefNone = 0xFF;
// The system outline definition that gets flag 0x04 outside the alternative defaults.
inline constexpr UINT kPfxOutlineNumberedDefault = 51;
inline constexpr BYTE kPfxOutlineFlagNumbered = 0x04;
// More referred styles than this in one style's codes are not followed.
inline constexpr int kPfxStyleMaxRefs = 64;
// No descriptor for the number.
inline constexpr int kPfxErrNoDescriptor = 1;

// Makes the system style of a number that the document lacks: the style found by number gives
// 0 at once; else one of the templates', else one built from its descriptor (an outline
// definition from the styles subsystem's defaults). Then the default styles are made known and
// the notices queued meanwhile dropped. The chained-creation id is cleared on entry unless
// nNested, and on every exit; the document's prefix-change flags come back as they were. 0 with
// the id, kPfxErrNoDescriptor, or the writer's error.
int PfxStyleCreateSystem(BYTE bNumber, WORD* pwId, int nNested);

// Builds a style from its descriptor: kind, flags, the packed number as both names, the built-in
// codes of its first two sections, written under the chained-creation id. With flag 0x20 every
// system style its codes refer to (0x0ADD codes) that the document lacks is made the same way,
// the last found first. Then the refresh marks are set and the style refreshed (the id is
// cleared when the walk fails). 0 with the id, or the writer's error.
int PfxStyleFromDescriptor(STYRECORD* pRec, const PFXSYSSTYLE* pDesc, WORD* pwId);

// outlinedef.h: making an outline definition the one in force.
#pragma once

#include "platform/win/wintypes.h"

// Makes the outline definition of a definition code current: its ten packet ids (pIds, 20
// bytes; fewer are taken as 0) become the definition in force, and its 20 data bytes from
// offset 2 (pData, cbData bytes; missing ones are 0) the outline words, the paragraph-number
// byte and the level styles in force; the definition's packet (the first id) becomes the
// engine's current outline (EngSetCurrentOutline), which the outline commands read.
void EngApplyOutlineDefinition(const BYTE* pIds, UINT cbIds, const BYTE* pData, UINT cbData);

// outlinerange.h: an outline definition applied over a range of paragraphs.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The outline definition that OutlineApply's token names (parameter 0, or with SysOrUser the
// SystemStyleId) over the paragraphs from marker hFirst to marker hLast (hFirst first in the
// text): the definition goes in at the start of the first paragraph (OutlineStyleSelect), then
// each paragraph that starts before hLast is numbered from its start (OutlineParagraphNumber),
// both sent as tokens so that a macro records them. The selection is ended and the cursor goes
// to hFirst. nFlag is 0 from OutlineApply; any other value leaves the numbering out, the
// definition alone going in. Nothing happens without a text or with markers not in use.
void EdtApplyStyleBetweenMarks(CQMToken* pToken, BYTE hFirst, BYTE hLast, int nFlag);

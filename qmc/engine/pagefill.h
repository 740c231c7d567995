// pagefill.h: the engine's part in a new page record: filled from the page definition in force
// with the running values carried on from the page before, then placed as a logical page of its
// sheet.
#pragma once

#include "platform/win/wintypes.h"

struct DSPPAGE;

// The paper a document without a page definition is laid out on, 1/1200 inch.
inline constexpr WORD kEngDefaultPaperWidth = 10200;
inline constexpr WORD kEngDefaultPaperHeight = 13200;
// The left margin of a page whose settings give none (1/1200 inch).
inline constexpr WORD kEngDefaultLeftMargin = 1200;

// Fills *pPage for page index wIndex, which is also its pageId: the paper and page size from the
// page definition in force (the default paper when it gives none), the margins and the
// page-number position in force, the running values of pPrev carried on (the page numbers one
// higher, the setup alignment), the odd page bit, no areas and no border; then the label cell,
// the subdivided cell and the binding offset (format/handlers/labels.h), the page areas and the
// limits for placing boxes.
void EngPageRecordFill(DSPPAGE* pPage, const DSPPAGE* pPrev, WORD wIndex);
// Flags the page centred (kDp2Centred) as it opens when the centring of every page is on, else
// clears the flag: the centring codes on the page flag it again as the formatter meets them.
void EngPageCentringAtStart(DSPPAGE* pPage);
// The page's vertical limits for placing boxes (topLimit, bottomLimit): its body, from its top
// to the line above its bottom.
void EngPageBoxLimits(DSPPAGE* pPage);
// Sets up an appended page record: EngPageRecordFill, then its alignment byte.
void EngPageSetup(DSPPAGE* pPage, const DSPPAGE* pPrev, WORD wIndex, BYTE bAlign);
// Moves the definition fields of a fresh fill (EngPageRecordFill) into *pPage: the paper and page
// sizes, the offsets and binding, the areas' and body's measures, the margins, the page-number
// position, the edge bits and the binding edge. The lines, lists and boxes formatting added stay.
void EngPageTakeDefinition(DSPPAGE* pPage, const DSPPAGE& fresh);

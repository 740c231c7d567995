// upkeep.h: keeping the boxes' renderings in step with what their pictures show.
#pragma once

struct BOXATTRS;
struct BOXINST;

// Clears the rendering-valid bit of the attributes' display word and lets their rendering cache
// go; the cached layout is left alone. Null is allowed.
void BoxDropAttrsRendering(BOXATTRS* pAttrs);
// The same for a box's working attributes. Null is allowed.
void BoxDropRendering(BOXINST* pBox);
// Runs pfnOperation on every taken-up box of the box list, from its head, whose picture holds
// formatted text: text content (a box's own or linked), or a caption with a number style. Boxes
// not taken up are skipped.
void BoxForEachFormattedBox(void (*pfnOperation)(BOXINST* pBox));
// What the display settings that change how text is drawn (symbols, their kinds, guidelines)
// run when they change: every box holding formatted text loses its rendering and is drawn again.
void BoxDropFormattedRenderings();

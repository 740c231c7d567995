// upkeep.h: keeping the boxes' renderings in step with what their pictures show, and the
// document's controls with the view's scrolling.
#pragma once

#include "platform/win/wintypes.h"

struct BOXATTRS;
struct BOXINST;
struct VIEWSTATE;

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
// The view scrolled by lHorizontal and lVertical document units: with a control list in the
// current document, each amount's size in the view's screen units (the horizontal one divided by
// the view's unit with rounding, the vertical one by the vertical pixel conversion) goes to the
// list's ScrollControls, negated for an amount of 0 or more, so that the controls move opposite
// to the scroll. Without a view or a control list nothing happens.
void BoxScrollControls(const VIEWSTATE* pView, LONG lHorizontal, LONG lVertical);

// shapeseams.h: the redraw of a box whose shape was edited in place, until the box engine
// redraws it through the window's display object.
#pragma once

// SEAM: redraws the box whose shape was edited through the window's display object; records the
// call until the box engine lands.
void BoxRedrawEditedBox();

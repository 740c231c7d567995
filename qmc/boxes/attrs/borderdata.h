// borderdata.h: the border records' life (BORDERDATA, BORDEREDIT: boxes/attrs/borderrecord.h),
// the begin and end of border edits and the reading of border style packets.
#pragma once

#include "boxes/attrs/borderrecord.h"
#include "engine/tokenparam.h"
#include "platform/win/wintypes.h"

// A new zeroed edit record from the engine heap; null when the heap is exhausted.
[[nodiscard]] BORDEREDIT* BoxNewBorderEdit();
// A new zeroed border record; null when the heap is exhausted.
[[nodiscard]] BORDERDATA* BoxNewBorderData();
// Frees a border record and its name; null is allowed.
void BoxFreeBorderData(BORDERDATA* pData);
// Frees an edit record with its border record; null is allowed.
void BoxFreeBorderEdit(BORDEREDIT* pEdit);
// Gives a new style's record its defaults: four sides with predefined line style 0, mask 0x0F,
// black colours at shading 100, shadow 120 both ways, no spacing, square corners, and the name
// (the record takes the text; rest size 39 plus the name's length for a real name).
void BoxBorderDataDefaults(BORDERDATA* pData, const ENGCOUNTEDTEXT& name);

// Reads border style packet wId of the bound area into a new record: null for id 0, a missing
// packet, one whose counts or sizes run past its end, or no memory. A packet that ends before
// the shadow's vertical size gives the size both ways.
[[nodiscard]] BORDERDATA* BoxReadBorderStyle(WORD wId);

// Begins a border edit of kind bKind: a begin of the current edit's class ends it first; a begin
// of the other class keeps the current one as the saved edit. Answers the new current edit,
// or null when a saved edit already exists or memory runs out.
BORDEREDIT* BoxBeginBorderEdit(BYTE bKind);
// Ends the current edit when bKind is of its class (its record freed); the saved edit, if any,
// becomes current again with its kind. Nothing for a kind of the other class.
void BoxEndBorderEdit(BYTE bKind);
// Begins an edit of kind bKind and loads style wId into it (BoxLoadBorderData). A non-zero id that
// yields no data ends the edit again. Answers the edit, or null.
BORDEREDIT* BoxBeginBorderEditWithStyle(BYTE bKind, WORD wId);
// Loads the data of border style wId into the edit (its old data freed), clears the extents,
// stores the id and computes the extents. 0, or 1 when a non-zero id yields no data.
int BoxLoadBorderData(BORDEREDIT* pEdit, WORD wId);

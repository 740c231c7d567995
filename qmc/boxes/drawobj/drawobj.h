// drawobj.h: the drawing-object family of a box (DRAWOBJATTR): its kind table, defaults, stored
// override form and overlay, its commands, check and queries, the pushing of its values into the
// live shape; and the shape's regeneration into the box's QMG2 picture, the reading of a stored
// shape back and the fitting of box and shape to each other (regen.cpp).
#pragma once

#include "boxes/drawobj/drawobjattr.h"
#include "boxes/families/boxstream.h"
#include "platform/maker/vgx/gimatrix.h"
#include "platform/win/wintypes.h"

class IBoxShapeObject;
struct BOXATTRS;
struct BOXINST;
class CQMToken;
struct TOKENPARAM;
struct WFILE;

// ---- The record ----
// The kind of an ObjectImageCreate type: 0 -> 155; 2, 6 -> 106; 3 -> 109; 4 -> 167; 5 -> 192;
// 7 -> 166; 8 -> 165; 85 to 126 and 128 to 282 -> 85 (a library shape of type less 85); others 127.
[[nodiscard]] BYTE DrawObjKindFromType(LONG lType);
// The defaults: mask 0x8228, kind 127, line width 12, fill change byte 0xC0 with a fill record
// whose background is (0, 158, 158, 0), shadow 120 by 120 in (128, 128, 128, 0), inner size 1140
// by 1140, origin (-30, -30), outer size 1200 by 1200; no points, shape data or shape. The style
// name plays no part.
void DrawObjReset(DRAWOBJATTR* pRec);
// ObjectImageCreate's values: mask 0x8208 (0x9208 with fill change 0xC0 for kinds 3 and up), the
// kind from parameter 0, and with a second parameter the create value (mask 0x4000).
void DrawObjInitFromCreate(DRAWOBJATTR* pRec, const CQMToken& tok, int cParams);
// The override section: u16 length, the mask, the groups from 0x8000 down (the 0x0008 group as
// its empty form, u16 2 and u16 0); u16 0 when the mask is 0.
void DrawObjWriteOverrides(const DRAWOBJATTR& rec, BOXWRITER& w);
[[nodiscard]] size_t DrawObjOverrideSize(const DRAWOBJATTR& rec);
// Reads the section over the record (the 0x0008 group in its full form). Without group 0x0040
// the shadow defaults come back, without 0x0200 the line width is 12. Throws kBoxErrDamaged for a
// section past its bytes.
void DrawObjReadOverrides(DRAWOBJATTR* pRec, BOXREADER& r);
// The shadow's defaults: 120 by 120 in (128, 128, 128, 0), flag 0; the location stays.
void DrawObjRestoreShadowDefaults(DRAWOBJATTR* pRec);
// Copies the groups the source's mask names; the target takes the source's mask.
void DrawObjOverlay(DRAWOBJATTR* pDst, const DRAWOBJATTR& src);

// ---- Commands, check and queries ----
// The family's commands on the current box's working record (pAttrs its working attributes).
// Answers 0.
int DrawObjApplyCommand(BOXATTRS* pAttrs, CQMToken* pToken);
// 0 accepts, 1 refuses.
[[nodiscard]] int DrawObjValidateCommand(const DRAWOBJATTR& rec, const CQMToken& tok);
// The family's queries: a new cell array, or null with *pnCount 0.
TOKENPARAM* DrawObjQuery(const DRAWOBJATTR& rec, WORD wNumber, int* pnCount);
// Pushes the groups of wChange (0: all and the geometry) into the live shape; nothing without one.
void DrawObjApplyToShape(DRAWOBJATTR* pRec, WORD wChange);
// Whether the live shape can take a line: a closed shape with its fill on. 0 without a shape.
[[nodiscard]] int DrawObjShapeTakesLine(const DRAWOBJATTR& rec);
// 1 when the box's working override word has kBoxOvDrawTouched; 0 for no box.
[[nodiscard]] int BoxHasDrawObject(const BOXINST* pBox);

// ---- The picture (regen.cpp) ----
// The name a picture goes to when no temporary name can be had.
inline constexpr char kDrawObjFallbackName[] = "DrawObject.{qm}";
// Opens a new temporary file for the picture (read, write, create, truncate); its path in
// pszPath (cbPath bytes). Null when it cannot be opened.
WFILE* DrawObjOpenTempFile(char* pszPath, int cbPath);
// Writes the QMG2 picture of the current box's drawing object (record pRec) into a new temporary
// file: the prologue, the shape's records (a shape made when the record has none), the end
// record. 1 with the open file and its path, 0 without a current box or when the file cannot
// be opened. pSize overrides the box's working size.
int DrawObjWriteGraphic(DRAWOBJATTR* pRec, WFILE** ppFile, char* pszPath, int cbPath, const SIZE* pSize);
// Regenerates the current box's picture from its drawing object and makes it the box's image
// (an internal copy in a new image packet whose 'o' child holds the QMG2 data). Answers the new
// image packet, 0 when no picture was made (the box keeps its previous image).
WORD BoxRegenerateShapeGraphic(DRAWOBJATTR* pRec, BOOL fRetrieve);
// The keyboard's end of a box edit: regenerates the box being edited (the current box) when it
// is a drawing box. Declared for the window's keyboard in graphics/keyseams.h.
void BoxRegenerateShapeGraphic();
// The formatter's stale drawing box, BoxRegenerateShapeGraphic(BOXRECORD*): declared with the
// formatter's box record in boxes/seams.h.
// Whether a drawing box's picture is missing: its image content names no image packet (the
// formatter then regenerates it).
[[nodiscard]] BOOL DrawObjPictureMissing(const BOXATTRS& attrs);
// Rebuilds the live shape and the record from the box's stored image packet: 1 when a shape was
// read; 0 for a missing or wrong image packet, a missing 'o' child, a short read, a first-record
// offset past the data, or no entity read (the box then has no live shape).
int DrawObjReadShape(BOXINST* pBox);
// Resizes and moves the box to the shape's bounds, translating the shape to start at (0, 0).
void DrawObjFitBoxToShape(BOXINST* pBox);
// Fits the current box's shape to the box after the box changed size.
void DrawObjFitShapeToBox();
// Scales or re-bounds a shape to w by h.
void DrawObjScaleShape(CShape* pShape, LONG w, LONG h);
// Transform clean-up: a linear part within 1e-6 of the identity becomes the identity (1), a
// translation within 1e-6 of 0 becomes 0 (1); else 0 and the matrix stays.
int TfmSnapIdentity(CTFMMATRIX* pm);
int TfmSnapTranslation(CTFMMATRIX* pm);
// 1 when the record has a shape whose y axis points up.
[[nodiscard]] int BoxShapeIsUpright(const DRAWOBJATTR& rec);
[[nodiscard]] int BoxIsUprightDrawBox(const BOXINST* pBox);
// The live shape of the current drawing box, and of the box under edit (the shape edited in
// place); null when the box is not a drawing box or has no live shape.
[[nodiscard]] IBoxShapeObject* BoxShapeObject();
[[nodiscard]] IBoxShapeObject* BoxEditedShape();
// The drawing object's flip test: the current box holds a live shape.
[[nodiscard]] BOOL BoxShapeCanFlip();

// families.h: the attribute family protocol of a box's attribute block: every family is reset,
// written and read in the full form (a box style packet) and the override form (a box code's
// override block), overlaid and copied; and the whole-block operations built on them.
#pragma once

#include "boxes/families/boxstream.h"
#include "boxes/model/boxattrs.h"
#include "platform/maker/qstr/qstrtypes.h"

struct BOXHYPLINK;
class CQMToken;
struct PFXAREA;
struct TOKENPARAM;

// ---- Section framing shared by the families ----

// Reads an override section's size S; for S of 0 or 1 skips S bytes and answers false (the
// family keeps its values); else answers true with *pSection over the S bytes, the outer reader
// moved past them whatever the groups consume.
[[nodiscard]] bool BoxReadOverrideSection(BOXREADER& r, BOXREADER* pSection);
// Reads a full section: its size word and a reader over its bytes; the outer reader moves past.
[[nodiscard]] BOXREADER BoxReadFullSection(BOXREADER& r);
// Merges on/off values by a change mask: (old and not change) or (value and change).
[[nodiscard]] inline BYTE BoxMergeMasked(BYTE bOld, BYTE bChange, BYTE bValue)
{
    return BYTE((bOld & ~bChange) | (bValue & bChange));
}

// ---- Style reference ----
void BoxStyleRefReset(BOXSTYLEREF* pRec, const BOXSTYLEREF* pStyle);
void BoxStyleRefWriteFull(const BOXSTYLEREF& rec, BOXWRITER& w);
void BoxStyleRefReadFull(BOXSTYLEREF* pRec, BOXREADER& section);
// BoxStyleName: the name becomes parameter 0's text; 0, or 1 when the token has no text.
int BoxStyleRefApply(BOXSTYLEREF* pRec, const CQMToken& tok);
// envBoxStyleName: one cell, the name as a string or the predefined type as an integer.
// Throws CQuillmarkException 1 when the cell cannot be had.
TOKENPARAM* BoxStyleRefQuery(const BOXSTYLEREF& rec, int* pnCount);

// ---- Counter ----
// Looks up (or creates) the predefined counter of the style's box type and takes a use count.
void BoxCounterReset(BOXCOUNTERATTR* pRec, const BOXSTYLEREF* pStyle);
void BoxCounterWriteOverride(const BOXCOUNTERATTR& rec, BOXWRITER& w);
// Answers false when an id it needed was missing (the family is then dropped).
bool BoxCounterReadOverride(BOXCOUNTERATTR* pRec, BOXREADER& r, BOXIDLIST& ids);
void BoxCounterWriteFull(const BOXCOUNTERATTR& rec, BOXWRITER& w);
void BoxCounterReadFull(BOXCOUNTERATTR* pRec, BOXREADER& section, BOXIDLIST& ids);
void BoxCounterOverlay(BOXCOUNTERATTR* pDst, const BOXCOUNTERATTR& src);
// BoxCounter: fOpenedFromCode is box flag 0x0001 of the current box. Answers 0.
int BoxCounterApply(BOXCOUNTERATTR* pRec, const CQMToken& tok, BOOL fOpenedFromCode);
// envBoxCounter: the integer 0 without a counter; else the counter's name cell.
TOKENPARAM* BoxCounterQuery(const BOXCOUNTERATTR& rec, int* pnCount);

// ---- Position and size: defaults by box type, stored sections, overlay ----
void BoxPositionReset(BOXPOSITIONATTR* pRec, const BOXSTYLEREF* pStyle);
void BoxPositionWriteOverride(const BOXPOSITIONATTR& rec, BOXWRITER& w);
void BoxPositionReadOverride(BOXPOSITIONATTR* pRec, BOXREADER& r);
void BoxPositionWriteFull(const BOXPOSITIONATTR& rec, BOXWRITER& w);
void BoxPositionReadFull(BOXPOSITIONATTR* pRec, BOXREADER& section);
void BoxPositionOverlay(BOXPOSITIONATTR* pDst, const BOXPOSITIONATTR& src);

// ---- Text flow ----
void BoxWrapReset(BOXWRAPATTR* pRec, const BOXSTYLEREF* pStyle);
void BoxWrapWriteOverride(const BOXWRAPATTR& rec, BOXWRITER& w);
void BoxWrapReadOverride(BOXWRAPATTR* pRec, BOXREADER& r);
void BoxWrapWriteFull(const BOXWRAPATTR& rec, BOXWRITER& w);
void BoxWrapReadFull(BOXWRAPATTR* pRec, BOXREADER& section);
void BoxWrapOverlay(BOXWRAPATTR* pDst, const BOXWRAPATTR& src);
// The side nibble BoxTextFlow stores for its Wrap parameter.
[[nodiscard]] BYTE BoxTextFlowSide(LONG lWrap);
// BoxTextFlow, BoxTextFlowSquare, BoxTextFlowContour. For Wrap 14 and 15 the layer command
// 0x03f1 is then run through BoxExecuteCommand with 0 or 1. Answers 0.
int BoxWrapApply(BOXWRAPATTR* pRec, const CQMToken& tok);
// 0 when the command is acceptable, else 1.
[[nodiscard]] int BoxWrapValid(const CQMToken& tok);

// ---- Hyperlink ----
void BoxHyperlinkReset(BOXHYPERLINKATTR* pRec);
void BoxHyperlinkWriteOverride(const BOXHYPERLINKATTR& rec, BOXWRITER& w);
bool BoxHyperlinkReadOverride(BOXHYPERLINKATTR* pRec, BOXREADER& r, BOXIDLIST& ids);
void BoxHyperlinkWriteFull(const BOXHYPERLINKATTR& rec, BOXWRITER& w);
void BoxHyperlinkReadFull(BOXHYPERLINKATTR* pRec, BOXREADER& section, BOXIDLIST& ids);
void BoxHyperlinkOverlay(BOXHYPERLINKATTR* pDst, const BOXHYPERLINKATTR& src);
// Takes the action and the three targets of the hypertext record: an old id that differs from
// the new one loses a use; a non-zero id sets its presence and change bits, 0 clears them.
void BoxHyperlinkSet(BOXHYPERLINKATTR* pRec, const BOXHYPLINK& link);
// Writes the action and the present targets (0 for the others) into the record; answers the
// third target.
WORD BoxHyperlinkGet(const BOXHYPERLINKATTR& rec, BOXHYPLINK* pLink);
// A box carries a link when its action is not 0 and one of its present targets is set.
[[nodiscard]] BOOL BoxHyperlinkHasTarget(const BOXHYPERLINKATTR& rec);
// Whether a graphics box is open for editing (the current box); with it, *pbLink tells whether
// the working attributes of that box carry a link.
[[nodiscard]] BOOL BoxEditedGraphicsLink(BOOL* pbLink);
// Whether the box of the box code wCode (0xDF, subgroups 0 to 2) after the cursor carries a
// link: its attributes loaded from its style packet and its code. FALSE for any other code and
// for a box whose attributes cannot be loaded.
[[nodiscard]] BOOL BoxCodeHasLinkTarget(WORD wCode);

// ---- Families kept byte for byte until their own records are built ----
enum BOXOPAQUEKIND : BYTE {
    kBoxOpaqueContent,
    kBoxOpaqueCaption,
    kBoxOpaqueBorder,
    kBoxOpaqueFill,
    kBoxOpaqueGroupList,
    kBoxOpaqueDrawObject,
    kBoxOpaqueActiveX,
};
void BoxOpaqueReset(BOXOPAQUEFAMILY* pRec);
void BoxOpaqueWriteOverride(const BOXOPAQUEFAMILY& rec, BOXWRITER& w);
bool BoxOpaqueReadOverride(BOXOPAQUEKIND kind, BOXOPAQUEFAMILY* pRec, BOXREADER& r, BOXIDLIST& ids);
void BoxOpaqueWriteFull(const BOXOPAQUEFAMILY& rec, BOXWRITER& w);
void BoxOpaqueReadFull(BOXOPAQUEKIND kind, BOXOPAQUEFAMILY* pRec, BOXREADER& r, BOXIDLIST& ids);
void BoxOpaqueOverlay(BOXOPAQUEFAMILY* pDst, const BOXOPAQUEFAMILY& src);
// The number of child ids a section's bytes take (full form when fFull), by the family's rule.
[[nodiscard]] size_t BoxOpaqueIdCount(BOXOPAQUEKIND kind, const std::vector<BYTE>& bytes, bool fFull);

// ---- Whole-block operations ----

// Initialises a block for a box style or a new box from it: packet id, override word 0, every
// family reset with the style name (cbName bytes at pwzName; 0 or below: minus a predefined type).
void BoxAttrsInit(BOXATTRS* pAttrs, WORD wPacketId, SHORT cbName, const WCHAR16* pwzName);
// The full form: u16 total size, then the nine sections. Ids go to w.ids.
void BoxAttrsWriteFull(const BOXATTRS& attrs, BOXWRITER& w);
// Bytes of the full form; adds the number of child ids it writes to *pcIds.
[[nodiscard]] size_t BoxAttrsFullSize(const BOXATTRS& attrs, size_t* pcIds);
// Reads the full form (from its total size word) into the block; throws kBoxErrDamaged.
void BoxAttrsReadFull(BOXATTRS* pAttrs, BOXREADER& r, BOXIDLIST& ids);
// The override form: u16 0 when the override word is 0, else u16 L, the override word and the
// sections of the set bits from 0x8000 down. Ids go to w.ids.
void BoxAttrsWriteOverrides(const BOXATTRS& attrs, BOXWRITER& w);
// Reads the override form into a block holding the style's values; the reader moves past 2 + L.
void BoxAttrsReadOverrides(BOXATTRS* pAttrs, BOXREADER& r, BOXIDLIST& ids);
// Reads u16 L and, when L is not 0, the override form inside those L bytes; bytes left after it
// are one further sized chunk, skipped, and the block's cached layout record is emptied.
void BoxAttrsReadOverridePacket(BOXATTRS* pAttrs, BOXREADER& r, BOXIDLIST& ids);
// Copies every family the source's override word names, then its laid-out rectangle, cached
// layout record, packet id and override word.
void BoxAttrsOverlay(BOXATTRS* pDst, const BOXATTRS& src);

// ---- Box style packets ('A') ----
inline constexpr BYTE kBoxAttrPacketType = 65;
inline constexpr BYTE kBoxAttrPacketFlags = 8;
inline constexpr BYTE kBoxAttrPacketFlagsIds = 9;
// The packet's data: the child-id list (u16 count and ids) when there are ids, then the full
// form; *pbFlags gets 9 with ids, else 8.
[[nodiscard]] std::vector<BYTE> BoxAttrsPacketData(const BOXATTRS& attrs, BYTE* pbFlags);
// Writes the block as a new box style packet of the area: its id, or 0 when it cannot be made.
[[nodiscard]] WORD BoxAttrsWritePacket(PFXAREA* pArea, const BOXATTRS& attrs);
// Rewrites packet wId with the block (its flags follow the id list). 0, or 1 when it fails.
[[nodiscard]] int BoxAttrsRewritePacket(PFXAREA* pArea, WORD wId, const BOXATTRS& attrs);
// Reads packet wId into a fresh block (freed first): 0; 1 when the packet is missing or not of
// type 65. Throws kBoxErrDamaged, with the block freed, for damaged data.
int BoxAttrsReadPacket(PFXAREA* pArea, WORD wId, BOXATTRS* pAttrs);
// Decodes packet wId's cb bytes at p (with fIds the child-id list first) into a fresh block
// (freed first). Throws kBoxErrDamaged, with the block freed, for damaged data.
void BoxAttrsReadPacketBytes(BOXATTRS* pAttrs, WORD wId, const BYTE* p, size_t cb, BOOL fIds);
// Takes up a box attribute packet of the current area that an import brought in: its child-id
// list's uses were corrected by the import, so what is left is to know that the box style reads
// whole. A packet that does not (damaged outside input) queues notice kBoxErrDamaged and is left
// as it is; a box that names it keeps its defaults when it is loaded.
void BoxRegisterAttrPacket(DWORD dwId);

// SEAM: the command of a family whose own record is not built yet (content, caption, border,
// fill, drawing object, ActiveX, group list): records the family and the command and leaves the
// bytes as they are. Each family's apply (its Part's commands) replaces it.
void BoxOpaqueApply(BOXOPAQUEKIND kind, BOXOPAQUEFAMILY* pRec, const CQMToken& tok);

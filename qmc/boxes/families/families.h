// families.h: the attribute family protocol of a box's attribute block: every family is reset,
// written and read in the full form (a box style packet) and the override form (a box code's
// override block), overlaid and copied; and the whole-block operations built on them.
#pragma once

#include "boxes/families/boxstream.h"
#include "boxes/model/boxattrs.h"
#include "platform/maker/qstr/qstrtypes.h"

struct BOXHYPLINK;
struct DOCSTATE;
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
// Use count of the counter packet: with fHeldOnly only when the box set the counter itself
// (sub-mask 0x8000, presence in both masks). Answers 0 or 1.
int BoxCounterAdjustCounts(const BOXCOUNTERATTR& rec, BOOL fRaise, BOOL fHeldOnly);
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
// envBoxWrapping (0x40BF): the Wrap value of BoxTextFlow the sides stand for (4 columnar answers
// 9, 5 both sides 8); no wrapping answers 15 while the position query 0x4224 of the box the
// queries look at answers non-zero or there is no such box, else 14. envBoxWrappingType (0x40C0):
// 4 for the square shape, 5 for the contour. One integer cell; null for another number.
TOKENPARAM* BoxWrapQuery(const BOXWRAPATTR& rec, WORD wNumber, int* pnCount);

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

// ---- Content (content.cpp): the generic part and the dispatch by content type ----
// Defaults by the style's predefined type: flags 0, option 10 (2 for text and table boxes), type 4
// for equation and inline equation boxes, 3 for watermark images, 1 for text boxes, else 0; then
// the type's record reset with the style name. The old record is freed first.
void BoxContentReset(BOXCONTENTATTR* pRec, const BOXSTYLEREF* pStyle);
// Writes the override section: u16 length, u16 sub-mask, the groups from 0x8000 down; u16 0 when
// no group is written. Ids of the type's section go to w.ids.
void BoxContentWriteOverride(const BOXCONTENTATTR& rec, BOXWRITER& w);
// Bytes of the override section; adds the child ids it writes to *pcIds.
[[nodiscard]] size_t BoxContentOverrideSize(const BOXCONTENTATTR& rec, size_t* pcIds);
// Reads the override section over the style's values. A type group naming another type resets
// the record for that type first. Answers false when an id the section needs is missing; throws
// kBoxErrDamaged when a group or the type's section runs past the family's section.
bool BoxContentReadOverride(BOXCONTENTATTR* pRec, BOXREADER& r, BOXIDLIST& ids);
// Full section: u16 size, flags A, type, option byte, then the type's full section.
void BoxContentWriteFull(const BOXCONTENTATTR& rec, BOXWRITER& w);
void BoxContentReadFull(BOXCONTENTATTR* pRec, BOXREADER& r, BOXIDLIST& ids);
// Lays the box's own values (src, whose sub-mask names what it set) over the style's (dst).
void BoxContentOverlay(BOXCONTENTATTR* pDst, const BOXCONTENTATTR& src);
// Dispatch by content type.
// Resets the content-type record for the record's type (text: BoxTextInit with the style's
// kind); frees a record of another type first. Answers 0, or the type less 4 for types that
// have no record of their own.
int BoxContentResetRecord(BOXCONTENTATTR* pRec, const BOXSTYLEREF* pStyle);
// The rendering part of the record from no style (text: BoxTextReset).
void BoxContentResetRender(BOXCONTENTATTR* pRec);
// The target takes the source's change masks, flags, option byte and type and a copy of its
// record (an image keeps its picture, an equation its text and display form, taking the source's
// rendering); its sub-mask becomes its own 0x2000 bit with all of the source's.
void BoxContentCopyRender(BOXCONTENTATTR* pDst, const BOXCONTENTATTR& src);
// Releases (fRaise FALSE) or raises the use counts of the packets the record refers to: with
// fHeldOnly those the box holds itself (set and present in its own change form), else all.
// Answers how many counts changed.
int BoxContentAdjustCounts(const BOXCONTENTATTR& rec, BOOL fRaise, BOOL fHeldOnly);
// 1 when the content-type record refers to packet wId (0 never does), else 0.
[[nodiscard]] int BoxContentReferencesPacket(const BOXCONTENTATTR& rec, WORD wId);
// 1 for an image content (type 3); 1 for an equation (type 4) holding data; else 0.
[[nodiscard]] int BoxContentHasImage(const BOXCONTENTATTR& rec);
[[nodiscard]] int BoxContentHasEquation(const BOXCONTENTATTR& rec);
// 1 when the box holds text of its own (type 1 with a text stream); 0 for linked text and others.
[[nodiscard]] int BoxHasTextContent(const BOXCONTENTATTR& rec);
// A box that changes its style takes the content of the new style (src, whose style reference is
// pSrcStyle): with fReleaseHeld the uses the box's own references hold are given back (a box
// taken up from its code shares them with the code, which keeps them), the record is reset from
// that style and takes the source's sub-mask, flags and type; an image type is not taken (the box
// becomes empty). A text box style leaves the box no text of its own.
void BoxContentCopyForRestyle(BOXCONTENTATTR* pDst, const BOXCONTENTATTR& src, const BOXSTYLEREF* pSrcStyle,
                              BOOL fReleaseHeld);
// Opens the content's text for editing as the current sub-document through the text content's
// opener (type 1 holding a text stream): the text's document, or null for every other type, a
// text box without text or a text that cannot be opened.
[[nodiscard]] DOCSTATE* BoxContentOpenText(const BOXCONTENTATTR& rec);
// Makes packet dwId the text record's stream (type 1); sub-mask gains 0x6000 for every type.
void BoxContentSetPacket(BOXCONTENTATTR* pRec, DWORD dwId);

// ---- Caption (caption.cpp) ----
// Defaults: width 0xFFFF, automatic width, position 0x43, position-set 0x80; initial style 35
// and the number style of the box type (18 figure, 19 table, 20 text, 21 user, 22 equations),
// each with a use count; table boxes 0x42, equation boxes 0x65 and width 21845.
void BoxCaptionReset(BOXCAPTIONATTR* pRec, const BOXSTYLEREF* pStyle);
void BoxCaptionWriteOverride(const BOXCAPTIONATTR& rec, BOXWRITER& w);
bool BoxCaptionReadOverride(BOXCAPTIONATTR* pRec, BOXREADER& r, BOXIDLIST& ids);
void BoxCaptionWriteFull(const BOXCAPTIONATTR& rec, BOXWRITER& w);
void BoxCaptionReadFull(BOXCAPTIONATTR* pRec, BOXREADER& r, BOXIDLIST& ids);
void BoxCaptionOverlay(BOXCAPTIONATTR* pDst, const BOXCAPTIONATTR& src);
// The caption's commands (0x012D to 0x012F, 0x0131, 0x0132). fOpenedFromCode is box flag 0x0001
// of the current box. Answers 0, or a style lookup's error.
int BoxCaptionApply(BOXCAPTIONATTR* pRec, const CQMToken& tok, BOOL fOpenedFromCode);
// 0 accepts; else the number of the failing parameter (1 side, 2 border, 3 alignment, 4 offset),
// or 1.
[[nodiscard]] int BoxCaptionValid(const CQMToken& tok, BOOL fOpenedFromCode);
// envBoxCaption* (0x40A5 to 0x40AA, 0x40AD, 0x40AE): one cell, or null.
TOKENPARAM* BoxCaptionQuery(const BOXCAPTIONATTR& rec, WORD wNumber, int* pnCount);
// Use counts of the caption's text and style packets: all of them, or with fHeldOnly the text
// the box set itself. Answers how many changed.
int BoxCaptionAdjustCounts(const BOXCAPTIONATTR& rec, BOOL fRaise, BOOL fHeldOnly);
// The id of a paragraph style by name or predefined number (a number turns into its one-character
// predefined name), found in the document or created; 0 when neither works.
[[nodiscard]] WORD BoxCaptionStyleId(LONG lNumber, LPCWSTR16 pwzName);

// ---- Fill (fill.cpp) ----
// No fill style; a button box takes predefined fill style 10 (made when the document lacks it),
// its values loaded and a use count taken.
void BoxFillReset(BOXFILLATTR* pRec, const BOXSTYLEREF* pStyle);
// Override section: u16 length, u16 sub-mask, group 0x8000 (change, presence; the style id to
// w.ids when both have 0x01), group 0x4000 (the fill override form of the values); u16 0 when
// no group is set.
void BoxFillWriteOverride(const BOXFILLATTR& rec, BOXWRITER& w);
// Reads the override section over the style's values: group 0x8000 merges presence and, when the
// box set the style, loads it (its id from the child ids, 0 without presence); group 0x4000 lays
// the box's values over it. false when a needed id is missing; throws kBoxErrDamaged past the
// section.
bool BoxFillReadOverride(BOXFILLATTR* pRec, BOXREADER& r, BOXIDLIST& ids);
// Full section: u16 size, presence, the fill override form; the style id to w.ids with presence.
void BoxFillWriteFull(const BOXFILLATTR& rec, BOXWRITER& w);
// Reads the full section (an empty one is no fill style) and loads the style named by the child
// id with the form's values laid over it.
void BoxFillReadFull(BOXFILLATTR* pRec, BOXREADER& r, BOXIDLIST& ids);
// Lays the box's own fill (src, whose sub-mask names what it set) over the style's (dst).
void BoxFillOverlay(BOXFILLATTR* pDst, const BOXFILLATTR& src);
// BoxFill, FillColors, FillSetQMG2, FillSetGradient. fOpenedFromCode is box flag 0x0001 of the
// current box. 0, or 1 when a fill command finds no values to change.
int BoxFillApply(BOXFILLATTR* pRec, const CQMToken& tok, BOOL fOpenedFromCode);
// 0 accepts: BoxFill a fill name the document or its templates can give; the fill commands only
// with a fill style and well-formed parameters; any other command 1.
[[nodiscard]] int BoxFillValid(const BOXFILLATTR& rec, const CQMToken& tok);
// envFill to 0x407C of the fill values; null (no cell) without a fill style.
TOKENPARAM* BoxFillFamilyQuery(const BOXFILLATTR& rec, WORD wNumber, int* pnCount);
// Use count of the fill style: with fHeldOnly only when the box set it itself. Answers 0 or 1.
int BoxFillAdjustCounts(const BOXFILLATTR& rec, BOOL fRaise, BOOL fHeldOnly);
// The fill override form of a fill edit (u16 size, u16 id wStyleId, the parts its change byte
// names), and its reading over the edit's values (the id in the bytes is passed over; a part of
// a size that fits nothing changes nothing).
void BoxFillWriteOverrideForm(const FILLEDIT& edit, WORD wStyleId, BOXWRITER& w);
void BoxFillReadOverrideForm(FILLEDIT* pEdit, BOXREADER& r);

// ---- Families kept byte for byte until their own records are built ----
enum BOXOPAQUEKIND : BYTE {
    kBoxOpaqueBorder,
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
// Whether a border family kept byte for byte refers to a style: the box's own reference
// group when it sets it, else the style's full section's flag 0x01.
[[nodiscard]] BOOL BoxOpaqueHasStyleId(const BOXOPAQUEFAMILY& f);
// The border family of a box style made new: by its predefined type (pStyle's name) the
// predefined border style it starts with, held with one use; none for a named style.
void BoxBorderReset(BOXOPAQUEFAMILY* pRec, const BOXSTYLEREF* pStyle);
// The number of child ids a section's bytes take (full form when fFull), by the family's rule.
[[nodiscard]] size_t BoxOpaqueIdCount(BOXOPAQUEKIND kind, const std::vector<BYTE>& bytes, bool fFull);

// ---- The border family ----
// (Stored as bytes in a BOXOPAQUEFAMILY: the box's form is the override word, with 0x8000 the
// touched and value bytes, with 0x4000 a border override block; the style's form the value byte
// and the override block. Ids: the style id when named, then the block's present line styles.)
struct BORDERDATA;
struct BORDEREDIT;
struct TOKENPARAM;
// The number of ids a border section takes (the style form when fFull).
[[nodiscard]] size_t BoxBorderIdCount(const std::vector<BYTE>& bytes, bool fFull);
// The packets the family refers to for use counting: the box's own ids (the style id it names, the
// lines it set) and, unless fHeldOnly or the box names its own style, the style's ids.
[[nodiscard]] std::vector<WORD> BoxBorderRefs(const BOXOPAQUEFAMILY& f, bool fHeldOnly);
// The border style the family draws from: the box's own when it names one, else its style's.
[[nodiscard]] WORD BoxBorderFamilyStyle(const BOXOPAQUEFAMILY& f);
// The family as an edit: the style's record with the style's overrides (unless the box names its
// own style) and the box's overrides over it, extents computed. The change masks are the box's
// own, or with fMergeMasks the box's over the style's. false (edit empty) when a named style
// yields no data, an override block is damaged or memory runs out.
bool BoxBorderFamilyEdit(const BOXOPAQUEFAMILY& f, BORDEREDIT* pEdit, bool fMergeMasks);
// The border record a box draws and lays out with (owned by the caller); null for no border.
// Under automatic spacing the spacings are those of the box's content (EngAutoBorderSpacing);
// for contents other than none and a picture each inside spacing is at least the corner inset.
[[nodiscard]] BORDERDATA* BoxBorderDataOf(const BOXATTRS& attrs);
// BoxBorder and the border commands on a box. BoxBorder names the box's own style (a use taken
// on a new one, the old one's released when the box held it or is new in this edit) and drops the
// box's overrides with their line uses; the others go to the family's edit and are stored as the
// box's overrides, a line command taking a use of its new line at once and releasing the old
// line's only when the box had set it. 0, or 1 when nothing could be changed (no style of the
// name could be found or made included).
int BoxBorderApply(BOXOPAQUEFAMILY* pRec, const CQMToken& tok, BOOL fOpenedFromCode);
// 0 accepts: BoxBorder a border style parameter, the corner and spacing measures always, the two
// switches 0 or 1, the shadow and colour with well-formed colours, the side lines a line style;
// any other command (the separator line, BorderFillColors) 1.
[[nodiscard]] int BoxBorderValid(const CQMToken& tok);
// envBorder to envBorderUseBorderColor and 0x423C from the family's merged record; null (no
// cell) for another number or no border data.
TOKENPARAM* BoxBorderFamilyQuery(const BOXOPAQUEFAMILY& f, WORD wNumber, int* pnCount);
// The style form of the family: as stored, or for a block the box changed, its merged record.
void BoxBorderWriteFull(const BOXOPAQUEFAMILY& f, BOXWRITER& w);
// Makes the family the style form BoxBorderWriteFull writes: the merged record as the style's
// section, its ids the style and the merged record's lines, no overrides. Takes no uses; false
// (family unchanged) when the merged record cannot be made.
bool BoxBorderToStyleForm(BOXOPAQUEFAMILY* pRec);
// The same for a family whose uses are held: the ids of the style form take their uses and the
// ids the family named before give theirs back, so a line the box's overrides replaced in the
// style's own block keeps no use once the style is written.
void BoxBorderMoveToStyleForm(BOXOPAQUEFAMILY* pRec);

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
// Gives a box (pDst) the values of another block (src: the style or box whose values it takes)
// when it changes its style: the source's override word, counter, position, text flow and
// hyperlink; its content by BoxContentCopyForRestyle; the caption reset from the source's style
// name, with the source's number style when the reset gives none; the source's border and fill.
// The cached layout is emptied, the rendering dropped, the group list cleared and the drawing
// object and ActiveX record reset. The box keeps its packet id, style reference and laid-out
// rectangle (the caller names the new style). Use counts: the uses the box's families hold for
// themselves go with the values they give up, with fReleaseHeld (a box not taken up from its
// code: a box taken up from its code shares them with the code, and the edit cycle keeps them
// for it) and always for the caption's own styles, which no code lists; the values taken from the
// source hold no uses of their own, the source's packet counts them.
void BoxAttrsCopyForRestyle(BOXATTRS* pDst, const BOXATTRS& src, BOOL fReleaseHeld);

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


// boxattrs.h: BOXATTRS, the attribute block of a graphics box or box style, with the records of
// its families, the override word's bits and the predefined box types (the anchor kinds:
// boxes/model/boxanchor.h).
#pragma once

#include "boxes/drawobj/drawobjattr.h"
#include "boxes/groups/groupattr.h"
#include "boxes/model/boxanchor.h"
#include "boxes/styles/fillstyle.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <vector>

// ---- Predefined box types (a style name of length 0 or below carries minus the type) ----
enum : BYTE {
    kBoxTypeFigure = 0,
    kBoxTypeTable = 1,
    kBoxTypeText = 2,
    kBoxTypeUser = 3,
    kBoxTypeEquation = 4,
    kBoxTypeButton = 5,
    kBoxTypeWatermark = 6,
    kBoxTypeInlineEquation = 7,
    kBoxTypeNone = 127,        // a named style, or no box
};

// ---- The override word: one bit per family the box sets itself ----
enum : WORD {
    kBoxOvCounter = 0x8000,
    kBoxOvPosition = 0x4000,
    kBoxOvContent = 0x2000,
    kBoxOvCaption = 0x1000,
    kBoxOvBorder = 0x0800,
    kBoxOvFill = 0x0400,
    kBoxOvWrap = 0x0200,
    kBoxOvHyperlink = 0x0100,
    kBoxOvHtmlPacket = 0x0080,
    kBoxOvGroupList = 0x0040,
    kBoxOvDrawObject = 0x0020,
    kBoxOvPacketRef2 = 0x0010,
    kBoxOvPacketRef3 = 0x0008,
    kBoxOvDrawTouched = 0x0004,
    kBoxOvActiveX = 0x0002,
    kBoxOvNoFamily = 0x0001,
};
// A box with either bit is a drawing box.
inline constexpr WORD kBoxOvDrawingMask = 0x0024;

// The state word's bit that marks a family's packet references as held by the block.
inline constexpr WORD kBoxStateHeld = 0x8000;

// The style a box or style refers to. cbName above 0: the byte length of the user style's name
// at pwzName (16-bit characters, no terminator); 0 or below: minus the predefined box type.
struct BOXSTYLEREF {
    BYTE bFlags;
    BYTE bPredefined;          // 1 when the name is a predefined type number
    SHORT cbName;
    WCHAR16* pwzName;          // heap text, null for a predefined type
};

// The counter that numbers the box.
struct BOXCOUNTERATTR {
    WORD wSubMask;             // 0x8000 the counter reference
    BYTE bChange;
    BYTE bPresence;            // 0x01 counter id present
    WORD wCounterId;           // prefix packet of type 17; 0 none
};
inline constexpr WORD kBoxCounterGroupRef = 0x8000;
inline constexpr BYTE kBoxCounterPresent = 0x01;

// Position and size (1/1200 inch).
struct BOXPOSITIONATTR {
    WORD wSubMask;             // kBoxPosGroup* bits
    BYTE bLeadChange;
    BYTE bAnchorChange;
    BYTE bPageFlagsChange;
    BYTE bLead;
    BYTE bAnchor;              // bits 0-2 the anchor kind, 0x08 stays on page, 0x10 overlap, 0x20
    BYTE bHorzFlags;           // bits 0-1 align to, 2-3 position
    WORD wHorzOffset;
    BYTE bLeftColumn;
    BYTE bRightColumn;
    BYTE bVertFlags;
    WORD wVertOffset;
    BYTE bWidthFlags;          // bit 0 width from the content
    WORD wWidth;
    BYTE bHeightFlags;         // bit 0 height from the content
    WORD wHeight;
    BYTE bPageFlags;           // 0x01 upper layer, 0x02 stacking order set, 0x04, 0x08
    WORD wStackOrder;
};
enum : WORD {
    kBoxPosGroupLead = 0x8000,
    kBoxPosGroupAnchor = 0x4000,
    kBoxPosGroupHorz = 0x2000,
    kBoxPosGroupVert = 0x1000,
    kBoxPosGroupWidth = 0x0800,
    kBoxPosGroupHeight = 0x0400,
    kBoxPosGroupPage = 0x0200,
    kBoxPosGroupRelHeight = 0x0100,
};
inline constexpr WORD kBoxPositionFullBytes = 18;
inline constexpr WORD kBoxPositionOldFullBytes = 16;

// Text flow: how text wraps around the box.
struct BOXWRAPATTR {
    WORD wSubMask;             // 0x8000 values A, 0x4000 wrap
    BYTE bChangeA;
    BYTE bChangeB;
    BYTE bValuesA;
    BYTE bWrap;                // low nibble the sides, high nibble the shape
};
enum : WORD { kBoxWrapGroupA = 0x8000, kBoxWrapGroupWrap = 0x4000 };
// Sides of the wrap byte's low nibble.
enum : BYTE {
    kBoxWrapLargest = 0,
    kBoxWrapLeft = 1,
    kBoxWrapRight = 2,
    kBoxWrapNeither = 3,
    kBoxWrapColumnar = 4,
    kBoxWrapBoth = 5,
    kBoxWrapNone = 6,
};
inline constexpr BYTE kBoxWrapNoneLayer = 0x16;   // no wrapping, set with a layer change

// The targets of a hypertext link: macro, bookmark and document packets.
struct BOXHYPERLINKATTR {
    WORD wSubMask;             // 0x8000 targets, 0x4000 action
    BYTE bChange;
    BYTE bPresence;            // 0x01, 0x02, 0x04: the three ids
    BYTE bAction;
    WORD awTargets[3];
};
enum : WORD { kBoxLinkGroupTargets = 0x8000, kBoxLinkGroupAction = 0x4000 };
inline constexpr BYTE kBoxLinkTargetBits = 0x07;

// ---- Content: what the box holds ----
struct BOXRECORD;   // the text content record of content types 1 and 2 (boxes/seams.h)
struct IMAGECONTENT;   // content type 3 (boxes/content/image/imagecontent.h)
struct EQNCONTENT;     // content type 4 (boxes/content/equation/eqncontent.h)

// Content type byte. The command BoxContentType and its query say 127 for empty and 8 for external.
enum : BYTE {
    kBoxCtEmpty = 0,
    kBoxCtText = 1,
    kBoxCtLinkedText = 2,
    kBoxCtImage = 3,
    kBoxCtEquation = 4,
    kBoxCtPresentation = 5,
    kBoxCtVideo = 6,
    kBoxCtMacro = 7,
    kBoxCtExternal = 0x80,
};
enum : WORD {
    kBoxContentGroupFlags = 0x8000,    // change mask A, flags A
    kBoxContentGroupType = 0x4000,     // the content type
    kBoxContentGroupRecord = 0x2000,   // the content-type record
    kBoxContentGroupOption = 0x1000,   // change mask B, the option byte
};
// The option byte: bits 0-1 horizontal content position (0 left, 1 right, 2 centre), bits 2-3
// vertical (0 top, 1 bottom, 2 centre), 0x10 the aspect ratio is not kept.
inline constexpr BYTE kBoxOptionHorzBits = 0x03;
inline constexpr BYTE kBoxOptionVertBits = 0x0C;
inline constexpr BYTE kBoxOptionFreeAspect = 0x10;
inline constexpr BYTE kBoxOptionDefault = 10;        // centred both ways
inline constexpr BYTE kBoxOptionTextDefault = 2;     // centred across, at the top

// The content family. The content-type record is the text content record for types 1 and 2, the
// image record for type 3 and the equation record for type 4 (on the heap, owned here); the
// records of the other types are kept as their stored sections. Copies are deep.
struct BOXCONTENTATTR {
    WORD wSubMask = 0;                 // kBoxContentGroup* bits
    BYTE bChangeA = 0;
    BYTE bChangeB = 0;                 // which option bits the box set
    BYTE bFlagsA = 0;
    BYTE bType = 0;                    // kBoxCt*
    BYTE bOption = kBoxOptionDefault;
    BOXRECORD* pText = nullptr;        // types 1 and 2; null for the others
    IMAGECONTENT* pImage = nullptr;    // type 3
    EQNCONTENT* pEqn = nullptr;        // type 4
    // Types 5 and up: the type's override section (after its size word) and its full section
    // (after the family's three leading bytes), each with the child ids it takes.
    std::vector<BYTE> typeOver;
    std::vector<WORD> typeOverIds;
    std::vector<BYTE> typeFull;
    std::vector<WORD> typeFullIds;

    BOXCONTENTATTR() = default;
    BOXCONTENTATTR(const BOXCONTENTATTR& src);
    BOXCONTENTATTR& operator=(const BOXCONTENTATTR& src);
    ~BOXCONTENTATTR();
};

// ---- Caption ----
struct BOXCAPTIONATTR {
    WORD wSubMask;             // kBoxCaptionGroup* bits
    WORD wReqWidth;            // the width the caption was last formatted for (1/1200 inch)
    WORD wReqExtra;            // the second formatting input, kept with the width
    WORD wFmtWidth;            // results of the last formatting (1/1200 inch)
    WORD wFmtHeight;
    WORD wFmtValue;
    WORD wFmtDepth;
    BYTE bChange;              // which of the three references the box set (presence bits)
    BYTE bPresence;            // kBoxCaptionHas* bits
    WORD wTextId;              // type-8 packet holding the caption text as a sub-document
    WORD wInitialStyle;        // paragraph style a new caption text starts with
    WORD wNumberStyle;         // style of the caption's number
    BYTE bPosition;            // kBoxCapSide*, kBoxCapBorder*, kBoxCapAlign*, kBoxCapOffsetPercent
    BYTE bFormat;              // bits 0-1 width kind, bits 2-3 rotation
    WORD wWidth;               // a measure, or for kind 1 percent x 655.36 (0xFFFF the whole extent)
    SHORT nOffset;             // a measure, or with kBoxCapOffsetPercent percent x 327.68
    BYTE bPositionSet;         // 0x80: the position was set explicitly
};
enum : WORD {
    kBoxCaptionGroupText = 0x8000,     // text and styles
    kBoxCaptionGroupPosition = 0x4000,
    kBoxCaptionGroupFormat = 0x2000,   // width and rotation
};
enum : BYTE {
    kBoxCaptionHasText = 0x01,
    kBoxCaptionHasInitial = 0x02,
    kBoxCaptionHasNumber = 0x04,
};
inline constexpr BYTE kBoxCapSideBits = 0x03;        // 0 left, 1 right, 2 top, 3 bottom
inline constexpr BYTE kBoxCapBorderBits = 0x0C;      // 0 outside, 4 inside, 8 on the border
inline constexpr BYTE kBoxCapAlignBits = 0x30;       // 0 start, 0x10 end, 0x20 centre
inline constexpr BYTE kBoxCapOffsetPercent = 0x40;
inline constexpr BYTE kBoxCapWidthBits = 0x03;       // 0 fixed, 1 percentage of the box, 2 automatic
inline constexpr BYTE kBoxCapRotationBits = 0x0C;
inline constexpr BYTE kBoxCapPositionSet = 0x80;

// ---- Fill: the box's fill style and the fill values it sets itself ----
// The fill values are a fill edit record whose FILLSTYLE (engine heap) the family owns: the
// style's values as loaded, with the box's own colours, pattern or gradient laid over them (the
// edit's change byte names those). Copies are deep.
struct BOXFILLATTR {
    WORD wSubMask = 0;                 // kBoxFillGroup* bits
    BYTE bChange = 0;                  // 0x01 the box set the fill style
    BYTE bPresence = 0;                // 0x01 a fill style id is present
    WORD wStyleId = 0;                 // 'C' packet; 0 no fill style
    FILLEDIT edit{};                   // the fill values; edit.pStyle owned, null when none

    BOXFILLATTR() = default;
    BOXFILLATTR(const BOXFILLATTR& src);
    BOXFILLATTR& operator=(const BOXFILLATTR& src);
    ~BOXFILLATTR();
};
enum : WORD {
    kBoxFillGroupStyle = 0x8000,       // change mask, presence and the fill style id
    kBoxFillGroupValues = 0x4000,      // the box's own fill values (the fill override form)
};
inline constexpr BYTE kBoxFillHasStyle = 0x01;

// A family whose own record is not built yet: its stored sections kept byte for byte, with the
// packet ids each section takes from the child-id list, so that packets and codes round-trip.
// The section bytes exclude their size word.
struct BOXOPAQUEFAMILY {
    WORD wState;                       // kBoxStateHeld when the override ids are held
    BYTE fHasFull;                     // a full section was read or set
    std::vector<BYTE> full;            // the full section's bytes
    std::vector<WORD> fullIds;
    BYTE fHasOverride;                 // an override section was read or set
    std::vector<BYTE> over;            // the override section's bytes
    std::vector<WORD> overIds;
};

// The cached layout record of a block.
struct BOXLAYOUTCACHE {
    WORD wFlags;               // bit 0 valid
    WORD cb;
    BYTE* pBuffer;             // heap, cb bytes; null when empty
};
inline constexpr WORD kBoxLayoutValid = 0x0001;

// The attribute block. Field order follows the stored block; pointers are native.
struct BOXATTRS {
    WORD wPacketId;                    // the prefix packet the block was read from
    WORD wOverride;                    // kBoxOv* bits
    // Runtime state, never stored and never copied.
    WORD wDisplay;                     // bit 0 rendering valid; 0x0002, 0x0200, 0x0400 the display's
    LONG alLaidOut[4];                 // the laid-out rectangle, copied but not stored
    // The caption as laid out with it, copied but not stored: its rectangle from the laid-out
    // rectangle's corner (x, y, width, height; all 0 without a caption) and the room it takes
    // outside the box's frame by edge (kBoxEdge*: left, top, right, bottom; may be negative).
    SHORT asCaptionLaidOut[4] = {};
    SHORT asCaptionOutside[4] = {};
    BOXSTYLEREF style;
    BOXCOUNTERATTR counter;
    BOXPOSITIONATTR position;
    BOXCONTENTATTR content;
    BOXCAPTIONATTR caption;
    BOXOPAQUEFAMILY border;
    BOXFILLATTR fill;
    BOXWRAPATTR wrap;
    BOXHYPERLINKATTR hyperlink;
    void* pRenderCache;                // the content's rendering; owned by the display, null here
    BOXLAYOUTCACHE layout;
    WORD wHtmlPacket;                  // with kBoxOvHtmlPacket
    WORD wPacketRef2;                  // with kBoxOvPacketRef2
    WORD wPacketRef3;                  // with kBoxOvPacketRef3
    BOXGROUPATTR groupList;
    DRAWOBJATTR drawObject;
    BOXOPAQUEFAMILY activeX;
};
inline constexpr WORD kBoxDisplayValid = 0x0001;

// The predefined type the style name carries (0 to 7), or kBoxTypeNone for a named style.
[[nodiscard]] BYTE BoxStyleType(const BOXSTYLEREF& style);
// Sets the style reference to a copy of the name (pwzName of cbName bytes; a length of 0 or below
// is minus a predefined type and pwzName is not read).
void BoxStyleSetName(BOXSTYLEREF* pStyle, SHORT cbName, const WCHAR16* pwzName);

// Frees every heap part of the block and zeroes it.
void BoxFreeAttrs(BOXATTRS* pAttrs);
// Deep copy of pSrc into pDst (whose heap parts are freed first), family by family; the runtime
// display word of pDst stays.
void BoxCopyAttrs(BOXATTRS* pDst, const BOXATTRS& src);
// Empties the cached layout record: flag bit 0 clear, size 0, buffer freed and null.
void BoxLayoutCacheEmpty(BOXLAYOUTCACHE* pCache);

// Modes of BoxAdjustPacketCounts.
enum : int {
    kBoxCountHeld = 0,         // only the references a family marks as held by the block
    kBoxCountAll = 1,          // every reference a family holds
    kBoxCountNotOwn = 2,       // as kBoxCountAll, without the block's own packet and the counter
};
// Raises (fRaise) or releases the use count of every packet the block refers to, in the bound
// prefix area: the block's own packet (not in mode 2), counter (not in mode 2), content, caption,
// border, fill, hyperlink, group list, the HTML properties packet and the packet references of
// 0x0010 and 0x0008 (each only with its override bit), and the ActiveX record's packets. Ids of 0
// are skipped. Answers how many counts it changed.
int BoxAdjustPacketCounts(const BOXATTRS& attrs, BOOL fRaise, int nMode);
// Raises (fRaise) or releases the use count of packet wId in the bound prefix area: 1 when the
// count changed, 0 for id 0, no bound area or a refused change. The families' count walks use it.
int BoxCountPacketUse(WORD wId, BOOL fRaise);
// 1 when any family of the block refers to packet wId, else 0.
[[nodiscard]] int BoxAttrsReferencesPacket(const BOXATTRS& attrs, WORD wId);

// boxworkrec.h: the box's working record as the page drawing reads it (reached through
// DSPBOX::contentLink): the display's cache block and flags, and what a box is drawn from: its
// border, fill, content and caption records, its drawing-scope word, display word, cache handle
// and flag bytes.
#pragma once

#include "display/screen/boxcache.h"
#include "platform/win/wintypes.h"

struct BORDERDATA;
struct DRAWCTX;
struct DSPBOX;
struct FILLSTYLE;
struct EQNCONTENT;
struct IMAGECONTENT;

// A rectangle of a border, content or caption record (document units, page-relative): right is
// x + cx - 1, bottom y + cy - 1.
struct BOXDRAWRECT {
    SHORT x, y;
    WORD cx, cy;
};

// The border record: the box's outer rectangle with its border and fill.
struct BOXBORDERREC {
    BOXDRAWRECT rc;
    BORDERDATA* pData;         // the border as loaded from its style; null: no border style
    FILLSTYLE* pFill;          // the fill; null: no fill
};

// Rotation bits of a text record (text content or caption).
enum : BYTE {
    kBoxTextTurnLeft = 0x04,   // 270 degrees, from the left edge
    kBoxTextTurnOver = 0x08,   // 180 degrees, from the right edge
    kBoxTextTurnBits = 0x0C,   // both: 90 degrees, from the right edge
};
// Flags of a text record: the text packet is a named packet (a sub-document of its own).
inline constexpr BYTE kBoxTextNamed = 0x02;

// The content record (and, with the text fields, a caption record).
struct BOXCONTENTREC {
    BOXDRAWRECT rc;
    BYTE bType;                // kBoxCt* (boxes/model/boxattrs.h): 1 text, 3 image, 4 equation
    BYTE bPlacement;           // images: low nibble horizontal 1/2/3, high nibble 0x10/0x20/0x30 vertical
    LONG alScale[2];           // images: the two 16.16 scale factors
    BOOL fFreeAspect;          // images: the picture fills the frame, its proportions let go
    BYTE bRotation;            // kBoxTextTurn* of text and captions
    BYTE bTextFlags;           // kBoxTextNamed
    WORD wTextPacket;          // the text's packet; 0 none
    BOXDRAWRECT rcText{};      // text content: the room its lines take (the box less its border's); empty: rc
    bool fEraseRoom = false;   // text content of a box without fill: the room is painted crRoom first
    COLORREF crRoom = 0;
    const IMAGECONTENT* pImage = nullptr;   // images: the box's image record; null none
    const EQNCONTENT* pEqn = nullptr;       // equations: the box's equation record; null none
};

// Bits of BOXWORKREC::wScope: which layers belong to the cached rendering.
enum : WORD {
    kBoxScopeBorder = 0x01,    // the border passes are part of the cached rendering
    kBoxScopeCaption = 0x02,   // the caption is
};
// The cache handle of a box that is never cached.
inline constexpr SHORT kBoxNoCacheHandle = -2;
// BOXWORKREC::abFlags[0]: the background colour is stored for the capture.
inline constexpr BYTE kBoxWorkStoreBackground = 0x04;
// BOXWORKREC::abFlags[1]: cache mode 1.
inline constexpr BYTE kBoxWorkCacheMode1 = 0x02;
// BOXWORKREC::bLayer: the box lies in the upper layer.
inline constexpr BYTE kBoxWorkUpperLayer = 0x01;
// BOXWORKREC::wDisplay: the box was found unchanged on this page; a box higher in the stacking
// order overlaps it; it overlaps a box lower in the order (the last two kept by the page's
// overlaps, boxes/select/overlaps.h).
inline constexpr WORD kBoxDisplayUnchanged = 0x0002;
inline constexpr WORD kBoxDisplayOverlappedAbove = 0x0200;
inline constexpr WORD kBoxDisplayOverlapsBelow = 0x0400;

// A box's own content drawer, for content that draws itself (a control, a shape); null: the
// graphics box drawing (BoxDrawInView).
using BOXCONTENTDRAWER = int (*)(DSPBOX* pBox, DRAWCTX* pCtx);

struct BOXWORKREC {
    DSPBOXCACHE cache;        // the box's render cache
    BYTE bContentKind;        // kBoxContentControl: an embedded control
    BYTE bControlFlags;       // kBoxWorkControl: the control is in place
    BYTE bShape;              // non-zero: a shape box
    BOOL fChangePending;      // the content changed and is not drawn yet
    BOOL fNoCache;            // the content may not be cached
    BOOL fShapeActive;        // the shape object is active (being edited)
    HWND hwndControl;         // the control's window
    BOXCONTENTDRAWER pfnDraw; // the content drawer; null: BoxDrawInView
    // What the box is drawn from.
    BOXBORDERREC border;
    BOXCONTENTREC content;
    BOXCONTENTREC caption;    // rc.cx 0: no caption
    // Where the layout put the caption: its rectangle from the box's corner (cx 0: none) and the
    // room it takes outside the frame by edge (left, top, right, bottom), which the border leaves.
    BOXDRAWRECT rcCaptionAt;
    SHORT anCaptionOutside[4];
    WORD wDisplay;            // kBoxDisplayUnchanged
    WORD wScope;              // kBoxScope*
    SHORT nCacheHandle;       // kBoxNoCacheHandle: no cache
    BYTE bKeep;               // 0: the cache is not kept between drawings
    BYTE abFlags[2];          // kBoxWorkStoreBackground, kBoxWorkCacheMode1
    BYTE bWrap;               // low nibble the wrap sides, high nibble the shape (0x10 contour)
    BYTE bLayer;              // kBoxWorkUpperLayer
    BYTE bKindIndex;          // EngKindBitsToIndex of the box's code
    BYTE bCacheMode;          // the mode the last drawing chose (0 to 2)
    COLORREF crBackground;    // stored for the capture with kBoxWorkStoreBackground
};
inline constexpr BYTE kBoxContentControl = 3;
inline constexpr BYTE kBoxWorkControl = 0x01;

// The box's working record, or null when its content is not linked.
[[nodiscard]] BOXWORKREC* BoxWorkRecord(const DSPBOX* pBox);

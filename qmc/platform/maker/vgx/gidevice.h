// gidevice.h: the graphics interface's devices: CGIBASE, a drawing device with a stack of
// transforms (translate, rotate, scale), attribute sets, a text path, a largest extent and a
// table of input hooks, and CGIWINDISPLAY, the screen device that is bound to a window and,
// while drawing, to a DC.
#pragma once

#include "platform/maker/vgx/giinput.h"
#include "platform/win/wintypes.h"

#include <memory>
#include <string>
#include <vector>

// Attribute slots of the colour and line calls.
enum : int {
    kGiSlotShapeFill = 0,
    kGiSlotTextFill = 1,
    kGiSlotShapeOutline = 2,
    kGiSlotTextOutline = 3,
    kGiSlots = 4,
};
// Dash styles QMG2LineSetStyle knows.
inline constexpr BYTE kGiDashStyles = 32;
// The transparency of a colour that paints nothing.
inline constexpr BYTE kGiClear = 255;
// The shape flag word: what a shape or region draws.
enum : UINT {
    kGiShapeClosed = 0x4000,
    kGiShapeFill = 0x2000,
    kGiShapeOutline = 0x8000,
};

// An affine transform x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
struct GITRANSFORM {
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
};

// Display kinds of CGIBASE.
inline constexpr int kGiDisplayWindow = 1;

inline constexpr int kGiDisplayDevice = 0;   // a printer or other device set up by giBaseSetup
inline constexpr int kGiDisplaySpool = 3;    // a device whose input hooks record into a print job

// Text fills (CGIBASE::TextFillKind).
enum : BYTE {
    kGiFillPlain = 0,
    kGiFillPattern = 1,
    kGiFillGradient = 2,
    kGiFillImage = 3,
};

// Line ends (LineSetEnds) and joins (LineSetJoin) an outline is drawn with; any other value
// (arrowheads among them, which are not drawn) is round, as 0 is.
enum : BYTE {
    kGiEndRound = 0,
    kGiEndSquare = 1,
    kGiEndFlat = 2,
};
enum : BYTE {
    kGiJoinRound = 0,
    kGiJoinBevel = 1,
    kGiJoinMiter = 2,
};

// Pen shapes (PenSetShape): 5 is a polygon through the points given.
inline constexpr BYTE kGiPenPolygon = 5;

// The largest side of a pattern record PatternSet takes (pixels).
inline constexpr LONG kGiPatternMaxSide = 256;
// The colour stops of a gradient an attribute set keeps; a gradient given more keeps its first.
inline constexpr int kGiGradientStops = 16;
// The tiling value of TextureSet (and byte of TextureSetMasked) with this bit stretches the
// texture once over the filled shape's device bounds; without it the texture is tiled from the
// device's pixel origin. BitmapSet fills so.
inline constexpr DWORD kGiTextureFit = 0x80;
// The most pixels a texture takes (4 bytes each kept): a larger one is refused.
inline constexpr LONG kGiTextureMaxPixels = 4L << 20;

// A texture as an attribute set keeps it: its pixels as 0x00RRGGBB (the rows of a top-down
// 32-bit DIB), top row first, and whether each is painted (empty: every pixel is).
struct GITEXTURE {
    LONG cx = 0, cy = 0;
    std::vector<DWORD> pixels;     // cx * cy
    std::vector<BYTE> painted;     // cx * cy flags from the mask, or empty
    bool fFit = false;             // kGiTextureFit: stretched over the shape, not tiled
};
// Whether a texture bitmap is one TextureSet and TextureSetMasked take: kGiOk for none (null, or
// a width or height of 0, which removes the set's texture) and for known depth, pixels (and a
// mask when fMasked) within kGiTextureMaxPixels; kGiErrArgument otherwise.
[[nodiscard]] int GiTextureCheck(const GIBITMAP* pBitmap, bool fMasked);
// The texture of a bitmap GiTextureCheck accepts with pixels (uncompressed): palette depths
// through its palette (three bytes an entry), else a grey ramp; the mask's set bits painted.
// Null when memory is short.
[[nodiscard]] std::shared_ptr<const GITEXTURE> GiTextureMake(const GIBITMAP& bmp, bool fMasked, bool fFit);

// What one attribute set holds (the colour slots kGiSlot* are the sets).
struct GIATTRSET {
    COLORREF crColor = 0;          // foreground colour
    BYTE bTransparency = 0;        // of the foreground colour, 0 opaque
    COLORREF crBack = 0xFFFFFF;    // background colour: the clear pixels of a fill pattern
    BYTE bBackTransparency = 255;  // of the background colour: clear until it is set
    BYTE bTranKind = 0;            // ColorSetTran: how wTran applies (0 uniform)
    WORD wTran = 0;
    BYTE bGradientKind = 0;        // 0 no gradient
    WORD cGradientStops = 0;
    WORD wGradientSteps = 0;       // colour steps of the gradient (0 smooth)
    BYTE bGradientFlags = 0;       // GIGRADIENT::bFlags
    float fGradientAngle = 0;      // GIGRADIENT::fAngle, degrees
    WORD wGradientCentreX = 0;     // GIGRADIENT::wCentreX and Y, hundredths of the filled shape
    WORD wGradientCentreY = 0;
    RECT rcGradient{};             // with kGiGradientRect: the gradient's own bounds, shape units
    // The first kGiGradientStops colours (red, green, blue, transparency, 16 bits each) and the
    // spans between them (thousandths, taken relative to their sum).
    WORD awGradientColours[4 * kGiGradientStops] = {};
    WORD awGradientSpans[kGiGradientStops - 1] = {};
    bool fPattern = false;
    BYTE bPatternIndex = 0;        // QMG2PatternSet: the pattern index (0 solid)
    // PatternSet: the pattern record's pixels (cyPattern rows as GIPATTERN gives them, set bits
    // the foreground), shared by the copies AttrsPush makes; null without a record.
    std::shared_ptr<const std::vector<BYTE>> pPatternBits;
    LONG cxPattern = 0, cyPattern = 0;
    // TextureSet and its kin: the texture the set fills with, in place of colour, gradient and
    // pattern; shared by the copies AttrsPush makes; null without one.
    std::shared_ptr<const GITEXTURE> pTexture;
    BYTE bHatchKind = 0;           // 0 no hatching
    WORD cPalette = 0;             // entries of the set's palette
    BYTE bMix = 0;                 // raster mix, 0 copy
    int cDashes = 0;               // 0 solid
    LONG alDashes[16] = {};        // LineSetStyle: the first 16 on and off lengths, shape units
    BYTE bDashStyle = 0;           // QMG2LineSetStyle: a dash style index (0 solid, 1 to 31)
    BYTE bStartEnd = 0, bEndEnd = 0, bJoin = 0;
    WORD wPenCx = 1, wPenCy = 1;
    BYTE bPenShape = 0;
    int cPenPoints = 0;            // points of a polygon pen (shape 5)
    float fPenAngle = 0;
    BYTE bPenHotSpot = 0;
};
// The picture palette (ColorSetPaletteRgbt): 256 entries of red, green, blue, transparency.
inline constexpr int kGiPaletteEntries = 256;
// The attributes AttrsPush saves and AttrsPop brings back.
struct GIATTRS {
    GIATTRSET aSet[kGiSlots];
    BYTE abCur[2] = {kGiSlotShapeFill, kGiSlotShapeOutline};   // AttrsSetCur: the fill set (0) and outline set (1) drawing uses
    int nFillMethod = 0;
    double dArrowScale = 1.0;
    BYTE b16Flag = 0;              // ColorSet16Flag: colours rounded to 16 levels when set
    BYTE cDixTables = 0;           // ColorSetDIX: colour correction tables in force (0, 1 or 3)
    WORD cPicturePalette = 0;      // entries set in abPicturePalette (0: empty)
    BYTE abPicturePalette[kGiPaletteEntries * 4] = {};
    BYTE bTextureRefKind = 0;      // TextureSetReference: the alignment kind and its four values
    SHORT anTextureRef[4] = {};
};

// A bitmap BitmapCreate made for drawing into its destination (BitmapPut, BitmapDelete).
struct GIBITMAPOBJ;
// BitmapCreate's answer for a bitmap to be sent in strips, and for drawing that is to stop.
inline constexpr int kGiErrChunks = kGiErrNoMemory;
inline constexpr int kGiErrStop = 0x201000D;
// Bytes of pixels BitmapCreate takes in one piece; a larger bitmap goes in strips.
inline constexpr DWORD kGiBitmapMaxOnce = 16u << 20;

// A device of the graphics interface. The transform in force is the top of its stack; the
// operations below change that top, PushTransform saves it and PopTransform brings the saved one
// back.
struct CGIBASE {
public:
    explicit CGIBASE(int nDisplayKind);
    virtual ~CGIBASE();
    CGIBASE(const CGIBASE&) = delete;
    CGIBASE& operator=(const CGIBASE&) = delete;

    [[nodiscard]] int DisplayKind() const { return m_nDisplayKind; }
    // The device kind (kGiDisplay*) the library answers for the device from now on.
    void _PSSetType(int nKind) { m_nDisplayKind = nKind; }
    [[nodiscard]] virtual int QueryType() const { return m_nDisplayKind; }
    // The DC the device draws on (DrawDC), as the library answers it.
    [[nodiscard]] HDC DCQuery() const { return DrawDC(); }
    // The library's handle of the device, which giQueryClassPtr turns back into it.
    [[nodiscard]] GIHANDLE Handle() const;

    // Installs the hooks of the input operations pIds[i] (1 to 57); a null hook removes one.
    // kGiErrArgument, and nothing installed, when an identifier is out of range.
    int _InFuncsSet(const int* pIds, const GIINFUNC* pFuncs, int cFuncs);
    // The hook installed for an input operation; null when none is (or out of range).
    [[nodiscard]] GIINFUNC InFuncQuery(int nId) const;
    // Associates the device with the library, which then hands its handle to the hooks; 0, or
    // kGiErrArgument for a device without an extent (MaxSet) or resolution (DpiSet).
    int _PSAssociate();
    [[nodiscard]] bool Associated() const { return m_fAssociated; }
    // The largest extent in device pixels and the resolution in dots per inch.
    int MaxSet(LONG cx, LONG cy);
    int DpiSet(LONG lDpiX, LONG lDpiY);
    // The resolution DpiSet gave: 0, or kGiErrArgument (nothing written) while it has none.
    int DpiQuery(LONG* plDpiX, LONG* plDpiY) const;
    // The owner's test of whether drawing is to stop (null: never), and the library's call of it:
    // non-zero stops the drawing in progress.
    void SetAbortCall(int (*pfnAbort)(void*), void* pData)
    {
        m_pfnAbort = pfnAbort;
        m_pAbortData = pData;
    }
    [[nodiscard]] int AppQueryAbortCall() const { return m_pfnAbort != nullptr ? m_pfnAbort(m_pAbortData) : 0; }
    // The device now answers another resolution: the new dots per inch and the largest extent
    // in device pixels. kGiErrArgument, nothing changed, for a resolution below 1 or a negative
    // extent.
    int DisplayChange(LONG lDpiX, LONG lDpiY, LONG cx, LONG cy);
    // The device's flag word (kGiFlag*).
    [[nodiscard]] DWORD FlagsQuery() const { return m_dwFlags; }
    void FlagsSet(DWORD dwFlags) { m_dwFlags = dwFlags; }
    // The transform in force as the library's matrix.
    int TfmQuery(CTFMMATRIX* pMatrix) const;
    // Data its owner keeps with the device, freed with pfnFree when the device goes or other
    // data replaces it.
    void SetOwnerData(void* pData, void (*pfnFree)(void*));
    [[nodiscard]] void* OwnerData() const { return m_pOwnerData; }
    [[nodiscard]] auto OwnerDataFree() const { return m_pfnFreeOwnerData; }

    // Saves the transform in force; the new top starts as a copy of it.
    void PushTransform();
    // Brings back the transform saved last; FALSE (and no change) when none is saved.
    BOOL PopTransform();
    // Transforms saved by PushTransform and not yet popped.
    [[nodiscard]] size_t TransformDepth() const { return m_stack.size(); }
    // Each applies before the transform in force (the new operation acts on the points first).
    void Translate(double dx, double dy);
    void Rotate(double dDegrees);   // counter-clockwise on the page, y down
    void Scale(double sx, double sy);
    [[nodiscard]] const GITRANSFORM& Transform() const { return m_xf; }
    // The device point of a point.
    [[nodiscard]] POINT Apply(double x, double y) const;

    // The library's names of the transform calls: TfmPush saves the transform in force, TfmPop
    // brings it back (0, or 1 when none was saved); the others act before the transform in force.
    int TfmPush();
    virtual int TfmPop();
    int TfmTranslate(double dx, double dy) { return TfmTranslate(0, 0, dx, dy); }
    int TfmScale(double sx, double sy) { return TfmScale(0, 0, sx, sy); }
    int TfmScaleInt(LONG sx, LONG sy);
    // Scales by the ratios nNumX / nDenX and nNumY / nDenY (a zero denominator counts as 1).
    int TfmScaleInt(LONG nDenX, LONG nNumX, LONG nDenY, LONG nNumY);
    int TfmRotateAngle(double dDegrees);
    // The full forms: bOrder 0 applies the operation before the transform in force, 1 after
    // it; bFlags is the caller's and is handed on to hooks unread.
    int TfmTranslate(BYTE bOrder, BYTE bFlags, double dx, double dy);
    int TfmScale(BYTE bOrder, BYTE bFlags, double sx, double sy);
    // A turn given by its cosine and sine (normalised; kGiErrArgument for a zero vector).
    int TfmRotate(BYTE bOrder, BYTE bFlags, double dCos, double dSin);
    // The images of the unit vectors (1, 0) and (0, 1).
    int TfmSkew(BYTE bOrder, BYTE bFlags, GIFPOINT ptX, GIFPOINT ptY);
    int TfmSet(BYTE bOrder, BYTE bFlags, const CTFMMATRIX* pMatrix);
    // The page rectangle (device units) and orientation (0 upright, 1 turned) the transforms
    // are set up for.
    int TfmSetPage(LONG x1, LONG y1, LONG x2, LONG y2, BYTE bOrient);
    // Each point through the transform in force, in place.
    int PointsTransform(POINT* pPoints, int cPoints) const;
    // Each device point back through the inverse of the transform in force, in place, rounded to
    // the nearest unit; 1 (nothing changed) when the transform has no inverse.
    int PointsInvTransform(POINT* pPoints, int cPoints) const;

    // The colour of an attribute slot (red, green, blue, transparency); fForeground 0 sets the
    // background colour of the slot, which paints the clear pixels of its fill pattern.
    int ColorSetRgbt(BYTE r, BYTE g, BYTE b, BYTE t, int fForeground, int nSlot, int nReserved);
    // The slot's foreground colour as four bytes red, green, blue, transparency.
    int ColorQueryRgbt8(int nSlot, BYTE* pRgbt) const;
    int ColorSet16Flag(BYTE bFlag);
    int ColorSetTran(BYTE bSet, BYTE bKind, WORD wTran);
    // A gradient for the set; a null record or kind 0 removes it.
    int ColorSetGradient(BYTE bSet, const GIGRADIENT* pGradient);
    int ColorSetPalette(BYTE bSet, WORD cEntries, const BYTE* pEntries);
    // The picture palette that bitmaps of palette depths take their colours from: cEntries
    // entries of four bytes (red, green, blue, transparency) from wFirst on; a count of 0 empties
    // it. kGiErrArgument when the entries would run past 256.
    int ColorSetPaletteRgbt(WORD wFirst, const BYTE* pRgbt, WORD cEntries);
    // Up to cMax entries of the picture palette from wFirst into pRgbt and their count; 1
    // (nothing written) when the palette is empty.
    int ColorQueryPalette(WORD cMax, WORD wFirst, BYTE* pRgbt, WORD* pcEntries) const;
    // Whether the device shows colours through a palette of its own: never here (every device
    // is true-colour), so a picture's palette never has to be saved from it.
    [[nodiscard]] int ColorQueryIsPalette() const { return 0; }
    // Colour correction: 0, 1 (grey) or 3 (red, green, blue) tables of 256 bytes.
    int ColorSetDIX(BYTE cTables, BYTE bMode, const BYTE* pTables);
    // The colour-enhancement mode bitmaps are drawn with (0 none, 3 error diffusion, 4 the
    // device's own); a true-colour device draws every mode alike and only keeps the setting.
    [[nodiscard]] int BmColorEnhanceQuery() const { return m_nColorEnhance; }
    int BmColorEnhanceSet(int nMode)
    {
        m_nColorEnhance = nMode;
        return 0;
    }
    int MixSet(BYTE bSet, BYTE bMix);
    // A fill pattern for the set; null removes it.
    int PatternSet(BYTE bSet, const GIPATTERN* pPattern);
    // A fill pattern by the interface's own pattern index (0 solid) for the set; 1 for a set out
    // of range. The set pixels of the 8 x 8 pattern (GiQmg2Pattern) are painted in the set's
    // foreground colour, the others in its background colour (nothing where that is clear).
    int QMG2PatternSet(BYTE bIndex, BYTE bSet);
    // Hatching of the set (kind 0 none); the last argument is not used here.
    int HatchSet(BYTE bSet, BYTE bKind, WORD wSpacing, WORD wAngle, WORD wWidth, const void* pReserved);
    // A texture for the set from a bitmap (GiTextureCheck; null or empty removes it): its fills
    // paint the texture tiled from the device's pixel origin (stretched over the shape with
    // kGiTextureFit in the tiling) in place of colour, gradient and pattern, which it clears
    // with the set's transparency. The masked form paints only the pixels whose mask bit is set
    // and refuses a texture without a mask. The mode and flags are the caller's and kept unread.
    int TextureSet(BYTE bSet, BYTE bMode, const GIBITMAP* pBitmap, DWORD dwTile);
    int TextureSetMasked(BYTE bSet, BYTE bMode, BYTE bTile, BYTE bFlags, const GIBITMAP* pBitmap);
    // A tiled texture from a picture's pixels: uncompressed rows (compression 0; the picture
    // renderer expands its own) of a depth code (giBitmapDepthBits), palette depths taking the
    // picture palette's colours; through TextureSet, so that a recording device's hook takes it.
    // A width or height of 0 or no pixels removes the set's texture; kGiErrArgument for a depth
    // code or compression the interface cannot read. The identifier is kept unread.
    int TextureCreateAndSet(BYTE bMode, WORD wId, LONG cx, LONG cy, BYTE bDepth, BYTE bCompression,
                            const BYTE* pBits, const void* pReserved, BYTE bSet);
    // A bitmap that fills the set's shapes, stretched over each filled shape's device bounds, as
    // TextureCreateAndSet takes its pixels (no pixels removes the set's texture); the scale
    // (16.16), identifier and value are the caller's and kept unread.
    int BitmapSet(BYTE bMode, WORD wId, LONG lScale, LONG cx, LONG cy, BYTE bDepth, BYTE bCompression,
                  const BYTE* pBits, DWORD dwValue, BYTE bSet);
    // Where textures are aligned: a kind and four values, kept for the texture drawing.
    int TextureSetReference(BYTE bKind, const SHORT* pValues, BYTE bReserved);
    // Attribute sets: which set drawing fills with (bKind 0, normally 0) and outlines with (1,
    // normally 2); push and pop all of them.
    int AttrsSetCur(BYTE bKind, BYTE bSet);
    int AttrsPush();
    // 1 when nothing was pushed.
    int AttrsPop();
    // Brings the attributes in force back to their defaults (saved ones stay saved); 0.
    int AttrsReset();
    [[nodiscard]] const GIATTRS& Attrs() const { return m_attrs; }
    [[nodiscard]] size_t AttrsDepth() const { return m_attrStack.size(); }
    // A line style: without a dash array the line is solid; a dash array gives on and off
    // lengths in the shapes' units (the first 16 are drawn).
    int LineSetStyle(const LONG* pDashes, int cDashes, int nSlot, BYTE bUnits = 0, BYTE bPhase = 0);
    // A line style by the interface's own dash style index (0 solid, 1 to 31; GiQmg2Dashes) for
    // the set; any dash array of the set goes. 1 for a set or index out of range.
    int QMG2LineSetStyle(BYTE bStyle, BYTE bSet);
    // The line ends (kGiEnd*) of the set's outlines, solid ones: an outline has one kind of end,
    // the start's; dashed outlines keep flat ends.
    int LineSetEnds(BYTE bSet, BYTE bStart, BYTE bEnd);
    int LineSetArrowScale(double dScale);
    // How the set's outlines join their pieces (kGiJoin*).
    int LineSetJoin(BYTE bSet, BYTE bJoin);
    int PenSetSize(BYTE bSet, WORD cx, WORD cy);
    // The set's pen size; kGiErrArgument (nothing written) for a set out of range.
    int PenQuerySize(BYTE bSet, WORD* pcx, WORD* pcy) const;
    // Shape 5 is a polygon pen through the points; other shapes take none.
    int PenSetShape(BYTE bSet, BYTE bKind, const POINT* pPoints, LONG cPoints);
    int PenSetAngle(BYTE bSet, float fAngle);
    int PenSetHotSpot(BYTE bSet, BYTE bSpot);
    int RefPointSet(LONG x, LONG y);
    [[nodiscard]] POINT RefPoint() const { return m_ptRef; }

    // Clipping: ClipPush saves the clip in force, ClipPop brings it back (1 when none saved).
    int ClipPush();
    int ClipPop();
    [[nodiscard]] size_t ClipDepth() const { return m_cClipPushed; }
    // The device's own extent (null: none) and view port (null: the largest extent).
    int ExtentSetDevice(BYTE bMode, const RECT* prc);
    int ViewPortSet(BYTE bSel, BYTE bMode, const RECT* prc);
    // Groups of drawing the caller marks (nesting counted); GroupEnd answers 1 with none open.
    int GroupBegin(WORD wKind);
    int GroupEnd();
    [[nodiscard]] int GroupDepth() const { return m_cGroups; }

    // The current point.
    int MoveTo(LONG x, LONG y);
    // A line from the current point; the end becomes the current point.
    int LineTo(LONG x, LONG y);
    [[nodiscard]] POINT CurrentPoint() const { return m_ptCur; }
    // A dot at each point (wSel: shape flags).
    int Points(WORD wSel, const POINT* pPoints, LONG cPoints);
    // A line piece from (x1, y1) to (x2, y2), corners included, filled with the outline colour;
    // nOrient 0 vertical, 1 horizontal (a piece is a rectangle either way).
    int LineRect(LONG x1, LONG y1, LONG x2, LONG y2, int nOrient);
    // A shape through the points: outlined (kGiShapeOutline) in the outline colour, filled
    // (kGiShapeFill) in the fill colour; inside an open region it joins the region instead.
    int Polyline(UINT uFlags, const POINT* pPoints, int cPoints);
    // The same through a uniform cubic B-spline with the points as its control points.
    int BSpline(UINT uFlags, const POINT* pPoints, int cPoints);
    // Cubic Bezier pieces: the first point, then three points a piece.
    int Curve(WORD wSel, const POINT* pPoints, LONG cPoints);
    // A rectangle, square-cornered or with rounded corners of radii rx, ry (wSel: shape flags).
    int RectSqr(WORD wSel, LONG x1, LONG y1, LONG x2, LONG y2);
    int RectRnd(WORD wSel, LONG x1, LONG y1, LONG x2, LONG y2, LONG rx, LONG ry);
    // An elliptic arc round (x, y) from fStart through fSweep degrees, the ellipse turned by
    // fTilt; wClose 0 open, 1 a chord, 2 a pie.
    int Arc(WORD wSel, LONG x, LONG y, DWORD rx, DWORD ry, float fStart, float fSweep, float fTilt, WORD wClose);
    // Bitmaps: drawn into a destination rectangle (cRows rows of the bitmap, from the top), or
    // put at the current point unscaled; compressed pixels are expanded first.
    int BitmapDraw(const RECT* prcDest, const GIBITMAP* pBitmap, LONG cRows, DWORD dwMode);
    int BitmapDrawCompressed(const RECT* prcDest, const GIBITMAP* pBitmap, LONG cRows, DWORD dwMode);
    int BitmapPut(const GIBITMAP* pBitmap);
    // A bitmap of cx x cy pixels (bBitsPerPixel 1, 4, 8, 24 or 32, rows top first as
    // giBitmapQueryByteWidth gives them) to be drawn into the rectangle (x1, y1)-(x2, y2); pixels
    // of palette depths take the picture palette's colours, and the colour pTransparent names
    // (four bytes, or null) is not painted. Answers 0 and the bitmap in *ppBitmap; kGiErrChunks
    // for one too large to take at once (BitmapCreateChunk draws it); kGiErrStop when the owner's
    // abort call asks to stop; kGiErrArgument for a bitmap without size, depth or pixels.
    int BitmapCreate(LONG x1, LONG y1, LONG x2, LONG y2, LONG cx, LONG cy, BYTE bBitsPerPixel, DWORD dwFlags,
                     const BYTE* pBits, const BYTE* pTransparent, GIBITMAPOBJ** ppBitmap);
    // Draws a bitmap BitmapCreate made; BitmapDelete frees it (null is allowed).
    int BitmapPut(GIBITMAPOBJ* pBitmap);
    void BitmapDelete(GIBITMAPOBJ* pBitmap);
    // The bitmap drawn in strips of at most cRowsChunk rows, each into its part of the
    // rectangle; kGiErrArgument as BitmapCreate.
    int BitmapCreateChunk(LONG x1, LONG y1, LONG x2, LONG y2, LONG cx, LONG cy, LONG cRowsChunk,
                          BYTE bBitsPerPixel, DWORD dwFlags, const BYTE* pBits, const BYTE* pTransparent);
    // Opens a region: the shapes until RgnDraw make its outline.
    int RgnOpen();
    // Draws the region opened last with the flags and closes it; 1 when none is open.
    int RgnDraw(UINT uFlags);
    // Text paths: between TextPathOpen and TextPathClose the drawing operations add their device
    // points to the path instead of drawing; TextPathEnd fills a closed path and discards it
    // (an open one is closed first). Opening while a path is open starts a new one.
    int TextPathOpen(const CTFMMATRIX* pMatrix);
    int TextPathClose();
    int TextPathEnd();
    // Forgets the text path, open or closed, without drawing it.
    void TextPathDiscard();
    [[nodiscard]] bool TextPathIsOpen() const { return m_fTextPathOpen; }
    [[nodiscard]] const std::vector<POINT>& TextPath() const { return m_textPath; }
    // The length of the text path's line through its points in order, measured in the units of
    // the transform in force (its device points taken back through it); 0 without a path of two
    // points or when the transform has no inverse.
    [[nodiscard]] double TextPathLength() const;
    // The place dPos along the text path, in the units of the transform in force: the point there
    // and the path's direction (degrees, counter-clockwise on the page with y down). Before the
    // start or past the end the first or last piece goes on straight. 1 (nothing written) without
    // a path of two points. The width and flags are the caller's and not read.
    int TextPathChar(LONG lWidth, double dPos, BYTE bFlags, BYTE bReserved, POINT* pPoint, double* pdAngle) const;
    // Forgets the text path, as TextPathDiscard; 0.
    int TextPathDelete();
    // The device's view port (its extent), device units.
    int ViewPortQuery(RECT* pRect) const;
    // The DC drawing goes to; null for a device without one.
    [[nodiscard]] virtual HDC DrawDC() const { return nullptr; }
    // The text fill: plain colour, or one GDI text cannot show (pattern, gradient, image).
    void SetTextFillKind(BYTE bKind) { m_bTextFillKind = bKind; }
    [[nodiscard]] BYTE TextFillKind() const { return m_bTextFillKind; }
    // How regions are filled (0 GDI's own, 1 by the region's outline); answers the one before.
    int FillMethodSet(int nMethod);
    // The full form: the set named first (the method applies to every set); 0.
    int FillMethodSet(BYTE bSet, BYTE bMethod);
    [[nodiscard]] int FillMethod() const { return m_attrs.nFillMethod; }

    // Tests: while set, every call above appends Name(arguments) to CallLog().
    void SetRecording(bool fRecord) { m_fRecord = fRecord; }
    [[nodiscard]] const std::vector<std::string>& CallLog() const { return m_log; }

    void SetMaxExtent(LONG cx, LONG cy) { m_sizeMax = SIZE{cx, cy}; }
    [[nodiscard]] SIZE MaxExtent() const { return m_sizeMax; }

    // A device set up by giBaseSetup: its extent in pixels and resolution.
    LONG lExtentX = 0;
    LONG lExtentY = 0;
    LONG lResX = 0;
    LONG lResY = 0;
    BOOL fSetUp = FALSE;
    int nPushed = 0;           // transforms pushed and not popped (TransformDepth)

protected:
    void Record(const std::string& strCall);

private:
    // The hook of input operation ID while one is installed and the owner is not calling.
    template <int ID>
    [[nodiscard]] typename GIINSIG<ID>::Fn InHook() const
    {
        if ((m_dwFlags & kGiFlagSelfCall) != 0)
            return nullptr;
        return reinterpret_cast<typename GIINSIG<ID>::Fn>(m_aInFuncs[ID]);
    }
    // The set of a set number; null when out of range.
    GIATTRSET* Set(int nSet) { return nSet >= 0 && nSet < kGiSlots ? &m_attrs.aSet[nSet] : nullptr; }
    // The sets drawing fills and outlines with (AttrsSetCur).
    const GIATTRSET& FillSet() const { return m_attrs.aSet[m_attrs.abCur[0]]; }
    const GIATTRSET& OutlineSet() const { return m_attrs.aSet[m_attrs.abCur[1]]; }
    // Composes t with the transform in force: before it (bOrder 0) or after it (1).
    int ApplyTransform(const GITRANSFORM& t, BYTE bOrder);
    // Device points: added to the open text path or region, or drawn (false when neither is
    // open and the shape is to be drawn).
    bool Collect(const std::vector<POINT>& pts);
    // Fills and outlines a device polygon with the slots' colours.
    void DrawPolygon(UINT uFlags, const std::vector<POINT>& pts, bool fClosed);
    // Keeps the texture of a bitmap (GiTextureCheck) for the set, or removes the set's texture.
    int KeepTexture(BYTE bSet, const GIBITMAP* pBitmap, bool fMasked, bool fFit);
    // TextureSet of a picture's pixels (TextureCreateAndSet, BitmapSet).
    int TextureFromPicture(BYTE bMode, LONG cx, LONG cy, BYTE bDepth, BYTE bCompression, const BYTE* pBits,
                           DWORD dwTile, BYTE bSet);
    // The device rectangle a gradient fill of the device polygon pts spreads over.
    [[nodiscard]] RECT GradientBox(const GIATTRSET& set, const std::vector<POINT>& pts) const;

    int m_nDisplayKind;
    int m_nColorEnhance = 0;
    bool m_fRecord = false;
    std::vector<std::string> m_log;
    GIATTRS m_attrs;
    std::vector<GIATTRS> m_attrStack;
    bool m_fRegionOpen = false;
    std::vector<POINT> m_region;   // device points of the open region
    bool m_fTextPathOpen = false;
    bool m_fTextPathClosed = false;
    std::vector<POINT> m_textPath; // device points of the text path
    CTFMMATRIX m_tpMatrix{kTfmIdentityFlags, 1, 0, 0, 1, 0, 0};
    GITRANSFORM m_xf;
    std::vector<GITRANSFORM> m_stack;
    RECT m_rcPage{};
    BYTE m_bPageOrient = 0;
    SIZE m_sizeMax{};
    RECT m_rcExtentDevice{};
    bool m_fExtentDevice = false;
    RECT m_rcViewPort{};
    bool m_fViewPort = false;
    size_t m_cClipPushed = 0;
    int m_cGroups = 0;
    POINT m_ptCur{};
    POINT m_ptRef{};
    BYTE m_bTextFillKind = 0;
    DWORD m_dwFlags = 0;
    bool m_fAssociated = false;
    GIINFUNC m_aInFuncs[kGiInputLast + 1] = {};
    void* m_pOwnerData = nullptr;
    int (*m_pfnAbort)(void*) = nullptr;
    void* m_pAbortData = nullptr;
    void (*m_pfnFreeOwnerData)(void*) = nullptr;
};

// The screen device: drawing goes to the window it is bound to, through the DC it is bound to.
class CGIWINDISPLAY : public CGIBASE {
public:
    CGIWINDISPLAY() : CGIBASE(kGiDisplayWindow) {}
    void BindWindow(HWND hWnd) { m_hWnd = hWnd; }
    // Binds the device to its window before its first drawing; 0.
    int Initialize(HWND hWnd)
    {
        m_hWnd = hWnd;
        return 0;
    }
    [[nodiscard]] HDC DrawDC() const override { return m_hdc; }
    void BindDC(HDC hdc) { m_hdc = hdc; }
    // Binds the device to a DC for the drawing that follows; answers the DC bound before.
    HDC DCSet(HDC hdc)
    {
        const HDC hOld = m_hdc;
        m_hdc = hdc;
        Record("DCSet");
        return hOld;
    }
    [[nodiscard]] HWND Window() const { return m_hWnd; }
    [[nodiscard]] HDC DC() const { return m_hdc; }
    // Sets the device up on a DC (bound until DCSet changes it) with whether colours go through
    // the application's palette; 0.
    int Initialize(HDC hdc, BOOL fPalette)
    {
        m_hdc = hdc;
        m_fPalette = fPalette;
        Record("Initialize");
        return 0;
    }
    // The page units (1: device units) and the orientation (0: upright) of the drawing.
    void SetPageUnits(int nUnits) { m_nPageUnits = nUnits; }
    void SetOrientation(int nOrientation) { m_nOrientation = nOrientation; }
    [[nodiscard]] int PageUnits() const { return m_nPageUnits; }
    [[nodiscard]] int Orientation() const { return m_nOrientation; }
    [[nodiscard]] BOOL UsesPalette() const { return m_fPalette; }

private:
    HWND m_hWnd = nullptr;
    HDC m_hdc = nullptr;
    BOOL m_fPalette = FALSE;
    int m_nPageUnits = 0;
    int m_nOrientation = 0;
};

// The interface's own 8 x 8 fill pattern of a pattern index: eight rows, top first, bit 7 the
// leftmost pixel, a set bit painted in the foreground colour. Null for index 0 (solid) and for an
// index without a pattern of its own (kGiQmg2Patterns and above), which fills solid.
inline constexpr BYTE kGiQmg2Patterns = 16;
[[nodiscard]] const BYTE* GiQmg2Pattern(BYTE bIndex);
// Whether the set's ColorSetTran makes all it paints transparent (0xFF00 or more, of any kind):
// its shapes are not painted. Less transparency is not blended: the devices paint opaque.
[[nodiscard]] inline bool GiSetTransparent(const GIATTRSET& set) { return set.wTran >= 0xFF00; }
// The smallest rectangle holding the points (corners inclusive); all 0 for none.
[[nodiscard]] RECT GiPointsBounds(const std::vector<POINT>& pts);

// The on and off lengths of a dash style index in document units (at least one pixel each when
// drawn), ending with 0; null for style 0 (solid). Styles 16 to 31 are styles 0 to 15.
[[nodiscard]] const WORD* GiQmg2Dashes(BYTE bStyle);

// A new screen device, null when memory is short.
[[nodiscard]] CGIWINDISPLAY* giWinDisplayCreate();
// A new device base (display kind kGiDisplayDevice); null when memory is short.
[[nodiscard]] CGIBASE* giBaseCreate();
// Sets up the base for a device; FALSE for a null base.
BOOL giBaseSetup(CGIBASE* pBase, LONG lExtentX, LONG lExtentY, LONG lResX, LONG lResY);
// Pushes the base state (the device's own transform).
void giBasePushState(CGIBASE* pBase);
// Pops the transform pushed last; nothing when none is pushed.
void giBasePopTransform(CGIBASE* pBase);
void giBaseDelete(CGIBASE* pBase);

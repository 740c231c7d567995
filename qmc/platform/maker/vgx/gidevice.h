// gidevice.h: the graphics interface's devices: CGIBASE, a drawing device with a stack of
// transforms (translate, rotate, scale) and a largest extent, and CGIWINDISPLAY, the screen
// device that is bound to a window and, while drawing, to a DC.
#pragma once

#include "platform/win/wintypes.h"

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

// Text fills (CGIBASE::TextFillKind).
enum : BYTE {
    kGiFillPlain = 0,
    kGiFillPattern = 1,
    kGiFillGradient = 2,
    kGiFillImage = 3,
};

// A device of the graphics interface. The transform in force is the top of its stack; the
// operations below change that top, PushTransform saves it and PopTransform brings the saved one
// back.
struct CGIBASE {
public:
    explicit CGIBASE(int nDisplayKind) : m_nDisplayKind(nDisplayKind) {}
    virtual ~CGIBASE() = default;
    CGIBASE(const CGIBASE&) = delete;
    CGIBASE& operator=(const CGIBASE&) = delete;

    [[nodiscard]] int DisplayKind() const { return m_nDisplayKind; }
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
    int TfmTranslate(double dx, double dy);
    int TfmScale(double sx, double sy);
    int TfmScaleInt(LONG sx, LONG sy);
    // Scales by the ratios nNumX / nDenX and nNumY / nDenY (a zero denominator counts as 1).
    int TfmScaleInt(LONG nDenX, LONG nNumX, LONG nDenY, LONG nNumY);
    int TfmRotateAngle(double dDegrees);
    // Each point through the transform in force, in place.
    int PointsTransform(POINT* pPoints, int cPoints) const;

    // The colour of an attribute slot (red, green, blue, transparency); fForeground 0 sets the
    // background colour of the slot, which nothing here draws with.
    int ColorSetRgbt(BYTE r, BYTE g, BYTE b, BYTE t, int fForeground, int nSlot, int nReserved);
    // The slot's foreground colour as four bytes red, green, blue, transparency.
    int ColorQueryRgbt8(int nSlot, BYTE* pRgbt) const;
    // A line style: without a dash array the line is solid (the only style drawn here).
    int LineSetStyle(const LONG* pDashes, int cDashes, int nSlot);
    // A line piece from (x1, y1) to (x2, y2), corners included, filled with the outline colour;
    // nOrient 0 vertical, 1 horizontal (a piece is a rectangle either way).
    int LineRect(LONG x1, LONG y1, LONG x2, LONG y2, int nOrient);
    // A shape through the points: outlined (kGiShapeOutline) in the outline colour, filled
    // (kGiShapeFill) in the fill colour; inside an open region it joins the region instead.
    int Polyline(UINT uFlags, const POINT* pPoints, int cPoints);
    // The same through a uniform cubic B-spline with the points as its control points.
    int BSpline(UINT uFlags, const POINT* pPoints, int cPoints);
    // Opens a region: the shapes until RgnDraw make its outline.
    int RgnOpen();
    // Draws the region opened last with the flags and closes it; 1 when none is open.
    int RgnDraw(UINT uFlags);
    // The device's view port (its extent), device units.
    int ViewPortQuery(RECT* pRect) const;
    // The DC drawing goes to; null for a device without one.
    [[nodiscard]] virtual HDC DrawDC() const { return nullptr; }
    // The text fill: plain colour, or one GDI text cannot show (pattern, gradient, image).
    void SetTextFillKind(BYTE bKind) { m_bTextFillKind = bKind; }
    [[nodiscard]] BYTE TextFillKind() const { return m_bTextFillKind; }
    // How regions are filled (0 GDI's own, 1 by the region's outline); answers the one before.
    int FillMethodSet(int nMethod);
    [[nodiscard]] int FillMethod() const { return m_nFillMethod; }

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
    // Fills and outlines a device polygon with the slots' colours.
    void DrawPolygon(UINT uFlags, const std::vector<POINT>& pts, bool fClosed);

    int m_nDisplayKind;
    bool m_fRecord = false;
    std::vector<std::string> m_log;
    COLORREF m_aColor[kGiSlots] = {0, 0, 0, 0};
    BYTE m_aTransparency[kGiSlots] = {0, 0, 0, 0};
    bool m_fRegionOpen = false;
    std::vector<POINT> m_region;   // device points of the open region
    GITRANSFORM m_xf;
    std::vector<GITRANSFORM> m_stack;
    SIZE m_sizeMax{};
    BYTE m_bTextFillKind = 0;
    int m_nFillMethod = 0;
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

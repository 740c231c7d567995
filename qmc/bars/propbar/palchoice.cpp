// palchoice.cpp: the events of the property bar's palettes: the preview that shows the entry
// under the pointer in the document, and the commands each palette sends for a choice, its face,
// its more-button and its opening.
#include "bars/propbar/palchoice.h"

#include "bars/bartable.h"
#include "bars/controls/popout.h"
#include "bars/featprev/featprev.h"
#include "bars/featprev/previewstep.h"
#include "bars/propbar/listentry.h"
#include "bars/propbar/outlinepal.h"
#include "bars/propbar/palettes.h"
#include "bars/propbar/tablepal.h"
#include "boxes/attrs/borderdata.h"
#include "boxes/attrs/borderrecord.h"
#include "boxes/edit/editcycle.h"
#include "boxes/model/boxlist.h"
#include "boxes/model/boxlistops.h"
#include "boxes/styles/fillstyle.h"
#include "cmdnumbers.h"
#include "codes/outlinecmds.h"
#include "core/catalogue.h"
#include "core/exec.h"
#include "core/token.h"
#include "core/subdocswitch.h"
#include "core/undoback.h"
#include "dialogs/22/rotateseams.h"
#include "bars/propbar/dropcap.h"
#include "docwnd/zoomdrag.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "engine/tokenparam.h"
#include "frame/dftlist.h"
#include "frame/dockseams.h"
#include "frame/ruler/tablepicker.h"
#include "graphics/gfxseams.h"
#include "graphics/stylelists.h"
#include "tables/tblskew.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/maker/qmid/barwnd/palette.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/cursor.h"
#include "sgml/tagpaletteseams.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace {

// Labels of entry 0 of the undo and redo palettes.
constexpr UINT kTextUndoNone = 7181, kTextUndoCount = 7182, kTextUndoLabel = 7183;
constexpr UINT kTextRedoNone = 7184, kTextRedoCount = 7185, kTextRedoLabel = 7186;
// The undo and redo history queries (count, then the kinds), which have no automation names.
constexpr WORD kQueryUndoKinds = 0x41CC;
constexpr WORD kQueryRedoKinds = 0x41CD;
// The box's drop-shadow location and a line's style, as the engine answers them.
constexpr WORD kQueryDropShadow = 0x422F;
constexpr WORD kQueryLineStyle = 0x4230;
constexpr WORD kQueryLineWidth = 0x4231;
constexpr WORD kQueryArrows = 0x4232;          // head, tail
constexpr WORD kQueryFillGradientAngle = 0x4079;   // then x (0x407A) and y (0x407B)
constexpr LONG kFillKindPatternValue = 0;
constexpr LONG kFillKindGradientValue = 1;
constexpr LONG kFillKindNone = 127;
// The popout style whose cells are line thicknesses (table A).
constexpr int kPopoutStyleLineWidths = 1;
// The box border and fill sheet's pages the box palettes' more-buttons open.
constexpr LONG kBoxSheetBorderPage = 0;
constexpr LONG kBoxSheetFillPage = 3;
// The drop-cap dialog command (it has no automation name).
constexpr WORD kCmdDropCapDialog = 0x85E7;
// The entry the zoom palettes never preview: their dialog.
constexpr WORD kZoomDialogEntry = 5515;
// BoxImageRotate's modes: relative to the box's rotation now, or absolute.
constexpr int kRotateRelative = 1;
constexpr int kRotateAbsolute = 2;
// The angles of the rotation palette's first five entries.
constexpr int kRotateAngles[] = {30, 45, 60, 90, 180};
// Arrow kinds by arrow palette position.
constexpr LONG kArrowKinds[] = {0, 1, 2, 18, 10, 12, 19, 11, 15, 20, 13, 16, 21, 14, 17, 23, 22, 24};
// The table sort palette: sort type and order by item data (the picture number).
struct SORTCHOICE {
    DWORD dwPicture;
    LONG lType, lOrder;
};
constexpr SORTCHOICE kSortChoices[] = {{7498, 0, 0}, {7499, 0, 1}, {7500, 1, 0}, {7501, 1, 1}, {7553, 2, 0}, {7554, 2, 1}};
// The underline styles by palette position (position 1 is double underline, which has none).
constexpr LONG kUnderlineStyles[] = {0, 0, 6, 1, 2, 3, 4, 5};
constexpr LONG kAttribUnderline = 14;
constexpr LONG kAttribDoubleUnderline = 11;
// The drawing tools by position of the drawing-object palette.
constexpr WORD kDrawingTools[] = {
    kCmdDrawingToolRectangle, kCmdDrawingToolRoundedRectangle, kCmdDrawingToolEllipse, kCmdDrawingToolArrow,
    kCmdDrawingToolCircle, kCmdDrawingToolPolygon, kCmdDrawingToolPolyLine, kCmdDrawingTool2PtLine,
};

// The engine's sub-document flag that a bookmark find keeps.
constexpr BYTE kSubDocEditFlag = 0x04;
// The skews of the table skew palette by position (row angle and kind, two unused, column angle
// and kind, columns skewed, corners joined).
constexpr TBLSKEW kSkews[] = {
    {0, 0, 0, 0, 0, 1, 0, 0},       {-45, 1, 0, 0, 0, 1, 0, 0},     {45, 1, 0, 0, 0, 1, 0, 0},
    {0, 0, 0, 0, -45, 1, 1, 0},     {0, 0, 0, 0, 45, 1, 1, 0},      {0, 0, 0, 0, -45, 2, 1, 0},
    {0, 0, 0, 0, 45, 2, 1, 0},      {-45, 1, 0, 0, -45, 1, 1, 1},   {45, 1, 0, 0, -45, 2, 1, 1},
    {45, 1, 0, 0, -45, 1, 1, 0},    {-45, 1, 0, 0, -45, 1, 1, 1},   {45, 1, 0, 0, 45, 2, 1, 0},
    {-45, 1, 0, 0, 45, 2, 1, 0},    {45, 1, 0, 0, -45, 2, 1, 1},    {-45, 1, 0, 0, -45, 2, 1, 0},
};
// The gradients of the fill-style palette's last 32 cells: four groups of eight, whose kinds
// and angles repeat and whose centres (x, y in 1/65536 of the box) differ by group.
struct GRADIENT {
    LONG lType, lAngle, lX, lY;
};
constexpr LONG kGradientKinds[8][2] = {{0, 0}, {0, 90}, {0, 45}, {0, 315}, {2, 0}, {2, 0}, {1, 0}, {1, 0}};
constexpr LONG kGradientCentres[4][8][2] = {
    {{0, 65535}, {65535, 0}, {65535, 65535}, {0, 65535}, {16384, 16384}, {32768, 32768}, {16384, 16384}, {32768, 32768}},
    {{0, 32768}, {32768, 0}, {32768, 32768}, {32768, 32768}, {49152, 16384}, {32768, 49152}, {49152, 16384}, {32768, 49152}},
    {{0, 49152}, {49152, 0}, {49152, 49152}, {16384, 49152}, {16384, 49152}, {32768, 16384}, {16384, 49152}, {32768, 16384}},
    {{0, 16384}, {16384, 0}, {16384, 16384}, {49152, 16384}, {49152, 49152}, {49152, 32768}, {49152, 49152}, {49152, 32768}},
};
// The fill-style palette's cells: no fill, 31 patterns, 32 gradients.
constexpr LONG kFillPatternCells = 31;
constexpr LONG kFillGradientCells = 32;
// The shapes of the eight shape palettes by position; a shape's number is 85 plus its value.
constexpr BYTE kShapesLines[] = {70, 23, 79, 25, 74, 71, 72, 73, 21, 75, 76, 77};
constexpr BYTE kShapesBasic[] = {24, 80, 82, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99,
                                 100, 101, 102, 103, 104, 105, 106};
constexpr BYTE kShapesArrows[] = {107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120,
                                  121, 122, 123, 124, 125, 126, 127};
constexpr BYTE kShapesFlowchart[] = {128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139,
                                     140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151};
constexpr BYTE kShapesCallouts[] = {168, 169, 170, 171, 172, 173, 174, 175};
constexpr BYTE kShapesStars[] = {156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 167};
constexpr BYTE kShapesActions[] = {176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187,
                                   188, 189, 190, 191, 192, 193, 194, 195, 196, 197, 24, 24};
constexpr BYTE kShapesAll[] = {70, 21, 23, 79, 71, 75, 157, 159, 166, 99, 163, 165, 24, 82, 96, 107,
                               108, 109, 168, 169, 170, 171, 172, 110};
constexpr int kShapeNumberBase = 85;
struct SHAPEPALETTE {
    WORD wCommand;
    const BYTE* pShapes;
    size_t cShapes;
};
constexpr SHAPEPALETTE kShapePalettes[] = {
    {kCmdSmartShapeLines, kShapesLines, std::size(kShapesLines)},
    {kCmdSmartShapeBasic, kShapesBasic, std::size(kShapesBasic)},
    {kCmdSmartShapeArrow, kShapesArrows, std::size(kShapesArrows)},
    {kCmdSmartShapeFlowchart, kShapesFlowchart, std::size(kShapesFlowchart)},
    {kCmdSmartShapeCallouts, kShapesCallouts, std::size(kShapesCallouts)},
    {kCmdSmartShapeStars, kShapesStars, std::size(kShapesStars)},
    {kCmdSmartShapeActions, kShapesActions, std::size(kShapesActions)},
    {kCmdSmartShapes, kShapesAll, std::size(kShapesAll)},
};
// The table format dialog's page of skews.
constexpr LONG kTableFormatSkewPage = 4;
// What the program remembers between notifications.
int g_nDrawToolPosition = 0;
int g_anShapePosition[std::size(kShapePalettes)] = {};
bool g_fShapePending = false;
// The values saved when a graphics palette's preview opened with undo suppressed.
// Fills keep their kind (pattern 0, gradient 1, none 127) first, then its values: the pattern
// index, or the gradient's type, angle, x and y (16.16 as the queries answer them).
struct SAVEDPREVIEW {
    WORD wCommand = 0;
    LONG lValue = 0;
    bool fValid = false;
    LONG alFill[5] = {};
    // The box border or fill palettes: the box's style by its name, or (empty name) by the
    // predefined number in lValue.
    std::vector<WCHAR16> styleName;
    HWND hOwner = nullptr;       // the palette whose preview saved it
};
SAVEDPREVIEW g_saved;

LRESULT Msg(HWND h, UINT m, WPARAM w = 0, LPARAM l = 0)
{
    return SendMessageA(h, m, w, l);
}

CFeaturePreview& Preview()
{
    return *g_pFeaturePreview;
}

bool PreviewOpen()
{
    return g_pFeaturePreview != nullptr && (Preview().m_dwState & CFeaturePreview::kStateShowing) != 0;
}

bool UndoSuppressed()
{
    return g_pFeaturePreview != nullptr && (Preview().m_dwState & CFeaturePreview::kStateBoxContext) != 0;
}

bool IsZoom(WORD w)
{
    return w == kCmdPowerZoom || w == kCmdIntPubZoom;
}

bool IsGraphics(WORD w)
{
    switch (w) {
    case kCmdPowerShadow: case kCmdPowerBoxWrap: case kCmdPowerArrowEnd: case kCmdPowerArrowFront:
    case kCmdPowerGraphicBorderStyle: case kCmdPowerFillStyle: case kCmdPowerLinePattern: case kCmdPowerLineWidth:
    case kCmdPowerBoxFill: case kCmdPowerEditLineStyle: case kCmdPowerEditLineThickness:
        return true;
    default:
        return false;
    }
}

bool Previews(WORD w)
{
    if (IsGraphics(w) || IsZoom(w))
        return true;
    if (w >= kCmdPowerDropCapStyle && w <= kCmdPowerBulletMru)
        return true;
    if (w >= kCmdPowerTableChangeBorder && w <= kCmdPowerTableChangeDefaultLines)
        return true;
    switch (w) {
    case kCmdFontUnderlineToggle: case kCmdPowerColumn: case kCmdPowerJustify: case kCmdPowerSpacing:
    case kCmdIntPubJustify: case kCmdPowerTableAlternatingFillMru: case kCmdPowerTableVerticalAlignMru:
    case kCmdPowerTableDiagonalLinesMru: case kCmdPowerTablePositionMru:
        return true;
    default:
        return false;
    }
}

void Focus()
{
    FrmRestoreDocFocus();
}

DWORD_PTR ItemData(HWND h, LONG nPos)
{
    PALETTEITEM it;
    if (nPos < 0 || Msg(h, kPalMsgGetItem, MAKEWPARAM(WORD(nPos), kPalFieldData), reinterpret_cast<LPARAM>(&it)) == 0)
        return 0;
    return it.dwData;
}

// A token as the user's: no parameters, one integer, or built by the caller.
int SendUser(CQMToken& tok)
{
    tok.SetInternal(kTokOriginUser);
    return tok.Send();
}

void SendPlain(WORD wCommand)
{
    CQMToken tok(wCommand);
    (void)SendUser(tok);
}

void SendInteger(WORD wCommand, LONG lValue)
{
    CQMToken tok(wCommand);
    if (tok.SetParamCount(1) != 0)
        (void)tok.SetParamInteger(0, lValue);
    (void)SendUser(tok);
}

// A box command: its result is kept where the box dialogs keep theirs.
void SendBoxInteger(WORD wCommand, UINT iParam, LONG lValue)
{
    CQMToken tok(wCommand);
    tok.SetInternal(kTokOriginUser);
    if (tok.SetParamCount(iParam + 1) != 0)
        (void)tok.SetParamInteger(iParam, lValue);
    (void)GfxSendTokenRecordResult(&tok);
}

LONG QueryFixed(WORD wQuery)
{
    int cCells = 0;
    TOKENPARAM* p = TokRunEnvQuery(wQuery, nullptr, 0, &cCells);
    LONG l = 0;
    if (p != nullptr && cCells > 0)
        l = p[0].dwType == kTpReal ? p[0].GetFixed() : p[0].GetValue() << 16;
    (void)EngParamArrayFree(p);
    return l;
}

LONG QueryValue(WORD wQuery)
{
    int cCells = 0;
    TOKENPARAM* p = TokRunEnvQuery(wQuery, nullptr, 0, &cCells);
    const LONG l = p != nullptr && cCells > 0 ? p[0].GetValue() : 0;
    (void)EngParamArrayFree(p);
    return l;
}

// ---- Undo and redo ----

void SetEntryZeroText(HWND h, const char* psz)
{
    std::u16string w;
    for (const char* q = psz; *q != 0; ++q)
        w.push_back(char16_t(static_cast<unsigned char>(*q)));
    std::vector<WCHAR16> buf(w.begin(), w.end());
    buf.push_back(0);
    PALETTEITEM it;
    it.pwszText = buf.data();
    it.dwStyle = kPalStyleCharacter;
    Msg(h, kPalMsgSetItem, MAKEWPARAM(0, kPalFieldText), reinterpret_cast<LPARAM>(&it));
}

void FillUndoHistory(HWND h, bool fRedo)
{
    Msg(h, LB_RESETCONTENT);
    int cCells = 0;
    TOKENPARAM* p = TokRunEnvQuery(fRedo ? kQueryRedoKinds : kQueryUndoKinds, nullptr, 0, &cCells);
    if (p != nullptr && cCells > 1) {
        // The count, then the command numbers of the list in table order.
        const int n = std::min<int>(p[0].GetValue(), cCells - 1);
        std::vector<WORD> values(size_t(n) + 1, 0);
        for (int i = 1; i <= n; ++i)
            values[size_t(i)] = WORD(p[i].GetValue());
        if (fRedo) {
            for (int i = 1; i <= n; ++i)
                BarFillUndoListItem(h, values.data(), i);
        } else {
            for (int i = n; i >= 1; --i)
                BarFillUndoListItem(h, values.data(), i);
        }
    }
    (void)EngParamArrayFree(p);
    char sz[128];
    BarUndoLabel(sz, sizeof sz, fRedo, -1);
    SetEntryZeroText(h, sz);
}

void UndoPalette(const PALETTENOTIFY& n, WORD wCommand)
{
    const HWND h = n.hdr.hwndFrom;
    const bool fRedo = wCommand == kCmdRedo;
    switch (n.hdr.code) {
    case kPalEvOpening:
        FillUndoHistory(h, fRedo);
        return;
    case kPalEvListReach: {
        char sz[128];
        BarUndoLabel(sz, sizeof sz, fRedo ? TRUE : FALSE, n.lValue);
        SetEntryZeroText(h, sz);
        InvalidateRect(h, nullptr, TRUE);
        return;
    }
    case kPalEvListChoose:
    case kPalEvFace: {
        CQMToken tok(wCommand);
        if (tok.SetParamCount(1) != 0)
            (void)tok.SetParamU16(0, n.hdr.code == kPalEvFace ? 1 : n.lValue);
        (void)SendUser(tok);
        return;
    }
    default:
        return;
    }
}

// ---- Shapes ----

// A choice (11) or the face pressed in (100) starts drawing the shape of the position (a negative
// value: the palette's remembered one); the face out (101) ends it.
void ShapePalette(WORD wCommand, UINT uEvent, LONG nValue)
{
    size_t iPalette = 0;
    while (iPalette < std::size(kShapePalettes) && kShapePalettes[iPalette].wCommand != wCommand)
        ++iPalette;
    if (iPalette == std::size(kShapePalettes))
        return;
    const SHAPEPALETTE& p = kShapePalettes[iPalette];
    if (uEvent == kPalEvChoose || uEvent == kPalEvFaceIn) {
        const LONG nPos = nValue < 0 || uEvent == kPalEvFaceIn ? g_anShapePosition[iPalette] : nValue;
        if (nPos >= LONG(p.cShapes))
            return;
        g_anShapePosition[iPalette] = int(nPos);
        GfxBeginShapeDraw(kShapeNumberBase + p.pShapes[nPos]);
        g_fShapePending = true;
        Focus();
    } else if (uEvent == kPalEvFaceOut) {
        GfxEndShapeDrawMode();
        g_fShapePending = false;
    }
}

// ---- Fill styles ----

// Cell P of the fill-style palette: no fill, a pattern (the palette shows the patterns by
// column, the pattern set numbers them by row), or a gradient.
void FillStyle(LONG nPos)
{
    ++g_eng.cRefreshHold;
    CQMToken tok(nPos <= kFillPatternCells ? kCmdFillSetQMG2 : kCmdFillSetGradient);
    tok.SetInternal(kTokOriginUser);
    if (nPos >= 1 && nPos <= kFillPatternCells) {
        if (tok.SetParamCount(2) != 0) {
            (void)tok.SetParamEnum(0, 0);
            (void)tok.SetParamInteger(1, (nPos - 1) / 8 + ((nPos - 1) % 8) * 4);
        }
    } else if (nPos > kFillPatternCells) {
        const LONG i = nPos - kFillPatternCells - 1;
        const LONG g = i / 8, k = i % 8;
        if (tok.SetParamCount(4) != 0) {
            (void)tok.SetParamInteger(0, kGradientKinds[k][0]);
            (void)tok.SetParamReal(1, kGradientKinds[k][1] << 16);
            (void)tok.SetParamReal(2, kGradientCentres[g][k][0]);
            (void)tok.SetParamReal(3, kGradientCentres[g][k][1]);
        }
    }
    (void)GfxSendTokenRecordResult(&tok);
    EngRefreshHoldRelease();
    CQMToken upd(kCmdBoxUpdateDisplay);
    upd.SetInternal(kTokOriginUser);
    (void)GfxSendTokenRecordResult(&upd);
}

// ---- Box border and fill styles ----

// Cell P of the box border or fill palette is entry P of the border or fill style list: the
// style goes to the edited box, which is drawn again. An entry known only by its predefined
// record sends nothing. The more-button opens the box's border and fill sheet, on its fill page
// (3) for the fill palette.
void BoxStylePalette(WORD wCommand, UINT uEvent, LONG nValue)
{
    const bool fBorder = wCommand == kCmdPowerGraphicBorderStyle;
    if (uEvent == kPalEvMore) {
        SendBoxInteger(kCmdBoxBorderDlg, 0, fBorder ? kBoxSheetBorderPage : kBoxSheetFillPage);
        Focus();
        return;
    }
    if (uEvent != kPalEvChoose && uEvent != kPalEvTimer)
        return;
    const GFXSTYLEROW* pRow = GfxBuiltinStyleRow(fBorder ? kGfxRowBorderStyles : kGfxRowFillStyles);
    if (pRow == nullptr || nValue < 0 || size_t(nValue) >= pRow->cEntries || pRow->pIds[nValue] < 0)
        return;
    ++g_eng.cRefreshHold;
    if (fBorder) {
        SendBoxInteger(kCmdBoxBorder, 0, pRow->pIds[nValue]);
    } else {
        CQMToken tok(kCmdBoxFill);
        if (tok.SetParamCount(1) != 0)
            (void)tok.SetParamInteger(0, pRow->pIds[nValue]);
        (void)SendUser(tok);
    }
    EngRefreshHoldRelease();
    CQMToken upd(kCmdBoxUpdateDisplay);
    upd.SetInternal(kTokOriginUser);
    (void)GfxSendTokenRecordResult(&upd);
    if (uEvent == kPalEvChoose)
        Focus();
}

// ---- Bookmarks ----

// Goes to the bookmark named by the entry. A find that lands in the main text from inside a
// sub-document (a header, a note) leaves the window showing that sub-document: it is switched
// back when the find answers 0.
void FindBookmark(HWND h, LONG nPos)
{
    PALETTEITEM it;
    if (Msg(h, kPalMsgGetItem, MAKEWPARAM(WORD(nPos), kPalFieldText), reinterpret_cast<LPARAM>(&it)) == 0 ||
        it.pwszText == nullptr)
        return;
    const LONG lSubdoc = QueryValue(kCmdEnvCurrentSubdoc);
    const bool fSubdocEdit = lSubdoc != 0 && (g_eng.bSubDocEdit & kSubDocEditFlag) != 0;
    FrmEndSelection();
    g_fBarBookmarkFind = TRUE;
    CQMToken tok(kCmdBookmarkFind);
    tok.SetInternal(kTokOriginUser);
    if (tok.SetParamCount(1) != 0)
        (void)tok.SetParamString(0, it.pwszText);
    const int r = tok.Send();
    g_fBarBookmarkFind = FALSE;
    if (r == 0 && lSubdoc != 0)
        EngSubDocSwitch(WORD(lSubdoc), fSubdocEdit ? 1 : 0);
    delete[] it.pwszText;
}

// ---- Rotation ----

void RotateBy(HWND h, int nPosition, int nAngle, int nMode)
{
    LONG lF = nMode == kRotateRelative ? QueryFixed(kCmdEnvBoxImageRotation) : 0;
    LONG lAngle = LONG(nAngle) * 65536;
    if (QueryValue(kCmdEnvBoxImageFlipX) != QueryValue(kCmdEnvBoxImageFlipY)) {
        lAngle = -lAngle;
        lF = -lF;
    }
    CQMToken tok(kCmdBoxImageRotate);
    tok.SetInternal(kTokOriginUser);
    if (tok.SetParamCount(1) != 0)
        (void)tok.SetParamReal(0, lAngle + lF);
    (void)GfxSendTokenRecordResult(&tok);
    CQMToken upd(kCmdBoxUpdateDisplay);
    upd.SetInternal(kTokOriginUser);
    (void)GfxSendTokenRecordResult(&upd);
    if (nPosition >= 0)
        g_barRotatePosition = nPosition;
    Msg(h, kPalMsgHighlight, 0, g_barRotatePosition);
    Focus();
}

void RotatePalette(const PALETTENOTIFY& n)
{
    const HWND h = n.hdr.hwndFrom;
    const int cEntries = int(Msg(h, kPalMsgCount));
    const bool fFree = false;   // the program's free-rotation flag: never set here
    switch (n.hdr.code) {
    case kPalEvChoose: {
        const int nPos = n.lValue;
        if (nPos < 0 || nPos > 6)
            return;
        if (nPos == cEntries - 1) {
            // "No rotation": the box goes back upright; -23 only marks the custom angle unset.
            Msg(h, kPalMsgHighlight, 0, nPos);
            Focus();
            (void)MessageBeep(0);
            g_barRotateCustomAngle = kBarRotateAngleUnset;
            RotateBy(h, nPos, 0, kRotateAbsolute);
            return;
        }
        RotateBy(h, nPos, BarRotateAngleOf(nPos), nPos == 5 && !fFree ? kRotateAbsolute : kRotateRelative);
        return;
    }
    case kPalEvMore:
        SendPlain(kCmdRotateShapeDlg);
        if (cEntries > 6)
            Msg(h, kPalMsgDelete, 5);
        Msg(h, kPalMsgDeleteAll);
        BarFillRotatePalette(h);
        Msg(h, kPalMsgHighlight, 0, 5);
        g_barRotatePosition = 5;
        return;
    case kPalEvFace: {
        const int nPos = g_barRotatePosition < 0 ? 1 : g_barRotatePosition;
        if (nPos == cEntries - 1) {
            (void)MessageBeep(0);
            g_barRotateCustomAngle = kBarRotateAngleUnset;
            RotateBy(h, nPos, 0, kRotateAbsolute);
            return;
        }
        const int nMode = cEntries == 7 && nPos == 5 && !fFree ? kRotateAbsolute : kRotateRelative;
        RotateBy(h, nPos, BarRotateAngleOf(nPos), nMode);
        return;
    }
    default:
        return;
    }
}

// ---- The labelled and graphics palettes ----

void Underline(const PALETTENOTIFY& n, LONG nPos)
{
    const HWND h = n.hdr.hwndFrom;
    if (n.hdr.code == kPalEvChoose || n.hdr.code == kPalEvTimer) {
        if (nPos < 0 || nPos > 7)
            return;
        SendInteger(kCmdAttributeAppearanceOn, nPos == 1 ? kAttribDoubleUnderline : kAttribUnderline);
        if (nPos != 1)
            SendInteger(kCmdUnderlineStyle, kUnderlineStyles[nPos]);
        SendPlain(kCmdTableFormat);
        if (n.hdr.code == kPalEvChoose) {
            BarFillUnderlinePalette(h, nPos, FALSE);
            g_barUnderlinePosition = nPos;
        }
        return;
    }
    if (n.hdr.code == kPalEvFaceIn || n.hdr.code == kPalEvFaceOut) {
        const LONG nCur = LONG(Msg(h, kPalMsgGetCurrent));
        SendInteger(kCmdAttributeAppearanceToggle, nCur == 1 ? kAttribDoubleUnderline : kAttribUnderline);
        if (n.hdr.code == kPalEvFaceIn && nCur != 1 && nCur >= 0 && nCur <= 7)
            SendInteger(kCmdUnderlineStyle, kUnderlineStyles[nCur]);
    }
}

// The palette's action for the (possibly rewritten) event and value.
// Drops the table size picker below the table button whose palette this is, on whichever bar of
// the table holds it (a pop-up's owner is the main frame, not the bar).
void DropTablePicker(HWND hPalette)
{
    BARTABLE& table = BarTable();
    for (const BARINFO& bar : table.aBars) {
        IBarWindow* pObject = bar.hWnd != nullptr ? QmidBarFromWindow(bar.hWnd) : nullptr;
        int iControl = -1;
        BARCTLINFO info{};
        RECT rc{};
        if (pObject == nullptr || pObject->FindControl(kCmdTableCreate, &iControl) != S_OK ||
            pObject->GetControlInfo(iControl, &info) != S_OK || info.hWnd != hPalette ||
            pObject->GetControlRect(iControl, &rc) != S_OK)
            continue;
        (void)FrmDropTablePicker(bar.hWnd, rc);
        return;
    }
}

LRESULT Action(const PALETTENOTIFY& n, UINT uEvent, LONG nValue)
{
    const HWND h = n.hdr.hwndFrom;
    const WORD wCommand = WORD(n.hdr.idFrom);
    const bool fPick = uEvent == kPalEvChoose || uEvent == kPalEvTimer;
    PALETTENOTIFY e = n;
    e.hdr.code = uEvent;
    e.lValue = nValue;
    switch (wCommand) {
    case kCmdUndo:
    case kCmdRedo:
        UndoPalette(e, wCommand);
        return 0;
    case kCmdPowerOutlineMru:
    case kCmdPowerBulletMru:
        BarOutlinePaletteEvent(e, uEvent, nValue);
        return 0;
    case kCmdTableCreate:
        // The table button's arrow drops the table size picker below the button, in place of
        // its palette (which holds nothing and so stays shut).
        if (uEvent == kPalEvOpening)
            DropTablePicker(h);
        return 0;
    case kCmdFontUnderlineToggle:
        Underline(e, nValue);
        return 0;
    case kCmdPowerColumn: {
        if (uEvent == kPalEvOpening) {
            Msg(h, kPalMsgDeleteAll);
            BarFillColumnsPalette(h, FALSE);
            return 0;
        }
        if (!fPick)
            return 0;
        const WORD w = LOWORD(ItemData(h, nValue));
        if (w == 0 || (uEvent == kPalEvTimer && (w == kBarTextColumnsDlg || w == kBarTextColumnBreak)))
            return 0;
        (void)BarApplyListItem(w, HIWORD(ItemData(h, nValue)));
        if (uEvent == kPalEvChoose && w == kBarTextColumnsDlg)
            Focus();
        return 0;
    }
    case kCmdPowerSpacing: {
        if (uEvent == kPalEvOpening) {
            Msg(h, kPalMsgDeleteAll);
            BarFillSpacingPalette(h, FALSE);
            return 0;
        }
        if (!fPick)
            return 0;
        const DWORD_PTR d = ItemData(h, nValue);
        if (LOWORD(d) == 0 || (uEvent == kPalEvTimer && LOWORD(d) == kBarTextSpacingDlg))
            return 0;
        (void)BarApplyListItem(LOWORD(d), HIWORD(d));
        return 0;
    }
    case kCmdPowerZoom:
    case kCmdIntPubZoom: {
        switch (uEvent) {
        case kPalEvMore:
            (void)BarApplyListItem(kZoomDialogEntry, 0);
            return 0;
        case kPalEvFaceIn:
            VwZoomDragBegin();
            return 0;
        case kPalEvFaceOut:
            VwZoomDragEnd();
            return 0;
        case kPalEvOpening:
            Msg(h, kPalMsgDeleteAll);
            BarFillZoomPalette(h, FALSE);
            return 0;
        default:
            break;
        }
        if (!fPick)
            return 0;
        DWORD_PTR d = ItemData(h, nValue);
        if (uEvent == kPalEvTimer && LOWORD(d) == kZoomDialogEntry) {
            // The dialog is never previewed: the current zoom stands in for it.
            d = ItemData(h, LONG(Msg(h, kPalMsgGetCurrent)));
            if (LOWORD(d) == kZoomDialogEntry)
                return 0;
        }
        if (LOWORD(d) != 0)
            (void)BarApplyListItem(LOWORD(d), HIWORD(d));
        return 0;
    }
    case kCmdPowerJustify:
    case kCmdIntPubJustify:
    case kCmdPowerPageNumberingMru: {
        // The page-number entries are built again as the palette opens.
        if (uEvent == kPalEvOpening && wCommand == kCmdPowerPageNumberingMru)
            BarFillPageNumberPalette(h, FALSE);
        if (!fPick)
            return 0;
        if (const WORD w = LOWORD(ItemData(h, nValue)); w != 0)
            SendPlain(w);
        return 0;
    }
    // The tag palette is the SGML layer's: filled as it opens, a tag chosen or the face's own.
    case kCmdSGMLTagBox:
        if (uEvent == kPalEvOpening)
            SgcTagPaletteFill(h);
        else if (uEvent == kPalEvChoose)
            SgcTagPaletteChoose(h, kPalEvChoose, nValue);
        else if (uEvent == kPalEvFace)
            SgcTagPaletteChoose(h, kPalEvFace, 0);
        return 0;
    case kCmdIntPubHypertext:
        if (uEvent == kPalEvOpening) {
            Msg(h, kPalMsgDeleteAll);
            BarFillHypertextPalette(h, FALSE);
        } else if (uEvent == kPalEvChoose) {
            if (const WORD w = LOWORD(ItemData(h, nValue)); w != 0)
                SendPlain(w);
        }
        return 0;
    case kCmdPropOutlShowLevel:
        if (uEvent == kPalEvOpening) {
            Msg(h, kPalMsgSetCurrent, 0, -1);
            return -3;
        }
        if (uEvent == kPalEvChoose) {
            const LONG lLevel = LONG(ItemData(h, nValue));
            // Body text is shown again with the outline (the outline bar's body switch is on);
            // a level shows the items down to it with body text as that switch says.
            if (lLevel == 0) {
                g_bBodyShown = 1;
                SendPlain(kCmdOutlineHideShowingBodyText);
            } else {
                CQMToken tok(kCmdOutlineShow);
                if (tok.SetParamCount(2) != 0) {
                    (void)tok.SetParamEnum(0, lLevel);
                    (void)tok.SetParamInteger(1, g_bBodyShown);
                }
                (void)SendUser(tok);
            }
        }
        return -3;
    case kCmdPowerDropCapStyle:
        if (uEvent == kPalEvMore || uEvent == kPalEvFace) {
            Focus();
            SendInteger(kCmdDropCapDialog, 0);
        } else if (uEvent == kPalEvOpening) {
            BarFillDropCapPalette(h, FALSE, wCommand);
        } else if (fPick && nValue >= 0 && nValue <= 3) {
            VwDropCapApplyStyle(nValue);
            if (uEvent == kPalEvChoose)
                Focus();
        }
        return 0;
    case kCmdPowerDropCapSize:
    case kCmdPowerDropCapPosition: {
        if (uEvent == kPalEvOpening) {
            BarFillDropCapPalette(h, FALSE, wCommand);
            return 0;
        }
        if (uEvent == kPalEvFace) {
            Focus();
            SendInteger(kCmdDropCapDialog, wCommand == kCmdPowerDropCapSize ? 0 : 2);
            return 0;
        }
        if (!fPick)
            return 0;
        const WORD w = LOWORD(ItemData(h, nValue));
        if (w == 0 || (uEvent == kPalEvTimer && (w == kBarTextDropCapSizeDlg || w == kBarTextDropCapPosDlg)))
            return 0;
        (void)BarApplyListItem(w, 0);
        return 0;
    }
    case kCmdPowerTableAlternatingFillMru: {
        if (!fPick)
            return 0;
        const LONG lData = LONG(ItemData(h, nValue));
        SendBoxInteger(kCmdTableBorderEditBegin, 0, 0);
        CQMToken tok(kCmdTableAlternateFillSet);
        tok.SetInternal(kTokOriginUser);
        if (tok.SetParamCount(lData != 0 ? 3 : 1) != 0) {
            (void)tok.SetParamInteger(0, lData);
            if (lData != 0) {
                (void)tok.SetParamU16(1, 1);
                (void)tok.SetParamU16(2, 1);
            }
        }
        (void)GfxSendTokenRecordResult(&tok);
        SendBoxInteger(kCmdTableBorderEditEnd, 0, 1);
        return 0;
    }
    case kCmdPowerTableSortMru:
        if (uEvent == kPalEvChoose) {
            const DWORD_PTR d = ItemData(h, nValue);
            for (const SORTCHOICE& s : kSortChoices) {
                if (s.dwPicture != d)
                    continue;
                CQMToken tok(kCmdTableSortTable);
                if (tok.SetParamCount(2) != 0) {
                    (void)tok.SetParamInteger(0, s.lType);
                    (void)tok.SetParamInteger(1, s.lOrder);
                }
                (void)SendUser(tok);
            }
        }
        return 0;
    case kCmdPowerTableVerticalAlignMru:
    case kCmdPowerTableDiagonalLinesMru:
        if (fPick) {
            SendInteger(wCommand == kCmdPowerTableVerticalAlignMru ? kCmdTableCellVerticalAlignment
                                                                    : kCmdTableCellDiagonalLine,
                        LONG(ItemData(h, nValue)));
            SendPlain(kCmdTableFormat);
        }
        return 0;
    case kCmdPowerTableSkewMru:
        if (fPick && nValue >= 0 && nValue < LONG(std::size(kSkews))) {
            (void)TblSetSkew(kSkews[nValue]);
            if (uEvent == kPalEvChoose)
                Focus();
        } else if (uEvent == kPalEvMore) {
            SendBoxInteger(kCmdTableFormatDlg, 0, kTableFormatSkewPage);
            Focus();
            SendPlain(kCmdTableFormat);
        }
        return 0;
    case kCmdPowerTablePositionMru: {
        if (!fPick)
            return 0;
        const LONG lData = LONG(ItemData(h, nValue));
        if (lData != 4) {
            SendInteger(kCmdTablePosition, lData);
            SendPlain(kCmdTableFormat);
        }
        return 0;
    }
    case kCmdQMCharactersMRU:
        if (uEvent == kPalEvMore) {
            SendPlain(kCmdQMCharactersDlg);
        } else if (uEvent == kPalEvChoose) {
            PALETTEITEM it;
            if (Msg(h, kPalMsgGetItem, MAKEWPARAM(WORD(nValue), kPalFieldText), reinterpret_cast<LPARAM>(&it)) != 0 &&
                it.pwszText != nullptr) {
                CQMToken tok(kCmdKeyType);
                if (tok.SetParamCount(1) != 0)
                    (void)tok.SetParamString(0, it.pwszText);
                (void)SendUser(tok);
                delete[] it.pwszText;
            }
        }
        return 0;
    case 0x8691:
        if (uEvent == kPalEvChoose)
            (void)BarApplyListItem(LOWORD(ItemData(h, nValue)), 0);
        return 0;
    case kCmdShowBookmarks:
        if (uEvent == kPalEvOpening) {
            Msg(h, kPalMsgDeleteAll);
            BarFillBookmarkPalette(h, FALSE);
        } else if (uEvent == kPalEvChoose && nValue == 1) {
            CQMToken tok(kCmdBookmarkDlg);
            tok.SetInternal(kTokOriginUser);
            (void)GfxSendTokenRecordResult(&tok);
        } else if (uEvent == kPalEvChoose && nValue >= 2) {
            FindBookmark(h, nValue);
        }
        return 0;
    case kCmdEnvelopeReturnAddressesMenu:
    case kCmdEnvelopeMailingAddressesMenu:
    case kCmdEnvelopeSizeMenu:
        if (uEvent == kPalEvOpening) {
            Msg(h, kPalMsgDeleteAll);
            if (wCommand == kCmdEnvelopeSizeMenu)
                BarFillEnvelopeSizePalette(h, FALSE);
            else
                BarFillEnvelopeAddressPalette(h, FALSE, wCommand);
        } else if (uEvent == kPalEvChoose) {
            const DWORD_PTR d = ItemData(h, nValue);
            (void)BarApplyListItem(LOWORD(d), HIWORD(d));
        }
        return 0;
    case kCmdPowerBoxRotate:
        RotatePalette(e);
        return 0;
    case kCmdPowerDrawObject:
        if (uEvent == kPalEvChoose || uEvent == kPalEvFace) {
            if (uEvent == kPalEvChoose && nValue >= 0 && nValue < 8)
                g_nDrawToolPosition = nValue;
            SendPlain(kDrawingTools[g_nDrawToolPosition]);
            Msg(h, kPalMsgHighlight, 0, g_nDrawToolPosition);
            Focus();
        }
        return 0;
    case kCmdPowerArrowEnd:
    case kCmdPowerArrowFront:
        if (fPick && nValue >= 0 && nValue < LONG(std::size(kArrowKinds))) {
            // The end arrow is the second parameter, TailStyle; the front one the first, HeadStyle.
            SendBoxInteger(kCmdObjectImageArrow, wCommand == kCmdPowerArrowEnd ? 1 : 0, kArrowKinds[nValue]);
            if (uEvent == kPalEvChoose)
                Focus();
        }
        return 0;
    case kCmdPowerShadow:
        if (fPick) {
            SendBoxInteger(kCmdObjectImageDropShadow, 0, nValue);
            if (uEvent == kPalEvChoose)
                Focus();
        }
        return 0;
    case kCmdPowerFillStyle:
        if (fPick && nValue >= 0 && nValue <= kFillPatternCells + kFillGradientCells) {
            FillStyle(nValue);
            if (uEvent == kPalEvChoose)
                Focus();
        }
        return 0;
    case kCmdPowerGraphicBorderStyle:
    case kCmdPowerBoxFill:
        BoxStylePalette(wCommand, uEvent, nValue);
        return 0;
    case kCmdPowerLineWidth:
        // The cells are the popout line thicknesses (table A) in its tall row: the palette shows
        // each width as the height of its bar.
        if (fPick && nValue >= 0 && BarPopoutValueOf(kPopoutStyleLineWidths, int(nValue), true) > 0) {
            CQMToken tok(kCmdObjectImageLineThickness);
            tok.SetInternal(kTokOriginUser);
            if (tok.SetParamCount(1) != 0)
                (void)tok.SetParamTypeX(0, BarPopoutValueOf(kPopoutStyleLineWidths, int(nValue), true));
            (void)GfxSendTokenRecordResult(&tok);
            if (uEvent == kPalEvChoose)
                Focus();
        }
        return 0;
    case kCmdPowerLinePattern:
        if (fPick) {
            SendBoxInteger(kCmdObjectImageLineStyle, 0, nValue == 0 ? 127 : nValue - 1);
            if (uEvent == kPalEvChoose)
                Focus();
        }
        return 0;
    default:
        if (BarIsTableStylePalette(wCommand)) {
            BarTableStylePaletteEvent(h, wCommand, uEvent, nValue);
            return 0;
        }
        ShapePalette(wCommand, uEvent, nValue);
        return 0;
    }
}

}  // namespace

BOOL g_fBarBookmarkFind = FALSE;

int BarRotateShapeDlg(CQMToken* /*pToken*/)
{
    CBoxRotateDlg dlg;
    (void)dlg.DoModal();
    return 0;
}

int BarRotateAngleOf(int nPosition)
{
    if (nPosition >= 0 && nPosition < int(std::size(kRotateAngles)))
        return kRotateAngles[nPosition];
    return nPosition == 5 ? g_barRotateCustomAngle : 0;
}

void BarUndoLabel(char* pszOut, size_t cchOut, BOOL fRedo, LONG nReach)
{
    const UINT uText = nReach < 0 ? (fRedo ? kTextRedoLabel : kTextUndoLabel)
                       : nReach == 0 ? (fRedo ? kTextRedoNone : kTextUndoNone)
                                     : (fRedo ? kTextRedoCount : kTextUndoCount);
    LPSTR psz = WresLoadString(kWresModuleLanguage, uText);
    if (psz == nullptr) {
        pszOut[0] = 0;
        return;
    }
    if (nReach > 0)
        std::snprintf(pszOut, cchOut, psz, int(nReach + 1));
    else
        std::snprintf(pszOut, cchOut, "%s", psz);
    WresFreeString(psz);
}

void BarFillUndoListItem(HWND hList, const WORD* pwValues, int iIndex)
{
    const WORD w = pwValues[iIndex];
    std::string text;
    if (LPCSTR pszName = TokNumberToName(w); pszName != nullptr && pszName[0] != 0) {
        // The command's name made readable: a blank before each capital that follows a small letter.
        for (const char* p = pszName; *p != 0; ++p) {
            if (p != pszName && std::isupper(static_cast<unsigned char>(*p)) && std::islower(static_cast<unsigned char>(p[-1])))
                text.push_back(' ');
            text.push_back(*p);
        }
    } else {
        text = "Token " + std::to_string(w);
    }
    Msg(hList, kPalMsgListAdd, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

static void SaveBoxStyle(WORD wCommand);

void BarSavePreviewValue(WORD wCommand)
{
    // Without a box or line being edited there is nothing to keep: the preview ends instead.
    if (g_eng.pEditedBox == nullptr) {
        (void)BarEndFeaturePreview();
        return;
    }
    g_saved = SAVEDPREVIEW{wCommand, 0, false};
    switch (wCommand) {
    case kCmdPowerShadow:
        g_saved.lValue = QueryValue(kQueryDropShadow);
        g_saved.fValid = true;
        break;
    case kCmdPowerGraphicBorderStyle:
    case kCmdPowerBoxFill:
        SaveBoxStyle(wCommand);
        break;
    case kCmdPowerLinePattern:
        g_saved.lValue = QueryValue(kQueryLineStyle);
        g_saved.fValid = true;
        break;
    case kCmdPowerLineWidth:
        g_saved.fValid = BarQueryCell(kQueryLineWidth, 0, &g_saved.lValue);
        break;
    case kCmdPowerArrowEnd:
    case kCmdPowerArrowFront:
        // The end arrow is the tail (cell 1), the front one the head (cell 0). The kind is kept as
        // the document holds it, so that a kind no palette entry shows comes back unchanged.
        g_saved.fValid = BarQueryCell(kQueryArrows, wCommand == kCmdPowerArrowEnd ? 1 : 0, &g_saved.lValue);
        break;
    case kCmdPowerFillStyle: {
        LONG* const a = g_saved.alFill;
        if (!BarQueryCell(kCmdEnvFillType, 0, &a[0]))
            break;
        if (a[0] == kFillKindPatternValue)
            g_saved.fValid = BarQueryCell(kCmdEnvFillQMG2Pattern, 0, &a[1]);
        else if (a[0] == kFillKindGradientValue)
            g_saved.fValid = BarQueryCell(kCmdEnvFillGradientType, 0, &a[1]) &&
                             BarQueryCell(kQueryFillGradientAngle, 0, &a[2]) &&
                             BarQueryCell(WORD(kQueryFillGradientAngle + 1), 0, &a[3]) &&
                             BarQueryCell(WORD(kQueryFillGradientAngle + 2), 0, &a[4]);
        else
            g_saved.fValid = a[0] == kFillKindNone;
        break;
    }
    default:
        break;
    }
}

// Keeps the style that a style packet of the edited box names: its name, or the predefined
// number its counted name stands for; packet 0 (none) and a packet that cannot be read keep the
// none style.
static void SaveStyleRef(const ENGCOUNTEDTEXT* pName)
{
    g_saved.lValue = kGfxStyleNone;
    g_saved.styleName.clear();
    if (pName == nullptr)
        return;
    if (pName->nLength > 0 && pName->pwzText != nullptr)
        g_saved.styleName.assign(pName->pwzText, pName->pwzText + pName->nLength / int(sizeof(WCHAR16)));
    else if (pName->nLength < 0)
        g_saved.lValue = -pName->nLength;
    if (!g_saved.styleName.empty())
        g_saved.styleName.push_back(0);
}

static void SaveBoxStyle(WORD wCommand)
{
    const BOXINST* pBox = BoxCurrent();
    if (pBox == nullptr)
        return;
    g_saved.fValid = true;
    if (wCommand == kCmdPowerGraphicBorderStyle) {
        const WORD wStyle = BoxBorderStyleOf(pBox->working);
        BORDERDATA* p = wStyle != 0 ? BoxReadBorderStyle(wStyle) : nullptr;
        SaveStyleRef(p != nullptr ? &p->name : nullptr);
        BoxFreeBorderData(p);
        return;
    }
    const WORD wStyle = pBox->working.fill.wStyleId;
    FILLEDIT edit{};
    const bool fRead = wStyle != 0 && BoxLoadFillStyle(&edit, wStyle) == 0 && edit.pStyle != nullptr;
    SaveStyleRef(fRead ? &edit.pStyle->name : nullptr);
    BoxFreeFillStyle(edit.pStyle);
}

// Gives the edited box back the border or fill style it had as the preview opened.
static void RestoreBoxStyle(WORD wCommand)
{
    CQMToken tok(wCommand == kCmdPowerGraphicBorderStyle ? kCmdBoxBorder : kCmdBoxFill);
    tok.SetInternal(kTokOriginUser);
    if (tok.SetParamCount(1) == 0)
        return;
    if (!g_saved.styleName.empty())
        (void)tok.SetParamString(0, g_saved.styleName.data());
    else
        (void)tok.SetParamInteger(0, g_saved.lValue);
    ++g_eng.cRefreshHold;
    (void)GfxSendTokenRecordResult(&tok);
    EngRefreshHoldRelease();
    CQMToken upd(kCmdBoxUpdateDisplay);
    upd.SetInternal(kTokOriginUser);
    (void)GfxSendTokenRecordResult(&upd);
}

// Sends the fill the preview saved back to the box: none, the pattern, or the gradient.
static void RestoreFill(const LONG a[5])
{
    CQMToken tok(a[0] == kFillKindGradientValue ? kCmdFillSetGradient : kCmdFillSetQMG2);
    tok.SetInternal(kTokOriginUser);
    if (a[0] == kFillKindPatternValue) {
        if (tok.SetParamCount(2) != 0) {
            (void)tok.SetParamEnum(0, 0);
            (void)tok.SetParamInteger(1, a[1]);
        }
    } else if (a[0] == kFillKindGradientValue) {
        if (tok.SetParamCount(4) != 0) {
            (void)tok.SetParamInteger(0, a[1]);
            (void)tok.SetParamReal(1, a[2]);
            (void)tok.SetParamReal(2, a[3]);
            (void)tok.SetParamReal(3, a[4]);
        }
    }
    (void)GfxSendTokenRecordResult(&tok);
}

void BarRestorePreviewValue(WORD wCommand, BOOL fRelease)
{
    if (!PreviewOpen())
        return;
    (void)Preview().BeginApply(-1, 0);
    if (g_saved.fValid && g_saved.wCommand == wCommand) {
        if (wCommand == kCmdPowerShadow)
            SendBoxInteger(kCmdObjectImageDropShadow, 0, g_saved.lValue);
        else if (wCommand == kCmdPowerLinePattern)
            SendBoxInteger(kCmdObjectImageLineStyle, 0, g_saved.lValue);
        else if (wCommand == kCmdPowerArrowEnd || wCommand == kCmdPowerArrowFront)
            SendBoxInteger(kCmdObjectImageArrow, wCommand == kCmdPowerArrowEnd ? 1 : 0, g_saved.lValue);
        else if (wCommand == kCmdPowerLineWidth) {
            CQMToken tok(kCmdObjectImageLineThickness);
            tok.SetInternal(kTokOriginUser);
            if (tok.SetParamCount(1) != 0)
                (void)tok.SetParamTypeX(0, g_saved.lValue);
            (void)GfxSendTokenRecordResult(&tok);
        } else if (wCommand == kCmdPowerFillStyle)
            RestoreFill(g_saved.alFill);
        else if (wCommand == kCmdPowerGraphicBorderStyle || wCommand == kCmdPowerBoxFill)
            RestoreBoxStyle(wCommand);
    }
    Preview().EndApply(0);
    if (fRelease)
        (void)BarReleasePreviewBox();
}

BOOL BarRestoreSavedPreview()
{
    // Only the palette whose preview is open saved what goes back.
    if (!PreviewOpen() || !UndoSuppressed() || !g_saved.fValid || g_saved.hOwner != Preview().m_hOwner)
        return FALSE;
    BarRestorePreviewValue(g_saved.wCommand, TRUE);
    return TRUE;
}

int BarReleasePreviewBox()
{
    // No copy of a box record is ever held here: the border, fill and wrap palettes that would
    // hold one are not previewed through a copy.
    return 0;
}

LRESULT BarPaletteEvent(const PALETTENOTIFY* pNotify)
{
    if (pNotify == nullptr || pNotify->hdr.hwndFrom == nullptr)
        return 0;
    const PALETTENOTIFY& n = *pNotify;
    const HWND h = n.hdr.hwndFrom;
    const WORD wCommand = WORD(n.hdr.idFrom);
    UINT uEvent = n.hdr.code;
    LONG nValue = n.lValue;
    bool fTimerEvent = false;
    if (Previews(wCommand) && g_pFeaturePreview != nullptr) {
        CFeaturePreview& fp = Preview();
        switch (uEvent) {
        case kPalEvOpening:
            g_saved = SAVEDPREVIEW{};
            if (!IsGraphics(wCommand) || g_eng.pEditedBox != nullptr) {
                if (EngUndoBegin(h, CFeaturePreview::kOpenBarList) != nullptr && UndoSuppressed()) {
                    BarSavePreviewValue(wCommand);
                    g_saved.hOwner = h;
                }
            }
            break;
        case kPalEvHover:
        case kPalEvHoverOff:
            if (nValue >= 0) {
                fp.RestartTimer();
                return 0;
            }
            fp.VwKillTimer();
            if (IsZoom(wCommand)) {
                uEvent = kPalEvTimer;
                nValue = LONG(Msg(h, kPalMsgGetCurrent));
                (void)fp.BeginApply(-1, CFeaturePreview::kApplyPalette);
                fTimerEvent = true;
                break;
            }
            if (!UndoSuppressed()) {
                (void)EngUndoBackTo(EngPreviewUndoMark(), TRUE);
                return 0;
            }
            BarRestorePreviewValue(wCommand, FALSE);
            break;
        case kPalEvChoose:
            (void)BarReleasePreviewBox();
            (void)BarEndFeaturePreview();
            break;
        case kPalEvTimer: {
            const LONG nHit = LONG(Msg(h, kPalMsgHitNow));
            if (nValue != LONG(CFeaturePreview::kTimerId) || nHit < 0)
                return 0;
            (void)fp.BeginApply(nHit, 0);
            nValue = nHit;
            fTimerEvent = true;
            break;
        }
        case kPalEvListReach:
            fp.RestartTimer();
            break;
        case kPalEvClosed:
            if (PreviewOpen() && IsZoom(wCommand)) {
                uEvent = kPalEvTimer;
                nValue = LONG(Msg(h, kPalMsgGetCurrent));
                (void)fp.BeginApply(-1, CFeaturePreview::kApplyPaletteEnd);
                fTimerEvent = true;
                break;
            }
            if (UndoSuppressed())
                BarRestorePreviewValue(wCommand, TRUE);
            else
                (void)EngUndoBackTo(EngPreviewUndoMark(), FALSE);
            (void)BarEndFeaturePreview();
            return 0;
        default:
            break;
        }
    }
    const LRESULT lr = Action(n, uEvent, nValue);
    if (Previews(wCommand) && g_pFeaturePreview != nullptr) {
        CFeaturePreview& fp = Preview();
        if (fTimerEvent)
            fp.EndApply((fp.m_dwState & CFeaturePreview::kApplyPalette) != 0 ? DWORD(CFeaturePreview::kApplyPalette) : 0);
        if ((fp.m_dwState & CFeaturePreview::kApplyPaletteEnd) != 0)
            (void)BarEndFeaturePreview();
    }
    return lr;
}

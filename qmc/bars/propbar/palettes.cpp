// palettes.cpp: what each property-bar palette shows: the picture grids by their table, the
// labelled lists built inline, and the builders that read the document's state to add and mark
// entries.
#include "bars/propbar/palettes.h"

#include "bars/bartable.h"
#include "bars/propbar/listentry.h"
#include "cmdnumbers.h"
#include "core/exec.h"
#include "core/regkey.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "core/unitsetting.h"
#include "dialogs/21/measuretext.h"
#include "bars/propbar/dropcap.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "format/breaks/pagestate.h"
#include "format/cmdseams.h"
#include "format/fmtstate.h"
#include "format/interp/services.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "graphics/gfxseams.h"
#include "print/paper.h"
#include "platform/afx/winapp.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/maker/qmid/barwnd/palette.h"
#include "platform/maker/qmid/qmidprompt.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/atom.h"
#include "platform/win/resource.h"
#include "platform/win/winsort.h"
#include "platform/win/wingdi.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Fills the drop-down palettes of the property bars by sending palette messages to each palette's
// window. Control enters at BarFillPalette, which first looks for the command in the picture-grid
// table and otherwise switches to a list or to one of the builders. A builder loads pictures and
// texts from resources, inserts them as PALETTEITEM entries, and then sets the grid and window
// size, which depend on the entries already being there. Item data ties an entry to its meaning
// and lets the marking helpers find it again. Globals carry the recent characters, rotation choice
// and envelope sizes from one build to the next.
int g_barRotatePosition = -2;
// A value up to 360 gives the rotation palette its custom row. A larger one leaves that row out of
// the next build, after which BarFillRotatePalette puts 0 back.
int g_barRotateCustomAngle = 0;
int g_barUnderlinePosition = 0;
// BarFillCharactersPalette shows these codes in this order, slot 0 first. BarAddTypedCharacter
// overwrites them with what a live palette holds, so these values serve until the first typed
// character is recorded.
WORD g_barRecentChars[kBarRecentChars] = {0x405, 0x406, 0x417, 0x429, 0x416, 0x42A, 0x422, 0x533,
                                          0x571, 0x61B, 0x400, 0x401, 0x403, 0x413, 0x808, 0x449};

namespace {

// The picture-grid palettes, in command order.
constexpr BARGRIDPALETTE kGridPalettes[] = {
    {kCmdPowerDrawObject, kCmdPowerDrawObject, 7589, 22, 22, 4, 2, 0, 0, 0, false},
    {kCmdPowerShadow, kCmdPowerShadow, 7587, 22, 22, 1, 5, 0, 0, 0, false},
    {kCmdPowerDropCapStyle, kCmdPowerDropCapStyle, 7395, 34, 34, 4, 1, kBarFaceOwn, 3622, 0, false},
    {kCmdPowerTableChangeBorder, kCmdPowerTableChangeBorder, 7588, 26, 26, 7, 4, kBarFaceOwn, kBarTextMore, 0, false},
    {kCmdPowerTableChangeCellFill, kCmdPowerTableChangeCellFill, 7519, 25, 25, 6, 5, 14827, kBarTextMore, 0, false},
    {kCmdPowerTableChangeLeftLine, kCmdPowerTableChangeOutsideLine, 7506, 25, 25, 8, 4, kBarFaceOwn, kBarTextMore, 0, false},
    {kCmdPowerTableChangeFill, kCmdPowerTableChangeFill, 7519, 25, 25, 6, 5, 14827, kBarTextMore, 0, false},
    {kCmdPowerTableChangeDefaultLines, kCmdPowerTableChangeDefaultLines, 7506, 25, 25, 8, 4, kBarFaceOwn, kBarTextMore, 0, false},
    {kCmdPowerArrowEnd, kCmdPowerArrowEnd, 7586, 30, 20, 3, 6, 0, 0, 0, false},
    {kCmdPowerArrowFront, kCmdPowerArrowFront, 7585, 30, 20, 3, 6, 0, 0, 0, false},
    {kCmdPowerGraphicBorderStyle, kCmdPowerGraphicBorderStyle, 7588, 26, 26, 7, 4, kBarFaceOwn, kBarTextMore, 0, false},
    {kCmdPowerFillStyle, kCmdPowerFillStyle, 7505, 22, 22, 8, 8, 0, 0, 0, false},
    {kCmdPowerLinePattern, kCmdPowerLinePattern, 7590, 43, 20, 2, 8, 0, 0, 1, false},
    {kCmdPowerLineWidth, kCmdPowerLineWidth, 7591, 39, 15, 2, 5, 0, 0, 0, false},
    {kCmdPowerBoxFill, kCmdPowerBoxFill, 7519, 25, 25, 6, 5, 14827, kBarTextMore, 0, false},
    {kCmdPowerEditLineStyle, kCmdPowerEditLineStyle, 7506, 25, 25, 8, 4, kBarFaceOwn, 0, 0, false},
    {kCmdPowerEditLineThickness, kCmdPowerEditLineThickness, 7591, 39, 15, 2, 5, 7507, 0, 0, true},
    {kCmdPowerTableSkewMru, kCmdPowerTableSkewMru, 7605, 57, 41, 3, 3, kBarFaceOwn, kBarTextMore, 0, false},
    {kCmdSmartShapeLines, kCmdSmartShapeLines, 7440, 22, 22, 4, 3, 0, 0, 0, false},
    {kCmdSmartShapeBasic, kCmdSmartShapeBasic, 7443, 22, 22, 6, 4, 0, 0, 0, false},
    {kCmdSmartShapeArrow, kCmdSmartShapeArrow, 7442, 22, 22, 7, 3, 0, 0, 0, false},
    {kCmdSmartShapeFlowchart, kCmdSmartShapeFlowchart, 7445, 22, 22, 6, 4, 0, 0, 0, false},
    {kCmdSmartShapeCallouts, kCmdSmartShapeCallouts, 7444, 22, 22, 4, 2, 0, 0, 0, false},
    {kCmdSmartShapeStars, kCmdSmartShapeStars, 7446, 22, 22, 4, 3, 0, 0, 0, false},
    {kCmdSmartShapeActions, kCmdSmartShapeActions, 7441, 22, 22, 6, 4, 0, 0, 0, false},
    {kCmdSmartShapes, kCmdSmartShapes, 7439, 22, 22, 6, 4, 0, 0, 0, false},
};

// The drawing tools whose prompts the eight cells of the drawing-object palette show.
constexpr std::array<WORD, 8> kDrawingTools = {
    kCmdDrawingToolRectangle, kCmdDrawingToolRoundedRectangle, kCmdDrawingToolEllipse, kCmdDrawingToolArrow,
    kCmdDrawingToolCircle, kCmdDrawingToolPolygon, kCmdDrawingToolPolyLine, kCmdDrawingTool2PtLine,
};

// A labelled list built inline: pictures, texts and the item data of each row.
struct LABELROW {
    // Bitmap resource number; FillLabelled drops the row when the bitmap can't be loaded.
    WORD wPicture;
    WORD wText;
    // The value HighlightByData compares with the document's state, so it has to use the numbering
    // of the query's answer and not the row's position.
    DWORD dwData;
};

// The sort rows use their picture number as item data as well.
constexpr LABELROW kSortRows[] = {{7498, 3662, 7498}, {7499, 3663, 7499}, {7500, 3664, 7500},
                                  {7501, 3665, 7501}, {7553, 3666, 7553}, {7554, 3667, 7554}};
// Item data does not follow display order here: the second row carries 2 and the third carries 1.
constexpr LABELROW kDiagonalRows[] = {{7464, 3668, 0}, {7466, 3669, 2}, {7465, 3670, 1}, {7467, 3671, 3}};
constexpr LABELROW kPositionRows[] = {{7592, 3672, 0}, {7593, 3673, 1}, {7594, 3674, 2}, {7595, 3675, 3}, {7596, 3676, 4}};
// Display order and item data differ: the fill values run 0, 2, 3, 1 down the list.
// MarkAlternatingFill searches by value, so rows may be moved as long as each keeps its number.
constexpr LABELROW kAlternateRows[] = {{7494, 3658, 0}, {7495, 3659, 2}, {7496, 3660, 3}, {7497, 3661, 1}};
constexpr LABELROW kVerticalRows[] = {{7502, 3677, 1}, {7503, 3678, 2}, {7504, 3679, 4}};

// Texts and item data of the zoom palette's eight fixed entries.
constexpr WORD kZoomTexts[] = {5507, 5508, 5509, 5510, 5511, 5512, 5513, 5514};
// Ascending, and parallel to the texts from kBarTextZoom50 on. BarFillZoomPalette uses an index
// here both to find the text number and, with 3 added for the whole-page entries, to find the
// position in the list.
constexpr WORD kZoomPercents[] = {50, 75, 100, 150, 200};
// Rotation pictures and texts (entry 5, the custom angle, has a text of its own).
constexpr WORD kRotatePictures[] = {7597, 7598, 7599, 7600, 7601, 7602, 7603};
// Parallel to kRotatePictures. The number at index 5 is not used for a row directly, because that
// row's text is composed from the custom angle.
constexpr WORD kRotateTexts[] = {6528, 6529, 6530, 5433, 5434, 6531, 6532};
constexpr UINT kTextRotateMore = 6533;
// Suffix printed behind the custom angle's number.
constexpr UINT kTextDegrees = 6531;
// The hypertext palette's last entry: the dialog command 0x8088, which has no automation name.
constexpr WORD kCmdWebLinkOptions = 0x8088;
// The envelope settings, and the largest address value read.
constexpr char kEnvelopeKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\Envelope";
// In bytes, as the registry reports the size of a value.
constexpr DWORD kEnvelopeValueMax = 4096;
// The locale the bookmark names sort in (the program's language, US English).
constexpr LCID kBookmarkLocale = 1033;

// SendMessageA returns only after the palette has handled the message, so callers may pass
// pointers to local items and buffers and release them straight afterwards.
LRESULT Msg(HWND h, UINT m, WPARAM w = 0, LPARAM l = 0)
{
    return SendMessageA(h, m, w, l);
}

// The caller owns the bitmap and has to delete it; null comes back when the resource is missing.
HBITMAP LoadPicture(UINT n)
{
    return LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(n));
}

// Gives 0 by 0 for a null bitmap or a failed query, so callers can add the width or test it
// without a separate check of the handle.
SIZE PictureSize(HBITMAP hbm)
{
    BITMAP bm{};
    if (hbm == nullptr || GetObjectA(hbm, sizeof bm, &bm) == 0)
        return SIZE{};
    return SIZE{bm.bmWidth, bm.bmHeight};
}

// The face picture of the palette button; the bitmap goes as soon as the palette has it.
void SendFace(HWND h, UINT nBitmap)
{
    // The message goes out even when the picture is missing, then with a null handle.
    const HBITMAP hbm = LoadPicture(nBitmap);
    Msg(h, kPalMsgFace, 0, reinterpret_cast<LPARAM>(hbm));
    if (hbm != nullptr)
        DeleteObject(hbm);
}

// Sets the text of the palette's more button. A missing string is sent as an empty one, and the
// loaded string is freed only after the message has returned.
void SendMore(HWND h, UINT nText)
{
    LPSTR psz = WresLoadString(kWresModuleLanguage, nText);
    Msg(h, kPalMsgMoreText, 0, reinterpret_cast<LPARAM>(psz != nullptr ? psz : ""));
    WresFreeString(psz);
}

// Converts a narrow string to the 16-bit form the palette takes. The buffer has one unit for each
// byte plus one for the terminator, and starts out zeroed.
std::vector<WCHAR16> Wide(const char* psz)
{
    // The length is taken with strlen, so psz must not be null; InsertText tests for that before
    // calling.
    std::vector<WCHAR16> w(std::strlen(psz) + 1, 0);
    (void)Q6azTowz(w.data(), psz);
    return w;
}

// Inserts an entry at nPos (-1 appends) with the picture, the 16-bit form of the text and the
// item data; -1 without inserting when the text is missing.
int InsertText(HWND h, int nPos, const char* pszText, DWORD_PTR dwData, HBITMAP hbm = nullptr,
               DWORD dwStyle = kPalStyleLabelled)
{
    if (pszText == nullptr)
        return -1;
    // Held in a local so that the pointer stored in the item stays valid until the insert message
    // returns.
    std::vector<WCHAR16> w = Wide(pszText);
    PALETTEITEM it;
    it.hBitmap = hbm;
    it.pwszText = w.data();
    it.dwStyle = dwStyle;
    it.dwData = dwData;
    // The result is the palette's own answer; BarFillEnvelopeSizePalette takes a negative one as
    // not inserted.
    return int(Msg(h, kPalMsgInsert, WPARAM(nPos), reinterpret_cast<LPARAM>(&it)));
}

// Loads the text by number and passes it to InsertText, whose null test turns a missing string
// into -1. The string can be freed at once because the insert has already finished.
int InsertTextNumber(HWND h, int nPos, UINT nText, DWORD_PTR dwData, HBITMAP hbm = nullptr)
{
    LPSTR psz = WresLoadString(kWresModuleLanguage, nText);
    const int i = InsertText(h, nPos, psz, dwData, hbm);
    WresFreeString(psz);
    return i;
}

// Marks the first entry whose item data has the low word wValue as the current one.
void MarkCurrent(HWND h, WORD wValue)
{
    // Comparing the low word alone matters for custom entries, which keep their value in the high
    // word. A custom zoom of 120 has data MAKELONG(kBarEntryCustomZoom, 120) and is still found by
    // kBarEntryCustomZoom. Without a match the current entry stays as it was.
    const int c = int(Msg(h, kPalMsgCount));
    for (int i = 0; i < c; ++i) {
        PALETTEITEM it;
        // The message's wParam holds the position in its low word and the wanted field in its high
        // word; a zero answer means the item was not read and is passed over.
        if (Msg(h, kPalMsgGetItem, MAKEWPARAM(WORD(i), kPalFieldData), reinterpret_cast<LPARAM>(&it)) != 0 &&
            LOWORD(it.dwData) == wValue) {
            Msg(h, kPalMsgSetCurrent, 0, i);
            return;
        }
    }
}

// Highlights the first entry whose item data is lValue, or position iNone when none has it.
void HighlightByData(HWND h, LONG lValue, LONG iNone)
{
    // Compares the whole value, unlike MarkCurrent, which looks at the low word. The loop stops as
    // soon as iAt has moved away from iNone, so the first match wins.
    const int c = int(Msg(h, kPalMsgCount));
    LONG iAt = iNone;
    for (int i = 0; i < c && iAt == iNone; ++i) {
        PALETTEITEM it;
        if (Msg(h, kPalMsgGetItem, MAKEWPARAM(WORD(i), kPalFieldData), reinterpret_cast<LPARAM>(&it)) != 0 &&
            LONG(it.dwData) == lValue)
            iAt = i;
    }
    Msg(h, kPalMsgHighlight, 1, iAt);
}

void SendTableBorderEdit(WORD wCommand, LONG lState)
{
    // Builds a command token with the state as its one integer parameter, marks it as coming from
    // the user and sends it. The parameter is set only if room for it could be reserved.
    CQMToken tok(wCommand);
    tok.SetInternal(kTokOriginUser);
    if (tok.SetParamCount(1) != 0)
        (void)tok.SetParamInteger(0, lState);
    (void)GfxSendTokenRecordResult(&tok);
}

// The table's alternating fill is read inside a border edit, as the table engine keeps it there;
// the matching entry is highlighted (position 4, past the entries, when none matches).
void MarkAlternatingFill(HWND h)
{
    (void)EngStatusNotifyA(1);
    // The begin and end edits, like the two status notifications around them, form pairs. An early
    // return between them would leave the border edit open.
    SendTableBorderEdit(kCmdTableBorderEditBegin, 0);
    // No row of the alternating list carries -1, so a failed query falls through to position 4.
    LONG lFill = -1;
    HighlightByData(h, BarQueryCell(kCmdEnvTableAlternateFill, 0, &lFill) ? lFill : -1, 4);
    SendTableBorderEdit(kCmdTableBorderEditEnd, 0);
    (void)EngStatusNotifyB(1);
}

// Resizes the palette window to what its contents need, plus cxExtra in width. Call it after the
// entries and the grid are set, since the answer comes from them.
void SizeAsNeeded(HWND h, int cxExtra = 0)
{
    // The answer packs the width in the low word and the height in the high word.
    const LRESULT l = Msg(h, kPalMsgNeededSize);
    Msg(h, kPalMsgWindowSize, MAKEWPARAM(WORD(LOWORD(l) + cxExtra), HIWORD(l)));
}

// A picture grid by its table row: transparent colour, cell, grid, the one entry, then the
// drawing mode, the face and the more-button text.
void FillGrid(HWND h, WORD wCommand, const BARGRIDPALETTE& row)
{
    // kBarFaceOwn in the table stands for the command's own face picture, looked up here; another
    // non-zero number is itself the picture, and 0 means no face is sent.
    const UINT nFace = row.wFace == kBarFaceOwn ? BarFacePicture(wCommand) : row.wFace;
    // Only the row for kCmdPowerEditLineThickness asks for its face before the cells are set up;
    // the other rows with a face send it after the entry.
    if (row.fFaceFirst && nFace != 0)
        SendFace(h, nFace);
    Msg(h, kPalMsgTransparent, kBarPaletteTransparent);
    Msg(h, kPalMsgCellSize, MAKEWPARAM(row.cxCell, row.cyCell));
    Msg(h, kPalMsgGrid, MAKEWPARAM(row.cColumns, row.cRows));
    // One bitmap is inserted for the whole grid, whatever the number of columns and rows.
    const HBITMAP hbm = LoadPicture(row.wPicture);
    PALETTEITEM it;
    it.hBitmap = hbm;
    Msg(h, kPalMsgInsert, WPARAM(-1), reinterpret_cast<LPARAM>(&it));
    if (hbm != nullptr)
        DeleteObject(hbm);
    if (row.nMode != 0)
        Msg(h, kPalMsgDrawMode, row.nMode);
    if (!row.fFaceFirst && nFace != 0)
        SendFace(h, nFace);
    if (row.wMore != 0)
        SendMore(h, row.wMore);
    // The drawing-object grid is 4 by 2, matching the eight tools, so the index of a tool is also
    // the number of its cell. Changing one of the two requires changing the other.
    if (wCommand == kCmdPowerDrawObject) {
        for (size_t i = 0; i < kDrawingTools.size(); ++i) {
            // Zeroed first, so the prompt is an empty string if the lookup writes nothing.
            char szPrompt[257] = {};
            (void)QmidThetaGetPromptText(WshGetTaskResource(), 0, kDrawingTools[i], szPrompt, sizeof szPrompt);
            PALETTEITEM p;
            p.pszText = szPrompt;
            Msg(h, kPalMsgSetItem, MAKEWPARAM(WORD(i), kPalFieldPrompt), reinterpret_cast<LPARAM>(&p));
        }
    }
}

// A labelled list whose rows need both picture and text: a missing picture or text leaves the
// row out. The cell takes the first picture's size.
void FillLabelled(HWND h, const LABELROW* pRows, size_t cRows)
{
    // Used for the table palettes built from LABELROW arrays. Rows are appended in array order,
    // each with its own item data for a later highlight.
    Msg(h, kPalMsgTransparent, kBarPaletteTransparent);
    bool fFirst = true;
    SIZE szPicture{};
    for (size_t i = 0; i < cRows; ++i) {
        const HBITMAP hbm = LoadPicture(pRows[i].wPicture);
        // Skipping before the size is taken means the first picture that really loads decides the
        // cell size.
        if (hbm == nullptr)
            continue;
        if (fFirst) {
            // Kept beyond the loop because the window size below needs the picture's width and
            // height too.
            szPicture = PictureSize(hbm);
            Msg(h, kPalMsgCellSize, MAKEWPARAM(WORD(szPicture.cx), WORD(szPicture.cy)));
            fFirst = false;
        }
        (void)InsertTextNumber(h, -1, pRows[i].wText, pRows[i].dwData, hbm);
        // Deleted whether or not the insert went through; the handle belongs to this loop.
        DeleteObject(hbm);
    }
    // The count is read back because rows may have been left out; at least one row is asked for
    // even if none went in.
    Msg(h, kPalMsgGrid, MAKEWPARAM(1, WORD(std::max<LRESULT>(1, Msg(h, kPalMsgCount)))));
    const LRESULT l = Msg(h, kPalMsgNeededSize);
    // Adds the picture's width and 2 more to the needed width, and keeps the height at least that
    // of the picture. A needed size of 100 by 12 with an 18 by 16 picture gives 120 by 16.
    Msg(h, kPalMsgWindowSize, MAKEWPARAM(WORD(LOWORD(l) + szPicture.cx + 2), WORD(std::max<LONG>(HIWORD(l), szPicture.cy))));
}

void FillOutlineLevels(HWND h, WORD wCommand)
{
    SendFace(h, BarFacePicture(wCommand));
    // Subtracting 3691 turns text numbers 3692 to 3700 into levels 1 to 9; the tenth entry, added
    // after the loop, has data 0.
    for (UINT t = 3692; t <= 3700; ++t)
        (void)InsertTextNumber(h, -1, t, t - 3691);
    (void)InsertTextNumber(h, -1, 3701, 0);
    // Ten rows: the nine levels and the entry with data 0.
    Msg(h, kPalMsgGrid, MAKEWPARAM(1, 10));
    Msg(h, kPalMsgDrawMode, 4);
    SizeAsNeeded(h);
}

// The undo and redo palettes: a label entry over the list, which fills when the palette opens.
void FillUndoList(HWND h, WORD wCommand)
{
    SendFace(h, wCommand == kCmdUndo ? 7856 : 7857);
    PALETTEITEM it;
    it.dwStyle = kPalStyleCharacter;
    Msg(h, kPalMsgInsert, WPARAM(-1), reinterpret_cast<LPARAM>(&it));
    Msg(h, kPalMsgGrid, MAKEWPARAM(1, 1));
    Msg(h, kPalMsgWindowSize, MAKEWPARAM(183, 13));
    const LONG alArea[4] = {0, 24, 190, 156};
    Msg(h, kPalMsgListArea, 0x00A00109, reinterpret_cast<LPARAM>(alArea));
}

}  // namespace

bool BarPaletteFaceToggles(WORD wCommand)
{
    // Relies on the shape commands between these two ends being numbered together; a command
    // placed in that range would also get a toggling face. kCmdSmartShapes is listed in the switch
    // as well.
    if (wCommand >= kCmdSmartShapeLines && wCommand <= kCmdSmartShapeActions)
        return true;
    switch (wCommand) {
    case kCmdFontUnderlineToggle: case kCmdPowerZoom: case kCmdIntPubZoom: case kCmdPowerOutlineMru:
    case kCmdPowerBulletMru: case kCmdSmartShapes:
        return true;
    default:
        return false;
    }
}

// The pointer leads into a constant table, so it stays valid and must not be freed. Null means the
// command has no picture grid.
const BARGRIDPALETTE* BarGridPaletteOf(WORD wCommand)
{
    // A range test instead of equality, because the row for the table line commands covers
    // everything from kCmdPowerTableChangeLeftLine to kCmdPowerTableChangeOutsideLine. The other
    // rows start and end on the same command.
    for (const BARGRIDPALETTE& row : kGridPalettes)
        if (wCommand >= row.wFirst && wCommand <= row.wLast)
            return &row;
    return nullptr;
}

// Writes a number with 16 fraction bits as text, without trailing zeros. 0x00020000 gives "2",
// 0x00018000 gives "1.5", 0x00014000 gives "1.25" and 0x00010CCD gives "1.05", each with
// chSeparator in place of the point.
void BarFormatFixedDecimal(DWORD dwFixed, char chSeparator, char* pszOut, size_t cchOut)
{
    // The fraction counts in 1/65534 here, as the spacing palette reads it; two decimals.
    const unsigned uWhole = dwFixed >> 16;
    // The product is at most 65535 times 100 and fits in 32 bits. The division cuts off and does
    // not round: 0x4000 gives 1638400 / 65534, which is 25.
    const unsigned uHundredths = unsigned((dwFixed & 0xFFFF) * 100u / 65534u);
    if (uHundredths == 0)
        std::snprintf(pszOut, cchOut, "%u", uWhole);
    else if (uHundredths % 10 == 0)
        std::snprintf(pszOut, cchOut, "%u%c%u", uWhole, chSeparator, uHundredths / 10);
    else
        std::snprintf(pszOut, cchOut, "%u%c%02u", uWhole, chSeparator, uHundredths);
}

// Fills the palette of one bar control for the command in pNotify. The answer is 1 after a picture
// grid or a list finished here, and also after the rotation and underline builders; it is 0 after
// the other builders, for a command not listed and when there is no window.
LRESULT BarFillPalette(const BARNOTIFY* pNotify, BARINFO* /*pBar*/)
{
    // Tests from the outside in, so each pointer is known to be valid before the next is read
    // through it.
    if (pNotify == nullptr || pNotify->pControl == nullptr || pNotify->pControl->hWnd == nullptr)
        return 0;
    const HWND h = pNotify->pControl->hWnd;
    const WORD wCommand = pNotify->wCommand;
    // The button mode is set before the fill and independently of it, since commands in the grid
    // table can need it too.
    if (BarPaletteFaceToggles(wCommand))
        Msg(h, kPalMsgButtonMode, kPalButtonToggle);
    // The table comes before the switch, so a command with a row there never reaches a case.
    // kCmdPowerDropCapStyle is one: its entries come from the grid, and BarFillDropCapPalette only
    // marks its current style.
    if (const BARGRIDPALETTE* row = BarGridPaletteOf(wCommand); row != nullptr) {
        FillGrid(h, wCommand, *row);
        return 1;
    }
    switch (wCommand) {
    case kCmdPowerPageNumberingMru:
        // The builders below are called with fFirst TRUE, so they do their one-time setup, such as
        // the face, along with the entries.
        BarFillPageNumberPalette(h, TRUE);
        return 0;
    case kCmdSGMLTagBox:
        SendFace(h, 15016);
        return 1;
    case kCmdPowerOutlineMru:
        // No entries are inserted in this case or in the bullet case below, just a face and a more
        // button.
        SendFace(h, 14837);
        SendMore(h, kBarTextMore);
        return 1;
    case kCmdPowerBulletMru:
        SendFace(h, 16103);
        SendMore(h, kBarTextMore);
        return 1;
    case kCmdPowerTableAlternatingFillMru:
        FillLabelled(h, kAlternateRows, std::size(kAlternateRows));
        // Has to follow the fill, because it searches the entries that were just inserted.
        MarkAlternatingFill(h);
        return 1;
    case kCmdPowerTableSortMru:
        FillLabelled(h, kSortRows, std::size(kSortRows));
        return 1;
    case kCmdPowerTableVerticalAlignMru:
        FillLabelled(h, kVerticalRows, std::size(kVerticalRows));
        {
            // The cell's alignment answers 1 top, 2 centre, 4 bottom, as the entries' data;
            // outside a table, or for an alignment no entry shows, nothing is highlighted.
            LONG lAlign = 0;
            // A failed query is turned into 0, which none of the three rows carries, so the search
            // ends at -1.
            HighlightByData(h, BarQueryCell(kCmdEnvCellAlignment, 0, &lAlign) ? lAlign : 0, -1);
        }
        return 1;
    case kCmdPowerTableDiagonalLinesMru:
        Msg(h, kPalMsgSpacingReset);
        FillLabelled(h, kDiagonalRows, std::size(kDiagonalRows));
        return 1;
    case kCmdPowerTablePositionMru:
        FillLabelled(h, kPositionRows, std::size(kPositionRows));
        return 1;
    case kCmdPropOutlShowLevel:
        FillOutlineLevels(h, wCommand);
        return 1;
    case kCmdUndo:
    case kCmdRedo:
        FillUndoList(h, wCommand);
        return 1;
    case kCmdPowerBoxRotate:
        // Set here because BarFillRotatePalette does not set the transparent colour itself.
        Msg(h, kPalMsgTransparent, kBarPaletteTransparent);
        BarFillRotatePalette(h);
        return 1;
    case kCmdFontUnderlineToggle:
        // Choice 0 gives the face picture 7848, and TRUE asks for the entries as well.
        BarFillUnderlinePalette(h, 0, TRUE);
        return 1;
    case kCmdPowerZoom:
    case kCmdIntPubZoom:
        BarFillZoomPalette(h, TRUE);
        return 0;
    case kCmdPowerColumn:
        BarFillColumnsPalette(h, TRUE);
        return 0;
    case kCmdPowerSpacing:
        BarFillSpacingPalette(h, TRUE);
        return 0;
    case kCmdPowerJustify:
    case kCmdIntPubJustify:
        BarFillJustifyPalette(h, TRUE, wCommand);
        return 0;
    case kCmdPowerDropCapSize:
    case kCmdPowerDropCapPosition:
        BarFillDropCapPalette(h, TRUE, wCommand);
        return 0;
    case kCmdShowBookmarks:
        BarFillBookmarkPalette(h, TRUE);
        return 0;
    case kCmdQMCharactersMRU:
        BarFillCharactersPalette(h, TRUE, wCommand);
        return 0;
    case 0x8691:
        BarFillTabTypePalette(h, TRUE);
        return 0;
    case kCmdEnvelopeReturnAddressesMenu:
    case kCmdEnvelopeMailingAddressesMenu:
        BarFillEnvelopeAddressPalette(h, TRUE, wCommand);
        return 0;
    case kCmdEnvelopeSizeMenu:
        BarFillEnvelopeSizePalette(h, TRUE);
        return 0;
    case kCmdIntPubHypertext:
        BarFillHypertextPalette(h, TRUE);
        return 0;
    default:
        return 0;
    }
}

// Lists three whole-page modes and five fixed steps, adds a row for any other per cent, and marks
// the value in force. The item data of a fixed entry is its text number, which is what MarkCurrent
// gets to find it.
void BarFillZoomPalette(HWND h, BOOL fFirst)
{
    if (fFirst) {
        Msg(h, kPalMsgTransparent, kBarPaletteTransparent);
        SendFace(h, 15121);
    }
    // Nothing is deleted here, unlike in BarFillPageNumberPalette, so a refill adds to whatever
    // entries the palette still holds.
    Msg(h, kPalMsgDrawMode, 4);
    for (WORD t : kZoomTexts)
        (void)InsertTextNumber(h, -1, t, t);
    // The current value: a whole-page mode, else the window's per cent (or the default zoom).
    WORD wCurrent = 0;
    // Modes 1 to 3 map to three consecutive text numbers starting at kBarTextZoomMargin; mode 2
    // gives the one after it.
    if (g_barZoomMode >= 1 && g_barZoomMode <= 3) {
        wCurrent = WORD(kBarTextZoomMargin + g_barZoomMode - 1);
    } else {
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        // Zero covers both a missing document window and a window without a zoom of its own, and
        // leads to the default from the display settings.
        WORD wPercent = pInfo != nullptr ? pInfo->zoomPercent : 0;
        if (wPercent == 0)
            wPercent = g_appDisplaySettings.wZoomPercent;
        for (size_t i = 0; i < std::size(kZoomPercents); ++i)
            if (kZoomPercents[i] == wPercent)
                wCurrent = WORD(kBarTextZoom50 + i);
        if (wCurrent == 0) {
            // A per cent of its own goes between its neighbours among the fixed steps.
            int nPos = 8;
            // Position 8 is the end of the list, for a value above 200. Otherwise the row goes in
            // front of the first larger step: 120 is below 150, index 3, so it lands at position
            // 6, right after 100 at position 5.
            for (size_t i = 0; i < std::size(kZoomPercents); ++i) {
                if (wPercent < kZoomPercents[i]) {
                    nPos = int(3 + i);
                    break;
                }
            }
            char szText[16];
            // The text is for example "120%"; the item data keeps the number in its high word
            // beside the marker for a custom zoom.
            std::snprintf(szText, sizeof szText, "%u%%", unsigned(wPercent));
            (void)InsertText(h, nPos, szText, MAKELONG(kBarEntryCustomZoom, wPercent));
            wCurrent = kBarEntryCustomZoom;
        }
    }
    // Counted after the custom row may have been added, so the grid has room for it.
    Msg(h, kPalMsgGrid, MAKEWPARAM(1, WORD(Msg(h, kPalMsgCount))));
    MarkCurrent(h, wCurrent);
    SizeAsNeeded(h);
    SendMore(h, kBarTextZoomDlg);
}

// Lists the column choices, adds rows for a column count above five and for the column type, and
// marks the current count.
void BarFillColumnsPalette(HWND h, BOOL fFirst)
{
    if (fFirst) {
        Msg(h, kPalMsgTransparent, kBarPaletteTransparent);
        SendFace(h, 15130);
    }
    Msg(h, kPalMsgDrawMode, 4);
    // The table state is looked at only when there is a current document.
    const bool fInTable = g_eng.hDocCurrent != nullptr && (g_eng.doc.bTableState & kEngTableIn) != 0;
    for (WORD t = kBarTextColumnsOff; t <= kBarTextColumnBreak; ++t) {
        // The column break is left out while the caret is in a table.
        if (t == kBarTextColumnBreak && fInTable)
            continue;
        (void)InsertTextNumber(h, -1, t, t);
    }
    // A provisional row count; the grid is set again at the end, when the number of entries is
    // known.
    Msg(h, kPalMsgGrid, MAKEWPARAM(1, 7));
    const int n = BarTextColumnCount();
    WORD wCurrent = 0;
    if (n < 2) {
        wCurrent = kBarTextColumnsOff;
    } else if (n <= 5) {
        // Counts 2 to 5 have consecutive texts, so 3 columns gives kBarTextColumns2 + 1.
        wCurrent = WORD(kBarTextColumns2 + n - 2);
    } else {
        // "N" and the text of five columns from its first blank on.
        LPSTR psz = WresLoadString(kWresModuleLanguage, kBarTextColumns5);
        // Reusing the wording behind the blank keeps the row in the program's language: a text of
        // the form "5 xyz" becomes "7 xyz" for seven columns. Without a blank, or without the
        // text, the bare number is shown.
        const char* pszRest = psz != nullptr ? std::strchr(psz, ' ') : nullptr;
        char szText[64];
        std::snprintf(szText, sizeof szText, "%d%s", n, pszRest != nullptr ? pszRest : "");
        WresFreeString(psz);
        (void)InsertText(h, 5, szText, 1);
        wCurrent = 1;
    }
    if (!fInTable) {
        // The column type in words, from the parts of text 5820 ("~" between them).
        LPSTR psz = WresLoadString(kWresModuleLanguage, 5820);
        std::vector<std::string> parts;
        if (psz != nullptr) {
            std::string s = psz;
            size_t at = 0;
            // Stops at five parts or at the last "~", whichever comes first; further parts are
            // ignored.
            while (parts.size() < 5) {
                const size_t end = s.find('~', at);
                parts.push_back(s.substr(at, end == std::string::npos ? std::string::npos : end - at));
                if (end == std::string::npos)
                    break;
                at = end + 1;
            }
        }
        WresFreeString(psz);
        // Pads with empty strings, so parts[1] to parts[4] can be read below even when the text is
        // missing or has fewer parts.
        parts.resize(5);
        std::string text;
        // A type outside 0 to 3 leaves the text empty, and then no row is added.
        switch (g_fmtPg.colType) {
        case 0: text = parts[2]; break;
        case 1: text = parts[1] + parts[2]; break;
        case 2: text = parts[3]; break;
        case 3: text = parts[3] + parts[4]; break;
        default: break;
        }
        if (!text.empty())
            (void)InsertText(h, -1, text.c_str(), 2);
    }
    Msg(h, kPalMsgGrid, MAKEWPARAM(1, WORD(Msg(h, kPalMsgCount))));
    MarkCurrent(h, wCurrent);
    SizeAsNeeded(h);
}

// Lists the fixed line spacings and the dialog entry, adds a row for any other spacing, and marks
// the one in force. It works like BarFillZoomPalette, with the custom value packed in the high
// word of the item data.
void BarFillSpacingPalette(HWND h, BOOL fFirst)
{
    if (fFirst) {
        Msg(h, kPalMsgTransparent, kBarPaletteTransparent);
        SendFace(h, 15126);
    }
    Msg(h, kPalMsgDrawMode, 4);
    for (WORD t = kBarTextSpacing10; t <= kBarTextSpacingDlg; ++t)
        (void)InsertTextNumber(h, -1, t, t);
    // The whole number of lines is in the high word and the fraction in the low word. Without a
    // document, single spacing, 0x10000, is assumed.
    const DWORD s = g_eng.hDocCurrent != nullptr ? g_fmt.settings.dwLineSpacing : 0x10000;
    const unsigned uWhole = s >> 16;
    // The fraction in 1/65534, as a per cent; half of 65534 is 1.5 as well as the exact half.
    const unsigned uPercent = unsigned((s & 0xFFFF) * 100u / 65534u);
    // Stays 0 only until one of the branches below runs; each of them sets it.
    WORD wCurrent = 0;
    if (s == 0x10000)
        wCurrent = kBarTextSpacing10;
    else if (uWhole == 1 && uPercent == 50)
        wCurrent = kBarTextSpacing15;
    else if (s == 0x20000)
        wCurrent = kBarTextSpacing20;
    else {
        // For a spacing of 0x14000 the text is "1.25", and the high word of the item data is
        // 0x0140, that is the spacing with 8 fraction bits instead of 16.
        char szText[32];
        BarFormatFixedDecimal(s, '.', szText, sizeof szText);
        // Positions count the fixed entries: 0.75 goes to 0, in front of single spacing, 1.25 to
        // 1, between single and one and a half, and 2.5 to 3, behind double.
        const int nPos = uWhole == 0 ? 0 : uWhole == 1 && uPercent < 50 ? 1 : 3;
        (void)InsertText(h, nPos, szText, MAKELONG(kBarEntryCustomSpacing, WORD(s >> 8)));
        wCurrent = kBarEntryCustomSpacing;
    }
    Msg(h, kPalMsgGrid, MAKEWPARAM(1, WORD(Msg(h, kPalMsgCount))));
    MarkCurrent(h, wCurrent);
    SizeAsNeeded(h);
}

// Lists the justifications as picture and text, with the command itself as item data.
void BarFillJustifyPalette(HWND h, BOOL fFirst, WORD wCommand)
{
    // Parallel to kTexts. The order also matters to the shortened list, which takes the first
    // three: left, right and centre.
    static constexpr WORD kCommands[] = {kCmdJustifyLeft, kCmdJustifyRight, kCmdJustifyCenter, kCmdJustifyFull, kCmdJustifyAll};
    static constexpr WORD kTexts[] = {5381, 5382, 5383, 4840, 4843};
    if (fFirst) {
        // Clears the palette on the first fill, before the entries are built.
        Msg(h, kPalMsgDeleteAll);
        Msg(h, kPalMsgTransparent, kBarPaletteTransparent);
    }
    const bool fInTable = g_eng.hDocCurrent != nullptr && (g_eng.doc.bTableState & kEngTableIn) != 0;
    // Full and all justification are left out in a table and for kCmdIntPubJustify.
    const size_t cEntries = wCommand == kCmdIntPubJustify || fInTable ? 3 : 5;
    SIZE szPicture{};
    for (size_t i = 0; i < cEntries; ++i) {
        const HBITMAP hbm = LoadPicture(BarFacePicture(kCommands[i]));
        // The size comes from the first command's picture, and the cell keeps its former size if
        // that picture is missing. Unlike in FillLabelled, a row without a picture still goes in
        // with its text.
        if (i == 0) {
            szPicture = PictureSize(hbm);
            if (szPicture.cx > 0)
                Msg(h, kPalMsgCellSize, MAKEWPARAM(WORD(szPicture.cx), WORD(szPicture.cy)));
        }
        (void)InsertTextNumber(h, -1, kTexts[i], kCommands[i], hbm);
        if (hbm != nullptr)
            DeleteObject(hbm);
    }
    Msg(h, kPalMsgGrid, MAKEWPARAM(1, WORD(cEntries)));
    const LRESULT l = Msg(h, kPalMsgNeededSize);
    // Same arithmetic as in FillLabelled: picture width plus 2 on top of the needed width, and at
    // least the picture's height.
    Msg(h, kPalMsgWindowSize, MAKEWPARAM(WORD(LOWORD(l) + szPicture.cx + 2), WORD(std::max<LONG>(HIWORD(l), szPicture.cy))));
}

// Has two separate jobs: with fFirst it builds the size or position list, and without it marks the
// value at the caret in a palette that already has its entries.
void BarFillDropCapPalette(HWND h, BOOL fFirst, WORD wCommand)
{
    if (!fFirst) {
        // Only the current value is marked.
        int nCurrent = 0;
        if (wCommand == kCmdPowerDropCapStyle) {
            nCurrent = VwDropCapCurrentStyle();
        } else if (wCommand == kCmdPowerDropCapSize) {
            const LONG lSize = VwDropCapQuerySize();
            const LONG lLines = lSize >> 16;
            // The size is a number of lines with 16 fraction bits. Whole sizes 2 to 9 are
            // positions 0 to 7, so 0x30000, three lines, gives 1. A fraction such as two and a
            // half lines, or a size out of range, gives position 8.
            nCurrent = (lSize & 0xFFFF) != 0 || lLines < 2 || lLines > 9 ? 8 : int(lLines - 2);
        } else {
            const LONG lPos = VwDropCapQueryHorizontal();
            // The position also has 16 fraction bits: 0 is the first entry, exactly 100 the
            // second, and any other value the third.
            nCurrent = lPos == 0 ? 0 : lPos == 100 * 0x10000 ? 1 : 2;
        }
        Msg(h, kPalMsgSetCurrent, 0, nCurrent);
        return;
    }
    Msg(h, kPalMsgTransparent, kBarPaletteTransparent);
    SendFace(h, BarFacePicture(wCommand));
    // A command other than kCmdPowerDropCapSize gets the position texts.
    const WORD wFirst = wCommand == kCmdPowerDropCapSize ? kBarTextDropCapSize2 : kBarTextDropCapLeft;
    const WORD wLast = wCommand == kCmdPowerDropCapSize ? kBarTextDropCapSizeDlg : kBarTextDropCapPosDlg;
    for (WORD t = wFirst; t <= wLast; ++t)
        (void)InsertTextNumber(h, -1, t, t);
    Msg(h, kPalMsgGrid, MAKEWPARAM(1, WORD(Msg(h, kPalMsgCount))));
    SizeAsNeeded(h);
}

void BarFillTabTypePalette(HWND h, BOOL fFirst)
{
    if (fFirst) {
        Msg(h, kPalMsgTransparent, kBarPaletteTransparent);
        SendFace(h, 14703);
    }
    Msg(h, kPalMsgGrid, MAKEWPARAM(1, 7));
    // The ten texts are numbered together and each serves as its own item data.
    for (WORD t = 3590; t <= 3599; ++t)
        (void)InsertTextNumber(h, -1, t, t);
    Msg(h, kPalMsgGrid, MAKEWPARAM(1, 10));
    SizeAsNeeded(h);
}

// Lists two fixed entries and then the document's bookmarks in sorted order.
void BarFillBookmarkPalette(HWND h, BOOL fFirst)
{
    if (fFirst) {
        Msg(h, kPalMsgTransparent, kBarPaletteTransparent);
        SendFace(h, 14745);
    }
    // This picture is loaded only to measure it: it gives the cell size and, at the end, extra
    // window width. It is never inserted, so it can be deleted at once.
    const HBITMAP hbmCell = LoadPicture(7604);
    const SIZE szPicture = PictureSize(hbmCell);
    if (hbmCell != nullptr)
        DeleteObject(hbmCell);
    if (szPicture.cx > 0)
        Msg(h, kPalMsgCellSize, MAKEWPARAM(WORD(szPicture.cx), WORD(szPicture.cy)));
    (void)InsertTextNumber(h, -1, 3650, 0);
    (void)InsertTextNumber(h, -1, 3651, 1);
    Msg(h, kPalMsgSection, 2, 1);
    // The document's bookmark names, sorted ignoring the width of characters.
    std::vector<std::string> names;
    int cCells = 0;
    // The array belongs to this function and is released below, after the names have been copied
    // into strings of their own.
    TOKENPARAM* pCells = TokRunEnvQuery(kCmdEnvBookmarkList, nullptr, 0, &cCells);
    for (int i = 0; pCells != nullptr && i < cCells; ++i) {
        const TOKENPARAM& c = pCells[i];
        // Names may come as narrow or as 16-bit strings. A 16-bit one keeps its characters below
        // 0x80, and each other character becomes a question mark. Cells of another type or with a
        // null pointer are skipped.
        if (c.dwType == kTpAnsiString && c.GetPointer() != nullptr) {
            names.emplace_back(static_cast<const char*>(c.GetPointer()));
        } else if (c.dwType == kTpString && c.GetPointer() != nullptr) {
            std::string s;
            for (const WCHAR16* p = static_cast<const WCHAR16*>(c.GetPointer()); *p != 0; ++p)
                s.push_back(*p < 0x80 ? char(*p) : '?');
            names.push_back(s);
        }
    }
    (void)EngParamArrayFree(pCells);
    // Names that compare equal keep the order in which the query returned them. A failed
    // comparison returns 0, which counts as not less.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return CompareStringA(kBookmarkLocale, NORM_IGNOREWIDTH, a.c_str(), -1, b.c_str(), -1) == CSTR_LESS_THAN;
    });
    // Item data continues after 0 and 1 of the fixed entries, so it gives a place in the sorted
    // list and not in the query's answer: the first sorted name has 2.
    for (size_t i = 0; i < names.size(); ++i)
        (void)InsertText(h, -1, names[i].c_str(), DWORD_PTR(2 + i));
    Msg(h, kPalMsgSetCurrent, 0, -1);
    // At most 17 rows are asked for: 5 names give 7 rows, while 20 names make 22 entries but still
    // 17 rows.
    const int cRows = std::min<int>(int(names.size()) + 2, 17);
    Msg(h, kPalMsgGrid, MAKEWPARAM(1, WORD(cRows)));
    Msg(h, kPalMsgDrawMode, 4);
    SizeAsNeeded(h, szPicture.cx);
}

void BarFillCharactersPalette(HWND h, BOOL fFirst, WORD wCommand)
{
    // A call that is not the first changes nothing here; BarAddTypedCharacter pushes new
    // characters into the palette itself.
    if (!fFirst)
        return;
    Msg(h, kPalMsgTransparent, kBarPaletteTransparent);
    SendFace(h, BarFacePicture(wCommand));
    for (int i = 0; i < kBarRecentChars; ++i) {
        // A one-character string with its terminator, alive until the insert below has returned.
        WCHAR16 sz[2] = {g_barRecentChars[i], 0};
        PALETTEITEM it;
        it.pwszText = sz;
        it.dwStyle = kPalStyleCharacter;
        it.dwData = DWORD_PTR(i);
        // The character code goes here as well as in the text, because BarAddTypedCharacter reads
        // the entries back through this field.
        it.dwExtra = g_barRecentChars[i];
        Msg(h, kPalMsgInsert, WPARAM(-1), reinterpret_cast<LPARAM>(&it));
    }
    Msg(h, kPalMsgDrawMode, 4);
    // Four by four gives a cell to each of the sixteen characters.
    Msg(h, kPalMsgGrid, MAKEWPARAM(4, 4));
    const LRESULT l = Msg(h, kPalMsgNeededSize);
    // The window is made twice as wide as the entries need; the height stays as answered.
    Msg(h, kPalMsgWindowSize, MAKEWPARAM(WORD(2 * LOWORD(l)), HIWORD(l)));
    SendMore(h, kBarTextMore);
    Msg(h, kPalMsgSection, 4, 2);
}

void BarFillUnderlinePalette(HWND h, int nChoice, BOOL fEntries)
{
    // The choice is held to 0 to 7, so the face is one of 7848 to 7855; a choice of 9 shows the
    // same face as 7.
    SendFace(h, UINT(7848 + std::clamp(nChoice, 0, 7)));
    // With fEntries FALSE just the button's face changes and the list is left alone.
    if (!fEntries)
        return;
    Msg(h, kPalMsgTransparent, kBarPaletteTransparent);
    Msg(h, kPalMsgCellSize, MAKEWPARAM(86, 13));
    // The rows are pictures without text, and their item data 0 to 7 uses the same numbering as
    // nChoice.
    for (UINT n = 7840; n <= 7847; ++n) {
        const HBITMAP hbm = LoadPicture(n);
        PALETTEITEM it;
        it.hBitmap = hbm;
        it.dwData = n - 7840;
        Msg(h, kPalMsgInsert, WPARAM(-1), reinterpret_cast<LPARAM>(&it));
        if (hbm != nullptr)
            DeleteObject(hbm);
    }
    Msg(h, kPalMsgGrid, MAKEWPARAM(1, 8));
}

// Lists the fixed rotations with the custom angle as sixth row, then highlights the last position
// used. The custom angle's row can be left out for one build.
void BarFillRotatePalette(HWND h)
{
    // -2 means no position has been chosen yet; position 1 is then taken and remembered.
    if (g_barRotatePosition == -2)
        g_barRotatePosition = 1;
    const bool fCustom = g_barRotateCustomAngle <= 360;
    SIZE szPicture{};
    for (size_t i = 0; i < std::size(kRotatePictures); ++i) {
        // Item data stays the index in the tables. Without the custom row, the last picture is
        // therefore at position 5 but still has data 6.
        if (i == 5 && !fCustom)
            continue;
        const HBITMAP hbm = LoadPicture(kRotatePictures[i]);
        // True while the palette is still empty, so the cell and grid are set up before the first
        // row goes in.
        if (Msg(h, kPalMsgCount) == 0) {
            szPicture = PictureSize(hbm);
            Msg(h, kPalMsgCellSize, MAKEWPARAM(WORD(szPicture.cx), WORD(szPicture.cy)));
            Msg(h, kPalMsgGrid, MAKEWPARAM(1, fCustom ? 7 : 6));
            Msg(h, kPalMsgDrawMode, 1);
        }
        if (i == 5) {
            LPSTR pszDegrees = WresLoadString(kWresModuleLanguage, kTextDegrees);
            char szText[64];
            // An angle of 45 gives "45" followed by the suffix text, or just the number when the
            // suffix can't be loaded.
            std::snprintf(szText, sizeof szText, "%d%s", g_barRotateCustomAngle, pszDegrees != nullptr ? pszDegrees : "");
            WresFreeString(pszDegrees);
            (void)InsertText(h, -1, szText, i, hbm);
        } else {
            (void)InsertTextNumber(h, -1, kRotateTexts[i], i, hbm);
        }
        if (hbm != nullptr)
            DeleteObject(hbm);
    }
    SendMore(h, kTextRotateMore);
    // Clears the value that suppressed the row, so the next build shows the custom row again, with
    // angle 0.
    if (!fCustom)
        g_barRotateCustomAngle = 0;
    const LRESULT l = Msg(h, kPalMsgNeededSize);
    Msg(h, kPalMsgWindowSize, MAKEWPARAM(WORD(LOWORD(l) + szPicture.cx + 2), WORD(std::max<LONG>(HIWORD(l), szPicture.cy))));
    // Highlights by position and not by item data, so the two differ for a row behind a custom row
    // that was left out.
    Msg(h, kPalMsgHighlight, 0, g_barRotatePosition);
}

// Reads the stored return or mailing addresses as zero-terminated 16-bit texts. Unreadable,
// oversized, empty or one-character ones are left out and the rest close up, so an index in the
// result need not be the number in the registry name.
std::vector<std::vector<WCHAR16>> BarReadEnvelopeAddresses(BOOL fReturn)
{
    std::vector<std::vector<WCHAR16>> out;
    CSysRegKey key(kEnvelopeKey);
    if (!key.IsOpen())
        return out;
    // The count and every address are outside input: the count is held to ten, and a text is
    // read whole only up to a bounded size and then cut to the palette's text buffer.
    DWORD dwCount = 0, dwType = 0, cb = sizeof dwCount;
    // A value whose size is not that of a DWORD is refused, since dwCount would be filled only in
    // part.
    if (key.QueryValue(fReturn ? "Number of Return Addresses" : "Number of Mailing Addresses", &dwType, nullptr,
                       reinterpret_cast<BYTE*>(&dwCount), &cb, FALSE) != 0 || cb != sizeof dwCount)
        return out;
    const DWORD cAddresses = std::min<DWORD>(dwCount, kBarEnvelopeAddressMax);
    for (DWORD i = 0; i < cAddresses; ++i) {
        char szName[48];
        std::snprintf(szName, sizeof szName, "%s%u", fReturn ? "Return Address" : "Mailing Address", unsigned(i));
        DWORD cbNeeded = 0;
        // The first query passes no buffer and asks just for the size, which is checked before any
        // memory is taken for it.
        if (key.QueryValue(szName, &dwType, nullptr, nullptr, &cbNeeded, FALSE) != 0 || cbNeeded > kEnvelopeValueMax)
            continue;
        std::vector<BYTE> raw(cbNeeded);
        DWORD cbRead = cbNeeded;
        if (cbNeeded == 0 || key.QueryValue(szName, &dwType, nullptr, raw.data(), &cbRead, FALSE) != 0)
            continue;
        std::vector<WCHAR16> text;
        // The bound is the smaller of the two sizes, so reading stays inside the buffer if the
        // value changed between the queries. The test on b + 1 drops an odd last byte: 5 bytes
        // give two characters.
        for (DWORD b = 0; b + 1 < std::min(cbRead, cbNeeded) && text.size() < kBarAddressChars; b += 2) {
            // The low byte comes first: 0x41 followed by 0x00 gives 0x0041.
            const WCHAR16 ch = WCHAR16(raw[b] | (raw[b + 1] << 8));
            // The address ends at its terminator or at its first line, tab or paragraph code.
            if (ch == 0 || ch == 0xF90A || ch == 0xF90C || ch == 0xF90D)
                break;
            text.push_back(ch);
        }
        // A single character is not taken as an address.
        if (text.size() <= 1)
            continue;
        // Added after the text was cut, so an entry can be kBarAddressChars + 1 units long.
        text.push_back(0);
        out.push_back(std::move(text));
    }
    return out;
}

void BarFillEnvelopeAddressPalette(HWND h, BOOL fFirst, WORD wCommand)
{
    const bool fReturn = wCommand == kCmdEnvelopeReturnAddressesMenu;
    if (fFirst) {
        Msg(h, kPalMsgTransparent, kBarPaletteTransparent);
        SendFace(h, BarFacePicture(wCommand));
    }
    Msg(h, kPalMsgDrawMode, 4);
    const std::vector<std::vector<WCHAR16>> addresses = BarReadEnvelopeAddresses(fReturn ? TRUE : FALSE);
    for (size_t i = 0; i < addresses.size(); ++i) {
        std::vector<WCHAR16> w = addresses[i];
        PALETTEITEM it;
        it.pwszText = w.data();
        it.dwStyle = kPalStyleLabelled;
        // The offset is the index in the list BarReadEnvelopeAddresses returned. To get from an
        // entry back to its address, subtract the first number and look in that list.
        it.dwData = (fReturn ? kBarEntryReturnFirst : kBarEntryMailingFirst) + i;
        Msg(h, kPalMsgInsert, WPARAM(-1), reinterpret_cast<LPARAM>(&it));
    }
    // Only the return addresses have an entry for using none.
    if (fReturn)
        (void)InsertTextNumber(h, -1, 2408, kBarEntryNoReturn);
    (void)InsertTextNumber(h, -1, 2406, fReturn ? kBarEntryReturnBook : kBarEntryMailingBook);
    Msg(h, kPalMsgHighlight, 0, -1);
    Msg(h, kPalMsgGrid, MAKEWPARAM(1, WORD(std::max<LRESULT>(1, Msg(h, kPalMsgCount)))));
    SizeAsNeeded(h);
}

// Slot n holds the index in PrnPaperList of the paper shown by item data
// kBarEntryEnvelopeSizeFirst + n. It describes the latest build and is rewritten by the next one.
LONG g_barEnvelopeForms[kBarEnvelopeSizeMax] = {};
// Number of slots in g_barEnvelopeForms that are filled; those beyond it may still hold values
// from an earlier build.
int g_cBarEnvelopeForms = 0;

void BarFillEnvelopeSizePalette(HWND h, BOOL fFirst)
{
    if (fFirst) {
        Msg(h, kPalMsgTransparent, kBarPaletteTransparent);
        SendFace(h, 14711);
    }
    Msg(h, kPalMsgDrawMode, 4);
    const std::string strBy = WresLoadText(kWresModuleLanguage, 2360);
    const std::vector<PAPERDEF>& papers = PrnPaperList();
    g_cBarEnvelopeForms = 0;
    // Ends at the last paper or when g_barEnvelopeForms is full, so the write below can't pass its
    // end.
    for (size_t i = 0; i < papers.size() && g_cBarEnvelopeForms < kBarEnvelopeSizeMax; ++i) {
        const PAPERDEF& p = papers[i];
        // The shorter side is printed first whichever way round the paper is defined: 9 by 4 and 4
        // by 9 both read as 4 by 9.
        const LONG lShort = std::min(p.lWidth, p.lHeight);
        const LONG lLong = std::max(p.lWidth, p.lHeight);
        const std::string strText = p.strName + "  " + DlgFormatMeasure(lShort, g_nAppUnitOfMeasure) + strBy +
                                    DlgFormatMeasure(lLong, g_nAppUnitOfMeasure);
        if (InsertText(h, -1, strText.c_str(), kBarEntryEnvelopeSizeFirst + g_cBarEnvelopeForms) < 0)
            continue;
        // The slot is recorded and the count raised only after a successful insert. That keeps
        // item data and slots in step, because a row that failed leaves its number to the next
        // paper.
        g_barEnvelopeForms[g_cBarEnvelopeForms++] = LONG(i);
    }
    (void)InsertTextNumber(h, -1, 2407, kBarEntryPageSetup);
    Msg(h, kPalMsgHighlight, 0, -1);
    Msg(h, kPalMsgGrid, MAKEWPARAM(1, 20));
    SizeAsNeeded(h);
}

// Puts a typed character in front in the recent-characters palette of each visible bar that has
// one, then saves the first such palette's entries for later builds. Without such a palette the
// character is not remembered.
void BarAddTypedCharacter(WORD wChar)
{
    bool fFirst = true;
    for (int iSlot = 0; iSlot < kBarRecords; ++iSlot) {
        const BARINFO& bar = BarTable().aBars[iSlot];
        IBarWindow* pObject = BarWindowObject(&bar);
        // Slots without a window or a window object, and hidden bars, are passed over.
        if (bar.hWnd == nullptr || pObject == nullptr || !IsWindowVisible(bar.hWnd))
            continue;
        int iControl = -1;
        BARCTLINFO info;
        // The tests run in this order because iControl is valid only once the control has been
        // found, and info only once it has been read.
        if (pObject->FindControl(kCmdQMCharactersMRU, &iControl) != S_OK ||
            pObject->GetControlInfo(iControl, &info) != S_OK || info.hWnd == nullptr)
            continue;
        WCHAR16 sz[2] = {wChar, 0};
        PALETTEITEM it;
        it.pwszText = sz;
        it.dwStyle = kPalStyleCharacter;
        it.dwExtra = wChar;
        Msg(info.hWnd, kPalMsgPushFront, 0, reinterpret_cast<LPARAM>(&it));
        // The later palettes receive the character too, but the saved list is taken from the first
        // one alone.
        if (!fFirst)
            continue;
        // The first palette's entries become the recent characters the next build starts from.
        fFirst = false;
        for (int i = 0; i < kBarRecentChars; ++i) {
            PALETTEITEM read;
            // A position that can't be read keeps its former character in g_barRecentChars.
            if (Msg(info.hWnd, kPalMsgGetItem, MAKEWPARAM(WORD(i), kPalFieldExtra), reinterpret_cast<LPARAM>(&read)) != 0)
                g_barRecentChars[i] = WORD(read.dwExtra);
        }
    }
}

// Lists the page-number displays that have a bar text, with the display command as item data.
void BarFillPageNumberPalette(HWND h, BOOL fFirst)
{
    static constexpr WORD kDisplays[] = {kCmdPageNumberDisplay, kCmdSecondaryPageNumberDisplay, kCmdChapterNumberDisplay,
                                         kCmdVolumeNumberDisplay, kCmdTotalPagesDisplay};
    if (fFirst) {
        Msg(h, kPalMsgTransparent, kBarPaletteTransparent);
        SendFace(h, BarFacePicture(kCmdPageNumberingDlg));
    }
    // Done on each call and not just the first, so a refill replaces the entries instead of adding
    // to them.
    Msg(h, kPalMsgDeleteAll);
    const ATOM atomProduct = GlobalFindAtomA(kTokAppAtomName);
    for (const WORD wCommand : kDisplays) {
        // A command without a bar text gets no entry.
        char szText[kBarPageNumberTextMax + 1] = {};
        // The lookup writes into a buffer of fixed size and is told that size; a zero answer means
        // there is no text.
        if (QmidThetaGetBBarText(atomProduct, wCommand, szText, int(sizeof szText)) != 0)
            (void)InsertText(h, -1, szText, wCommand);
    }
    // One row for each display command, even when some of them got no entry.
    Msg(h, kPalMsgGrid, MAKEWPARAM(1, std::size(kDisplays)));
    Msg(h, kPalMsgDrawMode, 4);
    SizeAsNeeded(h);
}

// Offers what can be done with a hypertext link at the caret, so the entries differ with the
// position. Each entry's item data is the command it stands for.
void BarFillHypertextPalette(HWND h, BOOL fFirst)
{
    if (fFirst) {
        Msg(h, kPalMsgTransparent, kBarPaletteTransparent);
        SendFace(h, 15047);
    }
    Msg(h, kPalMsgDrawMode, 4);
    const bool fInTable = g_eng.hDocCurrent != nullptr && (g_eng.doc.bTableState & kEngTableIn) != 0;
    // The document and its text are tested first, so FmtAtHypertext is called only when both
    // exist. With either missing, the create entry is offered.
    if (g_eng.hDocCurrent != nullptr && g_eng.pText != nullptr && FmtAtHypertext() != 0) {
        // On a link: edit it (not inside a table) or take it away.
        if (!fInTable)
            (void)InsertTextNumber(h, -1, 3647, kCmdHypertextEditDlg);
        (void)InsertTextNumber(h, -1, 3648, kCmdHypertextDelete);
    } else {
        (void)InsertTextNumber(h, -1, 3646, kCmdHypertextCreateDlg);
    }
    (void)InsertTextNumber(h, -1, 3649, kCmdWebLinkOptions);
    Msg(h, kPalMsgGrid, MAKEWPARAM(1, WORD(Msg(h, kPalMsgCount))));
    SizeAsNeeded(h);
}

// Runs a query and reads one cell of its answer. When the answer is missing or too short it
// returns false and leaves *plValue untouched, so callers set a starting value first.
bool BarQueryCell(WORD wQuery, int iCell, LONG* plValue)
{
    int cCells = 0;
    TOKENPARAM* p = TokRunEnvQuery(wQuery, nullptr, 0, &cCells);
    // Also turns away a negative index, and is worked out before the array is released.
    const bool fHas = p != nullptr && iCell >= 0 && cCells > iCell;
    if (fHas)
        *plValue = p[iCell].GetValue();
    (void)EngParamArrayFree(p);
    return fHas;
}

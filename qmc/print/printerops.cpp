// printerops.cpp: the print view's printer operations, its graphics-record hooks, the text-path
// hooks and the link and object routines, each writing job records through the print client.
#include "print/printerops.h"

#include "boxes/recordseams.h"
#include "display/printtext.h"
#include "display/screen/textchunks.h"
#include "display/viewturn.h"
#include "engine/engstate.h"
#include "files/webaddress.h"
#include "print/fontdoc.h"
#include "engine/compatoptions.h"
#include "objects/pictureseams.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wfs/wfs.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/codepage.h"
#include "print/jobclient.h"
#include "print/pagesetupdlg.h"
#include "print/paper.h"
#include "print/printsettings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <strings.h>
#include <vector>

namespace {

PRNVOPSTATE g_vop{};

// A value the record carries as 16 bits, sign kept.
LONG Narrow16(LONG l)
{
    return LONG(SHORT(l));
}

LPCWSTR AsWide(const WCHAR16* p)
{
    return reinterpret_cast<LPCWSTR>(p);
}

std::string ToAnsi(const WCHAR16* pwz)
{
    return pwz != nullptr ? PlatUtf16ToUtf8(AsWide(pwz), wstrlen(pwz)) : std::string();
}

// The print device's font document: the drawing view's document's, else the current one.
COFTDocument* PrnPrintFontDoc()
{
    if (VIEWSTATE* pView = VwDrawingView(); pView != nullptr)
        if (FNTDOCREC* pRec = FntGetDocumentFonts(pView); pRec != nullptr && pRec->fontDoc != nullptr)
            return pRec->fontDoc;
    return g_eng.fontSel.curFontDoc;
}

// The job's identifier of a font. A font is the same font for the job when its descriptor and
// logical font are the same; an identifier is never reused for another font in the run, so a
// font freed and another made at its address cannot print with the first one's definition.
DWORD PrnFontId(const OFTFontDescriptor& desc, const LOGFONTA& lf)
{
    static std::map<std::string, DWORD> s_ids;
    std::string key;
    const auto put = [&key](const void* pv, size_t cb) { key.append(static_cast<const char*>(pv), cb); };
    put(&lf.lfHeight, sizeof lf.lfHeight);
    put(&lf.lfWidth, sizeof lf.lfWidth);
    put(&lf.lfEscapement, sizeof lf.lfEscapement);
    put(&lf.lfOrientation, sizeof lf.lfOrientation);
    put(&lf.lfWeight, sizeof lf.lfWeight);
    put(&lf.lfItalic, 8);   // the eight bytes from lfItalic to lfPitchAndFamily
    put(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof lf.lfFaceName));
    key.push_back('\0');
    put(desc.szFace, wwstrlen(desc.szFace));
    put(&desc.fSize, sizeof desc.fSize);
    put(&desc.nSizeUnits, sizeof desc.nSizeUnits);
    put(desc.desc, sizeof desc.desc);
    const auto it = s_ids.find(key);
    if (it != s_ids.end())
        return it->second;
    const DWORD dwId = DWORD(s_ids.size() + 1);
    s_ids.emplace(std::move(key), dwId);
    return dwId;
}

// Defines the font in the job (a second definition of the same font answers 260 and writes
// nothing, which is no failure here); *pdwId its identifier. 1 or the client's error.
int PrnDefineFont(CPrintJobClient* pClient, CActualFont* pFont, bool fZeroFixedWidth, DWORD* pdwId)
{
    COFTDocument* pDoc = PrnPrintFontDoc();
    if (pDoc == nullptr)
        pDoc = pFont->Document();
    if (pDoc == nullptr)
        return 0;
    OFTMETRICS metrics{};
    OFTFontDescriptor desc{};
    LOGFONTA lf{};
    TEXTMETRICA tm{};
    if (!pDoc->GetFontMetrics(pFont, &metrics, nullptr, 0) || !pDoc->GetFontDescriptor(pFont, &desc) ||
        !pDoc->GetWindowsFontMetrics(pFont, &lf, &tm))
        return 0;
    // The display draws the page with its screen fonts; the job's logical font is the same font
    // at the print device's resolution, or the printed text comes out at the screen's pixel size.
    if (pFont->IsDisplay() && lf.lfHeight != 0) {
        const LONG lHeight = -std::lround(pFont->SizeQmu() * std::max(1, pDoc->ResolutionY()) / 1200.0);
        lf.lfWidth = LONG(std::lround(double(lf.lfWidth) * double(lHeight) / double(lf.lfHeight)));
        lf.lfHeight = lHeight;
    }
    // The printer sets a fixed-pitch font's widths itself, and so every font of a document whose
    // text runs are measured as characters.
    if (fZeroFixedWidth && ((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH || EngTextRunIsChar(3, 1, 1) == 1))
        lf.lfWidth = 0;
    *pdwId = PrnFontId(desc, lf);
    const int nResult = pClient->DefineFontFromMetrics(*pdwId, desc, metrics, lf);
    return nResult == kPrnJobFontDefinedTwice ? kPrnJobOk : nResult;
}

// The two-sided mode of the settings, 0 when there are none or they do not answer.
LONG PrnTwoSidedMode()
{
    IPrintJobSettings* pSettings = PrnProgramSettings();
    LONG nMode = 0;
    if (pSettings == nullptr || pSettings->GetTwoSidedMode(&nMode) != 0)
        return 0;
    return nMode;
}

bool PrnPrinterHasColour()
{
    IPrintJobSettings* pSettings = PrnProgramSettings();
    LONG fColour = 1;
    if (pSettings == nullptr || pSettings->GetColorCapable(&fColour) != 0)
        return true;
    return fColour != 0;
}

// ---- The slots that write one record ----
#define PRN_CLIENT_OR_0                                                                            \
    CPrintJobClient* pClient = g_pAppPrintClient;                                                  \
    if (pClient == nullptr)                                                                        \
        return 0

// An object or text block starts from the graphics device's default attributes: the device
// resets them under its self-call flag, so that nothing of the reset reaches the job.
int PrnOpPushTransform(LONG x, LONG y, LONG width, LONG height, UINT e1, UINT e2, DWORD e3, DWORD e4)
{
    PRN_CLIENT_OR_0;
    if (const VIEWSTATE* pView = VwDrawingView(); pView != nullptr && pView->gfxBase != nullptr) {
        CGIBASE* pBase = pView->gfxBase;
        const DWORD dwFlags = pBase->FlagsQuery();
        pBase->FlagsSet(dwFlags | kGiFlagSelfCall);
        (void)pBase->AttrsReset();
        pBase->FlagsSet(dwFlags);
    }
    g_vop.rcViewport = RECT{x, y, x + width, y + height};
    const LONG al[4] = {Narrow16(x), Narrow16(y), Narrow16(width), Narrow16(height)};
    return pClient->PutOp65(al, BYTE(e1), BYTE(e2), LONG(e3), LONG(e4));
}
int PrnOpPopTransform()
{
    PRN_CLIENT_OR_0;
    return pClient->PutOp70();
}
int PrnOpPushDrawState()
{
    PRN_CLIENT_OR_0;
    return pClient->PushAttributes();
}
int PrnOpPopDrawState()
{
    PRN_CLIENT_OR_0;
    return pClient->PopAttributes();
}
int PrnOpMoveOrigin(LONG dx, LONG dy)
{
    PRN_CLIENT_OR_0;
    return pClient->PutOp153(Narrow16(dx), Narrow16(dy));
}
int PrnOpSetPageOrigin(LONG x, LONG y)
{
    PRN_CLIENT_OR_0;
    // Kept in the view's drawing state as the template keeps it: a text drawn in a box's room
    // sets the origin there and puts the page's back afterwards.
    if (VIEWSTATE* pView = VwDrawingView(); pView != nullptr) {
        pView->draw.pageLeft = x;
        pView->draw.pageTop = y;
    }
    return pClient->PutOp148(x, y);
}
int PrnOpSetTextColor(UINT r, UINT g, UINT b, UINT shade)
{
    PRN_CLIENT_OR_0;
    const DWORD adw[4] = {r & 0xFF, g & 0xFF, b & 0xFF, shade & 0xFF};
    return pClient->PutOp88(adw);
}
int PrnOpSetPenPosition(LONG x, LONG y)
{
    PRN_CLIENT_OR_0;
    return pClient->PutOp78(Narrow16(x), Narrow16(y));
}
int PrnOpMovePen(LONG dx, LONG dy)
{
    PRN_CLIENT_OR_0;
    return pClient->PutOp79(Narrow16(dx), Narrow16(dy));
}
int PrnOpSetBaselineShift(LONG shift)
{
    PRN_CLIENT_OR_0;
    return pClient->PutOp163(DWORD(Narrow16(shift)));
}
int PrnOpPenToX(LONG x)
{
    PRN_CLIENT_OR_0;
    return pClient->PutOp170(DWORD(Narrow16(x)));
}
int PrnOpPenTo(LONG x, LONG y)
{
    PRN_CLIENT_OR_0;
    return pClient->PutOp173(Narrow16(x), Narrow16(y));
}
int PrnOpPenAdvance(LONG dx)
{
    PRN_CLIENT_OR_0;
    return pClient->PutOp171(DWORD(dx));
}
// The record carries the kind as its byte, the spacing and the extra as its 32-bit values and
// the start and count as its 16-bit values.
// The view keeps the justification as every view does: the text output spreads the segment's
// characters by it (DspRunUnits), so the printed line ends where the screen's does.
int PrnOpSetJustification(UINT kind, LONG start, UINT count, LONG spacing, LONG extra)
{
    if (VIEWSTATE* pView = VwDrawingView(); pView != nullptr)
        pView->draw.justify = VWJUSTIFY{BYTE(kind), WORD(start), WORD(count), WORD(spacing), WORD(extra)};
    PRN_CLIENT_OR_0;
    return pClient->PutOp139(BYTE(kind), spacing, extra, WORD(start), WORD(count));
}
int PrnOpLineEnded()
{
    PRN_CLIENT_OR_0;
    return pClient->PutOp142();
}
int PrnOpSetLineSpacing(LONG above, LONG below, LONG third)
{
    PRN_CLIENT_OR_0;
    const DWORD adw[3] = {DWORD(Narrow16(above)), DWORD(Narrow16(below)), DWORD(Narrow16(third))};
    return pClient->PutOp167(adw);
}
// The run comes as two bytes a character (low first) on a two-byte view, else a byte each. Each
// character of a single-byte run carries its advance: its width in the font as the layout
// measured it, with the line's spread (DspRunUnits, the screen's own placing), so the printer
// puts every character where the layout did instead of at the device's own widths.
int PrnOpTextOut(UINT count, const BYTE* text)
{
    PRN_CLIENT_OR_0;
    const VIEWSTATE* pView = VwDrawingView();
    const bool fTwoByte = pView != nullptr && (pView->bTextFlags & kVwTextTwoByte) != 0;
    std::vector<WCHAR> chars(count);
    for (UINT i = 0; i < count; ++i)
        chars[i] = fTwoByte ? WCHAR(text[2 * i] | (text[2 * i + 1] << 8)) : WCHAR(text[i]);
    std::vector<LONG> units(count);
    if (fTwoByte || pView == nullptr || count == 0 || !DspRunUnits(pView, pView->draw.curFont, text, count, units.data()))
        return pClient->PutOp169(chars.data(), count);
    std::vector<WORD> advances(count);
    for (UINT i = 0; i < count; ++i)
        advances[i] = WORD(std::clamp<LONG>(units[i], 0, 0x7FFF));
    return pClient->PutOp169(chars.data(), count, advances.data());
}
// A rectangle fill of the page (the note separator's line, a button frame): the corners are
// the page's positions, turned with the page and set from the page origin as the text's are, and
// go into the job as a filled rectangle command in the graphics records' coordinates. The fill
// colour is the colour's own (a pattern fill with no colour is the solid black of the default
// pattern), set in the graphics state for the rectangle alone.
int PrnOpFillRect(LONG left, LONG top, LONG right, LONG bottom, DWORD colour)
{
    PRN_CLIENT_OR_0;
    VIEWSTATE* pView = VwDrawingView();
    if (pView == nullptr)
        return 0;
    LONG ax = 0, ay = 0, bx = 0, by = 0;
    VwTurnOffset(pView->draw.pageAngle, left, top, &ax, &ay);
    VwTurnOffset(pView->draw.pageAngle, right, bottom, &bx, &by);
    const LONG x = std::min(ax, bx) + pView->draw.pageLeft, y = std::min(ay, by) + pView->draw.pageTop;
    const LONG cx = std::abs(bx - ax), cy = std::abs(by - ay);
    if (cx <= 0 || cy <= 0)
        return 0;
    CGIBASE* pBase = pView->gfxBase;
    if (pBase != nullptr) {
        (void)pBase->AttrsPush();
        (void)pBase->AttrsSetCur(0, kGiSlotShapeFill);
        (void)pBase->ColorSetRgbt(GetRValue(colour), GetGValue(colour), GetBValue(colour), 0, 1, kGiSlotShapeFill, 0);
    }
    const int nResult = PrnMarkRectangle(x, y, cx, cy, 1);
    if (pBase != nullptr)
        (void)pBase->AttrsPop();
    return nResult;
}
int PrnOpDrawPageFrame(LONG /*width*/, LONG /*height*/, LONG /*shadow*/, UINT /*pageKind*/)
{
    PRN_CLIENT_OR_0;
    return pClient->EndPage();
}
int PrnOpNotePrintCode()
{
    PRN_CLIENT_OR_0;
    return pClient->PutOp77();
}
int PrnOpRawOutput(UINT kind, UINT count, const BYTE* data)
{
    PRN_CLIENT_OR_0;
    return pClient->PutOp61(BYTE(kind), data, count);
}
int PrnOpBeginGroup()
{
    PRN_CLIENT_OR_0;
    const BYTE ab[3] = {0, 0, 0};
    return pClient->PutOp62(0, ab, 0, nullptr, nullptr);
}
int PrnOpEndGroup(LONG x, LONG y, LONG width, LONG height)
{
    PRN_CLIENT_OR_0;
    const LONG al[4] = {Narrow16(x), Narrow16(y), Narrow16(width), Narrow16(height)};
    return pClient->PutOp141(al, 0);
}
int PrnOpShiftOrigin(LONG dx, LONG dy)
{
    PRN_CLIENT_OR_0;
    return pClient->PutOp154(Narrow16(dx), Narrow16(dy));
}
// The view's rotation grows by the angle and stays below a whole turn; the record carries the
// angle of this turn in degrees.
int PrnOpRotate(LONG angle)
{
    PRN_CLIENT_OR_0;
    if (VIEWSTATE* pView = VwDrawingView(); pView != nullptr) {
        long long sum = static_cast<long long>(pView->draw.pageAngle) + angle;
        if (sum >= kPrnAngle360)
            sum -= kPrnAngle360;
        pView->draw.pageAngle = LONG(sum);
    }
    return pClient->SetRotation(float(angle) / 65536.0f);
}
int PrnOpBeginBackgroundLayer(DWORD value)
{
    PRN_CLIENT_OR_0;
    return pClient->PutOp140(WORD(value));
}
int PrnOpEndBackgroundLayer()
{
    PRN_CLIENT_OR_0;
    return pClient->PutOp143();
}
int PrnOpDrawLeader(LONG left, LONG right, UINT character, UINT gapCount)
{
    PRN_CLIENT_OR_0;
    return pClient->PutOp168(left, right, WORD(character), BYTE(gapCount));
}
int PrnOpBeginPrintedComment()
{
    PRN_CLIENT_OR_0;
    return pClient->PutOp63();
}
int PrnOpEndPrintedComment()
{
    PRN_CLIENT_OR_0;
    return pClient->PutOp68();
}
int PrnOpSetUnderlineColor(UINT r, UINT g, UINT b, UINT shade)
{
    PRN_CLIENT_OR_0;
    const DWORD adw[4] = {r & 0xFF, g & 0xFF, b & 0xFF, shade & 0xFF};
    return pClient->PutOp101(adw);
}
int PrnOpSetHighlightColor(UINT r, UINT g, UINT b, UINT shade)
{
    PRN_CLIENT_OR_0;
    const DWORD adw[4] = {r & 0xFF, g & 0xFF, b & 0xFF, shade & 0xFF};
    return pClient->PutOp97(adw);
}
// Slot 67 keeps the template's operation; the installer does not copy it from here.
int PrnOpSetTextRotation(LONG /*angle*/)
{
    return 0;
}
int PrnOpSetAttributes(UINT textFlags, UINT lineFlags)
{
    return PrnVopSetDrawMode(textFlags, lineFlags);
}
int PrnOpSetFont(CActualFont* font)
{
    // The view's font, as every view keeps it: the text output measures its runs with it.
    if (VIEWSTATE* pView = VwDrawingView(); pView != nullptr)
        pView->draw.curFont = font;
    return PrnVopSelectFont(font);
}
int PrnOpSelectForm(UINT formIndex, LONG length, LONG width, UINT orientation)
{
    return PrnVopSelectForm(formIndex, length, width, orientation);
}
int PrnOpSetDuplex(UINT bits)
{
    return PrnVopSetDuplex(bits);
}
int PrnOpBeginGraphic()
{
    return PrnVopBeginObject();
}
int PrnOpEndGraphic(LONG x, LONG y, LONG width, LONG height, LONG advance)
{
    return PrnVopEndObject(x, y, width, height, advance);
}

VIEWOPS MakePrinterOps()
{
    VIEWOPS ops{};
    ops.PushTransform = PrnOpPushTransform;
    ops.PopTransform = PrnOpPopTransform;
    ops.PushDrawState = PrnOpPushDrawState;
    ops.PopDrawState = PrnOpPopDrawState;
    ops.MoveOrigin = PrnOpMoveOrigin;
    ops.SetPageOrigin = PrnOpSetPageOrigin;
    ops.SetAttributes = PrnOpSetAttributes;
    ops.SetFont = PrnOpSetFont;
    ops.SetTextColor = PrnOpSetTextColor;
    ops.SetPenPosition = PrnOpSetPenPosition;
    ops.MovePen = PrnOpMovePen;
    ops.SetBaselineShift = PrnOpSetBaselineShift;
    ops.PenToX = PrnOpPenToX;
    ops.PenTo = PrnOpPenTo;
    ops.PenAdvance = PrnOpPenAdvance;
    ops.SetJustification = PrnOpSetJustification;
    ops.LineEnded = PrnOpLineEnded;
    ops.SetLineSpacing = PrnOpSetLineSpacing;
    ops.TextOut = PrnOpTextOut;
    ops.FillRect = PrnOpFillRect;
    ops.DrawPageFrame = PrnOpDrawPageFrame;
    ops.SelectForm = PrnOpSelectForm;
    ops.NotePrintCode = PrnOpNotePrintCode;
    ops.RawOutput = PrnOpRawOutput;
    ops.SetDuplex = PrnOpSetDuplex;
    ops.BeginGraphic = PrnOpBeginGraphic;
    ops.EndGraphic = PrnOpEndGraphic;
    ops.BeginGroup = PrnOpBeginGroup;
    ops.EndGroup = PrnOpEndGroup;
    ops.ShiftOrigin = PrnOpShiftOrigin;
    ops.Rotate = PrnOpRotate;
    ops.SetTextRotation = PrnOpSetTextRotation;
    ops.BeginBackgroundLayer = PrnOpBeginBackgroundLayer;
    ops.EndBackgroundLayer = PrnOpEndBackgroundLayer;
    ops.DrawLeader = PrnOpDrawLeader;
    ops.BeginPrintedComment = PrnOpBeginPrintedComment;
    ops.EndPrintedComment = PrnOpEndPrintedComment;
    ops.SetUnderlineColor = PrnOpSetUnderlineColor;
    ops.SetHighlightColor = PrnOpSetHighlightColor;
    return ops;
}

// Sends picture bytes: the viewport, record 89 with it and the size, record 90, record 91.
int PrnSendPicture(CPrintJobClient* pClient, BYTE bKind, const std::vector<BYTE>& bytes)
{
    const RECT& rc = g_vop.rcViewport;
    const LONG al[5] = {rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, LONG(bytes.size())};
    int nResult = pClient->PutOp89(bKind, al);
    if (nResult != kPrnJobOk)
        return nResult;
    nResult = pClient->PutOp90(bytes.data(), DWORD(bytes.size()));
    if (nResult != kPrnJobOk)
        return nResult;
    return pClient->PutOp91();
}

}  // namespace

const VIEWOPS& PrnCallbackTable()
{
    static const VIEWOPS s_ops = MakePrinterOps();
    return s_ops;
}

const PRNVOPSTATE& PrnVopState()
{
    return g_vop;
}

void PrnClearLinkState()
{
    std::fill(std::begin(g_vop.adwLink), std::end(g_vop.adwLink), 0);
    g_vop.nObjectNesting = 0;
}

int PrnVopSetDrawMode(UINT uFlags, UINT uValue)
{
    PRN_CLIENT_OR_0;
    DWORD dwFlags = uFlags & 0xFFFF;
    DWORD dwValue = uValue & 0xFFFF;
    // 1. Bits 0x0E00 of the value with flag 0x0800 go first as a record of their own, in the
    // high word with the value's high byte masked to 0xF1.
    if ((dwValue & kPrnValueBits0E00) != 0 && (dwFlags & kPrnFlag0800) != 0) {
        dwFlags = (dwFlags & ~DWORD(kPrnFlag0800)) | kPrnFlag4000;
        const DWORD dwFirst = (dwValue & 0x00FF) | (dwValue & 0xF100);
        const int nResult = pClient->PutOp87(dwFirst << 16);
        if (nResult != kPrnJobOk)
            return nResult;
    }
    // 2. Kept for the end of a link's object pair.
    g_vop.dwSavedDrawMode = (dwValue << 16) | dwFlags;
    // 3. Shaded text on a printer without colour is light grey text.
    if ((dwFlags & kPrnShadedText) != 0 && !PrnPrinterHasColour()) {
        const DWORD adwGrey[4] = {kPrnShadeGrey, kPrnShadeGrey, kPrnShadeGrey, 100};
        const int nResult = pClient->PutOp97(adwGrey);
        if (nResult != kPrnJobOk)
            return nResult;
        dwFlags &= ~DWORD(kPrnShadedText);
        dwValue |= kPrnValueShadeGrey;
    }
    // 4. The print options may forbid shading.
    if ((g_eng.bPrintOption & kPrnOptionNoShade) != 0)
        dwFlags &= ~DWORD(kPrnShadedText);
    return pClient->PutOp87((dwValue << 16) | dwFlags);
}

int PrnVopSelectFont(CActualFont* pFont)
{
    PRN_CLIENT_OR_0;
    if (pFont == nullptr)
        return 0;
    DWORD dwId = 0;
    const int nResult = PrnDefineFont(pClient, pFont, /*fZeroFixedWidth=*/true, &dwId);
    if (nResult != kPrnJobOk)
        return nResult;
    return pClient->SelectFont(dwId);
}

int PrnVopSelectForm(UINT uFormIndex, LONG lLength, LONG lWidth, UINT uOrientation)
{
    PRN_CLIENT_OR_0;
    IPrintJobSettings* pSettings = PrnProgramSettings();
    const bool fLandscape = (uOrientation & 0xFF) == 1;
    PRNFORM form{};
    // 1. The form of the index, when the printer has one.
    UINT uIndex = uFormIndex & 0xFF;
    if (uIndex != 255 && PrnGetFormByIndex(LONG(uIndex), &form) != 1)
        uIndex = 255;
    // 3. Otherwise a form of the page's size: the printer's, or one it does not know.
    if (uIndex == 255) {
        form = PRNFORM{};
        form.lLength = fLandscape ? lWidth : lLength;
        form.lWidth = fLandscape ? lLength : lWidth;
        PRNFORM found{};
        if (PrnFindForm(form, &found) == 1) {
            form = found;
        } else {
            PrnFormSetName(&form, WresLoadText(kWresModuleLanguage, kPrnStrUnknownForm));
            form.lType = kPrnPaperStandard;
            form.lLocation = kPrnLocationUnknown;
        }
    }
    // 2. The page's orientation.
    form.lOrientation = fLandscape ? kPrnLandscape : kPrnPortrait;
    // 4. The paper source of the print settings' form of the same name.
    if (pSettings != nullptr) {
        PRNPAGESETUP current{};
        LONG alValues[3] = {};
        LONG fBooklet = 0;
        if (pSettings->GetCurrentForm(&current, alValues, &fBooklet) == 0 &&
            strcasecmp(PrnFormName(current.form).c_str(), PrnFormName(form).c_str()) == 0)
            form.lLocation = current.form.lLocation;
    }
    // 5. The record; 6. the font document's orientation follows the page.
    BYTE abForm[kPrnFormBytes];
    PrnFormWrite(form, abForm);
    const int nResult = pClient->WritePaperRecord(abForm);
    if (COFTDocument* pDoc = PrnPrintFontDoc(); pDoc != nullptr)
        pDoc->SetOrientation(int(uOrientation & 1));
    return nResult;
}

int PrnVopSetDuplex(UINT uBits)
{
    PRN_CLIENT_OR_0;
    if (PrnTwoSidedMode() != 1)
        return kPrnJobOk;
    BYTE bValue = 1;
    if ((uBits & 0x01) != 0)
        bValue = (uBits & 0x02) != 0 ? 2 : 4;
    return pClient->PutOp67(bValue);
}

int PrnVopBeginObject()
{
    PRN_CLIENT_OR_0;
    if (g_vop.adwLink[0] == 1 && g_vop.adwLink[1] == 1 && g_vop.nObjectNesting == 0) {
        const int nResult = pClient->PutOp87(0);
        if (nResult != kPrnJobOk)
            return nResult;
    }
    ++g_vop.nObjectNesting;
    const BYTE ab[3] = {0, 0, 0};
    return pClient->PutOp62(0, ab, 0, nullptr, nullptr);
}

int PrnVopEndObject(LONG x, LONG y, LONG width, LONG height, LONG lValue)
{
    PRN_CLIENT_OR_0;
    const LONG al[4] = {Narrow16(x), Narrow16(y), Narrow16(width), Narrow16(height)};
    const int nResult = pClient->PutOp141(al, WORD(lValue));
    // A stray end does not take the count below 0.
    if (g_vop.nObjectNesting > 0)
        --g_vop.nObjectNesting;
    if (g_vop.nObjectNesting == 0 && g_vop.adwLink[0] == 1 && g_vop.adwLink[1] == 1)
        return pClient->PutOp87(g_vop.dwSavedDrawMode);
    return nResult;
}

// ---- The graphics-record hooks ----

int PrnChooseRecordPlain(GFXRECORDREADER* pReader, const VWGFXALT* pAlts, int nAlts)
{
    const int nEngine = BoxChooseRecord(pReader, pAlts, nAlts);
    int nFound = -1;
    for (int i = 0; i < nAlts && nFound < 0; ++i) {
        const BYTE k = pAlts[i].bKind;
        if (k == kPrnPictureMetafile || k == kPrnPictureBitmap || (nEngine < 0 && (k == kPrnPictureObject || k == kPrnPictureObject2)))
            nFound = i;
    }
    const int nChoice = nFound >= 0 && (g_boxPictureAlternative || nEngine < 0) ? nFound : nEngine;
    if (nChoice >= 0)
        return nChoice;
    // Passthrough data this printer cannot take: a notice prints in the picture's place.
    for (int i = 0; i < nAlts; ++i) {
        if (pAlts[i].bKind != kPrnPicturePassthrough)
            continue;
        VIEWSTATE* pView = VwDrawingView();
        DspDrawPictureNotice(pView != nullptr ? pView->gfxBase : nullptr, pReader, kPrnStrNoPassthrough1,
                             kPrnStrNoPassthrough2);
        return -1;
    }
    return -1;
}

int PrnChooseRecordPassthrough(GFXRECORDREADER* pReader, const VWGFXALT* pAlts, int nAlts)
{
    const int nEngine = BoxChooseRecord(pReader, pAlts, nAlts);
    // Passthrough data always wins; the last of several.
    int nPass = -1;
    for (int i = 0; i < nAlts; ++i)
        if (pAlts[i].bKind == kPrnPicturePassthrough && (pAlts[i].bFlags & kVwGfxNotPrinted) == 0)
            nPass = i;
    if (nPass >= 0)
        return nPass;
    int nFound = -1;
    for (int i = 0; i < nAlts; ++i)
        if (pAlts[i].bKind == kPrnPictureMetafile || pAlts[i].bKind == kPrnPictureBitmap)
            nFound = i;
    for (int i = 0; i < nAlts && nFound < 0 && nEngine < 0; ++i)
        if (pAlts[i].bKind == kPrnPictureObject || pAlts[i].bKind == kPrnPictureObject2)
            nFound = i;
    if (nFound >= 0 && (nEngine < 0 || g_boxPictureAlternative))
        return nFound;
    return nEngine;
}

namespace {

// The record's header length and where its data begins; false for a record that is skipped:
// shorter than its length word, left out of printing, or with a header past its end.
bool PrnRecordHeader(GFXRECORDREADER* pReader, const VWGFXALT& rec, WORD* pwHeader, DWORD* pdwData)
{
    if (rec.cbData < 2 || (rec.bFlags & kVwGfxNotPrinted) != 0)
        return false;
    BYTE ab[2];
    if (!BoxReadRecordBytes(pReader, rec.dwOffset, ab, 2))
        return false;
    *pwHeader = WORD(ab[0] | (ab[1] << 8));
    if (*pwHeader > rec.cbData - 2)
        return false;
    *pdwData = 2 + *pwHeader;
    return true;
}

LONG ReadLong(const BYTE* p)
{
    return LONG(DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24));
}

int PrnPlayPassthrough(CPrintJobClient* pClient, GFXRECORDREADER* pReader, const VWGFXALT& rec)
{
    WORD wHeader = 0;
    DWORD dwData = 0;
    if (!PrnRecordHeader(pReader, rec, &wHeader, &dwData))
        return 0;
    constexpr WORD kBoundsBytes = 16;
    if (wHeader >= kBoundsBytes) {
        BYTE ab[kBoundsBytes];
        if (!BoxReadRecordBytes(pReader, rec.dwOffset + 2, ab, kBoundsBytes))
            return 0;
        const LONG alFixed[4] = {ReadLong(ab), ReadLong(ab + 4), ReadLong(ab + 8), ReadLong(ab + 12)};
        BoxMapRectToView(VwDrawingView(), BoxFixedPointsToInt(alFixed));
    }
    const DWORD cbData = rec.cbData - dwData;
    int nResult = pClient->PutOp72(cbData);
    if (nResult != kPrnJobOk)
        return nResult;
    std::vector<BYTE> piece;
    for (DWORD dwDone = 0; dwDone < cbData;) {
        const DWORD cb = std::min(cbData - dwDone, kPrnPassthroughPiece);
        piece.resize(cb);
        // A read failure ends the data; the end record still closes what was begun.
        if (!BoxReadRecordBytes(pReader, rec.dwOffset + dwData + dwDone, piece.data(), cb))
            break;
        nResult = pClient->PutOp73(piece.data(), cb);
        if (nResult != kPrnJobOk)
            return nResult;
        dwDone += cb;
    }
    return pClient->PutOp74();
}

// The record's data after its header, or false when it cannot be had.
bool PrnReadRecordData(GFXRECORDREADER* pReader, const VWGFXALT& rec, std::vector<BYTE>* pBytes)
{
    WORD wHeader = 0;
    DWORD dwData = 0;
    if (!PrnRecordHeader(pReader, rec, &wHeader, &dwData))
        return false;
    try {
        pBytes->resize(rec.cbData - dwData);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return BoxReadRecordBytes(pReader, rec.dwOffset + dwData, pBytes->data(), DWORD(pBytes->size())) != 0;
}

}  // namespace

int PrnPlayRecord(GFXRECORDREADER* pReader, const VWGFXALT* pRecord, int nKind)
{
    if (nKind != kPrnPicturePassthrough && nKind != kPrnPictureMetafile && nKind != kPrnPictureBitmap && nKind != kPrnPictureObject &&
        nKind != kPrnPictureObject2)
        return BoxPlayRecord(pReader, pRecord, nKind);
    PRN_CLIENT_OR_0;
    if (nKind == kPrnPicturePassthrough)
        return PrnPlayPassthrough(pClient, pReader, *pRecord);
    std::vector<BYTE> bytes;
    if (!PrnReadRecordData(pReader, *pRecord, &bytes))
        return 0;
    if (nKind == kPrnPictureMetafile || nKind == kPrnPictureBitmap)
        return PrnSendPicture(pClient, BYTE(nKind), bytes);
    // An embedded object prints as its picture; a bitmap picture is not printed.
    std::vector<BYTE> picture;
    if (ObjConvertToPicture(bytes.data(), DWORD(bytes.size()), &picture) != kObjPictureMetafile)
        return 0;
    return PrnSendPicture(pClient, kPrnPictureMetafile, picture);
}

const VWRECORDHOOKS* PrnRecordHooks(BOOL fPassthrough)
{
    static const VWRECORDHOOKS s_plain{PrnChooseRecordPlain, PrnPlayRecord};
    static const VWRECORDHOOKS s_passthrough{PrnChooseRecordPassthrough, PrnPlayRecord};
    return fPassthrough ? &s_passthrough : &s_plain;
}

// ---- The text-path hooks ----

int PrnHookTextRun(LONG x, LONG y, const PRNTEXTTRANSFORM* pTransform, const WCHAR16* pwzText, UINT cch,
                   const WORD* pPositions)
{
    PRN_CLIENT_OR_0;
    PRNTEXTPLACEMENT place{};
    place.awValue[0] = WORD(x);
    place.awValue[1] = WORD(y);
    if (pTransform != nullptr) {
        std::copy(std::begin(pTransform->alValue), std::end(pTransform->alValue), place.alValue);
        place.fValue = pTransform->fValue;
    }
    return pClient->PutOp57(place, AsWide(pwzText), cch, pPositions);
}

int PrnHookSelectFont(const DSPTEXTFONT* pFont)
{
    if (pFont == nullptr || pFont->font == nullptr)
        return kPrnJobOk;
    PRN_CLIENT_OR_0;
    DWORD dwId = 0;
    const int nResult = PrnDefineFont(pClient, pFont->font, /*fZeroFixedWidth=*/false, &dwId);
    if (nResult != kPrnJobOk)
        return nResult;
    return pClient->SelectFontScaled(dwId, DspScaleSecondSize(*pFont), DspScaleFirstSize(*pFont));
}

namespace {
int PrnTextPathQuery()
{
    return kPrnTextPathQuery;
}
}  // namespace

const PRNTEXTHOOKS& PrnTextPathHooks()
{
    static const PRNTEXTHOOKS s_hooks{PrnTextPathQuery, PrnHookTextRun, nullptr, PrnHookSelectFont};
    return s_hooks;
}

// ---- Links and objects ----

namespace {

// Copies the text into a zero-terminated field of cbField bytes, cut to fit.
void PutField(BYTE* pField, size_t cbField, const std::string& s)
{
    const size_t cb = std::min(s.size(), cbField - 1);
    std::memcpy(pField, s.data(), cb);
    pField[cb] = 0;
}

// Every separator turned into ':' and a trailing one dropped.
std::string FolderField(std::string s)
{
    while (!s.empty() && (s.back() == '\\' || s.back() == '/'))
        s.pop_back();
    std::replace(s.begin(), s.end(), '\\', ':');
    std::replace(s.begin(), s.end(), '/', ':');
    return s;
}

}  // namespace

void PrnSplitLinkTarget(const char* pszName, BYTE abSplit[kPrnSplitSize])
{
    std::memset(abSplit, 0, kPrnSplitSize);
    if (pszName == nullptr || *pszName == 0)
        return;
    const std::string name(pszName);
    if (WebIsAddress(pszName) == 1) {
        PutField(abSplit + kPrnSplitFile, 256, name);
        PutField(abSplit + kPrnSplitKind, 64, "URL");
        return;
    }
    if (name.size() >= 2 && name[0] == '\\' && name[1] == '\\') {
        const size_t posShare = name.find('\\', 2);
        const std::string server = name.substr(2, posShare == std::string::npos ? std::string::npos : posShare - 2);
        std::string share, folder, file;
        if (posShare != std::string::npos) {
            const size_t posRest = name.find('\\', posShare + 1);
            share = name.substr(posShare + 1, posRest == std::string::npos ? std::string::npos : posRest - posShare - 1);
            if (posRest != std::string::npos) {
                const std::string rest = name.substr(posRest + 1);
                const size_t posLast = rest.rfind('\\');
                folder = posLast == std::string::npos ? std::string() : rest.substr(0, posLast);
                file = posLast == std::string::npos ? rest : rest.substr(posLast + 1);
            }
        }
        PutField(abSplit + kPrnSplitServer, 64, server);
        PutField(abSplit + kPrnSplitShare, 64, share);
        PutField(abSplit + kPrnSplitFolder, 256, FolderField(folder));
        PutField(abSplit + kPrnSplitFile, 256, file);
        PutField(abSplit + kPrnSplitKind, 64, "UNC");
        return;
    }
    // A local name: paths here have no drive, so the volume stays empty.
    std::string folder, file;
    WfsPathSplit(pszName, &folder, &file);
    while (!folder.empty() && (folder.front() == '/' || folder.front() == '\\'))
        folder.erase(folder.begin());
    PutField(abSplit + kPrnSplitFolder, 256, FolderField(folder));
    PutField(abSplit + kPrnSplitFile, 256, file);
}

int PrnBeginLink(const char* pszTarget, const WCHAR16* pwzText, BOOL fActive, BOOL fFlag2, BYTE b1, BYTE b2,
                 BYTE b3)
{
    g_vop.adwLink[0] = 1;
    g_vop.adwLink[1] = fActive != 0 ? 1 : 0;
    PRN_CLIENT_OR_0;
    BYTE abSplit[kPrnSplitSize];
    PrnSplitLinkTarget(pszTarget, abSplit);
    const bool fHasFile = abSplit[kPrnSplitFile] != 0;
    const BYTE ab[3] = {b1, b2, b3};
    const std::string text = ToAnsi(pwzText);
    return pClient->PutOp93(fActive, fFlag2, ab, text.c_str(), fHasFile ? abSplit : nullptr);
}

int PrnEndLink()
{
    g_vop.adwLink[0] = 0;
    g_vop.adwLink[1] = 0;
    PRN_CLIENT_OR_0;
    return pClient->PutOp94();
}

int PrnLinkTargetPath(const WCHAR16* pwzText)
{
    PRN_CLIENT_OR_0;
    const std::string text = ToAnsi(pwzText);
    return pClient->PutOp95(1, 1, 0, text.c_str());
}

int PrnLinkTargetName(const WCHAR16* pwzText)
{
    PRN_CLIENT_OR_0;
    const std::string text = ToAnsi(pwzText);
    return pClient->PutOp96(text.c_str());
}

int PrnBeginFileObject(const char* pszName, const WCHAR16* pwzText, BYTE b1, BYTE b2, BYTE b3, DWORD dwValue)
{
    PRN_CLIENT_OR_0;
    BYTE abSplit[kPrnSplitSize];
    PrnSplitLinkTarget(pszName, abSplit);
    const bool fHasFile = abSplit[kPrnSplitFile] != 0;
    const BYTE ab[3] = {b1, b2, b3};
    const std::string text = ToAnsi(pwzText);
    constexpr BYTE kFileObjectKind = 2;
    return pClient->PutOp62(kFileObjectKind, ab, dwValue, text.c_str(), fHasFile ? abSplit : nullptr);
}

int PrnMarkRectangle(LONG left, LONG top, LONG width, LONG height, BYTE bKind)
{
    PRN_CLIENT_OR_0;
    const LONG al[5] = {Narrow16(left), Narrow16(top), Narrow16(width), Narrow16(height), LONG(bKind)};
    return pClient->PutOp82(al);
}

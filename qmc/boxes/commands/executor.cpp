// executor.cpp: the box command executor: the multiple-selection replay, the single-box dispatch
// and the HTML properties command. The family dispatch and the checks are in apply.cpp, the box
// style begin and end in styleedit.cpp.
#include "boxes/commands/executor.h"

#include "boxes/select/selection.h"

#include "boxes/commands/internal.h"
#include "boxes/commands/place.h"
#include "boxes/content/contentcmds.h"
#include "boxes/edit/boxroutines.h"
#include "boxes/edit/editcycle.h"
#include "boxes/edit/lookup.h"
#include "boxes/families/families.h"
#include "boxes/families/position.h"
#include "boxes/groups/groups.h"
#include "boxes/seams.h"
#include "boxes/select/selection.h"
#include "cmdnumbers.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "boxes/attrs/boxattr.h"
#include "boxes/model/boxstate.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "display/driver/errstack.h"
#include "engine/reformat.h"
#include "graphics/htmlpropseams.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Type, flags and header of an HTML properties packet: u16 1, u32 10, u32 text length.
constexpr BYTE kHtmlPacketType = 8;
constexpr BYTE kHtmlPacketFlags = 2;
constexpr size_t kHtmlHeaderBytes = 10;

// The laid-out rectangle of a box: x, y, width, height.
struct BOXRECT {
    LONG x, y, w, h;
};

BOXRECT RectOf(const BOXINST* pBox)
{
    const LONG* a = pBox->working.alLaidOut;
    return {a[0], a[1], a[2], a[3]};
}

// What the replay holds for its length, given back whatever ends it.
class SelectionPass {
public:
    SelectionPass()
        : m_pSel(BoxLists().pSelection)
    {
        g_boxEdit.wSelPass = 1;
        (void)EngBatchBegin();
        ++g_eng.cRefreshHold;
        m_hCursor = EngMarkHere();
    }
    ~SelectionPass()
    {
        BoxLists().pSelection = m_pSel;
        g_boxEdit.wSelPass = 0;
        if (m_fReturn)
            EngMarkReturn(m_hCursor);
        else
            EngMarkFree(m_hCursor);
        EngRefreshHoldRelease();
        (void)EngBatchEnd();
    }
    SelectionPass(const SelectionPass&) = delete;
    SelectionPass& operator=(const SelectionPass&) = delete;

    BOXSELNODE* Selection() const { return m_pSel; }
    void Detach() { BoxLists().pSelection = nullptr; }
    void Attach() { BoxLists().pSelection = m_pSel; }
    void ReturnToCursor() { m_fReturn = true; }

private:
    BOXSELNODE* m_pSel;
    BYTE m_hCursor = kEngMarkNone;
    bool m_fReturn = false;
};

bool IsMeasured(const CQMToken& tok, UINT i)
{
    return tok.HasParam(i) && (tok.IsParamMeasure(i) || tok.IsParamNumeric(i) || tok.IsParamIntType(i));
}

// Sends a copy of the token when the command is available for the box now under edit.
void SendIfAvailable(CQMToken& tok)
{
    if (BoxCommandState(&tok) == 0)
        (void)BoxExecuteCommand(&tok);
}

void SendPosition(WORD wNumber, LONG lValue)
{
    CQMToken tok(wNumber);
    if (tok.SetParamCount(1) == 0 || tok.SetParamMeasure(0, lValue) == 0)
        throw CQuillmarkException(1);
    SendIfAvailable(tok);
}

// The command re-expressed for one box R of the selection with bounds B, and sent.
void ReplayOnBox(const CQMToken& tok, const BOXRECT& b, const BOXRECT& r)
{
    CQMToken copy(tok, FALSE);
    switch (tok.m_wNumber) {
    case kCmdBoxHorizontalPosition:
        if (IsMeasured(tok, 0))
            (void)copy.SetParamMeasure(0, BoxParamMeasure(tok, 0) + r.x - b.x);
        break;
    case kCmdBoxVerticalPosition:
        if (IsMeasured(tok, 0))
            (void)copy.SetParamMeasure(0, BoxParamMeasure(tok, 0) + r.y - b.y);
        break;
    case kCmdBoxHorizontalAlignment: {
        if (tok.m_cParams < 3 || !IsMeasured(tok, 2))
            break;
        const LONG lOffset = BoxParamMeasure(tok, 2);
        switch (tok.ParamValue(1)) {
        case 2: (void)copy.SetParamMeasure(2, lOffset + (r.x - b.x) / 2 - (b.w + b.x) / 2 + (r.w + r.x) / 2); break;
        case 3: (void)copy.SetParamMeasure(2, lOffset + r.x + (r.w - b.w) - b.x); break;
        case 7: break;   // full: every box spans the same width
        default: (void)copy.SetParamMeasure(2, lOffset + r.x - b.x); break;
        }
        break;
    }
    case kCmdBoxVerticalAlignment: {
        if (tok.m_cParams != 2 || !IsMeasured(tok, 1))
            break;
        const LONG lOffset = BoxParamMeasure(tok, 1);
        switch (tok.ParamValue(0)) {
        case 2: (void)copy.SetParamMeasure(1, lOffset + (r.y - b.y) / 2 - (b.h + b.y) / 2 + (r.h + r.y) / 2); break;
        case 4: (void)copy.SetParamMeasure(1, lOffset + r.y + (r.h - b.h) - b.y); break;
        case 6:
        case 7:
        case 8: break;   // baseline, full and base offset hold for every box alike
        default: (void)copy.SetParamMeasure(1, lOffset + r.y - b.y); break;
        }
        break;
    }
    case kCmdBoxImageFlipX:
        // Mirrored about the vertical centre line of the selection.
        SendPosition(kCmdBoxHorizontalPosition, 2 * b.x + b.w - r.x - r.w);
        break;
    case kCmdBoxImageFlipY:
        SendPosition(kCmdBoxVerticalPosition, 2 * b.y + b.h - r.y - r.h);
        break;
    default:
        // FIXME: BoxImageRotate is skipped for a box whose document forbids turning it once the
        // document flags say so.
        break;
    }
    SendIfAvailable(copy);
}

// Opens box n (from 0) for editing. Saving a box rewrites its code, so the list's positions are
// brought up to date first: the box is found by its number at its code's present place.
void OpenByNumber(WORD n)
{
    BoxListAllBoxes();
    LONG lShown = LONG(n) + 1;
    BoxEditBegin(&lShown);
}

// The replay of a per-box command over the selection (the pass flag is clear, more than one box
// is selected).
int ReplayOverSelection(CQMToken* pToken)
{
    LONG alBounds[4] = {};
    BoxSelectionBounds(alBounds);
    const BOXRECT b{alBounds[0], alBounds[1], alBounds[2], alBounds[3]};
    SelectionPass pass;
    BOXINST* pWasCurrent = BoxCurrent();
    WORD wCount = 0;
    if (pWasCurrent != nullptr) {
        EngMarkSeek(pWasCurrent->hCurrentMark);
        wCount = BoxCountAtCursor();
    }
    pass.Detach();
    for (BOXSELNODE* pNext = pass.Selection();;) {
        BoxCommitCurrentEdit(1);
        pass.Attach();
        if (pNext == nullptr)
            break;
        BOXINST* pBox = pNext->pBox;
        pNext = pNext->pNext;
        BOXPOS pos{};
        if (pBox == nullptr || BoxFindNodeByBox(pBox, &pos) == 0)
            continue;
        OpenByNumber(BoxGetNumber(pBox));
        pass.Detach();
        ReplayOnBox(*pToken, b, RectOf(BoxCurrent()));
    }
    if (pWasCurrent != nullptr)
        OpenByNumber(wCount);
    pass.ReturnToCursor();
    return 0;
}

// The box the command works on: the current box. Throws 20523 when there is none, or when it is
// opened from the text and the box under edit is no longer listed. *pPos gets its node's position.
BOXINST* NeedBox(BOXPOS* pPos)
{
    BOXINST* pBox = BoxCurrent();
    if (pBox == nullptr)
        throw CQuillmarkException(kBoxErrNoBox);
    BOXPOS pos{kBoxPosDetached, 0};
    const int fListed = BoxFindNodeByBox(BoxUnderEdit() != nullptr ? BoxUnderEdit() : pBox, &pos);
    if ((pBox->wFlags & kBoxInstFromCode) != 0 && fListed == 0)
        throw CQuillmarkException(kBoxErrNoBox);
    *pPos = pos;
    return pBox;
}

// Applies the command to box pBox with the box flags wFlags, pEditBox as the reference's box
// under edit.
void ApplyTo(BOXINST* pBox, BOXINST* pEditBox, const BOXPOS& pos, WORD wFlags, BOXATTRS* pStyle, CQMToken* pToken)
{
    BOXREF ref{};
    BoxMakeRef(pBox, pEditBox, pos, &ref);
    pBox->wFlags |= wFlags;
    BoxApplyCommandToAttrs(pStyle, &pBox->working, &ref, pToken);
}

void ApplyToCurrent(WORD wFlags, BOXATTRS* pStyle, CQMToken* pToken)
{
    BOXPOS pos{};
    BOXINST* pBox = NeedBox(&pos);
    ApplyTo(pBox, BoxUnderEdit(), pos, wFlags, pStyle, pToken);
}

void ApplyToSecond(WORD wFlags, CQMToken* pToken)
{
    BOXINST* pSecond = BoxLists().pContentBox;
    if (pSecond == nullptr)
        throw CQuillmarkException(kBoxErrNoBox);
    BOXPOS pos{kBoxPosDetached, 0};
    (void)BoxFindNodeByBox(pSecond, &pos);
    ApplyTo(pSecond, pSecond, pos, wFlags, nullptr, pToken);
}

// BoxImageRetrieve: the picture goes into the current box's content as every content command's
// change does. A picture the image layer refuses leaves the layer's error on the engine's
// pending-error stack, which tells the command's sender (and the user) that it failed.
int RetrieveImage(CQMToken* pToken)
{
    BOXPOS pos{};
    BOXINST* pBox = NeedBox(&pos);
    BOXREF ref{};
    BoxMakeRef(pBox, BoxUnderEdit(), pos, &ref);
    pBox->wFlags |= kBoxApplyRestyle;
    pBox->working.wOverride |= kBoxOvContent;
    const int r = BoxContentApply(&pBox->working.content, &ref, pToken);
    if (r > 0 && r <= 0xFFFF)
        DspPushError(WORD(r), nullptr);
    return r;
}

bool ContentEditingOfSecond()
{
    return g_boxEdit.bContentMode == kBoxContentEditMode && BoxLists().pContentBox != nullptr;
}

// BoxUpdateDisplay: a changed current box loses its rendering and its code is rewritten.
void UpdateDisplay()
{
    BOXINST* pBox = BoxCurrent();
    if (pBox == nullptr || (pBox->wFlags & kBoxInstChanged) == 0)
        return;
    pBox->working.wDisplay = WORD(pBox->working.wDisplay & ~kBoxDisplayValid);
    BoxRewriteCurrentCode();
    pBox->wFlags = WORD(pBox->wFlags & ~kBoxInstChanged);
}

// The resets take the family from the box's own style packet, loaded for the command.
int Reset(CQMToken* pToken, WORD wFlags)
{
    BOXINST* pOwner = pToken->m_wNumber == kCmdBoxResetContentRender && ContentEditingOfSecond()
                          ? BoxLists().pContentBox
                          : BoxCurrent();
    if (pOwner == nullptr)
        throw CQuillmarkException(kBoxErrNoBox);
    BOXINST* pStyle = BoxLoadInstance(pOwner->working.wPacketId);
    if (pStyle == nullptr)
        return 0;   // a packet that cannot be loaded leaves the box as it is
    try {
        if (pToken->m_wNumber == kCmdBoxResetContentRender && ContentEditingOfSecond())
            ApplyToSecond(wFlags, pToken);
        else
            ApplyToCurrent(wFlags, &pStyle->stored, pToken);
    } catch (...) {
        BoxInstFree(pStyle);
        throw;
    }
    BoxInstFree(pStyle);
    return 0;
}

}  // namespace

LONG BoxParamMeasure(const CQMToken& tok, UINT i)
{
    if (tok.IsParamMeasure(i) || tok.IsParamNumeric(i))
        return tok.GetParamMeasure(i);
    return tok.ParamValue(i);
}

void BoxSelectionBounds(LONG alRect[4])
{
    bool fAny = false;
    LONG lLeft = 0, lTop = 0, lRight = 0, lBottom = 0;
    LONG lIter = 0;
    for (const BOXINST* pBox = BoxNextSelected(&lIter); lIter >= 0 || pBox != nullptr;
         pBox = BoxNextSelected(&lIter)) {
        if (pBox == nullptr)
            continue;
        const BOXRECT r = RectOf(pBox);
        if (!fAny) {
            lLeft = r.x;
            lTop = r.y;
            lRight = r.x + r.w;
            lBottom = r.y + r.h;
            fAny = true;
            continue;
        }
        lLeft = std::min(lLeft, r.x);
        lTop = std::min(lTop, r.y);
        lRight = std::max(lRight, r.x + r.w);
        lBottom = std::max(lBottom, r.y + r.h);
    }
    alRect[0] = lLeft;
    alRect[1] = lTop;
    alRect[2] = lRight - lLeft;
    alRect[3] = lBottom - lTop;
}

int BoxWebHtmlProperties(CQMToken* pToken)
{
    BOXPOS pos{};
    BOXINST* pBox = NeedBox(&pos);
    BOXATTRS& w = pBox->working;
    PFXAREA* pArea = g_eng.pfx.pArea;
    if ((w.wOverride & kBoxOvHtmlPacket) != 0 && w.wHtmlPacket != 0) {
        (void)deletePrefix(pArea, w.wHtmlPacket);
        w.wOverride = WORD(w.wOverride & ~kBoxOvHtmlPacket);
        w.wHtmlPacket = 0;
        pBox->wFlags |= kBoxInstChanged;
    }
    if (!pToken->HasParam(0) || !pToken->ParamIsString(0))
        return 0;
    const auto* pwz = static_cast<const WCHAR16*>(pToken->ParamPointer(0));
    if (pwz == nullptr || pwz[0] == 0)
        return 0;
    const std::string text = GfxWriteBoxHtmlProperties(pwz);
    std::vector<BYTE> data(kHtmlHeaderBytes + text.size());
    WdsPutU16(data.data(), 1);
    WdsPutU32(data.data() + 2, DWORD(kHtmlHeaderBytes));
    WdsPutU32(data.data() + 6, DWORD(text.size()));
    std::copy(text.begin(), text.end(), data.begin() + long(kHtmlHeaderBytes));
    const DWORD dwId = newPrefix(pArea, kHtmlPacketType, kHtmlPacketFlags, LONG(data.size()));
    if (dwId == 0)
        throw CQuillmarkException(1);
    if (writePrefixData(pArea, dwId, 0, data.data(), LONG(data.size())) != LONG(data.size())) {
        (void)deletePrefix(pArea, dwId);
        throw CQuillmarkException(1);
    }
    w.wOverride |= kBoxOvHtmlPacket;
    w.wHtmlPacket = WORD(dwId);
    pBox->wFlags |= kBoxInstChanged;
    return 0;
}

std::u16string BoxHtmlPropertiesText(const BOXATTRS& attrs)
{
    if ((attrs.wOverride & kBoxOvHtmlPacket) == 0 || attrs.wHtmlPacket == 0)
        return {};
    PFXAREA* pArea = g_eng.pfx.pArea;
    const LONG cb = getPrefixSize(pArea, attrs.wHtmlPacket);
    if (cb < LONG(kHtmlHeaderBytes))
        return {};
    std::vector<BYTE> data(size_t(cb), 0);
    if (readPrefixData(pArea, attrs.wHtmlPacket, 0, data.data(), cb) != cb)
        return {};
    const DWORD dwAt = WdsGetU32(data.data() + 2);
    const DWORD cbText = WdsGetU32(data.data() + 6);
    // A packet whose text runs past its end is damaged: it answers as empty.
    if (dwAt > DWORD(cb) || cbText > DWORD(cb) - dwAt)
        return {};
    return GfxReadBoxHtmlProperties(std::string(data.begin() + long(dwAt), data.begin() + long(dwAt + cbText)));
}

int BoxIsPerBoxCommand(WORD wNumber)
{
    switch (wNumber) {
    case kCmdBoxResetFill:
    case kCmdBoxResetTextFlow:
    case kCmdBoxAttachTo:
    case kCmdBoxHorizontalPosition:
    case kCmdBoxHorizontalAlignment:
    case kCmdBoxVerticalPosition:
    case kCmdBoxVerticalAlignment:
    case kCmdBoxWidth:
    case kCmdBoxHeight:
    case kCmdBoxBorder:
    case kCmdBoxFill:
    case kCmdBoxTextFlow:
    case kCmdBoxTextFlowSquare:
    case kCmdBoxTextFlowContour:
    case kCmdBoxImageFlipX:
    case kCmdBoxImageFlipY:
    case kCmdBoxImageRotate:
    case kCmdFillColors:
    case kCmdFillSetQMG2:
    case kCmdFillSetGradient:
    case kCmdBorderColor:
    case kCmdBorderUseBorderColor:
    case kCmdBoxSuppress:
    case kCmdBoxSizeNotLimited:
        return 1;
    default:
        break;
    }
    // BorderCornerRadius to BorderBottomLine, the object image commands from the drop shadow to
    // the line colour, and four unnamed commands.
    if ((wNumber >= 434 && wNumber <= 442) || (wNumber >= 1041 && wNumber <= 1047) || (wNumber >= 1116 && wNumber <= 1119))
        return 1;
    return 0;
}

int BoxExecuteCommand(CQMToken* pToken)
{
    const WORD n = pToken->m_wNumber;
    if (BoxIsCycleCommand(n))
        return BoxRunCycleCommand(pToken);
    // A multiple selection is deleted as a whole, every group of it with it; else the current
    // box goes.
    if (n == kCmdDeleteObject) {
        if (BoxCountSelected() <= 1)
            return BoxDeleteCurrent();
        BoxGroupListFromSelection();
        (void)BoxSelectionDelete();
        return 0;
    }
    // 1.
    if (g_boxEdit.wSelPass == 0 && BoxCountSelected() > 1 && BoxIsPerBoxCommand(n) != 0)
        return ReplayOverSelection(pToken);
    // 2. and 3.
    switch (n) {
    case kCmdBoxStyleCreate:
        return BoxStyleBegin(*pToken, TRUE);
    case kCmdBoxStyleEdit:
        return BoxStyleBegin(*pToken, FALSE);
    case kCmdBoxStyleEnd:
        if (BoxCurrent() == nullptr)
            throw CQuillmarkException(kBoxErrNoBox);
        return BoxStyleEnd(pToken->HasParam(0) ? pToken->ParamValue(0) : 0);
    case kCmdBoxUpdateDisplay:
        UpdateDisplay();
        return 0;
    case kCmdBoxResetCounter:
    case kCmdBoxResetContent:
    case kCmdBoxResetCaption:
    case kCmdBoxResetBorder:
    case kCmdBoxResetFill:
    case kCmdBoxResetTextFlow:
    case kCmdBoxResetContentRender:
        return Reset(pToken, kBoxApplyRestyle);
    case kCmdBoxResetPosition:
        return Reset(pToken, kBoxApplyChanged);
    case kCmdBoxStyleName:
    case kCmdBoxStaysOnPage:
    case kCmdBoxOverlap:
    case kCmdBoxCaptionInitialStyle:
    case kCmdBoxCaptionNumberStyle:
    case kCmdBoxAttachTo:
    case kCmdBoxHorizontalPosition:
    case kCmdBoxHorizontalAlignment:
    case kCmdBoxVerticalPosition:
    case kCmdBoxVerticalAlignment:
    case kCmdBoxChangeLineHeight:
    case kCmdBoxWidth:
    case kCmdBoxHeight:
    case kBoxCmdAnchorFlag:
    case kCmdBoxImageSave:
    case kCmdBoxTextFilename:
    case kCmdBoxEquationFilename:
        ApplyToCurrent(kBoxApplyChanged, nullptr, pToken);
        return 0;
    case kBoxCmdPlaceAtPoint: {
        BOXPOS pos{};
        BOXINST* pBox = NeedBox(&pos);
        BOXREF ref{};
        BoxMakeRef(pBox, BoxUnderEdit(), pos, &ref);
        pBox->wFlags |= kBoxApplyChanged;
        return BoxPlaceAtPoint(pToken, &ref);
    }
    case kCmdBoxContentEdit:
        UpdateDisplay();
        ApplyToCurrent(kBoxApplyRestyle, nullptr, pToken);
        return 0;
    case kCmdBoxEquationFontSize:
    case kCmdBoxEquationDefaultFont:
    case kCmdBoxEquationColor:
    case kCmdBoxEquationFont:
        if (BoxCurrent() != nullptr && (BoxCurrent()->wFlags & kBoxInstFromCode) == 0)
            ApplyToCurrent(kBoxApplyRestyle, nullptr, pToken);
        else
            ApplyToSecond(kBoxApplyChanged, pToken);
        return 0;
    case kCmdBoxEquationRedisplay:
    case 0x015E:
    case 0x015F:
    case kCmdBoxEquationSaveAsGraphic:
        ApplyToSecond(kBoxApplyChanged, pToken);
        return 0;
    case kCmdWebBoxHTMLProperties:
        return BoxWebHtmlProperties(pToken);
    case kCmdBoxImageRetrieve:
        return RetrieveImage(pToken);
    default:
        break;
    }
    // Every other command of the box set changes the box and its look.
    if ((n >= 0x012C && n <= 0x0130) || n == 0x0133 || (n >= 0x013D && n <= 0x013F) || n == kBoxCmdContentOpen
        || (n >= 0x0142 && n <= 0x0156) || (n >= 0x01A7 && n <= 0x01A9) || (n >= 0x01B2 && n <= 0x01BA)
        || n == 0x01BC || n == 0x01BD || n == kBoxCmdLayer || n == kBoxCmdStackOrder || (n >= 0x040F && n <= 0x0417)
        || n == kCmdBoxSuppress || n == kCmdBoxSizeNotLimited || (n >= 0x045A && n <= 0x045F)) {
        ApplyToCurrent(kBoxApplyRestyle, nullptr, pToken);
        return 0;
    }
    return 0;
}

// boxcreate.cpp: the box-creation commands, BoxCreate, the create-or-edit entry and the box text
// editing commands.
#include "graphics/boxcreate.h"

#include "boxes/edit/editcycle.h"
#include "boxes/model/boxstate.h"
#include "boxes/queries/boxqueries.h"
#include "boxes/seams.h"
#include "cmdnumbers.h"
#include "commands/boxtext.h"
#include "commands/textbox.h"
#include "core/cmdtables.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "docwnd/cursors.h"
#include "docwnd/screen.h"
#include "docwnd/uphooks.h"
#include "engine/enghooks.h"
#include "frame/docwndinfo.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "engine/reformat.h"
#include "graphics/gfxseams.h"
#include "graphics/imagebrowse.h"
#include "graphics/lineseams.h"
#include "platform/maker/tpi/tpi.h"
#include "platform/win/codepage.h"

#include <algorithm>

GFXCREATESTATE g_gfxCreate{};

namespace {

// The box engine's command that makes a box of a style at the cursor.
constexpr WORD kGfxEngineBoxCreate = 0x0119;
// The caption's entry command beside BoxContentEdit (the text's).
constexpr WORD kGfxEnterCaption = kCmdBoxContentEdit + 1;
constexpr int kGfxCursorReset = 48;

// The style chosen for a new box: a style id (a predefined box style) or a name (id -1).
struct GFXSTYLECHOICE {
    LONG lId = kGfxStyleIdChosen;
    std::u16string name;
};

// The content type the boxes of the style get, read from the style's record without opening
// it for editing (a style that boxes already use cannot be opened). 0 for no style.
LONG StyleContentType(const GFXSTYLECHOICE& style)
{
    if (!style.name.empty()) {
        const auto* pwz = reinterpret_cast<const WCHAR16*>(style.name.c_str());
        return BoxStyleContentType(SHORT(style.name.size() * 2), pwz);
    }
    if (style.lId < 0 || style.lId > 7)
        return 0;
    return BoxStyleContentType(SHORT(-style.lId), nullptr);
}

// The style of a creation command, from its parameter or the command's own default; false for a
// parameter of another type.
bool ChooseStyle(const CQMToken& tok, GFXSTYLECHOICE* pStyle)
{
    if (tok.HasParam(0) && tok.ParamIsString(0)) {
        const auto* pwz = static_cast<const char16_t*>(tok.ParamPointer(0));
        pStyle->lId = kGfxStyleIdChosen;
        pStyle->name = pwz != nullptr ? std::u16string(pwz) : std::u16string();
        return true;
    }
    if (tok.HasParam(0)) {
        if (tok.IsParamIntType(0) == 0 && tok.IsParamTypeN(0) == 0 && tok.IsParamTypeU(0) == 0)
            return false;
        pStyle->lId = tok.ParamValue(0);
        return true;
    }
    if (tok.m_wNumber == kCmdTextBoxCreate)
        pStyle->lId = kGfxStyleIdTextBox;
    else if (tok.m_wNumber == kCmdEquationCreate)
        pStyle->lId = kGfxStyleIdEquation;
    else
        pStyle->lId = kGfxStyleIdChosen;
    return true;
}

// The style as the creation routines take it: the box kind (the id; -1 for a name) and the name.
void RememberStyle(const GFXSTYLECHOICE& style)
{
    g_boxUi.lCreateKind = style.name.empty() ? std::max<LONG>(style.lId, 0) : -1;
    UINT i = 0;
    for (; i + 1 < kBoxStyleNameChars && i < style.name.size(); ++i)
        g_boxUi.awzCreateStyle[i] = WCHAR16(style.name[i]);
    g_boxUi.awzCreateStyle[i] = 0;
}

std::string AnsiName(const std::u16string& name)
{
    if (name.empty())
        return {};
    char sz[kBoxStyleNameChars * 4] = "";
    (void)TpiQmToAnsiBuff(reinterpret_cast<LPCWSTR16>(name.c_str()), sz, sizeof sz);
    return sz;
}

// An 8-bit (UTF-8) style name as the box commands take it, in document characters.
std::u16string QmName(const std::string& str)
{
    std::u16string name;
    for (size_t i = 0; i < str.size();) {
        const PLATUTF8CHAR c = PlatDecodeUtf8(str.data() + i, str.size() - i);
        i += std::max<size_t>(c.cb, 1);
        const WCHAR16 ch = TpiAnsiToQm(UINT(c.cp));
        if (ch != 0xFFFF)
            name.push_back(char16_t(ch));
    }
    return name;
}

}  // namespace

LONG GfxBoxQueryNumber(WORD wQuery)
{
    int c = 0;
    TOKENPARAM* p = BoxQueryValue(wQuery, nullptr, 0, &c);
    const LONG l = p != nullptr && c > 0 ? p[0].GetValue() : 0;
    if (p != nullptr)
        EngParamArrayFree(p);
    return l;
}

int GfxCreateBoxCommand(CQMToken* pToken)
{
    GFXSTYLECHOICE style;
    if (!ChooseStyle(*pToken, &style))
        return kTokBadParam;
    g_gfxCreate.fBusy = TRUE;
    RememberStyle(style);
    const LONG lType = StyleContentType(style);
    const std::string strName = AnsiName(style.name);
    if (lType == kGfxContentText) {
        (void)EdtCreateTextBox(g_boxUi.lCreateKind, style.name.empty() ? nullptr : g_boxUi.awzCreateStyle);
    } else if (lType == kGfxContentImage) {
        (void)GfxBrowseGraphicForBox(WORD(g_boxUi.lCreateKind), strName.empty() ? nullptr : strName.c_str(), 2747);
    } else if (lType == kGfxContentEquation) {
        (void)GfxCreateEquationBox(strName);
    } else if (lType != 0) {
        GfxHideSelectionHandles();
        if (AppBoxCreateOrEdit(1, strName) != FALSE) {
            CQMToken update(kCmdBoxUpdateDisplay);
            (void)GfxSendTokenRecordResult(&update);
        }
    }
    g_gfxCreate.fBusy = FALSE;
    return 0;
}

int GfxBoxCreate(CQMToken* pToken)
{
    CQMToken create(kGfxEngineBoxCreate);
    const UINT cParams = UINT(pToken->m_cParams);
    if (create.SetParamCount(cParams) == 0 && cParams != 0)
        return kTokFailed;
    if (cParams != 0)
        (void)create.CopyParams(0, *pToken, 0, cParams, 0);
    create.SetInternal(pToken->m_dwOrigin);
    const int nResult = create.Send();
    if (nResult == 0 && BoxCurrent() != nullptr) {
        const LONG lNumber = GfxBoxQueryNumber(kCmdEnvBoxNumber);
        if (lNumber > 0)
            GfxSelectBoxByNumber(WORD(lNumber));
    }
    (void)VwSetMouseCursor(kGfxCursorReset);
    return nResult;
}

BOOL GfxCreateEquationBox(const std::string& strStyle)
{
    GfxHideSelectionHandles();
    BOOL fMade = AppBoxCreateOrEdit(1, strStyle);
    if (fMade != FALSE && GfxBoxQueryNumber(kCmdEnvBoxContentType) == kGfxContentEquation) {
        CQMToken edit(kCmdBoxContentEdit);
        fMade = edit.Send() == 0 ? TRUE : FALSE;
    }
    (void)VwShowBoxFrame();
    return fMade;
}

BOOL AppBoxCreateOrEdit(int nMode, const std::string& strStyle)
{
    if (nMode == 0 && BoxCurrent() != nullptr)
        return TRUE;
    CQMToken tok(nMode != 0 ? kCmdBoxCreate : kCmdBoxEdit);
    if (tok.SetParamCount(1) == 0)
        return FALSE;
    if (nMode == 0) {
        (void)tok.SetParamU16(0, EdtGetCurrentBoxNumber());
    } else if (!strStyle.empty()) {
        const std::u16string name = QmName(strStyle);
        (void)tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(name.c_str()));
    } else if (g_boxUi.lCreateKind < 0 && g_boxUi.awzCreateStyle[0] != 0) {
        (void)tok.SetParamString(0, g_boxUi.awzCreateStyle);
    } else {
        (void)tok.SetParamInteger(0, std::max<LONG>(g_boxUi.lCreateKind, 0));
    }
    return tok.Send() == 0 ? TRUE : FALSE;
}

int GfxBoxObjectEdit(CQMToken* /*pToken*/)
{
    constexpr int kRefused = -96;
    constexpr LONG kContentImage = 3;
    if (BoxCurrentInstance() == nullptr || GfxBoxQueryNumber(kCmdEnvBoxContentType) != kContentImage)
        return kRefused;
    // The drawing program takes the image over: the palette of the program's own image tools
    // goes first.
    GfxCloseImageToolsPalette();
    return EdtEditBoxObject() == 1 ? 0 : kRefused;
}

void GfxCloseImageToolsPalette()
{
    const DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnCurDocWndInfo, nullptr);
    if (pInfo == nullptr || pInfo->figurePalette == nullptr)
        return;
    CQMToken end(kCmdFigurePaletteDlgEnd);
    const TOKHANDLER pfn = EngCallHook(g_wndUpHooks.pfnHandlerOf, nullptr, kCmdFigurePaletteDlgEnd, end.m_dwType);
    if (pfn != nullptr)
        (void)pfn(&end);
}

int GfxBoxTextEditCommand(CQMToken* pToken)
{
    int nResult = 0;
    switch (pToken->m_wNumber) {
    case kCmdBoxTextEdit:
        nResult = EdtEnterBoxText(kCmdBoxContentEdit);
        break;
    case kCmdBoxCaptionEdit:
        nResult = EdtEnterBoxText(kGfxEnterCaption);
        break;
    case kCmdBoxTextEditEnd:
    case kCmdBoxCaptionEditEnd:
        ++g_eng.cRefreshHold;
        nResult = EdtBoxTextLeaveCheck();
        EngRefreshHoldRelease();
        break;
    default:
        return -99;
    }
    return nResult;
}

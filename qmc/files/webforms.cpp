// webforms.cpp: web forms and their controls: the legacy control data of packet 125 read back as
// attributes, with every field and item checked against the packet's size.
#include "files/webforms.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "commands/history.h"
#include "engine/codes.h"
#include "engine/adoption.h"
#include "engine/codeat.h"
#include "engine/cursorstate.h"
#include "engine/deletion.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "format/codefind.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/undostream.h"
#include "format/fmtstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "files/htmlelement.h"
#include "files/webcodes.h"
#include "graphics/gfxseams.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wres/wres.h"

#include <memory>
#include <vector>

namespace {

// One item of packet A: type, u16 length L, L bytes of 16-bit text, a 2-byte zero.
struct WEBITEM {
    BYTE bType;
    WEBBYTES text;   // the text's bytes without its zero
};

// Reads the next item; false at the 0xFF end, at an item of length 0, and at an item that runs
// past the packet.
bool WebNextItem(WEBREADER& r, WEBITEM* pItem)
{
    if (!r.Has(1) || r.p[0] == kWebItemEnd || !r.Has(3))
        return false;
    WEBREADER h = r;
    const BYTE bType = h.Byte();
    const WORD cbText = h.Word();
    if (cbText == 0 || !h.Has(size_t(cbText) + 2))
        return false;
    pItem->bType = bType;
    pItem->text.assign(h.p, h.p + cbText);
    h.Skip(size_t(cbText) + 2);
    r = h;
    return true;
}

std::unique_ptr<CHTMLData> WebWideValue(const WEBITEM& item)
{
    return std::make_unique<CHTMLDataChar>(kWebTypeWide, BYTE(0), WORD(0), item.text);
}

std::unique_ptr<CHTMLData> WebNumber(LONG l)
{
    return std::make_unique<CHTMLDataValue>(kWebTypeNumber, l);
}

std::unique_ptr<CHTMLData> WebFlags(DWORD dw)
{
    return std::make_unique<CHTMLDataValue>(kWebTypeFlags, LONG(dw));
}

// A text-run child (element 4097) holding the item's text as attribute 168.
std::unique_ptr<CHTMLElement> WebTextRun(const WEBITEM& item)
{
    auto pRun = std::make_unique<CHTMLElement>();
    pRun->Init(kWebElemTextRun, 0);
    pRun->AddValue(kWebAttrRunText, WebWideValue(item));
    return pRun;
}

void WebSetInputType(CHTMLElement& e, DWORD dwType)
{
    e.m_dwId = kWebElemInput;
    e.AddValue(kWebAttrInputType, std::make_unique<CHTMLDataEnum>(dwType, kWebListInputType));
}

// Items of forms and the simple controls: name, value (a text run for a text area), the two
// form texts.
void WebConvertPlainItems(CHTMLElement& e, WEBREADER& r, bool bTextArea)
{
    WEBITEM item;
    while (WebNextItem(r, &item)) {
        switch (item.bType) {
        case kWebItemName: e.AddValue(kWebAttrName, WebWideValue(item)); break;
        case kWebItemValue:
            if (bTextArea)
                e.InsertChild(WebTextRun(item));
            else
                e.AddValue(kWebAttrValue, WebWideValue(item));
            break;
        case kWebItemFormText1: e.AddValue(kWebAttrFormText1, WebWideValue(item)); break;
        case kWebItemFormText2: e.AddValue(kWebAttrFormText2, WebWideValue(item)); break;
        default: break;
        }
    }
}

void WebConvertSelectList(CHTMLElement& e, WEBREADER& r)
{
    e.m_dwId = kWebElemSelect;
    if (!r.Has(3))
        return;
    const WORD wSize = r.Word();
    const BYTE bFlag = r.Byte();
    if (wSize != 0)
        e.AddValue(kWebAttrSize, WebNumber(SHORT(wSize)));
    if (bFlag != 0)
        e.AddValue(kWebAttrFlags, WebFlags(kWebFlagMultiple));
    CHTMLElement* pOption = nullptr;
    bool bFirst = true;
    WEBITEM item;
    while (WebNextItem(r, &item)) {
        const bool bWasFirst = bFirst;
        bFirst = false;
        if (item.bType == kWebItemOption) {
            // An option is followed by its selected byte. A list without a name starts with its
            // first option, which is kept as any other.
            auto pNew = std::make_unique<CHTMLElement>();
            pNew->Init(kWebElemOption, 0);
            pNew->InsertChild(WebTextRun(item));
            if (r.Has(1) && r.Byte() != 0)
                pNew->AddValue(kWebAttrFlags, WebFlags(kWebFlagSelected));
            pOption = e.InsertChild(std::move(pNew));
            continue;
        }
        if (bWasFirst) {
            if (item.bType == kWebItemName)
                e.AddValue(kWebAttrName, WebWideValue(item));
            continue;
        }
        if (item.bType == kWebItemValue && pOption != nullptr) {
            pOption->AddValue(kWebAttrValue, WebWideValue(item));
            pOption = nullptr;
        }
    }
}

void WebConvertApplet(CHTMLElement& e, WEBREADER& r)
{
    e.m_dwId = kWebElemApplet;
    if (!r.Has(9))
        return;
    static constexpr DWORD kLengthAttrs[] = {kWebAttrAppletWidth, kWebAttrAppletHeight, kWebAttrAppletLength1,
                                             kWebAttrAppletLength2};
    for (DWORD dwAttr : kLengthAttrs) {
        const WORD w = r.Word();
        if (w != 0)
            e.AddValue(dwAttr, std::make_unique<CHTMLDataValue>(kWebTypeLength, LONG(w)));
    }
    e.AddValue(kWebAttrAlign, std::make_unique<CHTMLDataEnum>(WebAppletAlignValue(r.Byte()), kWebListAlign));
    CHTMLElement* pParam = nullptr;
    bool bFirst = true;
    WEBITEM item;
    while (WebNextItem(r, &item)) {
        if (bFirst) {
            bFirst = false;
            e.AddValue(kWebAttrClass, WebWideValue(item));
            continue;
        }
        switch (item.bType) {
        case kWebItemName: e.AddValue(kWebAttrName, WebWideValue(item)); break;
        case kWebItemValue:
            if (pParam != nullptr) {
                pParam->AddValue(kWebAttrValue, WebWideValue(item));
                pParam->AddValue(kWebAttrValueType, std::make_unique<CHTMLDataEnum>(1, kWebListValueType));
            }
            break;
        case kWebItemFormText1: e.AddValue(kWebAttrCodeBase, WebWideValue(item)); break;
        case kWebItemAppletString: e.AddValue(kWebAttrAppletString, WebWideValue(item)); break;
        case kWebItemParamName: {
            auto pNew = std::make_unique<CHTMLElement>();
            pNew->Init(kWebElemAppletParam, 0);
            pNew->AddValue(kWebAttrName, WebWideValue(item));
            pParam = e.InsertChild(std::move(pNew));
            break;
        }
        default: break;
        }
    }
}

} // namespace

DWORD WebAppletAlignValue(BYTE bCode)
{
    static constexpr DWORD kValues[] = {8, 11, 14, 15, 3, 7, 9, 12};
    return bCode >= 1 && bCode <= 8 ? kValues[bCode - 1] : 6;
}

void WebConvertLegacyControl(CHTMLElement& e, const BYTE* p, size_t cb)
{
    WEBREADER r{p, cb};
    if (!r.Has(2))
        return;
    const WORD wKind = r.Word();
    switch (wKind) {
    case kWebKindForm:
        e.m_dwId = kWebElemForm;
        if (!r.Has(1))
            return;
        r.Skip(1);
        WebConvertPlainItems(e, r, false);
        return;
    case kWebKindCheckBox:
    case kWebKindRadio: {
        WebSetInputType(e, wKind == kWebKindCheckBox ? kWebInputCheckBox : kWebInputRadio);
        if (!r.Has(1))
            return;
        if (r.Byte() != 0)
            e.AddValue(kWebAttrFlags, WebFlags(kWebFlagChecked));
        WebConvertPlainItems(e, r, false);
        return;
    }
    case kWebKindHidden:
    case kWebKindReset:
    case kWebKindSubmit:
        WebSetInputType(e, wKind == kWebKindHidden  ? kWebInputHidden
                           : wKind == kWebKindReset ? kWebInputReset
                                                    : kWebInputSubmit);
        WebConvertPlainItems(e, r, false);
        return;
    case kWebKindPassword:
    case kWebKindTextLine: {
        WebSetInputType(e, wKind == kWebKindPassword ? kWebInputPassword : kWebInputText);
        if (!r.Has(4))
            return;
        const WORD wNumber = r.Word();
        const WORD wSize = r.Word();
        if (wNumber != 0)
            e.AddValue(kWebAttrNumber, WebNumber(SHORT(wNumber)));
        if (wSize != 0)
            e.AddValue(kWebAttrSize, WebNumber(SHORT(wSize)));
        WebConvertPlainItems(e, r, false);
        return;
    }
    case kWebKindTextArea: {
        e.m_dwId = kWebElemTextArea;
        if (!r.Has(7))
            return;
        const WORD wRows = r.Word();
        const WORD wColumns = r.Word();
        const WORD wNumber = r.Word();
        r.Skip(1);
        e.AddValue(kWebAttrRows, WebNumber(SHORT(wRows)));
        e.AddValue(kWebAttrColumns, WebNumber(SHORT(wColumns)));
        e.AddValue(kWebAttrNumber, WebNumber(SHORT(wNumber)));
        WebConvertPlainItems(e, r, true);
        return;
    }
    case kWebKindSelect: WebConvertSelectList(e, r); return;
    case kWebKindApplet: WebConvertApplet(e, r); return;
    default: return;   // a form end, kind 6, 0 and kinds above 13 add nothing
    }
}

// ---- Web insert commands -----------------------------------------------------------------------

namespace {

// The resource numbers of the default names, and one counter per control kind from start-up.
enum : UINT {
    kWebNamePassword = 3122,
    kWebNameSubmit = 3123,
    kWebNameReset = 3124,
    kWebNameRadio = 3125,
    kWebNameCheckBox = 3126,
    kWebNameList = 3127,
    kWebNameDropDown = 3128,
    kWebNameTextLine = 3129,
    kWebNameTextArea = 3130,
    kWebNameHidden = 3131,
    kWebNameFirst = kWebNamePassword,
    kWebNameCount = 10,
};
UINT g_auWebNameCounters[kWebNameCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// The token's 16-bit text in cell i, or null when the cell holds none.
LPCWSTR16 WebTokenText(const CQMToken& t, UINT i)
{
    if (!t.HasParam(i) || !t.ParamIsString(i))
        return nullptr;
    return static_cast<LPCWSTR16>(t.Param(i).GetPointer());
}

void WebAddText(CHTMLElement& e, DWORD dwAttr, LPCWSTR16 pwz)
{
    if (pwz != nullptr)
        e.AddValue(dwAttr, std::make_unique<CHTMLDataChar>(kWebTypeWide, pwz));
}

void WebAddNumberParam(CHTMLElement& e, DWORD dwAttr, const CQMToken& t, UINT i)
{
    if (t.HasParam(i) && WORD(t.GetParamShort(i)) != 0)
        e.AddValue(dwAttr, std::make_unique<CHTMLDataValue>(kWebTypeNumber, LONG(WORD(t.GetParamShort(i)))));
}

std::unique_ptr<CHTMLElement> WebNewElement(DWORD dwId)
{
    auto e = std::make_unique<CHTMLElement>();
    e->Init(dwId, 0);
    return e;
}

std::unique_ptr<CHTMLElement> WebNewInput(DWORD dwType)
{
    auto e = WebNewElement(kWebElemInput);
    e->AddValue(kWebAttrInputType, std::make_unique<CHTMLDataEnum>(dwType, kWebListInputType));
    return e;
}

// The name of a radio button that follows a radio button: that button's name, so that the two
// form one group. Empty when the nearest web element before the cursor in its form is none.
std::basic_string<WCHAR16> WebNeighbourRadioName()
{
    const BYTE hMark = EngMarkHere();
    const WEBFINDSPEC any{-1, 2, 0, 0};
    std::unique_ptr<CHTMLElement> pNear = WebFindElementBack(any, 1);
    EngMarkReturn(hMark);
    WEBWSTRING name;
    if (pNear == nullptr || pNear->m_dwId != kWebElemInput || pNear->InputType() != kWebInputRadio ||
        !pNear->GetWideText(kWebAttrName, &name))
        return {};
    return name;
}

// Names the control: the name parameter, else (a radio button only) its neighbour's, else a
// default name of the kind.
void WebNameControl(CHTMLElement& e, const CQMToken& t, UINT iName, UINT uDefault)
{
    if (LPCWSTR16 pwz = WebTokenText(t, iName); pwz != nullptr) {
        WebAddText(e, kWebAttrName, pwz);
        return;
    }
    std::basic_string<WCHAR16> name;
    if (uDefault == kWebNameRadio)
        name = WebNeighbourRadioName();
    if (name.empty())
        name = WebMakeDefaultName(uDefault, &g_auWebNameCounters[uDefault - kWebNameFirst]);
    if (!name.empty())
        WebAddText(e, kWebAttrName, name.c_str());
}

// A control outside any form gets a new empty form around it first; then the tree goes in.
int WebSendControl(const CHTMLElement& e)
{
    if ((g_eng.doc.bDocMode & kEngDocModeWebForm) == 0) {
        CQMToken empty(0);
        (void)WebInsertForm(&empty);
    }
    (void)e.SendAsCommand(kCmdWebInsertElement);
    return 0;
}

int WebInsertCheckable(CQMToken* pToken, DWORD dwType, UINT uDefault)
{
    const CQMToken& t = *pToken;
    auto e = WebNewInput(dwType);
    if (t.HasParam(0) && t.ParamValue(0) != 0)
        e->AddValue(kWebAttrFlags, std::make_unique<CHTMLDataValue>(kWebTypeFlags, LONG(kWebFlagChecked)));
    WebNameControl(*e, t, 2, uDefault);
    WebAddText(*e, kWebAttrValue, WebTokenText(t, 3));
    return WebSendControl(*e);
}

int WebInsertLine(CQMToken* pToken, DWORD dwType, UINT uDefault)
{
    const CQMToken& t = *pToken;
    auto e = WebNewInput(dwType);
    WebAddNumberParam(*e, kWebAttrNumber, t, 0);
    WebAddNumberParam(*e, kWebAttrSize, t, 1);
    WebNameControl(*e, t, 2, uDefault);
    WebAddText(*e, kWebAttrValue, WebTokenText(t, 3));
    return WebSendControl(*e);
}

int WebInsertButton(CQMToken* pToken, DWORD dwType, UINT uDefault)
{
    const CQMToken& t = *pToken;
    auto e = WebNewInput(dwType);
    WebNameControl(*e, t, 0, uDefault);
    WebAddText(*e, kWebAttrValue, WebTokenText(t, 1));
    return WebSendControl(*e);
}

int WebInsertList(CQMToken* pToken, bool bDropDown)
{
    const CQMToken& t = *pToken;
    auto e = WebNewElement(kWebElemSelect);
    WORD wSize = t.HasParam(0) ? WORD(t.GetParamShort(0)) : 0;
    if (bDropDown)
        wSize = 1;
    else if (wSize == 0)
        wSize = 5;
    e->AddValue(kWebAttrSize, std::make_unique<CHTMLDataValue>(kWebTypeNumber, LONG(wSize)));
    if (t.HasParam(1) && t.GetParamByte(1) != 0)
        e->AddValue(kWebAttrFlags, std::make_unique<CHTMLDataValue>(kWebTypeFlags, LONG(kWebFlagMultiple)));
    WebNameControl(*e, t, 2, bDropDown ? kWebNameDropDown : kWebNameList);
    // From cell 3, one triple per option: its text, whether it is selected, its value.
    for (UINT i = 3; t.HasParam(i); i += 3) {
        auto o = WebNewElement(kWebElemOption);
        WebAddText(*o, kWebAttrName, WebTokenText(t, i));
        if (t.HasParam(i + 1) && t.GetParamByte(i + 1) != 0)
            o->AddValue(kWebAttrFlags, std::make_unique<CHTMLDataValue>(kWebTypeFlags, LONG(kWebFlagSelected)));
        WebAddText(*o, kWebAttrValue, WebTokenText(t, i + 2));
        e->InsertChild(std::move(o));
    }
    return WebSendControl(*e);
}

} // namespace

std::basic_string<WCHAR16> WebMakeDefaultName(UINT uString, UINT* pCounter)
{
    const std::string text = WresLoadText(kWresModuleLanguage, uString);
    if (text.empty())
        return {};
    const std::string full = text + std::to_string(*pCounter);
    ++*pCounter;
    std::vector<WCHAR16> wide(full.size() + 1, 0);
    (void)Q6azTowz(wide.data(), full.c_str());
    return std::basic_string<WCHAR16>(wide.data());
}

int WebInsertForm(CQMToken* pToken)
{
    auto e = WebNewElement(kWebElemForm);
    WebAddText(*e, kWebAttrFormText1, WebTokenText(*pToken, 0));
    WebAddText(*e, kWebAttrFormText2, WebTokenText(*pToken, 1));
    (void)e->SendAsCommand(kCmdWebInsertElement);
    return 0;
}

int WebInsertRadioButton(CQMToken* pToken) { return WebInsertCheckable(pToken, kWebInputRadio, kWebNameRadio); }
int WebInsertCheckBox(CQMToken* pToken) { return WebInsertCheckable(pToken, kWebInputCheckBox, kWebNameCheckBox); }
int WebInsertTextLine(CQMToken* pToken) { return WebInsertLine(pToken, kWebInputText, kWebNameTextLine); }
int WebInsertPassword(CQMToken* pToken) { return WebInsertLine(pToken, kWebInputPassword, kWebNamePassword); }
int WebInsertSubmitButton(CQMToken* pToken) { return WebInsertButton(pToken, kWebInputSubmit, kWebNameSubmit); }
int WebInsertResetButton(CQMToken* pToken) { return WebInsertButton(pToken, kWebInputReset, kWebNameReset); }
int WebInsertHiddenField(CQMToken* pToken) { return WebInsertButton(pToken, kWebInputHidden, kWebNameHidden); }
int WebInsertSelectList(CQMToken* pToken) { return WebInsertList(pToken, false); }
int WebInsertComboList(CQMToken* pToken) { return WebInsertList(pToken, true); }

int WebInsertTextArea(CQMToken* pToken)
{
    const CQMToken& t = *pToken;
    auto e = WebNewElement(kWebElemTextArea);
    WebAddNumberParam(*e, kWebAttrRows, t, 0);
    WebAddNumberParam(*e, kWebAttrColumns, t, 1);
    WebAddNumberParam(*e, kWebAttrNumber, t, 2);
    WebNameControl(*e, t, 4, kWebNameTextArea);
    WebAddText(*e, kWebAttrValue, WebTokenText(t, 5));
    return WebSendControl(*e);
}

int WebInsertSubmitImage(CQMToken* /*pToken*/)
{
    // The image box comes from a file the user picks; a cancelled or failed pick ends here.
    CQMToken pick(kCmdFigureRetrieveDlg);
    if (pick.Send() != 0)
        return 0;
    if ((g_eng.doc.bDocMode & kEngDocModeWebForm) == 0) {
        CQMToken empty(0);
        (void)WebInsertForm(&empty);
    }
    // The box's HTML property of kind 3 has the keyword "submit" and no value: its text is the
    // keyword alone.
    static constexpr WCHAR16 kSubmit[] = {'s', 'u', 'b', 'm', 'i', 't', 0};
    CQMToken props(kCmdWebBoxHTMLProperties);
    if (props.SetParamCount(1) != 0 && props.SetParamString(0, kSubmit) != 0)
        (void)GfxSendTokenRecordResult(&props);
    return 0;
}

void WebApplyParagraphFormat(DWORD dwFormat)
{
    struct STYLEFORMAT {
        DWORD dwFormat;
        LONG lStyle;
    };
    static constexpr STYLEFORMAT kSystemStyles[] = {{32, 68},  {64, 69},   {128, 70}, {256, 71},
                                                    {512, 72}, {1024, 73}, {2048, 78}, {8192, 79}};
    static constexpr STYLEFORMAT kOutlineStyles[] = {{4096, 80}, {16384, 48}, {32768, 51}, {65536, 81}};
    (void)EngBatchBegin();
    LONG lSystem = 0;
    for (const STYLEFORMAT& s : kSystemStyles)
        if (s.dwFormat == dwFormat)
            lSystem = s.lStyle;
    CQMToken system(kCmdStyleSystemOn);
    if (system.SetParamCount(1) != 0 && system.SetParamInteger(0, lSystem) != 0)
        (void)system.Send();
    for (const STYLEFORMAT& s : kOutlineStyles) {
        if (s.dwFormat != dwFormat)
            continue;
        if (g_eng.doc.wSelection != 0) {
            CQMToken top(kCmdPosSelectTop);
            (void)top.Send();
        }
        CQMToken lineStart(kWebCmdLineStart);
        (void)lineStart.Send();
        CQMToken outline(kCmdOutlineBeginNew);
        if (outline.SetParamCount(1) != 0 && outline.SetParamInteger(0, s.lStyle) != 0)
            (void)outline.Send();
        CQMToken lineStartAgain(kWebCmdLineStart);
        (void)lineStartAgain.Send();
    }
    (void)EngBatchEnd();
}

// ---- The form create and modify commands ---------------------------------------------------

namespace {

// Packet A under construction: the kind, the fixed fields, items, then 0xFF.
struct WEBLEGACYPACKET {
    WEBBYTES bytes;
    bool bItems = false;   // a text item was written
    void Byte(BYTE b) { bytes.push_back(b); }
    void Word(WORD w) { WebPutWord(bytes, w); }
    // A text parameter: an item (type, u16 length in bytes, the text, a 2-byte zero) when it is
    // present and not empty, and the same text as a value of the element's attribute.
    bool Text(const CQMToken& t, UINT i, BYTE bItem, CHTMLElement& e, DWORD dwAttr)
    {
        const LPCWSTR16 pwz = WebTokenText(t, i);
        if (pwz == nullptr || pwz[0] == 0)
            return false;
        size_t cch = 0;
        while (pwz[cch] != 0)
            ++cch;
        Byte(bItem);
        Word(WORD(2 * cch));
        for (size_t k = 0; k < cch; ++k)
            Word(WORD(pwz[k]));
        Word(0);
        WebAddText(e, dwAttr, pwz);
        bItems = true;
        return true;
    }
};

WORD WebParamWord(const CQMToken& t, UINT i, WORD wDefault)
{
    return t.HasParam(i) ? WORD(t.GetParamShort(i)) : wDefault;
}

BYTE WebParamByte(const CQMToken& t, UINT i, BYTE bDefault)
{
    return t.HasParam(i) ? t.GetParamByte(i) : bDefault;
}

void WebAddNumber(CHTMLElement& e, DWORD dwAttr, WORD w)
{
    e.AddValue(dwAttr, std::make_unique<CHTMLDataValue>(kWebTypeNumber, LONG(SHORT(w))));
}

// The element and packet A of a legacy control of the kind from the command's parameters.
std::unique_ptr<CHTMLElement> WebLegacyControl(WORD wKind, const CQMToken& t, WEBLEGACYPACKET& a)
{
    std::unique_ptr<CHTMLElement> e;
    a.Word(wKind);
    switch (wKind) {
    case kWebKindCheckBox:
    case kWebKindRadio: {
        e = WebNewInput(wKind == kWebKindCheckBox ? kWebInputCheckBox : kWebInputRadio);
        const BYTE bChecked = WebParamByte(t, 0, 0);
        a.Byte(bChecked);
        if (bChecked != 0)
            e->AddValue(kWebAttrFlags, std::make_unique<CHTMLDataValue>(kWebTypeFlags, LONG(kWebFlagChecked)));
        a.Text(t, 1, kWebItemName, *e, kWebAttrName);
        a.Text(t, 2, kWebItemValue, *e, kWebAttrValue);
        a.Text(t, 3, kWebItemExtra, *e, kWebAttrExtraText);
        break;
    }
    case kWebKindTextLine:
    case kWebKindPassword: {
        e = WebNewInput(wKind == kWebKindTextLine ? kWebInputText : kWebInputPassword);
        const WORD wNumber = WebParamWord(t, 0, 0);
        const WORD wSize = WebParamWord(t, 1, 20);
        a.Word(wNumber);
        a.Word(wSize);
        if (wNumber != 0)
            WebAddNumber(*e, kWebAttrNumber, wNumber);
        if (wSize != 0)
            WebAddNumber(*e, kWebAttrSize, wSize);
        a.Text(t, 2, kWebItemName, *e, kWebAttrName);
        a.Text(t, 3, kWebItemValue, *e, kWebAttrValue);
        a.Text(t, 4, kWebItemExtra, *e, kWebAttrExtraText);
        break;
    }
    case kWebKindTextArea: {
        e = WebNewElement(kWebElemTextArea);
        const WORD wRows = WebParamWord(t, 0, 5);
        const WORD wColumns = WebParamWord(t, 1, 20);
        const WORD wNumber = WebParamWord(t, 2, 0);
        a.Word(wRows);
        a.Word(wColumns);
        a.Word(wNumber);
        a.Byte(WebParamByte(t, 3, 0));
        WebAddNumber(*e, kWebAttrRows, wRows);
        WebAddNumber(*e, kWebAttrColumns, wColumns);
        if (wNumber != 0)
            WebAddNumber(*e, kWebAttrNumber, wNumber);
        a.Text(t, 4, kWebItemName, *e, kWebAttrName);
        a.Text(t, 5, kWebItemValue, *e, kWebAttrValue);
        a.Text(t, 6, kWebItemExtra, *e, kWebAttrExtraText);
        break;
    }
    case kWebKindSelect: {
        e = WebNewElement(kWebElemSelect);
        const WORD wSize = WebParamWord(t, 0, 1);
        const BYTE bFlag = WebParamByte(t, 1, 0);
        a.Word(wSize);
        a.Byte(bFlag);
        if (wSize != 0)
            WebAddNumber(*e, kWebAttrSize, wSize);
        if (bFlag != 0)
            e->AddValue(kWebAttrFlags, std::make_unique<CHTMLDataValue>(kWebTypeFlags, LONG(kWebFlagMultiple)));
        a.Text(t, 2, kWebItemName, *e, kWebAttrName);
        // One triple per option: its text, its selected byte and its value. The selected byte
        // follows the option's text item, so an option without a text writes no byte either.
        for (UINT i = 3; t.HasParam(i); i += 3) {
            auto pOption = WebNewElement(kWebElemOption);
            const bool bText = a.Text(t, i, kWebItemOption, *pOption, kWebAttrName);
            const BYTE bSelected = WebParamByte(t, i + 1, 0);
            if (bText)
                a.Byte(bSelected);
            if (bSelected != 0)
                pOption->AddValue(kWebAttrFlags, std::make_unique<CHTMLDataValue>(kWebTypeFlags, LONG(kWebFlagSelected)));
            a.Text(t, i + 2, kWebItemValue, *pOption, kWebAttrValue);
            e->InsertChild(std::move(pOption));
        }
        break;
    }
    case kWebKindSubmit:
    case kWebKindReset:
    case kWebKindHidden: {
        // Without a text such a control has no data at all: no packets, and its element no
        // input type, so it takes no room.
        e = WebNewElement(kWebElemInput);
        a.Text(t, 0, kWebItemName, *e, kWebAttrName);
        a.Text(t, 1, kWebItemValue, *e, kWebAttrValue);
        if (a.bItems) {
            const DWORD dwType = wKind == kWebKindSubmit ? kWebInputSubmit : wKind == kWebKindReset ? kWebInputReset : kWebInputHidden;
            e->AddValue(kWebAttrInputType, std::make_unique<CHTMLDataEnum>(dwType, kWebListInputType));
        }
        break;
    }
    default: break;
    }
    a.Byte(kWebItemEnd);
    return e;
}

// A form's packet A (its 8-bit value, 1 when absent, and its two texts) and its element.
std::unique_ptr<CHTMLElement> WebFormPackets(const CQMToken& t, WEBLEGACYPACKET& a)
{
    std::unique_ptr<CHTMLElement> e = WebNewElement(kWebElemForm);
    a.Word(kWebKindForm);
    a.Byte(WebParamByte(t, 0, 1));
    a.Text(t, 1, kWebItemFormText1, *e, kWebAttrFormText1);
    a.Text(t, 2, kWebItemFormText2, *e, kWebAttrFormText2);
    a.Byte(kWebItemEnd);
    return e;
}

// Writes the legacy code: packet A (a submit or reset button or hidden field without a text
// has none), packet B, and the code with both ids (or none without packets), its kind and
// size. A form code is a paired code whose data are its width and height.
int WebInsertLegacyCode(WORD wKind, const CQMToken& t)
{
    WEBLEGACYPACKET a;
    std::unique_ptr<CHTMLElement> e;
    if (wKind == kWebKindForm) {
        e = WebFormPackets(t, a);
    } else {
        e = WebLegacyControl(wKind, t, a);
    }
    if (e == nullptr)
        return 0;
    const bool bNoPacketA =
        (wKind == kWebKindSubmit || wKind == kWebKindReset || wKind == kWebKindHidden) && !a.bItems;
    const WORD wPacketA = bNoPacketA ? 0 : WebWritePacket(kWebPacketControl, a.bytes);
    e->SaveAttributes();
    e->m_wPacketA = wPacketA;
    WORD cx = 0, cy = 0;
    e->GetSize(&cx, &cy);
    const bool bForm = wKind == kWebKindForm;
    BYTE abData[6] = {};
    UINT cbData = 0;
    if (!bForm) {
        abData[cbData++] = BYTE(wKind);
        abData[cbData++] = BYTE(wKind >> 8);
    }
    abData[cbData++] = BYTE(cx);
    abData[cbData++] = BYTE(cx >> 8);
    abData[cbData++] = BYTE(cy);
    abData[cbData++] = BYTE(cy >> 8);
    const bool bIds = wPacketA != 0 || e->m_wPacketB != 0;
    const WORD wIds[2] = {wPacketA, e->m_wPacketB};
    BYTE bFlags = bIds ? kVarFlagHasIds : 0;
    if (bForm)
        bFlags |= kVarKindPairOpen;
    BYTE abBuffer[18] = {};
    UINT i = 0;
    abBuffer[i++] = bFlags;
    if (bIds) {
        abBuffer[i++] = 2;
        for (WORD w : wIds) {
            abBuffer[i++] = BYTE(w);
            abBuffer[i++] = BYTE(w >> 8);
        }
    }
    for (UINT k = 0; k < cbData; ++k)
        abBuffer[i++] = abData[k];
    const BYTE bSubgroup = bForm ? kWebSubFormStart : kWebSubSingle;
    const VARCODEDEF def{kWebCodeGroup, bSubgroup, bFlags, wIds, bIds ? 2u : 0u, abData, cbData};
    (void)EngInsertCode(kWebCodeGroup, bSubgroup, EngVarCodeSize(def) - 2, abBuffer, nullptr, nullptr);
    return FmtRefreshAtCursor(0);
}

// A modify command: the matching control at the insertion point is replaced by the one the
// parameters describe; nothing happens without one.
int WebModifyLegacyCode(WORD wKind, const CQMToken& t)
{
    WEBFINDSPEC spec;
    switch (wKind) {
    case kWebKindTextArea: spec.lId = kWebElemTextArea; break;
    case kWebKindSelect: spec.lId = kWebElemSelect; break;
    default: {
        spec.lId = kWebElemInput;
        static constexpr std::pair<WORD, LONG> kTypes[] = {
            {kWebKindRadio, kWebInputRadio},    {kWebKindCheckBox, kWebInputCheckBox},
            {kWebKindTextLine, kWebInputText},  {kWebKindPassword, kWebInputPassword},
            {kWebKindSubmit, kWebInputSubmit},  {kWebKindReset, kWebInputSubmit},
            {kWebKindHidden, kWebInputHidden}};
        for (const auto& [w, l] : kTypes)
            if (w == wKind)
                spec.lTypeA = l;
        if (wKind == kWebKindSubmit || wKind == kWebKindReset)
            spec.lTypeB = kWebInputReset;
        break;
    }
    }
    spec.lEndMode = 2;
    if (WebElementAtCursor(&spec, /*fKeep=*/0, /*fGather=*/0) == nullptr)
        return 0;
    EngSetReformatFlag();   // its editing step deletes the code after the cursor, the old one
    return WebInsertLegacyCode(wKind, t);
}

// The form modify command: the form whose start or end code stands next to the insertion point
// (skipped codes passed over) takes the parameters' data: its start code is given new packets A
// and B in place of the old ones, which drop the code's use; the form keeps what it holds and
// its size. Nothing happens without a form code next to the insertion point, or for a start code
// that does not list both packets.
int WebModifyForm(const CQMToken& t)
{
    const WORD wStart = EngMakeCodeWord(kWebCodeGroup, kWebSubFormStart);
    const WORD wEnd = EngMakeCodeWord(kWebCodeGroup, kWebSubFormEnd);
    const DWORD dwAt = EngTextCursorOffset();
    const auto giveUp = [dwAt] {
        EngTextMoveRawTo(dwAt);
        return 0;
    };
    // To the form's start code.
    WebSkipBackOverSkipped();
    const WORD wBefore = EngTextCursorOffset() > 0 ? EngCodePeekBack() : WORD(0);
    if (wBefore == wStart) {
        (void)EngTextStepBackRaw();
    } else if (wBefore == wEnd) {
        if (EngFindCodeBack(wStart) != 0)
            return giveUp();
    } else {
        EngTextMoveRawTo(dwAt);
        WebSkipOverSkipped();
        const WORD wAfter = EngCodePeek();
        if (wAfter == wEnd) {
            if (EngFindCodeBack(wStart) != 0)
                return giveUp();
        } else if (wAfter != wStart) {
            return giveUp();
        }
    }
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v) || v.bSubgroup != kWebSubFormStart || v.nIds != 2)
        return giveUp();
    const WORD wOldA = WORD(v.pIds[0] | (v.pIds[1] << 8));
    const WORD wOldB = WORD(v.pIds[2] | (v.pIds[3] << 8));
    WEBLEGACYPACKET a;
    std::unique_ptr<CHTMLElement> e = WebFormPackets(t, a);
    const WORD wPacketA = WebWritePacket(kWebPacketControl, a.bytes);
    e->SaveAttributes();
    const BYTE abIds[4] = {BYTE(wPacketA), BYTE(wPacketA >> 8), BYTE(e->m_wPacketB), BYTE(e->m_wPacketB >> 8)};
    BYTE bLead = 0, bSub = 0;
    DWORD cbSize = 0;
    BYTE* pFlags = nullptr;
    BYTE* pContent = nullptr;
    BYTE* pIds = nullptr;
    if (EngCodeDecode(&bLead, &bSub, &cbSize, &pFlags, &pContent) == 0 && pFlags != nullptr)
        pIds = pFlags + 2;   // after the flags byte and the count
    if (pIds == nullptr || EngReplaceCodeData(abIds, &pIds, sizeof abIds, sizeof abIds) != 0) {
        for (WORD w : {wPacketA, e->m_wPacketB})
            if (w != 0)
                (void)deletePrefix(g_eng.pfx.pArea, w);
        return giveUp();
    }
    for (WORD w : {wOldA, wOldB})
        if (w != 0)
            (void)deletePrefix(g_eng.pfx.pArea, w);
    g_eng.fDocChanged = 1;
    const int nResult = FmtRefreshAtCursor(0);
    EngTextMoveRawTo(dwAt);
    return nResult;
}

}  // namespace

int WebFormModify(CQMToken* pToken) { return WebModifyForm(*pToken); }
int WebFormCreate(CQMToken* pToken) { return WebInsertLegacyCode(kWebKindForm, *pToken); }
int WebFormCreateRadioButton(CQMToken* pToken) { return WebInsertLegacyCode(kWebKindRadio, *pToken); }
int WebFormModifyRadioButton(CQMToken* pToken) { return WebModifyLegacyCode(kWebKindRadio, *pToken); }
int WebFormCreateCheckBox(CQMToken* pToken) { return WebInsertLegacyCode(kWebKindCheckBox, *pToken); }
int WebFormModifyCheckBox(CQMToken* pToken) { return WebModifyLegacyCode(kWebKindCheckBox, *pToken); }
int WebFormCreateTextLine(CQMToken* pToken) { return WebInsertLegacyCode(kWebKindTextLine, *pToken); }
int WebFormModifyTextLine(CQMToken* pToken) { return WebModifyLegacyCode(kWebKindTextLine, *pToken); }
int WebFormCreateTextArea(CQMToken* pToken) { return WebInsertLegacyCode(kWebKindTextArea, *pToken); }
int WebFormModifyTextArea(CQMToken* pToken) { return WebModifyLegacyCode(kWebKindTextArea, *pToken); }
int WebFormCreatePassword(CQMToken* pToken) { return WebInsertLegacyCode(kWebKindPassword, *pToken); }
int WebFormModifyPassword(CQMToken* pToken) { return WebModifyLegacyCode(kWebKindPassword, *pToken); }
int WebFormCreateSelectList(CQMToken* pToken) { return WebInsertLegacyCode(kWebKindSelect, *pToken); }
int WebFormModifySelectList(CQMToken* pToken) { return WebModifyLegacyCode(kWebKindSelect, *pToken); }
int WebFormCreateSubmit(CQMToken* pToken) { return WebInsertLegacyCode(kWebKindSubmit, *pToken); }
int WebFormModifySubmit(CQMToken* pToken) { return WebModifyLegacyCode(kWebKindSubmit, *pToken); }
int WebFormCreateReset(CQMToken* pToken) { return WebInsertLegacyCode(kWebKindReset, *pToken); }
int WebFormModifyReset(CQMToken* pToken) { return WebModifyLegacyCode(kWebKindReset, *pToken); }
int WebFormCreateHidden(CQMToken* pToken) { return WebInsertLegacyCode(kWebKindHidden, *pToken); }
int WebFormModifyHidden(CQMToken* pToken) { return WebModifyLegacyCode(kWebKindHidden, *pToken); }

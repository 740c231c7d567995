// watermarkshade.cpp: the shade of a watermark's text and of its images, set and asked through
// the box commands and queries.
#include "commands/watermarkshade.h"

#include "cmdnumbers.h"
#include "commands/apphooks.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/tokenparam.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"
#include "engine/notices.h"

#include <cmath>

namespace {

constexpr WORD kWmCmdBoxSelect = 0x011B;
constexpr WORD kWmCmdBoxEndSelection = 0x0121;
constexpr WORD kWmQryBoxCount = 0x40A0;
constexpr LONG kWmContentImage = 3;
constexpr LONG kWmFixedOne = 0x10000;
constexpr LONG kWmShadeUnknown = 255;

// The first cell of a query as an integer (a real cell as 16.16 when fFixed); false without one.
bool WmQueryValue(WORD wNumber, LONG* plValue, bool fFixed = false)
{
    int cCells = 0;
    TOKENPARAM* p = CmdAppRunEnvQuery(wNumber, nullptr, 0, &cCells);
    const bool fGot = p != nullptr && cCells > 0 && p[0].IsSet();
    if (fGot)
        *plValue = fFixed && p[0].dwType == kTpReal ? p[0].GetFixed() : p[0].GetValue();
    EngParamArrayFree(p);
    return fGot;
}

void WmSendWith(WORD wNumber, LONG lValue, bool fReal = false)
{
    CQMToken tok(wNumber);
    (void)tok.SetParamCount(1);
    if (fReal)
        (void)tok.SetParamReal(0, lValue);
    else
        (void)tok.SetParamInteger(0, lValue);
    (void)tok.Send();
}

bool WmEditedBoxIsImage()
{
    LONG lBox = 0;
    LONG lType = 0;
    return WmQueryValue(kCmdEnvBoxNumber, &lBox) && lBox > 0 && WmQueryValue(kCmdEnvBoxContentType, &lType) && lType == kWmContentImage;
}

// Visits every box of the current text: each is selected, pfnVisit runs for an image box (false
// ends the visit), and a box the visit selected has its selection ended with lEnd.
template <typename FN>
void WmVisitImageBoxes(LONG lEnd, FN&& fnVisit)
{
    LONG cBoxes = 0;
    if (!WmQueryValue(kWmQryBoxCount, &cBoxes))
        return;
    for (LONG i = 1; i <= cBoxes; ++i) {
        LONG lBefore = 0;
        (void)WmQueryValue(kCmdEnvBoxNumber, &lBefore);
        WmSendWith(kWmCmdBoxSelect, i);
        LONG lType = 0;
        bool fGoOn = true;
        if (WmQueryValue(kCmdEnvBoxContentType, &lType) && lType == kWmContentImage)
            fGoOn = fnVisit();
        LONG lAfter = 0;
        (void)WmQueryValue(kCmdEnvBoxNumber, &lAfter);
        if (lAfter != lBefore)
            WmSendWith(kWmCmdBoxEndSelection, lEnd);
        if (!fGoOn)
            return;
    }
}

}  // namespace

int ChangeWatermarkTextShade(CQMToken* pToken)
{
    CQMToken shade(kCmdTextShade);
    if (pToken->m_cParams > 0 && shade.SetParamCount(pToken->m_cParams) != 0)
        for (UINT i = 0; i < pToken->m_cParams; ++i)
            if (pToken->HasParam(i))
                (void)shade.SetParamFromCell(i, pToken->Param(i));
    if (g_eng.doc.wSelection != 0)
        return shade.Send();
    const BYTE hMark = EngMarkSave();
    (void)EngGotoTop();
    const int nResult = shade.Send();
    EngMarkGoto(hMark);
    EngMarkFree(hMark);
    return nResult;
}

int ChangeWatermarkGraphicShade(CQMToken* pToken)
{
    if (!pToken->HasParam(0))
        return 0;
    // The brightness is what the shade leaves of the image: 1 - Amount/100 as 16.16.
    const LONG lBrightness = kWmFixedOne - LONG((long long)pToken->ParamValue(0) * kWmFixedOne / 100);
    if (WmEditedBoxIsImage()) {
        WmSendWith(kCmdBoxImageBrightness, lBrightness, true);
        CQMToken update(kCmdBoxUpdateDisplay);
        (void)update.Send();
        return 0;
    }
    const bool fSelection = g_eng.doc.wSelection != 0;
    const BYTE hMark = EngMarkSave();
    WmVisitImageBoxes(1, [&] {
        WmSendWith(kCmdBoxImageBrightness, lBrightness, true);
        return true;
    });
    if (fSelection) {
        CQMToken reselect(kCmdReselectLastSelection);
        (void)reselect.Send();
    } else {
        EngMarkGoto(hMark);
        if (g_eng.pText != nullptr)
            (void)FmtRefreshAtCursor(0);
    }
    EngMarkFree(hMark);
    return 0;
}

TOKENPARAM* EdtWatermarkShadeQuery(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    bool fRead = false;
    LONG lBrightness = 0;
    try {
        WmVisitImageBoxes(0, [&] {
            fRead = WmQueryValue(kCmdEnvBoxImageBrightness, &lBrightness, true);
            return !fRead;
        });
    } catch (const CQuillmarkException& e) {
        // An interrupted visit answers from what it read; without a brightness it knows none.
        (void)EngQueueNoticeCode(WORD(e.GetCode()));
    }
    LONG lShade = kWmShadeUnknown;
    if (fRead) {
        const double dShade = 100.0 - 100.0 * double(lBrightness) / double(kWmFixedOne);
        const LONG lRounded = LONG(std::lround(dShade));
        if (lRounded >= 0 && lRounded <= 100)
            lShade = lRounded;
    }
    TOKENPARAM* p = EngParamArrayAlloc(1);
    if (p == nullptr)
        return nullptr;
    (void)p[0].SetEnum(lShade, 0);
    *pnCount = 1;
    return p;
}

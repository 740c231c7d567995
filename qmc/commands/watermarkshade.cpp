// watermarkshade.cpp: the shade of a watermark's text and of its images, set and asked through
// the box commands and queries.
#include "commands/watermarkshade.h"

#include "core/exec.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/tokenparam.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"
#include "format/notices.h"

#include <cmath>

namespace {

constexpr WORD kCmdTextShade = 0x01C1;
constexpr WORD kCmdReselect = 0x001B;
constexpr WORD kCmdBoxSelect = 0x011B;
constexpr WORD kCmdBoxUpdateDisplay = 0x0120;
constexpr WORD kCmdBoxEndSelection = 0x0121;
constexpr WORD kCmdBoxImageBrightness = 0x0150;
constexpr WORD kQryBoxNumber = 0x409F;
constexpr WORD kQryBoxCount = 0x40A0;
constexpr WORD kQryBoxContentType = 0x40BC;
constexpr WORD kQryBoxImageBrightness = 0x40CD;
constexpr LONG kContentImage = 3;
constexpr LONG kFixedOne = 0x10000;
constexpr LONG kShadeUnknown = 255;

// The first cell of a query as an integer (a real cell as 16.16 when fFixed); false without one.
bool QueryValue(WORD wNumber, LONG* plValue, bool fFixed = false)
{
    int cCells = 0;
    TOKENPARAM* p = TokRunEnvQuery(wNumber, nullptr, 0, &cCells);
    const bool fGot = p != nullptr && cCells > 0 && p[0].IsSet();
    if (fGot)
        *plValue = fFixed && p[0].dwType == kTpReal ? p[0].GetFixed() : p[0].GetValue();
    EngParamArrayFree(p);
    return fGot;
}

void SendWith(WORD wNumber, LONG lValue, bool fReal = false)
{
    CQMToken tok(wNumber);
    (void)tok.SetParamCount(1);
    if (fReal)
        (void)tok.SetParamReal(0, lValue);
    else
        (void)tok.SetParamInteger(0, lValue);
    (void)tok.Send();
}

bool EditedBoxIsImage()
{
    LONG lBox = 0;
    LONG lType = 0;
    return QueryValue(kQryBoxNumber, &lBox) && lBox > 0 && QueryValue(kQryBoxContentType, &lType) && lType == kContentImage;
}

// Visits every box of the current text: each is selected, pfnVisit runs for an image box (false
// ends the visit), and a box the visit selected has its selection ended with lEnd.
template <typename FN>
void VisitImageBoxes(LONG lEnd, FN&& fnVisit)
{
    LONG cBoxes = 0;
    if (!QueryValue(kQryBoxCount, &cBoxes))
        return;
    for (LONG i = 1; i <= cBoxes; ++i) {
        LONG lBefore = 0;
        (void)QueryValue(kQryBoxNumber, &lBefore);
        SendWith(kCmdBoxSelect, i);
        LONG lType = 0;
        bool fGoOn = true;
        if (QueryValue(kQryBoxContentType, &lType) && lType == kContentImage)
            fGoOn = fnVisit();
        LONG lAfter = 0;
        (void)QueryValue(kQryBoxNumber, &lAfter);
        if (lAfter != lBefore)
            SendWith(kCmdBoxEndSelection, lEnd);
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
    const LONG lBrightness = kFixedOne - LONG((long long)pToken->ParamValue(0) * kFixedOne / 100);
    if (EditedBoxIsImage()) {
        SendWith(kCmdBoxImageBrightness, lBrightness, true);
        CQMToken update(kCmdBoxUpdateDisplay);
        (void)update.Send();
        return 0;
    }
    const bool fSelection = g_eng.doc.wSelection != 0;
    const BYTE hMark = EngMarkSave();
    VisitImageBoxes(1, [&] {
        SendWith(kCmdBoxImageBrightness, lBrightness, true);
        return true;
    });
    if (fSelection) {
        CQMToken reselect(kCmdReselect);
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
        VisitImageBoxes(0, [&] {
            fRead = QueryValue(kQryBoxImageBrightness, &lBrightness, true);
            return !fRead;
        });
    } catch (const CQuillmarkException& e) {
        // An interrupted visit answers from what it read; without a brightness it knows none.
        (void)EngQueueNoticeCode(WORD(e.GetCode()));
    }
    LONG lShade = kShadeUnknown;
    if (fRead) {
        const double dShade = 100.0 - 100.0 * double(lBrightness) / double(kFixedOne);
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

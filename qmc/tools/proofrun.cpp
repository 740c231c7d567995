// proofrun.cpp: stand-ins of the proofing layer's answers to the engine's proofing steps.
#include "tools/proofrun.h"

#include "engine/readers.h"
#include "engine/seamlog.h"

PRFRUNSEAMS g_prfRunSeams{};

// SEAM: see proofrun.h.
int PrfCloseStretch(PRFRUN* pRun)
{
    EngSeamRecord("PrfCloseStretch", pRun->bTools);
    return g_prfRunSeams.iCloseStretch;
}

// SEAM: see proofrun.h.
void PrfTellBoxMask(PRFRUN* pRun)
{
    EngSeamRecord("PrfTellBoxMask", pRun->bTools);
}

// SEAM: see proofrun.h.
void PrfRunTake(PRFRUN* pRun)
{
    EngSeamRecord("PrfRunTake", pRun->bState);
}

// SEAM: see proofrun.h.
void PrfTakeSerial(PRFRUN* /*pRun*/, WORD wSerial)
{
    EngSeamRecord("PrfTakeSerial", wSerial);
}

// SEAM: see proofrun.h.
void PrfTakePosition(PRFRUN* /*pRun*/, DWORD dwOffset)
{
    EngSeamRecord("PrfTakePosition", dwOffset);
}

// SEAM: see proofrun.h.
int PrfPageDialog(PRFRUN* /*pRun*/)
{
    EngSeamRecord("PrfPageDialog", g_prfRunSeams.iPageDialog);
    return g_prfRunSeams.iPageDialog;
}

std::vector<PRFCVTSTEP> g_prfCvtScript;

namespace {

// SEAM: the stand-in converter (see proofrun.h).
class ScriptedConverter final : public PrfConverter {
public:
    int Convert(CODEREADER* r, void* pBuf, UINT cRoom, UINT* pcWritten, DWORD* pdwFlags) override
    {
        *pcWritten = 0;
        *pdwFlags = 0;
        if (m_iStep >= g_prfCvtScript.size())
            return kPrfCvtEnd;
        const PRFCVTSTEP& step = g_prfCvtScript[m_iStep++];
        BYTE* pOut = static_cast<BYTE*>(pBuf);
        for (UINT i = 0; i < step.cbRead; ++i) {
            const int b = EngReaderGetByte(r);
            if (b < 0)
                break;
            if (*pcWritten < cRoom)
                pOut[(*pcWritten)++] = BYTE(b);
        }
        *pdwFlags = step.dwFlags;
        return step.iResult;
    }
    UINT UnitSize() const override { return 1; }

private:
    size_t m_iStep = 0;
};

}  // namespace

// SEAM: see proofrun.h.
PrfConverter* PrfCreateConverter(WORD wTextKind)
{
    EngSeamRecord("PrfCreateConverter", wTextKind);
    if (wTextKind != kPrfTextAnsi && wTextKind != kPrfTextOwn)
        return nullptr;
    return new ScriptedConverter();
}

// fuzz_qmg2.cpp: QMG2 vector pictures as the renderer reads them: each input is drawn through a
// device three times (plain, monochrome with its background painted and flipped, into a small
// target with a clip); every transform and attribute scope the drawing opens must be closed again.
#include "fuzztargets.h"

#include "boxes/qmg2/qmg2render.h"
#include "boxes/textdraw/textdraw.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/maker/wio/wio.h"

namespace {

// Text runs are measured and counted, not drawn.
int CountRun(TEXTDRAW* pTd, WORD, LONG, LONG, const WCHAR16*, int cch, const CTFMMATRIX&, const LONG*)
{
    *static_cast<int*>(pTd->pOutput->pUser) += cch;
    return 0;
}

}  // namespace

int FuzzQmg2Picture(const uint8_t* pData, size_t cb)
{
    FuzzEnvironment();
    WFILE* pFile = FuzzFileOf(pData, cb);
    if (pFile == nullptr)
        return 0;
    static const RECT kTarget{10, 10, 90, 60};
    static const RECT kClip{0, 0, 50, 50};
    const struct {
        WORD wFlags;
        const RECT* prcTarget;
        const RECT* prcClip;
    } runs[] = {
        {0, nullptr, nullptr},
        {kQmg2Mono | kQmg2Background | kQmg2FlipY | kQmg2Invert, &kTarget, nullptr},
        {kQmg2Aspect | kQmg2MirrorX, &kTarget, &kClip},
    };
    int nResult = 0;
    int cTextChars = 0;
    for (const auto& run : runs) {
        CGIBASE dev(kGiDisplayDevice);
        dev.DpiSet(300, 300);
        static COFTDocument s_doc(nullptr, nullptr);
        int cChars = 0;
        const TEXTDRAWOUTPUT output{nullptr, CountRun, &cChars};
        TEXTDRAW td;
        TextDrawInit(&td, &s_doc, &dev, &output);
        QMG2STREAM stream;
        nResult = BoxQmg2OpenFile(pFile, &stream);
        if (nResult != 0)
            break;
        QMG2RENDER state;
        DWORD cPrologue = 0;
        RECT rcImage{};
        if (BoxQmg2Begin(&state, nullptr, &td, &dev, stream, run.wFlags, run.prcTarget, run.prcClip, &cPrologue,
                         nullptr, nullptr, &rcImage) == 0 &&
            BoxQmg2SetPlacement(&state, rcImage, 0x10000, 0x10000, 0, 0, 0, 0x4000, -0x4000, 128, 0, QMG2COLOR{}, 0,
                                QMG2COLOR{}) == 0 &&
            BoxQmg2Prologue(&state, cPrologue, rcImage) == 0) {
            QMG2HEADER h;
            // Every record takes at least four bytes, so the loop ends with the input.
            while ((state.wFlags & kQmg2Stop) == 0 && BoxQmg2ReadHeader(&state, &h) == kQmg2HdrRecord)
                BoxQmg2DrawRecord(&state, h);
        }
        BoxQmg2End(&state);
        FuzzCheck(dev.TransformDepth() == 0, "a picture pops every transform it pushes");
        FuzzCheck(dev.AttrsDepth() == 0, "a picture pops every attribute scope it pushes");
        FuzzCheck(state.stream.nDepth == 0, "the nesting count comes back to the top");
        FuzzCheck(td.pFrames == nullptr, "every font state the text saves is brought back");
        cTextChars += cChars;
    }
    wclose(pFile);
    FuzzTrace("qmg2", nResult != 0 ? "refused" : cTextChars > 0 ? "drawn with text" : "drawn");
    return 0;
}

// fontboxes.cpp: the property bar's face, size and style boxes' texts.
#include "format/fonts/fontboxes.h"

#include "bars/boxseams.h"
#include "dialogs/21/pointsizeseams.h"
#include "format/fonts/quickfont.h"

namespace {

// Cuts an UTF-8 text to cchMax characters, never inside a character.
void CutToChars(std::string* p, size_t cchMax)
{
    size_t cch = 0;
    for (size_t i = 0; i < p->size(); ++i) {
        if ((BYTE((*p)[i]) & 0xC0) == 0x80)
            continue;
        if (cch == cchMax) {
            p->resize(i);
            return;
        }
        ++cch;
    }
}

}  // namespace

int DspFontBoxText(FNTBOXREQUEST* pRequest)
{
    pRequest->text.clear();
    switch (pRequest->wBox) {
    case kBarBoxPowerFont: {
        std::u16string face;
        std::u16string style;
        (void)FntQueryFontName(&face, &style, 0);
        pRequest->text = FntUtf8(face);
        CutToChars(&pRequest->text, kBarFaceChars);
        BarSetBoxItemText(pRequest->wBox, pRequest->text);
        return kBarBoxTextShown;
    }
    case kBarBoxPowerSize:
        // FntQueryFontSize answers 12 points when the query gives nothing or 0.
        pRequest->text = DlgFormatPointSize(FntQueryFontSize(0));
        BarSetBoxItemText(pRequest->wBox, pRequest->text);
        return kBarBoxTextShown;
    case kBarBoxPowerStyle:
    case kBarBoxPowerStyleCB:
        pRequest->text = EdtCurrentStyleName();
        return kBarBoxStylesDlg;
    case kBarBoxPromptAsYouGo:
        return kBarBoxProofList;
    case kBarBoxSgmlElements:
        return kBarBoxElementsDlg;
    default:
        return 0;
    }
}

// paperform.cpp: the form record's bytes, its name and the rule by which a name carries its
// paper's orientation.
#include "print/paperform.h"

#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Converts form records to and from their 340-byte layout and keeps a paper's name, orientation
// and sizes in step. PrnFormWrite and PrnFormRead mirror each other offset by offset, so a change
// to one needs the same change in the other. PrnStripLandscapeName and PrnAddLandscapeName are
// opposites that move the landscape mark between name and orientation and swap the sizes. The word
// is matched with its exact letter case.
constexpr char kPaperLandscapeWord[] = "Landscape";
// The terminating zero is not counted, which leaves 9 characters.
constexpr size_t kPaperLandscapeChars = sizeof kPaperLandscapeWord - 1;

void PfSwapSizes(PRNFORM* pForm)
{
    std::swap(pForm->lWidth, pForm->lLength);
}

}  // namespace

// ---- The record ----

void PrnFormWrite(const PRNFORM& form, BYTE* pb)
{
    // The buffer must have room for all 340 bytes.
    std::memset(pb, 0, kPrnFormBytes);
    std::memcpy(pb, form.szName, kPrnFormNameBytes);
    // The last name byte is forced to zero, so even a completely filled field is written as
    // terminated text.
    pb[kPrnFormNameBytes - 1] = 0;
    // Length comes before width in the layout. The casts keep the bits of negative values: -1 is
    // stored as 0xFFFFFFFF and read back as -1.
    WdsPutU32(pb + 260, DWORD(form.lLength));
    WdsPutU32(pb + 264, DWORD(form.lWidth));
    std::memcpy(pb + 268, form.abReserved268, sizeof form.abReserved268);
    WdsPutU32(pb + 276, DWORD(form.lWidthAdjust));
    WdsPutU32(pb + 280, DWORD(form.lLengthAdjust));
    WdsPutU32(pb + 284, DWORD(form.lType));
    WdsPutU32(pb + 288, DWORD(form.lOrientation));
    std::memcpy(pb + 292, form.abReserved292, sizeof form.abReserved292);
    WdsPutU32(pb + 296, DWORD(form.lCallerValue));
    WdsPutU32(pb + 300, DWORD(form.lLocation));
    std::memcpy(pb + 304, form.abReserved304, sizeof form.abReserved304);
    WdsPutU32(pb + 320, DWORD(form.lReturnX));
    WdsPutU32(pb + 324, DWORD(form.lReturnY));
    WdsPutU32(pb + 328, DWORD(form.lMailX));
    WdsPutU32(pb + 332, DWORD(form.lMailY));
    pb[336] = form.bUse;
    std::memcpy(pb + 337, form.abReserved337, sizeof form.abReserved337);
}

void PrnFormRead(const BYTE* pb, PRNFORM* pForm)
{
    // Each field is assigned below, so the target needs no clearing beforehand.
    PRNFORM& f = *pForm;
    std::memcpy(f.szName, pb, kPrnFormNameBytes);
    f.szName[kPrnFormNameBytes - 1] = 0;
    f.lLength = LONG(WdsGetU32(pb + 260));
    f.lWidth = LONG(WdsGetU32(pb + 264));
    std::memcpy(f.abReserved268, pb + 268, sizeof f.abReserved268);
    f.lWidthAdjust = LONG(WdsGetU32(pb + 276));
    f.lLengthAdjust = LONG(WdsGetU32(pb + 280));
    f.lType = LONG(WdsGetU32(pb + 284));
    f.lOrientation = LONG(WdsGetU32(pb + 288));
    std::memcpy(f.abReserved292, pb + 292, sizeof f.abReserved292);
    f.lCallerValue = LONG(WdsGetU32(pb + 296));
    f.lLocation = LONG(WdsGetU32(pb + 300));
    std::memcpy(f.abReserved304, pb + 304, sizeof f.abReserved304);
    f.lReturnX = LONG(WdsGetU32(pb + 320));
    f.lReturnY = LONG(WdsGetU32(pb + 324));
    f.lMailX = LONG(WdsGetU32(pb + 328));
    f.lMailY = LONG(WdsGetU32(pb + 332));
    f.bUse = pb[336];
    std::memcpy(f.abReserved337, pb + 337, sizeof f.abReserved337);
}

std::string PrnFormName(const PRNFORM& form)
{
    // The bounded length keeps the read inside the field even when no zero is found there.
    return std::string(form.szName, strnlen(form.szName, kPrnFormNameBytes));
}

void PrnFormSetName(PRNFORM* pForm, const std::string& strName)
{
    // Clearing the whole field removes the tail of a longer earlier name and supplies the
    // terminator; a 300-byte name is cut to 259.
    std::memset(pForm->szName, 0, kPrnFormNameBytes);
    std::memcpy(pForm->szName, strName.data(), std::min(strName.size(), kPrnFormNameBytes - 1));
}

// ---- Names and orientation ----

bool PrnIsLandscapeName(const PRNFORM& form)
{
    // An envelope with an unset orientation counts whatever its name is; other envelopes go on to
    // the name test.
    if (form.lType == kPrnPaperEnvelope && form.lOrientation == kPrnEnvelopeUnset)
        return true;
    const std::string s = PrnFormName(form);
    // The word alone is a name, not a mark: it must follow something.
    return s.size() > kPaperLandscapeChars &&
           s.compare(s.size() - kPaperLandscapeChars, kPaperLandscapeChars, kPaperLandscapeWord) == 0;
}

void PrnStripLandscapeName(PRNFORM* pForm)
{
    if (!PrnIsLandscapeName(*pForm))
        return;
    if (pForm->lType == kPrnPaperEnvelope) {
        // An unset orientation must become landscape before the next test, so that this envelope
        // is swapped too. An envelope that got here by its name with portrait set stays unchanged.
        if (pForm->lOrientation == kPrnEnvelopeUnset)
            pForm->lOrientation = kPrnLandscape;
        if (pForm->lOrientation == kPrnLandscape)
            PfSwapSizes(pForm);
        return;
    }
    std::string s = PrnFormName(*pForm);
    // The check at the top ensures more than 9 characters, so the subtraction cannot wrap. "Letter
    // Landscape" becomes "Letter " here, and the loop drops the space.
    s.resize(s.size() - kPaperLandscapeChars);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    PrnFormSetName(pForm, s);
    pForm->lOrientation = kPrnLandscape;
    PfSwapSizes(pForm);
}

void PrnAddLandscapeName(PRNFORM* pForm)
{
    if (pForm->lOrientation != kPrnLandscape)
        return;
    if (pForm->lType != kPrnPaperEnvelope)
        PrnFormSetName(pForm, PrnFormName(*pForm) + " " + kPaperLandscapeWord);
    // The orientation field stays landscape; only name and sizes change. A landscape "Letter" of
    // 13200 x 10200 becomes "Letter Landscape" of 10200 x 13200.
    PfSwapSizes(pForm);
}

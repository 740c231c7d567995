// webborders.cpp: the line styles of three-dimensional web borders and rules.
#include "commands/webborders.h"

#include "engine/linestyles.h"
#include "engine/pfxcontext.h"
#include "platform/maker/wds/wds.h"

#include <initializer_list>

namespace {

constexpr WORD kWebUnit = 16;   // document units of one step of a web border's width

struct WEBLINE {
    WORD wWidth;
    BYTE bGrey;
    WORD wSpacing;
};

// Replaces the record's lines and total with the given ones, all at full shading; an empty list
// leaves no lines and a total of 0.
void SetLines(LINESTYLEREC* pRec, std::initializer_list<WEBLINE> lines)
{
    pRec->segments.clear();
    pRec->wTotal = 0;
    size_t i = 0;
    for (const WEBLINE& l : lines) {
        LINESEGMENT seg{};
        seg.bFlags = 0;
        seg.wWidth = l.wWidth;
        seg.wSpacing = l.wSpacing;
        seg.bRed = seg.bGreen = seg.bBlue = l.bGrey;
        seg.bShading = 100;
        // i counts the lines so far, so the last line's spacing stays out of the total: a rule
        // with a = 3 gives 16 + 3 + 16 = 35.
        pRec->wTotal = WORD(pRec->wTotal + l.wWidth + (++i < lines.size() ? l.wSpacing : 0));
        pRec->segments.push_back(seg);
    }
}

} // namespace

std::u16string EdtWebStyleName(int nPart, int a, int b)
{
    static const char16_t* const kBases[] = {u"web3dtli", u"web3dbri", u"web3dtlo", u"web3dbro", u"web3dhrz"};
    std::u16string s = nPart >= 0 && nPart <= kEdtWebRule ? kBases[nPart] : u"web3d";
    const auto append = [&s](int n) {
        for (char c : std::to_string(n))
            s.push_back(char16_t(c));
    };
    // The underscore follows a even without b, which keeps a = 3 alone ("3_") apart from b = 3
    // alone ("3"), and 1, 12 apart from 11, 2.
    if (a > 0) {
        append(a);
        s.push_back(u'_');
    }
    if (b > 0)
        append(b);
    return s;
}

void EdtWebStyleRecord(int nPart, int a, int b, LINESTYLEREC* pRec)
{
    *pRec = LINESTYLEREC{};
    const std::u16string name = EdtWebStyleName(nPart, a, b);
    const size_t cch = std::min(name.size(), kLineStyleNameChars);
    for (size_t i = 0; i < cch; ++i)
        pRec->szName[i] = name[i];
    pRec->nNameLength = SHORT(cch * 2);   // bytes
    // Negative steps count as 0, matching the name, which leaves them out.
    const WORD wA = WORD(kWebUnit * std::max(a, 0));
    const WORD wB = WORD(kWebUnit * std::max(b, 0));
    switch (nPart) {
    case kEdtWebTopLeftInner:
        if (b > 0)
            SetLines(pRec, {{32, 128, 0}, {wB, 192, 0}});
        else
            SetLines(pRec, {{32, 128, 0}});
        break;
    case kEdtWebBottomRightInner:
        SetLines(pRec, {{kWebUnit, 255, 0}});
        break;
    case kEdtWebTopLeftOuter:
        SetLines(pRec, {{kWebUnit, 192, 0}, {wA, 255, 0}});
        break;
    case kEdtWebBottomRightOuter:
        // With a = 2 and b = 1 the lines are 32 and 32 wide, a total of 64.
        if (b > 0)
            SetLines(pRec, {{WORD(wB + kWebUnit), 192, 0}, {wA, 128, 0}});
        else
            SetLines(pRec, {{wA, 128, 0}});
        break;
    case kEdtWebRule:
        // Here a is a gap in document units, not a count of 16-unit steps.
        SetLines(pRec, {{kWebUnit, 128, WORD(std::max(a, 0))}, {kWebUnit, 255, 0}});
        break;
    default:
        SetLines(pRec, {});
        break;
    }
}

// Looks the style up by name alone and never compares lines, so the name must tell apart every
// combination that draws differently. A change to the lines in EdtWebStyleRecord does not reach
// packets already stored under the same name.
DWORD EdtWebLineStyle(int nPart, int a, int b)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return 0;
    LINESTYLEREC rec;
    EdtWebStyleRecord(nPart, a, b, &rec);
    const DWORD dwFound = EngLineStyleFind(rec.nNameLength, rec.szName);
    if (dwFound != 0)
        return dwFound;
    const DWORD dwId = newPrefix(pArea, kPfxTypeLineStyle, kLineStyleFlags, 0);
    if (dwId == 0)
        return 0;
    // The packet is made empty and filled here; if that fails it is deleted, so that no packet
    // without its record stays in the area.
    if (EngLineStyleWrite(dwId, &rec) != 0) {
        (void)deleteSinglePrefix(pArea, dwId);
        return 0;
    }
    return dwId;
}

DWORD EdtWebRuleStyle(int a)
{
    return EdtWebLineStyle(kEdtWebRule, a, 0);
}

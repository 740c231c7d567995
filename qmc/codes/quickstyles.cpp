// quickstyles.cpp: the style services QuickFormat uses, over the bound area's style packets.
#include "codes/quickstyles.h"

#include "codes/levelstyles.h"
#include "codes/styledefs.h"
#include "engine/engstate.h"
#include "engine/namedpackets.h"
#include "engine/pfxcontext.h"
#include "engine/notices.h"
#include "engine/stylepackets.h"
#include "platform/maker/wds/wds.h"

#include <vector>

namespace {

constexpr BYTE kQsVariableFlag = 0x80;   // a style packet that is a document variable

// The definition of style packet wId of the bound area; false when it is none or unreadable.
bool QsRecord(WORD wId, STYRECORD* pRec)
{
    PFXAREA* pArea = PfxBoundArea();
    return wId != 0 && pArea != nullptr && getPrefixType(pArea, wId) == kPfxStyleType &&
           PfxReadEntryDescriptor(wId, pRec) == 0;
}

// The style the lookup finds at the cursor, its definition in *pRec; 0 (and *pRec empty)
// without a bound area, a text or a readable style.
WORD QsStyleAtCursor(WORD (*pfnLookup)(), STYRECORD* pRec)
{
    *pRec = STYRECORD{};
    if (PfxBoundArea() == nullptr || g_eng.pText == nullptr)
        return 0;
    const WORD wId = pfnLookup();
    if (QsRecord(wId, pRec))
        return wId;
    *pRec = STYRECORD{};
    return 0;
}

}   // namespace

BOOL StyIsDocumentStyle(const std::u16string& name)
{
    return StyIdOfName(name) != 0 ? TRUE : FALSE;
}

WORD StyIdOfName(const std::u16string& name)
{
    if (name.empty())
        return 0;
    const WORD wId = StyFindStyleByName(reinterpret_cast<LPCWSTR16>(name.c_str()));
    STYRECORD rec{};
    // Outline definitions share the lookup; QuickFormat takes only style packets.
    return QsRecord(wId, &rec) ? wId : WORD(0);
}

BOOL StyNameOfId(WORD wId, std::u16string* pName, LONG* plBuiltin)
{
    STYRECORD rec{};
    if (!QsRecord(wId, &rec))
        return FALSE;
    *pName = StyDefName(rec);
    *plBuiltin = -1;
    UINT uNumber = 0;
    if (!pName->empty() && PfxPackedSystemNumber(reinterpret_cast<LPCWSTR16>(pName->c_str()), &uNumber) != 0)
        *plBuiltin = LONG(uNumber);
    return TRUE;
}

WORD StyCurrentParagraphStyle(BOOL* pfUsable)
{
    STYRECORD rec{};
    const WORD wId = QsStyleAtCursor(StyStyleInEffect, &rec);
    *pfUsable = wId != 0 && rec.bKind == kStyKindParagraph && (rec.bFlags & kQsVariableFlag) == 0 ? TRUE : FALSE;
    return wId;
}

WORD StyCurrentCharacterStyle(BOOL* pfUsable)
{
    STYRECORD rec{};
    WORD wId = QsStyleAtCursor(StyCharacterStyleAtCursor, &rec);
    // A document variable is never picked up.
    if ((rec.bFlags & kQsVariableFlag) != 0)
        wId = 0;
    *pfUsable = wId != 0 ? TRUE : FALSE;
    return wId;
}

int StySetQuickFormatFlag(WORD wId, BOOL fOn)
{
    STYRECORD rec{};
    if (!QsRecord(wId, &rec))
        return 0;
    const BYTE bFlags = fOn ? BYTE(rec.bFlags | kStyFlagAutomatic) : BYTE(rec.bFlags & ~kStyFlagAutomatic);
    if (bFlags == rec.bFlags)
        return 0;
    std::vector<BYTE> codes;
    if (!StyReadStyleCodes(wId, rec, &codes))
        return kStyNoticeNoMemory;
    rec.bFlags = bFlags;
    WORD wWritten = wId;
    if (const int n = StyWriteStyle(&rec, codes, &wWritten, FALSE); n != 0)
        return n;
    g_eng.bEditFlags |= kEngEditFlagReformat;
    return 0;
}

void StyQuickFormatLink(WORD wId, BOOL fOn)
{
    if (const int n = StySetQuickFormatFlag(wId, fOn); n != 0)
        (void)EngQueueNoticeCode(WORD(n));
}

// docdefaults.cpp: the printer packet and the flags a new document takes from the settings.
#include "engine/docdefaults.h"

#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "print/printerrec.h"

#include <array>

namespace {

// The hidden text's two bits, kept in step: the view flags hide it, the display byte shows it.
constexpr BYTE kViewHiddenOff = 0x02;
constexpr BYTE kDisplayHiddenShown = 0x02;

void PutU16(BYTE* p, WORD w)
{
    p[0] = BYTE(w & 0xFF);
    p[1] = BYTE(w >> 8);
}

}  // namespace

PRNRECORD* EngCurrentPrinter()
{
    static PRNRECORD s_blank{};
    PRNRECORD* pRecord = EngCallHook(g_engHooks.pfnCurrentPrinter, nullptr);
    if (pRecord != nullptr)
        return pRecord;
    s_blank = PRNRECORD{};
    return &s_blank;
}

DWORD EngWritePrinterPacket(PFXAREA* pArea)
{
    const PRNRECORD& prn = *EngCurrentPrinter();
    std::array<BYTE, kPrnPacketSize> packet{};
    PutU16(packet.data(), kPrnPacketTag);
    constexpr int kNameRoom = (kPrnPacketMargins - kPrnPacketName) / 2;
    for (int i = 0; i < kNameRoom && i < kPrnNameChars && prn.szName[i] != 0; ++i)
        PutU16(packet.data() + kPrnPacketName + 2 * i, prn.szName[i]);
    const WORD awMargins[8] = {prn.wMarginLeft, prn.wMarginRight, prn.wMarginTop,  prn.wMarginBottom,
                               prn.wMarginBottom, prn.wMarginTop, prn.wMarginLeft, prn.wMarginRight};
    for (int i = 0; i < 8; ++i)
        PutU16(packet.data() + kPrnPacketMargins + 2 * i, awMargins[i]);
    PutU16(packet.data() + kPrnPacketFlag, prn.wFlag);
    packet[kPrnPacketZero] = 0;
    const DWORD dwId = newPrefix(pArea, kPrnPacketType, kPrnPacketFlags, kPrnPacketSize);
    if (dwId == 0)
        return 0;
    if (writePrefixData(pArea, dwId, 0, packet.data(), kPrnPacketSize) != kPrnPacketSize) {
        (void)deletePrefix(pArea, dwId);
        return 0;
    }
    return dwId;
}

void EngNewDocumentFlagsFromSettings(ENGDOCFLAGS* pFlags)
{
    ENGNEWDOCSETTINGS s{};
    EngCallHook(g_engHooks.pfnNewDocumentSettings, &s);
    pFlags->bFlags &= BYTE(~0x06);
    switch (s.nRedlineMethod) {
    case 1: pFlags->bFlags |= 0x04; break;
    case 2: pFlags->bFlags |= 0x06; break;
    case 3: pFlags->bFlags |= 0x02; break;
    default: break;
    }
    pFlags->wRedlineChar = s.wRedlineChar;
    pFlags->fRedlineCharSet = 1;
    pFlags->bDisplay &= BYTE(~0x06);
    if (s.nMergeCodes == 1)
        pFlags->bDisplay |= 0x02;
    else if (s.nMergeCodes != 0)
        pFlags->bDisplay |= 0x06;
    pFlags->bView &= BYTE(~0x03);
    if (s.nShowHiddenText == 0)
        pFlags->bView |= 0x02;
    if (EngCallHook(g_engHooks.pfnActivateHypertext, 0) != 0)
        pFlags->bView |= 0x01;
    if (EngCallHook(g_engHooks.pfnSgmlDocument, FALSE))
        EngCallHook(g_engHooks.pfnSgmlNewDocumentFlags, pFlags);
}

void EngApplyNewDocumentFlags()
{
    ENGDOCFLAGS flags{g_eng.doc.bRedlineFlags, g_eng.doc.wRedlineChar, g_eng.doc.fRedlineCharSet,
                      g_eng.doc.bDisplayFlags, g_eng.doc.bViewFlags};
    EngNewDocumentFlagsFromSettings(&flags);
    g_eng.doc.bRedlineFlags = flags.bFlags;
    g_eng.doc.wRedlineChar = flags.wRedlineChar;
    g_eng.doc.fRedlineCharSet = flags.fRedlineCharSet;
    g_eng.doc.bDisplayFlags = flags.bDisplay;
    g_eng.doc.bViewFlags = flags.bView;
    // The display byte's shown bit says the same as the view flags' hidden bit: the show and
    // hide commands read the one, the formatter the other.
    if ((flags.bView & kViewHiddenOff) != 0)
        g_eng.doc.bDisplay &= BYTE(~kDisplayHiddenShown);
    else
        g_eng.doc.bDisplay |= kDisplayHiddenShown;
    // A new document shows no margin marks; turned on, they stand in the left margin as ">".
    g_eng.doc.fMarginMarks = 0;
    g_eng.doc.bMarginMarkPlace = 0;
    g_eng.doc.wMarginMarkChar = '>';
}

// axcontrol.cpp: the ActiveX attribute of boxes over the control list substitute.
#include "boxes/controls/axcontrol.h"

#include "core/qmexception.h"
#include "engine/engstate.h"
#include "engine/pfxcontext.h"
#include "objects/scripthostseams.h"
#include "platform/maker/axctlkit/axctlkit.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <cstring>

// Ties a box's ActiveX attribute to a running control in the document's control list and to the
// prefix packet holding the control's state. Reading reuses the list's control for a packet or
// builds one from the packet's bytes. Both saves hand WriteState to the control's Save, with a
// SAVETARGET that tells it to make a packet or overwrite one, and then judge the result by bWhole.
// Packets are read and written in the bound prefix area. A first save clears the write-failed flag
// here and a failed re-save raises it.
AXSAVESTATE g_boxAxSave{};

namespace {

constexpr int kErrDamaged = 3;

// What a save callback writes into: the packet and whether it is a new one.
struct SAVETARGET {
    WORD wPacket;
    bool bFirst;
    // Starts false, so a save whose callback never runs or finds no bound area counts as failed.
    bool bWhole;
};

LONG WriteState(void* pUser, const BYTE* pData, LONG cb)
{
    auto* t = static_cast<SAVETARGET*>(pUser);
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return -1;
    if (t->bFirst) {
        // The packet is created at its full length cb, so the write below fills it from offset 0.
        // Id 0 means no packet was made.
        t->wPacket = WORD(newPrefix(pArea, kPfxTypeControlData, 0, cb));
        if (t->wPacket == 0)
            return -1;
    }
    // A control with no state bytes writes nothing and still counts as whole, since 0 equals cb.
    const LONG lWritten = cb == 0 ? 0 : writePrefixData(pArea, t->wPacket, 0, pData, cb);
    t->bWhole = lWritten == cb;
    return lWritten;
}

} // namespace

void BoxAxAttrInit(AXCONTROLATTR* pAttr)
{
    *pAttr = AXCONTROLATTR{};
    std::copy(std::begin(kAxHiddenRect), std::end(kAxHiddenRect), pAttr->rc);
}

bool BoxAxReadAttribute(const std::vector<BYTE>& section, const std::vector<WORD>& ids, CAXControlList* pList,
                        AXCONTROLATTR* pAttr)
{
    BoxAxAttrInit(pAttr);
    if (section.size() < 2)
        return false;
    // The flags are stored low byte first: bytes 00 80 read as 0x8000, which is kAxAttrSet.
    pAttr->wFlags = WORD(section[0] | (section[1] << 8));
    pAttr->wPacket = ids.empty() ? 0 : ids.front();
    // From here on true only means the flags were read; pControl stays null when no control could
    // be had.
    if (pAttr->wPacket == 0 || pList == nullptr)
        return true;
    if (CAXControl* pKnown = pList->FindByPacket(pAttr->wPacket); pKnown != nullptr) {
        pAttr->pControl = pKnown;
        return true;
    }
    PFXAREA* pArea = PfxBoundArea();
    const LONG cb = pArea != nullptr ? getPrefixSize(pArea, pAttr->wPacket) : -1;
    if (cb < 0)
        return true;
    std::vector<BYTE> data(static_cast<size_t>(cb));
    if (cb > 0 && readPrefixData(pArea, pAttr->wPacket, 0, data.data(), cb) != cb)
        return true;   // a packet that cannot be read whole makes no control
    CAXControl* p = pList->AddControlFromData(data.data(), data.size());
    if (p == nullptr)
        return true;
    p->m_wPacket = pAttr->wPacket;
    // The control keeps the address of the caller's attribute, so whoever passes a short-lived
    // attribute must clear this pointer afterwards, as BoxAxAttachFromFamily does.
    p->m_pPrivate = pAttr;
    pAttr->pControl = p;
    // Must follow the assignment of pControl, because BoxAxHideControl does nothing without it.
    if (pList->m_fDesignMode)
        BoxAxHideControl(pAttr);
    return true;
}

void BoxAxAttachFromFamily(const BOXOPAQUEFAMILY& family)
{
    if (!family.fHasOverride || g_eng.pPfxCur == nullptr || g_eng.pPfxCur->pControls == nullptr)
        return;
    if (family.over.size() < 2 || family.overIds.size() > 1)
        throw CQuillmarkException(kErrDamaged);
    AXCONTROLATTR attr{};
    (void)BoxAxReadAttribute(family.over, family.overIds, g_eng.pPfxCur->pControls, &attr);
    // The control keeps the packet; the attribute read here is a reading's copy.
    if (attr.pControl != nullptr)
        attr.pControl->m_pPrivate = nullptr;
}

bool BoxAxFirstSave(AXCONTROLATTR* pAttr)
{
    if (pAttr->pControl == nullptr)
        return false;
    g_boxAxSave.fWriteFailed = FALSE;
    SAVETARGET t{0, true, false};
    (void)pAttr->pControl->Save(WriteState, &t);
    // A partly written new packet is deleted, and the attribute keeps its former packet id and
    // flags.
    if (!t.bWhole) {
        if (t.wPacket != 0 && PfxBoundArea() != nullptr)
            (void)deletePrefix(PfxBoundArea(), t.wPacket);
        return false;
    }
    pAttr->wPacket = t.wPacket;
    pAttr->wFlags = kAxAttrSaved;
    // Control and attribute must carry the same id, since BoxAxReadAttribute looks controls up by
    // packet.
    pAttr->pControl->m_wPacket = t.wPacket;
    return true;
}

bool BoxAxResave(AXCONTROLATTR* pAttr)
{
    if (pAttr->pControl == nullptr || pAttr->wPacket == 0)
        return false;
    SAVETARGET t{pAttr->wPacket, false, false};
    (void)pAttr->pControl->Save(WriteState, &t);
    // Success does not lower the flag, so one failure among several re-saves stays visible until
    // the next first save.
    if (!t.bWhole)
        g_boxAxSave.fWriteFailed = TRUE;
    return t.bWhole;
}

void BoxAxHideControl(AXCONTROLATTR* pAttr)
{
    if (pAttr->pControl == nullptr)
        return;
    pAttr->pControl->HideControl();
    std::copy(std::begin(kAxHiddenRect), std::end(kAxHiddenRect), pAttr->rc);
    std::copy(std::begin(kAxHiddenRect), std::end(kAxHiddenRect), pAttr->pControl->m_rc);
}

int BoxAxFireEvent(const char* pszName1, const char* pszName2, const std::vector<LONG>& args)
{
    // With 12 arguments the first 10 are passed on and the last two dropped.
    const std::vector<LONG> passed(args.begin(), args.begin() + long(std::min(args.size(), kAxEventArgsMax)));
    return ObjScriptHostRunEvent(pszName1, pszName2, passed) != 0 ? 1 : 0;
}

// axcontrol.h: the ActiveX attribute of a box: its data packet (type 56, the control's saved state
// bytes), the control of the document's control list made from it, saving a control into its
// packet, and the events a control fires.
#pragma once

#include "boxes/model/boxattrs.h"
#include "platform/win/wintypes.h"

#include <vector>

class CAXControl;
class CAXControlList;

inline constexpr BYTE kPfxTypeControlData = 56;
inline constexpr WORD kAxAttrSet = 0x8000;
inline constexpr WORD kAxAttrSaved = 0xC000;
inline constexpr LONG kAxHiddenRect[4] = {-10000, -10000, 100, 100};
inline constexpr size_t kAxEventArgsMax = 10;

struct AXCONTROLATTR {
    WORD wFlags;               // kAxAttrSet; kAxAttrSaved once the data went to its packet
    WORD wPacket;              // the control data packet; 0 none
    CAXControl* pControl;      // null when none
    LONG rc[4];                // the control's window; the hidden rectangle when hidden
};

// The engine's save state: the write-failed flag a re-save raises.
struct AXSAVESTATE {
    BOOL fWriteFailed;
};
extern AXSAVESTATE g_boxAxSave;

// A zeroed attribute with the hidden rectangle.
void BoxAxAttrInit(AXCONTROLATTR* pAttr);
// Reads the attribute from a box's override section (its bytes: the flags; its ids: the data
// packet) and makes the running control when the list has none for that packet: the packet read
// whole (a short read makes none), the control made from its bytes with the attribute as its
// private data, hidden in design mode. false when the section is shorter than its flags.
bool BoxAxReadAttribute(const std::vector<BYTE>& section, const std::vector<WORD>& ids, CAXControlList* pList,
                        AXCONTROLATTR* pAttr);
// The same for a block's ActiveX family, with the current document's control list (nothing
// without the family's override or a list).
void BoxAxAttachFromFamily(const BOXOPAQUEFAMILY& family);
// The first save: a new type-56 packet of the control's length written with its state; when the
// written length differs the packet id stays unset (the packet goes). true when saved.
bool BoxAxFirstSave(AXCONTROLATTR* pAttr);
// A re-save into the attribute's packet; a length that differs raises the write-failed flag.
bool BoxAxResave(AXCONTROLATTR* pAttr);
// Hides the control (the hidden rectangle); nothing without a control.
void BoxAxHideControl(AXCONTROLATTR* pAttr);
// An event of the control: at most ten arguments go to the macro server; 1 when it answered
// non-zero, else 0.
int BoxAxFireEvent(const char* pszName1, const char* pszName2, const std::vector<LONG>& args);

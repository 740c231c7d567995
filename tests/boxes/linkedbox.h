// linkedbox.h: a box code of the text with its box style packet (with or without a link target,
// for the tests of the routines that ask whether a box carries a link).
#pragma once

#include "boxes/families/families.h"
#include "boxes/model/boxcode.h"
#include "engine/codes.h"
#include "platform/maker/wds/wds.h"

#include <vector>

// The attributes written as a box style packet of the area and a box code of subgroup bSubgroup
// naming it (box number wNumber), with extraIds listed after the code's own ids; the block is
// freed.
inline std::vector<BYTE> BoxStyleCode(PFXAREA* pArea, BOXATTRS& a, BYTE bSubgroup, WORD wNumber = 0,
                                      const std::vector<WORD>& extraIds = {})
{
    a.wPacketId = BoxAttrsWritePacket(pArea, a);
    BOXCODEPARTS parts = BoxBuildCodeParts(a, wNumber);
    BoxFreeAttrs(&a);
    parts.ids.insert(parts.ids.end(), extraIds.begin(), extraIds.end());
    VARCODEDEF def{kBoxCodeGroup, bSubgroup, kVarFlagHasIds};
    def.pIds = parts.ids.data();
    def.nIds = UINT(parts.ids.size());
    def.pData = parts.data.data();
    def.cbData = UINT(parts.data.size());
    return EngVarCodeMake(def);
}

// A button box style packet in the area (a button has no counter) and a code naming it; with
// fLink its hyperlink family has a present first target.
inline std::vector<BYTE> LinkedBoxCode(PFXAREA* pArea, BYTE bSubgroup, bool fLink)
{
    BOXATTRS a{};
    BoxAttrsInit(&a, 0, -SHORT(kBoxTypeButton), nullptr);
    if (fLink) {
        a.hyperlink.bPresence = 0x01;
        a.hyperlink.bAction = 1;
        a.hyperlink.awTargets[0] = WORD(newPrefix(pArea, 40, 0, 2));
    }
    return BoxStyleCode(pArea, a, bSubgroup);
}

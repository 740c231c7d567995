// styletemplates.h: the import of a style or outline definition from the document's two
// templates (the default template in slot 0, the additional one in slot 1), by name.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <vector>

// The templates a style is looked for in, in this order.
inline constexpr int kPfxTemplateDefault = 1;
inline constexpr int kPfxTemplateSecond = 2;
// The option word of the packet update (ENGHOOKS::pfnUpdatePacketFrom) that imports a style.
inline constexpr DWORD kEdtUpdateImport = 0x10200;

// Imports the style or outline definition named pwzName (compared exactly, letter case
// included) from template nTemplate (1 the default template, 2 the additional one), an outline
// definition with its companion: the document's id, 0 when that template is not open or lacks
// the name. Names are read within their packets (at most 20 characters); a packet whose name
// has no terminator there is passed over.
[[nodiscard]] WORD PfxStyleFromTemplateFile(int nTemplate, LPCWSTR16 pwzName, int nOrder);
// Imports a style by name from the default template, else the additional one, in the document's
// own text only: 0 with the id in *pwId (0 when neither has it), or the current context kind
// when the cursor is in a sub-document (nothing done). The notices queued meanwhile are dropped;
// an imported style (not an outline definition) is refreshed once the refresh marks are set.
int PfxStyleFromTemplates(LPCWSTR16 pwzName, int nOrder, WORD* pwId);
// PfxStyleFromTemplates of a system number's name (PfxSystemNameText): the id, 0 when neither
// template has it or the cursor is in a sub-document.
[[nodiscard]] WORD PfxStyleFromTemplatesByNumber(UINT uNumber, int nOrder);
// The initial codes of open template nTemplate: the on codes of its initial-codes style (system
// style 33, found by its name); empty when the template is not open or has none.
[[nodiscard]] std::vector<BYTE> PfxTemplateInitialCodes(int nTemplate);

// templatemarks.h: the reconciliation of a document's named packets with its two templates:
// the marks, the working bit kPfxWorkMatched and the packets brought up to date from a template.
#pragma once

#include "platform/win/wintypes.h"

struct DOCSLOT;
struct PFXIDMAP;

// The options of the packet update that brings a named packet up to date from a template.
inline constexpr DWORD kPfxTemplateUpdateOptions = 0x10240;

// Over every named packet of the bound area (styles, outline definitions, box and table
// styles): with fMarkAll an unmarked one is marked (packet and cache); its working bit
// kPfxWorkMatched is cleared, then set again when it is marked and pDefault (the default
// template's map from PfxBuildTemplateNameMap) lacks it.
void PfxReconcileTemplateMarks(PFXIDMAP* pDefault, BOOL fMarkAll);
// Brings named packets up to date from the template open in pSlot through the editing layer's
// packet update (kPfxTemplateUpdateOptions, the template's character map), for those that pMap
// maps: in pass 0 those with kPfxWorkMatched, which is then cleared; in pass 1 the marked ones.
// 0, or 1 when an update failed (the others are still made).
int PfxReconcileTemplateText(PFXIDMAP* pMap, DOCSLOT* pSlot, int nPass);

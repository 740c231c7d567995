// styletree.h: the style tree packets of a document: the tree (type 92) with its companion
// (type 93) and its nodes (type 91), loaded into and saved from the styles subsystem's tree
// object (DOCPFXSTATE::pStyleTree).
#pragma once

#include "platform/win/wintypes.h"

inline constexpr BYTE kPfxTypeStyleTreeNode = 91;
inline constexpr BYTE kPfxTypeStyleTree = 92;
inline constexpr BYTE kPfxTypeStyleTreeMore = 93;
inline constexpr BYTE kStyleTreeFlags = 8;           // a new tree packet's flags
inline constexpr BYTE kStyleTreeNodeChanged = 0x04;  // a node changed since the tree was written

// At load: the old tree object goes. A document that does not keep the style tree loses its
// type-92 and type-93 packets. Otherwise, for packet 0, or when the tree is marked incomplete
// already, an empty tree is made, marked incomplete and given the unique-name counter at offset
// 1 of the given packet, which is then removed; else the tree is read from the packet
// (StyTreeRead, which marks it incomplete when the packet says so or ends early). A packet too
// short for its header leaves the tree empty and incomplete. Nothing without a bound area.
void EngLoadStyleTree(DWORD dwId);
// At save: with the style tree in use and a tree object, the type-92 packet is emptied (made
// with flags 8 when missing), the tree writes itself into it (StyTreeWrite) and every type-91
// packet loses flag 0x04; in use without an object the type-92 packet is removed; not in use, the type-92 and
// type-93 packets are. 0, or the tree writer's or the services' error (nothing cleared then).
int EngSaveStyleTree();

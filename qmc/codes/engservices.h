// engservices.h: small engine services with callers in several subsystems: making a document
// current together with the chain of sub-documents opened inside it, and decoding a prefix
// packet whole into its 61-byte form.
#pragma once

#include "platform/win/wintypes.h"

struct DOCSTATE;

// The bytes of the decoded form of a packet that PfxDecodeWholePacket answers.
inline constexpr UINT kPfxDecodedBytes = 61;

// Makes hDoc current (EngSelectDocument), then, while the document now current has a
// sub-document in the fixed entry 0 of its sub-document list, makes that one current in turn.
// Answers the state of the last document made current. When a step fails it answers null, and
// the document current before that step is current again (EngSelectDocument's own recovery). A
// null hDoc answers null with nothing changed. A chain that leads back to a document already
// made current ends there.
[[nodiscard]] DOCSTATE* EngSelectDocumentChain(DOCSTATE* hDoc);

// Reads packet wId of the area bound in the current prefix context whole (PfxReadWholePacket) and
// decodes it (TblDecodePacketBuffer) into a new kPfxDecodedBytes-byte block of the engine heap,
// which the caller frees with EngHeapFree. Null for id 0 (nothing is read), for a packet that
// cannot be read and when the block cannot be allocated. The packet's bytes are always freed.
[[nodiscard]] BYTE* PfxDecodeWholePacket(WORD wId);

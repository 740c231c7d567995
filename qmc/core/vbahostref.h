// vbahostref.h: the process-wide pointer to the macro host and the kinds of project item
// registered with it: what the macro peers (objects/vbaseams.h) read to make and register a
// document's project, apart from the application's hosting of the layer (core/vbahost.h).
#pragma once

struct IVbaHost;

// The host while it lives, else null.
inline IVbaHost* g_pVbaHost = nullptr;

// The project-item kinds registered with the host.
inline constexpr char kVbaKindDocument[] = "Document";
inline constexpr char kVbaKindGlobal[] = "GlobalMacros";

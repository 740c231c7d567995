// viewtables.h: the tables of view operations the document window makes on first use and keeps
// in the window module's state (display/vwmodule.h).
#pragma once

struct VIEWOPS;

// The screen table and the kind-20 table, or null before their first set-up.
[[nodiscard]] const VIEWOPS* VwScreenOps();
[[nodiscard]] const VIEWOPS* VwReducedOps();
// Frees the tables and the callbacks and clears the module state, so that the next set-up
// makes them again; at the engine's shutdown, and in tests. No view may use them afterwards.
void VwModuleShutdown();

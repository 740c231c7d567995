// prnstatus.h: the print-status object: the spooler access the print client's status thread
// uses to see which of its jobs a printer still holds. A CUPS printer answers through CUPS
// (cups.h; a test's double in its place); the built-in "Quillmark PDF" opens with no jobs, since
// its jobs are finished files the moment they are written.
#pragma once

#include "platform/com/comtypes.h"
#include "platform/win/wintypes.h"

// Printers opened and not closed yet; for tests that check every handle is closed.
[[nodiscard]] int PrnStatusOpenCount();

// Makes a print-status object (the interface riid of it), for the class table.
HRESULT PrnStatusObjectCreate(const IID& riid, void** ppv);

// printer.h: the current printer record (print/printerrec.h), as the print settings keep it.
#pragma once

#include "print/printerrec.h"

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// The current printer record, its resolution (PrnSettingsDpi) and orientation (the settings'
// current form) taken from the program's print settings first; tests may change the rest.
[[nodiscard]] PRNRECORD* PrnCurrentRecord();

// tempclose.h: the temporary copies' end at the main window's close.
#pragma once

// Deletes the listed copies in the order they were made, at the main window's close. A copy
// another program holds is asked about (Yes keeps it listed and goes on; No answers IDNO at once,
// the later copies untouched); a copy that is gone or cannot be deleted leaves the list. IDYES
// when the close may go on.
[[nodiscard]] int FilDeleteTempCopies();

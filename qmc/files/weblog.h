// weblog.h: the plain-text log of the HTML runs (publish, view in the browser, save as HTML,
// import). One log at a time: opened at the start of a run, written line by line, closed at its
// end. The "Create Log File" value of the "Internet" key (default 1) turns it off.
#pragma once

#include "platform/win/wintypes.h"

// The log's file name in the temporary-files folder, and its first line.
inline constexpr char kWebLogFileName[] = "qm10html.log";
inline constexpr char kWebLogHeader[] = "---- Quillmark 10 HTML Conversion Log File ----\r\n";
// The DWORD value of the "Internet" key that turns the log off when 0 (missing: on).
inline constexpr char kWebLogSettingValue[] = "Create Log File";

// Opens the log: when "Create Log File" is not 0, creates kWebLogFileName in the temporary-files
// folder and writes kWebLogHeader. A log already open is closed first. With the setting 0, or
// when the file cannot be made, no log is open afterwards and every line is dropped.
void WebLogOpen();
// Writes the text as it stands (no terminator added) to the open log; answers what the write
// answered (the bytes written, -1 on failure), or 0 when no log is open or the text is null.
int WebLogWrite(LPCSTR pszText);
// Closes the open log; nothing when none is open.
void WebLogClose();
// Whether a log is open (for the runs' tests and callers that build a line only to log it).
[[nodiscard]] BOOL WebLogIsOpen();

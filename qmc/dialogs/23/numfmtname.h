// numfmtname.h: the name of the current cell's number format, as the property bar's format
// button shows it.
#pragma once

#include <string>

// The name of the current table cell's number format: its format type's name from the
// number-format table (UTF-8), under the cell's own number type or else its column's; empty
// outside a table cell.
[[nodiscard]] std::string DlgCellNumberFormatName();

// wrestest.h: a small resource file for the tests of the resource library, written below the
// test's home folder.
#pragma once

#include "platform/maker/wres/resformat.h"

#include <string>
#include <vector>

// Module 0 holds 100 "Hello", 101 "" and 4034 "Größe"; module 0xFFFB holds 100 "Shared".
std::vector<RESMODULE> WresTestModules();
// Writes bytes to a file below TestHome() and answers its path.
std::string WresTestWriteFile(const std::string& strName, const std::vector<uint8_t>& bytes);

// testhome.h: every test process runs with QUILLMARK_HOME set to a fresh temporary folder of
// its own (made by the test main, removed at exit), so no test reads or writes the real
// user's settings, registry or files.
#pragma once

#include <string>

// The fresh folder QUILLMARK_HOME names for this process.
const std::string& TestHome();

// The path of the running test program, for tests that start a second process of it.
const std::string& TestProgramPath();

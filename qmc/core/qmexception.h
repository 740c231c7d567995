// qmexception.h: the program's name for the engine's exception, CQuillmarkException, whose
// type stands on the platform (platform/afx/qmexception.h) because the framework's window
// procedure and thread entry catch it.
#pragma once

#include "platform/afx/qmexception.h"

// dragtipseams.h: the drag tip that follows a ruler drag with its readout, as the ruler's mouse
// asks for it, until the drag tip is built.
#pragma once

#include "frame/dragtip.h"


// loopseams.h: the formatter's start-up step, until the formatter's own start-up lands.
#pragma once

// Loads the three code-size values that the formatter needs.
void FmtLoadCodeSizes();

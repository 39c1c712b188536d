// Running tract in the tests, on the scripted console.
#pragma once

#include <vector>

// Runs the reader on a key script and returns when the script has run out, the screen as it
// is then.
void runreader(const std::vector<int> &keys);

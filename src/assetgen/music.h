// The background music "Connected": an energetic synth track in A minor at
// 126 beats a minute, 32 bars (about 61 s), made to loop: every note, echo
// and reverb tail that runs past the end continues at the start.
#pragma once

#include "assetgen/asset.h"

namespace assetgen
{

Sound makeMusic(); // stereo, 44.1 kHz

} // namespace assetgen

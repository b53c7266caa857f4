/*
 * Runs a stereo reverb one sample pair at a time. The constructor sizes the delay lines, and
 * process then mixes both inputs to mono and derives each output channel from its own set of
 * lines. Their contents persist between calls, so samples must arrive in order.
 */
#include "assetgen/dsp.h"

namespace assetgen
{

namespace
{
constexpr size_t kCombTuning[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr size_t kAllpassTuning[4] = {556, 441, 341, 225};
constexpr size_t kStereoSpread = 23;
} // namespace

// A roomSize of 0 to 1 gives a feedback of 0.7 to 0.98, below 1 so the tail dies away.
Reverb::Reverb(float roomSize, float damping) : feedback_(0.7f + 0.28f * roomSize), damp_(damping)
{
    for (size_t c = 0; c < 2; ++c) {
        for (size_t i = 0; i < 8; ++i)
            combs_[c][i].buf.assign(kCombTuning[i] + c * kStereoSpread, 0.0f);
        for (size_t i = 0; i < 4; ++i)
            allpasses_[c][i].buf.assign(kAllpassTuning[i] + c * kStereoSpread, 0.0f);
    }
}

void Reverb::process(float inL, float inR, float &outL, float &outR)
{
    const float input = (inL + inR) * 0.015f;
    float out[2] = {0, 0};
    for (int c = 0; c < 2; ++c) {
        for (Comb &comb : combs_[c]) {
            const float y = comb.buf[comb.at];
            comb.store = y * (1 - damp_) + comb.store * damp_;
            comb.buf[comb.at] = input + comb.store * feedback_;
            if (++comb.at == comb.buf.size())
                comb.at = 0;
            out[c] += y;
        }
        // Each stage feeds the next through out[c], so the buffer must be written before out[c] is
        // replaced.
        for (Allpass &ap : allpasses_[c]) {
            const float b = ap.buf[ap.at];
            ap.buf[ap.at] = out[c] + b * 0.5f;
            if (++ap.at == ap.buf.size())
                ap.at = 0;
            out[c] = b - out[c];
        }
    }
    outL = out[0];
    outR = out[1];
}

} // namespace assetgen

/*
 * Measures a recording against the sounds it should contain. soundSegments finds where sound
 * begins and ends, and those positions can serve as guesses for fitAround, which tries fitAt at
 * each nearby offset to find the gain and the remaining error. loopError instead takes offset and
 * gain as given and checks repeated rounds, while occurrences lists the starts of sounds that may
 * overlap.
 */
#include "Analysis.h"

#include <algorithm>
#include <cmath>

std::vector<Segment> soundSegments(const Samples &out, float threshold, std::size_t minGap)
{
    std::vector<Segment> segments;
    bool open = false;
    std::size_t lastLoud = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (std::fabs(out[i]) <= threshold)
            continue;
        // With minGap 2, loud samples at 10 and 13 have two quiet ones between them: 13 - 10 > 2
        // splits there, and the old segment ends at 11.
        if (open && i - lastLoud > minGap) {
            segments.back().end = lastLoud + 1;
            open = false;
        }
        if (!open) {
            segments.push_back({i, i + 1});
            open = true;
        }
        lastLoud = i;
    }
    if (open)
        segments.back().end = lastLoud + 1;
    return segments;
}

double rms(const Samples &s, std::size_t begin, std::size_t end)
{
    end = std::min(end, s.size());
    if (begin >= end)
        return 0.0;
    double sum = 0.0;
    for (std::size_t i = begin; i < end; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(end - begin));
}

namespace
{

// The gain is the least-squares one, out * ref summed over ref squared summed. For ref {1, 2} and
// out {0.5, 1} that is 2.5 / 5 = 0.5, with nothing left over. An offset past the end, a silent ref
// or a gain not above zero keeps the error at 1.
Fit fitAt(const Samples &out, const Samples &ref, std::size_t offset, std::size_t count)
{
    Fit fit;
    fit.offset = offset;
    if (offset >= out.size())
        return fit;
    const std::size_t n = std::min({count, ref.size(), out.size() - offset});
    double cross = 0.0;
    double energy = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        cross += static_cast<double>(out[offset + i]) * ref[i];
        energy += static_cast<double>(ref[i]) * ref[i];
    }
    if (energy <= 0.0)
        return fit;
    fit.gain = cross / energy;
    if (fit.gain <= 0.0)
        return fit;
    double rest = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double d = out[offset + i] - fit.gain * ref[i];
        rest += d * d;
    }
    fit.error = std::sqrt(rest / (fit.gain * fit.gain * energy));
    return fit;
}

} // namespace

Fit fitAround(const Samples &out, const Samples &ref, std::size_t guess, std::size_t radius,
              std::size_t count)
{
    Fit best;
    // Clamped because offsets are unsigned: guess 10 with radius 64 searches 0 to 74.
    const std::size_t from = guess > radius ? guess - radius : 0;
    for (std::size_t offset = from; offset <= guess + radius; ++offset) {
        const Fit fit = fitAt(out, ref, offset, count);
        // Strictly less, so the earliest of equal fits wins, and a default Fit comes back when no
        // offset gets below error 1.
        if (fit.error < best.error)
            best = fit;
    }
    return best;
}

double loopError(const Samples &out, const Samples &ref, std::size_t offset, double gain, std::size_t begin,
                 std::size_t end)
{
    end = std::min(end, out.size());
    if (ref.empty() || begin >= end || begin < offset)
        return 1.0;
    double rest = 0.0;
    double wanted = 0.0;
    for (std::size_t t = begin; t < end; ++t) {
        // With offset 100 and a ref of 50 samples, t = 170 is compared with ref[20]. The check
        // above rules out t < offset, which would wrap around.
        const double expected = gain * ref[(t - offset) % ref.size()];
        const double d = out[t] - expected;
        rest += d * d;
        wanted += expected * expected;
    }
    return wanted > 0.0 ? std::sqrt(rest / wanted) : 1.0;
}

std::vector<Occurrence> occurrences(const Samples &out, const Samples &ref, std::size_t begin,
                                    std::size_t end, double minGain)
{
    double energy = 0.0;
    for (float x : ref)
        energy += static_cast<double>(x) * x;
    std::vector<Occurrence> found;
    end = std::min(end, out.size());
    for (std::size_t offset = begin; offset < end; ++offset) {
        const std::size_t n = std::min(ref.size(), out.size() - offset);
        double cross = 0.0;
        for (std::size_t i = 0; i < n; ++i)
            cross += static_cast<double>(out[offset + i]) * ref[i];
        // Divides by the energy of the whole ref, so a copy cut off by the recording's end shows a
        // smaller gain; copies at one offset add up.
        const double gain = cross / energy;
        if (gain > minGain)
            found.push_back({offset, gain});
    }
    return found;
}

/*
 * Repacks an uncompressed true-colour TGA in memory. The header decides whether the file
 * qualifies; if so, the bytes before the pixels are copied, the type byte is changed, the rows are
 * packed one after another onto the same output, and whatever follows the pixels is appended.
 */
#include "assetgen/tga_rle.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace assetgen
{

namespace
{

constexpr std::size_t headerBytes = 18;
// A packet's low seven bits hold its count less one, so 128 pixels is the most it can carry.
constexpr std::size_t longestPacket = 128;

bool samePixel(const std::uint8_t *a, const std::uint8_t *b, std::size_t bytes)
{
    return std::memcmp(a, b, bytes) == 0;
}

// One scan line: a repeat packet for two or more equal pixels in a row, raw
// packets for what lies between.
void packLine(const std::uint8_t *line, std::size_t width, std::size_t bytes, std::vector<std::uint8_t> &out)
{
    std::size_t x = 0;
    while (x < width) {
        std::size_t run = 1;
        while (x + run < width && run < longestPacket &&
               samePixel(line + x * bytes, line + (x + run) * bytes, bytes))
            ++run;
        if (run >= 2) {
            // The high bit marks a repeat, followed by a single pixel: five equal pixels give 0x84
            // and that pixel.
            out.push_back(static_cast<std::uint8_t>(0x80 | (run - 1)));
            out.insert(out.end(), line + x * bytes, line + (x + 1) * bytes);
            x += run;
            continue;
        }
        // The raw packet stops before a pixel that equals its successor, leaving the pair for a
        // repeat. For A B C C it takes A and B, writes count byte 1, and the next round packs the
        // two Cs.
        std::size_t raw = 1;
        while (x + raw < width && raw < longestPacket &&
               !(x + raw + 1 < width &&
                 samePixel(line + (x + raw) * bytes, line + (x + raw + 1) * bytes, bytes)))
            ++raw;
        out.push_back(static_cast<std::uint8_t>(raw - 1));
        out.insert(out.end(), line + x * bytes, line + (x + raw) * bytes);
        x += raw;
    }
}

} // namespace

std::vector<std::uint8_t> runLengthTga(const std::vector<std::uint8_t> &plain)
{
    if (plain.size() < headerBytes)
        return plain;
    const std::size_t idLength = plain[0];
    const bool colourMap = plain[1] != 0;
    // Sizes are stored low byte first: 0 and 2 make 512.
    const std::size_t width = plain[12] | std::size_t(plain[13]) << 8;
    const std::size_t height = plain[14] | std::size_t(plain[15]) << 8;
    const std::size_t bytes = plain[16] / 8;
    const std::size_t start = headerBytes + idLength;
    // The length test keeps the row reads below inside the buffer.
    if (plain[2] != 2 || colourMap || (bytes != 3 && bytes != 4) || plain[16] % 8 != 0 ||
        plain.size() < start + width * height * bytes)
        return plain;

    std::vector<std::uint8_t> packed(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(start));
    packed[2] = 10;
    for (std::size_t y = 0; y < height; ++y)
        packLine(plain.data() + start + y * width * bytes, width, bytes, packed);
    packed.insert(packed.end(), plain.begin() + static_cast<std::ptrdiff_t>(start + width * height * bytes),
                  plain.end());
    return packed;
}

} // namespace assetgen

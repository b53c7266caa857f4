#include "game/game_random.h"

#include <zlib.h>

#include <cstdlib>

namespace
{

// glibc's default generator: 128 bytes of state, as srand() would use.
alignas(std::int32_t) char state[128];

} // namespace

void seedGameRandom(std::uint32_t seed)
{
    ::initstate(seed, state, sizeof state);
}

std::uint32_t gameRandomState()
{
    return static_cast<std::uint32_t>(
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(state), sizeof state));
}

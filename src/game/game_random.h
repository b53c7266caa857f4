#pragma once

#include <cstdint>

// rand() as each game uses it. A game seeds it afresh, so that its game can
// be run again from its seed alone; the generator's state then lies in a
// buffer of ours (glibc's rand() draws from the state initstate() gives it)
// and can be read, for the checksums of a replay.
void seedGameRandom(std::uint32_t seed);
// A checksum of the generator's state: it changes with every draw.
std::uint32_t gameRandomState();

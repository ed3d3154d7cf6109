#include "randomsource.h"

#include <chrono>

float unitFloatFromBits(std::uint32_t bits)
{
    constexpr float twoToMinus24 = 1.0f / 16777216.0f;
    return static_cast<float>(bits >> 8) * twoToMinus24;
}

std::uint32_t timeOfDaySeed()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return seedForTime(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

std::uint32_t seedForTime(std::int64_t microseconds)
{
    // The high bits folded in, so that the low 32 bits' wrap every 71 minutes does not repeat
    // a seed.
    const auto bits = static_cast<std::uint64_t>(microseconds);
    return static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32);
}

void MersenneRandom::seed(std::uint32_t value)
{
    engine_.seed(value);
}

float MersenneRandom::next()
{
    return unitFloatFromBits(static_cast<std::uint32_t>(engine_()));
}

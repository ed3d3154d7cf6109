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
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    // Fold the high bits in, so two starts within the same 71 minutes still differ.
    return static_cast<std::uint32_t>(micros) ^ static_cast<std::uint32_t>(micros >> 32);
}

void MersenneRandom::seed(std::uint32_t value)
{
    engine_.seed(value);
}

float MersenneRandom::next()
{
    return unitFloatFromBits(static_cast<std::uint32_t>(engine_()));
}

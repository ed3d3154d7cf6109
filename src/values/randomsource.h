#pragma once

#include <cstdint>
#include <random>

// Where the letter board's random numbers come from. The program seeds one from the clock;
// a test hands in its own to fix the sequence.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual void seed(std::uint32_t value) = 0;
    // Uniform single-precision value with 0 <= r < 1.
    virtual float next() = 0;
};

// 24 random bits times 2^-24: every float this gives is exactly representable and strictly
// below 1, which std::generate_canonical<float> does not promise on every standard library.
float unitFloatFromBits(std::uint32_t bits);

// A seed from the time of day, taken when it is called, to the microsecond.
std::uint32_t timeOfDaySeed();
// The seed for a moment, in microseconds since 1970: the low 32 bits with the high ones folded
// in, so that moments a multiple of 2^32 microseconds (71 minutes) apart get different seeds.
std::uint32_t seedForTime(std::int64_t microseconds);

class MersenneRandom final : public RandomSource
{
public:
    void seed(std::uint32_t value) override;
    float next() override;

private:
    std::mt19937 engine_;
};

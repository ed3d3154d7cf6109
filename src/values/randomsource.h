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

// A seed from the time of day, taken when it is called.
std::uint32_t timeOfDaySeed();

class MersenneRandom final : public RandomSource
{
public:
    void seed(std::uint32_t value) override;
    float next() override;

private:
    std::mt19937 engine_;
};

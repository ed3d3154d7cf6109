#pragma once

#include "randomsource.h"

#include <QList>

#include <stdexcept>

// Hands out a fixed sequence of draws, so a test knows which letter each tick picks.
class SequenceRandom final : public RandomSource
{
public:
    void seed(std::uint32_t value) override { lastSeed = value; }
    float next() override
    {
        if (draws.isEmpty())
            throw std::logic_error("the test gave no more random draws");
        return draws.takeFirst();
    }

    QList<float> draws;
    std::uint32_t lastSeed = 0;
};

// Deterministic noise for the generated pictures: an integer hash of the
// lattice point and a fixed seed, smoothly interpolated. Same numbers on
// every machine and every run, so builds give byte-identical pictures.
#pragma once

#include <cstdint>

class ValueNoise {
public:
    explicit ValueNoise(uint32_t seed)
        : seed_(seed)
    {}

    /// Noise in [-1, 1] at lattice point (x, y); no interpolation.
    double At(int x, int y) const;

    /// Smooth noise in [-1, 1] at (x, y) for features about `cell` units across;
    /// repeats every `period` cells so the picture can tile.
    double Smooth(double x, double y, double cell, int period) const;

private:
    uint32_t seed_;
};

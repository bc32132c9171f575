#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Engine {

// Where random numbers come from. Tests install a source that replays chosen
// values; the game uses a seeded generator.
class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    // 64 uniformly random bits.
    virtual std::uint64_t NextBits() = 0;
    // A uniform value in [0, 1], both ends included. By default built from NextBits.
    virtual float NextUnit();
};

// A 64-bit Mersenne Twister: the same seed gives the same sequence on every machine.
class SeededRandomSource : public IRandomSource {
public:
    explicit SeededRandomSource(std::uint64_t seed);
    std::uint64_t NextBits() override;

private:
    struct Generator;
    std::shared_ptr<Generator> _generator;
};

// Replays fixed unit values in a loop (for tests that need a particular roll);
// NextBits spreads the same values over 64 bits.
class ScriptedRandomSource : public IRandomSource {
public:
    explicit ScriptedRandomSource(std::vector<float> units);
    std::uint64_t NextBits() override;
    float NextUnit() override;

private:
    std::vector<float> _units;
    size_t _next = 0;
};

// The game's random numbers, from one injectable source. Main thread only.
class Random {
public:
    // Uniform in [0, 1], both ends included.
    static float Value();
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform whole number in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // A random 128-bit id as 32 lower-case hex digits.
    static std::string NewIdHex();

    // Replaces the source; nullptr goes back to a generator seeded from the system.
    static void SetSource(std::shared_ptr<IRandomSource> source);
    static void SetSeed(std::uint64_t seed);
    static IRandomSource& Source();
};

}  // namespace Platform::Engine

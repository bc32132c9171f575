/*
 * Supplies the game's random numbers through one shared, replaceable source. The static calls of
 * Random fetch that source on each draw, so installing a seed or a script affects the very next
 * number. Sources need only produce 64 raw bits; unit floats are derived from them unless a source
 * overrides that.
 */
#include "platform/engine/Random.h"

#include <random>

#include "platform/engine/Mathf.h"

namespace Platform::Engine {

namespace {

// The device yields 32 bits per call, so two calls fill the 64-bit seed.
std::uint64_t SystemSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// Returns the pointer itself by reference, so that assigning to the result swaps the source for
// all callers.
std::shared_ptr<IRandomSource>& CurrentSource() {
    static std::shared_ptr<IRandomSource> source = std::make_shared<SeededRandomSource>(SystemSeed());
    return source;
}

}  // namespace

float IRandomSource::NextUnit() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 lets 1 come out too.
    const std::uint64_t bits = NextBits() >> 40;
    // The largest 24-bit value, 16777215, gives exactly 1.
    return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

struct SeededRandomSource::Generator {
    std::mt19937_64 engine;
};

SeededRandomSource::SeededRandomSource(std::uint64_t seed) : _generator(std::make_shared<Generator>()) {
    _generator->engine.seed(seed);
}

std::uint64_t SeededRandomSource::NextBits() {
    return _generator->engine();
}

ScriptedRandomSource::ScriptedRandomSource(std::vector<float> units) : _units(std::move(units)) {
    // NextUnit indexes the list and takes a remainder by its size, so it must hold at least one
    // value.
    if (_units.empty()) {
        _units.push_back(0.0f);
    }
}

float ScriptedRandomSource::NextUnit() {
    const float value = _units[_next];
    _next = (_next + 1) % _units.size();
    return Mathf::Clamp01(value);
}

std::uint64_t ScriptedRandomSource::NextBits() {
    // The factor is 2^64 - 2048, the largest double below 2^64, so a unit of 1 still fits the
    // cast. Each call uses up one scripted value, as NextUnit does.
    return static_cast<std::uint64_t>(static_cast<double>(NextUnit()) * 18446744073709549568.0);
}

float Random::Value() {
    return Source().NextUnit();
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    // Widened before subtracting, since the distance between two ints can exceed an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Reject the top sliver of values that would make the low results more likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t bits = Source().NextBits();
    // With span 10 the limit ends in 610, a multiple of 10, and only the top few values are
    // redrawn. The cap stops a script that repeats a rejected value from looping forever; the
    // remainder still keeps the result in range.
    for (int attempt = 0; bits >= limit && attempt < 64; ++attempt) {
        bits = Source().NextBits();
    }
    return static_cast<int>(min + static_cast<std::int64_t>(bits % span));
}

std::string Random::NewIdHex() {
    static const char Digits[] = "0123456789abcdef";
    std::string id;
    id.reserve(32);
    for (int half = 0; half < 2; ++half) {
        std::uint64_t bits = Source().NextBits();
        for (int digit = 0; digit < 16; ++digit) {
            // Lowest four bits first, so bits of 0x1F start the half with "f1".
            id += Digits[bits & 0xF];
            bits >>= 4;
        }
    }
    return id;
}

void Random::SetSource(std::shared_ptr<IRandomSource> source) {
    CurrentSource() = source ? std::move(source) : std::make_shared<SeededRandomSource>(SystemSeed());
}

void Random::SetSeed(std::uint64_t seed) {
    CurrentSource() = std::make_shared<SeededRandomSource>(seed);
}

// The reference lasts only while its source is installed; fetch it again after SetSource or
// SetSeed.
IRandomSource& Random::Source() {
    return *CurrentSource();
}

}  // namespace Platform::Engine

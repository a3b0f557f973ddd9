#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace lf {

// A fingerprint of the game's state for replays: the player's level, coins, health and armor,
// the position of every car, of its views and of the enemy base (to a millimetre), and the
// random source's state. Two runs that took in the same inputs from the same start give the
// same hash frame for frame.
class StateHash {
public:
    // 16 hex digits.
    static std::string Now();

    // FNV-1a, 64 bits: small and the same on every machine.
    class Fnv {
    public:
        void Add(std::string_view bytes);
        void Add(int64_t v);
        uint64_t Value() const { return h; }
        std::string Hex() const;

    private:
        uint64_t h = 14695981039346656037ull;
    };
};

}  // namespace lf

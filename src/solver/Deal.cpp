// SPDX-License-Identifier: MIT
#include "solver/Deal.h"

#include <charconv>
#include <numeric>

#include "solver/Card.h"

namespace brimlow::solver {

// Reads and writes deal orders as comma-separated ids, and shuffles new ones. Parsing stops at the
// first bad entry and checks the count only at the end; `error` is written only on failure.
// Shuffles draw from a generator whose state advances with each draw, so successive deals from one
// generator continue a single sequence.
std::optional<std::vector<int>> ParseDeal(std::string_view text, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<std::vector<int>> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
    std::vector<int> order;
    std::uint64_t seen = 0;
    std::size_t pos = 0;
    while (true) {
        const std::size_t comma = text.find(',', pos);
        std::string_view piece = text.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
        while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
        while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
        int id = -1;
        // A minus sign is accepted here, so "-1" parses and is left to the range check; comparing
        // `end` refuses trailing text such as "12x".
        const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        if (piece.empty() || ec != std::errc{} || end != piece.data() + piece.size()) {
            return fail("entry " + std::to_string(order.size() + 1) + " is not a number: \"" + std::string(piece) + "\"");
        }
        if (id < 0 || id >= CARD_COUNT) return fail("card id " + std::to_string(id) + " is outside 0..51");
        // Relies on the range check above: shifting by a negative id or by 64 or more is
        // undefined.
        if (seen >> id & 1) return fail("card id " + std::to_string(id) + " appears twice");
        seen |= 1ULL << id;
        order.push_back(id);
        if (comma == std::string_view::npos) break;
        pos = comma + 1;
    }
    if (order.size() != CARD_COUNT) return fail("expected 52 card ids, found " + std::to_string(order.size()));
    return order;
}

std::string FormatDeal(const std::vector<int>& order) {
    std::string out;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(order[i]);
    }
    return out;
}

std::uint64_t DealRandom::Next() {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint32_t DealRandom::Below(std::uint32_t n) {
    // Lemire's multiply-and-reject.
    std::uint64_t m = static_cast<std::uint64_t>(static_cast<std::uint32_t>(Next())) * n;
    if (static_cast<std::uint32_t>(m) < n) {
        // This is 2^32 mod n, which is below n, so the division is needed only when the low half
        // is under n. For n = 3 it is 1: only a low half of 0 is drawn again.
        const std::uint32_t threshold = (0u - n) % n;
        while (static_cast<std::uint32_t>(m) < threshold) m = static_cast<std::uint64_t>(static_cast<std::uint32_t>(Next())) * n;
    }
    return static_cast<std::uint32_t>(m >> 32);
}

std::vector<int> RandomDeal(DealRandom& random) {
    std::vector<int> order(CARD_COUNT);
    std::iota(order.begin(), order.end(), 0);
    // The bound i + 1 lets a card stay in place, which a uniform shuffle needs.
    for (std::uint32_t i = CARD_COUNT - 1; i > 0; --i) std::swap(order[i], order[random.Below(i + 1)]);
    return order;
}

std::vector<int> RandomDeal(std::uint64_t seed) {
    DealRandom random(seed);
    return RandomDeal(random);
}

}  // namespace brimlow::solver

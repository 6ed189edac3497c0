// SPDX-License-Identifier: MIT
#pragma once

namespace engine {
class Engine;
}

namespace brimlow {

class KlondikeManager;

// The table is at rest: set up, no card view moving or turning, nothing playing by itself, and
// the table after the last change written.
// Cards the player holds (lifted by the keyboard) wait for the next key and are at rest.
bool TableSettled(const KlondikeManager& manager);

// Steps frames of the engine until the table is at rest; false when it is still busy after
// `limit` seconds of the engine's frame time. The driver and the tests wait the same way.
bool SettleTable(engine::Engine& engine, const KlondikeManager& manager, double limit);

}  // namespace brimlow

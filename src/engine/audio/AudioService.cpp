/*
 * Holds the one mixer pointer, unowned, in an atomic that threads may share.
 */
#include "engine/audio/AudioService.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<Mixer*> installed{nullptr};
}

void AudioService::Install(Mixer* mixer) { installed.store(mixer); }
Mixer* AudioService::Get() { return installed.load(); }

}  // namespace engine

/*
 * Maps sound names to recipe functions and keeps one built clip per name. Get looks the name up in
 * the Entries table, then fills the matching slot in the store under its mutex, so a clip is built
 * on first use and later requests return the same pointer. BuildAll runs every name through Get;
 * Make uses the table but bypasses the store.
 */
#include "content/sounds/SoundCatalogue.h"

#include <map>
#include <mutex>

#include "content/sounds/SoundClips.h"
#include "engine/audio/AudioClip.h"
#include "engine/services/Log.h"

namespace content::sounds {

namespace {

struct Store {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<engine::AudioClip>> clips;
};

// Lives until the program ends: clips outlive every runtime and scene.
Store& TheStore() {
    static Store store;
    return store;
}

const SoundCatalogue::Entry* Find(const std::string& name) {
    for (const auto& e : SoundCatalogue::Entries()) {
        if (name == e.name) return &e;
    }
    return nullptr;
}

}  // namespace

const std::vector<SoundCatalogue::Entry>& SoundCatalogue::Entries() {
    static const std::vector<Entry> entries = {
        {"ButtonClick", &ButtonClick, false},
        {"CountdownBeep", &CountdownBeep, false},
        {"CountdownGo", &CountdownGo, false},
        {"ScoreChime", &ScoreChime, false},
        {"WarningBeep", &WarningBeep, false},
        {"EndJingle", &EndJingle, false},
        {"PickupCollected", &PickupCollected, false},
        {"RepairSpawn", &RepairSpawn, false},
        {"EngineStart", &EngineStart, false},
        {"EngineLoop", &EngineLoop, true},
        {"EngineStop", &EngineStop, false},
        {"SkidLoop", &SkidLoop, true},
        {"BoostWhoosh", &BoostWhoosh, false},
        {"Jump", &Jump, false},
        {"Explosion", &Explosion, false},
        {"WaterSplash", &WaterSplash, false},
        {"CarHorn", &CarHorn, false},
        {"BoatHorn", &BoatHorn, false},
        {"TrafficCarPass", &TrafficCarPass, false},
        {"BoatMotor", &BoatMotor, false},
        {"MusicLoop", &MusicLoop, true},
    };
    return entries;
}

std::vector<std::string> SoundCatalogue::Names() {
    std::vector<std::string> names;
    for (const auto& e : Entries()) names.emplace_back(e.name);
    return names;
}

engine::AudioClip* SoundCatalogue::Get(const std::string& name) {
    const Entry* entry = Find(name);
    if (!entry) {
        engine::services::Log::Error("sounds: no sound named '" + name + "'");
        return nullptr;
    }
    Store& store = TheStore();
    // The recipe runs with the mutex held, so two threads asking for one name build it once. A
    // recipe must not call Get itself, as the mutex is not recursive.
    std::lock_guard<std::mutex> lock(store.mutex);
    auto& slot = store.clips[name];
    // A recipe that throws or returns null leaves the slot empty, and the next request tries
    // again.
    if (!slot) slot = entry->make();
    return slot.get();
}

void SoundCatalogue::BuildAll() {
    // Get locks per clip, so other threads can be served between two builds.
    for (const auto& e : Entries()) Get(e.name);
}

std::unique_ptr<engine::AudioClip> SoundCatalogue::Make(const std::string& name) {
    const Entry* entry = Find(name);
    return entry ? entry->make() : nullptr;
}

}  // namespace content::sounds

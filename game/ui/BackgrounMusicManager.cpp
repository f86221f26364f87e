/*
 * The first instance to wake registers itself and persists across scene loads; a later duplicate
 * destroys its own object before it fetches a source. The play and stop calls do nothing while
 * there is no source.
 */
#include "game/ui/BackgrounMusicManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"

namespace Tarnwick {

void BackgrounMusicManager::Awake() {
    if (_instance && _instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    audioSource = GetComponent<engine::AudioSource>();
    engine::DontDestroyOnLoad(gameObject());
}

// The comparison keeps a dying duplicate from clearing the surviving instance.
void BackgrounMusicManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void BackgrounMusicManager::PlayBGM() {
    if (audioSource && !audioSource->isPlaying()) audioSource->Play();
}

void BackgrounMusicManager::StopBGM() {
    if (audioSource) audioSource->Stop();
}

}  // namespace Tarnwick

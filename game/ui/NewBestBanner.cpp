/*
 * Takes the answer from GameManager in Awake and keeps it in _celebrated; with no manager the
 * banner is hidden and no sound plays.
 */
#include "game/ui/NewBestBanner.h"

#include "game/core/GameManager.h"
#include "game/ui/AudioManager.h"

void NewBestBanner::Awake() {
    const GameManager* manager = GameManager::Instance();
    _celebrated = manager && manager->IsNewBest();
    if (engine::GameObject* banner = Banner.Get()) banner->SetActive(_celebrated);
    if (!_celebrated) return;
    if (AudioManager* audio = AudioManager::Instance()) AudioManager::PlayAudioClip(this, audio->NewBest);
}

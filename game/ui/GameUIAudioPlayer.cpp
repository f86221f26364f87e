/*
 * Receives sound requests and plays them on the source found in Start.
 */
#include "game/ui/GameUIAudioPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/tricks/TrickContext.h"

using Tarnwick::Common;

void GameUIAudioPlayer::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    token = TrickContext::Subscribe<Tarnwick::AudioSourceMessage>(this, &GameUIAudioPlayer::handleGameMessage);
}

void GameUIAudioPlayer::OnDestroy() { TrickContext::Unsubscribe(token); }

void GameUIAudioPlayer::handleGameMessage(const Tarnwick::AudioSourceMessage& message) {
    const Tarnwick::AudioSourceMessageBody& body = message.Content();
    // A request of type None counts as an interface sound; other types are left alone.
    if (body.type != Common::AudioSourceMessageType::None && body.type != Common::AudioSourceMessageType::UI) return;
    engine::AudioSource* source = audioSource.Get();
    // A request without a clip returns before the source is touched, so a sound already playing
    // goes on.
    if (!source || !body.audioClip) return;
    source->SetClip(body.audioClip);
    source->Play();
}

/*
 * Waits a frame in a coroutine, then publishes the LoadingScreenClose button message, unless an
 * object with the loading screen tag is found.
 */
#include "content/world/LoadingScreenStandIn.h"

#include "engine/core/GameObject.h"
#include "game/core/Common.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/tricks/TrickContext.h"

namespace content::world {

void LoadingScreenStandIn::Start() { StartCoroutine(Close()); }

engine::Routine LoadingScreenStandIn::Close() {
    const engine::WaitForNextFrame nextFrame;
    co_await nextFrame;
    // Searched after the wait, so a title canvas created during the first frame still counts.
    if (engine::GameObject::FindWithTag(Tarnwick::Common::TAG_LOADINGSCREEN)) co_return;
    TrickContext::Publish(
        Tarnwick::Messages::ButtonEventMessage(this, Tarnwick::Common::ButtonType::LoadingScreenClose));
}

}  // namespace content::world

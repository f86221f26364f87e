/*
 * The StartCoolDown overloads all end in the three-argument one, which starts DoStartCoolDown and
 * keeps its handle in coolDownRoutine. That routine waits, announces, clears the chain and then
 * starts the callback. StopCoolDown can cancel it during the wait through the handle.
 */
#include "game/tricks/TrickTextBase.h"

#include <utility>

#include "game/core/Common.h"
#include "game/core/GameManager.h"
#include "game/core/messages/DisplayTextMessage.h"

using Tarnwick::Common;
using namespace Tarnwick::Messages;

// Only the handle of the latest cool-down is held; earlier ones still waiting are not reached from
// here and run to their end.
void TrickTextBase::StopCoolDown() {
    if (coolDownRoutine) StopCoroutine(coolDownRoutine);
    coolDownRoutine = {};
}

void TrickTextBase::StartCoolDown(engine::Routine callback, float timeout) {
    StartCoolDown(std::string(), timeout, std::move(callback));
}

void TrickTextBase::StartCoolDown(std::string message, engine::Routine callback) {
    StartCoolDown(std::move(message), _timeout, std::move(callback));
}

void TrickTextBase::StartCoolDown(std::string message, float timeout, engine::Routine callback) {
    coolDownRoutine = StartCoroutine(DoStartCoolDown(std::move(message), timeout, std::move(callback)));
}

// The parameters are taken by value so that the coroutine owns them during the wait, after the
// caller's variables are gone.
engine::Routine TrickTextBase::DoStartCoolDown(std::string message, float timeout, engine::Routine callback) {
    engine::WaitForSeconds wait{timeout};
    co_await wait;

    GameManager* manager = GameManager::Instance();
    // The state is read after the wait: if the run ends meanwhile, the announcement is left out
    // but the callback below still starts.
    if (manager && manager->GameState() == GameManager::GameStates::Running && !message.empty()) {
        // The detector's own word only decides whether anything is said; the display
        // always says "sweet".
        DisplayTextMessageContent content;
        content.message = CoolDownPhrase;
        content.type = DisplayTextMessageType::DisplayTextMessage;
        manager->Messenger().Publish(DisplayTextMessage(this, content));
    }

    // Clearing the total before the callback runs loses nothing, since the score routine received
    // its amount when it was created.
    TotalAmount = 0.0f;
    coolDownRoutine = {};
    if (callback.valid()) StartCoroutine(std::move(callback));
}

bool TrickTextBase::UpdatePlayer() {
    // The search by tag runs only when the held Ref is empty.
    if (!_playerCar) _playerCar = engine::GameObject::FindWithTag(Common::TAG_PLAYER);
    return static_cast<bool>(_playerCar);
}

engine::Routine TrickTextBase::AddScore(float) {
    engine::WaitForNextFrame nextFrame;
    co_await nextFrame;
}

engine::Routine TrickTextBase::AddScore(int) {
    engine::WaitForNextFrame nextFrame;
    co_await nextFrame;
}

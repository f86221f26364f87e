#pragma once
// Base of every trick detector. A detector measures its stunt and, when the stunt is
// over, starts a cool-down: a short wait at whose end "sweet" is announced (while the
// game runs) and the score routine captured when the wait began is run. Seeing the
// stunt begin again within the wait stops it, so a close chain of stunts scores once,
// for the whole chain (the measured amount stays in TotalAmount until a cool-down
// completes).

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/MonoBase.h"
#include "game/services/TextLocalizer.h"

class TrickTextBase : public MonoBase {
public:
    // Seconds of a cool-down started without an explicit time.
    static constexpr float _timeout = 0.5f;
    // What every completed cool-down announces.
    static constexpr const char* CoolDownPhrase = Tarnwick::Localization::Phrase("sweet");

    // A cool-down is pending (the one started last has neither completed nor been stopped).
    bool IsCooling() const { return static_cast<bool>(coolDownRoutine); }

    // For tests and tools: the amount of the current chain (seconds, or the detector's unit).
    float totalAmount() const { return TotalAmount; }

protected:
    // Stops the pending cool-down: no announcement, no score; TotalAmount is kept.
    void StopCoolDown();
    // Starts a cool-down without announcement. A running one is not stopped.
    void StartCoolDown(engine::Routine callback, float timeout);
    // Starts a cool-down of _timeout seconds; a non-empty message makes it announce "sweet".
    void StartCoolDown(std::string message, engine::Routine callback);
    void StartCoolDown(std::string message, float timeout, engine::Routine callback);

    // Finds the player's car again when the one held is gone; true when one is held.
    bool UpdatePlayer();

    // Score routines, created when a cool-down starts (capturing the value) and run when
    // it completes. The base versions wait one frame and do nothing else.
    virtual engine::Routine AddScore(float value);
    virtual engine::Routine AddScore(int value);

    float TotalAmount = 0.0f;
    engine::Ref<engine::GameObject> _playerCar;

private:
    engine::Routine DoStartCoolDown(std::string message, float timeout, engine::Routine callback);

    engine::Coroutine coolDownRoutine;
};

/*
 * Checks the message records and the hub that delivers them: the defaults of the bodies, the
 * sender and content a message holds, and delivery by message type. Shared TransformCopy records
 * are compared by identity, because receivers must get the very record that was sent. The hub
 * tests build their own hub, subscribe, publish and then unsubscribe with the token they were
 * given.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/core/TransformCopy.h"
#include "game/core/messages/AudioSourceMessage.h"
#include "game/core/messages/BodyPartKillMessage.h"
#include "game/core/messages/DisplayTextMessage.h"
#include "game/core/messages/DriftMessage.h"
#include "game/core/messages/GamestartMessage.h"
#include "game/core/messages/LoopTheLoopTriggerMessage.h"
#include "game/core/messages/PowerUpMessage.h"
#include "game/core/messages/ScoreMessage.h"
#include "game/core/messages/SpawnPointMessage.h"
#include "game/core/messages/SpeedMessage.h"
#include "game/core/messages/WheelsOffGroundMessage.h"
#include "game/core/messenger/GameMessengerHub.h"

using Tarnwick::Common;
using namespace Tarnwick::Messages;

namespace {

// The runtime must stay declared before sender: members are initialised in declaration order, and
// the object is created while the runtime is alive. The fixture never deletes the sender itself.
class Messages : public ::testing::Test {
protected:
    engine::Runtime runtime;
    engine::GameObject* sender = engine::GameObject::Create("sender");
};

}  // namespace

TEST_F(Messages, RecordsBuiltWithoutArgumentsAreEmpty) {
    const DisplayTextMessageContent text;
    EXPECT_EQ(text.type, DisplayTextMessageType::DisplayTextMessage);
    EXPECT_TRUE(text.message.empty());

    const Tarnwick::AudioSourceMessageBody audio;
    EXPECT_EQ(audio.type, Common::AudioSourceMessageType::None);
    EXPECT_EQ(audio.audioClip, nullptr);

    const PowerUpMessageBody powerUp;
    EXPECT_EQ(powerUp.Type, Common::PowerUpType::None);
    EXPECT_EQ(powerUp.TransformCopy, nullptr);
}

TEST_F(Messages, PowerUpBodyFromTheKindAloneCarriesNoTransform) {
    // A body made from the kind alone leaves the pointer null, so a receiver has to test it before
    // following it.
    const PowerUpMessageBody ended(Common::PowerUpType::BoostEnd);
    EXPECT_EQ(ended.Type, Common::PowerUpType::BoostEnd);
    EXPECT_EQ(ended.TransformCopy, nullptr);

    auto where = std::make_shared<TransformCopy>();
    const PowerUpMessage collected(sender, PowerUpMessageBody(Common::PowerUpType::Boost, where));
    // The very record travels, so receivers can use it as a key.
    EXPECT_EQ(collected.Content().TransformCopy, where);
}

TEST_F(Messages, WheelsOffGroundBodyWithoutPositionIsAtTheOrigin) {
    const WheelsOffGroundMessageBody body(Common::WheelOffGround::AllStart);
    EXPECT_EQ(body.messageType, Common::WheelOffGround::AllStart);
    EXPECT_EQ(body.position, glm::vec3(0.0f));

    const WheelsOffGroundMessageBody placed(Common::WheelOffGround::LeftEnd, {1.5f, -2.0f, 3.0f});
    EXPECT_EQ(placed.position, glm::vec3(1.5f, -2.0f, 3.0f));
}

TEST_F(Messages, CarryTheirSenderAndContentAndRefuseANullSender) {
    const DriftMessage drift(sender, DriftMessageBody(12.5f, Common::Drift::Display));
    EXPECT_EQ(drift.Sender(), sender);
    EXPECT_FLOAT_EQ(drift.Content().driftDistance, 12.5f);
    EXPECT_EQ(drift.Content().driftState, Common::Drift::Display);

    // The refusal comes from construction itself, before a hub is involved, and is tried with both
    // int and enum contents.
    EXPECT_THROW(SpeedMessage(nullptr, 42), std::invalid_argument);
    EXPECT_THROW(BodyPartKillMessage(nullptr, Common::BodyPartKillType::PlayerDead), std::invalid_argument);
    EXPECT_THROW(LoopTheLoopTriggerMessage(nullptr, Common::RampLoopType::LoopComplete), std::invalid_argument);
}

TEST_F(Messages, MessagesWithTheSameContentTypeReachOnlyTheirOwnReceivers) {
    // SpeedMessage, GamestartMessage and ScoreMessage all carry an int; a receiver of one
    // must never see the others.
    GameMessenger::GameMessengerHub hub;
    std::vector<int> speeds, starts;
    auto speedToken = hub.Subscribe<SpeedMessage>([&](const SpeedMessage& m) { speeds.push_back(m.Content()); });
    auto startToken =
        hub.Subscribe<GamestartMessage>([&](const GamestartMessage& m) { starts.push_back(m.Content()); });
    hub.Publish(SpeedMessage(sender, 88));
    hub.Publish(GamestartMessage(sender, 0));
    hub.Publish(ScoreMessage(sender, 50));
    // Nobody subscribes to ScoreMessage, so its 50 must turn up in neither list. The lists are
    // read straight after Publish, which means that delivery has to happen within the call.
    EXPECT_EQ(speeds, std::vector<int>{88});
    EXPECT_EQ(starts, std::vector<int>{0});
    // The handlers capture the local vectors by reference, and the hub is destroyed after them, so
    // the subscriptions end here first.
    hub.Unsubscribe(speedToken);
    hub.Unsubscribe(startToken);
}

TEST_F(Messages, SpawnPointMessageSharesItsRecord) {
    GameMessenger::GameMessengerHub hub;
    std::shared_ptr<TransformCopy> received;
    auto token = hub.Subscribe<SpawnPointMessage>([&](const SpawnPointMessage& m) { received = m.Content(); });
    auto point = std::make_shared<TransformCopy>();
    point->position = {4, 0, -7};
    hub.Publish(SpawnPointMessage(sender, point));
    // Shared pointers compare by address, so a copy with the same position (4, 0, -7) would fail.
    EXPECT_EQ(received, point);
    hub.Unsubscribe(token);
}

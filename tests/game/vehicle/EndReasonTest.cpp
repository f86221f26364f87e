// Each way a run ends names itself in the run's Reason, which the end screen's reason
// line shows: the first cause wins over the parts that fly off because of it.

#include <functional>
#include <ostream>
#include <string>

#include "CarTestScene.h"
#include "engine/ui/Text.h"
#include "game/core/messages/BodyPartMessageRemove.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/ReasonText.h"

namespace {

using namespace cartest;
using Tarnwick::Common;
using namespace Tarnwick::Messages;

class RunEnd;

struct EndCase {
    const char* name;
    std::function<void(RunEnd&)> end;  // ends the run going on in the scene
    std::string reason;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class RunEnd : public CarScene, public ::testing::WithParamInterface<EndCase> {
public:
    using CarScene::manager;
    using CarScene::runtime;
    using CarScene::Wheel;
};

TEST_P(RunEnd, TheRunEndsWithItsCauseOnTheEndScreen) {
    SpawnCar(content::car::CarTestTrack::StraightStart);
    StartRun();
    runtime.RunFor(0.3f);
    EXPECT_TRUE(manager->SessionStats.Reason.empty());
    GetParam().end(*this);
    ASSERT_TRUE(RunUntil([&] { return manager->GameState() == States::Dead; }, 12.0f)) << GetParam().name;
    runtime.RunFor(1.1f);  // the body's fallback would have come by now
    EXPECT_EQ(manager->SessionStats.Reason, GetParam().reason);

    engine::GameObject* line = engine::GameObject::Create("Reason");
    auto* text = line->AddComponent<engine::ui::Text>();
    line->AddComponent<ReasonText>();
    runtime.Frame();
    EXPECT_EQ(text->text(), GetParam().reason);
}

const EndCase kEnds[] = {
    {"PartsLost",
     [](RunEnd& scene) {
         for (int i = 0; i < 8; ++i) {
             scene.manager->Messenger().Publish(
                 BodyPartMessageRemove(scene.manager, content::car::kPartNames[static_cast<std::size_t>(i)]));
         }
     },
     EndReason::PartsLost},
    {"AxleLost",
     [](RunEnd& scene) {
         scene.Wheel("WheelFL")->transform()->SetParent(nullptr);
         scene.Wheel("WheelFR")->transform()->SetParent(nullptr);
     },
     EndReason::AxleLost},
    {"OutOfBounds",
     [](RunEnd&) { engine::GameObject::Find("Ground")->SetActive(false); },
     EndReason::OutOfBounds},
    {"StoodStill", [](RunEnd&) {}, EndReason::StoodStill},  // the car stands on the track
    {"Restarted",
     [](RunEnd& scene) {
         engine::GameObject::Create("PauseMenu")->AddComponent<Tarnwick::UI::PauseMenu>();
         scene.runtime.Frame();  // it subscribes before its first frame
         scene.manager->Messenger().Publish(ButtonEventMessage(scene.manager, Common::ButtonType::GameRestart));
     },
     EndReason::Restarted},
};

INSTANTIATE_TEST_SUITE_P(EachEnd, RunEnd, ::testing::ValuesIn(kEnds),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

}  // namespace

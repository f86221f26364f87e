#pragma once
// The pieces the interface's picture tests share: a drawn frame checked against its
// reference in tests/golden (written instead with STUNTCAR_UPDATE_GOLDEN=1, as
// scripts/update-golden does), and two turns of the car about the vertical in the air,
// which the tricks call out.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Image.h"
#include "engine/render/PngFile.h"
#include "game/core/GameManager.h"
#include "game/core/messages/WheelsOffGroundMessage.h"
#include "tests/engine/render/GoldenCompare.h"

#ifndef STUNTCAR_GOLDEN_DIR
#error "STUNTCAR_GOLDEN_DIR must name the folder of the reference pictures"
#endif

namespace uitest {

inline void ExpectPicture(const std::string& name, const engine::Image& frame) {
    ASSERT_FALSE(frame.empty()) << "no frame kept for " << name;
    const std::string path = std::string(STUNTCAR_GOLDEN_DIR) + "/" + name + ".png";
    if (std::getenv("STUNTCAR_UPDATE_GOLDEN")) {
        std::string error;
        ASSERT_TRUE(engine::PngFile::Write(path, frame, error, 9)) << error;
        return;
    }
    golden::ExpectMatchesReferenceFile(name, frame, path);
}

// Lifts the car's wheels off the ground, turns it 780 degrees about the vertical over 13
// frames and lands it.
inline void SpinTwiceInTheAir(engine::Runtime& runtime, GameManager& manager, engine::GameObject& car) {
    using Tarnwick::Common;
    using Tarnwick::Messages::WheelsOffGroundMessage;
    using Tarnwick::Messages::WheelsOffGroundMessageBody;
    manager.Messenger().Publish(WheelsOffGroundMessage(
        &manager, WheelsOffGroundMessageBody(Common::WheelOffGround::AllStart, car.transform()->position())));
    const float heading = car.transform()->eulerAngles().y;
    for (int step = 1; step <= 13; ++step) {
        car.transform()->SetEulerAngles({0.0f, heading + 60.0f * static_cast<float>(step), 0.0f});
        runtime.Frame();
    }
    manager.Messenger().Publish(WheelsOffGroundMessage(
        &manager, WheelsOffGroundMessageBody(Common::WheelOffGround::AllEnd, car.transform()->position())));
}

}  // namespace uitest

/*
 * Places the lanes' features from the shared CarTestTrack constants, so the distances promised
 * from each start hold.
 */
#include "content/car/CarTestTrack.h"

#include "content/testworld/TestScenery.h"
#include "engine/core/GameObject.h"

namespace content::car {

void BuildCarTestTrack() {
    testworld::BuildFlatGround(0.0f, glm::vec2(600.0f, 600.0f))->SetName("Ground");
    testworld::BuildJumpRamp(CarTestTrack::RampFoot, 0.0f, 5.0f, 8.0f, 1.6f)->SetName("JumpRamp");
    // The box is 1 m deep and placed by its centre, so the extra 0.5 puts its near face on
    // WallNearFaceZ.
    testworld::BuildWall({CarTestTrack::WallStart.x, 1.5f, CarTestTrack::WallNearFaceZ + 0.5f}, {12.0f, 3.0f, 1.0f})
        ->SetName("Wall");
    testworld::BuildJumpRamp(CarTestTrack::SlopeFoot, 0.0f, 1.2f, 6.0f, 0.9f)->SetName("TipSlope");
}

}  // namespace content::car

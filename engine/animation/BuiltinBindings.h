#pragma once
// The properties the engine registers itself, split by the module they belong to.
// Called once, the first time the binding registry is used.

namespace engine {

class AnimationBindings;

void RegisterTransformBindings();
void RegisterUIBindings();

}  // namespace engine

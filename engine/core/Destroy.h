#pragma once
// Removing objects. Destruction is deferred to the end of the frame (or `delay`
// seconds of game time later); destroying an object destroys its children.

namespace engine {

class Object;
class GameObject;

void Destroy(Object* object, float delaySeconds = 0.0f);
// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine

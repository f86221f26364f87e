#pragma once
// The stunt worlds of "GameScene": a template per layout file (content/world/layouts),
// each building the whole course with its ground, pieces, spawn points, traffic routes
// and sun. A layout that cannot be read is reported (file, entry, field) and the
// built-in fallback world is built instead, so the game always has a course.

#include <string>
#include <vector>

#include "content/world/WorldLayout.h"
#include "engine/core/Template.h"

class GameManager;

namespace engine {
class GameObject;
}

namespace content::world {

inline constexpr const char* kWorldRootName = "World";
inline constexpr const char* kTrafficRoutesName = "TrafficRoutes";

// The layout files of the game's worlds, in order.
std::vector<std::string> WorldLayoutPaths();
// A small complete course built into the game, for when a layout file is refused.
WorldLayout FallbackLayout();
// The four fences along the edges of `ground`, of `kind`, rising `rise` metres above the
// highest ground near them, their inner faces on the edges.
std::vector<PieceLayout> EdgeFences(const GroundLayout& ground, PieceKind kind, float rise);
// Builds the world of `layout` as a tree under a root named "World" (a template's
// builder: call it through a template, so that its components wake once it is whole).
engine::GameObject* BuildWorld(const WorldLayout& layout);
// Creates the world of `layout` in the running scene and wakes it.
engine::GameObject* InstantiateWorld(const WorldLayout& layout);
// A template that loads the file when instantiated, falling back as above.
engine::Template WorldTemplate(const std::string& layoutPath);
// Gives the manager the worlds to choose from and the power-up templates.
void AddGameWorlds(GameManager& manager);

}  // namespace content::world

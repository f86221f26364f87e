#pragma once
// Which layout a built world comes from ("Harbour", "Canyon", or "Fallback" when the
// layout file was refused). Every world's root is named "World" so that paths such as
// "/World" reach it; this component on the root tells the worlds apart (run lines).

#include <string>

#include "engine/core/Behaviour.h"

namespace content::world {

class WorldLayoutName : public engine::Behaviour {
public:
    std::string LayoutName;  // the layout's "name"; set by the world builder
};

}  // namespace content::world

#pragma once
// An event without arguments: listeners are called in the order they were added. Raised
// when a stunt text's animation has finished.

#include "engine/ui/UIEvent.h"

class StuntTextEvent : public engine::ui::UIEvent<> {};

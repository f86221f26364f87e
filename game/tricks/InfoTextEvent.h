#pragma once
// An event carrying one text. Declared beside StuntTextEvent for the panels; nothing
// raises or listens to it yet.

#include <string>

#include "engine/ui/UIEvent.h"

class InfoTextEvent : public engine::ui::UIEvent<const std::string&> {};

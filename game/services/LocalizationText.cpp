/*
 * Fetches the text component once and keeps a reference to it.
 */
#include "game/services/LocalizationText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void LocalizationText::Start() { _text = GetComponent<engine::ui::Text>(); }

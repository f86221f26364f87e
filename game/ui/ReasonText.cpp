#include "game/ui/ReasonText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"

void ReasonText::Start() {
    GameManager* manager = GameManager::Instance();
    auto* text = GetComponent<engine::ui::Text>();
    if (manager && text) text->SetText(manager->SessionStats.Reason);
}

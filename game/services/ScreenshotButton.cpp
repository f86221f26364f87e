/*
 * Connects the button's click to the manager, which is looked up at each click, so it may appear
 * later or be absent.
 */
#include "game/services/ScreenshotButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/services/ScreenshotManager.h"

void ScreenshotButton::Start() {
    auto* button = GetComponent<engine::ui::Button>();
    if (!button) return;
    button->onClick.AddListener([] {
        if (ScreenshotManager* manager = ScreenshotManager::Instance()) manager->SaveScreenshot();
    });
}

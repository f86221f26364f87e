/*
 * Formats the run's time and then refreshes the phrase that shows it.
 */
#include "game/ui/GameEndTimeText.h"

#include <cmath>
#include <cstdio>

#include "game/core/GameManager.h"
#include "game/ui/EndScreenField.h"

// Fractions are dropped and zero or negative times give "00:00". For example, 3725.9 becomes 3725,
// which is 62 minutes and 5 seconds, shown as "02:05".
std::string GameEndTimeText::Format(float seconds) {
    const long long whole = seconds > 0.0f ? static_cast<long long>(std::floor(seconds)) : 0;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", (whole / 60) % 60, whole % 60);
    return buffer;
}

void GameEndTimeText::Awake() {
    if (GameManager* manager = GameManager::Instance()) TimeText = Format(manager->GameTime());
    Tarnwick::UI::RefreshLocalizedText(*gameObject());
}

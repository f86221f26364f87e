#pragma once
// A toggle that selects one language. The toggle that is on when the scene starts
// applies its language.

#include <string>

#include "engine/core/Behaviour.h"

class LanguageToggle : public engine::Behaviour {
public:
    std::string _language;  // locale code this toggle selects ("en", "de", ...), set by the scene

    void OnToggleClick(bool on);

    void Awake() override;
    void Start() override;

private:
    int _listener = 0;
};

#pragma once
// Base of the scene's holders of localized phrase lists (accident information, kill
// reasons, water kill reasons). A holder keeps its phrases as English keys, set by the
// content, and gives each one's translation in the current language. Each kind exists
// once: a second holder of the same kind removes its own object.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace Tarnwick::Localization {

class LocalizationBase : public engine::Behaviour {
public:
    std::vector<std::string> Phrases;  // English phrase keys, in the content's order

    int Count() const { return static_cast<int>(Phrases.size()); }
    // The translation of phrase `index`; empty for an index out of range.
    std::string Text(int index) const;

protected:
    // Registers `self` in `instance` unless another holder is there, in which case it
    // destroys its own object and returns false.
    template <class T>
    static bool RegisterInstance(T*& instance, T* self);
    void DestroyDuplicate();
};

template <class T>
bool LocalizationBase::RegisterInstance(T*& instance, T* self) {
    if (instance && instance != self) {
        self->DestroyDuplicate();
        return false;
    }
    instance = self;
    return true;
}

}  // namespace Tarnwick::Localization

#pragma once
// Small reorderings and picks on lists, used by the ramp colour animator (rotation of
// its colours) and the idle timer (a random warning text).

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace Tarnwick::Extensions {

class ListExtensions {
public:
    // The element at `index` becomes the first; those before it move up one place and
    // the rest stay where they are. Throws std::out_of_range for an index outside the list.
    template <class T>
    static void MoveItemAtIndexToFront(std::vector<T>& list, int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
            throw std::out_of_range("MoveItemAtIndexToFront: index " + std::to_string(index) + " outside a list of " +
                                    std::to_string(list.size()));
        }
        const auto at = list.begin() + index;
        std::rotate(list.begin(), at, at + 1);
    }

    // The last element becomes the first and all others move up one (a rotation to the
    // right). An empty list stays empty.
    template <class T>
    static void ShiftItemsRight(std::vector<T>& list) {
        if (list.empty()) return;
        MoveItemAtIndexToFront(list, static_cast<int>(list.size()) - 1);
    }

    // An element at a uniformly random index, drawn from the game's random sequence.
    // Throws std::out_of_range for an empty list.
    template <class T>
    static T& RandomElement(std::vector<T>& list) {
        return list[RandomIndex(list.size())];
    }
    template <class T>
    static const T& RandomElement(const std::vector<T>& list) {
        return list[RandomIndex(list.size())];
    }

private:
    static std::size_t RandomIndex(std::size_t count) {
        if (count == 0) throw std::out_of_range("RandomElement: the list is empty");
        return static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(count)));
    }
};

}  // namespace Tarnwick::Extensions

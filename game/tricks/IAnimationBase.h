#pragma once
// Marks the components that are told when their animation has finished (the stunt text
// display, the outstanding banner, the live drift counter).

namespace Tarnwick::Interfaces {

class IAnimationBase {
public:
    virtual ~IAnimationBase() = default;
    virtual void OnAnimationFinished() = 0;
};

}  // namespace Tarnwick::Interfaces

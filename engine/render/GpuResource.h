#pragma once
// The backend's side of a CPU resource (mesh buffers, a texture object, a compiled
// program). The resource owns it so it is freed with the resource; a backend that is
// gone leaves it inert, and a new backend replaces it when it finds a foreign one.

#include <cstdint>
#include <memory>

namespace engine {

class GpuResource {
public:
    virtual ~GpuResource() = default;
    // Which backend instance made it; compared before use.
    std::uint64_t backendId = 0;
};

// Where a resource keeps its backend data. Mutable so const resources can be uploaded.
using GpuSlot = std::unique_ptr<GpuResource>;

}  // namespace engine

#pragma once
// The property sheets of a post-processing stack, one per shader name, made on first
// use and kept while the stack lives. A shader that is not registered is reported once
// to the crash-report log; its sheet copies the picture unchanged.

#include <map>
#include <memory>
#include <string>

#include "engine/render/PropertySheet.h"

namespace engine {

class PropertySheetFactory {
public:
    PropertySheet& Get(const std::string& shaderName);
    void Release() { _sheets.clear(); }

private:
    std::map<std::string, std::unique_ptr<PropertySheet>> _sheets;
};

}  // namespace engine

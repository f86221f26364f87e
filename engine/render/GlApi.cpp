/*
 * Defines the table of OpenGL pointers and fills it by name, gathering all the missing names
 * before reporting failure.
 */
#include "engine/render/GlApi.h"

namespace engine::gl {

Api api;

bool Load(void* (*getProcAddress)(const char*, void*), void* user, std::string& error) {
    std::string missing;
// Stringizing adds the prefix: GetError is looked up as "glGetError", and a null result joins the
// list.
#define STUNTCAR_GL_LOAD(type, name)                                                        \
    api.name = reinterpret_cast<type>(getProcAddress("gl" #name, user));                    \
    if (!api.name) missing += (missing.empty() ? "gl" : ", gl") + std::string(#name);
    STUNTCAR_GL_FUNCTIONS(STUNTCAR_GL_LOAD)
#undef STUNTCAR_GL_LOAD
    if (!missing.empty()) {
        error = "the OpenGL driver lacks " + missing;
        return false;
    }
    return true;
}

}  // namespace engine::gl

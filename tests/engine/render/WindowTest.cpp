// The window build without a display must refuse with advice, not crash or hang.

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Window.h"

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(WindowCreation, WithoutADisplayTheErrorSuggestsHeadlessAndRecord) {
    // No X11 or Wayland display to reach: SDL falls back to a display-less driver.
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    engine::WindowOptions options;
    options.width = 64;
    options.height = 48;
    std::string error;
    auto window = engine::Window::Create(options, error);
    EXPECT_EQ(window, nullptr);
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_NE(error.find("--record"), std::string::npos) << error;
}

TEST(WindowCreation, OffscreenGivesAContextOfTheAskedSize) {
    engine::WindowOptions options;
    options.width = 64;
    options.height = 48;
    options.offscreen = true;
    std::string error;
    auto window = engine::Window::Create(options, error);
    ASSERT_NE(window, nullptr) << "cannot create the offscreen OpenGL context: " << error;
    EXPECT_EQ(window->videoDriver(), "offscreen");
    EXPECT_EQ(window->drawableSize(), engine::Vector2Int(64, 48));
    EXPECT_NE(window->GetProcAddress("glClear"), nullptr);
}

}  // namespace

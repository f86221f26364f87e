#include <gtest/gtest.h>
#include "content/world/WorldLayout.h"
TEST(WorldLayout, Placeholder) { SUCCEED(); }

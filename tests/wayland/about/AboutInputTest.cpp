#include "desktop/wayland/AboutInput.h"
#include <gtest/gtest.h>
TEST(AboutInputTest, Placeholder) {}

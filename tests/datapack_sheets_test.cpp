#include <gtest/gtest.h>
TEST(DataPack, Placeholder) {}

#include <gtest/gtest.h>
#include "platform/physics.h"

#pragma once
// The tests' clock: settable, and waits advance it.

#include "core/ManualClock.h"

namespace velora::test {
using FakeClock = core::ManualClock;
}

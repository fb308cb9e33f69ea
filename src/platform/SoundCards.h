#pragma once
// What the system says about its sound cards, without opening one.

namespace velora::platform {

// True when the kernel lists a sound device that can record.
bool SoundCaptureExists();

}  // namespace velora::platform

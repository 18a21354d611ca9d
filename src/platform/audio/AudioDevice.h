#pragma once
// Where sounds go: the machine's audio output through SDL, or nowhere (the
// null device: headless runs, tests, a machine without audio). Game code
// hands over finished mono clips; it never sees SDL.
#include <memory>
#include <string>
#include <vector>

namespace octo {

// Mono samples in -1..1 at the device's sample rate.
using AudioClip = std::vector<float>;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Samples per second the clips are made for.
    virtual int SampleRate() const = 0;
    // Mixes the clip in from now, over whatever else is playing. The device
    // keeps the clip alive while it plays.
    virtual void Play(std::shared_ptr<const AudioClip> clip, float volume) = 0;
    // Whether anything is heard at all (false for the null device).
    virtual bool IsAudible() const = 0;
};

std::unique_ptr<AudioDevice> CreateNullAudio();
// The default output device, or null with the reason when there is none;
// the caller then falls back to the null device.
std::unique_ptr<AudioDevice> CreateSdlAudio(std::string& error);

} // namespace octo

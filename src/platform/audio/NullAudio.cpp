/*
 * A silent device: it drops every clip and reports itself inaudible, yet still gives a positive
 * sample rate to render at.
 */
#include "platform/audio/AudioDevice.h"

namespace octo {
namespace {

class NullAudio final : public AudioDevice {
public:
    int SampleRate() const override { return 22050; }
    void Play(std::shared_ptr<const AudioClip>, float) override {}
    bool IsAudible() const override { return false; }
};

} // namespace

std::unique_ptr<AudioDevice> CreateNullAudio() {
    return std::make_unique<NullAudio>();
}

} // namespace octo

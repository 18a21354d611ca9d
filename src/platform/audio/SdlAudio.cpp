/*
 * Plays mono float clips through SDL by summing them in a callback. Open starts the subsystem,
 * then the device, and unpauses it last; from then on SDL's audio thread calls Callback, which
 * hands its buffer to Mix. Play adds voices under the device lock, while Mix advances them and
 * drops the finished ones.
 */
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace octo {
namespace {

// Mixes the playing clips in SDL's audio thread. The voice list is touched
// only with the device locked.
class SdlAudio final : public AudioDevice {
public:
    // Closing the device first ends the callbacks, which read this object's voices. Each step is
    // skipped when Open never got that far.
    ~SdlAudio() override {
        if (_device != 0) SDL_CloseAudioDevice(_device);
        if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open(std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        _subsystem = true;
        // Without any output device, opening the default one only makes some
        // drivers complain on the console; there is nothing to play on anyway.
        if (SDL_GetNumAudioDevices(0) == 0) {
            error = std::string("no audio output device (driver ") +
                    (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "none") + ")";
            return false;
        }
        SDL_AudioSpec want{};
        want.freq = 44100;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = 1024;
        want.callback = &SdlAudio::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // Only the rate may differ from the request; SDL converts format and channels itself, so
        // Mix can count on mono floats.
        _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (_device == 0) {
            error = SDL_GetError();
            return false;
        }
        _rate = have.freq;
        // SDL opens devices paused, so no callback runs before this.
        SDL_PauseAudioDevice(_device, 0);
        return true;
    }

    int SampleRate() const override { return _rate; }
    bool IsAudible() const override { return true; }

    void Play(std::shared_ptr<const AudioClip> clip, float volume) override {
        if (!clip || clip->empty() || volume <= 0) return;
        // SDL holds this same lock around the callback, so Mix cannot run while the list changes.
        SDL_LockAudioDevice(_device);
        if (_voices.size() >= kMaxVoices) _voices.erase(_voices.begin()); // the oldest gives way
        _voices.push_back({std::move(clip), 0, volume});
        SDL_UnlockAudioDevice(_device);
    }

private:
    static constexpr size_t kMaxVoices = 12;

    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        size_t position;
        float volume;
    };

    static void Callback(void* self, Uint8* stream, int bytes) {
        static_cast<SdlAudio*>(self)->Mix(reinterpret_cast<float*>(stream),
                                          static_cast<size_t>(bytes) / sizeof(float));
    }

    void Mix(float* out, size_t count) {
        std::fill(out, out + count, 0.0f);
        for (Voice& v : _voices) {
            const AudioClip& samples = *v.clip;
            // The last stretch of a clip may be shorter than the buffer: with 1024 samples wanted
            // and 300 left, 300 are added.
            const size_t n = std::min(count, samples.size() - v.position);
            for (size_t i = 0; i < n; ++i)
                out[i] += samples[v.position + i] * v.volume;
            v.position += n;
        }
        // Dropping a voice releases its share of the clip, possibly the last one, on the audio
        // thread.
        std::erase_if(_voices, [](const Voice& v) { return v.position >= v.clip->size(); });
        // Many sounds at once bend softly instead of clipping.
        for (size_t i = 0; i < count; ++i)
            out[i] = std::tanh(out[i]);
    }

    SDL_AudioDeviceID _device = 0;
    bool _subsystem = false;
    int _rate = 44100;
    std::vector<Voice> _voices;
};

} // namespace

std::unique_ptr<AudioDevice> CreateSdlAudio(std::string& error) {
    auto audio = std::make_unique<SdlAudio>();
    if (!audio->Open(error)) return nullptr;
    return audio;
}

} // namespace octo

#include "engine/audio/sdl_audio_backend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

namespace engine {

namespace {
constexpr int kWantedRate = 48000;
constexpr int kBlockFrames = 1024;
// Without a new frame for this long, the device fades to silence.
constexpr std::uint64_t kStaleMs = 500;
std::atomic<bool> gOpen{false};
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    if (gOpen.exchange(true)) {
        error = "the sound device is already in use";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        gOpen = false;
        return nullptr;
    }
    // Float stereo in any case: SDL converts to what the device takes.
    if (Mix_OpenAudioDevice(kWantedRate, AUDIO_F32SYS, 2, kBlockFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gOpen = false;
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_F32SYS || channels != 2 ||
        rate <= 0) {
        error = "the device does not take float stereo";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gOpen = false;
        return nullptr;
    }
    auto backend = std::make_unique<SdlAudioBackend>(Key{}, rate);
    backend->lastSubmitMs_ = SDL_GetTicks64();
    Mix_HookMusic(&SdlAudioBackend::Fill, backend.get());
    return backend;
}

SdlAudioBackend::SdlAudioBackend(Key, int rate) : rate_(rate), renderer_(rate) {
    scratch_.resize(static_cast<std::size_t>(kBlockFrames) * 8);
}

SdlAudioBackend::~SdlAudioBackend() {
    // Unhooking waits for a block in progress, so the device never sees this object dead.
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOpen = false;
}

void SdlAudioBackend::Submit(std::span<const AudioVoice> voices,
                             std::span<const std::uint64_t> stopped) {
    std::lock_guard lock(mutex_);
    renderer_.Update(voices, stopped);
    lastSubmitMs_ = SDL_GetTicks64();
}

void SdlAudioBackend::Fill(void* self, std::uint8_t* stream, int bytes) {
    auto* b = static_cast<SdlAudioBackend*>(self);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    if (frames <= 0) return;
    const bool hold = SDL_GetTicks64() - b->lastSubmitMs_.load() > kStaleMs;
    std::lock_guard lock(b->mutex_);
    // The device asks for the block size it was opened with; a larger request is cut into blocks.
    const int block = static_cast<int>(b->scratch_.size() / 2);
    for (int done = 0; done < frames;) {
        const int n = std::min(block, frames - done);
        b->renderer_.Render(b->scratch_.data(), n, hold);
        std::memcpy(stream + static_cast<std::size_t>(done) * 2 * sizeof(float), b->scratch_.data(),
                    static_cast<std::size_t>(n) * 2 * sizeof(float));
        done += n;
    }
    b->framesPlayed_ += static_cast<std::uint64_t>(frames);
}

}  // namespace engine

// OpenAlBackend: the OpenAL Soft device, its sources and buffers.
#include "engine/audio/OpenAlBackend.h"

#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace engine {

namespace {
// Caps how many voices can exist at once; when all are in use, startVoice returns 0.
constexpr int maxSources = 128; // OpenAL Soft mixes 256 mono sources by default
}

// Owns the OpenAL objects. The open functions fill it step by step and may drop it halfway, so the
// destructor copes with a missing device or context.
struct OpenAlBackend::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    bool perSourceDistanceModel = false;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    // Only appended to until destruction, so a ClipId stays valid for the backend's whole life.
    std::vector<ALuint> buffers;  // ClipId - 1
    std::vector<ALuint> sources;  // VoiceId - 1
    std::vector<bool> sourceUsed; // parallel to sources
    // Voices whose source is idle and can be used again without creating another.
    std::vector<VoiceId> freeVoices;
    bool paused = false;

    ~Impl() {
        if (context) {
            // Source and buffer calls act on the current context. Sources go before buffers,
            // because OpenAL refuses to delete a buffer still attached to a source. The context is
            // then released and destroyed before its device is closed.
            alcMakeContextCurrent(context);
            if (!sources.empty()) {
                alSourceStopv(static_cast<ALsizei>(sources.size()), sources.data());
                alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
            }
            if (!buffers.empty())
                alDeleteBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    // Null attributes ask for the device's defaults. Whatever was created before a failure is left
    // for the destructor.
    bool finishContext(const ALCint* attributes) {
        context = alcCreateContext(device, attributes);
        if (!context || !alcMakeContextCurrent(context)) {
            Log::error("audio: OpenAL could not create a context");
            return false;
        }
        // With the extension, each source follows its own distance model. Without it, all share
        // the inverse model set below, and a linear cue fades like a logarithmic one.
        perSourceDistanceModel = alIsExtensionPresent("AL_EXT_source_distance_model") == AL_TRUE;
        if (perSourceDistanceModel) alEnable(AL_SOURCE_DISTANCE_MODEL);
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        return true;
    }

    // Turns a 1-based voice into its OpenAL source, or 0 if it is out of range or stopped. Voice
    // numbers are reused, so a caller must forget one after stopVoice, or it may reach a later
    // play.
    ALuint source(VoiceId voice) const {
        return voice >= 1 && voice <= sources.size() && sourceUsed[voice - 1] ? sources[voice - 1]
                                                                              : 0;
    }
};

OpenAlBackend::OpenAlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OpenAlBackend::~OpenAlBackend() = default;

std::unique_ptr<OpenAlBackend> OpenAlBackend::openDevice() {
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(nullptr);
    if (!impl->device) {
        Log::warning("audio: no OpenAL output device could be opened");
        return nullptr;
    }
    if (!impl->finishContext(nullptr)) return nullptr;
    Log::info("audio: OpenAL output on '{}'", alcGetString(impl->device, ALC_DEVICE_SPECIFIER));
    // The constructor is private, which std::make_unique cannot call.
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::openLoopback(int sampleRate) {
    // Asked of a null device because the extension is needed to open the loopback device in the
    // first place.
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        Log::warning("audio: OpenAL has no loopback output (ALC_SOFT_loopback)");
        return nullptr;
    }
    auto openLoop = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto impl = std::make_unique<Impl>();
    impl->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoop || !supported || !impl->renderSamples) {
        Log::warning("audio: OpenAL's loopback functions are missing");
        return nullptr;
    }
    impl->device = openLoop(nullptr);
    if (!impl->device || !supported(impl->device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        Log::warning("audio: OpenAL cannot render stereo float at {} Hz", sampleRate);
        return nullptr;
    }
    impl->loopback = true;
    // Key and value pairs closed by a 0. HRTF is turned off, so the output has no headphone
    // filtering.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    if (!impl->finishContext(attributes)) return nullptr;
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

// Playback on a loopback device moves forward only through this call. At 22050 Hz, 22050 frames
// are one second and fill 44100 floats.
bool OpenAlBackend::render(std::vector<float>& stereo, int frames) {
    if (!impl_->loopback || frames <= 0) return false;
    stereo.resize(static_cast<std::size_t>(frames) * 2);
    impl_->renderSamples(impl_->device, stereo.data(), frames);
    return true;
}

ClipId OpenAlBackend::createClip(const PcmClip& clip) {
    alcMakeContextCurrent(impl_->context);
    ALuint buffer = 0;
    // Clears any older error, so the check below reflects only the two calls in between.
    alGetError();
    alGenBuffers(1, &buffer);
    // OpenAL places only mono buffers in space. The size is in bytes: 1000 samples are 2000. The
    // samples are copied, so `clip` need not outlive the call.
    alBufferData(buffer, AL_FORMAT_MONO16, clip.samples.data(),
                 static_cast<ALsizei>(clip.samples.size() * sizeof(std::int16_t)), clip.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        if (buffer) alDeleteBuffers(1, &buffer);
        return 0;
    }
    impl_->buffers.push_back(buffer);
    return static_cast<ClipId>(impl_->buffers.size());
}

VoiceId OpenAlBackend::startVoice(ClipId clip, const VoiceParams& params) {
    if (clip == 0 || clip > impl_->buffers.size()) return 0;
    alcMakeContextCurrent(impl_->context);
    VoiceId voice = 0;
    // Idle sources are taken first; a new one is made only when none is free and the cap allows
    // it.
    if (!impl_->freeVoices.empty()) {
        voice = impl_->freeVoices.back();
        impl_->freeVoices.pop_back();
    } else if (impl_->sources.size() < maxSources) {
        ALuint source = 0;
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return 0;
        impl_->sources.push_back(source);
        impl_->sourceUsed.push_back(false);
        voice = static_cast<VoiceId>(impl_->sources.size());
    } else {
        return 0;
    }
    // Must be set before updateVoice, which ignores voices that are not in use. The parameters are
    // then in place before the first sample is mixed.
    impl_->sourceUsed[voice - 1] = true;
    const ALuint source = impl_->sources[voice - 1];
    alSourcei(source, AL_BUFFER, static_cast<ALint>(impl_->buffers[clip - 1]));
    updateVoice(voice, params);
    alSourcePlay(source);
    // Playing first puts the source in the paused state that setPaused(false) looks for; a source
    // not yet played would be skipped there.
    if (impl_->paused) alSourcePause(source); // it starts when the listener resumes
    return voice;
}

void OpenAlBackend::updateVoice(VoiceId voice, const VoiceParams& p) {
    const ALuint source = impl_->source(voice);
    if (!source) return;
    alSourcef(source, AL_GAIN, p.gain);
    alSourcef(source, AL_PITCH, p.pitch);
    alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    // Each branch sets the relative flag, position and rolloff factor again, because a reused
    // source still has those of its previous voice.
    if (p.spatial) {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(source, AL_POSITION, p.position.x, p.position.y, -p.position.z);
        alSourcef(source, AL_REFERENCE_DISTANCE, p.minDistance);
        alSourcef(source, AL_MAX_DISTANCE, p.maxDistance);
        alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
        // With minDistance 1 and maxDistance 25, the inverse model gives 1/4 of the gain at 4
        // metres and holds 1/25 from 25 on. The linear one gives half at 13 and silence from 25
        // on.
        if (impl_->perSourceDistanceModel)
            alSourcei(source, AL_DISTANCE_MODEL,
                      p.rolloff == Rolloff::Linear ? AL_LINEAR_DISTANCE_CLAMPED
                                                   : AL_INVERSE_DISTANCE_CLAMPED);
    } else {
        // Sitting exactly at the listener with no rolloff, the voice has neither direction nor
        // distance loss.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    }
}

void OpenAlBackend::stopVoice(VoiceId voice) {
    const ALuint source = impl_->source(voice);
    if (!source) return;
    // The source must be stopped first, as OpenAL does not allow changing the buffer of a playing
    // or paused one. A second stop returns above, so a voice cannot enter the free list twice and
    // be given to two plays.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    impl_->sourceUsed[voice - 1] = false;
    impl_->freeVoices.push_back(voice);
}

void OpenAlBackend::setPaused(bool paused) {
    // Remembered for voices started during the pause.
    impl_->paused = paused;
    for (std::size_t i = 0; i < impl_->sources.size(); ++i) {
        if (!impl_->sourceUsed[i]) continue;
        ALint state = 0;
        alGetSourcei(impl_->sources[i], AL_SOURCE_STATE, &state);
        // Only sources still playing are paused, and only paused ones resume, so a sound that had
        // already ended does not start again.
        if (paused && state == AL_PLAYING) alSourcePause(impl_->sources[i]);
        if (!paused && state == AL_PAUSED) alSourcePlay(impl_->sources[i]);
    }
}

void OpenAlBackend::setListener(const glm::vec3& position, const glm::vec3& forward,
                                const glm::vec3& up) {
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    // Forward then up, with z mirrored as for positions: an engine forward of (0, 0, 1) becomes
    // (0, 0, -1).
    const ALfloat orientation[] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

} // namespace engine

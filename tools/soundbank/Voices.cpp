// Voices: the lines, the speakers and the espeak-ng run.
#include "Voices.h"

#include "Recipes.h"

#include "engine/audio/Wav.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace soundbank {

namespace {

// Turns voice file names into sample buffers, one per name and in the same order. Each cue finds
// its text in the table below, and its prefix decides the speaker. renderVoices has the shell run
// espeak-ng for all lines in parallel, then reads each WAV back, resamples it and trims the
// silence. A line whose WAV can't be read or is empty becomes a murmur as long as its word count
// suggests. The caller decides beforehand whether speech is used.
const VoiceLine lines[] = {
    {"vorhask_looking", "Where are you hiding?"},
    {"vorhask_angry", "There you are!"},
    {"vorhask_follow", "Come back here!"},
    {"vorhask_laugh", "Ha. Ha ha ha. Ha ha."},
    {"vorhask_hearNoise", "What was that?"},
    {"vorhask_gameover_lab", "You should never have come down here."},
    {"vorhask_gameover_leg", "Now you will stay on my farm. Forever."},
    {"vorhask_gameover_pig", "Dinner time, my pretty pig."},
    {"vorhask_gameover_trans", "Sleep now. Sleep."},
    {"vk_die", "Aargh!"},
    {"vk_die_sleep", "So. Tired."},
    {"rebecca_whoareyou", "Who are you?"},
    {"rebecca_scared_vk", "He is coming! Hide!"},
    {"rebecca_scared", "Please, do not hurt me."},
    {"rebecca_eat", "Mmm. Thank you."},
    {"rebecca_cry", "I want to go home."},
    {"rebecca_tasty_apples", "Apples! I love apples."},
    {"rebecca_scream", "Aaah!"},
    {"rebecca_oink", "Oink! Oink!"},
    {"rebecca_noise", "Hmm?"},
    {"scientist_scream", "Aah! Help me!"},
    {"scientist_yes", "Yes. I can do that."},
    {"scientist_ingredients", "I need the ingredients for the cure."},
    {"scientist_go_safe", "Take her somewhere safe. I will meet you there."},
    {"scientist_door1", "Open the door, please."},
    {"scientist_door2", "I am waiting at the door."},
    {"scientist_Walkie", "This is the lab. I am on my way."},
    {"hi_police", "Police! Is anybody here?"},
    {"yes_police", "Good. That is all the proof we need."},
    {"no_police", "I see nothing wrong here."},
    {"discover_police", "What is this? Stay where you are!"},
    {"die_police", "Argh!"},
};

struct Speaker {
    const char* espeak; // voice, pitch (0-99) and words per minute
    float speed;        // resampling after speech: below 1 is slower and deeper
    float standInPitch; // Hz, for the murmur
};

// Goes by the cue's prefix. Whatever matches none gets the police voice, since those cues carry
// the role at the end, as in hi_police.
Speaker speakerOf(const std::string& cue) {
    if (cue.starts_with("vorhask_") || cue.starts_with("vk_"))
        return {"-v en+m3 -p 15 -s 125", 0.8f, 85};
    if (cue.starts_with("rebecca_")) return {"-v en+f4 -p 85 -s 160", 1.1f, 320};
    if (cue.starts_with("scientist_")) return {"-v en+m1 -p 45 -s 150", 1.0f, 130};
    return {"-v en+m4 -p 35 -s 160", 1.0f, 120}; // the police
}

Buffer toFloat(const engine::PcmClip& clip, float speed) {
    // Resampled to the bank's rate; `speed` < 1 stretches it (slower and lower).
    const double step = static_cast<double>(clip.sampleRate) / rate * speed;
    Buffer b;
    // Each step blends samples i and i + 1, so the loop must stop before the last one. At the
    // bank's own rate and speed 0.8, 1000 samples become about 1249.
    for (double pos = 0.0; pos + 1 < static_cast<double>(clip.samples.size()); pos += step) {
        const std::size_t i = static_cast<std::size_t>(pos);
        const float u = static_cast<float>(pos - static_cast<double>(i));
        b.push_back((clip.samples[i] * (1 - u) + clip.samples[i + 1] * u) / 32768.0f);
    }
    return b;
}

// Samples below 0.01 count as silence. About 9 ms are kept before the first louder sample and 18
// ms after the last, so that soft onsets and tails survive. An entirely quiet buffer keeps at most
// its last 200 samples.
void trimSilence(Buffer& b) {
    std::size_t first = 0, last = b.size();
    while (first < last && std::abs(b[first]) < 0.01f)
        ++first;
    while (last > first && std::abs(b[last - 1]) < 0.01f)
        --last;
    first = first > 200 ? first - 200 : 0;
    last = std::min(b.size(), last + 400);
    b = Buffer(b.begin() + static_cast<std::ptrdiff_t>(first),
               b.begin() + static_cast<std::ptrdiff_t>(last));
}

void radio(Buffer& b, Rng& rng) {
    Biquad hp = Biquad::highpass(450), lp = Biquad::lowpass(2800);
    // The noise joins after the tanh, so the hiss stays level through pauses in the speech.
    for (float& x : b)
        x = std::tanh(3.0f * lp(hp(x))) * 0.7f + 0.04f * rng.noise();
}

} // namespace

const VoiceLine* findVoiceLine(const std::string& cue) {
    for (const VoiceLine& l : lines)
        if (cue == l.cue) return &l;
    return nullptr;
}

bool speechAvailable() {
    return std::system("espeak-ng --version > /dev/null 2>&1") == 0;
}

// Each name must start with the six characters "voice/" and continue with a cue from the table, as
// the lookup result is used directly.
std::vector<Buffer> renderVoices(const std::vector<std::string>& files,
                                 const std::filesystem::path& scratch, bool spoken) {
    std::vector<Buffer> out(files.size());
    if (spoken && !files.empty()) {
        std::filesystem::create_directories(scratch);
        std::string script; // every line at once, in parallel
        for (const std::string& f : files) {
            const std::string cue = f.substr(6);
            script += "espeak-ng " + std::string(speakerOf(cue).espeak) + " -w '" +
                      (scratch / (cue + ".wav")).string() + "' '" + findVoiceLine(cue)->text +
                      "' & ";
        }
        // The lines run in the background, so without this the WAV files could be read below
        // before they are finished.
        script += "wait";
        if (std::system(script.c_str()) != 0)
            std::cerr << "soundbank: espeak-ng failed; the failed lines get stand-ins\n";
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string cue = files[i].substr(6);
        const Speaker who = speakerOf(cue);
        Rng rng(std::hash<std::string>{}(cue));
        engine::PcmClip clip;
        std::string error;
        if (spoken && engine::readWav((scratch / (cue + ".wav")).string(), clip, error) &&
            !clip.samples.empty()) {
            out[i] = toFloat(clip, who.speed);
            trimSilence(out[i]);
        } else {
            if (spoken) std::cerr << "soundbank: " << error << "; a stand-in is used\n";
            int words = 1;
            // Words are counted as spaces plus one: "There you are!" has 3 words and so 6
            // syllables, which at the butcher's speed of 0.8 come at 3.2 per second.
            for (const char* c = findVoiceLine(cue)->text; *c; ++c)
                words += *c == ' ';
            out[i] = mumble(rng, words * 2, who.standInPitch, who.speed * 4.0f);
        }
        // Must follow the trimming: the added hiss often exceeds the silence threshold and would
        // keep the quiet ends from being cut.
        if (cue == "scientist_Walkie") radio(out[i], rng);
    }
    return out;
}

} // namespace soundbank

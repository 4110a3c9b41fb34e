// soundbank: writes every clip the cue file names as a WAV file (mono, 22.05 kHz), made by our
// own synthesis. Voice lines are spoken by espeak-ng when it is installed (the butcher deep and
// slow, the girl high) and are a synthesised murmur otherwise. The build runs it whenever the
// cue file or the generator changes.
//
//   soundbank --cues assets/audio/cues.json --out build/soundbank [--stamp FILE] [--no-speech]
#include "Recipes.h"
#include "Voices.h"

#include "engine/audio/Wav.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <string_view>

namespace fs = std::filesystem;
using namespace soundbank;

namespace {

// "steps/wood_3" is variation 3 of "steps/wood"; a name without a number is variation 1.
std::pair<std::string, int> splitVariation(const std::string& file) {
    // Only an all-digit ending is a variation, so "voice/hi_police" stays whole. The size test
    // keeps a name ending in an underscore whole too; std::stoi would throw on the empty rest.
    const auto underscore = file.rfind('_');
    const auto slash = file.rfind('/');
    if (underscore != std::string::npos && (slash == std::string::npos || underscore > slash) &&
        underscore + 1 < file.size() &&
        file.find_first_not_of("0123456789", underscore + 1) == std::string::npos)
        return {file.substr(0, underscore), std::stoi(file.substr(underscore + 1))};
    return {file, 1};
}

std::uint64_t seedOf(const std::string& base, int variation) {
    std::uint64_t h = 1469598103934665603ull; // FNV-1a
    for (char c : base)
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    // The multiplier is odd, so two variations of one base never share a seed. The seed depends on
    // the name alone, so adding a cue leaves the other recipes' random sequences as they were.
    return h ^ (static_cast<std::uint64_t>(variation) * 0x9E3779B97F4A7C15ull);
}

bool write(const fs::path& path, Buffer b, float peak, float loop, std::string& error) {
    // A loop gets no edge fades, because they would put a dip in the seam that makeLoop has just
    // joined.
    if (loop > 0.0f)
        makeLoop(b, loop);
    else
        fadeEdges(b);
    // Comes after the cross-fade or fades, since both can change the peak.
    normalize(b, peak);
    engine::PcmClip clip;
    clip.sampleRate = rate;
    clip.samples.reserve(b.size());
    // The clamp keeps the product within 16 bits even if rounding lifts a sample past 1. A peak of
    // 0.9 is stored as 29490.
    for (float x : b)
        clip.samples.push_back(static_cast<std::int16_t>(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
    fs::create_directories(path.parent_path());
    return engine::writeWav(path.string(), clip, error);
}

} // namespace

int main(int argc, char** argv) {
    std::string cuesPath, outDir, stamp;
    bool speech = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // An option given last without its value fails the i + 1 test and is reported as an
        // unknown argument.
        if (a == "--cues" && i + 1 < argc)
            cuesPath = argv[++i];
        else if (a == "--out" && i + 1 < argc)
            outDir = argv[++i];
        else if (a == "--stamp" && i + 1 < argc)
            stamp = argv[++i];
        else if (a == "--no-speech")
            speech = false;
        else {
            std::cerr << "soundbank: unknown argument '" << a << "'\n";
            return 2;
        }
    }
    if (cuesPath.empty() || outDir.empty()) {
        std::cerr << "usage: soundbank --cues FILE --out DIR [--stamp FILE] [--no-speech]\n";
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();

    nlohmann::json root;
    try {
        std::ifstream in(cuesPath);
        if (!in) throw std::runtime_error("cannot open");
        root = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        std::cerr << "soundbank: " << cuesPath << ": " << e.what() << "\n";
        return 1;
    }
    // The set makes a file shared by several cues only once and fixes the order of work. Entries
    // of an unexpected type are skipped silently.
    std::set<std::string> files;
    if (root.contains("cues") && root["cues"].is_object())
        for (auto& [name, cue] : root["cues"].items())
            if (cue.contains("files") && cue["files"].is_array())
                for (const auto& f : cue["files"])
                    if (f.is_string()) files.insert(f.get<std::string>());

    // Every file needs a way to be made, or the bank would have holes.
    std::vector<std::string> voices;
    // All unknown names are reported before the program gives up, and no clip has been written by
    // then.
    int missing = 0;
    for (const std::string& f : files) {
        const auto [base, variation] = splitVariation(f);
        // A recipe wins over a voice line of the same name. The loop below uses the same lookup,
        // so each file is made either there or by renderVoices, not twice.
        if (recipes().contains(base)) continue;
        if (base.starts_with("voice/") && findVoiceLine(base.substr(6))) {
            voices.push_back(f);
            continue;
        }
        std::cerr << "soundbank: " << cuesPath << ": no recipe makes '" << f << "'\n";
        ++missing;
    }
    if (missing) return 1;

    std::string error;
    double seconds = 0.0;
    for (const std::string& f : files) {
        const auto [base, variation] = splitVariation(f);
        auto it = recipes().find(base);
        if (it == recipes().end()) continue;
        Rng rng(seedOf(base, variation));
        Buffer b = it->second.make(rng, variation);
        // Measured before b is moved into write, so a loop still counts the tail that its
        // cross-fade cuts off.
        seconds += static_cast<double>(b.size()) / rate;
        if (!write(fs::path(outDir) / (f + ".wav"), std::move(b), it->second.peak, it->second.loop,
                   error)) {
            std::cerr << "soundbank: " << error << "\n";
            return 1;
        }
    }

    // With --no-speech the test stops at the first operand and the shell is not started.
    const bool spoken = speech && speechAvailable();
    std::vector<Buffer> lines = renderVoices(voices, fs::path(outDir) / ".speech", spoken);
    // Relies on renderVoices returning its buffers in the order of the names.
    for (std::size_t i = 0; i < voices.size(); ++i) {
        seconds += static_cast<double>(lines[i].size()) / rate;
        if (!write(fs::path(outDir) / (voices[i] + ".wav"), std::move(lines[i]), 0.9f, 0.0f,
                   error)) {
            std::cerr << "soundbank: " << error << "\n";
            return 1;
        }
    }

    // The raw speech files have been read by now. Failing to delete them does not fail the run, as
    // the error code is dropped.
    std::error_code ignored;
    fs::remove_all(fs::path(outDir) / ".speech", ignored);
    // Reached only once every clip is written, so a run that fails earlier leaves the stamp
    // untouched.
    if (!stamp.empty()) std::ofstream(stamp) << files.size() << " clips\n";
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("soundbank: %zu clips, %.0f s of sound (%zu voice lines %s) in %.2f s\n",
                files.size(), seconds, voices.size(),
                spoken ? "spoken by espeak-ng" : "as stand-ins", took);
    return 0;
}

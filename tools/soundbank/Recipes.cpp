// Recipes: the synthesis of every sound of the bank. Each one is built from the kit in Synth.h
// with a seeded generator, so variations differ and every build makes the same bank.
#include "Recipes.h"

namespace soundbank {

namespace {

// Maps sound names such as "steps/wood" to recipes: a function that synthesises the sound, a peak
// and a loop value. Small builders layer thumps, noise, modes and saws with addAt, and larger ones
// reuse them, so a change to impactWood or latch is heard in many sounds. build() wraps the
// builders in lambdas, and recipes() builds that table on its first call; no sound is rendered
// until a recipe is called. Randomness comes from the Rng passed down, so an added or removed draw
// shifts the later draws of that generator. This declaration lets stepMetal call impactMetal
// before its definition.
Buffer impactMetal(Rng& r, float base, float decay, int partials);

// ---- footsteps

Buffer stepWood(Rng& r, float low) {
    // low multiplies the thump and the modes but not the noise: the stairs pass 0.75, which turns
    // 140 and 90 into 105 and 67.5 while the scuff stays as bright.
    Buffer b = thump(140 * low, 90 * low, 0.04f, 0.25f);
    addAt(b, noise(r, 0.12f, 0.03f, 300, 1800), 0.0f, 0.6f);
    addAt(b,
          modal({{r.range(220, 260) * low, 0.035f, 0.4f}, {r.range(500, 560) * low, 0.02f, 0.25f}}),
          0.003f);
    addAt(b, noise(r, 0.06f, 0.015f, 1500, 5000), r.range(0.03f, 0.05f), 0.15f); // heel roll
    return b;
}

Buffer stepBrick(Rng& r) {
    Buffer b = thump(110, 70, 0.025f, 0.2f);
    addAt(b, noise(r, 0.08f, 0.018f, 1500, 6000), 0.0f, 0.9f);
    // A second, weaker scrape 35 to 50 ms after the first, so the step has two contacts rather
    // than one.
    addAt(b, noise(r, 0.06f, 0.012f, 2500, 7000), r.range(0.035f, 0.05f), 0.5f);
    return b;
}

Buffer stepMetal(Rng& r) {
    // A boot on a steel plate: a dull knock and a short ring of the plate.
    Buffer b = thump(120, 80, 0.02f, 0.3f);
    // Mixed at 0.35 so that the plate's ring stays below the knock; base is redrawn for each step.
    addAt(b, impactMetal(r, r.range(380, 440), 0.12f, 4), 0.0f, 0.35f);
    addAt(b, noise(r, 0.05f, 0.01f, 2000, 7000), 0.0f, 0.4f);
    return b;
}

Buffer stepConcrete(Rng& r) {
    // Hard and dry, with grit under the sole.
    Buffer b = thump(100, 70, 0.018f, 0.18f);
    addAt(b, noise(r, 0.05f, 0.01f, 1000, 5000), 0.0f, 0.8f);
    // The grit: four very short grains scattered over the first 80 ms.
    for (int i = 0; i < 4; ++i)
        addAt(b, noise(r, 0.01f, 0.003f, 4000, 9000), r.range(0.01f, 0.08f), 0.3f);
    return b;
}

Buffer stepDirt(Rng& r) {
    Buffer b = thump(80, 50, 0.035f, 0.22f);
    addAt(b, noise(r, 0.14f, 0.04f, 200, 1500), 0.0f, 0.7f);
    for (int i = 0; i < 6; ++i)
        addAt(b, noise(r, 0.015f, 0.004f, 2500, 6000), r.range(0.02f, 0.12f), 0.15f);
    return b;
}

Buffer stepHay(Rng& r) {
    // Straw crushed underfoot: many dry crackles over a soft thud.
    Buffer b(samplesFor(0.3f), 0.0f);
    for (int i = 0; i < 24; ++i)
        addAt(b, noise(r, 0.02f, 0.004f, 2500, 9000), r.range(0.0f, 0.2f), r.range(0.15f, 0.5f));
    addAt(b, thump(70, 45, 0.04f, 0.2f), 0.0f, 0.45f);
    return b;
}

Buffer stepGrass(Rng& r) {
    Buffer b(samplesFor(0.22f), 0.0f);
    // Fewer but longer blades than the hay's straws. The latest starts at 0.14 s and ends at 0.17,
    // inside the 0.22 s buffer.
    for (int i = 0; i < 14; ++i)
        addAt(b, noise(r, 0.03f, 0.006f, 2000, 8000), r.range(0.0f, 0.14f), r.range(0.2f, 0.6f));
    addAt(b, thump(90, 60, 0.03f, 0.15f), 0.0f, 0.5f);
    return b;
}

Buffer stepWater(Rng& r, float size) {
    // size stretches both the splash and the spread of the drops: the body's splash passes 2.4, so
    // this noise lasts 0.84 s instead of 0.35.
    Buffer b = noise(r, 0.35f * size, 0.09f * size, 400, 2600, 0.012f);
    for (int i = 0; i < 5; ++i) {
        const float f0 = r.range(500, 1400), len = r.range(0.02f, 0.05f);
        Buffer c(samplesFor(len));
        for (int k = 0; k < static_cast<int>(c.size()); ++k) {
            const float t = static_cast<float>(k) / rate;
            // A drop with rising pitch: the phase f0 * t * (1 + 6t) means a frequency of f0 * (1 +
            // 12t), so 1000 Hz reaches 1600 after 0.05 s. The linear fade ends at zero, which
            // avoids a click.
            c[k] = std::sin(2 * pi * f0 * t * (1 + 6 * t)) * (1 - t / len);
        }
        addAt(b, c, r.range(0.02f, 0.2f * size), 0.25f);
    }
    addAt(b, thump(80, 50, 0.04f, 0.2f), 0.0f, 0.4f);
    return b;
}

// Steady noise whose loudness wanders at random, with a fade at both ends. Cloth, paper, drawers
// and scraping all use it with different bands.
Buffer rustle(Rng& r, float seconds, float lo = 800, float hi = 3500) {
    Buffer b = noise(r, seconds, 0.0f, lo, hi);
    float level = 0.5f, target = 0.5f;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        if (i % 400 == 0) target = r.range(0.1f, 1.0f);
        // Closes 0.4 % of the gap per sample, about 80 % of it in the 400 samples before the next
        // target. The level glides between targets instead of jumping.
        level += (target - level) * 0.004f;
        b[i] *= level;
    }
    // The points are time and gain, set as fractions of the length so that a sound of any duration
    // keeps the same outline.
    shape(b, {{0, 0}, {seconds * 0.15f, 1}, {seconds * 0.7f, 0.8f}, {seconds, 0}});
    return b;
}

Buffer hoof(Rng& r) {
    Buffer b(samplesFor(0.2f), 0.0f);
    // Two strikes 50 to 80 ms apart. The gap is drawn once, while the pitches are drawn afresh for
    // each strike.
    for (float at : {0.0f, r.range(0.05f, 0.08f)}) {
        addAt(b, modal({{r.range(850, 1000), 0.02f, 0.6f}, {r.range(1700, 2000), 0.012f, 0.3f}}),
              at);
        addAt(b, noise(r, 0.05f, 0.012f, 800, 3000), at, 0.5f);
    }
    return b;
}

// ---- impacts

Buffer bounce(const Buffer& hit, std::initializer_list<std::pair<float, float>> times) {
    // Starts from a copy and adds the same hit again at each time and gain. The repeats share the
    // first hit's pitches, as one object bouncing would.
    Buffer b = hit;
    for (auto [at, gain] : times)
        addAt(b, hit, at, gain);
    return b;
}

Buffer impactWood(Rng& r, float low = 1.0f) {
    // Here a larger low means a deeper sound, the reverse of stepWood: it divides the pitches and
    // lengthens the first mode. With low = 2 the first mode falls from 360-420 to 180-210.
    Buffer b = modal({{r.range(360, 420) / low, 0.06f * low, 0.7f},
                      {r.range(840, 920) / low, 0.04f, 0.4f},
                      {r.range(1400, 1550) / low, 0.03f, 0.2f}});
    addAt(b, noise(r, 0.04f, 0.01f, 500, 2500), 0.0f, 0.5f);
    addAt(b, thump(160 / low, 90 / low, 0.03f * low), 0.0f, 0.5f);
    return b;
}

Buffer impactMetal(Rng& r, float base, float decay, int partials) {
    Buffer b;
    // The ratios are not whole numbers, so the partials do not fuse into a musical note, as in
    // struck metal.
    const float ratios[] = {1.0f, 2.52f, 4.31f, 7.16f, 11.3f};
    // The second test keeps the index inside ratios: asking for more than 5 partials gives 5.
    // Higher ones are shorter and weaker; with decay 0.6 the second has 0.43 and half the first
    // one's gain.
    for (int i = 0; i < partials && i < 5; ++i)
        addAt(b,
              modal({{base * ratios[i] * r.range(0.97f, 1.03f), decay / (1 + 0.4f * i),
                      0.8f / (1 + i)}}),
              0.0f);
    addAt(b, noise(r, 0.03f, 0.006f, 1500, 8000), 0.0f, 0.4f);
    return b;
}

Buffer impactGlass(Rng& r, float size = 1.0f) {
    Buffer b;
    // All five modes are drawn from one wide band, so no two calls share a pitch pattern; size
    // lengthens the ring without lowering it.
    for (int i = 0; i < 5; ++i)
        addAt(b, modal({{r.range(2400, 7000), r.range(0.12f, 0.35f) * size, r.range(0.2f, 0.5f)}}),
              0);
    addAt(b, noise(r, 0.02f, 0.004f, 4000, 0), 0.0f, 0.6f);
    return b;
}

Buffer impactCeramic(Rng& r) {
    // The ranges are narrow, unlike the glass, so each piece keeps the same recognisable pitch.
    Buffer b = modal({{r.range(1100, 1250), 0.2f, 0.6f},
                      {r.range(2650, 2850), 0.15f, 0.4f},
                      {r.range(4200, 4500), 0.1f, 0.3f},
                      {r.range(5100, 5400), 0.08f, 0.2f}});
    addAt(b, noise(r, 0.02f, 0.004f, 2000, 9000), 0.0f, 0.5f);
    addAt(b, thump(200, 120, 0.02f), 0.0f, 0.4f);
    return b;
}

Buffer impactBody(Rng& r, float low = 1.0f) {
    // low deepens by division, as in impactWood, and lengthens the thump: a landing passes 1.2,
    // which turns 90 and 50 into 75 and about 42.
    Buffer b = thump(90 / low, 50 / low, 0.1f * low, 0.6f);
    addAt(b, noise(r, 0.3f, 0.08f, 0, 450), 0.0f, 0.8f);
    addAt(b, rustle(r, 0.3f), 0.02f, 0.3f);
    return b;
}

Buffer impactFlesh(Rng& r) {
    Buffer b = thump(110, 70, 0.05f, 0.3f);
    Buffer wet = noise(r, 0.2f, 0.05f, 250, 1300, 0.004f);
    // Flutters the wet noise 40 times a second between gains of 0.2 and 1.0, so that it does not
    // sound like plain hiss.
    for (int i = 0; i < static_cast<int>(wet.size()); ++i)
        wet[i] *= 0.6f + 0.4f * std::sin(2 * pi * 40.0f * i / rate);
    addAt(b, wet, 0.0f, 0.9f);
    return b;
}

// Scatters count short noise bursts over a span, for pills, rubble and sparks. Each burst lasts
// five times its decay, long enough to die away.
Buffer grains(Rng& r, int count, float seconds, float lo, float hi, float grainDecay) {
    Buffer b(samplesFor(seconds), 0.0f);
    for (int i = 0; i < count; ++i) {
        // Starts stay within the first 90 % to leave room for the last grain. The gain below also
        // falls with time, to 0.37 of its draw at that limit.
        const float at = r.range(0.0f, seconds * 0.9f);
        addAt(b, noise(r, grainDecay * 5, grainDecay, lo, hi), at,
              r.range(0.3f, 1.0f) * (1.0f - 0.7f * at / seconds));
    }
    return b;
}

// ---- breaking

Buffer breakGlass(Rng& r, float seconds) {
    Buffer b = noise(r, 0.4f, 0.08f, 2000, 0);
    for (int i = 0; i < 34; ++i) {
        // Squaring crowds the shards towards the start: a draw of 0.5 becomes 0.25, which is about
        // 0.3 s in a 1.4 s break instead of 0.6.
        const float at = std::pow(r.uniform(), 2.0f) * seconds * 0.85f;
        addAt(b, modal({{r.range(2000, 8500), r.range(0.04f, 0.18f), 1.0f}}), at,
              r.range(0.1f, 0.45f) * (1.0f - 0.6f * at / seconds));
    }
    addAt(b, thump(180, 90, 0.03f), 0.0f, 0.5f);
    return b;
}

Buffer breakWood(Rng& r, float size) {
    // size lowers and lengthens the crack by the same factor.
    Buffer b = thump(100 / size, 55 / size, 0.08f * size, 0.5f);
    for (int i = 0; i < 6; ++i)
        addAt(b, noise(r, 0.06f, 0.015f, 300, 4500), r.range(0.0f, 0.15f), r.range(0.5f, 1.0f));
    // The number of falling pieces follows size too: 3 at 0.6, 5 at 1.0, 8 at 1.6. They land over
    // a longer time for larger things, up to 0.9 * size seconds.
    for (int i = 0; i < static_cast<int>(5 * size); ++i)
        addAt(b, impactWood(r, r.range(0.6f, 1.3f)), r.range(0.2f, 0.9f * size),
              r.range(0.15f, 0.4f));
    return b;
}

// ---- creaks and doors

Buffer creak(Rng& r, float seconds, float from, float to, std::initializer_list<float> body) {
    // The value given to stickSlip moves in a straight line from one end to the other: 30 to 70
    // quickens as a door opens, 40 to 25 slows down.
    Buffer b = stickSlip(
        r, seconds, [&](float t) { return from + (to - from) * (t / seconds); }, body, 0.25f);
    shape(b, {{0, 0}, {seconds * 0.1f, 1}, {seconds * 0.8f, 0.9f}, {seconds, 0}});
    return b;
}

Buffer latch(Rng& r) {
    // Two tiny high modes and a tick of noise. Doors, padlocks, buttons and the camera shutter all
    // build on this click.
    Buffer b = modal({{r.range(2600, 3000), 0.012f, 0.6f}, {r.range(4300, 4700), 0.008f, 0.4f}});
    addAt(b, noise(r, 0.02f, 0.004f, 2000, 8000), 0.0f, 0.5f);
    return b;
}

Buffer doorClose(Rng& r) {
    Buffer b = thump(100, 60, 0.08f, 0.6f);
    addAt(b, impactWood(r, 1.5f), 0.0f, 0.8f);
    // The latch falls in 20 ms after the panel meets the frame.
    addAt(b, latch(r), 0.02f, 0.5f);
    return b;
}

Buffer metalScreech(Rng& r, float seconds) {
    // A creak that starts several times faster than the wooden ones and slows, through four
    // resonances reaching much higher.
    Buffer b = creak(r, seconds, r.range(150, 220), r.range(60, 90), {620, 1500, 2600, 3900});
    return b;
}

Buffer clank(Rng& r, float base) {
    // Uses all five partials and a long decay, so that gates and hatches ring on under the thump.
    Buffer b = impactMetal(r, base, 0.6f, 5);
    addAt(b, thump(90, 50, 0.08f), 0.0f, 0.6f);
    return b;
}

Buffer keyClicks(Rng& r) {
    Buffer b;
    // The three clicks have fixed, uneven times and fresh pitches; the faint noise below fills the
    // gaps between them.
    for (float at : {0.0f, 0.09f, 0.2f})
        addAt(b, modal({{r.range(3000, 3400), 0.01f, 0.6f}, {r.range(5000, 5600), 0.006f, 0.4f}}),
              at);
    addAt(b, noise(r, 0.18f, 0.0f, 3000, 8000), 0.02f, 0.05f);
    return b;
}

// ---- machines and weapons

Buffer shot(Rng& r) {
    Buffer b = noise(r, 0.3f, 0.035f, 0, 0, 0.0005f);
    // The boom is mixed louder than the crack. Two later noises follow, a long tail from 10 ms and
    // a weaker one from 250 ms, and the first of them stretches the shot to about 1.4 s.
    addAt(b, thump(160, 45, 0.18f, 1.0f), 0.0f, 1.2f);
    addAt(b, noise(r, 1.4f, 0.45f, 0, 1400, 0.01f), 0.01f, 0.35f); // the farm answers
    addAt(b, noise(r, 0.6f, 0.25f, 200, 700, 0.05f), 0.25f, 0.15f);
    return b;
}

Buffer engineRun(Rng& r, float seconds, float from, float to, float fadeIn, float fadeOut) {
    Buffer b = saw(seconds, [&](float t) { return from + (to - from) * (t / seconds); });
    Biquad lp = Biquad::lowpass(500);
    // Filters the saw alone; the rumble is added afterwards and keeps its own band.
    lp.process(b);
    Buffer rough = noise(r, seconds, 0.0f, 0, 300);
    // Indexes rough by the length of b, so both must be made from the same seconds.
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = 0.7f * b[i] + 0.6f * rough[i];
    // A fade of zero starts or ends at full level, and the 0.001 keeps the second point after the
    // first. The fades must fit together in seconds: 1.5 in and 0.3 out of 3.5 hold full level
    // from 1.5 to 3.2.
    shape(b, {{0, fadeIn > 0 ? 0.0f : 1.0f},
              {std::max(0.001f, fadeIn), 1},
              {seconds - fadeOut, 1},
              {seconds, fadeOut > 0 ? 0.0f : 1.0f}});
    return b;
}

Buffer siren(float seconds, bool twoTone) {
    Buffer b(samplesFor(seconds));
    float phase = 0.0f;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const float t = static_cast<float>(i) / rate;
        // Two-tone: 450 Hz in the first half of each second, 600 in the second half. Otherwise a
        // sweep once a second, from 600 at t = 0 to 1100 at t = 0.5.
        const float f = twoTone ? (std::fmod(t, 1.0f) < 0.5f ? 450.0f : 600.0f)
                                : 850.0f - 250.0f * std::cos(2 * pi * t);
        // Adding up the phase keeps the wave unbroken when the frequency changes; sin(2 * pi * f *
        // t) would jump at every switch of tone.
        phase += 2 * pi * f / rate;
        b[i] = 0.6f * std::sin(phase) + 0.25f * std::sin(3 * phase);
    }
    return b;
}

Buffer dtmf(float lo, float hi, float seconds) {
    Buffer b(samplesFor(seconds));
    for (int i = 0; i < static_cast<int>(b.size()); ++i)
        b[i] = 0.5f * (std::sin(2 * pi * lo * i / rate) + std::sin(2 * pi * hi * i / rate));
    // The tone is cut at an arbitrary point of its wave, so without these 3 ms ramps both ends
    // would click.
    fadeEdges(b, 0.003f, 0.003f);
    return b;
}

Buffer plasticClunk(Rng& r, float size) {
    // size divides the pitches, so the handset put down with 1.3 sounds larger than the one picked
    // up with 1.0.
    Buffer b =
        modal({{r.range(650, 750) / size, 0.03f, 0.6f}, {r.range(1800, 2000) / size, 0.02f, 0.3f}});
    addAt(b, thump(150 / size, 90 / size, 0.04f), 0.0f, 0.6f);
    addAt(b, noise(r, 0.05f, 0.01f, 800, 5000), 0.0f, 0.3f);
    return b;
}

Buffer whoosh(Rng& r, float seconds) {
    Buffer src = noise(r, seconds, 0.0f);
    Buffer b(src.size());
    for (int i = 0; i < static_cast<int>(src.size()); ++i) {
        const float u = static_cast<float>(i) / src.size();
        // Kept between calls on the same thread, but i = 0 passes the test below, so each call
        // replaces the filter before using it.
        static thread_local Biquad f;
        // Retunes every 64 samples rather than at each one. The centre rises from 300 to 2100 Hz
        // at mid-way and falls back, in step with the loudness.
        if (i % 64 == 0) f = Biquad::bandpass(300 + 1800 * std::sin(pi * u), 2.0f);
        b[i] = f(src[i]) * std::sin(pi * u);
    }
    return b;
}

// ---- voices and creatures

Buffer scream(Rng& r, float seconds, float pitch) {
    Buffer buzz = saw(seconds, [&](float t) {
        // Slides up from 0.75 to 1.0 of the pitch in the first 0.15 s, then sinks slowly towards
        // 0.85; the line below adds a vibrato of 3 % six times a second.
        const float glide = t < 0.15f ? 0.75f + t / 0.6f : 1.0f - 0.15f * (t / seconds);
        return pitch * glide * (1.0f + 0.03f * std::sin(2 * pi * 6.0f * t));
    });
    Buffer b = formants(buzz, 800, 1200, 2900);
    addAt(b, noise(r, seconds, 0.0f, 1000, 4000), 0.0f, 0.15f);
    // The attack is a fixed 0.06 s while the other points scale, so seconds must stay above about
    // 0.09 for them to remain in order.
    shape(b, {{0, 0}, {0.06f, 1}, {seconds * 0.7f, 0.85f}, {seconds, 0}});
    return b;
}

Buffer grunt(Rng& r, float seconds, float pitch) {
    Buffer buzz = saw(seconds, [&](float t) { return pitch * (1.1f - 0.3f * t / seconds); });
    // The noise goes in before the formants, so the hoarseness is shaped by the same throat as the
    // tone. It takes a draw for each sample.
    for (float& x : buzz)
        x += 0.7f * r.noise();
    Buffer b = formants(buzz, 480, 1100, 2400);
    // A grunt of 0.05 s is the limit: its 60 % point falls at 0.03 s, right on the end of the
    // attack.
    shape(b, {{0, 0}, {0.03f, 1}, {seconds * 0.6f, 0.7f}, {seconds, 0}});
    return b;
}

Buffer squeal(Rng& r, float seconds, float pitch, float fall) {
    Buffer buzz = saw(seconds, [&](float t) {
        const float u = t / seconds;
        // Arches 40 % up at mid-way while fall pulls the pitch down. The dying pig, 900 with fall
        // 0.7, stands at 945 half-way and ends at 270.
        return pitch * (1.0f + 0.4f * std::sin(pi * u) - fall * u) *
               (1.0f + 0.05f * std::sin(2 * pi * 9.0f * t));
    });
    Buffer b = formants(buzz, 1400, 2700, 4200);
    addAt(b, noise(r, seconds, 0.0f, 1500, 6000), 0.0f, 0.2f);
    // The attack takes 0.05 s, so seconds must exceed about 0.067; the hen's 0.07 is close to
    // that.
    shape(b, {{0, 0}, {0.05f, 1}, {seconds * 0.75f, 0.8f}, {seconds, 0}});
    return b;
}

Buffer cough(Rng& r) {
    Buffer b;
    for (float at : {0.0f, 0.32f, 0.58f}) {
        Buffer c = noise(r, 0.25f, 0.07f, 300, 2500, 0.01f);
        addAt(c, grunt(r, 0.12f, 130), 0.0f, 0.4f);
        // Uses the start time as the loss of gain: the three coughs come at 1.0, 0.68 and 0.42.
        addAt(b, c, at, 1.0f - at);
    }
    return b;
}

// ---- music

Buffer pad(float seconds, std::initializer_list<float> notes, float cutoff) {
    Buffer b(samplesFor(seconds), 0.0f);
    for (float n : notes)
        for (float detune : {0.996f, 1.004f}) {
            // Each note is two saws tuned 0.4 % down and up. At 220 Hz they lie 1.76 Hz apart, and
            // that slow beating makes the pad move.
            Buffer s = saw(seconds, [&](float) { return midi(n) * detune; });
            addAt(b, s, 0.0f, 0.2f);
        }
    // Filtered once after mixing, so the notes share one cutoff.
    Biquad lp = Biquad::lowpass(cutoff);
    lp.process(b);
    return b;
}

Buffer drone(float seconds, float note) {
    Buffer b(samplesFor(seconds));
    const float f = midi(note);
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const float t = static_cast<float>(i) / rate;
        // A root, a slightly flat fifth and a slightly sharp octave. The octave swells in and out
        // every 7.7 s, so the held sound does not stand still.
        b[i] =
            0.6f * std::sin(2 * pi * f * t) + 0.3f * std::sin(2 * pi * f * 1.498f * t) +
            0.2f * std::sin(2 * pi * f * 2.003f * t) * (0.5f + 0.5f * std::sin(2 * pi * 0.13f * t));
    }
    return b;
}

Buffer cluster(Rng& r, float seconds, float root, float rise) {
    Buffer b(samplesFor(seconds), 0.0f);
    // Semitones above the root, chosen to clash: a half step, a tritone, a major seventh and a
    // minor ninth.
    for (float step : {0.0f, 1.0f, 6.0f, 11.0f, 13.0f}) {
        // rise is the fraction gained by the end, so 0.06 finishes 6 % sharp. The pitch also
        // jitters by 0.2 % each time saw asks for it. step is copied while the rest is captured by
        // reference.
        Buffer s = saw(seconds, [&, step](float t) {
            return midi(root + step) * (1.0f + rise * t / seconds) * r.range(0.998f, 1.002f);
        });
        addAt(b, s, 0.0f, 0.15f);
    }
    Biquad lp = Biquad::lowpass(1800);
    lp.process(b);
    return b;
}

Buffer menuTrack(Rng& r, int variation) {
    // Slow minor arpeggios over a pad; the two variations walk different chords.
    const float seconds = 8.0f;
    const float chords[2][4][3] = {{{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 56, 59}},
                                   {{57, 60, 64}, {50, 53, 57}, {52, 55, 59}, {53, 57, 60}}};
    // Variations count from 1: 1 takes the first row, 2 the second, 3 the first again. A variation
    // of 0 would index -1.
    const auto& c = chords[(variation - 1) % 2];
    // The extra second holds the tail of the last pluck, which starts at 7.75 s and lasts 1.2.
    Buffer b(samplesFor(seconds + 1.0f), 0.0f);
    for (int bar = 0; bar < 4; ++bar) {
        addAt(b, pad(2.0f, {c[bar][0] - 12, c[bar][1] - 12}, 700), bar * 2.0f, 0.5f);
        for (int k = 0; k < 8; ++k) {
            // Walks up the three chord notes and lifts the last two plucks by an octave: the first
            // bar plays 57, 60, 64, 57, 60, 64, 69, 72.
            const float note = c[bar][k % 3] + (k >= 6 ? 12.0f : 0.0f);
            addAt(b, pluck(r, midi(note), 1.2f), bar * 2.0f + k * 0.25f, 0.35f);
        }
    }
    return b;
}

Buffer gameTrack(Rng& r, int variation) {
    const float seconds = 8.0f;
    Buffer b = drone(seconds + 1.0f, variation == 1 ? 33.0f : 31.0f);
    scale(b, 0.5f);
    const float notes[] = {69, 70, 75, 64, 65, 58};
    // variation rotates the starting note, so both tracks use the same six bells in a shifted
    // order: variation 1 begins on 70, variation 2 on 75.
    for (int k = 0; k < 6; ++k)
        addAt(b, fmBell(midi(notes[(k + variation) % 6]), 3.5f, 2.0f, 0.9f, 2.5f),
              k * 1.3f + r.range(0.0f, 0.3f), 0.25f);
    addAt(b, noise(r, seconds, 0.0f, 150, 500), 0.0f, 0.1f);
    return b;
}

Buffer chaseLoop(Rng& r) {
    // 150 beats a minute make 0.4 s a beat and 3.2 s for the eight; the buffer runs 0.5 s longer.
    const float beat = 60.0f / 150.0f;
    const float seconds = beat * 8;
    Buffer b(samplesFor(seconds + 0.5f), 0.0f);
    for (int i = 0; i < 8; ++i) {
        addAt(b, thump(120, 45, 0.12f, 0.4f), i * beat, 1.0f);
        // The noise tick falls half a beat after the thump.
        addAt(b, noise(r, 0.05f, 0.01f, 5000, 0), i * beat + beat / 2, 0.3f);
        for (int k = 0; k < 2; ++k) {
            // Two stabs per beat, a semitone apart. Every fourth beat moves both up another
            // semitone, from 45 and 46 to 46 and 47.
            const float note = (i % 4 == 3 ? 46.0f : 45.0f) + (k ? 1.0f : 0.0f);
            Buffer stab = saw(beat / 2, [&](float) { return midi(note + 12); });
            shape(stab, {{0, 1}, {beat / 2, 0}});
            addAt(b, stab, i * beat + k * beat / 2, 0.25f);
        }
    }
    // A held cluster with no rise, since a climbing pitch would jump each time the loop starts
    // again.
    addAt(b, cluster(r, seconds + 0.5f, 57, 0.0f), 0.0f, 0.4f);
    return b;
}

Buffer musicBox(Rng&) {
    // Our own little waltz in the music box's high register.
    const float tune[] = {76, 79, 83, 81, 79, 76, 74, 76, 79, 78, 76, 74, 72, 71, 72, 74,
                          76, 79, 83, 84, 83, 81, 79, 81, 83, 79, 76, 74, 72, 74, 76, 76};
    const float step = 0.36f;
    // 32 steps of 0.36 s are 11.52 s; two more seconds let the last bell ring.
    Buffer b(samplesFor(32 * step + 2.0f), 0.0f);
    for (int i = 0; i < 32; ++i) {
        addAt(b, fmBell(midi(tune[i]), 5.0f, 1.4f, 0.5f, 1.8f), i * step, 0.5f);
        // A bass note two octaves down on every third step gives the tune its waltz time.
        if (i % 3 == 0)
            addAt(b, fmBell(midi(tune[i] - 24), 5.0f, 0.8f, 0.6f, 1.8f), i * step, 0.25f);
    }
    return b;
}

// ---- ambience beds

Buffer wind(Rng& r, float seconds, float cutoff) {
    Buffer b = noise(r, seconds, 0.0f, 0, cutoff);
    float level = 0.5f, target = 0.5f;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        // The same wandering level as in rustle but far slower: a new target every 5000 samples,
        // with about 86 % of the gap covered by then, so it swells like gusts.
        if (i % 5000 == 0) target = r.range(0.25f, 1.0f);
        level += (target - level) * 0.0004f;
        b[i] *= level;
    }
    return b;
}

Buffer crickets(Rng& r, float seconds) {
    Buffer b(samplesFor(seconds), 0.0f);
    // Stops half a second before the end, so a group of three chirps, 0.125 s in all, always fits.
    for (float t = r.range(0.0f, 0.5f); t < seconds - 0.5f; t += r.range(0.4f, 1.1f))
        for (int k = 0; k < 3; ++k) {
            // The two tones are 10 Hz apart, close enough to be heard as one shrill note rather
            // than a chord.
            addAt(b, dtmf(4400, 4410, 0.025f), t + k * 0.05f, 0.08f);
        }
    return b;
}

Buffer ambience(Rng& r, const std::string& kind) {
    // Every bed has this length, and the loops below stop short of it so that single events are
    // not cut off. A kind that matches no name gets the barn.
    const float seconds = 9.0f;
    Buffer b;
    if (kind == "outside") {
        b = wind(r, seconds, 500);
        addAt(b, crickets(r, seconds), 0.0f, 1.0f);
    } else if (kind == "house") {
        b = noise(r, seconds, 0.0f, 0, 220);
        scale(b, 0.4f);
        addAt(b, drone(seconds, 31), 0.0f, 0.05f);
        // One creak per bed, kept away from both ends.
        addAt(b, creak(r, 0.6f, 70, 40, {300, 800}), r.range(2.0f, 6.0f), 0.15f);
    } else if (kind == "cellar") {
        b = noise(r, seconds, 0.0f, 0, 120);
        scale(b, 0.5f);
        for (float t = 0.3f; t < seconds - 0.5f; t += r.range(0.7f, 2.2f)) {
            const float f = r.range(1400, 2600);
            Buffer drip(samplesFor(0.08f));
            for (int i = 0; i < static_cast<int>(drip.size()); ++i) {
                const float u = static_cast<float>(i) / rate;
                // A drip like the water step's, but with exponential decay: the pitch is f * (1 +
                // 16u), so 2000 Hz reaches 4560 by 0.08 s, when only about 2 % of the level is
                // left.
                drip[i] = std::sin(2 * pi * f * u * (1 + 8 * u)) * std::exp(-u / 0.02f);
            }
            addAt(b, drip, t, 0.12f);
        }
    } else if (kind == "bunker") {
        // Underground: the ventilation's rush, the mains hum of the lights and now and then
        // a tick of the ducts cooling.
        b = noise(r, seconds, 0.0f, 60, 400);
        scale(b, 0.35f);
        Buffer hum(samplesFor(seconds));
        for (int i = 0; i < static_cast<int>(hum.size()); ++i) {
            const float t = static_cast<float>(i) / rate;
            // 50 Hz with its second and third harmonic, each weaker than the one before.
            hum[i] = 0.6f * std::sin(2 * pi * 50 * t) + 0.3f * std::sin(2 * pi * 100 * t) +
                     0.12f * std::sin(2 * pi * 150 * t);
        }
        addAt(b, hum, 0.0f, 0.25f);
        addAt(b, drone(seconds, 26), 0.0f, 0.08f);
        for (float t = r.range(0.5f, 1.5f); t < seconds - 0.5f; t += r.range(1.5f, 3.5f))
            addAt(b, impactMetal(r, r.range(900, 1300), 0.05f, 3), t, 0.05f);
    } else if (kind == "lab") {
        // Machines: a higher electric whine that beats slowly, fridges, bubbling glass and a
        // monitor's beep.
        b = noise(r, seconds, 0.0f, 100, 900);
        scale(b, 0.2f);
        Buffer whine(samplesFor(seconds));
        for (int i = 0; i < static_cast<int>(whine.size()); ++i) {
            const float t = static_cast<float>(i) / rate;
            // The high 1187 Hz part swells and fades every 4 s, while the two low ones stay
            // constant.
            whine[i] =
                0.5f * std::sin(2 * pi * 120 * t) + 0.25f * std::sin(2 * pi * 240.7f * t) +
                0.12f * std::sin(2 * pi * 1187 * t) * (0.5f + 0.5f * std::sin(2 * pi * 0.25f * t));
        }
        addAt(b, whine, 0.0f, 0.2f);
        for (float t = r.range(0.2f, 0.8f); t < seconds - 0.3f; t += r.range(0.15f, 0.6f)) {
            const float f = r.range(300, 700);
            Buffer bubble(samplesFor(0.05f));
            for (int i = 0; i < static_cast<int>(bubble.size()); ++i) {
                const float u = static_cast<float>(i) / rate;
                bubble[i] = std::sin(2 * pi * f * u * (1 + 12 * u)) * std::exp(-u / 0.015f);
            }
            addAt(b, bubble, t, 0.06f);
        }
        // The monitor is the regular one: fixed beeps at 1, 3, 5 and 7 s, where the bubbles above
        // come at random gaps.
        for (float t = 1.0f; t < seconds - 0.3f; t += 2.0f)
            addAt(b, fmBell(1760, 1.0f, 0.2f, 0.05f, 0.12f), t, 0.05f);
    } else if (kind == "attic") {
        // Under the roof: the wind on the tiles, the rafters settling and a loose slate that
        // knocks now and then.
        b = wind(r, seconds, 320);
        scale(b, 0.8f);
        addAt(b, drone(seconds, 29), 0.0f, 0.04f);
        // A creak starts by 7.5 s at the latest and lasts at most 1.1, so it ends inside the bed.
        for (int i = 0; i < 3; ++i)
            addAt(b, creak(r, r.range(0.5f, 1.1f), r.range(45, 70), r.range(25, 45), {220, 520}),
                  r.range(0.5f, seconds - 1.5f), 0.14f);
        for (float t = r.range(1.0f, 2.5f); t < seconds - 0.5f; t += r.range(2.5f, 4.0f))
            addAt(b, impactWood(r, 0.7f), t, 0.05f);
    } else if (kind == "garage") {
        // Concrete and tin: the tube light's buzz, the old car's metal ticking as it cools and
        // an oil drip into a pan.
        b = noise(r, seconds, 0.0f, 40, 260);
        scale(b, 0.3f);
        Buffer buzz(samplesFor(seconds));
        for (int i = 0; i < static_cast<int>(buzz.size()); ++i) {
            const float t = static_cast<float>(i) / rate;
            // Only the weakest harmonic flutters, seven times a second, so the buzz seems to
            // flicker without pumping.
            buzz[i] = 0.5f * std::sin(2 * pi * 100 * t) + 0.2f * std::sin(2 * pi * 200 * t) +
                      0.08f * std::sin(2 * pi * 300 * t) * (0.6f + 0.4f * std::sin(2 * pi * 7 * t));
        }
        addAt(b, buzz, 0.0f, 0.12f);
        for (float t = r.range(0.3f, 1.0f); t < seconds - 0.3f; t += r.range(0.8f, 2.4f))
            addAt(b, impactMetal(r, r.range(2200, 3200), 0.03f, 2), t, 0.04f);
        // The gap varies little, 2.6 to 3.2 s, which makes this a steady drip beside the irregular
        // ticks of the car.
        for (float t = 1.2f; t < seconds - 0.3f; t += r.range(2.6f, 3.2f)) {
            Buffer drip(samplesFor(0.1f));
            const float f = r.range(700, 900);
            for (int i = 0; i < static_cast<int>(drip.size()); ++i) {
                const float u = static_cast<float>(i) / rate;
                drip[i] = std::sin(2 * pi * f * u * (1 + 5 * u)) * std::exp(-u / 0.03f);
            }
            addAt(b, drip, t, 0.08f);
        }
    } else if (kind == "workshop") {
        // A plank shed full of tools: the wind whistling through the gaps between the boards,
        // a saw on its nail swinging against the wall, the boards giving.
        b = wind(r, seconds, 450);
        scale(b, 0.6f);
        Buffer whistle = noise(r, seconds, 0.0f);
        // A very narrow band turns plain noise into a breathy whistle; it is mixed above 1.0
        // below, since little of the noise gets through. The filter is a temporary because it runs
        // over one buffer and is done.
        Biquad::bandpass(880, 30.0f).process(whistle);
        // The whistle rises to its peak at 3 s and starts and ends at the same 0.3, so its level
        // matches where the loop joins.
        shape(whistle, {{0, 0.3f}, {3, 1}, {6, 0.4f}, {seconds, 0.3f}});
        addAt(b, whistle, 0.0f, 1.2f);
        for (float t = r.range(0.5f, 1.5f); t < seconds - 0.5f; t += r.range(1.8f, 3.2f))
            addAt(b, impactMetal(r, r.range(600, 760), 0.12f, 4), t, 0.05f);
        for (int i = 0; i < 2; ++i)
            addAt(b, creak(r, 0.7f, 60, 35, {300, 750}), r.range(1.0f, seconds - 1.5f), 0.12f);
    } else { // barn
        b = wind(r, seconds, 700);
        Buffer whistle = noise(r, seconds, 0.0f);
        Biquad::bandpass(640, 25.0f).process(whistle);
        addAt(b, whistle, 0.0f, 1.5f);
        for (int i = 0; i < 2; ++i)
            addAt(b, creak(r, 0.9f, 50, 30, {260, 700}), r.range(1.0f, 7.0f), 0.2f);
        // The buzz wavers 15 Hz around 190; the shape below lets it in slowly, to a gain of 0.03
        // at 3 s, and has it gone by 5.
        Buffer flies =
            saw(seconds, [](float t) { return 190.0f + 15.0f * std::sin(2 * pi * 0.7f * t); });
        shape(flies, {{0, 0}, {3, 0.03f}, {5, 0.0f}, {seconds, 0}});
        addAt(b, formants(flies, 400, 1000, 2500), 0.0f, 1.0f);
        // The animals: a pig snuffling in the straw and a hen's clucks.
        for (float t = r.range(0.5f, 2.0f); t < seconds - 1.0f; t += r.range(2.0f, 3.5f))
            addAt(b, grunt(r, r.range(0.2f, 0.35f), r.range(85, 110)), t, 0.12f);
        // Groups of three clucks 0.11 s apart, each 0.07 s long, so a short gap keeps them
        // separate.
        for (float t = r.range(1.0f, 3.0f); t < seconds - 1.0f; t += r.range(3.0f, 5.0f))
            for (int k = 0; k < 3; ++k)
                addAt(b, squeal(r, 0.07f, r.range(700, 800), 0.2f), t + 0.11f * k, 0.05f);
    }
    return b;
}

Buffer ui(Rng& r, const std::string& kind) {
    // The names are tested in turn, and one that matches none falls through to the hint at the
    // end. Only the page sound uses the generator, so the others come out the same for each
    // variation.
    if (kind == "click") return modal({{1300, 0.012f, 0.8f}, {2600, 0.006f, 0.3f}});
    if (kind == "switch") {
        Buffer b = modal({{900, 0.01f, 0.8f}});
        addAt(b, modal({{1300, 0.01f, 0.6f}}), 0.05f);
        return b;
    }
    if (kind == "page") {
        Buffer b = noise(r, 0.18f, 0.0f, 2000, 7000);
        shape(b, {{0, 0}, {0.06f, 1}, {0.18f, 0}});
        return b;
    }
    if (kind == "positive") {
        Buffer b = fmBell(midi(76), 2.0f, 1.0f, 0.15f, 0.4f);
        // The second bell is seven semitones higher and enters 90 ms later, while the first still
        // sounds.
        addAt(b, fmBell(midi(83), 2.0f, 1.0f, 0.2f, 0.5f), 0.09f);
        return b;
    }
    Buffer b; // hint: a small rising arpeggio
    // Notes 79, 83 and 87, a start every 70 ms.
    for (int i = 0; i < 3; ++i)
        addAt(b, fmBell(midi(79 + 4.0f * i), 3.0f, 1.2f, 0.2f, 0.5f), i * 0.07f);
    return b;
}

using Table = std::map<std::string, Recipe>;

// emplace keeps the first entry when a name is added twice and drops the second without a word, so
// names must be unique. Recipes that give no peak or loop get 0.9 and 0.
void add(Table& t, const std::string& name, std::function<Buffer(Rng&, int)> make,
         float peak = 0.9f, float loop = 0.0f) {
    t.emplace(name, Recipe{std::move(make), peak, loop});
}

// Each lambda takes the generator and the variation number; body/scream, music/menu and music/game
// are the ones that read the number. The map sorts by name, so the order of these calls carries no
// meaning.
Table build() {
    Table t;
    // Footsteps by surface.
    add(
        t, "steps/wood", [](Rng& r, int) { return stepWood(r, 1.0f); }, 0.7f);
    add(
        t, "steps/stairs",
        [](Rng& r, int) {
            Buffer b = stepWood(r, 0.75f);
            // The long low mode is the hollow space under the stair, which the plain wooden step
            // lacks.
            addAt(b, modal({{r.range(140, 160), 0.12f, 0.4f}}), 0.0f);
            return b;
        },
        0.7f);
    add(
        t, "steps/brick", [](Rng& r, int) { return stepBrick(r); }, 0.7f);
    add(
        t, "steps/grass", [](Rng& r, int) { return stepGrass(r); }, 0.6f);
    add(
        t, "steps/water", [](Rng& r, int) { return stepWater(r, 1.0f); }, 0.7f);
    add(
        t, "steps/crawl",
        [](Rng& r, int) {
            Buffer b = rustle(r, 0.45f);
            addAt(b, thump(70, 50, 0.05f), 0.05f, 0.5f);
            return b;
        },
        0.5f);
    add(
        t, "steps/hoof", [](Rng& r, int) { return hoof(r); }, 0.7f);
    add(
        t, "steps/metal", [](Rng& r, int) { return stepMetal(r); }, 0.7f);
    add(
        t, "steps/concrete", [](Rng& r, int) { return stepConcrete(r); }, 0.7f);
    add(
        t, "steps/dirt", [](Rng& r, int) { return stepDirt(r); }, 0.6f);
    add(
        t, "steps/hay", [](Rng& r, int) { return stepHay(r); }, 0.6f);

    // What thrown things sound like when they land.
    add(t, "impact/solid", [](Rng& r, int) {
        Buffer b = thump(110, 60, 0.07f, 0.5f);
        addAt(b, noise(r, 0.2f, 0.04f, 0, 1200), 0.0f, 0.7f);
        addAt(b, modal({{r.range(280, 330), 0.04f, 0.4f}, {r.range(690, 760), 0.03f, 0.2f}}), 0.0f);
        return b;
    });
    add(t, "impact/glass", [](Rng& r, int) {
        Buffer hit = impactGlass(r);
        // The two ranges do not overlap, so the second bounce always follows the first, and it is
        // always the weaker.
        return bounce(hit, {{r.range(0.1f, 0.14f), 0.35f}, {r.range(0.2f, 0.25f), 0.12f}});
    });
    add(t, "impact/can", [](Rng& r, int) {
        Buffer hit = impactMetal(r, r.range(500, 560), 0.25f, 4);
        // The gaps shrink from 0.15 to 0.11 to 0.07 s as the can settles.
        return bounce(hit, {{0.15f, 0.45f}, {0.26f, 0.25f}, {0.33f, 0.12f}});
    });
    add(t, "impact/leather", [](Rng& r, int) {
        Buffer b = noise(r, 0.25f, 0.05f, 0, 600);
        addAt(b, thump(100, 70, 0.04f), 0.0f, 0.8f);
        return b;
    });
    add(t, "impact/wood", [](Rng& r, int) {
        Buffer hit = impactWood(r);
        return bounce(hit, {{r.range(0.09f, 0.12f), 0.35f}, {0.19f, 0.12f}});
    });
    add(
        t, "impact/paper", [](Rng& r, int) { return rustle(r, 0.2f, 2500, 8000); }, 0.6f);
    add(t, "impact/ceramic", [](Rng& r, int) {
        Buffer hit = impactCeramic(r);
        return bounce(hit, {{r.range(0.08f, 0.11f), 0.25f}});
    });
    add(t, "impact/water", [](Rng& r, int) { return stepWater(r, 1.6f); });
    add(t, "impact/metal_heavy", [](Rng& r, int) { return clank(r, r.range(90, 110)); });
    add(t, "impact/metal_small", [](Rng& r, int) {
        Buffer hit = impactMetal(r, r.range(1700, 1900), 0.25f, 3);
        return bounce(hit, {{0.12f, 0.4f}, {0.2f, 0.15f}});
    });
    add(t, "impact/body", [](Rng& r, int) { return impactBody(r); });
    add(t, "impact/brick", [](Rng& r, int) {
        Buffer b = thump(120, 70, 0.06f, 0.4f);
        addAt(b, grains(r, 10, 0.3f, 800, 3500, 0.01f), 0.0f, 0.6f);
        return b;
    });
    add(t, "impact/flesh", [](Rng& r, int) { return impactFlesh(r); });
    add(t, "impact/food", [](Rng& r, int) {
        Buffer b(samplesFor(0.4f), 0.0f);
        // Five soft thuds at random times, for something that falls apart as it lands.
        for (int i = 0; i < 5; ++i)
            addAt(b, thump(180, 110, 0.03f), r.range(0.0f, 0.3f), 0.6f);
        addAt(b, noise(r, 0.35f, 0.1f, 0, 800), 0.0f, 0.5f);
        return b;
    });
    add(
        t, "impact/pills", [](Rng& r, int) { return grains(r, 30, 0.6f, 3000, 9000, 0.004f); },
        0.6f);
    add(
        t, "impact/place",
        [](Rng& r, int) {
            Buffer b = modal({{r.range(280, 320), 0.03f, 0.6f}, {r.range(680, 720), 0.02f, 0.3f}});
            addAt(b, thump(140, 100, 0.03f), 0.0f, 0.5f);
            return b;
        },
        0.7f);
    add(
        t, "impact/squelch",
        [](Rng& r, int) {
            Buffer b = impactFlesh(r);
            addAt(b, noise(r, 0.3f, 0.1f, 0, 700), 0.05f, 0.5f);
            return b;
        },
        0.6f);
    add(t, "impact/wood_heavy", [](Rng& r, int) {
        Buffer hit = impactWood(r, 2.2f);
        // Added to the hit before bounce copies it, so each bounce carries the low thump as well.
        addAt(hit, thump(80, 45, 0.12f), 0.0f, 0.8f);
        return bounce(hit, {{0.16f, 0.3f}, {0.27f, 0.1f}});
    });
    add(
        t, "impact/wood_small",
        [](Rng& r, int) {
            return modal({{r.range(580, 640), 0.03f, 0.7f}, {r.range(1350, 1450), 0.02f, 0.3f}});
        },
        0.8f);

    // Breaking.
    add(t, "break/glass", [](Rng& r, int) { return breakGlass(r, 1.4f); });
    add(t, "break/wood", [](Rng& r, int) { return breakWood(r, 1.0f); });
    add(t, "break/wood_small", [](Rng& r, int) { return breakWood(r, 0.6f); });
    add(t, "break/wood_heavy", [](Rng& r, int) {
        Buffer b = breakWood(r, 1.6f);
        addAt(b, thump(70, 35, 0.25f, 1.2f), 0.05f, 1.0f);
        return b;
    });
    add(t, "break/tiles", [](Rng& r, int) {
        Buffer b = noise(r, 1.6f, 0.4f, 0, 300);
        // Tiles crowd towards the start, more mildly than glass: a draw of 0.25 becomes 0.125, or
        // about 0.16 s.
        for (int i = 0; i < 14; ++i)
            addAt(b, impactCeramic(r), std::pow(r.uniform(), 1.5f) * 1.3f, r.range(0.2f, 0.6f));
        return b;
    });
    add(t, "break/electronic", [](Rng& r, int) {
        // A short hum sinking from 120 to 99 Hz as it fades, below the glass and the sparks.
        Buffer b = saw(0.35f, [](float t) { return 120.0f - 60.0f * t; });
        shape(b, {{0, 0.6f}, {0.35f, 0}});
        addAt(b, breakGlass(r, 0.5f), 0.0f, 0.6f);
        addAt(b, grains(r, 12, 0.5f, 2000, 8000, 0.003f), 0.05f, 0.4f);
        return b;
    });
    add(t, "break/canvas", [](Rng& r, int) {
        Buffer b = noise(r, 0.6f, 0.0f, 1000, 4500);
        // Dims one block of 180 samples in every three: samples 0 to 179 are quiet, 180 to 539
        // full. The tear rips in jerks instead of hissing evenly.
        for (int i = 0; i < static_cast<int>(b.size()); ++i)
            if ((i / 180) % 3 == 0) b[i] *= 0.2f;
        shape(b, {{0, 0}, {0.05f, 1}, {0.6f, 0}});
        return b;
    });

    // Dragging and pushing.
    add(t, "scrape/stone", [](Rng& r, int) {
        Buffer b = rustle(r, 0.8f, 500, 2500);
        addAt(b, grains(r, 16, 0.8f, 1000, 4000, 0.006f), 0.0f, 0.4f);
        return b;
    });
    add(t, "scrape/wood", [](Rng& r, int) {
        Buffer b = rustle(r, 1.0f, 250, 1200);
        addAt(b, creak(r, 1.0f, 45, 30, {220, 560}), 0.0f, 0.3f);
        return b;
    });
    add(t, "scrape/body", [](Rng& r, int) { return rustle(r, 1.6f, 120, 600); });

    // Creaks, doors, drawers, locks.
    add(
        t, "creak/floor",
        [](Rng& r, int) {
            // All but the last resonance are drawn anew, so different boards seem to give each
            // time.
            return creak(r, r.range(0.5f, 0.9f), r.range(60, 90), r.range(25, 45),
                         {r.range(320, 380), r.range(850, 950), 1900});
        },
        0.8f);
    add(t, "door/creak_open", [](Rng& r, int) {
        Buffer b = latch(r);
        // The latch lets go first; the creak begins 60 ms later and quickens as the door swings.
        addAt(b,
              creak(r, r.range(0.9f, 1.2f), r.range(30, 45), r.range(70, 110), {420, 1000, 2100}),
              0.06f, 0.9f);
        return b;
    });
    add(t, "door/small_open", [](Rng& r, int) {
        Buffer b = latch(r);
        addAt(b, creak(r, 0.5f, 50, 90, {600, 1400}), 0.04f, 0.7f);
        return b;
    });
    add(t, "door/close", [](Rng& r, int) { return doorClose(r); });
    add(t, "door/rattle", [](Rng& r, int) {
        Buffer b;
        for (float at : {0.0f, 0.12f, 0.23f, 0.33f}) {
            // Up to 20 ms of random delay per knock keeps the rattle from sounding like a machine.
            addAt(b, impactWood(r, 1.4f), at + r.range(0.0f, 0.02f), 0.7f);
            addAt(b, latch(r), at + 0.01f, 0.4f);
        }
        return b;
    });
    add(t, "door/drawer_open", [](Rng& r, int) {
        Buffer b = rustle(r, 0.4f, 300, 1500);
        // The drawer reaches its stop at 0.38 s, just as the 0.4 s of sliding dies out. Closing
        // does the same at 0.17 of 0.18.
        addAt(b, impactWood(r, 1.2f), 0.38f, 0.5f);
        return b;
    });
    add(t, "door/drawer_close", [](Rng& r, int) {
        Buffer b = rustle(r, 0.18f, 300, 1500);
        addAt(b, impactWood(r, 1.1f), 0.17f, 0.9f);
        return b;
    });
    add(t, "door/chest_open", [](Rng& r, int) {
        Buffer b = latch(r);
        addAt(b, creak(r, 1.0f, 25, 50, {260, 700}), 0.05f, 0.9f);
        return b;
    });
    add(
        t, "door/gate_open", [](Rng& r, int) { return metalScreech(r, 1.3f); }, 0.8f);
    add(t, "door/gate_close", [](Rng& r, int) {
        Buffer b = clank(r, 160);
        addAt(b, impactMetal(r, 420, 0.2f, 3), 0.15f, 0.3f);
        return b;
    });
    add(t, "door/metal_open", [](Rng& r, int) {
        Buffer b = clank(r, 120);
        addAt(b, metalScreech(r, 1.4f), 0.1f, 0.6f);
        return b;
    });
    add(t, "door/metal_close", [](Rng& r, int) { return clank(r, 100); });
    // The barn's big door rolls on its rail; the bunker's hatch is heavy steel on hinges.
    add(t, "door/barn_open", [](Rng& r, int) {
        Buffer b = noise(r, 2.0f, 0.0f, 60, 500);
        addAt(b, creak(r, 1.6f, 40, 25, {180, 420, 900}), 0.1f, 0.5f);
        // Shaped before the door hits its stop. Were the knock at 1.9 s added first, the fade from
        // 1.7 to 2.0 would cut it to a third; the closing door follows the same order.
        shape(b, {{0, 0}, {0.3f, 1}, {1.7f, 1}, {2.0f, 0}});
        addAt(b, impactWood(r, 0.6f), 1.9f, 0.9f);
        return b;
    });
    add(t, "door/barn_close", [](Rng& r, int) {
        Buffer b = noise(r, 1.2f, 0.0f, 60, 500);
        shape(b, {{0, 0}, {0.2f, 1}, {1.0f, 1}, {1.2f, 0}});
        addAt(b, impactWood(r, 0.5f), 1.1f, 1.0f);
        addAt(b, thump(70, 40, 0.12f), 1.1f, 0.7f);
        return b;
    });
    add(t, "door/hatch_open", [](Rng& r, int) {
        Buffer b = clank(r, 90);
        addAt(b, metalScreech(r, 1.6f), 0.15f, 0.7f);
        // The lid lands once the screech is over, which ends at 0.15 + 1.6 = 1.75 s.
        addAt(b, clank(r, 70), 1.8f, 1.0f);
        return b;
    });
    add(t, "door/slide_metal", [](Rng& r, int) {
        Buffer b = noise(r, 1.8f, 0.0f, 0, 300);
        // The motor climbs from 170 to 206 Hz over the 1.8 s; it is filtered before mixing, so the
        // rumble keeps its own sound.
        Buffer whine = saw(1.8f, [](float t) { return 170.0f + 20.0f * t; });
        Biquad::lowpass(900).process(whine);
        addAt(b, whine, 0.0f, 0.3f);
        // Comes before the clank for the same reason as on the barn door: at 1.7 s the fade would
        // already have halved it.
        shape(b, {{0, 0}, {0.2f, 1}, {1.6f, 1}, {1.8f, 0}});
        addAt(b, clank(r, 140), 1.7f, 0.8f);
        return b;
    });
    add(
        t, "lock/key", [](Rng& r, int) { return keyClicks(r); }, 0.7f);
    add(t, "lock/unlock", [](Rng& r, int) {
        Buffer b = keyClicks(r);
        // The bolt goes over 0.1 s after the last of the three key clicks.
        addAt(b, impactMetal(r, 700, 0.15f, 3), 0.3f, 0.9f);
        return b;
    });
    add(t, "lock/padlock_open", [](Rng& r, int) {
        Buffer b = latch(r);
        addAt(b, impactMetal(r, r.range(1500, 1700), 0.3f, 3), 0.05f, 0.8f);
        return b;
    });
    add(t, "lock/padlock_rattle", [](Rng& r, int) {
        Buffer b;
        // Five knocks about 70 ms apart with a small random delay; the wood below is the door
        // behind the lock.
        for (int i = 0; i < 5; ++i)
            addAt(b, impactMetal(r, r.range(1400, 1800), 0.06f, 3),
                  i * 0.07f + r.range(0.0f, 0.02f), 0.6f);
        addAt(b, impactWood(r, 1.4f), 0.0f, 0.5f);
        return b;
    });
    add(t, "lock/bar", [](Rng& r, int) {
        Buffer b = impactWood(r, 1.6f);
        addAt(b, latch(r), 0.03f, 0.7f);
        return b;
    });

    // Handwork.
    add(
        t, "foley/button",
        [](Rng& r, int) {
            Buffer b = latch(r);
            addAt(b, plasticClunk(r, 0.7f), 0.0f, 0.5f);
            return b;
        },
        0.7f);
    add(
        t, "foley/crank",
        [](Rng& r, int) {
            Buffer b(samplesFor(2.2f), 0.0f);
            // Fourteen clicks a second for two seconds, over a slow creak.
            for (float at = 0.0f; at < 2.0f; at += 1.0f / 14.0f)
                addAt(b, modal({{r.range(1900, 2100), 0.008f, 0.6f}}), at, 0.5f);
            addAt(b, creak(r, 2.0f, 20, 26, {500, 1300}), 0.0f, 0.3f);
            return b;
        },
        0.7f);
    add(
        t, "foley/grab",
        [](Rng& r, int) {
            Buffer b = rustle(r, 0.25f, 1000, 5000);
            addAt(b, thump(200, 140, 0.02f), 0.05f, 0.4f);
            return b;
        },
        0.6f);
    add(
        t, "foley/cloth", [](Rng& r, int) { return rustle(r, 0.9f, 800, 4500); }, 0.6f);
    add(
        t, "foley/hide",
        [](Rng& r, int) {
            Buffer b = rustle(r, 0.6f, 600, 3500);
            addAt(b, creak(r, 0.4f, 60, 40, {350, 900}), 0.15f, 0.4f);
            return b;
        },
        0.7f);
    add(t, "foley/kitchen", [](Rng& r, int) {
        Buffer b = noise(r, 3.0f, 0.0f, 200, 900);
        scale(b, 0.2f);
        for (float at = 0.1f; at < 2.8f; at += r.range(0.1f, 0.35f)) // a bubbling pot
            addAt(b, modal({{r.range(250, 600), 0.02f, 0.4f}}), at);
        addAt(b, impactMetal(r, 900, 0.2f, 3), 1.4f, 0.4f);
        return b;
    });
    add(t, "foley/knife", [](Rng& r, int) {
        Buffer b = thump(170, 120, 0.03f, 0.3f);
        addAt(b, modal({{r.range(2400, 2600), 0.05f, 0.3f}, {r.range(4000, 4200), 0.03f, 0.2f}}),
              0.0f);
        addAt(b, impactWood(r, 1.1f), 0.0f, 0.5f);
        return b;
    });
    add(
        t, "foley/nail",
        [](Rng& r, int) {
            Buffer b = creak(r, 0.35f, 200, 320, {1500, 3100});
            // The nail springs free at 0.33 s, at the very end of its rising squeak.
            addAt(b, impactMetal(r, 2600, 0.1f, 2), 0.33f, 0.4f);
            return b;
        },
        0.7f);
    add(t, "foley/saw", [](Rng& r, int) {
        Buffer b;
        for (int i = 0; i < 4; ++i) {
            Buffer stroke = noise(r, 0.35f, 0.0f, 1500, 4500);
            // Each stroke swells and fades evenly over 0.35 s. With a start every 0.38 s, a short
            // breath is left between strokes.
            shape(stroke, {{0, 0}, {0.17f, 1}, {0.35f, 0}});
            addAt(b, stroke, i * 0.38f, 1.0f);
        }
        return b;
    });
    add(
        t, "foley/snip",
        [](Rng& r, int) {
            Buffer b = impactMetal(r, 2300, 0.04f, 3);
            addAt(b, impactMetal(r, 2800, 0.03f, 2), 0.06f, 0.7f);
            return b;
        },
        0.7f);
    add(
        t, "foley/torch",
        [](Rng& r, int) {
            Buffer b = noise(r, 3.0f, 0.0f, 0, 900);
            addAt(b, noise(r, 3.0f, 0.0f, 4000, 0), 0.0f, 0.3f);
            return b;
        },
        0.6f, 0.5f);
    add(
        t, "foley/bubbles",
        [](Rng& r, int) {
            Buffer b(samplesFor(1.3f), 0.0f);
            for (int i = 0; i < 14; ++i) {
                const float f0 = r.range(300, 900), len = r.range(0.03f, 0.08f);
                Buffer c(samplesFor(len));
                for (int k = 0; k < static_cast<int>(c.size()); ++k) {
                    const float u = static_cast<float>(k) / rate;
                    // The decay follows the bubble's own length, 40 % of it, so short and long
                    // ones close off alike. The rising pitch works as in the water step.
                    c[k] = std::sin(2 * pi * f0 * u * (1 + 5 * u)) * std::exp(-u / (len * 0.4f));
                }
                addAt(b, c, r.range(0.0f, 1.2f), r.range(0.3f, 0.8f));
            }
            return b;
        },
        0.7f);
    add(
        t, "foley/shutter",
        [](Rng& r, int) {
            Buffer b = latch(r);
            Buffer whir = saw(0.25f, [](float u) { return 380.0f + 200.0f * u; });
            Biquad::lowpass(2000).process(whir);
            // The whir runs from 0.06 to 0.31 s and so fits between the two clicks.
            addAt(b, whir, 0.06f, 0.15f);
            addAt(b, latch(r), 0.33f, 0.8f);
            return b;
        },
        0.7f);

    // Weapons.
    add(
        t, "gun/shot", [](Rng& r, int) { return shot(r); }, 0.98f);
    add(t, "gun/reload", [](Rng& r, int) {
        Buffer b = impactMetal(r, 1200, 0.03f, 3);
        addAt(b, noise(r, 0.2f, 0.0f, 800, 3000), 0.03f, 0.1f);
        // The second knock is the heavier one, backed by a thump. The faint slide between them
        // ends at 0.23 s, before it.
        addAt(b, impactMetal(r, 1000, 0.04f, 3), 0.26f, 1.0f);
        addAt(b, thump(200, 120, 0.02f), 0.26f, 0.5f);
        return b;
    });
    add(
        t, "gun/blow",
        [](Rng& r, int) {
            Buffer b = noise(r, 0.3f, 0.08f, 600, 3000, 0.02f);
            addAt(b, whoosh(r, 0.25f), 0.03f, 0.5f);
            return b;
        },
        0.8f);

    // Alarms, the telephone, cars.
    add(
        t, "alarm/beep",
        [](Rng&, int) {
            Buffer b;
            for (int i = 0; i < 3; ++i) {
                Buffer beep = saw(0.08f, [](float) { return 2200.0f; });
                Biquad::lowpass(5000).process(beep);
                // Last in the chain, so the ends are at zero whatever the filter did to them.
                fadeEdges(beep, 0.003f, 0.005f);
                addAt(b, beep, i * 0.15f);
            }
            return b;
        },
        0.6f);
    add(
        t, "alarm/siren", [](Rng&, int) { return siren(2.0f, false); }, 0.7f);
    add(
        t, "phone/pickup", [](Rng& r, int) { return plasticClunk(r, 1.0f); }, 0.7f);
    add(
        t, "phone/hangup",
        [](Rng& r, int) {
            Buffer b = plasticClunk(r, 1.3f);
            addAt(b, plasticClunk(r, 0.8f), 0.05f, 0.5f);
            return b;
        },
        0.8f);
    add(
        t, "phone/dial",
        [](Rng&, int) {
            const float lows[] = {697, 770, 852, 941}, highs[] = {1209, 1336, 1477};
            const int number[] = {5, 5, 5, 0, 1, 9, 2};
            Buffer b;
            // The remainders by 4 and by 3 pick the two tones. As 4 and 3 share no factor, each
            // digit from 0 to 9 gets a pair of its own: 5 gives 770 and 1477.
            for (int i = 0; i < 7; ++i)
                addAt(b, dtmf(lows[number[i] % 4], highs[number[i] % 3], 0.1f), i * 0.18f, 0.6f);
            for (int k = 0; k < 2; ++k) {
                // The same frequency twice makes a plain 425 Hz tone. The rings start at 1.4 and
                // 2.9 s, after the last digit has ended at 1.18.
                Buffer ring = dtmf(425, 425, 1.0f);
                addAt(b, ring, 1.4f + k * 1.5f, 0.4f);
            }
            return b;
        },
        0.6f);
    add(t, "car/engine", [](Rng& r, int) {
        // The starter: a saw so slow, 8 to 14 pulses a second, that it is heard as chugging. The
        // engine catches at 0.6 s, before the starter stops.
        Buffer b = saw(0.7f, [](float u) { return 11.0f + 3.0f * std::sin(2 * pi * 7 * u); });
        Biquad::lowpass(700).process(b);
        scale(b, 0.5f);
        addAt(b, engineRun(r, 2.0f, 40, 34, 0.05f, 0.3f), 0.6f, 1.0f);
        return b;
    });
    add(
        t, "car/door_open",
        [](Rng& r, int) {
            Buffer b = latch(r);
            addAt(b, creak(r, 0.3f, 60, 90, {900, 2200}), 0.03f, 0.3f);
            return b;
        },
        0.7f);
    add(t, "car/door_close", [](Rng& r, int) {
        Buffer b = thump(90, 55, 0.07f, 0.5f);
        addAt(b, impactMetal(r, 300, 0.1f, 4), 0.0f, 0.5f);
        addAt(b, latch(r), 0.01f, 0.5f);
        return b;
    });
    add(t, "car/drive_away", [](Rng& r, int) { return engineRun(r, 3.5f, 36, 85, 0.1f, 1.5f); });
    add(t, "car/police_arrive", [](Rng& r, int) {
        Buffer b = engineRun(r, 3.5f, 70, 38, 1.5f, 0.3f);
        Buffer s = siren(3.5f, true);
        // The siren grows as the car comes closer and is cut down in the last half second, ending
        // together with the engine.
        shape(s, {{0, 0.1f}, {3.0f, 0.6f}, {3.5f, 0}});
        addAt(b, s, 0.0f, 0.6f);
        return b;
    });
    add(t, "car/police_leave", [](Rng& r, int) { return engineRun(r, 3.5f, 38, 80, 0.1f, 2.0f); });

    // The body: heart, breath, screams, jumps.
    add(t, "body/heartbeat", [](Rng&, int) {
        // The second beat follows at 0.28 s and the rest of the second is silence, so played end
        // to end it makes 60 beats a minute.
        Buffer b(samplesFor(1.0f), 0.0f);
        addAt(b, thump(75, 45, 0.07f, 0.3f), 0.0f, 1.0f);
        addAt(b, thump(65, 40, 0.06f, 0.3f), 0.28f, 0.7f);
        return b;
    });
    add(
        t, "body/breathing",
        [](Rng& r, int) {
            Buffer in = noise(r, 1.2f, 0.0f, 900, 2200);
            // Breathing in builds up late, to its peak at 0.9 of 1.2 s; breathing out peaks after
            // 0.15 s and trails off. That contrast tells the two apart.
            shape(in, {{0, 0}, {0.9f, 1}, {1.2f, 0}});
            Buffer out = noise(r, 1.5f, 0.0f, 400, 1500);
            shape(out, {{0, 0}, {0.15f, 1}, {1.5f, 0}});
            Buffer b = in;
            addAt(b, out, 1.25f, 1.2f);
            // Sets the whole cycle to 3.2 s. The breath out ends at 1.25 + 1.5 = 2.75, which
            // leaves 0.45 s of rest.
            b.resize(samplesFor(3.2f), 0.0f);
            return b;
        },
        0.6f, 0.2f);
    add(t, "body/scream", [](Rng& r, int v) { return scream(r, 1.1f, v == 1 ? 420.0f : 380.0f); });
    add(t, "body/scream_long", [](Rng& r, int) { return scream(r, 2.3f, 400.0f); });
    add(
        t, "body/climb",
        [](Rng& r, int) {
            Buffer b = rustle(r, 1.0f);
            addAt(b, impactWood(r, 1.3f), 0.2f, 0.5f);
            addAt(b, thump(80, 55, 0.08f), 0.8f, 0.8f);
            return b;
        },
        0.7f);
    add(t, "body/splash", [](Rng& r, int) { return stepWater(r, 2.4f); });
    add(
        t, "body/whoosh", [](Rng& r, int) { return whoosh(r, 0.6f); }, 0.7f);
    add(t, "body/land", [](Rng& r, int) {
        Buffer b = impactBody(r, 1.2f);
        addAt(b, stepGrass(r), 0.0f, 0.5f);
        return b;
    });

    // The television in the house.
    add(
        t, "ambience/tv",
        [](Rng& r, int) {
            Buffer b = noise(r, 4.0f, 0.0f, 1500, 0);
            scale(b, 0.4f);
            addAt(b, drone(4.0f, 22), 0.0f, 0.1f);
            // The speech gets its own generator, seeded by one draw, so a change in mumble does
            // not alter how many draws r gives here.
            Rng talk(r.next());
            addAt(b, mumble(talk, 10, 150, 3.0f), 0.3f, 0.4f);
            return b;
        },
        0.5f, 0.3f);
    // kind is copied into the lambda, which outlives the loop. Copying the pointer is enough, as
    // string literals last as long as the program.
    for (const char* kind :
         {"outside", "house", "cellar", "barn", "bunker", "lab", "attic", "garage", "workshop"})
        add(
            t, std::string("ambience/") + kind, [kind](Rng& r, int) { return ambience(r, kind); },
            0.5f, 1.0f);

    // Music: playlist tracks, the chase loop, stingers, the bell and the music box.
    // Playlist tracks run into each other rather than loop: they end in a short release.
    auto release = [](Buffer b) {
        // The length is read from the buffer, so the fade fits any track longer than 0.6 s. The
        // recipes copy release itself, because they are called after build() has returned.
        const float seconds = static_cast<float>(b.size()) / rate;
        shape(b, {{0, 1}, {seconds - 0.6f, 1}, {seconds, 0}});
        return b;
    };
    add(
        t, "music/menu", [release](Rng& r, int v) { return release(menuTrack(r, v)); }, 0.7f);
    add(
        t, "music/game", [release](Rng& r, int v) { return release(gameTrack(r, v)); }, 0.6f);
    add(
        t, "music/chase", [](Rng& r, int) { return chaseLoop(r); }, 0.8f, 0.4f);
    add(t, "music/hit_one", [](Rng& r, int) {
        Buffer b = thump(90, 35, 0.4f, 2.5f);
        Buffer c = cluster(r, 2.5f, 52, 0.03f);
        // Shapes the cluster alone, so the opening thump keeps its full force.
        shape(c, {{0, 1}, {2.5f, 0}});
        addAt(b, c, 0.0f, 1.0f);
        addAt(b, noise(r, 2.0f, 0.6f, 2000, 6000), 0.0f, 0.1f);
        return b;
    });
    add(t, "music/hit_multiple", [](Rng& r, int) {
        Buffer b;
        // Three blows 0.45 s apart at gains 1.0, 0.85 and 0.7, while the cluster below swells to
        // its peak at 1 s, just after the last.
        for (int i = 0; i < 3; ++i)
            addAt(b, thump(90, 35, 0.3f, 1.5f), i * 0.45f, 1.0f - 0.15f * i);
        Buffer c = cluster(r, 3.0f, 53, 0.05f);
        shape(c, {{0, 0.2f}, {1.0f, 1}, {3.0f, 0}});
        addAt(b, c, 0.0f, 1.0f);
        return b;
    });
    // One recipe under three names, differing in root note and rise. root and rise are copied into
    // the lambda, since they end with each pass; capturing structured bindings like this is
    // standard from C++20 on.
    for (auto [name, root, rise] : {std::tuple{"music/suspense_a", 40.0f, 0.06f},
                                    std::tuple{"music/suspense_b", 43.0f, 0.03f},
                                    std::tuple{"music/suspense_c", 38.0f, 0.1f}})
        add(
            t, name,
            [root, rise](Rng& r, int) {
                Buffer b = cluster(r, 5.0f, root, rise);
                // Swells for 3.5 s and drops in 1.5. The wind is added afterwards and so does not
                // follow the swell.
                shape(b, {{0, 0}, {3.5f, 1}, {5.0f, 0}});
                addAt(b, wind(r, 5.0f, 800), 0.0f, 0.3f);
                return b;
            },
            0.7f);
    add(t, "music/bell", [](Rng&, int) {
        Buffer b = fmBell(midi(45), 1.4f, 3.0f, 1.2f, 3.5f);
        // A quieter bell one octave up with another ratio, so the strike does not sound like a
        // single clean tone.
        addAt(b, fmBell(midi(57), 2.76f, 1.5f, 0.8f, 3.0f), 0.0f, 0.4f);
        return b;
    });
    add(
        t, "music/music_box", [](Rng& r, int) { return musicBox(r); }, 0.6f);

    // UI.
    for (const char* kind : {"click", "page", "positive", "switch", "hint"})
        add(
            t, std::string("ui/") + kind, [kind](Rng& r, int) { return ui(r, kind); }, 0.6f);

    // The pig.
    add(t, "creature/pig_grunt", [](Rng& r, int) {
        Buffer b;
        // The cast drops the fraction: a draw of 0.6 gives 2 grunts, 1.4 gives 3.
        const int n = 2 + static_cast<int>(r.range(0, 2));
        for (int i = 0; i < n; ++i)
            addAt(b, grunt(r, r.range(0.12f, 0.22f), r.range(95, 130)), i * r.range(0.18f, 0.25f));
        return b;
    });
    add(t, "creature/pig_angry", [](Rng& r, int) {
        Buffer b = squeal(r, 1.0f, r.range(750, 850), 0.2f);
        addAt(b, grunt(r, 0.25f, 110), 0.95f, 0.8f);
        return b;
    });
    add(t, "creature/pig_eat", [](Rng& r, int) {
        Buffer b;
        for (int i = 0; i < 6; ++i) {
            addAt(b, grunt(r, 0.1f, r.range(90, 120)), i * 0.3f, 0.6f);
            // A wet smack follows each grunt by 0.12 s, inside the 0.3 s of one bite.
            addAt(b, impactFlesh(r), i * 0.3f + 0.12f, 0.3f);
        }
        return b;
    });
    add(t, "creature/pig_die", [](Rng& r, int) { return squeal(r, 2.2f, 900, 0.7f); });
    // The farm's dog, behind the parking place: two or three sharp barks and a pause.
    add(t, "creature/dog_bark", [](Rng& r, int) {
        Buffer b;
        const int n = 2 + static_cast<int>(r.range(0, 2));
        for (int i = 0; i < n; ++i) {
            // The factor is drawn for each bark, so the second starts after 0.28 to 0.36 s and a
            // third after 0.56 to 0.72. The squeal gives the sharp onset, the grunt 20 ms later
            // the body.
            const float at = i * r.range(0.28f, 0.36f);
            addAt(b, squeal(r, 0.09f, r.range(520, 600), 0.5f), at, 0.7f);
            addAt(b, grunt(r, 0.14f, r.range(260, 300)), at + 0.02f, 0.9f);
        }
        addAt(b, grunt(r, 0.05f, 200), 1.6f, 0.01f); // the pause before the next round
        return b;
    });
    // The one voice cue that is no words.
    add(t, "voice/scientist_tos", [](Rng& r, int) { return cough(r); });
    return t;
}

} // namespace

// Speech without words: a buzz per syllable, sent through the formants of a random vowel. pace is
// syllables per second and must be above zero; zero syllables give an empty buffer. It stands
// outside the unnamed namespace, so other code can call it too.
Buffer mumble(Rng& rng, int syllables, float pitch, float pace) {
    const float vowels[][3] = {{730, 1090, 2440},
                               {530, 1840, 2480},
                               {270, 2290, 3010},
                               {570, 840, 2410},
                               {300, 870, 2240}};
    Buffer b;
    const float step = 1.0f / pace;
    for (int i = 0; i < syllables; ++i) {
        // At most 90 % of the step, so a gap always remains between syllables: at pace 3 they last
        // 0.2 to 0.3 s of a 0.33 s step.
        const float len = step * rng.range(0.6f, 0.9f);
        const float p = pitch * rng.range(0.9f, 1.15f);
        Buffer buzz = saw(len, [&](float t) { return p * (1.0f - 0.1f * t / len); });
        // 4.99 rather than 5 keeps the truncated index within the five vowels even if the draw
        // hits its upper end.
        const auto& v = vowels[static_cast<int>(rng.range(0, 4.99f))];
        Buffer s = formants(buzz, v[0], v[1], v[2]);
        addAt(s, noise(rng, 0.04f, 0.01f, 2000, 7000), 0.0f, 0.3f); // a consonant
        // The attack of 0.03 s must come before 70 % of the syllable, so len has to stay above
        // about 0.043 s.
        shape(s, {{0, 0}, {0.03f, 1}, {len * 0.7f, 0.8f}, {len, 0}});
        addAt(b, s, i * step);
    }
    return b;
}

const std::map<std::string, Recipe>& recipes() {
    // Built on the first call, once even if several threads ask together, and alive until the
    // program ends, so callers may keep the reference.
    static const Table table = build();
    return table;
}

} // namespace soundbank

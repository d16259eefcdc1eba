/*
 * Builds each sound effect from code and saves it as a WAV named after its table entry.
 * WriteEffects walks the table, gives every entry a fresh buffer, lets its render function mix
 * tones and noise into it, then normalizes and writes the result. The helpers above the table hold
 * recipes that several entries share: a run of notes, an explosion and a hit. Times are in seconds
 * from the start of the clip, and layers simply add up, so their order within an entry has no
 * meaning.
 */
#include "Effects.h"

#include "Voices.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace Synth {
namespace {

// Shared timbres, constant because many effects use them; an effect that needs a variation changes
// a copy. The values are matched to the members by position.
const Timbre Bell{{1.0f, 0.0f, 0.4f, 0.0f, 0.2f}, 0.002, 4.0, 0.1};
const Timbre Chime{{1.0f, 0.3f, 0.15f}, 0.002, 6.0, 0.05};
const Timbre Brass{{1.0f, 0.7f, 0.5f, 0.35f, 0.2f, 0.1f}, 0.03, 1.2, 0.12};
const Timbre Pluck{{1.0f, 0.5f, 0.3f, 0.15f}, 0.002, 14.0, 0.03};
const Timbre Sad{{1.0f, 0.25f, 0.1f}, 0.04, 1.5, 0.2, 1.0, 0.012, 5.0};

// Notes given as MIDI numbers, one every `step` seconds.
void Arpeggio(Buffer& out, std::initializer_list<int> notes, double step, double hold, float amplitude,
              const Timbre& timbre, double start = 0) {
    // Only `step` moves the start, so notes overlap when `hold` is longer: "win1" starts notes at
    // 0, 0.12, 0.24 and 0.36, each held for 0.7. A `step` of 0 starts them all together as a
    // chord.
    double t = start;
    for (int note : notes) {
        Tone(out, t, hold, NoteFrequency(note), amplitude, timbre);
        t += step;
    }
}

void Explosion(Buffer& out, double length, double cutoff, double rumble, uint32_t seed) {
    // Three layers start together: noise over the full length, a short crack and a low tone for
    // 60% of the length, which is 0.72 s for "bomb_expl". Their amplitudes add up to more than 1,
    // which is fine because WriteEffects normalizes afterwards.
    Noise(out, 0, length, 1.0f, {cutoff, 120, false, 0.9, 0.003, 3.0}, seed);
    Noise(out, 0, 0.08, 0.6f, {5000, 1500, false, 0.8, 0.001, 30}, seed + 1); // the crack
    Timbre boom{{1.0f, 0.3f}, 0.004, 4.0, 0.1, 0.35};
    Tone(out, 0, length * 0.6, rumble, 0.9f, boom);
}

void Hit(Buffer& out, double pitch, double cutoff, uint32_t seed) {
    Noise(out, 0, 0.12, 0.8f, {cutoff, 300, false, 0.8, 0.001, 30}, seed);
    Tone(out, 0, 0.12, pitch, 0.9f, {{1.0f, 0.2f}, 0.001, 25, 0.03, 0.45});
}

// One clip: `name` becomes the file name and `length` the size of the buffer in seconds. The
// buffer does not wrap, so whatever `render` places past `length` is cut off.
struct Effect {
    const char* name;
    double length;
    std::function<void(Buffer&)> render;
};

// Amplitudes in an entry only set the balance between its own layers. After normalizing, every
// clip that isn't silent has the same peak, so raising all layers of one effect does not make it
// louder.
const Effect Effects[] = {
    {"tap", 0.08,
     [](Buffer& b) {
         Noise(b, 0, 0.006, 0.5f, {6000, 3000, true, 0.5, 0.0005, 200}, 1);
         Tone(b, 0, 0.04, 1760, 0.6f, {{1.0f, 0.2f}, 0.001, 60, 0.02});
     }},
    {"hit_1", 0.2, [](Buffer& b) { Hit(b, 180, 2500, 11); }},
    {"hit_2", 0.2, [](Buffer& b) { Hit(b, 150, 1800, 12); }},
    {"hit_3", 0.2, [](Buffer& b) { Hit(b, 220, 3200, 13); }},
    {"lose", 2.2,
     [](Buffer& b) {
         Arpeggio(b, {67, 66, 65, 62}, 0.38, 0.5, 0.6f, Sad);
     }},
    {"win1", 1.6,
     [](Buffer& b) {
         Arpeggio(b, {72, 76, 79, 84}, 0.12, 0.7, 0.5f, Bell);
     }},
    {"win2", 1.7,
     [](Buffer& b) {
         Arpeggio(b, {67, 72, 76}, 0.1, 0.25, 0.5f, Brass);
         // The step of 0 makes this a chord. It enters at 0.35, as the run's last note, started at
         // 0.2 and held for 0.25, is still sounding.
         Arpeggio(b, {72, 76, 79}, 0, 0.9, 0.35f, Brass, 0.35);
     }},
    {"win3", 1.7,
     [](Buffer& b) {
         Arpeggio(b, {72, 74, 76, 79, 81, 84}, 0.08, 0.6, 0.45f, Chime);
     }},
    {"select_booster", 0.45,
     [](Buffer& b) {
         Arpeggio(b, {88, 93}, 0.07, 0.3, 0.5f, Chime);
     }},
    {"start_level", 1.3,
     [](Buffer& b) {
         Arpeggio(b, {60, 64, 67}, 0.15, 0.14, 0.5f, Brass);
         // Enters at 0.45, where a fourth note of the run would start (3 * 0.15), so the rhythm
         // carries on into the long note.
         Tone(b, 0.45, 0.7, NoteFrequency(72), 0.6f, Brass);
     }},
    {"start_wave", 1.2,
     [](Buffer& b) {
         Timbre horn = Brass;
         horn.attack = 0.08;
         Tone(b, 0, 0.3, NoteFrequency(55), 0.6f, horn);
         Tone(b, 0.32, 0.7, NoteFrequency(62), 0.6f, horn);
     }},
    {"wave_done", 0.8,
     [](Buffer& b) {
         Arpeggio(b, {79, 84, 88}, 0.09, 0.4, 0.5f, Bell);
     }},
    {"mage_start", 0.6,
     [](Buffer& b) {
         Tone(b, 0, 0.5, 330, 0.6f, {{1.0f, 0.0f, 0.3f}, 0.15, 1.0, 0.08, 2.8, 0.03, 9});
     }},
    {"mage_shoot", 0.3,
     [](Buffer& b) {
         Tone(b, 0, 0.25, 1300, 0.5f, {{1.0f, 0.0f, 0.33f, 0.0f, 0.2f}, 0.002, 8, 0.03, 0.15});
     }},
    {"magic_start1", 0.6,
     [](Buffer& b) {
         Arpeggio(b, {96, 91, 100, 93, 98, 103}, 0.06, 0.12, 0.35f, Chime);
     }},
    {"magic_start2", 0.7,
     [](Buffer& b) {
         Timbre shimmer{{1.0f, 0.2f}, 0.2, 1.5, 0.1, 1.5, 0.01, 7};
         // All three notes start at 0 and sound as one chord.
         for (int note : {67, 71, 74})
             Tone(b, 0, 0.55, NoteFrequency(note), 0.3f, shimmer);
     }},
    {"magic_fire_start", 0.7,
     [](Buffer& b) {
         Noise(b, 0, 0.7, 1.0f, {400, 3000, true, 0.4, 0.15, 2.5}, 21);
         Noise(b, 0.05, 0.6, 0.3f, {4000, 4000, true, 0.3, 0.001, 1.0}, 22); // crackle
     }},
    {"natur_magic_end", 0.7,
     [](Buffer& b) {
         Noise(b, 0, 0.5, 0.4f, {1500, 600, true, 0.6, 0.05, 5}, 31);
         Arpeggio(b, {74, 76, 79, 81}, 0.07, 0.2, 0.4f, Pluck);
     }},
    {"frost_magic_end", 0.9,
     [](Buffer& b) {
         Timbre ice = Bell;
         // Changes a copy of Bell, so the effects that use Bell itself keep their sound.
         ice.partialStretch = 1.37;
         Arpeggio(b, {93, 98, 100}, 0.05, 0.6, 0.35f, ice);
         Noise(b, 0, 0.4, 0.2f, {7000, 5000, true, 0.3, 0.01, 8}, 41);
     }},
    {"physics_swords_end", 0.6,
     [](Buffer& b) {
         Timbre metal{{1.0f, 0.6f, 0.5f, 0.4f, 0.3f}, 0.001, 7, 0.05, 1.0, 0.0, 5.0, 1.63};
         Tone(b, 0, 0.5, 620, 0.5f, metal);
         Noise(b, 0, 0.05, 0.5f, {8000, 4000, true, 0.5, 0.0005, 60}, 51);
     }},
    {"bomb_expl", 1.2, [](Buffer& b) { Explosion(b, 1.2, 3000, 90, 61); }},
    {"open_build_menu", 0.25,
     [](Buffer& b) {
         Tone(b, 0, 0.15, 420, 0.6f, {{1.0f, 0.1f}, 0.003, 18, 0.04, 1.6});
     }},
    {"meteor_expl", 1.7,
     [](Buffer& b) {
         Explosion(b, 1.7, 1800, 60, 71);
         Noise(b, 0, 1.2, 0.4f, {300, 80, false, 0.9, 0.2, 1.5}, 72); // after-rumble
     }},
    {"archer_start_attack", 0.45,
     [](Buffer& b) {
         Tone(b, 0, 0.08, 196, 0.5f, {{1.0f, 0.6f, 0.4f, 0.2f}, 0.001, 30, 0.02});
         Noise(b, 0.03, 0.35, 0.6f, {900, 4000, true, 0.35, 0.12, 6}, 81); // whoosh
     }},
    {"knight_start_attack", 0.4,
     [](Buffer& b) {
         Noise(b, 0, 0.32, 0.9f, {3500, 600, true, 0.3, 0.08, 6}, 91);
     }},
    // A hammer on wood and a rising two-note chime: the tower stands.
    {"build_tower", 0.55,
     [](Buffer& b) {
         // Two blows 0.11 apart, and the chime follows after the same gap at 0.22. Its second note
         // starts at 0.30 and is held for 0.25, which reaches exactly the clip's 0.55, so a longer
         // chime needs a longer clip.
         for (double at : {0.0, 0.11}) {
             Noise(b, at, 0.06, 0.7f, {1200, 500, true, 0.5, 0.001, 40}, 101);
             Tone(b, at, 0.06, 140, 0.6f, {{1.0f, 0.4f}, 0.001, 40, 0.02});
         }
         Arpeggio(b, {76, 83}, 0.08, 0.25, 0.4f, Chime, 0.22);
     }},
    // Coins poured back: quick falling chimes.
    {"sell_tower", 0.6,
     [](Buffer& b) {
         Arpeggio(b, {91, 88, 84, 81}, 0.06, 0.2, 0.35f, Chime);
     }},
    // A bright rising run that lands on a held bell.
    {"upgrade_tower", 0.8,
     [](Buffer& b) {
         Arpeggio(b, {72, 76, 79}, 0.06, 0.12, 0.4f, Pluck);
         // The bell takes the run's next step: the notes start at 0, 0.06 and 0.12, and this one
         // at 0.18.
         Tone(b, 0.18, 0.5, NoteFrequency(84), 0.5f, Bell);
     }},
    // A soft falling pop.
    {"enemy_die", 0.35,
     [](Buffer& b) {
         Tone(b, 0, 0.25, 520, 0.6f, {{1.0f, 0.3f}, 0.002, 10, 0.05, 0.4});
         Noise(b, 0, 0.08, 0.3f, {2500, 600, false, 0.7, 0.001, 30}, 111);
     }},
    // Two low, dull notes: no.
    {"refused", 0.35,
     [](Buffer& b) {
         Timbre buzz{{1.0f, 0.5f, 0.33f, 0.25f}, 0.004, 6, 0.03};
         Tone(b, 0, 0.11, NoteFrequency(50), 0.5f, buzz);
         Tone(b, 0.14, 0.16, NoteFrequency(46), 0.5f, buzz);
     }},
};

} // namespace

void WriteEffects(const std::filesystem::path& assetDir) {
    for (const Effect& effect : Effects) {
        // A new buffer for each effect, as sounds add to what is already there.
        Buffer buffer(effect.length);
        effect.render(buffer);
        buffer.Normalize(0.9f);
        // WriteWav creates the Sounds folder when needed. It throws on failure, which ends the
        // loop and leaves the later effects unwritten.
        buffer.WriteWav(assetDir / "Sounds" / (std::string(effect.name) + ".wav"));
    }
}

} // namespace Synth

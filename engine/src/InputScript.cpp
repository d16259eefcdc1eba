/*
 * Turns a text of one command per line into pointer, key, touch and scroll input fed to the game
 * at chosen ticks. Parsing checks a line in full and stores a command; nothing reaches the game
 * until BeforeTick, called ahead of a tick, starts the commands that are due. Starting one either
 * acts at once or queues steps for consecutive ticks, and busyUntil_ holds the tick from which the
 * next unstamped command may begin. World points and UI names are looked up at that start, so they
 * follow the scene as it then is. Errors in a command go through Fail, which throws with the
 * source name and line number.
 */
#include "engine/InputScript.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <SDL.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Engine {
namespace {

// strtod, not from_chars: the WebAssembly toolchain's libc++ 13 reads only integers with from_chars. Words
// never start with a space, and the game never changes the "C" locale.
bool ParseDouble(const std::string& word, double& out) {
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    // The whole word must be used up, so "3x" is refused. The finite check turns away "inf", "nan"
    // and overflowing values such as "1e999".
    return !word.empty() && end == word.c_str() + word.size() && std::isfinite(out);
}

bool ParseWhole(const std::string& word, int64_t& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    // from_chars reports overflow in ec and stops at the first character that is no digit, so "7a"
    // fails on ptr. A number below zero parses but is refused here.
    return ec == std::errc() && ptr == end && out >= 0;
}

// Seconds with up to nine decimals, read exactly: a recorded clock reading must come back to the
// nanosecond, or a replayed timer could end one tick early.
bool ParseNanoseconds(const std::string& word, int64_t& out) {
    const size_t dot = word.find('.');
    const std::string whole = word.substr(0, dot);
    std::string fraction = dot == std::string::npos ? "" : word.substr(dot + 1);
    int64_t seconds = 0, nanos = 0;
    // 9,000,000,000 seconds make 9.0e18 nanoseconds, and with the largest fraction added that
    // still fits int64_t, which ends near 9.22e18.
    if (whole.empty() || !ParseWhole(whole, seconds) || seconds > 9'000'000'000) return false;
    // "1." and a tenth decimal are refused instead of being rounded.
    if (dot != std::string::npos && (fraction.empty() || fraction.size() > 9)) return false;
    // Padding on the right gives the digits their place value: "1.5" has the fraction "5", which
    // becomes "500000000", so the result is 1,500,000,000.
    fraction.resize(9, '0');
    if (!ParseWhole(fraction, nanos)) return false;
    out = seconds * 1'000'000'000 + nanos;
    return true;
}

// More ticks than any run lasts (16,000 years at 60 Hz), and few enough that tick counts never overflow.
constexpr int64_t TooManyTicks = int64_t{1} << 45;

// An error message is read as a C string: a NUL byte would cut it, other control bytes garble the log.
std::string Printable(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // Where char is signed, the bytes of UTF-8 text above 0x7f are negative and would be
        // escaped as control bytes; the cast lets them through.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            out += c;
            continue;
        }
        char escaped[8];
        // A tab comes out as \x09: four characters and the closing NUL, which fit the buffer.
        std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
        out += escaped;
    }
    return out;
}

// For log lines only: (1.4, 2.6) reads (1, 3), while the input keeps the unrounded point.
std::string Format(Vector2 p) {
    std::ostringstream s;
    s << "(" << std::lround(p.x) << ", " << std::lround(p.y) << ")";
    return s.str();
}

struct Verb {
    const char* word;
    const char* usage; // the arguments, for "expected …"
    int arguments;     // -1: the rest of the line is one name
};

} // namespace

InputScript InputScript::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw ScriptError(file.string() + ": cannot read the script");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

InputScript InputScript::Parse(const std::string& text, const std::string& source) {
    InputScript script;
    script.source_ = source;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        script.Append(line);
    return script;
}

// Counts blank and comment lines too, so the number in an error matches the line in the source.
// The fake clock is made here, with the first clock command, so it exists before that command
// starts.
void InputScript::Append(const std::string& line) {
    Command c = ParseLine(line, ++lines_);
    if (c.line == 0) return; // blank or a comment
    if (c.kind == Kind::Clock && !clock_) clock_ = std::make_unique<FakeClock>();
    commands_.push_back(std::move(c));
}

// Splits a line into words, takes off an optional "tick N" stamp, finds the verb, checks the
// argument count and only then reads the arguments. It returns a command whose line is still 0 for
// a blank line, which Append drops.
InputScript::Command InputScript::ParseLine(const std::string& line, int number) const {
    // Without a '#', find gives npos and substr keeps the whole line. A '#' starts a comment
    // wherever it stands, even inside a name.
    std::istringstream words(line.substr(0, line.find('#')));
    std::vector<std::string> w;
    for (std::string word; words >> word;)
        w.push_back(word);
    Command c;
    if (w.empty()) return c;
    c.line = number;
    // The text is kept before the stamp is removed, with single spaces between words, so an error
    // quotes the command as it was written.
    for (const std::string& word : w)
        c.text += (c.text.empty() ? "" : " ") + word;
    // Throws, so the code after a failed check may rely on what was checked; the use of found
    // below depends on that.
    auto fail = [&](const std::string& why) { Fail(c, why); };
    if (w[0] == "tick") {
        if (w.size() < 3) fail("expected tick N COMMAND");
        if (!ParseWhole(w[1], c.at) || c.at < 1) fail("not a tick number: '" + w[1] + "'");
        // "tick 120 tap 3 4" leaves "tap 3 4" with c.at at 120, so the argument indexes below are
        // the same with or without a stamp.
        w.erase(w.begin(), w.begin() + 2);
    }

    static const std::pair<Kind, Verb> verbs[] = {
        {Kind::Wait, {"wait", "SECONDS", 1}},
        {Kind::Ticks, {"ticks", "N", 1}},
        {Kind::Tap, {"tap", "X Y", 2}},
        {Kind::Press, {"press", "X Y", 2}},
        {Kind::Move, {"move", "X Y", 2}},
        {Kind::Release, {"release", "X Y", 2}},
        {Kind::TapUi, {"tap-ui", "NAME", 1}},
        {Kind::DragUi, {"drag-ui", "NAME X Y", 3}},
        {Kind::Key, {"key", "NAME", -1}},
        {Kind::KeyDown, {"key-down", "NAME", -1}},
        {Kind::KeyUp, {"key-up", "NAME", -1}},
        {Kind::Touch, {"touch", "FINGER PHASE X Y", 4}},
        {Kind::Scroll, {"scroll", "DX DY", 2}},
        {Kind::TouchSupported, {"touch-supported", "yes|no", 1}},
        {Kind::Screen, {"screen", "WIDTH HEIGHT", 2}},
        {Kind::Clock, {"clock", "SECONDS", 1}},
        {Kind::Screenshot, {"screenshot", "FILE", 1}},
        {Kind::Quit, {"quit", "", 0}},
    };
    std::string verb = w[0];
    // "tap-screen" loses the seven characters of its suffix and is looked up as "tap", with its
    // point taken as screen pixels. The "screen" verb has no leading dash and stays whole.
    if (verb.ends_with("-screen")) {
        c.space = Space::Screen;
        verb.resize(verb.size() - 7);
    }
    const Verb* found = nullptr;
    for (const auto& [kind, v] : verbs)
        if (verb == v.word) {
            c.kind = kind;
            found = &v;
        }
    const bool pointVerb =
        c.kind == Kind::Tap || c.kind == Kind::Press || c.kind == Kind::Move || c.kind == Kind::Release;
    // The suffix is refused on verbs other than the four point verbs, so "wait-screen" is unknown.
    // When nothing was found, c.kind still has its default, which is why found is tested first.
    if (!found || (c.space == Space::Screen && !pointVerb)) fail("unknown command");
    const size_t given = w.size() - 1;
    // A negative count means at least one word, since a key name may have several. Otherwise the
    // count must match: "tap 3" has one argument where two are expected.
    if (found->arguments < 0 ? given == 0 : given != static_cast<size_t>(found->arguments))
        fail(std::string("expected ") + w[0] + (*found->usage ? " " : "") + found->usage);

    auto numberAt = [&](size_t index) {
        double v = 0;
        if (!ParseDouble(w[index], v)) fail("not a number: '" + w[index] + "'");
        return v;
    };
    auto wholeAt = [&](size_t index, const char* what) {
        int64_t v = 0;
        if (!ParseWhole(w[index], v))
            fail(std::string("not a whole number of ") + what + ": '" + w[index] + "'");
        return v;
    };
    auto point = [&](size_t index) {
        // Braces fix the order of evaluation from left to right, so a line with two bad
        // coordinates reports X first.
        return Vector2{static_cast<float>(numberAt(index)), static_cast<float>(numberAt(index + 1))};
    };
    switch (c.kind) {
    case Kind::Wait:
        c.number = numberAt(1);
        if (c.number < 0) fail("a wait cannot be negative");
        break;
    case Kind::Ticks:
        c.whole = wholeAt(1, "ticks");
        // Checked while parsing, because Start adds this count to the current tick without a
        // further check.
        if (c.whole >= TooManyTicks) fail("too many ticks: '" + w[1] + "'");
        break;
    case Kind::Tap:
    case Kind::Press:
    case Kind::Move:
    case Kind::Release:
    case Kind::Scroll: c.point = point(1); break;
    case Kind::TapUi:
    case Kind::Screenshot: c.name = w[1]; break;
    case Kind::DragUi:
        c.name = w[1];
        c.point = point(2);
        break;
    case Kind::Key:
    case Kind::KeyDown:
    case Kind::KeyUp: {
        std::string name;
        // Joins the words again, so "left shift" is looked up as one key name.
        for (size_t i = 1; i < w.size(); ++i)
            name += (i > 1 ? " " : "") + w[i];
        // SDL's own spelling, so "space" in a script is the "Space" a game asks for.
        const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
        if (key == SDLK_UNKNOWN) fail("not an SDL key name: '" + name + "'");
        c.name = SDL_GetKeyName(key);
        break;
    }
    case Kind::Touch: {
        c.whole = wholeAt(1, "a finger id");
        const std::pair<const char*, TouchPhase> phases[] = {{"began", TouchPhase::Began},
                                                             {"moved", TouchPhase::Moved},
                                                             {"ended", TouchPhase::Ended},
                                                             {"canceled", TouchPhase::Canceled}};
        bool known = false;
        for (const auto& [word, phase] : phases)
            if (w[2] == word) {
                c.phase = phase;
                known = true;
            }
        // An unknown phase must stop here, or the command would go on with the default phase.
        if (!known) fail("not a touch phase (began, moved, ended, canceled): '" + w[2] + "'");
        c.point = point(3);
        // Touch points are screen pixels without any suffix; Start feeds them as they are.
        c.space = Space::Screen;
        break;
    }
    case Kind::TouchSupported:
        if (w[1] != "yes" && w[1] != "no") fail("expected touch-supported yes|no");
        // The answer travels as 1 or 0 in whole, and Start turns it back into a bool.
        c.whole = w[1] == "yes";
        break;
    case Kind::Screen:
        c.whole = wholeAt(1, "pixels");
        c.second = wholeAt(2, "pixels");
        break;
    case Kind::Clock:
        if (!ParseNanoseconds(w[1], c.whole)) fail("not a clock reading in seconds: '" + w[1] + "'");
        break;
    case Kind::Quit: break;
    }
    return c;
}

// Does not return. A message reads like "demo.txt:3: tap 1: expected tap X Y", and the whole of it
// goes through Printable because the command text comes from the script.
void InputScript::Fail(const Command& command, const std::string& why) const {
    throw ScriptError(
        Printable(source_ + ":" + std::to_string(command.line) + ": " + command.text + ": " + why));
}

// Gives the point in screen pixels, converting by the main camera unless the command carried the
// "-screen" suffix.
Vector2 InputScript::ScreenPoint(const Command& command) const {
    return command.space == Space::Screen ? command.point : WorldToScreen(command, command.point);
}

Vector2 InputScript::WorldToScreen(const Command& command, Vector2 world) const {
    const Camera* camera = Camera::Main();
    if (!camera) Fail(command, "no main camera to place world points");
    return camera->WorldToScreenPoint(world);
}

// Finds the object by name when the command starts, so an object created by an earlier tick can be
// used. Both a missing object and one without a RectTransform end the script with an error.
Vector2 InputScript::UiCenter(const Command& command) const {
    GameObject* object = World::Current().Find(command.name);
    if (!object) Fail(command, "no active object named " + command.name);
    const auto* rect = object->GetComponent<RectTransform>();
    if (!rect) Fail(command, command.name + " is not a UI object");
    return rect->GetScreenRect().Center();
}

// Carries out one command at the given tick. BeforeTick calls it only when steps_ is empty, so the
// queue stays sorted by tick though steps are just added at the back.
void InputScript::Start(const Command& c, int64_t tick) {
    // The inner lambdas hold the point by value, since a queued step runs after this call has
    // returned. The key steps below copy the name for the same reason.
    auto down = [](Vector2 at) { return [at] { Input::FeedPointerDown(at); }; };
    auto move = [](Vector2 at) { return [at] { Input::FeedPointerMove(at); }; };
    auto up = [](Vector2 at) { return [at] { Input::FeedPointerUp(at); }; };
    // Input on consecutive ticks from this one; the next unstamped command begins after the last.
    auto feed = [&](std::initializer_list<std::function<void()>> inputs) {
        // A tap started at tick 10 queues down for 10 and up for 11 and sets busyUntil_ to 12. The
        // step for the current tick runs as soon as BeforeTick goes round its loop.
        int64_t at = tick;
        for (const auto& input : inputs)
            steps_.push_back({at++, input});
        busyUntil_ = at;
    };
    // The default for commands that take no time: the next unstamped one may start in the same
    // tick.
    busyUntil_ = tick;
    switch (c.kind) {
    case Kind::Wait: {
        double scale = Time::GetTimeScale();
        if (c.number > 0 && scale <= 0) Fail(c, "game time stands still (time scale 0)");
        // A wait is in game seconds, so the scale shortens or lengthens it: with 60 ticks a
        // second, 0.5 seconds at scale 2 are 15 ticks. The scale is read once, and a later change
        // leaves this wait as it is.
        const double ticks = std::round(c.number / (Time::TickLength * scale));
        // Compared as a double before the cast below, because converting a value too large for
        // int64_t is undefined.
        if (ticks >= static_cast<double>(TooManyTicks)) Fail(c, "too long a wait at this time scale");
        // At scale 0 a wait of 0 divides zero by zero and ticks is NaN; this test keeps it from
        // being cast.
        if (c.number > 0) busyUntil_ = tick + static_cast<int64_t>(ticks);
        break;
    }
    case Kind::Ticks: busyUntil_ = tick + c.whole; break;
    case Kind::Tap: {
        Vector2 at = ScreenPoint(c);
        if (c.space == Space::World) Log::Info("script: tap " + Format(c.point) + " at screen " + Format(at));
        feed({down(at), up(at)});
        break;
    }
    case Kind::Press: feed({down(ScreenPoint(c))}); break;
    case Kind::Move: feed({move(ScreenPoint(c))}); break;
    case Kind::Release: feed({up(ScreenPoint(c))}); break;
    case Kind::TapUi: {
        Vector2 at = UiCenter(c);
        Log::Info("script: tap-ui " + c.name + " at screen " + Format(at));
        feed({down(at), up(at)});
        break;
    }
    case Kind::DragUi: {
        // The drag begins at the object's screen centre but ends at a world point, so it needs a
        // main camera as well as the UI object.
        Vector2 from = UiCenter(c), to = WorldToScreen(c, c.point);
        Log::Info("script: drag-ui " + c.name + " from screen " + Format(from) + " to " + Format(to));
        feed({down(from), move(to), up(to)});
        break;
    }
    case Kind::Key:
        feed({[key = c.name] { Input::FeedKeyDown(key); }, [key = c.name] { Input::FeedKeyUp(key); }});
        break;
    case Kind::KeyDown: feed({[key = c.name] { Input::FeedKeyDown(key); }}); break;
    case Kind::KeyUp: feed({[key = c.name] { Input::FeedKeyUp(key); }}); break;
    case Kind::Touch:
        feed({[finger = static_cast<int>(c.whole), phase = c.phase, at = c.point] {
            Input::FeedTouch(finger, phase, at);
        }});
        break;
    case Kind::Scroll: feed({[notches = c.point] { Input::FeedScroll(notches); }}); break;
    case Kind::TouchSupported: Input::SetTouchSupported(c.whole != 0); break;
    case Kind::Screen:
        // Does not resize anything: it stops a script with screen coordinates made for another
        // size, whose points would land elsewhere.
        if (Screen::Width() != c.whole || Screen::Height() != c.second)
            Fail(c, "made at " + std::to_string(c.whole) + "x" + std::to_string(c.second) +
                        " but the screen is " + std::to_string(Screen::Width()) + "x" +
                        std::to_string(Screen::Height()) + "; run with --window " + std::to_string(c.whole) +
                        "x" + std::to_string(c.second));
        break;
    case Kind::Clock:
        // The system clock counts nanoseconds with libstdc++, microseconds with libc++ (the browser build's).
        clock_->Set(Clock::TimePoint{} + std::chrono::duration_cast<Clock::TimePoint::duration>(
                                             std::chrono::nanoseconds(c.whole)));
        break;
    case Kind::Screenshot:
        // The screenshot function may be unset, and calling an empty std::function would throw an
        // error without the script line.
        if (!screenshot_) Fail(c, "no display to take a screenshot of");
        try {
            screenshot_(c.name);
        } catch (const std::exception& e) {
            // Rethrown as a script error, so the message names the command that asked for the
            // picture.
            Fail(c, e.what());
        }
        break;
    case Kind::Quit: break;
    }
}

// Feeds what is due for the coming tick and returns whether the script still has something to do.
// Due steps go first, then as many commands as may start now; the loop lets commands that take no
// time share one tick.
bool InputScript::BeforeTick() {
    // TickCount is the number of ticks done, so the coming one is one higher: at a count of 0 it
    // is tick 1, the lowest stamp the parser accepts.
    const int64_t tick = World::Current().TickCount() + 1;
    while (true) {
        while (!steps_.empty() && steps_.front().tick <= tick) {
            // Taken out and popped before the call, so the queue already stands at the next step
            // while the input runs.
            const std::function<void()> input = std::move(steps_.front().input);
            steps_.pop_front();
            input();
        }
        // Commands wait until the steps of the one before have run, stamped commands included.
        if (!steps_.empty()) return true;
        // With the commands used up, a last wait or the tick of a last input still has to pass
        // before the script counts as finished.
        if (next_ >= commands_.size()) return tick < busyUntil_;
        const Command& c = commands_[next_];
        if (c.at > tick) return true;
        // A stamp that can no longer be met is an error, not a late start. After a tap at tick 5,
        // whose release takes tick 6, a command stamped 6 still starts on time but one stamped 5
        // fails.
        if (c.at >= 0 && c.at < tick)
            Fail(c,
                 "tick " + std::to_string(c.at) + " is past: the script is at tick " + std::to_string(tick));
        // Only unstamped commands respect busyUntil_: after a long wait begun at tick 1, a command
        // stamped 5 starts at tick 5 all the same.
        if (c.at < 0 && tick < busyUntil_) return true;
        ++next_;
        if (c.kind == Kind::Quit) {
            // Skips the remaining commands, so later calls also find nothing left and return
            // false.
            next_ = commands_.size();
            busyUntil_ = tick;
            return false;
        }
        Start(c, tick);
    }
}

} // namespace Engine

#include "engine/InputScript.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <cmath>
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
    return !word.empty() && end == word.c_str() + word.size() && std::isfinite(out);
}

std::string Format(Vector2 p) {
    std::ostringstream s;
    s << "(" << std::lround(p.x) << ", " << std::lround(p.y) << ")";
    return s.str();
}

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
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::string content = line.substr(0, line.find('#'));
        std::istringstream words(content);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty()) continue;
        std::string written;
        for (const std::string& word : w)
            written += (written.empty() ? "" : " ") + word;
        Command c{Kind::Quit, number, written, "", {}, 0};
        auto fail = [&](const std::string& why) { script.Fail(c, why); };
        const std::string& verb = w[0];
        auto expect = [&](size_t count, const char* usage) {
            if (w.size() != count + 1) fail(std::string("expected ") + usage);
        };
        auto numberAt = [&](size_t index) {
            double v = 0;
            if (!ParseDouble(w[index], v)) fail("not a number: '" + w[index] + "'");
            return v;
        };
        auto point = [&](size_t index) {
            return Vector2{static_cast<float>(numberAt(index)), static_cast<float>(numberAt(index + 1))};
        };
        if (verb == "wait") {
            expect(1, "wait SECONDS");
            c.kind = Kind::Wait;
            c.number = numberAt(1);
            if (c.number < 0) fail("a wait cannot be negative");
        } else if (verb == "ticks") {
            expect(1, "ticks N");
            c.kind = Kind::Ticks;
            c.number = numberAt(1);
            if (c.number < 0 || c.number != std::floor(c.number))
                fail("not a whole number of ticks: '" + w[1] + "'");
        } else if (verb == "tap" || verb == "press" || verb == "move" || verb == "release") {
            expect(2, (verb + " X Y").c_str());
            c.kind = verb == "tap"     ? Kind::Tap
                     : verb == "press" ? Kind::Press
                     : verb == "move"  ? Kind::Move
                                       : Kind::Release;
            c.point = point(1);
        } else if (verb == "tap-ui") {
            expect(1, "tap-ui NAME");
            c.kind = Kind::TapUi;
            c.name = w[1];
        } else if (verb == "drag-ui") {
            expect(3, "drag-ui NAME X Y");
            c.kind = Kind::DragUi;
            c.name = w[1];
            c.point = point(2);
        } else if (verb == "screenshot") {
            expect(1, "screenshot FILE");
            c.kind = Kind::Screenshot;
            c.name = w[1];
        } else if (verb == "quit") {
            expect(0, "quit");
        } else {
            fail("unknown command");
        }
        script.commands_.push_back(std::move(c));
    }
    return script;
}

void InputScript::Fail(const Command& command, const std::string& why) const {
    throw ScriptError(source_ + ":" + std::to_string(command.line) + ": " + command.text + ": " + why);
}

Vector2 InputScript::WorldToScreen(const Command& command, Vector2 world) const {
    const Camera* camera = Camera::Main();
    if (!camera) Fail(command, "no main camera to place world points");
    return camera->WorldToScreenPoint(world);
}

Vector2 InputScript::UiCenter(const Command& command) const {
    GameObject* object = World::Current().Find(command.name);
    if (!object) Fail(command, "no active object named " + command.name);
    const auto* rect = object->GetComponent<RectTransform>();
    if (!rect) Fail(command, command.name + " is not a UI object");
    return rect->GetScreenRect().Center();
}

void InputScript::Start(const Command& c) {
    steps_.clear();
    stepIndex_ = 0;
    auto down = [](Vector2 at) { return [at] { Input::FeedPointerDown(at); }; };
    auto move = [](Vector2 at) { return [at] { Input::FeedPointerMove(at); }; };
    auto up = [](Vector2 at) { return [at] { Input::FeedPointerUp(at); }; };
    switch (c.kind) {
    case Kind::Wait: {
        double scale = Time::GetTimeScale();
        if (c.number > 0 && scale <= 0) Fail(c, "game time stands still (time scale 0)");
        if (c.number > 0) steps_.push_back({std::llround(c.number / (Time::TickLength * scale)), {}});
        break;
    }
    case Kind::Ticks: steps_.push_back({static_cast<int64_t>(c.number), {}}); break;
    case Kind::Tap: {
        Vector2 at = WorldToScreen(c, c.point);
        Log::Info("script: tap " + Format(c.point) + " at screen " + Format(at));
        steps_ = {{1, down(at)}, {1, up(at)}};
        break;
    }
    case Kind::Press: steps_ = {{1, down(WorldToScreen(c, c.point))}}; break;
    case Kind::Move: steps_ = {{1, move(WorldToScreen(c, c.point))}}; break;
    case Kind::Release: steps_ = {{1, up(WorldToScreen(c, c.point))}}; break;
    case Kind::TapUi: {
        Vector2 at = UiCenter(c);
        Log::Info("script: tap-ui " + c.name + " at screen " + Format(at));
        steps_ = {{1, down(at)}, {1, up(at)}};
        break;
    }
    case Kind::DragUi: {
        Vector2 from = UiCenter(c), to = WorldToScreen(c, c.point);
        Log::Info("script: drag-ui " + c.name + " from screen " + Format(from) + " to " + Format(to));
        steps_ = {{1, down(from)}, {1, move(to)}, {1, up(to)}};
        break;
    }
    case Kind::Screenshot:
        if (!screenshot_) Fail(c, "no display to take a screenshot of");
        try {
            screenshot_(c.name);
        } catch (const std::exception& e) {
            Fail(c, e.what());
        }
        break;
    case Kind::Quit: break;
    }
}

bool InputScript::BeforeTick() {
    while (true) {
        if (ticksLeft_ > 0) {
            --ticksLeft_;
            return true;
        }
        if (stepIndex_ < steps_.size()) {
            const Step& step = steps_[stepIndex_++];
            if (step.ticks <= 0) continue;
            if (step.input) step.input();
            ticksLeft_ = step.ticks - 1;
            return true;
        }
        if (next_ >= commands_.size()) return false;
        const Command& c = commands_[next_++];
        if (c.kind == Kind::Quit) {
            next_ = commands_.size();
            return false;
        }
        Start(c);
    }
}

} // namespace Engine

/*
 * Plays sprite-frame clips as a state machine. Each Update enters the state a pending trigger
 * chose, announces a frame not yet announced, then lets the elapsed time move the frames on,
 * through loops and follow-on states. The position is held as state, variant and frame indices;
 * clip_ points into the state set and must be refreshed when the set or variant changes. Frame
 * changes go to a mirroring sprite, frame events to receivers on the same object.
 */
#include "engine/Animator.h"

#include "engine/AnimatedSprite.h"
#include "engine/AnimationEventReceiver.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {
namespace {

// Gives the getters that return a reference something that outlives the call.
const std::string NoName;

} // namespace

void AnimatorStates::AddState(AnimatorState state) {
    if (FindState(state.name)) throw std::invalid_argument("animator state added twice: " + state.name);
    if (state.variants.empty()) throw std::invalid_argument("animator state has no clip: " + state.name);
    // Advance relies on both checks: a frame time of zero would keep its loop from ending. The
    // negated comparison rejects NaN too.
    for (const AnimationClip& clip : state.variants)
        if (clip.frames.empty() || !(clip.secondsPerFrame > 0))
            throw std::invalid_argument("animator state has a clip without frames or frame time: " +
                                        state.name);
    states_.push_back(std::move(state));
}

// The state must have been added before. Its index stays valid because states are only appended;
// adding the same trigger again redirects it.
void AnimatorStates::AddTrigger(std::string trigger, std::string_view state) {
    const std::optional<size_t> found = FindState(state);
    if (!found)
        throw std::invalid_argument("animator trigger " + trigger + " names no state: " + std::string(state));
    stateByTrigger_[std::move(trigger)] = *found;
}

std::optional<size_t> AnimatorStates::FindTrigger(std::string_view trigger) const {
    const auto found = stateByTrigger_.find(trigger);
    if (found == stateByTrigger_.end()) return std::nullopt;
    return found->second;
}

std::optional<size_t> AnimatorStates::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return i;
    return std::nullopt;
}

const std::vector<AnimatorState>& Animator::States() const {
    static const std::vector<AnimatorState> none;
    return states_ ? states_->States() : none;
}

// Copies the set on the first change, so others sharing it see no difference. ownStates_ is a
// writable view of the object that states_ owns.
AnimatorStates& Animator::OwnStates() {
    if (!ownStates_) {
        auto own = states_ ? std::make_shared<AnimatorStates>(*states_) : std::make_shared<AnimatorStates>();
        ownStates_ = own.get();
        states_ = std::move(own);
    }
    return *ownStates_;
}

void Animator::StatesChanged() {
    if (States().empty()) return;
    // No clip means nothing plays yet, so the first state added starts.
    if (!clip_)
        Enter(0);
    else
        clip_ = &States()[state_].variants[variant_]; // the states may have moved
}

void Animator::AddState(AnimatorState state) {
    OwnStates().AddState(std::move(state));
    StatesChanged();
}

void Animator::AddTrigger(std::string trigger, std::string_view state) {
    OwnStates().AddTrigger(std::move(trigger), state);
    StatesChanged();
}

void Animator::UseStates(std::shared_ptr<const AnimatorStates> states) {
    states_ = std::move(states);
    ownStates_ = nullptr;
    // Makes StatesChanged start the new set at its first state. A pending index belongs to the old
    // set and is dropped, while the integers are kept.
    clip_ = nullptr;
    pending_.reset();
    StatesChanged();
}

void Animator::SetTrigger(std::string_view trigger) {
    const std::optional<size_t> found = states_ ? states_->FindTrigger(trigger) : std::nullopt;
    if (!found) {
        Log::Warning("animator on " + GetGameObject().GetName() + " has no trigger " + std::string(trigger));
        return;
    }
    // Only noted here and entered at the next Update; a later trigger before then replaces it.
    pending_ = *found;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (auto found = integers_.find(name); found != integers_.end())
        found->second = value;
    else
        integers_.emplace(std::string(name), value);
    if (States().empty() || States()[state_].variantParameter != name) return;
    variant_ = PickVariant(States()[state_]);
    clip_ = &States()[state_].variants[variant_];
    framePeriod_ = clip_->secondsPerFrame;
    // The new variant goes on from the same frame if it has one: frame 5 becomes 3 in a clip of
    // four frames.
    frame_ = std::min(frame_, int(Clip().frames.size()) - 1);
    FrameChanged();
}

int Animator::GetInteger(std::string_view name) const {
    const auto found = integers_.find(name);
    return found == integers_.end() ? 0 : found->second;
}

const std::string& Animator::CurrentStateName() const {
    return States().empty() ? NoName : States()[state_].name;
}

const std::string& Animator::CurrentSprite() const {
    return States().empty() ? NoName : Clip().frames[frame_];
}

void Animator::Update() {
    if (!clip_) return;
    if (pending_) {
        Enter(*pending_);
        pending_.reset();
    }
    // Enter leaves frame 0 unannounced, so its events fire here, before time moves on.
    if (!frameAnnounced_) ShowFrame(frame_);
    Advance(double(Time::DeltaTime()) * speed_);
}

size_t Animator::PickVariant(const AnimatorState& state) const {
    if (state.variantParameter.empty()) return 0;
    const int value = GetInteger(state.variantParameter);
    // With three variants, 7 picks the last and -1 the first; an integer not set counts as 0.
    return size_t(std::clamp(value, 0, int(state.variants.size()) - 1));
}

void Animator::Enter(size_t state) {
    state_ = state;
    variant_ = PickVariant(States()[state]);
    clip_ = &States()[state_].variants[variant_];
    framePeriod_ = clip_->secondsPerFrame;
    frame_ = 0;
    frameTime_ = 0;
    frameAnnounced_ = false;
    holding_ = false;
    FrameChanged();
}

void Animator::FrameChanged() {
    if (mirror_) mirror_->Show();
}

void Animator::OnDestroy() {
    // Clears the sprite's pointer back, so neither side keeps one to a destroyed component.
    if (mirror_) mirror_->animator_ = nullptr;
    mirror_ = nullptr;
}

// Sets the frame before calling out, so receivers see the animator already on it.
void Animator::ShowFrame(int frame) {
    frame_ = frame;
    frameAnnounced_ = true;
    FrameChanged();
    // By index into the clip of this moment: a receiver may add states (moving them) or switch the variant.
    const size_t state = state_, variant = variant_;
    for (size_t e = 0; e < States()[state].variants[variant].events.size(); ++e) {
        const AnimationEvent& event = States()[state].variants[variant].events[e];
        if (event.frame != frame) continue;
        eventName_ = event.name;
        // The receivers of this moment: one a callback adds hears the next event.
        const auto& components = GetGameObject().Components();
        const size_t count = components.size();
        for (size_t c = 0; c < count; ++c) {
            auto* receiver = dynamic_cast<AnimationEventReceiver*>(components[c].get());
            if (receiver && !components[c]->IsDestroying())
                World::Guard("animation event", this, [&] { receiver->OnAnimationEvent(eventName_); });
        }
    }
}

void Animator::Advance(double seconds) {
    frameTime_ += seconds;
    // A long step passes through each frame in turn, so no events are skipped: 0.25 s at 0.1 s a
    // frame shows two frames and keeps 0.05 s.
    while (!holding_ && frameTime_ >= framePeriod_) {
        frameTime_ -= framePeriod_;
        const int count = int(Clip().frames.size());
        if (frame_ + 1 < count) {
            ShowFrame(frame_ + 1);
        } else if (Clip().loop) {
            ShowFrame(0);
        } else if (const std::string& next = States()[state_].next; !next.empty()) {
            const std::optional<size_t> found = states_->FindState(next);
            if (!found) {
                holding_ = true;
                Log::Warning("animator state " + States()[state_].name + " goes on to no state: " + next);
                break;
            }
            // Enter resets the frame time, so what is left of this step is not carried into the
            // next state.
            Enter(*found);
            ShowFrame(0);
        } else {
            holding_ = true;
        }
    }
    // Time spent holding the last frame must not pile up.
    if (holding_) frameTime_ = 0;
}

} // namespace Engine

#pragma once

namespace Core::State {

/// The lifecycle calls `GameStarter` makes on every controller.
class IController {
public:
    virtual ~IController() = default;
    virtual void Init() = 0;
    virtual void PostInit() = 0;
    virtual void Update() = 0;
    virtual void Reset() = 0;
};

/// A controller that also loads saved state.
class IStateController : public IController {
public:
    virtual void Load() = 0;
    virtual void PostLoad() = 0;
    virtual void Save() = 0;
};

} // namespace Core::State

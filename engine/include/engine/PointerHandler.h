#pragma once

namespace Engine {

/// Receives the UI pointer events of its object: implemented by components next to a raycast
/// target (or on one of its parents, which receive what their children do not handle).
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    /// The pointer went down on this element.
    virtual void OnPointerDown() {}
    /// The pointer went up after going down on this element.
    virtual void OnPointerUp() {}
    /// The pointer went down and up on this element.
    virtual void OnPointerClick() {}
    /// The pointer, pressed on this element, left it.
    virtual void OnPointerExit() {}
    /// A mouse with no button held came over this element (true) or left it (false).
    virtual void OnPointerHover(bool /*over*/) {}
};

} // namespace Engine

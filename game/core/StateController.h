#pragma once

#include "core/AController.h"

namespace Core::State {

/// The base of every controller: all lifecycle calls do nothing unless the controller overrides them.
template <class T> class StateController : public AController<T> {
public:
    void Init() override {}
    void Load() override {}
    void PostInit() override {}
    void PostLoad() override {}
    void Reset() override { AController<T>::Reset(); }
    void Save() override {}
    void Update() override {}
};

} // namespace Core::State

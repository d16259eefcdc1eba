#pragma once

#include "core/IController.h"

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Core::State {

/// The type's name without its namespaces, as error messages show it.
std::string ShortTypeName(const std::type_info& type);

/// Gives the controller type `T` its one process-wide slot, `Instance`, filled on construction.
template <class T> class AController : public IStateController {
public:
    AController(const AController&) = delete;
    AController& operator=(const AController&) = delete;
    ~AController() override {
        if (Instance == this) Instance = nullptr;
    }

    /// The live controller of type `T`, or nullptr before it is constructed.
    static inline T* Instance = nullptr;

    void Init() override {}
    void PostInit() override {}
    void Update() override {}
    /// Empties `Instance`; tests tear a game down with it.
    void Reset() override { Instance = nullptr; }

protected:
    AController() {
        if (Instance)
            throw std::runtime_error("StateController<" + ShortTypeName(typeid(T)) + ">. Instance already created!");
        Instance = static_cast<T*>(this);
    }
};

} // namespace Core::State

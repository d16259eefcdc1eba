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
    // The slot holds the base: a `T` is only fully built after this base's constructor has run.
    class Slot final {
    public:
        T* operator->() const { return Get(); }
        T& operator*() const { return *Get(); }
        operator T*() const { return Get(); }
        T* Get() const { return static_cast<T*>(controller_); }

    private:
        friend class AController;
        AController* controller_ = nullptr;
    };

public:
    AController(const AController&) = delete;
    AController& operator=(const AController&) = delete;
    ~AController() override {
        if (Instance.controller_ == this) Instance.controller_ = nullptr;
    }

    /// The live controller of type `T`, or empty before it is constructed.
    static inline Slot Instance;

    void Init() override {}
    void PostInit() override {}
    void Update() override {}
    /// Empties `Instance`; tests tear a game down with it.
    void Reset() override { Instance.controller_ = nullptr; }

protected:
    AController() {
        if (Instance.controller_)
            throw std::runtime_error("StateController<" + ShortTypeName(typeid(T)) +
                                     ">. Instance already created!");
        Instance.controller_ = this;
    }
};

} // namespace Core::State

#pragma once

#include "core/Progress.h"
#include "core/StateController.h"
#include "core/Version.h"

#include <string>

namespace Core::State {

/// Erases saved data written by versions whose formats the game no longer reads, then records the
/// running version. Created first, so the erase happens before anyone else loads.
class MigratorController final : public StateController<MigratorController> {
public:
    /// The oldest data version the game still reads.
    static constexpr const char* DataVersion = "1.0.05";

    struct State final : Progress<State> {
        static constexpr const char* Key = "MIGRATOR_STATE";
        std::string Version; // empty: none stored
        void Write(nlohmann::ordered_json& json) const;
        void Read(RecordReader& reader);
    };

    void Load() override;
    void Init() override;

private:
    Core::State::Version GetLastVersion() const;
    void SetVersion();

    State state;
};

} // namespace Core::State

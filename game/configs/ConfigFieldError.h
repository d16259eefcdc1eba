#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Core::Configs {

/// A config value that cannot be read, with the path of its field inside the asset
/// ("towersDict[2].value.price").
class ConfigFieldError final : public std::runtime_error {
public:
    ConfigFieldError(std::string field, std::string reason);

    const std::string& Field() const { return field_; }
    const std::string& Reason() const { return reason_; }
    /// The same error seen from the record that holds `outer` ("value" or "[2]").
    ConfigFieldError Within(std::string_view outer) const;

private:
    std::string field_;
    std::string reason_;
};

} // namespace Core::Configs

/*
 * Builds field errors whose path grows outwards as each enclosing record or list adds its own
 * step.
 */
#include "configs/ConfigFieldError.h"

namespace Core::Configs {

ConfigFieldError::ConfigFieldError(std::string field, std::string reason)
    : std::runtime_error(field.empty() ? reason : field + ": " + reason), field_(std::move(field)),
      reason_(std::move(reason)) {}

ConfigFieldError ConfigFieldError::Within(std::string_view outer) const {
    std::string path(outer);
    // "price" within "value" gives "value.price", "[2]" gives "value[2]", and an empty field
    // leaves just "value".
    if (!field_.empty() && field_.front() != '[') path += '.';
    return ConfigFieldError(path + field_, reason_);
}

} // namespace Core::Configs

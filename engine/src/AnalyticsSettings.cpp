/*
 * Takes the analytics settings from environment variables, or else from values compiled in.
 */
#include "engine/AnalyticsSettings.h"

#include <cstdlib>

namespace Engine {
namespace {

std::string FromEnvironment(const char* variable, const char* built) {
    // A variable set to nothing still overrides the built-in value.
    const char* value = std::getenv(variable);
    return value ? value : built;
}

} // namespace

AnalyticsSettings AnalyticsSettings::FromBuildAndEnvironment() {
    return {FromEnvironment("PATHKEEP_ANALYTICS_URL", PATHKEEP_ANALYTICS_URL),
            FromEnvironment("PATHKEEP_ANALYTICS_API_KEY", PATHKEEP_ANALYTICS_API_KEY)};
}

} // namespace Engine

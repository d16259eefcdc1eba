#pragma once

#include <string>

namespace Engine {

/// Where analytics events are posted and the key that authorises them.
struct AnalyticsSettings final {
    std::string url;
    std::string apiKey;

    /// The endpoint and key the game was built with, each replaced by the environment variable
    /// PATHKEEP_ANALYTICS_URL or PATHKEEP_ANALYTICS_API_KEY when that is set (set but empty switches it off).
    static AnalyticsSettings FromBuildAndEnvironment();
};

} // namespace Engine

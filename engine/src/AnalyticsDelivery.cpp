/*
 * Builds the text of a post, the growing retry delay and its warning, without keeping any state.
 */
#include "AnalyticsDelivery.h"

#include <algorithm>

namespace Engine::AnalyticsDelivery {

std::string Body(const std::vector<std::string>& events) {
    std::string body = "[";
    for (const auto& event : events) {
        if (body.size() > 1) body += ',';
        body += event;
    }
    return body + ']';
}

std::chrono::seconds NextRetryDelay(std::chrono::seconds delay) {
    // Starting from 1 s this gives 2, 4, 8, 16, 32 and then 60, where it stays.
    return std::min(delay * 2, LastRetryDelay);
}

std::string RetryWarning(const std::string& problem, std::chrono::seconds delay) {
    return "analytics: " + problem + "; the events stay in the outbox, next try in " +
           std::to_string(delay.count()) + " s";
}

} // namespace Engine::AnalyticsDelivery

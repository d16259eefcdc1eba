#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace Engine::AnalyticsDelivery {

/// What the desktop's and the browser's analytics senders share: the events of one post, and the
/// delay before the next try after a failure, growing from the first to the last.
constexpr std::size_t MaxBatchEvents = 100;
constexpr std::chrono::seconds FirstRetryDelay{1};
constexpr std::chrono::seconds LastRetryDelay{60};

/// The body of one post: the events (JSON objects) as one JSON array.
std::string Body(const std::vector<std::string>& events);
/// The delay after `delay`: twice as long, up to the last.
std::chrono::seconds NextRetryDelay(std::chrono::seconds delay);
/// The one warning logged when a batch could not be delivered.
std::string RetryWarning(const std::string& problem, std::chrono::seconds delay);

} // namespace Engine::AnalyticsDelivery

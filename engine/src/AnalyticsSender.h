#pragma once

#include "AnalyticsOutbox.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <curl/curl.h>

namespace Engine {

/// Posts the outbox's events to the endpoint from a thread of its own, marking what the endpoint
/// accepted as delivered (never posting it again) and retrying the rest with a growing delay.
class AnalyticsSender final {
public:
    /// Starts sending what `outbox` holds to `url`, authorised by `apiKey`, over https only unless
    /// `loopback` (the endpoint is on this machine); `logging` switches on a line per delivered batch.
    AnalyticsSender(AnalyticsOutbox& outbox, std::string url, bool loopback, const std::string& apiKey,
                    const std::atomic<bool>& logging);
    AnalyticsSender(const AnalyticsSender&) = delete;
    AnalyticsSender& operator=(const AnalyticsSender&) = delete;
    /// Stops at once, abandoning a request under way: what it carried stays in the outbox.
    ~AnalyticsSender();

    /// Tells the thread that new events are waiting.
    void Notify();

private:
    void Run();
    // Sends batches until the outbox is empty (true) or a batch fails or the sender stops (false, with
    // `problem` saying why a batch failed).
    bool Deliver(std::string& problem);
    // Posts one JSON array; returns what went wrong, or an empty string when the endpoint accepted it.
    std::string Post(const std::string& body);

    AnalyticsOutbox& outbox_;
    const std::string url_;
    const bool loopback_;
    const std::string authorization_;
    const std::atomic<bool>& logging_;
    CURLM* multi_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool pending_ = true; // the outbox may hold events from an earlier run
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

} // namespace Engine

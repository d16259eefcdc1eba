#pragma once

#include "AnalyticsOutbox.h"

#include <atomic>
#include <chrono>
#include <string>

namespace Engine {

/// The browser's analytics sender: posts the outbox's events to the endpoint through the page's fetch,
/// marking what the endpoint accepted as delivered (never posting it again) and retrying the rest with a
/// growing delay, as the desktop's does from its thread; here each step runs when the browser hands back
/// an answer or a timer, so play never waits for the network.
class FetchAnalyticsSender final {
public:
    /// Starts sending what `outbox` holds to `url`, authorised by `apiKey`; `logging` switches on a line
    /// per delivered batch. Whether the endpoint is on this machine (`loopback`) changes nothing here: the
    /// browser chooses its own route, and plain http to another host was refused before.
    FetchAnalyticsSender(AnalyticsOutbox& outbox, std::string url, bool loopback, const std::string& apiKey,
                         const std::atomic<bool>& logging);
    FetchAnalyticsSender(const FetchAnalyticsSender&) = delete;
    FetchAnalyticsSender& operator=(const FetchAnalyticsSender&) = delete;
    /// Stops at once, abandoning a request under way: what it carried stays in the outbox.
    ~FetchAnalyticsSender();

    /// Tells the sender that new events are waiting.
    void Notify();

private:
    static void Answered(int request, int status);
    static void RetryDue(void* sender);
    // Posts the front of the outbox, or goes idle once it is empty.
    void Deliver();
    void Failed(const std::string& problem);

    AnalyticsOutbox& outbox_;
    const std::string url_;
    const std::string authorization_;
    const std::atomic<bool>& logging_;
    int request_ = 0;              // the post under way, 0 when none
    AnalyticsOutbox::Batch batch_; // what it carries
    long retryTimer_ = 0;          // the timer of the next try, 0 when none
    std::chrono::seconds retryDelay_;
};

} // namespace Engine

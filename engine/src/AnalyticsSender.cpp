/*
 * Delivers the outbox's events over HTTP with libcurl from a background thread. The thread sleeps
 * until it is notified or stopped, then takes batches from the outbox, posts each and marks it
 * delivered only after a 2xx answer, until nothing is left. A failed batch stays in the outbox and
 * is tried again after a delay. The mutex is released during delivery, so a notification does not
 * wait for a request.
 */
#include "AnalyticsSender.h"

#include "AnalyticsDelivery.h"

#include "engine/Log.h"

#include <chrono>

namespace Engine {
namespace {

using namespace AnalyticsDelivery;

constexpr long connectTimeoutMs = 2000;
constexpr long requestTimeoutMs = 5000;
// The longest a request waits without looking at whether the sender stops; a stop wakes it at once anyway.
constexpr int pollMs = 1000;

// Without a write function libcurl prints the answer to stdout, and returning less than the full
// size would fail the transfer.
size_t DiscardAnswer(char*, size_t size, size_t count, void*) { return size * count; }

} // namespace

AnalyticsSender::AnalyticsSender(AnalyticsOutbox& outbox, std::string url, bool loopback,
                                 const std::string& apiKey, const std::atomic<bool>& logging)
    : outbox_(outbox), url_(std::move(url)), loopback_(loopback),
      authorization_("Authorization: Bearer " + apiKey), logging_(logging),
      multi_(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK ? curl_multi_init() : nullptr) {
    if (!multi_) {
        Log::Error("cannot start the analytics sender: libcurl failed to initialise; events stay in " +
                   outbox_.File().string());
        return;
    }
    // Started last, since Run uses the other members at once.
    thread_ = std::thread(&AnalyticsSender::Run, this);
}

// The flag is set under the mutex so that the thread cannot test it, miss the notification and
// sleep on. The condition variable ends a wait in Run, the curl wakeup ends a poll in Post. The
// multi handle is freed only after the join, because a request may use it until then.
AnalyticsSender::~AnalyticsSender() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (multi_) curl_multi_wakeup(multi_);
    if (thread_.joinable()) thread_.join();
    if (multi_) curl_multi_cleanup(multi_);
    curl_global_cleanup();
}

void AnalyticsSender::Notify() {
    {
        const std::lock_guard lock(mutex_);
        pending_ = true;
    }
    wake_.notify_one();
}

void AnalyticsSender::Run() {
    auto retryDelay = FirstRetryDelay;
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        if (stopping_) return;
        // Cleared before delivering, so a Notify during the delivery causes another pass instead
        // of being lost.
        pending_ = false;
        lock.unlock();
        std::string problem;
        const bool delivered = Deliver(problem);
        if (!delivered && !problem.empty() && !stopping_) Log::Warning(RetryWarning(problem, retryDelay));
        lock.lock();
        if (delivered) {
            retryDelay = FirstRetryDelay;
            continue;
        }
        // Events sent meanwhile wait for the retry too: they would only hit the same failure.
        if (wake_.wait_for(lock, retryDelay, [this] { return stopping_.load(); })) return;
        retryDelay = NextRetryDelay(retryDelay);
        // Makes the wait at the top of the loop return at once, so the retry needs no Notify.
        pending_ = true;
    }
}

bool AnalyticsSender::Deliver(std::string& problem) {
    while (!stopping_) {
        const auto batch = outbox_.Next(MaxBatchEvents);
        // An empty batch that ends a segment must still reach Delivered, or the outbox would not
        // move past that segment.
        if (batch.Empty() && !batch.segmentEnd) return true;
        // A batch of nothing but unreadable lines has no events to post, yet its offset still has
        // to move.
        if (!batch.events.empty()) {
            problem = Post(Body(batch.events));
            if (!problem.empty()) return false;
            if (logging_)
                Log::Info("analytics: the endpoint accepted " + std::to_string(batch.events.size()) +
                          " event(s)");
        }
        // Comes after the accepted post: if the program dies between the two, the batch is
        // repeated, not lost.
        outbox_.Delivered(batch);
    }
    return false;
}

// Runs a single request through the multi interface, because its poll can be woken by the
// destructor.
std::string AnalyticsSender::Post(const std::string& body) {
    CURL* request = curl_easy_init();
    if (!request) return "cannot create a request";
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    headers = curl_slist_append(headers, authorization_.c_str());
    // Otherwise curl waits for a "100 Continue" before sending a large batch.
    headers = curl_slist_append(headers, "Expect:");
    char error[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(request, CURLOPT_URL, url_.c_str());
    // The key travels in the clear only to this machine, and never through a proxy.
    curl_easy_setopt(request, CURLOPT_PROTOCOLS_STR, loopback_ ? "http,https" : "https");
    if (loopback_) curl_easy_setopt(request, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(request, CURLOPT_HTTPHEADER, headers);
    // libcurl keeps this pointer without copying, so the body must outlive the transfer.
    curl_easy_setopt(request, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(request, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(request, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
    curl_easy_setopt(request, CURLOPT_TIMEOUT_MS, requestTimeoutMs);
    curl_easy_setopt(request, CURLOPT_NOSIGNAL, 1L);
    // A stop must not wait for a name lookup still under way.
    curl_easy_setopt(request, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(request, CURLOPT_WRITEFUNCTION, DiscardAnswer);
    curl_easy_setopt(request, CURLOPT_ERRORBUFFER, error);
    curl_multi_add_handle(multi_, request);

    int running = 1;
    while (running > 0 && !stopping_) {
        if (curl_multi_perform(multi_, &running) != CURLM_OK) break;
        if (running > 0) curl_multi_poll(multi_, nullptr, 0, pollMs, nullptr);
    }
    // Tells a finished transfer from one cut short by a stop or a multi error; the initial
    // CURLE_OK alone would pass for success.
    bool done = false;
    CURLcode result = CURLE_OK;
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        done = true;
        result = message->data.result;
    }
    long status = 0;
    // The status must be read before the handle is cleaned up.
    curl_easy_getinfo(request, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(multi_, request);
    curl_easy_cleanup(request);
    curl_slist_free_all(headers);

    if (!done) return "the request was abandoned";
    if (result != CURLE_OK)
        return std::string("cannot reach the endpoint: ") + (error[0] ? error : curl_easy_strerror(result));
    if (status < 200 || status > 299) return "the endpoint answered HTTP " + std::to_string(status);
    return "";
}

} // namespace Engine

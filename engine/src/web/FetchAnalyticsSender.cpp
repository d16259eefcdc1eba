#include "web/FetchAnalyticsSender.h"

#include "AnalyticsDelivery.h"

#include "engine/Log.h"

#include <emscripten/eventloop.h>

extern "C" {
// FetchAnalyticsSender.js: starts a POST and returns its request id; `done` gets the id and the HTTP
// status, 0 when the endpoint could not be reached.
int pathkeep_post_events(const char* url, const char* body, const char* authorization,
                         void (*done)(int request, int status));
void pathkeep_abort_post(int request);
}

namespace Engine {
namespace {

using namespace AnalyticsDelivery;

// Answers come back through a plain function, so they reach the sender that asked only while it lives.
FetchAnalyticsSender* current = nullptr;

} // namespace

FetchAnalyticsSender::FetchAnalyticsSender(AnalyticsOutbox& outbox, std::string url, bool /*loopback*/,
                                           const std::string& apiKey, const std::atomic<bool>& logging)
    : outbox_(outbox), url_(std::move(url)), authorization_("Bearer " + apiKey), logging_(logging),
      retryDelay_(FirstRetryDelay) {
    current = this;
    // The outbox may hold events from an earlier visit.
    Deliver();
}

FetchAnalyticsSender::~FetchAnalyticsSender() {
    if (request_) pathkeep_abort_post(request_);
    if (retryTimer_) emscripten_clear_timeout(retryTimer_);
    if (current == this) current = nullptr;
}

void FetchAnalyticsSender::Notify() {
    // A post under way takes the new events next; a failure's wait holds them too, as they would only
    // meet the same failure.
    if (!request_ && !retryTimer_) Deliver();
}

void FetchAnalyticsSender::Deliver() {
    while (true) {
        batch_ = outbox_.Next(MaxBatchEvents);
        if (batch_.Empty() && !batch_.segmentEnd) return;
        if (!batch_.events.empty()) {
            request_ = pathkeep_post_events(url_.c_str(), Body(batch_.events).c_str(), authorization_.c_str(),
                                            &FetchAnalyticsSender::Answered);
            return;
        }
        // Only unreadable lines, or the end of a segment: passing them needs no post.
        outbox_.Delivered(batch_);
    }
}

void FetchAnalyticsSender::Answered(int request, int status) {
    FetchAnalyticsSender* sender = current;
    if (!sender || request != sender->request_) return;
    sender->request_ = 0;
    if (status == 0) return sender->Failed("cannot reach the endpoint");
    if (status < 200 || status > 299)
        return sender->Failed("the endpoint answered HTTP " + std::to_string(status));
    if (sender->logging_)
        Log::Info("analytics: the endpoint accepted " + std::to_string(sender->batch_.events.size()) +
                  " event(s)");
    sender->outbox_.Delivered(sender->batch_);
    sender->retryDelay_ = FirstRetryDelay;
    sender->Deliver();
}

void FetchAnalyticsSender::Failed(const std::string& problem) {
    Log::Warning(RetryWarning(problem, retryDelay_));
    const double milliseconds = std::chrono::duration<double, std::milli>(retryDelay_).count();
    retryTimer_ = emscripten_set_timeout(&FetchAnalyticsSender::RetryDue, milliseconds, this);
    retryDelay_ = NextRetryDelay(retryDelay_);
}

void FetchAnalyticsSender::RetryDue(void* sender) {
    auto* self = static_cast<FetchAnalyticsSender*>(sender);
    self->retryTimer_ = 0;
    self->Deliver();
}

} // namespace Engine

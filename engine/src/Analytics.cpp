#include "engine/Analytics.h"

#include "engine/Clock.h"
#include "engine/Log.h"

#include "AnalyticsOutbox.h"
#ifdef __EMSCRIPTEN__
#include "web/FetchAnalyticsSender.h"
#else
#include "AnalyticsSender.h"
#endif

#include <algorithm>
#include <atomic>
#include <ctime>
#include <memory>

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

#ifdef __EMSCRIPTEN__
using Sender = FetchAnalyticsSender;
#else
using Sender = AnalyticsSender;
#endif

struct Client {
    std::unique_ptr<AnalyticsOutbox> outbox;
    std::unique_ptr<Sender> sender;
    std::atomic<bool> logging = false;
};

Client& TheClient() {
    static Client client;
    return client;
}

bool IsApiKey(std::string_view key) {
    return key.size() == 32 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

bool IsHttpUrl(std::string_view url) {
    for (const std::string_view scheme : {"http://", "https://"})
        if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) return true;
    return false;
}

// Why events cannot be sent with these settings, or an empty string. Never quotes the key.
std::string SendingProblem(const std::string& endpoint, const std::string& apiKey) {
    if (endpoint.empty()) return "no analytics endpoint is set";
    if (!IsHttpUrl(endpoint)) return "the analytics endpoint is not an http:// or https:// URL";
    if (!IsApiKey(apiKey)) return "the analytics API key is not 32 lowercase hexadecimal characters";
    return "";
}

std::string UtcTime(Clock::TimePoint time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

} // namespace

void Analytics::Init(std::filesystem::path dataDir, std::string endpoint, std::string apiKey) {
    Shutdown();
    Client& client = TheClient();
    client.outbox = std::make_unique<AnalyticsOutbox>(dataDir / "analytics" / "outbox.jsonl");
    const std::string outbox = client.outbox->File().string();
    if (endpoint.empty() && apiKey.empty()) {
        if (client.logging) Log::Info("analytics: no endpoint configured; events stay in " + outbox);
        return;
    }
    if (const std::string problem = SendingProblem(endpoint, apiKey); !problem.empty()) {
        Log::Warning(problem + "; sending is off and events stay in " + outbox);
        return;
    }
    client.sender = std::make_unique<Sender>(*client.outbox, std::move(endpoint), apiKey, client.logging);
}

void Analytics::Send(std::string_view event) { Send(event, {}); }

void Analytics::Send(std::string_view event, const Properties& properties) {
    Client& client = TheClient();
    if (!client.outbox) return;
    nlohmann::ordered_json record = {{"event", event}, {"properties", nlohmann::ordered_json::object()}};
    for (const auto& [name, value] : properties)
        record["properties"][name] =
            std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
    record["time"] = UtcTime(Clock::Current().Now());
    // Bad UTF-8 in a name or value must not lose the event.
    const std::string line = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (client.logging) Log::Info("analytics: " + line);
    if (client.outbox->Append(line) && client.sender) client.sender->Notify();
}

void Analytics::SetLogging(bool enabled) { TheClient().logging = enabled; }

bool Analytics::IsSending() { return TheClient().sender != nullptr; }

std::filesystem::path Analytics::OutboxFile() {
    const Client& client = TheClient();
    return client.outbox ? client.outbox->File() : std::filesystem::path();
}

void Analytics::Shutdown() {
    Client& client = TheClient();
    client.sender.reset();
    client.outbox.reset();
}

} // namespace Engine

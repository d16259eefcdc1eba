/*
 * Turns game events into single JSON lines, stores each in an outbox on disk and wakes a sender
 * that works from that outbox. One process-wide client holds the outbox, the optional sender and
 * the logging switch; `Init` builds the first two after tearing down earlier ones, and `Shutdown`
 * releases them. Without a usable endpoint and key there is an outbox but no sender, so events are
 * still kept. Before the first `Init` and after `Shutdown`, sending an event does nothing.
 */
#include "engine/Analytics.h"

#include "engine/Clock.h"
#include "engine/Log.h"

#include "AnalyticsOutbox.h"
#include "UrlParts.h"
#ifdef __EMSCRIPTEN__
#include "web/FetchAnalyticsSender.h"
#else
#include "AnalyticsSender.h"
#endif

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>

#include <arpa/inet.h>

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

#ifdef __EMSCRIPTEN__
using Sender = FetchAnalyticsSender;
#else
using Sender = AnalyticsSender;
#endif

struct Client {
    // Declared before the sender that is built on it: members are destroyed in reverse order, so
    // the sender goes first at process exit too.
    std::unique_ptr<AnalyticsOutbox> outbox;
    std::unique_ptr<Sender> sender;
    // `Init` and `Shutdown` leave this alone, so logging can be switched on before the client is
    // set up.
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

bool IsLoopback(std::string host) {
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    if (host == "localhost" || host == "[::1]") return true;
    in_addr address{};
    return ::inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

// Why events cannot be sent with these settings, or an empty string. Never quotes the key.
std::string SendingProblem(const std::string& endpoint, const std::string& apiKey, bool& loopback) {
    if (endpoint.empty()) return "no analytics endpoint is set";
    std::string scheme, host;
    // The last test needs the text itself to begin with the scheme and `://`, for `https` the
    // first 8 characters.
    if (!SchemeAndHost(endpoint, scheme, host) || (scheme != "http" && scheme != "https") ||
        endpoint.compare(0, scheme.size() + 3, scheme + "://") != 0)
        return "the analytics endpoint is not an http:// or https:// URL";
    loopback = IsLoopback(host);
    // The key would travel in the clear.
    if (scheme == "http" && !loopback)
        return "the analytics endpoint must use https:// unless it is on this machine";
    if (!IsApiKey(apiKey)) return "the analytics API key is not 32 lowercase hexadecimal characters";
    return "";
}

// Unique to each event of every run, so an endpoint can drop one it was sent twice.
std::string NewEventId() {
    static const std::uint64_t run = [] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }();
    static std::atomic<std::uint64_t> count = 0;
    char id[40];
    // 16 digits that stay the same for the run, then 16 that count up from 1; with the terminator
    // 33 of the 40 characters.
    std::snprintf(id, sizeof id, "%016llx%016llx", static_cast<unsigned long long>(run),
                  static_cast<unsigned long long>(++count));
    return id;
}

} // namespace

void Analytics::Init(std::filesystem::path dataDir, std::string endpoint, std::string apiKey) {
    Shutdown();
    Client& client = TheClient();
    client.outbox = std::make_unique<AnalyticsOutbox>(dataDir / "analytics");
    const std::string outbox = client.outbox->File().string();
    // Only both being empty counts as sending not being wanted. One without the other goes on to
    // the check below and ends in a warning.
    if (endpoint.empty() && apiKey.empty()) {
        if (client.logging) Log::Info("analytics: no endpoint configured; events stay in " + outbox);
        return;
    }
    bool loopback = false;
    if (const std::string problem = SendingProblem(endpoint, apiKey, loopback); !problem.empty()) {
        Log::Warning(problem + "; sending is off and events stay in " + outbox);
        return;
    }
    client.sender =
        std::make_unique<Sender>(*client.outbox, std::move(endpoint), loopback, apiKey, client.logging);
}

void Analytics::Send(std::string_view event) { Send(event, {}); }

void Analytics::Send(std::string_view event, const Properties& properties) {
    Client& client = TheClient();
    if (!client.outbox) return;
    // The ordered variant writes the keys as they are added: event, properties, time, id.
    nlohmann::ordered_json record = {{"event", event}, {"properties", nlohmann::ordered_json::object()}};
    for (const auto& [name, value] : properties)
        record["properties"][name] =
            std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
    record["time"] = Clock::UtcText(Clock::Current().Now());
    record["id"] = NewEventId();
    // Bad UTF-8 in a name or value must not lose the event.
    const std::string line = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (client.logging) Log::Info("analytics: " + line);
    // The sender is woken only once the line is in the outbox. A failed append has already logged
    // its error.
    if (client.outbox->Append(line) && client.sender) client.sender->Notify();
}

void Analytics::SetLogging(bool enabled) { TheClient().logging = enabled; }

bool Analytics::IsSending() { return TheClient().sender != nullptr; }

std::filesystem::path Analytics::OutboxFile() {
    Client& client = TheClient();
    return client.outbox ? client.outbox->File() : std::filesystem::path();
}

void Analytics::Shutdown() {
    Client& client = TheClient();
    // This order matters: the sender was given a reference to the outbox.
    client.sender.reset();
    client.outbox.reset();
}

} // namespace Engine

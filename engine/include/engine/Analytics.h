#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

/// The analytics event client. Every event goes at once to the outbox in "analytics/" in the data folder
/// ("outbox.jsonl", then "outbox.1.jsonl", … as it fills), one JSON object a line:
/// {"event":"start_lvl","properties":{"lvl":"000"},"time":"2026-12-22T21:03:17Z","id":"<32 hex digits>"}
/// ("properties" is {} when there are none; the id is unique to the event, so an endpoint can drop one it
/// receives twice). The outbox keeps at most 10,000 events, dropping the oldest. With an endpoint and an
/// API key configured, a background thread (in a browser, the page's fetch) posts the outbox to the endpoint
/// and marks what it accepted as delivered, never posting that again; play never waits for the network.
/// Calls come from the game's thread. Until `Init` events are dropped, so headless runs without a data
/// folder never touch the user's files.
class Analytics final {
public:
    /// A property value: a string or an integer, written to the outbox as a JSON string or number.
    using PropertyValue = std::variant<std::string, int64_t>;
    using Properties = std::vector<std::pair<std::string, PropertyValue>>;

    Analytics() = delete;

    /// Keeps events in `dataDir`/analytics and, when `endpoint` is an https:// URL (or http:// to this
    /// machine: localhost, 127.0.0.0/8, [::1]) and `apiKey` is 32 lowercase hexadecimal characters, starts
    /// sending them there. Other settings keep the events in the outbox only, with one warning that never
    /// shows the key (none when both are empty).
    /// A second call shuts the first client down.
    static void Init(std::filesystem::path dataDir, std::string endpoint = {}, std::string apiKey = {});
    /// Records the event `event` with no properties.
    static void Send(std::string_view event);
    /// Records the event `event` with `properties`, in their order.
    static void Send(std::string_view event, const Properties& properties);
    /// Switches on an informational log line per recorded event and per delivered batch.
    static void SetLogging(bool enabled);
    /// Whether a background sender is running.
    static bool IsSending();
    /// The outbox file new events go to; empty before `Init`.
    static std::filesystem::path OutboxFile();
    /// Stops the sender promptly, abandoning a request under way (its events stay in the outbox for the next
    /// run), and drops events until the next `Init`.
    static void Shutdown();
};

} // namespace Engine

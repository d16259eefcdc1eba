/*
 * Checks how analytics events are written to an outbox on disk, posted to an HTTP endpoint and
 * removed once accepted. A small server thread inside the test plays the endpoint, recording each
 * request before it accepts, refuses or ignores it. The fixture fixes the clock, so whole lines
 * can be compared, and collects log lines, which may come from another thread. Tests start with
 * Init, queue with Send and end with Shutdown; what happens in between on the sender thread is
 * waited for by polling, not by assuming a duration.
 */
#include "engine/Analytics.h"
#include "engine/AnalyticsSettings.h"
#include "engine/Clock.h"
#include "engine/Log.h"

#include "engine/TempFolder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Engine::Analytics;
using Engine::Log;
using Engine::LogLevel;
using testing::HasSubstr;
using testing::Not;
using Clock = std::chrono::steady_clock;

namespace {

// 32 lowercase hexadecimal digits. The bad-settings test derives its refused keys from this form
// by changing case, length or the last digit.
constexpr const char* apiKey = "0123456789abcdef0123456789abcdef";

// An HTTP endpoint on 127.0.0.1 that takes one connection at a time and answers every request the same way.
// It serves a bounded number of connections for a bounded time, then stops by itself.
class TestEndpoint final {
public:
    // Accept replies 200 and Refuse replies 500; Hang reads the request but sends no reply and
    // keeps the connection open.
    enum class Answer { Accept, Refuse, Hang };

    struct Request {
        std::string head;
        std::string body;
    };

    // Binds to port 0, so the system picks a free port and parallel test runs do not collide. The
    // socket listens before the constructor returns, so a client may connect at once, even if the
    // thread has not yet reached its first poll.
    explicit TestEndpoint(Answer answer) : answer_(answer) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // getsockname overwrites `address` with the real port; bind needed the 0 that was in it
        // before.
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length))
            throw std::runtime_error("cannot listen on 127.0.0.1");
        port_ = ntohs(address.sin_port);
        // Started last, when the listener and the port are set.
        thread_ = std::thread([this] { Serve(); });
    }
    TestEndpoint(const TestEndpoint&) = delete;
    TestEndpoint& operator=(const TestEndpoint&) = delete;
    ~TestEndpoint() {
        // The flag ends the loops in Serve and Read within about one 20 ms poll. The join must
        // come before the listener is closed, or the thread could poll a descriptor that is no
        // longer its own.
        stopping_ = true;
        thread_.join();
        ::close(listener_);
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }

    // Returns a copy made under the lock, so a test can walk through it while the server thread
    // goes on adding requests.
    std::vector<Request> Requests() const {
        const std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    static constexpr int maxConnections = 200;
    static constexpr auto lifetime = std::chrono::seconds(20);

    void Serve() {
        std::vector<int> held;
        const auto end = Clock::now() + lifetime;
        // Connections are counted where they are accepted, so an idle poll does not use up the
        // limit.
        for (int served = 0; served < maxConnections && !stopping_ && Clock::now() < end;) {
            pollfd waiting{listener_, POLLIN, 0};
            // The short timeout lets the loop look at `stopping_` again even when no client
            // connects.
            if (::poll(&waiting, 1, 20) <= 0) continue;
            const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) continue;
            ++served;
            Request request = Read(connection);
            {
                // The request is stored before the reply goes out, so once a client has seen its
                // answer, the test can see the request. The lock ends with this block and is not
                // held during the write.
                const std::lock_guard lock(mutex_);
                requests_.push_back(std::move(request));
            }
            if (answer_ == Answer::Hang) {
                // Closing the connection here would end the client's wait, which is just what a
                // hanging server must not do.
                held.push_back(connection);
                continue;
            }
            const std::string reply =
                answer_ == Answer::Accept
                    ? "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"
                    : "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n"
                      "Connection: close\r\n\r\n";
            (void)!::write(connection, reply.data(), reply.size());
            ::close(connection);
        }
        // After the last permitted connection the held ones stay open until the test stops the
        // endpoint or its lifetime ends.
        while (!stopping_ && Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (const int connection : held)
            ::close(connection);
    }

    // The request's head and as much of its body as Content-Length says, giving up after two seconds.
    Request Read(int connection) const {
        std::string text;
        const auto end = Clock::now() + std::chrono::seconds(2);
        std::size_t headEnd = std::string::npos;
        // npos means that the head is not complete yet and the length of the whole request is
        // therefore unknown.
        std::size_t total = std::string::npos;
        // Reads until the whole request is there, the peer closes, two seconds pass or the
        // endpoint is stopping. A body cut short is returned as far as it came.
        while ((total == std::string::npos || text.size() < total) && Clock::now() < end && !stopping_) {
            pollfd readable{connection, POLLIN, 0};
            if (::poll(&readable, 1, 20) <= 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(connection, buffer, sizeof buffer);
            if (n <= 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
            // The assignment in the condition looks for the blank line until it is found, so the
            // total is worked out once, from a complete head.
            if (headEnd == std::string::npos && (headEnd = text.find("\r\n\r\n")) != std::string::npos) {
                const auto field = text.find("Content-Length: ");
                // The 4 is the blank line's "\r\n\r\n" and the 16 is the length of
                // "Content-Length: ". A head of 120 bytes with a length of 45 gives 120 + 4 + 45 =
                // 169. A field found beyond the head, or not at all, counts as no body.
                total = headEnd + 4 + (field < headEnd ? std::stoul(text.substr(field + 16)) : 0);
            }
        }
        // Without a complete head, whatever arrived is returned as the head.
        if (headEnd == std::string::npos) return {text, ""};
        return {text.substr(0, headEnd), text.substr(headEnd + 4)};
    }

    const Answer answer_;
    int listener_ = -1;
    int port_ = 0;
    // Written by the test's thread and read by the server's, hence atomic.
    std::atomic<bool> stopping_ = false;
    // Guards `requests_`; mutable so that the const Requests() can lock it.
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::thread thread_;
};

// Outbox text with the id that ends each event taken out, so lines can be compared whole; each id must
// be 32 hexadecimal digits.
std::string WithoutIds(const std::string& text) {
    static const std::string mark = R"(,"id":")";
    std::istringstream lines(text);
    std::string result;
    for (std::string line; std::getline(lines, line);) {
        // Searched from the end, because the id is the last field and a property could contain the
        // same text.
        const auto at = line.rfind(mark);
        // A line without an id, or one torn off before its closing quote and brace, is kept as it
        // is. This lets tests compare damaged lines too.
        if (at != std::string::npos && line.size() > at + mark.size() + 2 &&
            line.compare(line.size() - 2, 2, "\"}") == 0) {
            // With the 7-character mark at 50 in a line of 91 characters, the id is 91 - 2 - 50 -
            // 7 = 32 characters long.
            const std::string id = line.substr(at + mark.size(), line.size() - 2 - at - mark.size());
            EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{32}")) << line;
            line = line.substr(0, at) + "}";
        }
        // Every line gets a line break here, even a last one that had none in the file.
        result += line + "\n";
    }
    return result;
}

// A received event without its id.
nlohmann::json WithoutId(nlohmann::json event) {
    EXPECT_TRUE(event.contains("id")) << event;
    event.erase("id");
    return event;
}

// Polls `done` until it holds or half a minute passes: a wait for the sender thread, not a timing (a
// sanitized build on a busy machine takes well over 5 s to post 9,000 events; a met wait returns at once).
bool Eventually(const std::function<bool()>& done) {
    // Uses the steady clock, which the fake clock of the fixture does not touch, so the wait
    // really ends.
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Gives each test its own folder, a fixed time and a captured log. Analytics, the log sink and the
// current clock are shared by the whole process, so the destructor has to put them back.
class AnalyticsTest : public testing::Test {
protected:
    AnalyticsTest() {
        // The endpoint is local whatever proxy the machine has.
        ::setenv("no_proxy", "127.0.0.1", 1);
        std::tm when{};
        // tm counts years from 1900 and months from 0, so 11 is December. timegm reads the fields
        // as UTC, which keeps the expected "21:03:17Z" the same in every time zone.
        when.tm_year = 2026 - 1900;
        when.tm_mon = 11;
        when.tm_mday = 22;
        when.tm_hour = 21;
        when.tm_min = 3;
        when.tm_sec = 17;
        clock.Set(std::chrono::system_clock::from_time_t(::timegm(&when)));
        Engine::Clock::SetCurrent(&clock);
        // The sender thread may log while a test reads `lines`, so both sides take the lock.
        Log::SetSink([this](LogLevel level, std::string_view line) {
            const std::lock_guard lock(linesMutex);
            lines.emplace_back(level, line);
        });
    }
    ~AnalyticsTest() override {
        // Shutdown comes first, while the sink and the clock it may still use exist. Both point
        // into this fixture and must be detached before its members are destroyed.
        Analytics::Shutdown();
        Analytics::SetLogging(false);
        Log::SetSink({});
        Engine::Clock::SetCurrent(nullptr);
    }

    // Reads outbox.jsonl alone; the numbered segments that a long outbox may have are not
    // included.
    std::string Outbox() const { return WithoutIds(TempFolder::Read(outbox)); }

    std::vector<std::pair<LogLevel, std::string>> Lines() {
        const std::lock_guard lock(linesMutex);
        return lines;
    }

    std::string AllLogText() {
        std::string text;
        for (const auto& [level, line] : Lines())
            text += line + "\n";
        return text;
    }

    // Declared before `outbox`, whose initializer asks it for its path.
    TempFolder folder;
    std::filesystem::path outbox = folder.Path() / "data" / "analytics" / "outbox.jsonl";
    Engine::FakeClock clock;
    std::mutex linesMutex;
    std::vector<std::pair<LogLevel, std::string>> lines;
};

constexpr const char* appStartLine = R"({"event":"app_start","properties":{},"time":"2026-12-22T21:03:17Z"})";
constexpr const char* startLevelLine =
    R"({"event":"start_lvl","properties":{"lvl":"000"},"time":"2026-12-22T21:03:17Z"})";

TEST_F(AnalyticsTest, EventsAreAppendedAtOnceWithoutAnEndpoint) {
    // Sent before Init, this event is dropped, not kept for later: the outbox holds a single
    // app_start after the next Send.
    Analytics::Send("app_start");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "data")) << "wrote before Init";

    Analytics::Init(folder.Path() / "data");
    EXPECT_FALSE(Analytics::IsSending());
    EXPECT_EQ(Analytics::OutboxFile(), outbox);
    Analytics::Send("app_start");
    EXPECT_EQ(Outbox(), std::string(appStartLine) + "\n");

    // Three hours and one second after 21:03:17 is 00:03:18 on the next day, so the date must
    // change along with the time.
    clock.Advance(std::chrono::seconds(3600 * 3 + 1));
    // Covers what JSON must escape, a quote and a line break, and a byte that is not valid UTF-8.
    // The byte 0xFF is expected back as the replacement character U+FFFD, whose UTF-8 bytes are EF
    // BF BD.
    Analytics::Send("pass_lvl", {{"lvl", "007"}, {"stars", 3}, {"note", "say \"hi\"\n\xff"}});
    Analytics::Send("start_lvl", {{"lvl", "000"}});
    const std::string passLine =
        R"({"event":"pass_lvl","properties":{"lvl":"007","stars":3,"note":"say \"hi\"\n)"
        "\xEF\xBF\xBD"
        R"("},"time":"2026-12-23T00:03:18Z"})";
    const std::string startLine =
        R"({"event":"start_lvl","properties":{"lvl":"000"},"time":"2026-12-23T00:03:18Z"})";
    EXPECT_EQ(Outbox(), std::string(appStartLine) + "\n" + passLine + "\n" + startLine + "\n");
    EXPECT_TRUE(Lines().empty()) << AllLogText();

    Analytics::Shutdown();
    // After Shutdown an event is ignored, so the outbox must stay exactly as it was.
    Analytics::Send("fail_lvl", {{"lvl", "000"}, {"wave", "2"}});
    EXPECT_EQ(Outbox(), std::string(appStartLine) + "\n" + passLine + "\n" + startLine + "\n");
}

TEST_F(AnalyticsTest, ANewLineAfterATornOneStartsOnItsOwnLine) {
    folder.Write("data/analytics/outbox.jsonl", std::string(appStartLine) + "\n{\"event\":\"sta");
    Analytics::Init(folder.Path() / "data");
    Analytics::Send("start_lvl", {{"lvl", "000"}});
    // The torn text stays in the file; the new event just has to begin after a line break, or both
    // would become one unreadable line.
    EXPECT_EQ(Outbox(), std::string(appStartLine) + "\n{\"event\":\"sta\n" + startLevelLine + "\n");
}

TEST_F(AnalyticsTest, AcceptingEndpointReceivesTheEventsAndTheOutboxEmpties) {
    TestEndpoint endpoint(TestEndpoint::Answer::Accept);
    // Left by an earlier run that died mid-write: skipped, and removed along with the delivered events.
    folder.Write("data/analytics/outbox.jsonl", std::string(appStartLine) + "\n{\"event\":\"sta");
    Analytics::SetLogging(true);
    Analytics::Init(folder.Path() / "data", endpoint.Url(), apiKey);
    ASSERT_TRUE(Analytics::IsSending());
    Analytics::Send("start_lvl", {{"lvl", "000"}});

    std::vector<nlohmann::json> received;
    ASSERT_TRUE(Eventually([&] {
        // Requests() returns everything since the start, so each poll rebuilds the list instead of
        // adding the same events again.
        received.clear();
        for (const auto& request : endpoint.Requests())
            for (const auto& event : nlohmann::json::parse(request.body))
                received.push_back(event);
        // Both conditions are needed: the request is recorded before the reply is sent, so the
        // outbox can still be full when the events have already arrived.
        return received.size() == 2 && Outbox().empty();
    })) << "received "
        << received.size() << " events; outbox: " << Outbox();
    // The event of the earlier run had no id yet; the new one keeps the id it was given in the outbox.
    EXPECT_EQ(received[0], nlohmann::json::parse(appStartLine));
    EXPECT_EQ(WithoutId(received[1]), nlohmann::json::parse(startLevelLine));
    for (const auto& request : endpoint.Requests()) {
        EXPECT_THAT(request.head, testing::StartsWith("POST /events HTTP/1.1\r\n"));
        EXPECT_THAT(request.head, HasSubstr("\r\nContent-Type: application/json\r\n"));
        EXPECT_THAT(request.head, HasSubstr(std::string("\r\nAuthorization: Bearer ") + apiKey + "\r\n"));
    }
    Analytics::SetLogging(false);
    // Read after the delivery, so it covers both the skipped torn line and the accepted batch; the
    // key must not appear in any of it.
    const std::string log = AllLogText();
    EXPECT_THAT(log, HasSubstr("unreadable")) << log;
    EXPECT_THAT(log, HasSubstr("accepted")) << log;
    EXPECT_THAT(log, Not(HasSubstr(apiKey)));
}

TEST_F(AnalyticsTest, RefusingEndpointLosesNothingAndIsTriedAgain) {
    TestEndpoint endpoint(TestEndpoint::Answer::Refuse);
    Analytics::Init(folder.Path() / "data", endpoint.Url(), apiKey);
    Analytics::Send("app_start");
    // The second request proves the retry, because one event was sent and the first attempt got a
    // 500.
    ASSERT_TRUE(Eventually([&] { return endpoint.Requests().size() >= 2; })) << "no retry";
    for (const auto& request : endpoint.Requests()) {
        // The event is unchanged in each attempt, and a retry does not put it into the batch
        // twice.
        const auto body = nlohmann::json::parse(request.body);
        ASSERT_EQ(body.size(), 1u);
        EXPECT_EQ(WithoutId(body[0]), nlohmann::json::parse(appStartLine));
    }

    Analytics::Send("start_lvl", {{"lvl", "000"}});
    Analytics::Shutdown();
    // Refused events remain in the outbox in the order they were sent, including one added between
    // attempts.
    EXPECT_EQ(Outbox(), std::string(appStartLine) + "\n" + startLevelLine + "\n");
    const auto logged = Lines();
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged[0].first, LogLevel::Warning);
    EXPECT_THAT(logged[0].second, HasSubstr("HTTP 500"));
    EXPECT_THAT(AllLogText(), Not(HasSubstr(apiKey)));
}

TEST_F(AnalyticsTest, HangingEndpointNeverHoldsUpPlayOrShutdown) {
    TestEndpoint endpoint(TestEndpoint::Answer::Hang);
    Analytics::Init(folder.Path() / "data", endpoint.Url(), apiKey);
    Analytics::Send("app_start");
    // Waits until the endpoint has the request, so the sender is already waiting for a reply when
    // the two calls below are timed.
    ASSERT_TRUE(Eventually([&] { return endpoint.Requests().size() == 1; }));

    // Bounds far below the request's own five-second timeout, so only a blocking call exceeds them.
    const auto sendStart = Clock::now();
    Analytics::Send("start_lvl", {{"lvl", "000"}});
    EXPECT_LT(Clock::now() - sendStart, std::chrono::milliseconds(500));
    const auto shutdownStart = Clock::now();
    Analytics::Shutdown();
    EXPECT_LT(Clock::now() - shutdownStart, std::chrono::seconds(1));

    // The unanswered event counts as undelivered and is still in the outbox, ahead of the later
    // one.
    EXPECT_EQ(Outbox(), std::string(appStartLine) + "\n" + startLevelLine + "\n");
    EXPECT_THAT(Outbox(), Not(HasSubstr(apiKey)));
}

TEST_F(AnalyticsTest, BadSettingsKeepEventsInTheOutboxWithOneWarning) {
    TestEndpoint endpoint(TestEndpoint::Answer::Accept);
    const std::string upperKey = "0123456789ABCDEF0123456789ABCDEF";
    // Each row is a URL, a key and the words the warning must contain. The altered keys are
    // uppercase, 31 digits, 33 digits, ending in 'g', and empty.
    const struct {
        std::string url;
        std::string key;
        std::string problem;
    } cases[] = {
        {endpoint.Url(), upperKey, "API key"},
        {endpoint.Url(), std::string(apiKey).substr(1), "API key"},
        {endpoint.Url(), std::string(apiKey) + "0", "API key"},
        {endpoint.Url(), "0123456789abcdef0123456789abcdeg", "API key"},
        {endpoint.Url(), "", "API key"},
        {"ftp://127.0.0.1/events", apiKey, "http:// or https://"},
        {"127.0.0.1/events", apiKey, "http:// or https://"},
        {"http://", apiKey, "http:// or https://"},
        // The key would cross the network in the clear.
        {"http://example.invalid/events", apiKey, "https://"},
        {"http://127.0.0.1.example.invalid/events", apiKey, "https://"},
        {"http://user@example.invalid/events", apiKey, "https://"},
        {"", apiKey, "no analytics endpoint"},
    };
    for (const auto& [url, key, problem] : cases) {
        SCOPED_TRACE(url + " " + key);
        {
            // Emptied for each row, so the check for exactly one warning sees that row's Init
            // alone.
            const std::lock_guard lock(linesMutex);
            lines.clear();
        }
        Analytics::Init(folder.Path() / "data", url, key);
        EXPECT_FALSE(Analytics::IsSending());
        const auto logged = Lines();
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].first, LogLevel::Warning);
        EXPECT_THAT(logged[0].second, HasSubstr(problem));
        // The warning must tell where the events are kept.
        EXPECT_THAT(logged[0].second, HasSubstr(outbox.string()));
        // Each string contains the empty string, so the check that the key is not logged makes
        // sense just for a key with characters.
        if (!key.empty()) {
            EXPECT_THAT(logged[0].second, Not(HasSubstr(key)));
        }
        Analytics::Send("app_start");
    }
    Analytics::Shutdown();
    std::string expected;
    // Every row sent one app_start, so twelve rows leave twelve lines: settings that prevent
    // sending do not lose events.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        expected += std::string(appStartLine) + "\n";
    EXPECT_EQ(Outbox(), expected);
    EXPECT_TRUE(endpoint.Requests().empty());
}

TEST_F(AnalyticsTest, PlainHttpIsAllowedOnlyToThisMachine) {
    for (const char* url : {"http://localhost:9/events", "http://127.5.6.7:9/events", "http://[::1]:9/events",
                            "https://127.0.0.1:9/events"}) {
        SCOPED_TRACE(url);
        Analytics::Init(folder.Path() / "data", url, apiKey);
        EXPECT_TRUE(Analytics::IsSending());
        Analytics::Shutdown();
    }
}

// Every event the endpoint received, in order.
std::vector<nlohmann::json> Received(const TestEndpoint& endpoint) {
    std::vector<nlohmann::json> events;
    // The last argument turns off parse exceptions, so a body cut short does not throw inside a
    // polling loop.
    for (const auto& request : endpoint.Requests())
        for (const auto& event : nlohmann::json::parse(request.body, nullptr, false))
            events.push_back(event);
    return events;
}

TEST_F(AnalyticsTest, AnAcceptedEventIsNeverPostedAgain) {
    TestEndpoint endpoint(TestEndpoint::Answer::Accept);
    // Time for an unwanted second post to arrive; Eventually cannot be used to show that nothing
    // happens.
    const auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); };
    // Where the delivered offset cannot be written (a folder in its place, whoever runs the test), it is
    // kept for the run: each accepted batch goes out once.
    std::filesystem::create_directories(folder.Path() / "data" / "analytics" / "delivered" / "blocked");
    Analytics::Init(folder.Path() / "data", endpoint.Url(), apiKey);
    for (int level = 0; level < 3; ++level) {
        Analytics::Send("start_lvl", {{"lvl", std::to_string(level)}});
        // Waiting for each event before the next one is sent gives three separate deliveries, and
        // so three chances to repeat an earlier one.
        ASSERT_TRUE(Eventually([&] { return Received(endpoint).size() == static_cast<size_t>(level + 1); }));
    }
    settle();
    std::vector<std::string> ids;
    for (const auto& event : Received(endpoint))
        ids.push_back(event.at("id"));
    ASSERT_EQ(ids.size(), 3u) << "posted again";
    // Distinct ids show that three different events arrived, not one of them repeated in place of
    // another.
    EXPECT_TRUE(ids[0] != ids[1] && ids[1] != ids[2] && ids[0] != ids[2]);
    EXPECT_THAT(AllLogText(), HasSubstr("cannot note the delivered events"));
    Analytics::Shutdown();

    // Written down, the offset holds across runs too.
    std::filesystem::remove_all(folder.Path() / "data" / "analytics" / "delivered");
    Analytics::Init(folder.Path() / "data", endpoint.Url(), apiKey);
    Analytics::Send("app_start");
    // The total reaches 4 with the new event alone, so the three from the first run must not come
    // again.
    ASSERT_TRUE(Eventually([&] { return Received(endpoint).size() == 4; }));
    Analytics::Shutdown();
    // This run sends nothing new, so a count above 4 could come only from an event that was
    // already delivered.
    Analytics::Init(folder.Path() / "data", endpoint.Url(), apiKey);
    settle();
    EXPECT_EQ(Received(endpoint).size(), 4u) << "a delivered event was posted by the next run";
}

TEST_F(AnalyticsTest, TheOutboxKeepsTheNewestTenThousandEvents) {
    Analytics::Init(folder.Path() / "data");
    // 500 more than the limit, enough to make the outbox drop old events.
    constexpr int sent = 10500;
    for (int n = 1; n <= sent; ++n)
        Analytics::Send("start_lvl", {{"n", n}});
    Analytics::Shutdown();
    // A restart before the last event checks that a new run goes on with the existing segments
    // instead of starting over.
    Analytics::Init(folder.Path() / "data");
    Analytics::Send("start_lvl", {{"n", sent + 1}});

    // The segments in order: outbox.jsonl, then outbox.N.jsonl by N.
    std::vector<std::pair<int, std::filesystem::path>> segments;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "data" / "analytics")) {
        const std::string name = entry.path().filename().string();
        if (name == "outbox.jsonl") segments.emplace_back(0, entry.path());
        // "outbox." has 7 characters, so "outbox.12.jsonl" leaves "12.jsonl", of which stoi reads
        // 12.
        if (name != "outbox.jsonl" && name.rfind("outbox.", 0) == 0)
            segments.emplace_back(std::stoi(name.substr(7)), entry.path());
    }
    // A directory is listed in no particular order. Sorting by number puts segment 2 before 10,
    // which sorting by name would not.
    std::sort(segments.begin(), segments.end());
    std::vector<int> kept;
    for (const auto& [number, file] : segments) {
        std::istringstream lines(TempFolder::Read(file));
        for (std::string line; std::getline(lines, line);)
            kept.push_back(nlohmann::json::parse(line).at("properties").at("n").get<int>());
    }
    ASSERT_FALSE(kept.empty());
    EXPECT_LE(kept.size(), 10000u);
    // The lower bound allows old events to go in a block of up to about a thousand, instead of one
    // by one.
    EXPECT_GE(kept.size(), 9000u);
    EXPECT_EQ(kept.back(), sent + 1);
    // Each number must follow the one before, so dropping may cut only from the old end. If 9501
    // events remained, they would run from 1001 to 10501.
    for (size_t i = 1; i < kept.size(); ++i)
        ASSERT_EQ(kept[i], kept[i - 1] + 1) << "a gap or a repeat at " << i;
    int drops = 0;
    // The comparison adds 1 for each line that contains the text and 0 for the others.
    for (const auto& [level, line] : Lines())
        drops += line.find("dropped the oldest") != std::string::npos;
    EXPECT_EQ(drops, 1);
}

TEST_F(AnalyticsTest, AnOutboxOfAnOlderVersionKeepsOnlyItsNewestEvents) {
    TestEndpoint endpoint(TestEndpoint::Answer::Accept);
    std::string old;
    // Written without ids and all into one file, twice as many events as the outbox may hold.
    for (int n = 1; n <= 20000; ++n)
        old += R"({"event":"start_lvl","properties":{"lvl":"000","n":)" + std::to_string(n) +
               R"(},"time":"2026-12-22T21:03:17Z"})" + "\n";
    folder.Write("data/analytics/outbox.jsonl", old);
    Analytics::Init(folder.Path() / "data", endpoint.Url(), apiKey);
    ASSERT_TRUE(Eventually([&] { return Received(endpoint).size() >= 9000; }));
    // The wait ends at 9000 or more; the pause lets surplus events arrive, so the exact count
    // below can catch them.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto received = Received(endpoint);
    ASSERT_EQ(received.size(), 9000u);
    // The newest 9000 of 20000 begin at 20000 - 9000 + 1 = 11001.
    EXPECT_EQ(received.front().at("properties").at("n"), 11001);
    EXPECT_EQ(received.back().at("properties").at("n"), 20000);
    int drops = 0;
    for (const auto& [level, line] : Lines())
        drops += line.find("dropped the oldest") != std::string::npos;
    // Dropping 11000 events at once is reported in a single line.
    EXPECT_EQ(drops, 1);
}

TEST(AnalyticsSettingsTest, EnvironmentReplacesTheBuildSettings) {
    ::setenv("PATHKEEP_ANALYTICS_URL", "https://example.invalid/events", 1);
    ::setenv("PATHKEEP_ANALYTICS_API_KEY", apiKey, 1);
    auto settings = Engine::AnalyticsSettings::FromBuildAndEnvironment();
    EXPECT_EQ(settings.url, "https://example.invalid/events");
    EXPECT_EQ(settings.apiKey, apiKey);

    // Set but empty switches a built-in endpoint off.
    ::setenv("PATHKEEP_ANALYTICS_URL", "", 1);
    ::setenv("PATHKEEP_ANALYTICS_API_KEY", "", 1);
    // Read again because the settings are a value returned by each call; the new environment shows
    // only in a new call.
    settings = Engine::AnalyticsSettings::FromBuildAndEnvironment();
    EXPECT_EQ(settings.url, "");
    EXPECT_EQ(settings.apiKey, "");
    ::unsetenv("PATHKEEP_ANALYTICS_URL");
    ::unsetenv("PATHKEEP_ANALYTICS_API_KEY");
}

} // namespace

/*
 * Fetches from a local test server over HttpRequest and checks how a transfer ends: a full body,
 * an HTTP error, a network error, a stop by the caller, or the request being dropped. The fixture
 * writes one file of known bytes, which the server hands out, with a fault per path where a test
 * asks for one. Requests advance while HttpClient::Poll is called, so the tests start a request,
 * poll until it is done and then look at its results. What arrives goes to a handler if one was
 * given and into Body() otherwise.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/io/File.h"
#include "platform/io/HttpClient.h"
#include "platform/io/HttpRequest.h"
#include "support/ContentServer.h"
#include "support/TempFolder.h"

using platform::HttpClient;
using platform::HttpRequest;

namespace {

// Polls until the request ends (a guard of a minute stops a hung test, it times nothing).
void RunToEnd(const std::shared_ptr<HttpRequest>& r) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!r->IsDone() && std::chrono::steady_clock::now() < until) {
        HttpClient::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
    ASSERT_TRUE(r->IsDone()) << r->Url();
}

class HttpRequestTest : public ::testing::Test {
protected:
    testsupport::TempFolder root;
    std::string file;  // bytes of /data.bin

    void SetUp() override {
        file.resize(300000);
        // The pattern makes lost or swapped bytes show: byte 1 is 7919 >> 3 = 989, kept as 221,
        // and byte 2 is 1979, kept as 187. It repeats every 2048 bytes, so a loss of whole repeats
        // shows in the length instead.
        for (size_t i = 0; i < file.size(); ++i)
            file[i] = static_cast<char>((i * 7919) >> 3);
        ASSERT_TRUE(platform::File::WriteAllText(root / "data.bin", file));
    }

    // Streams /data.bin from a server with these faults into `got`.
    std::shared_ptr<HttpRequest> Fetch(testsupport::ContentServer& server, std::string& got,
                                       const HttpRequest::Options& options = {}) {
        // The handler holds a reference to `got`, so the string must live until the transfer ends;
        // RunToEnd below waits for that.
        auto r = HttpRequest::Get(
            server.Url() + "/data.bin",
            [&got](std::span<const uint8_t> chunk) {
                got.append(reinterpret_cast<const char*>(chunk.data()), chunk.size());
                return true;
            },
            options);
        RunToEnd(r);
        return r;
    }
};

TEST_F(HttpRequestTest, StreamsAndKeepsTheBodyOfA200) {
    testsupport::ContentServer server(root.Path());
    ASSERT_TRUE(server.Running());
    std::string got;
    auto streamed = Fetch(server, got);
    EXPECT_FALSE(streamed->IsNetworkError()) << streamed->Error();
    EXPECT_FALSE(streamed->IsHttpError());
    EXPECT_EQ(streamed->ResponseCode(), 200);
    // Compared through EXPECT_TRUE, so that a mismatch does not print 300000 bytes twice.
    EXPECT_TRUE(got == file);
    EXPECT_TRUE(streamed->Body().empty());  // the handler took it
    EXPECT_EQ(streamed->BytesReceived(), static_cast<int64_t>(file.size()));

    auto kept = HttpRequest::Get(server.Url() + "/data.bin");
    RunToEnd(kept);
    EXPECT_TRUE(kept->Body() == file);
    // Both request objects still exist here, so a finished transfer leaves the active count by
    // itself.
    EXPECT_EQ(HttpClient::ActiveCount(), 0u);
}

TEST_F(HttpRequestTest, ErrorStatusesAreHttpErrorsAndTheirPagesNeverReachTheHandler) {
    // One path is answered with 500 by a fault; the other has no file in the root and gives 404.
    testsupport::ContentServer server(root.Path(), {"/data.bin=status:500"});
    ASSERT_TRUE(server.Running());
    for (const char* path : {"/data.bin", "/missing.bin"}) {
        bool called = false;
        auto r = HttpRequest::Get(server.Url() + path, [&called](std::span<const uint8_t>) {
            called = true;
            return true;
        });
        RunToEnd(r);
        EXPECT_TRUE(r->IsHttpError()) << path;
        EXPECT_FALSE(r->IsNetworkError()) << path;
        EXPECT_EQ(r->ResponseCode(), std::string(path) == "/data.bin" ? 500 : 404);
        EXPECT_NE(r->Error().find("HTTP"), std::string::npos) << r->Error();
        EXPECT_FALSE(called) << path;
    }
}

// The response may have begun and some bytes may have reached the handler, yet the outcome must be
// a network error with a message.
TEST_F(HttpRequestTest, TransfersThatBreakOffAreNetworkErrors) {
    struct Case {
        const char* what;
        std::vector<std::string> faults;
        HttpRequest::Options options;
        size_t atMost;  // bytes that may have reached the handler
    };
    HttpRequest::Options quickStall;
    quickStall.lowSpeedSeconds = 1;
    quickStall.lowSpeedBytes = 100000;  // the few bytes sent before the stall count for nothing
    const Case cases[] = {
        {"dropped connection", {"/data.bin=drop:70000"}, {}, 70000},
        {"stalled server", {"/data.bin=stall:5000"}, quickStall, 5000},
    };
    for (const Case& c : cases) {
        // Faults are given when a server is made, hence one server per case.
        testsupport::ContentServer server(root.Path(), c.faults);
        ASSERT_TRUE(server.Running());
        std::string got;
        auto r = Fetch(server, got, c.options);
        EXPECT_TRUE(r->IsNetworkError()) << c.what;
        EXPECT_FALSE(r->Error().empty()) << c.what;
        EXPECT_LE(got.size(), c.atMost) << c.what;
        // What did arrive must be an unbroken start of the file; an empty `got` passes as well.
        EXPECT_TRUE(file.compare(0, got.size(), got) == 0) << c.what;
    }
}

TEST_F(HttpRequestTest, NoServerAndRefusedAddressesFailWithoutAResponse) {
    int freePort = 0;
    {
        // Lives just long enough to learn a port number; after the block nothing should be
        // listening there.
        testsupport::ContentServer gone(root.Path());
        freePort = gone.Port();
    }
    // In the second address `/` binds before `+`, so the path is joined first. It names a file
    // that exists, so the failure comes from the scheme and not from a missing file.
    const std::string urls[] = {
        "http://127.0.0.1:" + std::to_string(freePort) + "/data.bin",
        "file://" + root / "data.bin",  // only http and https are fetched
        "",
    };
    for (const std::string& url : urls) {
        auto r = HttpRequest::Get(url, [](std::span<const uint8_t>) { return true; });
        RunToEnd(r);
        EXPECT_TRUE(r->IsNetworkError()) << url;
        EXPECT_EQ(r->ResponseCode(), 0) << url;
        EXPECT_FALSE(r->Error().empty()) << url;
    }
}

TEST_F(HttpRequestTest, AHandlerOrTheBodyLimitCanStopATransfer) {
    testsupport::ContentServer server(root.Path());
    ASSERT_TRUE(server.Running());
    int chunks = 0;
    auto refused =
        HttpRequest::Get(server.Url() + "/data.bin", [&chunks](std::span<const uint8_t>) {
            ++chunks;
            return false;
        });
    RunToEnd(refused);
    EXPECT_TRUE(refused->IsNetworkError());
    // After a handler returns false it is not called again, even though most of the file may be
    // outstanding.
    EXPECT_EQ(chunks, 1);

    HttpRequest::Options small;
    small.maxBodyBytes = 1000;
    // The empty handler leaves the body to the request, where the limit of 1000 applies; the file
    // is 300 times that size.
    auto large = HttpRequest::Get(server.Url() + "/data.bin", {}, small);
    RunToEnd(large);
    EXPECT_TRUE(large->IsNetworkError());
    EXPECT_LE(large->Body().size(), 1000u);
}

TEST_F(HttpRequestTest, DroppingARequestEndsItsTransfer) {
    testsupport::ContentServer server(root.Path(), {"/data.bin=slow:100000"});
    ASSERT_TRUE(server.Running());
    auto r =
        HttpRequest::Get(server.Url() + "/data.bin", [](std::span<const uint8_t>) { return true; });
    // At least 100 ms of polling, which the slowed transfer must outlast for the count of 1 below
    // to hold.
    for (int i = 0; i < 20; ++i) {
        HttpClient::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(HttpClient::ActiveCount(), 1u);
    // `r` is the only owner, so this destroys the request; the count must drop at once, without
    // another Poll.
    r.reset();
    EXPECT_EQ(HttpClient::ActiveCount(), 0u);
    HttpClient::Poll();  // nothing left that points at the dropped request
}

// Letters, digits and - . _ ~ stay. A slash is escaped too, so "../x" remains one path segment,
// and text beyond ASCII is escaped byte by byte from its UTF-8 form: 背 is E8 83 8C.
TEST(HttpRequestEscape, EscapesEverythingButUnreservedCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"ch2_bg.zip", "ch2_bg.zip"}, {"a b", "a%20b"},   {"../x", "..%2Fx"},
        {"a?b#c", "a%3Fb%23c"},       {"100%", "100%25"}, {"背景", "%E8%83%8C%E6%99%AF"},
        {"A-Z_a~z.0", "A-Z_a~z.0"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(HttpRequest::EscapePathSegment(in), out) << in;
}

}  // namespace

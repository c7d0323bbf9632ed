// The board's API from the game's side, against a stand-in server: what is
// taken as an address, the answers read, and every fault a failure told in
// one line that leaves the game free to try again.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "board/BoardAddress.h"
#include "board/BoardClient.h"
#include "tests/board/BoardStandIn.h"

namespace {

using testing_support::BoardStandIn;
using Result = BoardClient::Result;

constexpr BoardTimeouts kShortTimeouts{500, 1000};

BoardAddress AddressOf(const std::string& text) {
    BoardAddress address;
    std::string problem;
    EXPECT_TRUE(BoardAddress::Parse(text, address, problem)) << text << ": " << problem;
    return address;
}

TEST(BoardAddressTest, TakesOnlyHttpAndHttpsUrlsWithAHost) {
    EXPECT_EQ(BoardAddress().Text(), "https://board.korvessa.org");
    EXPECT_EQ(AddressOf("http://127.0.0.1:8080").Url("/api/v1/boards/20260614"),
              "http://127.0.0.1:8080/api/v1/boards/20260614");
    EXPECT_EQ(AddressOf("HTTPS://Example.org/korvessa/").Url("/x"),
              "https://Example.org/korvessa/x");
    for (const char* bad : {"", "board.korvessa.org", "ftp://example.org", "file:///etc/passwd",
                            "https://", "http://user:secret@example.org", "http://x.org/?a=1",
                            "http://x.org/#top", "gopher://x.org", "http://exa mple.org"}) {
        BoardAddress address = AddressOf("http://unchanged.org");
        std::string problem;
        EXPECT_FALSE(BoardAddress::Parse(bad, address, problem)) << bad;
        EXPECT_FALSE(problem.empty()) << bad;
        EXPECT_EQ(address.Text(), "http://unchanged.org") << bad;
    }
}

TEST(BoardClientTest, SubmitsAsksAfterTheVerdictAndReadsTheDaysBoard) {
    BoardStandIn server;
    BoardClient client(AddressOf(server.Address()), kShortTimeouts);
    std::string id;
    ASSERT_EQ(client.Submit("replay bytes", "Ann & Bob=1?", id), Result::kDone) << client.Problem();
    EXPECT_EQ(server.Received(), std::vector<std::string>{"replay bytes"});
    EXPECT_EQ(server.Players(), std::vector<std::string>{"Ann & Bob=1?"}) << "the name is escaped";

    BoardVerdict verdict;
    ASSERT_EQ(client.Status(id, verdict), Result::kDone);
    EXPECT_EQ(verdict.state, BoardVerdict::State::kPending);
    ASSERT_EQ(client.AwaitVerdict(id, {10, 1000}, verdict), Result::kDone);
    EXPECT_EQ(verdict.state, BoardVerdict::State::kVerified);
    EXPECT_EQ(verdict.score, 1000);
    EXPECT_EQ(verdict.ticks, 4321u);
    EXPECT_EQ(verdict.rank, 1);
    EXPECT_EQ(verdict.players, 1);
    EXPECT_EQ(client.Status("../../etc", verdict), Result::kRefused) << "a bad id reaches no URL";

    ASSERT_EQ(client.Submit("second", "Cy", id), Result::kDone);
    std::vector<BoardEntry> entries;
    ASSERT_EQ(client.Board(20260614, entries), Result::kDone) << client.Problem();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].rank, 2);
    EXPECT_EQ(entries[1].player, "Cy");
    EXPECT_EQ(entries[1].score, 999);
}

TEST(BoardClientTest, EveryFaultFailsInOneLineAndARefusalCarriesTheBoardsReason) {
    const BoardStandIn::Mode faults[] = {BoardStandIn::Mode::kFail, BoardStandIn::Mode::kHang,
                                         BoardStandIn::Mode::kGarbage,
                                         BoardStandIn::Mode::kCutOff};
    int closedPort = 0;
    for (const BoardStandIn::Mode mode : faults) {
        BoardStandIn server(mode);
        closedPort = server.Port();
        BoardClient client(AddressOf(server.Address()), kShortTimeouts);
        const auto start = std::chrono::steady_clock::now();
        std::string id;
        EXPECT_EQ(client.Submit("bytes", "Ann", id), Result::kFailed);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_LT(took, std::chrono::milliseconds(3000)) << client.Problem();
        EXPECT_NE(client.Problem().find(server.Address()), std::string::npos) << client.Problem();
        EXPECT_EQ(client.Problem().find('\n'), std::string::npos);
        std::printf("%s\n", client.Problem().c_str());
    }
    // The last stand-in is gone: nothing listens on its port now.
    BoardClient away(AddressOf("http://127.0.0.1:" + std::to_string(closedPort)), kShortTimeouts);
    std::vector<BoardEntry> entries;
    EXPECT_EQ(away.Board(20260614, entries), Result::kFailed);
    EXPECT_NE(away.Problem().find("no answer from"), std::string::npos) << away.Problem();

    BoardStandIn refusing(BoardStandIn::Mode::kRefuse);
    BoardClient client(AddressOf(refusing.Address()), kShortTimeouts);
    std::string id;
    EXPECT_EQ(client.Submit("bytes", "Ann", id), Result::kRefused);
    EXPECT_EQ(client.Problem(), BoardStandIn::kRefusal);
}

}  // namespace

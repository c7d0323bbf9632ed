// The daily board's address: only http and https URLs naming a host.

#include <gtest/gtest.h>

#include <string>

#include "board/BoardAddress.h"

namespace {

TEST(BoardAddressTest, TakesOnlyHttpAndHttpsUrlsWithAHost) {
    BoardAddress address;
    std::string problem;
    EXPECT_EQ(address.Text(), "https://board.korvessa.org") << "the default";
    ASSERT_TRUE(BoardAddress::Parse("http://127.0.0.1:8080", address, problem)) << problem;
    EXPECT_EQ(address.Url("/api/v1/boards/20260614"),
              "http://127.0.0.1:8080/api/v1/boards/20260614");
    ASSERT_TRUE(BoardAddress::Parse("HTTPS://example.org/korvessa/", address, problem));
    EXPECT_EQ(address.Url("/x"), "https://example.org/korvessa/x") << "behind a proxy's path";
    for (const char* bad : {"", "board.korvessa.org", "ftp://example.org", "file:///etc/passwd",
                            "https://", "http://user:secret@example.org", "http://x.org/?a=1",
                            "http://x.org/#top", "http://exa mple.org"}) {
        problem.clear();
        EXPECT_FALSE(BoardAddress::Parse(bad, address, problem)) << bad;
        EXPECT_FALSE(problem.empty()) << bad;
        EXPECT_EQ(address.Text(), "https://example.org/korvessa") << "unchanged by " << bad;
    }
}

}  // namespace

// Where the read loop stops: the cap of page fetches, probes, and the preview
// cut of media downloads. Blocks are 4096 bytes, so a stop point lands on the
// end of the first block that passes it.

#include "fetch_fixture.h"

#include <cstdint>

namespace {

struct StopCase {
    const char* name;
    const char* path;
    bool outputs;  // content length and byte count given (probes, media downloads)
    std::int32_t length;
    std::int32_t limit;
    std::size_t kept;  // bytes in the body file
    std::int32_t contentLength;
    bool lengthFromAnswer = false;  // a web file stored without its size
};

const StopCase kStopCases[] = {
    {"page fetch ends after the block that passes 1,000,000", "/three-million", false, 0, -1, 1003520, 0},
    {"page fetch blocks do not depend on how bytes arrive", "/three-million-chunked", false, 0, -1, 1003520, 0},
    {"page fetch of exactly 1,000,000 bytes keeps them all", "/exactly-cap", false, 0, -1, 1000000, 0},
    {"link probe keeps one block", "/three-million", true, -1, 1, 4096, 3000000},
    {"video probe keeps one block", "/three-million", true, 0, 0, 4096, 3000000},
    {"probe of a body shorter than a block", "/ok", true, -1, 1, 5, 5},
    // 2,000,000 bytes for 200 s: 10,000 bytes a second, 30 s cut after 300,000.
    {"preview of 30 s of a 200 s video", "/two-million", true, 200, 30, 303104, 2000000},
    // Length equal to the content length: the unit is 1 per cent, 30 of them 1,500,000.
    {"30 per cent of a web file", "/five-million", true, 5000000, 30, 1503232, 5000000},
    {"full copy is never cut", "/two-million", true, 200, -1, 2000000, 2000000},
    {"preview time 0 is not cut", "/two-million", true, 200, 0, 2000000, 2000000},
    {"length 0 keeps one block", "/two-million", true, 0, 30, 4096, 2000000},
    {"length -1 keeps one block", "/two-million", true, -1, -1, 4096, 2000000},
    {"no Content-Length: unit 0, one block", "/two-million-unsized", true, 200, 30, 4096, 0},
    {"chunked body: unit 0, one block", "/two-million-chunked", true, 200, 30, 4096, 0},
    {"file shrank since it was recorded: unit 0, one block", "/two-million", true, 5000000, 30, 4096, 2000000},
    // A length of 0 or less read from the answer: 30 per cent of its Content-Length.
    {"size from the answer: 30 per cent", "/five-million", true, 0, 30, 1503232, 5000000, true},
    {"size from the answer, length -1: 30 per cent", "/five-million", true, -1, 30, 1503232, 5000000, true},
    {"size from an answer without one: one block", "/two-million-unsized", true, 0, 30, 4096, 0, true},
    {"size from the answer, preview time 0: not cut", "/two-million", true, 0, 0, 2000000, 2000000, true},
    // 2148 x 2,000,000 wraps at 32 bits to 1,032,704.
    {"cut-off is computed in 32 bits", "/two-million", true, 1, 2148, 1036288, 2000000},
};

TEST_F(FetchTest, StopsWhereTheStopRuleSays) {
    for (const StopCase& c : kStopCases) {
        SCOPED_TRACE(c.name);
        removeFiles();
        std::int32_t contentLength = -7;
        std::uint32_t byteCount = 7;
        http::FetchOptions options = quick();
        options.lengthFromAnswer = c.lengthFromAnswer;
        http::FetchResult result =
            http::Fetch(server().url(c.path), kBody, kHeader, c.outputs ? &contentLength : nullptr,
                        c.outputs ? &byteCount : nullptr, c.length, c.limit, options);

        EXPECT_EQ(result.code, http::kFetchOk);
        std::string kept = body().value_or("");
        EXPECT_EQ(kept.size(), c.kept);
        if (c.kept > 5) {
            EXPECT_TRUE(kept == httptest::patternBody(c.kept)) << "the body is not the start of the answer";
        }
        if (c.outputs) {
            EXPECT_EQ(contentLength, c.contentLength);
            EXPECT_EQ(byteCount, c.kept);
        }
    }
}

}  // namespace

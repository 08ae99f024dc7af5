#pragma once
// A device with the work folder and the two work files of one fetch, and a
// canned server shared by the tests of a suite (starting it takes a while).

#include "canned_server.h"
#include "http/fetch.h"
#include "platform/device_fs.h"
#include "temp_device.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class FetchTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { server_ = std::make_unique<httptest::CannedServer>(); }
    static void TearDownTestSuite() { server_.reset(); }

protected:
    static constexpr const char* kFolder = "\\Program Files\\Tunescout";
    static constexpr const char* kBody = "\\Program Files\\Tunescout\\out_0.txt";
    static constexpr const char* kHeader = "\\Program Files\\Tunescout\\header_0.txt";

    void SetUp() override { std::filesystem::create_directories(device.host(kFolder)); }

    // Short time-outs, so that failing cases end quickly.
    static http::FetchOptions quick() {
        http::FetchOptions options;
        options.connectTimeoutMs = 2000;
        options.stallTimeoutMs = 1000;
        return options;
    }

    // A plain page fetch into the two work files.
    http::FetchResult fetchPage(const std::string& url, const http::FetchOptions& options = quick()) {
        return http::Fetch(url, kBody, kHeader, nullptr, nullptr, 0, -1, options);
    }

    std::optional<std::string> body() const { return platform::readWholeFile(kBody); }
    std::optional<std::string> header() const { return platform::readWholeFile(kHeader); }

    void removeFiles() {
        platform::deleteFile(kBody);
        platform::deleteFile(kHeader);
    }

    static httptest::CannedServer& server() { return *server_; }

    testsupport::TempDevice device;
    static inline std::unique_ptr<httptest::CannedServer> server_;
};

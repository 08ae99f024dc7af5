// The search thread's record of a finished query, against a real store.

#include "query/worker.h"

#include "store/store.h"
#include "temp_device.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace {

// The loader reloads the list as soon as no record in it is pending. Were a
// record marked done before its row is written, a reload in that gap would
// bring the row back unprocessed, and the query would be searched again.
TEST(SearchNextQuery, WritesTheRowBeforeItMarksTheRecordDone) {
    testsupport::TempDevice device;
    store::ResetStorageState();
    testing::internal::CaptureStderr();
    store::PrepareStore(1);
    testing::internal::GetCapturedStderr();
    int id = -1;
    ASSERT_EQ(store::SaveQuery("blue moon", store::kAllWords, store::kLinks, 0, 6, id), 1);  // no transfer
    testing::internal::CaptureStdout();
    ASSERT_EQ(store::LoadQueryList(1), 1);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(store::OpenDatabase(), 1);
    // The record's state at the moment its row is written.
    std::vector<int> processedAtWrite;
    sqlite3_update_hook(
        store::detail::Connection(),
        [](void* seen, int, const char*, const char* table, sqlite3_int64) {
            if (std::string(table) != "Query")
                return;
            store::QueryList& list = store::TheQueryList();
            std::lock_guard lock(list.lock);
            static_cast<std::vector<int>*>(seen)->push_back(list.slots[0].processed);
        },
        &processedAtWrite);

    query::Services services;
    EXPECT_TRUE(query::SearchNextQuery("\\Program Files\\Tunescout", services));

    EXPECT_EQ(processedAtWrite, std::vector<int>{0}) << "the row is written while the record is still pending";
    EXPECT_EQ(store::TheQueryList().slots[0].processed, 1);
    store::ResetStorageState();
}

}  // namespace

#pragma once
// A fresh device and a fresh store state for each test.

#include "store/store.h"
#include "temp_device.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

class StoreTest : public ::testing::Test {
protected:
    // cards: the storage card setting; installFolder: where the desktop program runs from.
    void startDevice(const std::string& cards = "", const std::string& installFolder = "") {
        store::ResetStorageState();
        device = std::make_unique<testsupport::TempDevice>(cards);
        store::SetInstallFolder(installFolder);
    }
    void SetUp() override { startDevice(); }
    void TearDown() override {
        store::ResetStorageState();
        device.reset();
    }

    // Prepares the store quietly (the CREATE TABLE lines of later starts go to stderr).
    void prepare() {
        testing::internal::CaptureStderr();
        store::PrepareStore(1);
        testing::internal::GetCapturedStderr();
    }

    std::string databaseFile() {
        std::string file, q, m;
        store::GetDatabasePaths(file, q, m);
        return file;
    }

    // Runs a query on the database file through a separate connection: what
    // another program would see. Each row is its columns joined with "|".
    std::vector<std::string> rows(const std::string& sql) {
        std::vector<std::string> out;
        sqlite3* db = nullptr;
        sqlite3_open(device->host(databaseFile()).c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                std::string row;
                for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                    const unsigned char* t = sqlite3_column_text(stmt, i);
                    row += (i ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "NULL");
                }
                out.push_back(row);
            }
        } else {
            out.push_back(std::string("error: ") + sqlite3_errmsg(db));
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return out;
    }
    std::string one(const std::string& sql) {
        auto r = rows(sql);
        return r.empty() ? "" : r[0];
    }

    std::unique_ptr<testsupport::TempDevice> device;
};

#pragma once
// A fresh device and a fresh store state for each test.

#include "store/store.h"
#include "database_rows.h"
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
        return testsupport::databaseRows(device->host(databaseFile()), sql);
    }
    std::string one(const std::string& sql) {
        auto r = rows(sql);
        return r.empty() ? "" : r[0];
    }

    std::unique_ptr<testsupport::TempDevice> device;
};

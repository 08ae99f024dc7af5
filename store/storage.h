#pragma once
// Where the database lives: storage cards, the database folder, the data folder.

#include <functional>
#include <string>

namespace store {

constexpr int kMaxStorageCards = 16;
constexpr const char* kProductName = "Tunescout";
constexpr const char* kDatabaseFolderName = "dba";

void EnumerateStorageCards();
int StorageCardCount();
// index must be 0 to StorageCardCount() - 1.
std::string StorageCardName(int index);

// The folder that holds the running desktop program, or empty (always empty
// in the workers). Set by the desktop program before PrepareStore.
void SetInstallFolder(const std::string& folder);
const std::string& InstallFolder();

// Asks the user a yes/no question (text, caption); true for Yes. The desktop
// program installs one; without one, the question counts as answered No.
using YesNoQuestion = std::function<bool(const std::string& text, const std::string& caption)>;
void SetQuestionHandler(YesNoQuestion ask, std::string text = {}, std::string caption = {});

// Start-up: prepares the database folder and, once per process, the database.
void PrepareStore(int create);

// The database file path and the two table names; 1 when a database file is
// known, else 0 with all three empty.
int GetDatabasePaths(std::string& file, std::string& queryTable, std::string& musicTable);

// Creates every missing folder along a device path (relative paths from "\").
void CreateFolderChain(const std::string& path);

// The folder above the database folder ("\Program Files\Tunescout").
std::string GetDataFolder();

// Decides the path of a new database file and creates its folder.
std::string ChooseNewDatabaseLocation();

// Forgets everything this process learned about locations (tests only).
void ResetStorageState();

}  // namespace store

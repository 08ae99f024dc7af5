/*
 * Decides where the database file goes, finds it again and remembers the place for the process.
 * PrepareStore lists the cards, makes a folder and starts the creation of the database;
 * ChooseNewDatabaseLocation names the path for a new file. GetDatabasePaths probes the possible
 * places and caches the first that opens, and GetDataFolder works from that cache, so it is empty
 * until a lookup has succeeded. All of them share one state object, and no lock is taken here.
 */
#include "store/storage.h"

#include "store/database.h"

#include "platform/device_fs.h"
#include "platform/format.h"

#include <vector>

namespace store {
namespace {

// Process-wide location state, set at start-up and read by every operation.
struct StorageState {
    std::vector<std::string> cards;  // at most kMaxStorageCards
    std::string cardName;            // first card; emptied when the user declines it
    std::string installFolder;
    std::string databaseFolder;  // where the file was found, ending in "\\"
    bool startupDone = false;
    YesNoQuestion ask;
    std::string questionText;
    std::string questionCaption;
};

StorageState& TheStorageState() {
    static StorageState s;
    return s;
}

const char* kDatabaseFileFormat = "%s_%d.db";
const int kDatabaseNumber = 0;

// Gives "Tunescout_0.db".
std::string DatabaseFileName() { return platform::format(kDatabaseFileFormat, kProductName, kDatabaseNumber); }

}  // namespace

void EnumerateStorageCards() {
    StorageState& s = TheStorageState();
    s.cards.clear();
    for (const std::string& name : platform::storageCardNames()) {
        // An empty name ends the list instead of being skipped, so cards after it are not counted.
        if (name.empty() || static_cast<int>(s.cards.size()) == kMaxStorageCards)
            break;
        s.cards.push_back(name);
    }
}

int StorageCardCount() { return static_cast<int>(TheStorageState().cards.size()); }

// at() throws std::out_of_range for a bad index; a negative one becomes a huge size_t and throws
// as well.
std::string StorageCardName(int index) { return TheStorageState().cards.at(static_cast<size_t>(index)); }

void SetInstallFolder(const std::string& folder) { TheStorageState().installFolder = folder; }

const std::string& InstallFolder() { return TheStorageState().installFolder; }

void SetQuestionHandler(YesNoQuestion ask, std::string text, std::string caption) {
    StorageState& s = TheStorageState();
    s.ask = std::move(ask);
    s.questionText = std::move(text);
    s.questionCaption = std::move(caption);
}

void PrepareStore(int create) {
    StorageState& s = TheStorageState();
    if (create) {
        // Makes the next GetDatabasePaths probe again instead of using the folder found earlier.
        s.databaseFolder.clear();
        EnumerateStorageCards();
        std::string base = s.installFolder.empty() ? kProductName : s.installFolder;
        std::string folder;
        if (!s.cards.empty()) {
            s.cardName = s.cards[0];
            // A leading backslash marks a full device path, used as it is. Otherwise the folder
            // goes on the first card: "Tunescout" with a card named "Card" gives
            // "\Card\Tunescout\dba".
            if (base[0] == '\\')
                folder = platform::format("%s\\%s", base.c_str(), kDatabaseFolderName);
            else
                folder = platform::format("\\%s\\%s\\%s", s.cardName.c_str(), base.c_str(), kDatabaseFolderName);
        } else {
            // Without this, a card seen by an earlier call would still be searched and offered for
            // a new file.
            s.cardName.clear();
            folder = platform::format("%s\\%s", base.c_str(), kDatabaseFolderName);
        }
        CreateFolderChain(folder);
    }
    // The folder is prepared on every call with create set, but the part below runs once until
    // ResetStorageState.
    if (s.startupDone)
        return;
    if (create)
        CreateDatabase();
    s.startupDone = true;
}

int GetDatabasePaths(std::string& file, std::string& queryTable, std::string& musicTable) {
    StorageState& s = TheStorageState();
    file.clear();
    queryTable.clear();
    musicTable.clear();
    std::string name = DatabaseFileName();
    if (s.databaseFolder.empty()) {
        std::string programs = platform::programFilesFolder();
        std::string productFolder = platform::format("%s\\%s", kProductName, kDatabaseFolderName);
        // The order is the preference: the card first, then the root folder, then the program
        // folder. The card pattern has no separator after the card's name, so it relies on
        // programFilesFolder() starting with a backslash.
        std::vector<std::string> candidates;
        if (!s.cardName.empty())
            candidates.push_back(platform::format("\\%s%s\\%s\\%s", s.cardName.c_str(), programs.c_str(),
                                                  productFolder.c_str(), name.c_str()));
        candidates.push_back(platform::format("\\%s\\%s", productFolder.c_str(), name.c_str()));
        candidates.push_back(platform::format("%s\\%s\\%s", programs.c_str(), productFolder.c_str(), name.c_str()));
        for (const std::string& candidate : candidates) {
            if (platform::canOpenForReading(candidate)) {
                // The + 1 keeps the trailing backslash, which the join below and GetDataFolder
                // both count on.
                s.databaseFolder = candidate.substr(0, candidate.rfind('\\') + 1);
                break;
            }
        }
        if (s.databaseFolder.empty())
            return 0;
    }
    file = platform::format("%s%s", s.databaseFolder.c_str(), name.c_str());
    queryTable = "Query";
    musicTable = "Music";
    return 1;
}

void CreateFolderChain(const std::string& path) {
    std::string folder;
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string::npos)
            end = path.size();
        // Skips the empty parts that a leading, doubled or trailing backslash leaves, so
        // "Tunescout\dba" and "\Tunescout\dba\" both create "\Tunescout" and then
        // "\Tunescout\dba".
        if (end > start) {
            folder += "\\" + path.substr(start, end - start);
            platform::createFolder(folder);  // existing or impossible folders do not stop the chain
        }
        start = end + 1;
    }
}

std::string GetDataFolder() {
    const std::string& folder = TheStorageState().databaseFolder;
    if (folder.size() < 3)
        return {};
    // Starts before the trailing backslash: "\Program Files\Tunescout\dba\" is cut at the one
    // before "dba", leaving "\Program Files\Tunescout". Stopping at 1 keeps the unsigned index
    // from wrapping and gives an empty result for a folder directly under the root.
    for (size_t i = folder.size() - 2; i >= 1; --i)
        if (folder[i] == '\\')
            return folder.substr(0, i);
    return {};
}

std::string ChooseNewDatabaseLocation() {
    StorageState& s = TheStorageState();
    std::string programs = platform::programFilesFolder();
    // No question is asked when the program already runs from the card. A No clears the name in
    // the shared state, so later lookups leave the card out too.
    if (!s.cardName.empty() && s.installFolder.find(s.cardName) == std::string::npos) {
        bool yes = s.ask && s.ask(s.questionText, s.questionCaption);
        if (!yes)
            s.cardName.clear();
    }
    std::string file;
    std::string folder;
    if (!s.cardName.empty()) {
        // Both file paths match candidates in GetDatabasePaths; a path changed only here would not
        // be found again.
        file = platform::format("\\%s%s\\%s\\%s\\%s", s.cardName.c_str(), programs.c_str(), kProductName,
                                kDatabaseFolderName, DatabaseFileName().c_str());
        folder =
            platform::format("\\%s%s\\%s\\%s", s.cardName.c_str(), programs.c_str(), kProductName, kDatabaseFolderName);
    } else {
        file = platform::format("%s\\%s\\%s\\%s", programs.c_str(), kProductName, kDatabaseFolderName,
                                DatabaseFileName().c_str());
        folder = platform::format("%s\\%s\\%s", programs.c_str(), kProductName, kDatabaseFolderName);
    }
    CreateFolderChain(folder);
    return file;
}

// The install folder and the question handler go too, so a test has to set them again.
void ResetStorageState() {
    CloseDatabase();
    TheStorageState() = StorageState{};
}

}  // namespace store

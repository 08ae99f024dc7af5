#pragma once
// The music folder's record, a table of the project's own beside Query and
// Music: which retrieved Full copies were placed in the user's music folder,
// under which name, with the paragraph that credits them. An item placed once
// is never placed again, so a copy the user moved or deleted stays gone.

#include <optional>
#include <string>
#include <vector>

namespace store {

struct PlacedCopy {
    int queryId = 0;
    int id = 0;              // the item's Music Id
    std::string folder;      // the search's folder in the music folder, by name
    std::string fileName;    // the copy's name in that folder
    std::string credits;     // its paragraph of the folder's credits
};

// A retrieved Full copy of a valid item that has not been placed yet, with
// what naming and crediting it needs.
struct UnplacedCopy {
    int queryId = 0;
    int id = 0;
    int domain = 0;
    std::string musicId;
    std::string title;
    std::string description;
    std::string words;  // the search's words as saved
};

// Made by the store's start-up (PrepareStore); 1 when the table is there.
int CreatePlacedCopyTable();
// A deleted search takes its records along (never the files). 1 when done.
int DeletePlacedCopiesOfQuery(int queryId);

// Records a placed copy. 1 when written.
int RecordPlacedCopy(const PlacedCopy& copy);
// The item when its Full copy is retrieved and not placed yet; nullopt
// otherwise (or when it cannot be read now).
std::optional<UnplacedCopy> FindUnplacedCopy(int queryId, int id);
// Every such item of every search, by Id; nullopt when they cannot be read now.
std::optional<std::vector<UnplacedCopy>> ListUnplacedCopies();
// The copies placed in a search folder, by any search, by file name; nullopt
// when they cannot be read now.
std::optional<std::vector<PlacedCopy>> ListPlacedCopiesInFolder(const std::string& folder);

}  // namespace store

#pragma once
// The body and header work files of one retrieved item.

#include <string>

namespace get {

// Names the item's pair in the data folder ("gout_<n>.txt", "gheader_<n>.txt",
// n counting up from 0 for the life of the process) and deletes both files
// when it goes out of scope, so that no path leaves one behind.
class WorkFiles {
public:
    explicit WorkFiles(const std::string& dataFolder);
    ~WorkFiles();
    WorkFiles(const WorkFiles&) = delete;
    WorkFiles& operator=(const WorkFiles&) = delete;

    const std::string& body() const { return body_; }
    const std::string& header() const { return header_; }
    // Deletes both files now; the names stay usable for the next transfer.
    void remove() const;

private:
    std::string body_;
    std::string header_;
};

}  // namespace get

#pragma once
// The work files of one transfer: a body file and a header file in the data
// folder, named from one number, deleted again on every way out.

#include <string>

namespace platform {

class WorkFiles {
public:
    // bodyFormat and headerFormat take the data folder and the number
    // ("%s\\out_%d.txt").
    WorkFiles(const std::string& dataFolder, const char* bodyFormat, const char* headerFormat, int number);
    ~WorkFiles();  // deletes both files
    WorkFiles(const WorkFiles&) = delete;
    WorkFiles& operator=(const WorkFiles&) = delete;

    const std::string& body() const { return body_; }
    const std::string& header() const { return header_; }
    // Deletes both files now; failures are ignored and the names stay usable.
    void remove() const;

private:
    std::string body_;
    std::string header_;
};

}  // namespace platform

#pragma once
// The work files of one transfer: a body file and a header file in the data
// folder, numbered so that no name is used twice while the process lives.

#include "http/fetch.h"

#include <string>

namespace query {

class WorkFiles {
public:
    // Names the next pair: "<dataFolder>\out_<n>.txt" and "<dataFolder>\header_<n>.txt".
    explicit WorkFiles(const std::string& dataFolder);
    // Deletes both files: no way out of a transfer leaves them behind.
    ~WorkFiles();
    WorkFiles(const WorkFiles&) = delete;
    WorkFiles& operator=(const WorkFiles&) = delete;

    const std::string& body() const { return body_; }
    const std::string& header() const { return header_; }
    // Deletes both files now; failures are ignored.
    void remove() const;

private:
    std::string body_;
    std::string header_;
};

// A page fetch into the pair: the whole body, cut just past 1,000,000 bytes.
http::FetchResult FetchPage(const std::string& address, const WorkFiles& files);

}  // namespace query

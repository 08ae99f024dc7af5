#pragma once
// The query worker's work files: "<dataFolder>\out_<n>.txt" and
// "<dataFolder>\header_<n>.txt", n rising for the life of the process.

#include "http/fetch.h"
#include "platform/work_files.h"

#include <string>

namespace query {

class WorkFiles : public platform::WorkFiles {
public:
    explicit WorkFiles(const std::string& dataFolder);
};

// A page fetch into the pair: the whole body, cut just past 1,000,000 bytes.
http::FetchResult FetchPage(const std::string& address, const WorkFiles& files,
                            const http::FetchOptions& options = {});

}  // namespace query

#pragma once
// The get worker's work files: "<dataFolder>\gout_<n>.txt" and
// "<dataFolder>\gheader_<n>.txt", n rising for the life of the process.

#include "platform/work_files.h"

#include <string>

namespace get {

class WorkFiles : public platform::WorkFiles {
public:
    explicit WorkFiles(const std::string& dataFolder);
};

}  // namespace get

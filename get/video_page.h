#pragma once
// Turning a video id into its video file: the watch page gives a token, the
// video request with that token answers with a redirect to the file.

#include "get/media_download.h"

#include <string>

namespace get {

// Resolves videoId through the video service and downloads the video file into
// the data folder. Sets targetPath only when it gets as far as the download;
// transfer holds the last fetch's outcome.
void ResolveAndDownloadVideo(const std::string& dataFolder, const std::string& videoId, const CopyRequest& copy,
                             std::string& targetPath, Transfer& transfer);

}  // namespace get

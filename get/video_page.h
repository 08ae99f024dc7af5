#pragma once
// Turning a video id into its video file: the watch page gives a token, the
// video request with that token answers with a redirect to the file.

#include "get/media_download.h"

#include <optional>
#include <string>
#include <string_view>

namespace get {

// The token that a watch page gives, and the video file's address in the
// header block that the video request answers with; nullopt when not found.
std::optional<std::string> CutVideoToken(std::string_view watchPage);
std::optional<std::string> CutVideoAddress(std::string_view headerText);

// Resolves videoId through the video service and downloads the video file into
// the data folder. Sets targetPath only when it gets as far as the download;
// transfer holds the last fetch's outcome.
void ResolveAndDownloadVideo(const std::string& dataFolder, const std::string& videoId, const CopyRequest& copy,
                             std::string& targetPath, Transfer& transfer);

}  // namespace get

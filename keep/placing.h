#pragma once
// Writing files into the user's music folder so that a half-written file
// never shows: each is written under no name (or a hidden temporary one),
// then given its name in one step.

#include <functional>
#include <optional>
#include <string>

namespace keep {

// How the copy's bytes were made.
enum class CopyMethod { Reflink, Copied };

struct PlacedFile {
    std::string fileName;
    CopyMethod method = CopyMethod::Copied;
};

// An open folder (O_DIRECTORY), closed with the object.
class Folder {
public:
    // Creates the folder and its missing parents; check ok().
    explicit Folder(const std::string& hostPath);
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    bool ok() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    bool holds(const std::string& name) const;

private:
    std::string path_;
    int fd_ = -1;
};

struct PlaceOptions {
    // Off: always a hidden temporary name, as where the file system has no
    // unnamed files (tests use it to take that road).
    bool unnamedFile = true;
};

// Copies source (a host path) into folder, a reflink where the file system
// offers one, after head (bytes the copy starts with; a whole number of
// blocks, so that the source's blocks can still be shared). Then lets prepare
// change the copy (its open descriptor), and names it nameFor(1), or
// nameFor(2), nameFor(3), ... when the name is taken or reserved. nullopt with
// error set when it could not be done; nothing is left behind then.
std::optional<PlacedFile> PlaceCopy(const std::string& source, const std::string& head, const Folder& folder,
                                    const std::function<std::string(int)>& nameFor,
                                    const std::function<void(int)>& prepare, std::string& error,
                                    PlaceOptions options = {});

// Writes text as the folder's file name, replacing what was there in one step.
bool ReplaceFile(const Folder& folder, const std::string& name, const std::string& text, std::string& error);

}  // namespace keep

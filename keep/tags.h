#pragma once
// The tags a copy in the music folder carries: what it is, who made it, and
// the licence and credit its use needs.

#include <string>

namespace keep {

struct CopyTags {
    std::string title;
    std::string creator;
    std::string album;
    std::string copyright;   // the licence's name and address: "CC BY-SA 4.0 https://..."
    std::string licenceUrl;
    std::string page;        // the work's own page
    std::string credit;      // the credit line
};

// Which tags a file took.
enum class TagFormat { None, Id3v2, XiphComment };

// The room an MP3 without an ID3v2 tag is given before its first byte: an
// empty ID3v2.4 tag of one 4096-byte block, all padding. Tags then go into
// it in place, and the sound keeps whole blocks of its own (shared with the
// data folder's copy where the file system reflinks) instead of the whole
// file being written again behind a new tag. Empty for every other file, and
// for MP3s under 400 KB (tags never keep that much padding in so small a file).
std::string TagRoomFor(int fd);

// Writes tags into the open file: ID3v2.4 frames into an MP3 (TIT2, TPE1,
// TALB, TCOP, WCOP, WOAS, COMM "Credit"); TITLE, ARTIST, ALBUM, COPYRIGHT,
// LICENSE, CONTACT and COMMENT into Ogg Vorbis, Opus and FLAC. The type is
// told by the content. Other types, and files that cannot be read as their
// type, are left as they are (None). An empty field writes nothing and takes
// that tag away.
TagFormat WriteTags(int fd, const CopyTags& tags);

}  // namespace keep

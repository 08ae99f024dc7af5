#include "keep/tags.h"

#include <taglib/commentsframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/oggflacfile.h>
#include <taglib/opusfile.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tfilestream.h>
#include <taglib/urllinkframe.h>
#include <taglib/vorbisfile.h>
#include <taglib/xiphcomment.h>

#include <memory>
#include <optional>
#include <unistd.h>

namespace keep {
namespace {

constexpr const char* kCreditDescription = "Credit";

TagLib::String Utf8(const std::string& text) { return TagLib::String(text, TagLib::String::UTF8); }

void SetTextFrame(TagLib::ID3v2::Tag& tag, const char* id, const std::string& value) {
    tag.removeFrames(id);
    if (value.empty())
        return;
    auto* frame = new TagLib::ID3v2::TextIdentificationFrame(id, TagLib::String::UTF8);
    frame->setText(Utf8(value));
    tag.addFrame(frame);
}

void SetUrlFrame(TagLib::ID3v2::Tag& tag, const char* id, const std::string& url) {
    tag.removeFrames(id);
    if (url.empty())
        return;
    auto* frame = new TagLib::ID3v2::UrlLinkFrame(id);
    frame->setUrl(Utf8(url));
    tag.addFrame(frame);
}

// Only our own comment goes: others the file came with stay.
void SetCreditComment(TagLib::ID3v2::Tag& tag, const std::string& credit) {
    const TagLib::ID3v2::FrameList comments = tag.frameList("COMM");
    for (TagLib::ID3v2::Frame* frame : comments) {
        auto* comment = dynamic_cast<TagLib::ID3v2::CommentsFrame*>(frame);
        if (comment && comment->description() == kCreditDescription)
            tag.removeFrame(comment);
    }
    if (credit.empty())
        return;
    auto* frame = new TagLib::ID3v2::CommentsFrame(TagLib::String::UTF8);
    frame->setLanguage("eng");
    frame->setDescription(kCreditDescription);
    frame->setText(Utf8(credit));
    tag.addFrame(frame);
}

bool WriteId3v2(TagLib::MPEG::File& file, const CopyTags& tags) {
    TagLib::ID3v2::Tag& tag = *file.ID3v2Tag(true);
    SetTextFrame(tag, "TIT2", tags.title);
    SetTextFrame(tag, "TPE1", tags.creator);
    SetTextFrame(tag, "TALB", tags.album);
    SetTextFrame(tag, "TCOP", tags.copyright);
    SetUrlFrame(tag, "WCOP", tags.licenceUrl);
    SetUrlFrame(tag, "WOAS", tags.page);
    SetCreditComment(tag, tags.credit);
    // One tag, the newest kind: an ID3v1 or APE tag the file came with would contradict it.
    return file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers, TagLib::ID3v2::v4);
}

void SetField(TagLib::Ogg::XiphComment& comment, const char* key, const std::string& value) {
    comment.removeFields(key);
    if (!value.empty())
        comment.addField(key, Utf8(value));
}

void FillXiphComment(TagLib::Ogg::XiphComment& comment, const CopyTags& tags) {
    SetField(comment, "TITLE", tags.title);
    SetField(comment, "ARTIST", tags.creator);
    SetField(comment, "ALBUM", tags.album);
    SetField(comment, "COPYRIGHT", tags.copyright);
    SetField(comment, "LICENSE", tags.licenceUrl);
    SetField(comment, "CONTACT", tags.page);
    SetField(comment, "COMMENT", tags.credit);
}

constexpr std::size_t kTagRoomBytes = 4096;
constexpr std::size_t kId3v2HeaderBytes = 10;

// The open file as TagLib reads it, its type told by the content (there is no
// name to go by); the stream is given a descriptor of its own, as it closes it.
class TagFile {
public:
    TagFile(int fd, bool readOnly) : stream_(::dup(fd), readOnly) {
        if (stream_.isOpen())
            ref_.emplace(&stream_, false);
    }
    TagLib::File* file() {
        TagLib::File* file = ref_ ? ref_->file() : nullptr;
        return file && file->isValid() ? file : nullptr;
    }

private:
    TagLib::FileStream stream_;
    std::optional<TagLib::FileRef> ref_;
};

}  // namespace

std::string TagRoomFor(int fd) {
    TagFile source(fd, true);
    auto* mp3 = dynamic_cast<TagLib::MPEG::File*>(source.file());
    // TagLib keeps padding of at most 1% of the file: a smaller file is written anew whatever room it has.
    if (!mp3 || mp3->hasID3v2Tag() || static_cast<std::size_t>(mp3->length()) < kTagRoomBytes * 100)
        return "";
    std::string room(kTagRoomBytes, '\0');
    room.replace(0, 5, "ID3\x04\x00", 5);  // version 2.4.0, no flags
    // The size after the header, in four bytes of seven bits each.
    std::size_t size = kTagRoomBytes - kId3v2HeaderBytes;
    for (int i = 0; i < 4; ++i)
        room[6 + i] = static_cast<char>((size >> (7 * (3 - i))) & 0x7f);
    return room;
}

TagFormat WriteTags(int fd, const CopyTags& tags) {
    TagFile copy(fd, false);
    TagLib::File* file = copy.file();
    if (!file || file->readOnly())
        return TagFormat::None;
    if (auto* mp3 = dynamic_cast<TagLib::MPEG::File*>(file))
        return WriteId3v2(*mp3, tags) ? TagFormat::Id3v2 : TagFormat::None;
    if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file)) {
        FillXiphComment(*flac->xiphComment(true), tags);
        return flac->save() ? TagFormat::XiphComment : TagFormat::None;
    }
    bool xiph = dynamic_cast<TagLib::Ogg::Vorbis::File*>(file) || dynamic_cast<TagLib::Ogg::Opus::File*>(file) ||
                dynamic_cast<TagLib::Ogg::FLAC::File*>(file);
    auto* comment = xiph ? dynamic_cast<TagLib::Ogg::XiphComment*>(file->tag()) : nullptr;
    if (!comment)
        return TagFormat::None;
    FillXiphComment(*comment, tags);
    return file->save() ? TagFormat::XiphComment : TagFormat::None;
}

}  // namespace keep

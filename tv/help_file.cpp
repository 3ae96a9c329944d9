// The help file: its header, its index and the topics read and written by help context.
#include "tv/help_file.h"

#include <cstring>

#include "tv/codepage.h"
#include "tv/indexed_file_header.h"

namespace {

// Serves help topics from one stream and appends new ones to it. Opening loads the index into
// memory; GetTopic looks a context up there and reads its topic by position. indexPos_ ties
// reading and writing together: it marks the end of the topics, so it bounds what GetTopic accepts
// and is where PutTopic writes next. RecordPositionInIndex must come before its PutTopic, and
// Flush then writes the index after the last topic.
constexpr TIndexedFileHeader kHeader{{'V', 'H', 'L', 'P'}, 1};
constexpr uint32_t kHeaderSize = TIndexedFileHeader::Size;

}  // namespace

const std::string& THelpFile::NoTopicText()
{
    static const std::string text = "Nessun aiuto disponibile per questo argomento."_cp;
    return text;
}

const std::string& THelpFile::DamagedTopicText()
{
    static const std::string text = "Non posso leggere questo argomento: il file di help è danneggiato."_cp;
    return text;
}

void RegisterHelpFile()
{
    static const bool registered = [] {
        RegisterType<THelpTopic>(10000);
        RegisterType<THelpIndex>(10001);
        return true;
    }();
    (void)registered;
}

THelpFile::THelpFile(std::unique_ptr<TStream> stream) : stream_(std::move(stream))
{
    RegisterHelpFile();
    if (stream_->Status != stOk) {
        Fail(stream_->Status, stream_->ErrorInfo);
        return;
    }
    ReadIndex();
}

THelpFile::~THelpFile()
{
    Flush();
}

// Dropping the index makes HasTopic false for every context, and the status stops later reads and
// writes, so the destructor's Flush leaves a failed file alone.
void THelpFile::Fail(int code, int info)
{
    status_ = code;
    errorInfo_ = info;
    index_ = THelpIndex();
}

void THelpFile::ReadIndex()
{
    TStream& s = *stream_;
    int32_t size = s.GetSize();
    if (size == 0) {
        indexPos_ = kHeaderSize;
        return;
    }
    uint32_t indexPos;
    if (!kHeader.Read(s, indexPos)) {
        Fail(stReadError, s.Status != stOk ? s.ErrorInfo : 0);
        return;
    }
    s.Seek(int32_t(indexPos));
    std::unique_ptr<THelpIndex> index = s.GetAs<THelpIndex>();
    if (!index || s.GetPos() != size) {
        Fail(stReadError, s.Status != stOk ? s.ErrorInfo : 0);
        return;
    }
    for (uint16_t context : index->Contexts()) {
        int32_t pos = index->Position(context);
        // The cast turns a negative position into a huge one, so it is refused too. With the index
        // at 500, positions 10 to 499 pass.
        if (uint32_t(pos) < kHeaderSize || uint32_t(pos) >= indexPos) {
            Fail(stReadError, 0);
            return;
        }
    }
    index_ = std::move(*index);
    indexPos_ = indexPos;
}

std::unique_ptr<THelpTopic> THelpFile::GetTopic(uint16_t context)
{
    auto damaged = [] { return std::make_unique<THelpTopic>(THelpTopic::FromText(DamagedTopicText())); };
    if (status_ != stOk) return damaged();
    int32_t pos = index_.Position(context);
    if (pos < 0) return std::make_unique<THelpTopic>(THelpTopic::FromText(NoTopicText()));
    TStream& s = *stream_;
    s.Reset();
    s.Seek(pos);
    std::unique_ptr<THelpTopic> topic = s.GetAs<THelpTopic>();
    // Taken before the Reset below, which clears the status. A topic whose bytes run on into the
    // index counts as damaged.
    bool inside = s.Status == stOk && s.GetPos() <= int32_t(indexPos_);
    s.Reset();
    if (!topic || !inside) return damaged();
    return topic;
}

void THelpFile::RecordPositionInIndex(uint16_t context)
{
    if (status_ != stOk) return;
    // If indexPos_ is 10, contexts 5 and 6 recorded now share position 10; once PutTopic ends at
    // 60, the next one recorded gets 60.
    index_.Add(context, int32_t(indexPos_));
    modified_ = true;
}

void THelpFile::PutTopic(const THelpTopic& topic)
{
    if (status_ != stOk) return;
    TStream& s = *stream_;
    s.Reset();
    s.Seek(int32_t(indexPos_));
    s.Put(&topic);
    int32_t end = s.GetPos();
    if (s.Status != stOk) {
        Fail(s.Status, s.ErrorInfo);
        return;
    }
    indexPos_ = uint32_t(end);
    modified_ = true;
}

void THelpFile::Flush()
{
    if (status_ != stOk || !modified_) return;
    TStream& s = *stream_;
    s.Reset();
    s.Seek(int32_t(indexPos_));
    s.Put(&index_);
    // Cuts while the stream still stands at the index's end, so no longer, older tail remains;
    // ReadIndex refuses bytes after the index.
    s.Truncate();
    kHeader.Write(s, indexPos_);
    s.Flush();
    if (s.Status != stOk) {
        Fail(s.Status, s.ErrorInfo);
        return;
    }
    modified_ = false;
}

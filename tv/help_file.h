// The help file: the program's help topics by help context, read from a stream (VELMAR.HLP) and
// written by the help compiler.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tv/help_index.h"
#include "tv/help_topic.h"
#include "tv/stream.h"

// The file (ours), little-endian:
//   offset 0, 4 bytes   the signature "VHLP"
//   offset 4, 2 bytes   the format version, 1
//   offset 6, 4 bytes   the position of the index
//   offset 10           the topics one after the other, each as TStream::Put writes it: its type
//                       number 10000, then the topic's stream form (tv/help_topic.h)
//   the index           as TStream::Put writes it: its type number 10001, then the index's stream form
//                       (tv/help_index.h), whose positions all lie among the topics; the index ends
//                       the file.
// An empty stream is an empty help file, to which topics are added.
class THelpFile {
public:
    // Takes the stream (a TBufStream opened for reading for VELMAR.HLP) and reads the index; registers
    // the help types when they are not yet. When the stream did not open, or holds no help file or a
    // damaged one, Status tells it and every topic is the damaged-file text.
    explicit THelpFile(std::unique_ptr<TStream> stream);
    // Flushes what was added.
    ~THelpFile();
    THelpFile(const THelpFile&) = delete;
    THelpFile& operator=(const THelpFile&) = delete;

    // stOk; stInitError when the stream did not open (ErrorInfo: the system's error number);
    // stReadError for a stream that is not a help file or whose header or index is damaged; the
    // stream's error when a PutTopic or a Flush failed.
    int Status() const { return status_; }
    int ErrorInfo() const { return errorInfo_; }
    const THelpIndex& Index() const { return index_; }
    bool HasTopic(uint16_t context) const { return index_.Position(context) >= 0; }

    // The topic of a context, never null: for a context the file has no topic for, a topic of the
    // single paragraph NoTopicText; for a topic that cannot be read (or a file that is not usable),
    // one of DamagedTopicText. The next GetTopic starts afresh.
    std::unique_ptr<THelpTopic> GetTopic(uint16_t context);

    // Writing: the context's topic is the one the next PutTopic writes (several contexts may be
    // recorded for one topic); PutTopic writes it after the topics already there; Flush writes the
    // index and the header.
    void RecordPositionInIndex(uint16_t context);
    void PutTopic(const THelpTopic& topic);
    void Flush();

    TStream& Stream() { return *stream_; }

    // "Nessun aiuto disponibile per questo argomento." and the text of a damaged file.
    static const std::string& NoTopicText();
    static const std::string& DamagedTopicText();

private:
    void ReadIndex();
    void Fail(int code, int info);

    std::unique_ptr<TStream> stream_;
    THelpIndex index_;
    int status_ = stOk;
    int errorInfo_ = 0;
    uint32_t indexPos_ = 0;
    bool modified_ = false;
};

// 10000 THelpTopic, 10001 THelpIndex; a second call does nothing.
void RegisterHelpFile();

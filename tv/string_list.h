// String lists: texts by a 16-bit key, such as the status line's hints by help context (type 52).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "tv/streamable.h"

// Stream form (ours): the number of strings (16 bits), then for each in ascending order of key the key
// (16 bits) and the text (a length byte and the characters).

// The program's string list: read only, it has no Store.
class TStringList : public TStreamable {
public:
    TStringList(StreamableInit, TStream& s);
    explicit TStringList(std::map<uint16_t, std::string> strings) : strings_(std::move(strings)) {}

    // The text under key; empty when there is none.
    std::string Get(uint16_t key) const;
    int Count() const { return int(strings_.size()); }
    // Every key and its text, in ascending order of key.
    const std::map<uint16_t, std::string>& Strings() const { return strings_; }

private:
    std::map<uint16_t, std::string> strings_;
};

// The writer of string lists, used where they are made (the resource compiler).
class TStrListMaker : public TStreamable {
public:
    TStrListMaker() = default;

    // False when the key is already there (the text is then not taken).
    bool Put(uint16_t key, std::string_view text);
    int Count() const { return int(strings_.size()); }
    void Store(TStream& s) const override;

private:
    std::map<uint16_t, std::string> strings_;
};

// 52 TStringList, for the program; a second call does nothing.
void RegisterStringList();
// 52 TStrListMaker, a writer only, for the resource compiler; a second call does nothing.
void RegisterStrListMaker();

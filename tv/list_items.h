// The texts behind a list box. An interface, so that the string collections of the stream layer can
// stand behind a list box; TStringItems keeps its texts in a vector.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class TListItems {
public:
    virtual ~TListItems() = default;

    virtual int Count() const = 0;
    virtual const std::string& At(int index) const = 0;
    virtual std::string& At(int index) = 0;
    // For a sorted list: the index of the first item that does not come before key in the list's
    // order (Count() when there is none). The default is the byte order of the texts.
    virtual int Search(std::string_view key) const;
};

class TStringItems : public TListItems {
public:
    TStringItems() = default;
    TStringItems(std::initializer_list<std::string> items) : Items(items) {}
    explicit TStringItems(std::vector<std::string> items) : Items(std::move(items)) {}

    int Count() const override { return int(Items.size()); }
    const std::string& At(int index) const override { return Items[size_t(index)]; }
    std::string& At(int index) override { return Items[size_t(index)]; }

    std::vector<std::string> Items;
};

// The ordered list of texts that loading fills and writing reads. The real
// windows provide one over a list box; VectorStringList serves everything else.
#pragma once

#include <string>
#include <vector>

namespace core {

class StringList {
public:
    virtual ~StringList() = default;

    virtual int count() const = 0;
    virtual void add(const std::string& text) = 0;
    virtual void clear() = 0;

    // Both raise ListIndexError(index) for an index outside 0 .. count() - 1.
    std::string get(int index) const;
    void put(int index, const std::string& text);

protected:
    // Called with an index already known to be in range.
    virtual std::string at(int index) const = 0;
    virtual void replace(int index, const std::string& text) = 0;

private:
    void checkIndex(int index) const;
};

class VectorStringList : public StringList {
public:
    VectorStringList() = default;
    VectorStringList(std::initializer_list<std::string> texts) : texts_(texts) {}

    int count() const override { return static_cast<int>(texts_.size()); }
    void add(const std::string& text) override { texts_.push_back(text); }
    void clear() override { texts_.clear(); }

    const std::vector<std::string>& texts() const { return texts_; }

protected:
    std::string at(int index) const override { return texts_[static_cast<size_t>(index)]; }
    void replace(int index, const std::string& text) override { texts_[static_cast<size_t>(index)] = text; }

private:
    std::vector<std::string> texts_;
};

} // namespace core

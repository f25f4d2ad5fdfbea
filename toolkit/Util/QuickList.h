#pragma once
// A growable array that shows its buffer: `buffer` holds Capacity() slots, of which the first `size` are used;
// the slots beyond are stale. Adding to a full (or absent) buffer grows it to twice its capacity, at least 32.
// Removing shifts the later items down and resets the freed slot to T's default value. ToArray trims the buffer
// to the used slots and returns the buffer itself, not a copy (empty for an empty list).
//
// The indexer checks nothing: the caller keeps indices below Count().
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

template <typename T> class QuickList
{
public:
    QuickList() : QuickList(8) {}
    explicit QuickList(int capacity) : buffer(static_cast<size_t>(std::max(capacity, 0))) {}

    std::vector<T> buffer; // its length is the capacity; empty: no buffer
    int size = 0;

    int Count() const { return size; }
    int Capacity() const { return static_cast<int>(buffer.size()); }

    T& operator[](int i) { return buffer[static_cast<size_t>(i)]; }
    const T& operator[](int i) const { return buffer[static_cast<size_t>(i)]; }

    void Add(T item)
    {
        if (buffer.empty() || size == Capacity())
            AllocateMore();
        buffer[static_cast<size_t>(size++)] = std::move(item);
    }

    // Removes the first item equal to item; false when there is none.
    bool Remove(const T& item)
    {
        for (int i = 0; i < size; ++i)
            if (buffer[static_cast<size_t>(i)] == item)
            {
                RemoveAt(i);
                return true;
            }
        return false;
    }

    // An index outside the used slots does nothing.
    void RemoveAt(int index)
    {
        if (buffer.empty() || index < 0 || index >= size)
            return;
        --size;
        buffer[static_cast<size_t>(index)] = T{};
        for (int i = index; i < size; ++i)
            buffer[static_cast<size_t>(i)] = std::move(buffer[static_cast<size_t>(i) + 1]);
        buffer[static_cast<size_t>(size)] = T{};
    }

    // Keeps the buffer.
    void Clear() { size = 0; }
    // Drops the buffer.
    void Release()
    {
        size = 0;
        buffer = std::vector<T>();
    }

    // The buffer cut down to the used slots (dropped when none are used).
    void Trim()
    {
        if (size <= 0)
            buffer = std::vector<T>();
        else if (size < Capacity())
        {
            std::vector<T> exact(std::make_move_iterator(buffer.begin()),
                                 std::make_move_iterator(buffer.begin() + size));
            buffer = std::move(exact);
        }
    }
    std::vector<T>& ToArray()
    {
        Trim();
        return buffer;
    }

private:
    void AllocateMore()
    {
        std::vector<T> grown(static_cast<size_t>(buffer.empty() ? 32 : std::max(Capacity() * 2, 32)));
        for (int i = 0; i < size; ++i)
            grown[static_cast<size_t>(i)] = std::move(buffer[static_cast<size_t>(i)]);
        buffer = std::move(grown);
    }
};

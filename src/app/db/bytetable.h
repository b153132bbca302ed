#pragma once
#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv::app {

// Texts read as UTF-8 bytes, each kept once with a value made from it the
// first time: a flat table at most half full, the hash compared before the
// bytes; and, by column of a read, the last text found, taken again without
// a look-up. A value found stays where it is until the table takes a text
// it did not hold.
template <typename Value>
class ByteTable
{
public:
    // The value of `bytes`; `make(bytes)` makes it when the text is new.
    template <typename Make>
    const Value &find(std::string_view bytes, Make &&make)
    {
        return slotOf(bytes, make).value;
    }

    // The same through column `column` of a read (none when negative).
    template <typename Make>
    const Value &find(int column, std::string_view bytes, Make &&make)
    {
        if (column < 0)
            return find(bytes, make);
        if (std::size_t(column) >= m_last.size())
            m_last.resize(std::size_t(column) + 1, {std::string_view(), kNone});
        auto &[lastBytes, lastSlot] = m_last[std::size_t(column)];
        if (lastSlot != kNone && lastBytes == bytes)
            return m_slots[lastSlot].value;
        const Slot &found = slotOf(bytes, make);
        lastBytes = found.bytes;
        lastSlot = std::size_t(&found - m_slots.data());
        return found.value;
    }

    void clear()
    {
        m_last.clear();
        m_slots.clear();
        m_used = 0;
        m_bytes.clear();
    }

private:
    static constexpr std::size_t kNone = std::size_t(-1);
    struct Slot {
        std::size_t hash = 0;
        std::string_view bytes; // in m_bytes; no data: a free slot
        Value value{};
    };

    template <typename Make>
    const Slot &slotOf(std::string_view bytes, Make &make)
    {
        if (2 * (m_used + 1) > m_slots.size())
            grow();
        const std::size_t hash = std::hash<std::string_view>{}(bytes);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            Slot &slot = m_slots[at];
            if (!slot.bytes.data()) {
                slot.hash = hash;
                slot.bytes = m_bytes.emplace_back(bytes);
                slot.value = make(bytes);
                ++m_used;
                return slot;
            }
            if (slot.hash == hash && slot.bytes == bytes)
                return slot;
        }
    }

    void grow()
    {
        for (auto &last : m_last)
            last = {std::string_view(), kNone};
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(std::max<std::size_t>(64, 2 * old.size()), Slot());
        const std::size_t mask = m_slots.size() - 1;
        for (Slot &slot : old) {
            if (!slot.bytes.data())
                continue;
            std::size_t at = slot.hash & mask;
            while (m_slots[at].bytes.data())
                at = (at + 1) & mask;
            m_slots[at] = std::move(slot);
        }
    }

    std::deque<std::string> m_bytes;
    std::vector<Slot> m_slots; // a power of two in size
    std::size_t m_used = 0;
    // By column: the last bytes and the slot of their text.
    std::vector<std::pair<std::string_view, std::size_t>> m_last;
};

} // namespace orv::app

#pragma once
// The block editor's strip of seven sub-block slots: which numbers they show and which
// slot is selected for filling a quarter.

#include <optional>

namespace tarvo {

class SubBlockStrip
{
public:
    static constexpr int kSlots = 7;
    static constexpr int kMaxFirst = 255; // the scroll bar's range is 0..255

    // The number of the first slot; the slots show first .. first + 6, so numbers up to
    // 261 appear, of which those above 255 cannot be stored.
    int first() const { return m_first; }
    // False, changing nothing, outside 0..255.
    bool setFirst(int first)
    {
        if (first < 0 || first > kMaxFirst)
            return false;
        m_first = first;
        return true;
    }
    int slotNumber(int slot) const { return m_first + slot; }

    // Nothing is selected until a slot is clicked; scrolling keeps the selected slot.
    std::optional<int> selected() const { return m_selected; }
    // False, changing nothing, for a slot outside 0..6.
    bool select(int slot)
    {
        if (slot < 0 || slot >= kSlots)
            return false;
        m_selected = slot;
        return true;
    }

private:
    int m_first = 0;
    std::optional<int> m_selected;
};

} // namespace tarvo

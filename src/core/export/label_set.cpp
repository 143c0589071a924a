#include "core/export/label_set.h"

#include "core/export/label.h"

namespace tarvo {

bool LabelSet::taken(const std::string& lower) const
{
    return m_taken.count(lower) || m_taken.count(lower + "_w") || m_taken.count(lower + "_h");
}

std::string LabelSet::unique(std::string_view label)
{
    std::string chosen(label);
    for (int n = 2; taken(lowerCase(chosen)); ++n)
        chosen = std::string(label) + "_" + std::to_string(n);
    const std::string lower = lowerCase(chosen);
    m_taken.insert(lower);
    m_taken.insert(lower + "_w");
    m_taken.insert(lower + "_h");
    return chosen;
}

} // namespace tarvo

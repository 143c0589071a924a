#pragma once
// The labels of one export made unique without regard to case: RASM compares labels so,
// and C's size names (NAME_W) are the label in capitals.

#include <set>
#include <string>
#include <string_view>

namespace tarvo {

class LabelSet
{
public:
    // label when no label of the set is the same but for case, else label with the first
    // of "_2", "_3" ... that makes it so. A label also takes its "_w" and "_h" names, so
    // that "nave" and "NAVE_W" cannot meet in one C file.
    std::string unique(std::string_view label);

private:
    bool taken(const std::string& lower) const;

    std::set<std::string> m_taken; // in lower case
};

} // namespace tarvo

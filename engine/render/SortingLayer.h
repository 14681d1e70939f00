#pragma once
#include <string>
#include <vector>

namespace engine {

// The sorting layers, drawn in this order: "Road", "RoadDetails", "Default", "Foreground".
class SortingLayer {
public:
    static const std::vector<std::string>& layers();
    // Position in the drawing order; an unknown name is drawn as "Default" (warned once).
    static int IndexOf(const std::string& name);
};

} // namespace engine

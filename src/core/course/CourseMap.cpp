// Body positions to file lines.
#include "core/course/CourseMap.h"

int CourseMap::fileLine(int position) const {
    if (lines.empty() || position < 0) return 1;
    if (position >= int(lines.size())) return lines.back();
    return lines[std::size_t(position)];
}

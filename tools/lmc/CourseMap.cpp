// Body positions to file lines.
#include "CourseMap.h"

CourseMap::CourseMap(const QStringList& fileLines) {
    int n = 2; // the titles start on the file's third line
    while (n < fileLines.size() && fileLines[n] != QLatin1String("//")) ++n;
    lines.push_back(n + 1);
    for (++n; n < fileLines.size(); ++n) {
        if (!fileLines[n].startsWith(u';')) lines.push_back(n + 1);
    }
}

int CourseMap::fileLine(int position) const {
    if (position < 0) return 1;
    if (position >= int(lines.size())) return lines.back();
    return lines[std::size_t(position)];
}

// Picture decoding with Qt's image reader, within a fixed memory budget.
#include "LessonPicture.h"

#include <QFileInfo>
#include <QImageReader>

namespace {
constexpr int AllocationLimitMegabytes = 64;
constexpr qint64 LargestPixelCount = 16'000'000;
} // namespace

QImage LoadLessonPicture(const QString& path) {
    if (!QFileInfo(path).isFile()) return {};
    QImageReader reader(path);
    reader.setAllocationLimit(AllocationLimitMegabytes);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > LargestPixelCount) return {};
    return reader.read();
}

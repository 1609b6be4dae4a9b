// Any bytes as a lesson picture: no crash, and what loads stays within the picture bounds.
#include "gui/LessonPicture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv); // finds the JPEG decoder's plugin
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir folder;
    const QString path = folder.filePath("PIC.BMP");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    const QImage picture = LoadLessonPicture(path);
    if (!picture.isNull() &&
        (qint64(picture.width()) * picture.height() > 16'000'000 || picture.width() > 65535 ||
         picture.height() > 65535 || !picture.textKeys().isEmpty()))
        std::abort();
    return 0;
}

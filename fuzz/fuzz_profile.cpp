// Any bytes as the settings file: every read, then a write of one key that must keep every
// other line byte for byte.
#include "shared/Profile.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace {
const QStringList keys{"Course Path",    "Current Course",  "Lesson Top",        "Lesson Number",
                       "Lesson Caption", "Lesson FontSize", "Glossary FontSize", "Number Right"};

QList<QByteArray> linesOf(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

bool ours(QByteArray line) {
    if (line.endsWith('\r')) line.chop(1);
    return line == "Lesson Top= 57" || line == "[Parameters]";
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString file = dir.filePath("Lumetrix.INI");
    const QByteArray before(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        f.write(before);
    }
    for (const QString& key : keys)
        (void)Profile::GetPrivateProfileString("Parameters", key, "0", 50, file);
    if (!Profile::WritePrivateProfileString("Parameters", "Lesson Top", " 57", file)) std::abort();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) std::abort();
    const QByteArray after = f.readAll();
    if (Profile::GetPrivateProfileString("Parameters", "LESSON TOP", "0", 0, file) != "57")
        std::abort();

    // The old and the new lines agree from the front and from the back; between them the new
    // file holds only our lines and the old one at most the key line they replaced.
    const QList<QByteArray> old = linesOf(before), now = linesOf(after);
    qsizetype front = 0;
    while (front < old.size() && front < now.size() && old[front] == now[front]) ++front;
    qsizetype back = 0;
    while (back < old.size() - front && back < now.size() - front &&
           old[old.size() - 1 - back] == now[now.size() - 1 - back])
        ++back;
    // The old last line may have gained a line end.
    if (front < old.size() && front == old.size() - 1 - back && !before.endsWith('\n')) {
        QByteArray gained = now.value(front);
        if (gained.endsWith('\r')) gained.chop(1);
        if (gained == old[front]) ++front;
    }
    if (old.size() - front - back > 1) std::abort();
    for (qsizetype n = front; n < now.size() - back; ++n)
        if (!ours(now[n])) std::abort();
    return 0;
}

// Any bytes as the settings file: every read, then a write of one key that must keep every
// other line byte for byte, and a batch of writes that must give the same bytes as writing its
// keys one by one.
#include "core/settings/Profile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace {
const QStringList keys{"Course Path",    "Current Course",  "Lesson Top",        "Lesson Number",
                       "Lesson Caption", "Lesson FontSize", "Glossary FontSize", "Number Right"};

// The lines without their ends: CR LF, LF and CR alone end a line.
QList<QByteArray> linesOf(const QByteArray& bytes) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        if (bytes[n] != '\n' && bytes[n] != '\r') continue;
        lines << bytes.mid(start, n - start);
        if (bytes[n] == '\r' && n + 1 < bytes.size() && bytes[n + 1] == '\n') ++n;
        start = n + 1;
    }
    if (start < bytes.size()) lines << bytes.mid(start);
    return lines;
}

void put(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(bytes);
}

QByteArray contents(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) std::abort();
    return f.readAll();
}

// Values of every kind: numbers, text beyond Windows-1252, a line break (refused), a repeat.
const QList<Profile::Write> batch{
    {"Lesson FontSize", " 13.5"}, {"Course Path", QString::fromUtf8("/home/\u043A/")},
    {"Lesson Caption", "a\nb"},   {"Lesson Caption", QString::fromUtf8("Caf\u00E9")},
    {"LESSON FONTSIZE", " 9"},    {"Number Right", ""}};

void batchAsOneByOne(const QString& one, const QString& all, const QByteArray& before) {
    put(one, before);
    put(all, before);
    for (const Profile::Write& write : batch)
        (void)Profile::WritePrivateProfileString("Parameters", write.key, write.value, one);
    (void)Profile::WritePrivateProfileStrings("Parameters", batch, all);
    if (contents(one) != contents(all)) std::abort();
}

bool ours(const QByteArray& line) {
    return line == "Lesson Top= 57" || line == "[Parameters]";
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // In memory where there is such a place: every write waits for the disk otherwise.
    static QTemporaryDir dir(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/fuzz_profile")
                                                       : QDir::tempPath() + "/fuzz_profile");
    const QString file = dir.filePath("Lumetrix.INI");
    const QByteArray before(reinterpret_cast<const char*>(data), qsizetype(size));
    batchAsOneByOne(dir.filePath("one.ini"), dir.filePath("all.ini"), before);
    put(file, before);
    for (const QString& key : keys)
        (void)Profile::GetPrivateProfileString("Parameters", key, "0", 50, file);
    if (!Profile::WritePrivateProfileString("Parameters", "Lesson Top", " 57", file)) std::abort();
    const QByteArray after = contents(file);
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
    if (old.size() - front - back > 1) std::abort();
    for (qsizetype n = front; n < now.size() - back; ++n)
        if (!ours(now[n])) std::abort();
    return 0;
}

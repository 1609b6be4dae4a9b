// Small file helpers shared by the tests.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QStringList>

// Writes `bytes` to `path`, replacing what was there.
inline void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

// The bytes of `path`, or nothing when it cannot be read.
inline QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lines as a legacy file holds them: Windows-1252 (Latin-1 here) with CR LF.
inline QByteArray crlf(const QStringList& lines) {
    return lines.join("\r\n").toLatin1() + "\r\n";
}

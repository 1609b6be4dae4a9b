// What lmc's commands read: a file, or standard input when the file is given as "-".
#pragma once

#include <QByteArray>
#include <QString>

// The name the findings give the input: its path, or "<stdin>".
QString InputName(const QString& path);
// The course's place for the loader, which looks for its pictures beside it: standard input
// stands for a course in the working folder.
QString CoursePathOf(const QString& path);
// Whether `path` names standard input.
bool IsStandardInput(const QString& path);
// The bytes of `path` (standard input for "-"), within the size of the largest course; false
// with the reason otherwise.
bool ReadInput(const QString& path, QByteArray& bytes, QString& error);

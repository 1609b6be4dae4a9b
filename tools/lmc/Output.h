// Where a command writes a file it makes: a regular file, replaced only once the whole of it is
// written, or standard output ("-"). A pipe, a device, a socket or a folder named as the file
// is refused before anything is written, so that nothing but a file is ever replaced.
#pragma once

#include <QIODevice>
#include <QString>
#include <memory>
#include <ostream>

class Output {
public:
    // `command` names the command in messages ("print").
    Output(const char* command, std::ostream& standardOutput, std::ostream& err);
    ~Output(); // a file not committed is taken away again
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Makes ready to write `target`: false, with a message, when it is not a file to write.
    bool open(const QString& target);
    // Where the bytes go, once open.
    QIODevice& device();
    // Puts the written file in place (or flushes standard output): false, with the system's
    // reason, when anything could not be written; the target is then as it was.
    bool commit();

private:
    class Sink;
    void fail(const QString& reason);
    const char* command;
    std::ostream& standardOutput;
    std::ostream& err;
    QString target;      // the file to replace, links followed
    QString temporary;   // beside it, while it is written; empty for standard output
    int descriptor = -1; // the temporary file's
    std::unique_ptr<Sink> sink;
};

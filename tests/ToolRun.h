// The tests' ways of running a program and of playing a course through `lmc play`.
#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

struct ToolRun {
    int status = -1; // -1 when the program crashed
    QByteArray out;
    QString errors;
};

// Runs `program` to its end; a program that does not end in time fails the test run.
inline ToolRun RunTool(const QString& program, const QStringList& arguments,
                       int timeoutMs = 100'000) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) qFatal("%s did not finish", qPrintable(program));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
}

// lmc play, one action at a time: each action answers with the screen as a JSON object.
class CoursePlayer {
public:
    explicit CoursePlayer(const QString& course) {
        lmc.start(LMC_PATH, {"play", course});
        screen = next();
    }
    ~CoursePlayer() {
        lmc.closeWriteChannel();
        lmc.waitForFinished(10'000);
    }
    QJsonObject act(const QString& action) {
        lmc.write(action.toUtf8() + '\n');
        screen = next();
        return screen;
    }
    QJsonObject screen;

private:
    QJsonObject next() {
        while (!lmc.canReadLine())
            if (!lmc.waitForReadyRead(30'000)) qFatal("lmc play gave no answer");
        return QJsonDocument::fromJson(lmc.readLine()).object();
    }
    QProcess lmc;
};

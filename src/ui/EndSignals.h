// The signals by which the system ends the program from outside: SIGTERM (a shutdown, `kill`)
// and SIGHUP (its terminal closed). Each is turned into a Qt signal on the window's thread, so
// that the program can quit as its Quit button does; nothing else runs in the signal handler.
#pragma once

#include <QObject>

class QSocketNotifier;

class EndSignals : public QObject {
    Q_OBJECT
public:
    // Catches the signals until it is destroyed; one at a time in a program.
    explicit EndSignals(QObject* parent = nullptr);
    ~EndSignals() override;

signals:
    void received(int signalNumber);

private:
    void readSignals();

    int sockets[2] = {-1, -1}; // the handler writes into [1], the notifier reads [0]
    QSocketNotifier* notifier = nullptr;
};

// A socket pair between the signal handler and the event loop: the handler only writes the
// signal's number into it, which is safe in a handler; the rest happens in the event loop.
#include "ui/EndSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr int Caught[] = {SIGTERM, SIGHUP};

// A handler reaches nothing but what is global: the one socket it writes to.
volatile sig_atomic_t handlerSocket = -1;

void onSignal(int signalNumber) {
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    if (handlerSocket >= 0) (void)!::write(handlerSocket, &number, 1);
    errno = savedErrno;
}

void handleWith(void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : Caught) ::sigaction(signalNumber, &action, nullptr);
}
} // namespace

EndSignals::EndSignals(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, sockets) != 0)
        return; // the signals keep their default: the program ends unsaved, as before
    handlerSocket = sockets[1];
    notifier = new QSocketNotifier(sockets[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &EndSignals::readSignals);
    handleWith(onSignal);
}

EndSignals::~EndSignals() {
    if (sockets[0] < 0) return;
    handleWith(SIG_DFL);
    handlerSocket = -1;
    ::close(sockets[0]);
    ::close(sockets[1]);
}

void EndSignals::readSignals() {
    unsigned char numbers[16];
    ssize_t got;
    while ((got = ::read(sockets[0], numbers, sizeof numbers)) > 0)
        for (ssize_t n = 0; n < got; ++n) emit received(numbers[n]);
}

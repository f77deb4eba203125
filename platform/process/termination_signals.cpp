/*
 * Points SIGTERM, SIGINT and SIGHUP at one handler, which writes the signal number to a
 * non-blocking pipe. A notifier on the read end lets drain() emit received() on the owning thread.
 * The pipe and the handlers are process-wide, so the destructor restores default handling before
 * closing the pipe.
 */
#include "platform/process/termination_signals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Read end, write end.
int signalPipe[2] = {-1, -1};

extern "C" void writeSignalNumber(int signalNumber)
{
    // errno is saved because write() may change it under the interrupted code.
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a request to end; this one adds nothing.
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

void setHandler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets interrupted system calls elsewhere resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signalNumber : kEndingSignals)
        sigaction(signalNumber, &action, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &TerminationSignals::drain);
    setHandler(writeSignalNumber);
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier_)
        return;
    // The default handlers come back before the pipe closes, so a late signal never writes to a
    // closed descriptor.
    setHandler(SIG_DFL);
    notifier_.reset();
    close(signalPipe[0]);
    close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void TerminationSignals::drain()
{
    unsigned char byte = 0;
    // The pipe is non-blocking, so the loop stops once it is empty instead of waiting.
    while (read(signalPipe[0], &byte, 1) == 1)
        emit received(byte);
}

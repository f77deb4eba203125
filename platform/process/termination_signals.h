#pragma once
// SIGTERM, SIGINT and SIGHUP (logout, a service manager's stop, kill,
// Ctrl+C, a closed terminal) handed to the window thread as a Qt signal, so
// the program ends the orderly way instead of at once. The C handler only
// writes the signal's number to a pipe, which is all it may safely do; the
// window thread reads it when its event loop runs.
#include <QObject>
#include <QSocketNotifier>

#include <memory>

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // One per process: the handlers are the process's own.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the pipe could not be made; the signals then end the
    // process as they always would.
    bool installed() const { return notifier_ != nullptr; }

signals:
    void received(int signalNumber);

private:
    void drain();

    std::unique_ptr<QSocketNotifier> notifier_;
};

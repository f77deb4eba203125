#pragma once
// The CDDB conversation over TCP (the network module is loaded on the first
// connection): greeting, "cddb hello", "proto 6", "cddb query",
// "cddb read", "sites" and "quit", every line sent and received shown
// through the log hook, each step waiting for its reply under a watchdog.
//
// A lookup asks for protocol level 6 so that names come as UTF-8; a server
// that refuses it is spoken to at level 1, in Latin-1. The server list is
// host names and ports only, so its fetch stays at level 1.
//
// A conversation is a state machine: each wait for a reply is a state, and
// the socket's data, its close and the watchdog move it on. Starting one
// returns at once; lookupFinished or siteFetchFinished says how it ended.
// - one conversation at a time: a start during another returns false;
//   busyChanged lets the window grey out its buttons;
// - Cancel() closes the socket and ends the conversation with Cancelled,
//   calling no hook after that;
// - destroying the client (its window closing) ends it quietly: no hook and
//   no signal follows. Results come back by value, never written into the
//   caller's objects.
#include "discinfo/cddb/cddb_hooks.h"
#include "discinfo/cddb/cddb_results.h"
#include "discinfo/cddb/cddb_server.h"
#include "discinfo/cddb/disc_id.h"
#include "discinfo/cddb/lookup_result.h"

#include <QObject>

#include <memory>

struct SiteFetchResult {
    LookupStatus status = LookupStatus::NoMatch;
    QString message;
    QList<CddbServer> sites; // at most kMaxSites
};

class CddbConversation;

class CddbClient : public QObject {
    Q_OBJECT
public:
    static constexpr int kOpeningWatchdogMs = 30000;
    static constexpr int kLookupWatchdogMs = 60000;
    static constexpr int kMaxSites = 100;

    explicit CddbClient(CddbHooks hooks, QObject* parent = nullptr);
    ~CddbClient() override;
    CddbClient(const CddbClient&) = delete;
    CddbClient& operator=(const CddbClient&) = delete;

    // The server list's current text, "host:port"; the default server when
    // its host is empty.
    void setServer(const QString& listText);
    CddbServer server() const;
    // The contact address for the hello line; empty (the default) asks the
    // storedEmail hook at each conversation.
    void setEmail(const QString& address);
    void setWatchdogInterval(int milliseconds);
    int watchdogInterval() const;
    bool isBusy() const;

    // Starts the whole lookup for a disc, whose results start empty; false,
    // and nothing started, while another conversation runs. A disc without
    // an identifier ends at once, inside the call.
    bool lookupDisc(const DiscIdentity& identity);
    // Starts fetching the server's list of servers; false as above.
    bool fetchSiteList();
    // Ends a running conversation with Cancelled; harmless when none runs.
    void cancel();

signals:
    void lookupFinished(const LookupResult& result);
    void siteFetchFinished(const SiteFetchResult& result);

private:
    std::shared_ptr<CddbConversation> conversation_;
};

// "cddb hello USER HOST Quillon 4.0.0" and CR LF, from the address's local
// part and domain. Blanks and control characters are dropped so that the
// address cannot add words or lines; an address lacking either part gives
// way to the maker's.
QString helloLine(const QString& emailAddress);

// True for an address the hello line can carry as it stands: a local part,
// "@" and a domain, none of them holding blanks or control characters.
bool isContactAddress(const QString& emailAddress);

#pragma once
// A request to the web services as every lookup sends it: named by the
// User-Agent the services ask for.
#include "discinfo/musicbrainz/musicbrainz_texts.h"
#include "platform/network/http_client.h"

inline HttpRequest serviceRequest(const QString& url, int timeoutMs, qint64 maxBodyBytes, int maxRedirects = 0)
{
    HttpRequest request;
    request.url = url;
    request.headers = {{"User-Agent", musicbrainz::kUserAgent}, {"Accept", "application/json, image/*"}};
    request.timeoutMs = timeoutMs;
    request.maxBodyBytes = maxBodyBytes;
    request.maxRedirects = maxRedirects;
    return request;
}

// The base address as given, or the default when it is blank; never with a
// trailing "/", so that paths can follow it.
inline QString baseAddress(const QString& given, const QString& fallback)
{
    QString address = given.trimmed().isEmpty() ? fallback : given.trimmed();
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

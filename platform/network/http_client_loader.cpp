/*
 * Turns the network module's exported factory into an owned HttpClient, or returns null with error
 * filled in.
 */
#include "platform/network/http_client.h"
#include "platform/network/network_module.h"

std::unique_ptr<HttpClient> openHttpClient(QString* error)
{
    const auto create = reinterpret_cast<CreateHttpClientFn>(networkModuleEntry(kCreateHttpClientSymbol, error));
    if (!create)
        return nullptr;
    return std::unique_ptr<HttpClient>(create());
}

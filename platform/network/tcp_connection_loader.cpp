/*
 * Makes a caller-owned TcpConnection through the network module's exported factory; it is null,
 * with error filled, when that entry cannot be found.
 */
#include "platform/network/network_module.h"
#include "platform/network/tcp_connection.h"

std::unique_ptr<TcpConnection> openTcpConnection(QString* error)
{
    const auto create = reinterpret_cast<CreateTcpConnectionFn>(networkModuleEntry(kCreateTcpConnectionSymbol, error));
    if (!create)
        return nullptr;
    return std::unique_ptr<TcpConnection>(create());
}

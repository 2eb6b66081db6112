#pragma once

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A port on 127.0.0.1 that takes connections (the system completes them)
// and never says a word, as a port of another service may; closed with the
// object. For tests of logins to a port where no FTP server answers.
class CSilentPort
{
public:
    CSilentPort()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(m_socket, 8) != 0 ||
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
    }
    ~CSilentPort()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    CSilentPort(const CSilentPort&) = delete;
    CSilentPort& operator=(const CSilentPort&) = delete;
    QByteArray Address() const { return "127.0.0.1:" + QByteArray::number(m_port); }
    int Port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};

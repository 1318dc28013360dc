#ifndef ZARN_TESTS_ZARN2_APP_LOOPBACK_HTTP_SERVER_H
#define ZARN_TESTS_ZARN2_APP_LOOPBACK_HTTP_SERVER_H

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

// A one-shot HTTP server on 127.0.0.1 at a port the system picks: it accepts
// one connection, reads the request head and answers with status_line and
// body (no length, the connection closed after it), then ends. Never reaches
// beyond the machine. It waits for its client as long as it lives, however
// slowly a busy machine brings the client; destroyed without one, it stops
// waiting. A client that stops reading or sending for some seconds ends the
// exchange.
class t_loopback_http_server
{
  public:
    t_loopback_http_server(std::string status_line, std::string body)
        : status(std::move(status_line)), answer(std::move(body)), listener(-1), port_number(0), sent(0)
    {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t size = sizeof(address);
        if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(listener, 1) != 0 ||
            getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        port_number = ntohs(address.sin_port);
        worker = std::thread([this]() { serve(); });
    }
    ~t_loopback_http_server()
    {
        // Wakes a wait for a client that never came.
        if (listener >= 0)
            shutdown(listener, SHUT_RDWR);
        if (worker.joinable())
            worker.join();
        if (listener >= 0)
            close(listener);
    }
    t_loopback_http_server(const t_loopback_http_server&) = delete;
    t_loopback_http_server& operator=(const t_loopback_http_server&) = delete;

    int port() const { return port_number; }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_number) + "/version.txt"; }
    // Bytes of the body the client took before it closed; final once the
    // server has been destroyed or the client is done.
    size_t body_bytes_sent() const { return sent.load(); }

  private:
    void serve()
    {
        pollfd waiting = {listener, POLLIN, 0};
        if (poll(&waiting, 1, -1) <= 0 || (waiting.revents & POLLIN) == 0)
            return;
        const int client = accept(listener, nullptr, nullptr);
        if (client < 0)
            return;
        timeval limit = {k_wait_milliseconds / 1000, 0};
        setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
        setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
        std::string request;
        char buffer[512];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < k_longest_request)
        {
            const ssize_t got = recv(client, buffer, sizeof(buffer), 0);
            if (got <= 0)
                break;
            request.append(buffer, static_cast<size_t>(got));
        }
        const std::string head = status + "\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n";
        if (send_all(client, head))
        {
            size_t offset = 0;
            while (offset < answer.size())
            {
                const size_t chunk = std::min(answer.size() - offset, k_chunk);
                const ssize_t put = send(client, answer.data() + offset, chunk, MSG_NOSIGNAL);
                if (put <= 0)
                    break;
                offset += static_cast<size_t>(put);
                sent = offset;
            }
        }
        close(client);
    }
    static bool send_all(int client, const std::string& text)
    {
        size_t offset = 0;
        while (offset < text.size())
        {
            const ssize_t put = send(client, text.data() + offset, text.size() - offset, MSG_NOSIGNAL);
            if (put <= 0)
                return false;
            offset += static_cast<size_t>(put);
        }
        return true;
    }

    static constexpr int k_wait_milliseconds = 10000;
    static constexpr size_t k_longest_request = 16384;
    static constexpr size_t k_chunk = 65536;

    std::string status;
    std::string answer;
    int listener;
    int port_number;
    std::atomic<size_t> sent;
    std::thread worker;
};

#endif

// tq_rpcpeer [--serve PATH] [--delay MS] [--mute]: the RPC test peer as a program. It prints "ready"
// once it serves, then reads one command a line and answers each with one line (bytes in hex):
//   open N PATH   -> ok | error TEXT        connection N to a server
//   send N HEX    -> reply CODE HEXTEXT | closed | timeout   writes the bytes, reads one reply (3 s)
//   push N HEX    -> ok | closed            writes the bytes only
//   wait N MS     -> reply CODE HEXTEXT | closed | timeout   reads one reply
//   close N       -> ok
//   calls         -> "call MICROSECONDS ID HEXARGS" per recorded call, then "end"
//   quit
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "platform/rpcpeer/ZCRpcPeer.h"

namespace
{

std::string ToHex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes)
    {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out.empty() ? "-" : out;
}

std::string FromHex(const std::string& hex)
{
    std::string out;
    if (hex == "-")
        return out;
    for (size_t k = 0; k + 1 < hex.size(); k += 2)
        out += static_cast<char>(std::stoi(hex.substr(k, 2), nullptr, 16));
    return out;
}

std::string Outcome(ZCRpcPeerConnection& connection, int timeoutMs)
{
    int code = 0;
    std::string text;
    switch (connection.ReadReply(timeoutMs, code, text))
    {
    case ZCRpcPeerConnection::kReply:
        return "reply " + std::to_string(code) + " " + ToHex(text);
    case ZCRpcPeerConnection::kTimeout:
        return "timeout";
    default:
        return "closed";
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::string servePath;
    int delay = 0;
    bool mute = false;
    for (int k = 1; k < argc; ++k)
    {
        const std::string arg = argv[k];
        if (arg == "--serve" && k + 1 < argc)
            servePath = argv[++k];
        else if (arg == "--delay" && k + 1 < argc)
            delay = std::atoi(argv[++k]);
        else if (arg == "--mute")
            mute = true;
    }
    std::unique_ptr<ZCRpcPeer> peer;
    try
    {
        if (!servePath.empty())
            peer.reset(new ZCRpcPeer(servePath, delay, mute));
    }
    catch (const std::exception& e)
    {
        std::cout << "error " << e.what() << std::endl;
        return 1;
    }
    std::cout << "ready" << std::endl;

    std::map<int, std::unique_ptr<ZCRpcPeerConnection>> connections;
    std::string line;
    while (std::getline(std::cin, line))
    {
        std::istringstream in(line);
        std::string command;
        int n = 0;
        in >> command;
        if (command == "quit")
            break;
        if (command == "calls")
        {
            if (peer)
                for (const ZSRpcPeerCall& call : peer->Calls())
                    std::cout << "call " << call.arrivalMicroseconds << " " << call.methodId << " "
                              << ToHex(call.arguments) << "\n";
            std::cout << "end" << std::endl;
            continue;
        }
        in >> n;
        std::unique_ptr<ZCRpcPeerConnection>& connection = connections[n];
        if (!connection)
            connection.reset(new ZCRpcPeerConnection());
        std::string argument;
        in >> argument;
        if (command == "open")
        {
            const std::string problem = connection->Open(argument);
            std::cout << (problem.empty() ? "ok" : "error " + problem) << std::endl;
        }
        else if (command == "send")
        {
            // A server may answer and close before it read everything: the reply is read all the same.
            connection->Write(FromHex(argument));
            std::cout << Outcome(*connection, 3000) << std::endl;
        }
        else if (command == "push")
            std::cout << (connection->Write(FromHex(argument)) ? "ok" : "closed") << std::endl;
        else if (command == "wait")
            std::cout << Outcome(*connection, std::atoi(argument.c_str())) << std::endl;
        else if (command == "close")
        {
            connection->Close();
            std::cout << "ok" << std::endl;
        }
        else
            std::cout << "error unknown command" << std::endl;
    }
    return 0;
}

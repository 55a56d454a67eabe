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

#include "peers/rpcpeer/ZCRpcPeer.h"

namespace
{

std::string Outcome(ZCRpcPeerConnection& connection, int timeoutMs)
{
    int code = 0;
    std::string text;
    switch (connection.ReadReply(timeoutMs, code, text))
    {
    case ZCRpcPeerConnection::kReply:
        return "reply " + std::to_string(code) + " " + ZURpcPeerHex(text);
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
                              << ZURpcPeerHex(call.arguments) << "\n";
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
            connection->Write(ZURpcPeerUnhex(argument));
            std::cout << Outcome(*connection, 3000) << std::endl;
        }
        else if (command == "push")
            std::cout << (connection->Write(ZURpcPeerUnhex(argument)) ? "ok" : "closed") << std::endl;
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

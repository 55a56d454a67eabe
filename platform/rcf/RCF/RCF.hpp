// The remote call kit: exceptions, endpoints, serialisation, interfaces, the server and the clients.
#pragma once

#include <RCF/ClientStub.hpp>
#include <RCF/Endpoint.hpp>
#include <RCF/Exception.hpp>
#include <RCF/Invoker.hpp>
#include <RCF/RcfServer.hpp>
#include <RCF/Wire.hpp>
#include <SF/Stream.hpp>

// ZSMixerConnectionParams: what a device needs to make the engine's mixer connection (handed to
// CreateMixerConnection as an untyped pointer): the chain element and the matrix channels of the
// device inputs and outputs.
#pragma once

class ZCChainElement;

namespace MixMatrix
{
class MemoryManager;
}

struct ZSMixerConnectionParams
{
    ZCChainElement* chainElement = nullptr;
    unsigned firstInput = 0; // the matrix channel that receives device input 0
    unsigned inputCount = 0;
    unsigned firstOutput = 0; // the matrix channel that feeds device output 0
    unsigned outputCount = 0;
    MixMatrix::MemoryManager* matrix = nullptr; // not owned
};

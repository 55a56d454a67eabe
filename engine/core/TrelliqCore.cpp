// TrelliqCore: the engine library. Its exported functions are the TQC functions of the engine core
// (engine/core/api), linked in whole; this file only gives the library a source of its own.

// ZSOffloadChannelAllocation: the channel allocation a plug-in asks about for off-loaded processing on
// a networked DSP server (host message 68). Its layout belongs to that platform: this host neither
// reads nor writes it, so the record stays opaque and travels only by pointer.
#pragma once

struct ZSOffloadChannelAllocation;

// The plug-in shell's entry points that a chainer never needs (the networked and mixer ones among
// them): the table's defaults, each answering 0.
#include "hosting/loader/ZPDefaultEntries.inc"

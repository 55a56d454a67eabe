// ZTPathType: the opaque path reference. One absolute, normalised, slash-separated path text of at
// most 1023 characters; made and freed only by the file-manager functions (ZUPathRef.h).
#pragma once

namespace zxZefraV9_7
{

class ZTPathType;

namespace FM
{
using ::zxZefraV9_7::ZTPathType;

// Capacities of the path texts and of their components.
enum : unsigned long
{
    kMaxPathLength = 1023,
    kMaxLeafLength = 255,
    kMaxExtensionCompare = 15
};
} // namespace FM

} // namespace zxZefraV9_7

// Vocabulary of the DSP math library: the export mark, the error codes it returns, the point
// type of curves and splines, and the validatable base of the sample-rate converter.
#pragma once

#include <cstdint>

// The framework library is built with hidden visibility; these functions are its public API.
#define ZEFRA_DSP_API __attribute__((visibility("default")))

typedef int32_t ZTErr;

// The point type is the foundation's; the fallback has the same two fields in the same order.
#if __has_include("ZCPoint2D.h")
#include "ZCPoint2D.h"
#else
template <typename T>
struct ZCPoint2D {
  T h;  // horizontal (x)
  T v;  // vertical (y)
};
#endif

namespace zxZefraV9_7 {
namespace DSP {

// The library's codes for the failures this library reports.
enum : ZTErr {
  eNoErr = 0,
  eSomeThingNotInitailzed = -7,
  eFMWrongParameters = -1017,  // an argument outside the accepted range
  eMemNewFailed = -4001,
  eMemNullPointer = -4003,
  eMemBuffTooShort = -4005,    // a working buffer too small for the settings
};

// Base of objects that hold a last-error value: usable when IsValidSelf() and the error is 0.
class ZEFRA_DSP_API ZUValidatable {
 public:
  virtual ~ZUValidatable() = default;
  virtual bool IsValidSelf() const { return true; }

  ZTErr GetErr() const { return fLastErr; }
  bool IsValid() const { return IsValidSelf() && fLastErr == eNoErr; }

 protected:
  ZTErr fLastErr = eNoErr;
};

}  // namespace DSP
}  // namespace zxZefraV9_7
